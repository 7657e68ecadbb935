// A name that nothing of its kind can hold, at any level of a path: the
// load warns, the statement that reads it fails and every unit keeps its
// orders. A correct script beside it gives the orders meant, without a
// warning. Run end to end on a small report of two units.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/RunBinary.h"
#include "support/TempDir.h"

namespace {

using Strings = std::vector<std::string>;

const std::string kNames = std::string(PRAVLIN_TEST_DATA) + "/template/names";

struct NameCase {
  const char* name;
  /// The statements of OnUnit.
  const char* body;
  /// The warning of the load, empty where there is none.
  const char* warning;
  /// The order lines of the template, both units'.
  Strings orders;
};

/// The order lines of the template's unit blocks, without the comments
/// beside them.
Strings OrderLines(const std::string& tmpl)
{
  Strings orders;
  bool unit = false;
  std::istringstream in(tmpl);
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("  EINHEIT ")) unit = true;
    else if (line.empty() || !line.starts_with("  ")) unit = false;
    else if (unit && line.starts_with("    ") && !line.starts_with("    ;")) orders.push_back(line);
  }
  return orders;
}

void PrintTo(const NameCase& c, std::ostream* out) { *out << c.body; }

class NameTypos : public testing::TestWithParam<NameCase> {};

TEST_P(NameTypos, WarnAndCostNoOrder)
{
  const TempDir dir;
  dir.Write("namen.mc", std::string("#proc OnUnit\n{\n") + GetParam().body + "\n}\n");
  const BinaryRun run =
      RunProgram({"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "-pw", "geheim", "-i", "namen.mc", kNames + "/namen.cr"}, dir.Path(""));
  EXPECT_EQ(run.m_nStatus, 0);
  EXPECT_EQ(OrderLines(run.m_sOut), GetParam().orders) << run.m_sOut;
  const std::string warning = GetParam().warning;
  if (warning.empty()) {
    EXPECT_EQ(run.m_sErr.find("Warnung"), std::string::npos) << run.m_sErr;
    EXPECT_EQ(run.m_sErr.find("FEHLER"), std::string::npos) << run.m_sErr;
  } else {
    EXPECT_NE(run.m_sErr.find("namen.mc(3) : Warnung: " + warning + "!"), std::string::npos) << run.m_sErr;
    EXPECT_NE(run.m_sErr.find(" : FEHLER: Ausdruck ungueltig '"), std::string::npos) << run.m_sErr;
    EXPECT_NE(run.m_sErr.find("': " + warning + "."), std::string::npos) << run.m_sErr;
  }
}

const Strings kKept{"    UNTERHALTE", "    // Wache am Tor", "    LERNE Bogenschiessen"};

std::string NameCaseName(const testing::TestParamInfo<NameCase>& info) { return info.param.name; }

// Each reads 0 where the typo would go unseen, and so would give both units
// ARBEITE in place of their orders.
const NameCase kTypos[] = {
    {"UnitAttribute", "  #if unit.Silbr==0 { ARBEITE }", "'Silbr' ist kein bekanntes Attribut von unit", kKept},
    {"RegionAttribute", "  #if region.Bauren==0 { ARBEITE }", "'Bauren' ist kein bekanntes Attribut von region",
     kKept},
    {"ReportAttribute", "  #if report.Rundee==0 { ARBEITE }", "'Rundee' ist kein bekanntes Attribut von report",
     kKept},
    {"ReportList", "  #if report.REGOIN.size==0 { ARBEITE }", "'REGOIN' ist kein bekanntes Attribut von report",
     kKept},
    {"ResourceValue", "  #if region.RESOURCE['Bauern'].nummber==0 { ARBEITE }",
     "'nummber' ist kein bekanntes Attribut von region.RESOURCE[]", kKept},
    {"EffectsSize", "  #if unit.EFFECTS.sixe==0 { ARBEITE }", "'sixe' ist kein bekanntes Attribut von unit.EFFECTS",
     kKept},
    {"Talent", "  #if unit.talente.Unterhaltng==0 { ARBEITE }",
     "'Unterhaltng' ist kein bekanntes Attribut von unit.talente", kKept},
    {"Race", "  #if races[Menschn].Unterhalt==0 { ARBEITE }", "'Menschn' ist kein bekannter Eintrag von races",
     kKept},
    {"Item", "  #if things[Schwrt].Gewicht==0 { ARBEITE }", "'Schwrt' ist kein bekannter Eintrag von things", kKept},
    {"ItemValue", "  #if things[Schwert].Gewiht==0 { ARBEITE }", "'Gewiht' ist kein bekanntes Attribut von things",
     kKept},
    {"ConfiguredColumn", "  #config Ships TABH Kapazitaet : #if Ships[Boot].Kapazitat==0 { ARBEITE }",
     "'Kapazitat' ist kein bekanntes Attribut von Ships", kKept},
    // The levels below a talent, a group, a message and an entry of a list
    // of texts.
    {"TalentPart", "  #if unit.Unterhaltung.Stufee==0 { ARBEITE }",
     "'Stufee' ist kein bekanntes Attribut von unit.Unterhaltung", kKept},
    {"GroupPart", "  #if unit.GRUPPE.nmae==0 { ARBEITE }", "'nmae' ist kein bekanntes Attribut von unit.GRUPPE", kKept},
    {"ReportGroupPart", "  #if report.GRUPPE[0].nmae==0 { ARBEITE }",
     "'nmae' ist kein bekanntes Attribut von report.GRUPPE[]", kKept},
    {"MessagePart", "  #if region.MESSAGE[0].rendred==0 { ARBEITE }",
     "'rendred' ist kein bekanntes Attribut von region.MESSAGE[]", kKept},
    {"EffectPart", "  #if ship.EFFECTS[0].nmae==0 { ARBEITE }", "'nmae' ist kein bekanntes Attribut von ship.EFFECTS[]",
     kKept},
};

INSTANTIATE_TEST_SUITE_P(Typos, NameTypos, testing::ValuesIn(kTypos), NameCaseName);

const NameCase kCorrect[] = {
    {"UnitWithoutSilver", "  #if unit.Silber<100 { ARBEITE }", "",
     {"    UNTERHALTE", "    // Wache am Tor", "    ARBEITE"}},
    // A tag the configuration allows that no report carries.
    {"AllowedTag", "  #if unit.familiarmage==0 { ARBEITE }", "", {"    // Wache am Tor", "    ARBEITE", "    ARBEITE"}},
    {"ResourceValue", "  #if region.RESOURCE['Bauern'].number==1840 { ARBEITE }", "",
     {"    // Wache am Tor", "    ARBEITE", "    ARBEITE"}},
    {"EffectsSize", "  #if unit.EFFECTS.size==1 { ARBEITE }", "",
     {"    // Wache am Tor", "    ARBEITE", "    LERNE Bogenschiessen"}},
    {"Talent", "  #if unit.talente.Unterhaltung>0 { ARBEITE }", "",
     {"    // Wache am Tor", "    ARBEITE", "    LERNE Bogenschiessen"}},
    {"Report", "  #if report.Runde+report.REGION.size==613 { ARBEITE }", "",
     {"    // Wache am Tor", "    ARBEITE", "    ARBEITE"}},
    {"RaceAndItem", "  #if races[Elfen].Unterhalt+things[Schwert].Gewicht>0 { ARBEITE }", "",
     {"    // Wache am Tor", "    ARBEITE", "    ARBEITE"}},
    {"ConfiguredColumn", "  #config Ships TABH Kapazitaet : #if Ships[Boot].Kapazitaet==50 { ARBEITE }", "",
     {"    // Wache am Tor", "    ARBEITE", "    ARBEITE"}},
    // A table whose name is made at run time may have any column: its
    // read is not judged and gives 0.
    {"BuiltTable", "  $t='Ships' : #config $t TABH Kapazitaet : #if Ships[Boot].Kapazitat==0 { ARBEITE }", "",
     {"    // Wache am Tor", "    ARBEITE", "    ARBEITE"}},
    {"BuiltName", "  $n='Silbr' : #if unit.$n==0 { ARBEITE }", "", {"    // Wache am Tor", "    ARBEITE", "    ARBEITE"}},
    // What a unit, its group and the region's message really hold.
    {"TalentLevel", "  #if unit.Unterhaltung.Stufe==7 { ARBEITE }", "",
     {"    // Wache am Tor", "    ARBEITE", "    LERNE Bogenschiessen"}},
    {"TalentIndex", "  #if unit.talente.Unterhaltung[1]==7 { ARBEITE }", "",
     {"    // Wache am Tor", "    ARBEITE", "    LERNE Bogenschiessen"}},
    {"ItemsSize", "  #if unit.GEGENSTAENDE.size==1 { ARBEITE }", "",
     {"    // Wache am Tor", "    ARBEITE", "    LERNE Bogenschiessen"}},
    {"GroupName", "  #if report.GRUPPE[0].name=='Wache' { ARBEITE }", "",
     {"    // Wache am Tor", "    ARBEITE", "    ARBEITE"}},
    {"UnitGroupName", "  #if unit.GRUPPE { #if unit.GRUPPE.name=='Wache' { ARBEITE } }", "",
     {"    // Wache am Tor", "    ARBEITE", "    LERNE Bogenschiessen"}},
    {"MessageText", "  #if match(region.MESSAGE[0].rendered,'Unterhaltung') { ARBEITE }", "",
     {"    // Wache am Tor", "    ARBEITE", "    ARBEITE"}},
};

INSTANTIATE_TEST_SUITE_P(Correct, NameTypos, testing::ValuesIn(kCorrect), NameCaseName);

}  // namespace
