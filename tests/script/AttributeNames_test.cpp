#include "script/AttributeNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/TagTable.h"
#include "script/CurrentObjects.h"
#include "script/ScriptBase.h"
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

std::string Entry(int line, const std::string& name, const std::string& table)
{
  return "<test>(" + std::to_string(line) + ") : Warnung: '" + name + "' ist kein bekannter Eintrag von " + table +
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
    // Every level of a path whose names a table knows: the report's own,
    // the size of a list of effects, a resource's values.
    {"ReportNames",
     "  report.Runde+report.REGION.size+report.OPTIONEN.size+report.Spiel+report.Rundee+report.REGOIN.size\n",
     {Warning(3, "REGOIN", "report"), Warning(3, "Rundee", "report")}},
    {"EffectsSize", "  unit.EFFECTS.sixe+unit.EFFECTS.size+unit.EFFECTS[0]+region.EFFECTS.Size+ship.EFFECTS.sixe\n",
     {Warning(3, "sixe", "unit.EFFECTS"), Warning(3, "sixe", "ship.EFFECTS")}},
    // Below a value that no accessor answers: a talent's days and level or
    // what a unit's sub-blocks hold; below a group, a message or an entry of
    // a list of texts.
    {"PartsBelowValues",
     "  unit.Hiebwaffen.Stufee+unit.Hiebwaffen.Tage+unit.Hiebwaffen.Stufe+unit.GEGENSTAENDE.size\n"
     "  unit.GRUPPE.nmae+report.GRUPPE[0].nummer+region.MESSAGE[0].rendred+region.MESSAGE[0].rendered\n"
     "  ship.EFFECTS[0].nmae+unit.COMMANDS[0].x+unit.Region[0,0].Name+unit.Silber.Stufe\n",
     {Warning(3, "Stufee", "unit.Hiebwaffen"), Warning(4, "nmae", "unit.GRUPPE"),
      Warning(4, "rendred", "region.MESSAGE[]"), Warning(5, "nmae", "ship.EFFECTS[]"),
      Warning(5, "x", "unit.COMMANDS[]")}},
    {"ResourceValues", "  region.RESOURCE[0].nummber+region.RESOURCE.size+region.RESOURCE[$i].Bauern.x\n",
     {Warning(3, "nummber", "region.RESOURCE[]")}},
    // The entries and values of the game data's tables; an entry that is
    // made at run time is not judged.
    {"GameTables",
     "  races[Menschn].Unterhalt+races[Menschen].Unterhlt+races[unit.Typ].Unterhalt\n"
     "  things[Schwrt].Gewicht+things['Schwert'].Gewicht\n",
     {Warning(3, "Unterhlt", "races"), Entry(3, "Menschn", "races"), Entry(4, "Schwrt", "things")}},
    // A configuration table that the scripts make with its columns written
    // out; one whose name or layout may make other columns is not judged.
    {"ConfigTable", "  #config Ships TABH Kapazitaet\n  Ships[Boot].Kapazitat+Ships[Boot].Name+Andere[x].y\n",
     {Warning(4, "Kapazitat", "Ships")}},
    {"ConfigTableMadeAtRunTime", "  #config $t TABH Kapazitaet\n  Ships[Boot].Kapazitat\n", {}},
    {"ConfigTableInColumns", "  #config Ships TABH Kapazitaet\n  #config Ships TABV\n  Ships[Boot].Kapazitat\n", {}},
};

INSTANTIATE_TEST_SUITE_P(Scripts, AttributeNames, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// A read of a name that nothing can hold fails its statement, which the
// line becomes a comment of; what a unit merely lacks, or a tag that the
// configuration allows and no report carries, still reads 0.
class UnknownAttribute : public SmallWorld {};

TEST_F(UnknownAttribute, FailsItsStatement)
{
  CReport& report = NewReport();
  CEinheit& unit = NewUnit(NewRegion(report, 0, 0), 7, 3);
  AdditionalTag::Add("EINHEIT", "Kommentar");
  RecordScriptMessages();
  ASSERT_TRUE(LoadScript("#proc OnUnit\n{\n  '; '+unit.Silbr\n  '; '+(unit.Silber+unit.Kommentar)\n}\n"));
  g_oScriptBase.m_csUnheld = CheckAttributes({}, {&report});
  EXPECT_EQ(g_bareMessages, Strings{Warning(3, "Silbr")});
  g_poCurrentReport = &report;
  g_poCurrentUnit = &unit;
  EXPECT_EQ(RunHook("OnUnit"), Strings{"; 0 "});
  EXPECT_EQ(g_placedMessages, Strings{"<test>(3) : FEHLER: Ausdruck ungueltig ''; '+unit.Silbr': 'Silbr' ist kein "
                                      "bekanntes Attribut von unit."});
}

// No talent holds a fourth number: such an index fails its statement for
// every unit, one within the three reads the talent's number.
TEST_F(UnknownAttribute, TalentNumberBeyondTheThird)
{
  CReport& report = NewReport();
  CEinheit& unit = NewUnit(NewRegion(report, 0, 0), "EINHEIT 7\n3;Partei\nTALENTE\n30 2;Hiebwaffen\n");
  RecordScriptMessages();
  ASSERT_TRUE(LoadScript("#proc OnUnit\n{\n  '; '+unit.talente.Hiebwaffen[3]\n  '; '+unit.talente.Hiebwaffen[1]\n"
                         "  '; '+unit.talente.Reiten[3]\n}\n"));
  g_oScriptBase.m_csUnheld = CheckAttributes({}, {&report});
  EXPECT_TRUE(g_bareMessages.empty());
  g_poCurrentReport = &report;
  g_poCurrentUnit = &unit;
  EXPECT_EQ(RunHook("OnUnit"), Strings{"; 2 "});
  EXPECT_EQ(g_placedMessages,
            (Strings{"<test>(3) : FEHLER: Ausdruck ungueltig ''; '+unit.talente.Hiebwaffen[3]': Falsche Indizierung in "
                     "'unit.talente.Hiebwaffen[idx]'",
                     "<test>(5) : FEHLER: Ausdruck ungueltig ''; '+unit.talente.Reiten[3]': Falsche Indizierung in "
                     "'unit.talente.Reiten[idx]'"}));
}

}  // namespace
