#include "script/AttributeNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/TagTable.h"
#include "script/CurrentObjects.h"
#include "support/ScriptRun.h"
#include "support/SmallWorld.h"

namespace {

using Strings = std::vector<std::string>;

struct Case {
  const char* name;
  const char* body;
  Strings warnings;
};

std::string Warning(int line, const std::string& name, const std::string& kind = "unit")
{
  return "<test>(" + std::to_string(line) + ") : Warnung: '" + name + "' ist kein bekanntes Attribut von " + kind +
         "!";
}

class AttributeNames : public SmallWorld, public testing::WithParamInterface<Case> {};

// The report's one unit and its building carry a tag that no reader knows;
// the configuration allows units and regions another.
TEST_P(AttributeNames, WarnsOnceOfEachNameItsKindLacks)
{
  CReport& report = NewReport();
  CRegion& region = NewRegion(report, 0, 0);
  NewUnit(region, "EINHEIT 7\n3;Partei\n1;Sonderbar\n");
  NewBuilding(region, "BURG 9\n\"Turm\";Typ\n1;Wappen\n");
  AdditionalTag::Add("EINHEIT", "Kommentar");
  AdditionalTag::Add("REGION", "Notiz");
  RecordScriptMessages();
  ASSERT_TRUE(LoadScript(std::string("#proc OnUnit\n{\n") + GetParam().body + "}\n"));
  g_bareMessages.clear();
  CheckAttributes({}, {&report});
  EXPECT_EQ(g_bareMessages, GetParam().warnings);
}

const Case kCases[] = {
    {"Typo", "  #if unit.Silbr<100 { '; arm' : #default }\n", {Warning(3, "Silbr")}},
    // Each name once, at its first read, whatever its case; "einheit" and
    // indexed units are units too.
    {"OncePerName", "  unit.Silbr\n  einheit.SILBR+unit[$n].Anzhl\n  region.unit[0].silbr\n",
     {Warning(3, "Silbr"), Warning(4, "Anzhl")}},
    // The accessor's own names, with their forms and sub-attributes.
    {"AccessorNames",
     "  unit.Nummer+unit.kap.reiten+unit.Region[0,0].Name+unit.talente.size+unit.OUTPUT\n"
     "  unit.parteiname+unit.hasmetas+unit.Tarnung+einheit.silber\n",
     {}},
    // Tags of the tag table, items, talents with their sub-attributes and
    // races of the game data, the extra tags of the configuration, case and
    // umlauts as the accessors compare.
    {"GameNames",
     "  unit.ejcOrdersConfirmed+unit.KAPAZITAET+unit.Schwert+unit.Hiebwaffen.Tage+unit.Elfen+unit.KOMMENTAR\n", {}},
    // Whatever a unit of the report carries.
    {"ReportTags", "  unit.Sonderbar+unit.SONDERBAR+unit.Sonderbarer\n", {Warning(3, "Sonderbarer")}},
    // Quoted text, variables, expansions, names that merely end in "unit",
    // and a region's list of units.
    {"NotRead", "  '; unit.Silbr'+$unit.Silbr+unit.Silb$(x)+myunit.Silbr+region.unit.size+db.region[0].unit.size\n", {}},
    // The other kinds, each through all of its paths.
    {"RegionTypo", "  region.Bauren+region[0,0].Baeume\n  db.region[$i].Nmae+unit.Region[0,0].Nmae+region.Bauern\n",
     {Warning(3, "Bauren", "region"), Warning(4, "Nmae", "region")}},
    {"RegionNames",
     "  region.Name+region.BAUERN+region.Gewinn+region.Durchreise[0]+region.visibility+region.Schwert\n"
     "  region.Arbeitsplaetze+region.unit[0].Silber+region.Einheiten+region.Notiz+region[1,1,1].X\n",
     {}},
    {"ShipNames", "  ship.Kapitaen+schiff[$n].Kueste+region.ship[0].Kapazitaet+ship.Effects[0]+ship.Kapitan\n",
     {Warning(3, "Kapitan", "ship")}},
    {"BuildingNames", "  building.GROESSE+burg[$n].Besitzer+region.building[0].Wappen+building.Grose\n",
     {Warning(3, "Grose", "building")}},
    {"FactionNames", "  partei[$n].nummer+partei[$n].allianz[1]+report.partei[0].Typ+partei[$n].Nummr\n",
     {Warning(3, "Nummr", "partei")}},
    // Values that pravlin's own readers take from a faction's block, which
    // a report gives for its own faction only.
    {"FactionOwnValues",
     "  partei[$n].heroes+partei[$n].max_heroes+partei[$n].Punkte+partei[$n].Punktedurchschnitt\n"
     "  partei[$n].banner+partei[$n].age+partei[$n].Optionen+partei[$n].Bannr\n",
     {Warning(4, "Bannr", "partei")}},
    // Items that reports hold, from the configuration.
    {"ConfiguredItems",
     "  unit.Amulett+unit.Lerntrank+unit.Schneekugel+unit.Sonnensegel+unit.Talenttrunk+unit.Geburtstagstorte\n", {}},
    // The entry after a talent, price or pool word is a talent, good or
    // item; an index or a further step makes it something the accessor
    // judges itself.
    {"ListEntries",
     "  unit.talente.Hiebwafen+unit.talente.Hiebwaffen+unit.talente.size+unit.talente[0].name\n"
     "  region.PREISE.Oell+region.PREISE.Oel+region.Pool.Schwerd+region.Pool.Schwert+region.Pool.Silber\n"
     "  region.PREISE.size+region.Pool[0].name+region.Pool.Schwerd.x+unit.talente.HIEBWAFFEN[1]\n",
     {Warning(3, "Hiebwafen", "unit.talente"), Warning(4, "Oell", "region.PREISE"),
      Warning(4, "Schwerd", "region.Pool")}},
    // Each kind judges its own names: a unit's talent is no region's.
    {"PerKind", "  unit.Silbr+region.Silbr+unit.Hiebwaffen+region.Hiebwaffen\n",
     {Warning(3, "Silbr"), Warning(3, "Hiebwaffen", "region"), Warning(3, "Silbr", "region")}},
};

INSTANTIATE_TEST_SUITE_P(Scripts, AttributeNames, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// The warning changes nothing: the attribute a unit lacks still reads 0.
class UnknownAttribute : public SmallWorld {};

TEST_F(UnknownAttribute, StillReadsZero)
{
  CReport& report = NewReport();
  CEinheit& unit = NewUnit(NewRegion(report, 0, 0), 7, 3);
  RecordScriptMessages();
  ASSERT_TRUE(LoadScript("#proc OnUnit\n{\n  '; '+unit.Silbr\n}\n"));
  CheckAttributes({}, {&report});
  EXPECT_EQ(g_bareMessages, Strings{Warning(3, "Silbr")});
  g_poCurrentReport = &report;
  g_poCurrentUnit = &unit;
  EXPECT_EQ(RunHook("OnUnit"), Strings{"; 0 "});
}

}  // namespace
