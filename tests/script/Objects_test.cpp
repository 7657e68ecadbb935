// Object paths over a small world: two turns of faction 1 (base 36) and a
// report of faction zzz whose units are numbered in base 10 and which is read
// last, so the base flag of the last CR differs from the current report's.

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <string>
#include <vector>

#include "report/Databases.h"
#include "report/Einheit.h"
#include "report/World.h"
#include "script/CurrentObjects.h"
#include "script/Objects.h"
#include "script/Expression.h"
#include "support/CrFixture.h"
#include "support/DriverReading.h"
#include "support/ScriptRun.h"

namespace {

// Gives each test a freshly read world with a current report, region, unit, ship and building, so
// paths without an index have something to refer to. Tests may change units and regions, since the
// next test reads its own copies.
class ObjectWorld : public CrFixture {
protected:
  ObjectWorld()
  {
    std::list<CRegion*> queue;
    // The order fixes the places in m_reports: 0 is turn 100, 1 is turn 101 and 2 is the other
    // faction's report. Tests that use m_reports[1] depend on it.
    for (const char* name : {"eins-100", "eins-101", "zwei-101"})
      ReadAsDriver(std::string(PRAVLIN_TEST_DATA) + "/objects/" + name + ".cr", m_reports, queue);
    // Merging waits until all three reports are read, because the expected values mix them: region
    // (1,0) takes its description from the other faction, and (5,3) comes from the older turn.
    MergeAsDriver(m_reports, queue);
    CReport& report = *m_reports[1];
    g_poCurrentReport = &report;
    g_poKarte = report.m_poKarte;
    g_poCurrentRegion = report.m_poKarte->GetFromECords(0, 0, 0, false);
    // Numbers are passed as plain integers here, while paths spell them in base 36: abc is 10*1296
    // + 11*36 + 12 = 13368. Likewise ship 1297 is 101 and building 1296 is 100.
    g_poCurrentUnit = report.SearchUnit(13368, false);
    g_poCurrentShip = g_poCurrentRegion->GetShip(1297);
    g_poCurrentBuilding = g_poCurrentRegion->GetBuilding(1296);
  }
  // The reports own the world; the databases that point into it are not read again.
  ~ObjectWorld() override
  {
    for (CReport* report : m_reports) delete report;
  }

  // Owned by the fixture, in the order of reading. The current pointers lead into these reports,
  // so an entry must not be deleted while a test still evaluates paths.
  std::vector<CReport*> m_reports;
};

/// The value's text, or "! " and the message after a failed evaluation.
std::string Eval(const std::string& text)
{
  // The locals are new for each call, so what one call leaves for the next is found in the world
  // or the globals. The \"! \" in front keeps an error apart from a value that happens to have the
  // same text.
  CExpression expression(text, "test.mc", 1);
  CVariableMap locals;
  CValue result;
  int assigned = 0;
  const int code = expression.Evaluate(locals, text.c_str(), &result, &assigned, false, true);
  // After a failure the message is taken from the text of the result, so the result is read in
  // both cases.
  return code == 0 ? result.AsString(false) : "! " + result.m_sValue;
}

// The expected value is compared with what Eval returns, so a case that must fail starts with \"!
// \" and holds the full message. Numbers are compared as text too: \"50.000\" and \"50\" differ.
struct PathCase {
  const char* path;
  const char* value;
};

// Lets GoogleTest name the path of a failing case instead of dumping the bytes of two pointers.
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.path; }

// GoogleTest builds the fixture anew for each parameter, so every path is evaluated on newly read
// reports and no case can depend on the one before it.
class ObjectPaths : public ObjectWorld, public testing::WithParamInterface<PathCase> {};

TEST_P(ObjectPaths, GiveTheirValueOrError) { EXPECT_EQ(Eval(GetParam().path), GetParam().value); }

// Paths without an index start from the current region (0,0). For an indexed region or message,
// the bare path answers 1 or 0 for existence, while asking an attribute of a missing one is an
// error. The lists are tested at their first index past the end: with SIZE 2, index 2 must fail.
// Pool and PREISE take a position or a name, and a name that is not there reads as 0, whereas a
// bad position is an error.
const PathCase kRegion[] = {
    {"region.Name", "Mitte"},
    {"region.Terrain", "Ebene"},
    {"region.Beschr", "Ein flaches Land."},
    {"region.Insel", "Nordland"},
    {"region.Bauern", "800"},
    {"region.Runde", "101"},
    {"region.Land", "1"},
    {"region.Lohn", "12"},
    // The current report's copy of (1,0) knows only its name; the second
    // faction's copy is the best one.
    {"region[1,0].Beschr", "Dichter Wald."},
    {"region[1,0].Baeume", "400"},
    {"region[1,0].unit.SIZE", "0"},
    {"region[1,0].Einheiten", "0"},
    {"region[1,0].Bauwerke", "0"},
    // Known only from the older turn.
    {"region[5,3]", "1"},
    {"region[5,3].Name", "Fernland"},
    {"region[5,3,0].Terrain", "Berge"},
    {"region[9,9]", "0"},
    {"region[9,9].Name", "! Objekt REGION ausserhalb des gueltigen Kontextes benutzt"},
    {"region[1].Name", "! Falsche Indizierung fuer Objekt REGION"},
    {"region[1,2,3,4].Name", "! Falsche Indizierung fuer Objekt REGION"},
    {"region.GRENZE.SIZE", "1"},
    {"region.GRENZE[0].Typ", "Strasse"},
    {"region.GRENZE[0].Richtung", "2"},
    {"region.GRENZE[0]", "1"},
    {"region.GRENZE[1].Typ", "! Index von Objekt REGION.GRENZE[] korrupt"},
    {"region.GRENZE.Typ", "! Objekt REGION.GRENZE unterstuetzt nur einen Index"},
    {"region.RESOURCE.size", "2"},
    {"region.RESOURCE[1].skill", "3"},
    {"region.RESOURCE['eisen'].number", "12"},
    {"region.RESOURCE['Laen'].number", "0"},
    {"region.RESOURCE[2].number", "! Falsche Indizierung in 'region.resource[idx]'"},
    {"region.RESOURCE[0,1].number", "! Falsche Indizierung in 'region.resource[idx]'"},
    {"region.DURCHREISE.size", "1"},
    {"region.DURCHREISE[0]", "Seefahrer (s1)"},
    {"region.DURCHREISE[1]", "! Falsche Indizierung in 'region.durchreise[idx]'"},
    {"region.DURCHSCHIFFUNG.size", "0"},
    {"region.DURCHSCHIFFUNG[0]", "! Falsche Indizierung in 'region.durchschiffung[idx]'"},
    {"region.REGIONSBOTSCHAFTEN.size", "2"},
    {"region.REGIONSBOTSCHAFTEN[1]", "Zweite Zeile"},
    {"region.Regionsbotschaften[2]", "! Falsche Indizierung in 'region.Regionsbotschaften[idx]'"},
    {"region.REGIONSEREIGNISSE[0]", "! Falsche Indizierung in 'region.REGIONSEREIGNISSE[idx]'"},
    {"region.EFFECTS.size", "1"},
    {"region.EFFECTS[0]", "Nebel liegt"},
    {"region.EFFECTS[1]", "! Falsche Indizierung in 'region.effects[idx]'"},
    {"region.unit.SIZE", "2"},
    {"region.unit[0].Nummer", "abc"},
    {"region.einheit[1].Name", "Bergmann"},
    {"region.unit[2].Name", "! Index von Objekt REGION.UNIT[] korrupt"},
    {"region.unit['0'].Name", "! Index von Objekt REGION.UNIT[] korrupt"},
    {"region.unit[0,1].Name", "! Objekt REGION.UNIT unterstuetzt nur einen Index"},
    {"region.building.SIZE", "1"},
    {"region.burg[0].Name", "Feste"},
    {"region.burg[1].Name", "! Index von Objekt REGION.BUILDING[] korrupt"},
    {"region.building.Name", "! Objekt REGION.BUILDING unterstuetzt nur einen Index"},
    {"region.schiff.size", "1"},
    {"region.ship[0].Typ", "Boot"},
    {"region.ship[1].Typ", "! Index von Objekt REGION.SHIP[] korrupt"},
    {"region.ship.Typ", "! Objekt REGION.SHIP unterstuetzt nur einen Index"},
    {"region.Pool.Silber", "50"},
    {"region.Pool.Size", "2"},
    {"region.Pool[0].name", "pferd"},
    {"region.Pool[0].anzahl", "2"},
    {"region.Pool.Pferd", "2"},
    {"region.Pool.Holz", "0"},
    {"region.Pool[2].name", "! Index auf REGION.POOL[] korrupt"},
    {"region.Pool[0].gewicht", "! Unbekanntes Subattribut von REGION.POOL[]"},
    {"region.Pool", "! Attribut POOL ohne Subattribute benutzt"},
    {"region.PREISE.SIZE", "2"},
    {"region.PREISE[0].Name", "Balsam"},
    {"region.PREISE[0].Silber", "-40"},
    {"region.PREISE.Gewuerz", "25"},
    {"region.PREISE.Seide", "0"},
    {"region.PREISE[2].Name", "! Index von Objekt REGION.PREISE[] korrupt"},
    {"region.PREISE[0].Menge", "! Unbekanntes Subattribut fuer REGION.PREISE[]"},
    {"region.PREISE", "! Attribut PREISE ohne Subattribute benutzt"},
    {"region.MESSAGE.SIZE", "1"},
    {"region.MESSAGE[0]", "1"},
    {"region.MESSAGE[0].rendered", "In Mitte (0,0) regnet es."},
    {"region.MESSAGE[0].section", "economy"},
    {"region.MESSAGE[0].type", "1234"},
    {"region.MESSAGE[1]", "0"},
    {"region.MESSAGE[1].rendered", "! Index von REGION.MESSAGE[] korrupt"},
    {"region.MESSAGE.rendered", "! Objekt REGION.MESSAGE unterstuetzt nur einen Index"},
    {"region.Personen", "2"},
    {"region.Silberpool", "50"},
    {"region.Bauwerke", "1"},
    {"region.Schiffe", "1"},
};
// GoogleTest numbers the cases by their place in the array, so a row inserted in the middle shifts
// the test names of all rows after it. Adding at the end keeps them.
INSTANTIATE_TEST_SUITE_P(Region, ObjectPaths, testing::ValuesIn(kRegion));

// A bare report is the current one; an index is a distance in turns from it. With turn 101
// current, report[0] is 101, report[-1] is 100, and report[-5] finds nothing and gives 0. Inside a
// turn, REGION takes one index as a position and two or three as coordinates, which is why [2] is
// past the end but [5,3] finds Fernland. The same unit abc counts 1 person in the older turn and 2
// in the current one.
const PathCase kReport[] = {
    {"report.Runde", "101"},
    {"report.Spiel", "Eressea"},
    {"report.REGION.SIZE", "2"},
    // Region and best copy are both the report's own.
    {"report.REGION[1].Name", "Tann"},
    {"report.REGION[1].Beschr", ""},
    {"report.REGION[2].Name", "! Index von Objekt REPORT.REGION[] korrupt"},
    {"report.REGION.Name", "! Objekt REPORT.REGION unterstuetzt nur einen Index"},
    {"report.PARTEI[0].nummer", "1"},
    {"report.PARTEI[0].Parteiname", "Eins"},
    {"report.PARTEI[9].nummer", "! Index von REPORT.PARTEI[9] korrupt"},
    {"report.GRUPPE.SIZE", "1"},
    {"report.GRUPPE[0].name", "Wache"},
    {"report.GRUPPE[0].nummer", "7"},
    {"report.GRUPPE[1].name", "! Index von REPORT.GRUPPE[1] korrupt"},
    {"report.OPTIONEN.SIZE", "2"},
    {"report.OPTIONEN[0].NAME", "AUSWERTUNG"},
    {"report.OPTIONEN[0].AKTIV", "1"},
    {"report.OPTIONEN[1].AKTIV", "0"},
    {"report.OPTIONEN[2].NAME", "! Index von REPORT.OPTIONEN[] korrupt"},
    {"report.OPTIONEN[0].Wert", "! Unbekanntes Subattribut von REPORT.OPTIONEN[]"},
    {"report.OPTIONEN[0,1].NAME", "! Objekt REPORT.OPTIONEN unterstuetzt nur einen Index"},
    {"report.MESSAGE[99]", "0"},
    {"report.MESSAGE[99].rendered", "! Index von REPORT.MESSAGE[] korrupt"},
    {"report.MESSAGE[0,1]", "! Objekt REPORT.MESSAGE unterstuetzt nur einen Index"},
    // Two MESSAGE blocks; the marker of the regions is none of them.
    {"report.MESSAGE.SIZE", "2"},
    {"report.MESSAGE[1].rendered", "In Mitte (0,0) regnet es."},
    {"report.MESSAGE[2]", "0"},
    {"report[0,1].Runde", "! Objekt REPORT unterstuetzt nur einen Index"},
    // Turns beyond either end of int.
    {"report[-2147483647-1]", "0"},
    {"report[-2147483647-1].REGION.SIZE", "0"},
    {"report[2147483647].MESSAGE.SIZE", "0"},
    {"report[-2147483647-1].MESSAGE.SIZE", "0"},
    {"report[-1]", "1"},
    {"report[-5]", "0"},
    {"report[-1].REGION.SIZE", "2"},
    {"report[-1].REGION[1].Name", "Fernland"},
    {"report[-1].REGION[5,3].Terrain", "Berge"},
    {"report[-1].REGION[0,0,0].Name", "Mitte"},
    {"report[-1].REGION[2].Name", "! Index in REPORT[dr].REGION[idx] korrupt"},
    {"report[-1].REGION[9,9].Name", "! Objekt REGION ausserhalb des gueltigen Kontextes benutzt"},
    {"report[-1].REGION[1,2,3,4].Name", "! Objekt REPORT[dr].REGION[x,y[,z]] braucht zwei oder drei Indizes"},
    {"report[-1].UNIT[abc].Anzahl", "1"},
    {"report[0].UNIT[abc].Anzahl", "2"},
    {"report[0].EINHEIT[1000].Name", "Bergmann"},
    {"report[-1].UNIT[1000]", "0"},
    {"report[-1].UNIT.Anzahl", "! Objekt REPORT[dr].UNIT[enr] braucht einen Index"},
    {"report[-1].MESSAGE[0,1]", "! Objekt REPORT.MESSAGE unterstuetzt nur einen Index"},
    {"report[-1].Runde", "! Unbekanntes Subattribut oder Subobjekt fuer REPORT[dr]"},
};
INSTANTIATE_TEST_SUITE_P(Report, ObjectPaths, testing::ValuesIn(kReport));

// The database spans all reports: it holds three regions, though the current report lists two,
// because (5,3) is added from the older turn. Positions must be numbers, so the text '0' is
// refused rather than converted.
const PathCase kDatabase[] = {
    {"db.REGION.SIZE", "3"},
    {"db.UNIT.SIZE", "2"},
    {"db.REGION[1].Beschr", "Dichter Wald."},
    {"db.REGION[2].Name", "Fernland"},
    {"db.REGION[3].Name", "! Index von Objekt 'db.region[]' korrupt"},
    {"db.REGION['0'].Name", "! Index von Objekt 'db.region[]' korrupt"},
    {"db.REGION.Name", "! Objekt 'db.region' unterstuetzt nur einen Index"},
    {"db.UNIT[1].Name", "Bergmann"},
    {"db.einheit[0].Nummer", "abc"},
    {"db.UNIT[2].Name", "! Index von Objekt 'db.unit[]' korrupt"},
    {"db.UNIT.Name", "! Objekt 'db.unit' unterstuetzt nur einen Index"},
    {"db.Partei", "! Unbekanntes Attribut des Objekts 'db'"},
    {"db[1]", "! Objekt ohne Attribut benutzt"},
};
INSTANTIATE_TEST_SUITE_P(Database, ObjectPaths, testing::ValuesIn(kDatabase));

// The current unit is abc in region (0,0). A talent can be reached in several ways: by position
// with a named attribute, by name for its points (300), and by name with an index, where [1] is
// the level 3. A talent the unit lacks reads as 0 up to index 2, and fails from 3. Region takes
// offsets from the unit's own region, so [1,0] from (0,0) is the wood at (1,0). Unlike the other
// lists, kampfzauber reads 0 for an entry past its size.
const PathCase kUnit[] = {
    {"unit.Name", "Hauptmann"},
    {"unit.Nummer", "abc"},
    {"unit.Anzahl", "2"},
    {"unit.Typ", "Menschen"},
    {"unit.hp", "20/20"},
    {"unit.Runde", "101"},
    {"unit.X", "0"},
    {"unit.Z", "0"},
    {"unit.Pferd", "2"},
    {"unit[abc]", "1"},
    {"unit[xyz]", "0"},
    {"unit[xyz].Name", "! Falsche Indizierung fuer Objekt UNIT"},
    {"unit[1,2]", "! Objekt UNIT unterstuetzt nur einen Index"},
    // Read in the current report's base although the last CR set base 10.
    {"unit[region.unit[0].Nummer].Anzahl", "2"},
    // A foreign unit: the current report's copy tells that it exists, the
    // other faction's own copy gives its values.
    {"unit[1000]", "1"},
    {"einheit[1000].Name", "Bergmann"},
    {"unit[1000].Anzahl", "3"},
    {"unit[1000].X", "1"},
    {"unit[1000].talente.size", "1"},
    {"unit.talente.size", "2"},
    {"unit.talente[0].name", "Hiebwaffen"},
    {"unit.talente[0].stufe", "3"},
    {"unit.talente[1].tage", "90"},
    {"unit.talente[0].punkte", "300"},
    {"unit.talente[0].mod", ""},
    {"unit.talente.Hiebwaffen", "300"},
    {"unit.talente.Hiebwaffen[1]", "3"},
    // No talent holds an eighth number, nor has one that the unit lacks.
    {"unit.talente.Hiebwaffen[7]", "! Falsche Indizierung in 'unit.talente.Hiebwaffen[idx]'"},
    {"unit.talente.Bergbau[2]", "0"},
    {"unit.talente.Bergbau[3]", "! Falsche Indizierung in 'unit.talente.Bergbau[idx]'"},
    {"unit.talente.Bergbau", "0"},
    {"unit.talente[2].name", "! Falsche Indizierung in 'unit.talente[idx]'"},
    {"unit.talente[0].farbe", "! Unbekanntes Subattribut fuer 'unit.talente'"},
    {"unit.Hiebwaffen.Stufe", "3"},
    {"unit.GEGENSTAENDE.size", "2"},
    {"unit.GEGENSTAENDE[1].name", "Pferd"},
    {"unit.GEGENSTAENDE[1].anzahl", "2"},
    {"unit.GEGENSTAENDE[2].name", "! Falsche Indizierung in 'unit.gegenstaende[idx]'"},
    {"unit.GEGENSTAENDE[0].gewicht", "! Unbekanntes Subattribut fuer 'unit.gegenstaende'"},
    {"unit.COMMANDS.size", "2"},
    {"unit.COMMANDS[1]", "// Merker"},
    {"unit.COMMANDS[2]", "! Falsche Indizierung in 'unit.commands[idx]'"},
    {"unit.EFFECTS[0]", "Segen"},
    {"unit.EFFECTS[1]", "! Falsche Indizierung in 'unit.effects[idx]'"},
    {"unit.EINHEITSBOTSCHAFTEN.size", "0"},
    {"unit.EINHEITSBOTSCHAFTEN[0]", "! Falsche Indizierung in 'unit.einheitsbotschaften[idx]'"},
    {"unit.GRUPPE", "1"},
    {"unit.GRUPPE.name", "Wache"},
    {"unit[1000].GRUPPE", "0"},
    {"unit[1000].GRUPPE.name", "! Es existiert kein Subobjekt 'unit.gruppe'"},
    {"unit.kampfzauber.size", "1"},
    {"unit.kampfzauber[0].key", "0"},
    {"unit.kampfzauber[0].key[0]", "5"},
    {"unit.kampfzauber[0].level", "2"},
    {"unit.kampfzauber[3].level", "0"},
    {"unit.Region[1,0].Terrain", "Wald"},
    {"unit.Region[1,0].Beschr", "Dichter Wald."},
    {"unit.Region[0,0]", "1"},
    {"unit.Region[1].Terrain", "! Falsche Indizierung in 'unit.region[dx,dy]'"},
    {"unit.OUTPUT.size", "0"},
    {"unit.OUTPUT[0]", "! Falsche Indizierung in 'unit.output[idx]'"},
};
INSTANTIATE_TEST_SUITE_P(Unit, ObjectPaths, testing::ValuesIn(kUnit));

// Ships, buildings and factions are found by number in base 36, and the bare path tells whether
// they exist. A border is looked up differently here than below a region: region.GRENZE counts
// positions from 0, while grenze[2] finds a border and grenze[3] gives 0. The tables things and
// races want exactly one name and an attribute; an unknown thing weighs 0 instead of failing.
const PathCase kOthers[] = {
    {"ship.Nummer", "101"},
    {"ship.Typ", "Boot"},
    {"schiff.Name", "Nussschale"},
    {"ship.Kapitaen", "abc"},
    // The faction that the reader keeps as a number reads as a unit's does.
    {"ship.Partei", "1"},
    {"ship.Kueste", "3"},
    {"ship.Ladung", "20"},
    {"ship.MaxLadung", "50"},
    {"ship.EFFECTS.size", "0"},
    {"ship.EFFECTS[0]", "! Falsche Indizierung in 'ship.effects[idx]'"},
    {"ship[101]", "1"},
    {"ship[zz]", "0"},
    {"ship[zz].Typ", "! Falsche Indizierung fuer Objekt SHIP"},
    {"ship[1,2]", "! Objekt SHIP unterstuetzt nur einen Index"},
    {"building.Nummer", "100"},
    {"burg.Typ", "Burg"},
    {"building.Besitzer", "abc"},
    {"building.Partei", "1"},
    {"building.Groesse", "300"},
    {"building.Bonus", "3"},
    {"building.EFFECTS[0]", "Mauern halten"},
    {"building.EFFECTS[1]", "! Falsche Indizierung in 'building.effects[idx]'"},
    {"building[100].Name", "Feste"},
    {"building[zz].Name", "! Falsche Indizierung fuer Objekt BUILDING"},
    {"building[1,2]", "! Objekt BUILDING unterstuetzt nur einen Index"},
    {"partei[1]", "1"},
    {"partei[1].Parteiname", "Eins"},
    {"partei[1].nummer", "1"},
    {"partei[zzz].Parteiname", "Zwei"},
    {"partei[qq]", "0"},
    {"partei[qq].Parteiname", "! Falsche Indizierung fuer Objekt PARTEI"},
    {"partei[-1]", "! Falsche Indizierung fuer Objekt PARTEI"},
    {"partei[1,2]", "! Falsche Indizierung fuer Objekt PARTEI"},
    {"grenze[2]", "1"},
    {"grenze[2].Typ", "Strasse"},
    {"grenze[2].Prozent", "100"},
    {"grenze[2].EFFECTS.size", "0"},
    {"grenze[2].EFFECTS[0]", "! Falsche Indizierung in 'grenze.effects[idx]'"},
    {"grenze[3]", "0"},
    {"grenze[3].Typ", "! Falsche Indizierung fuer Objekt GRENZE"},
    {"grenze[1,2].Typ", "! Objekt GRENZE unterstuetzt nur einen Index"},
    {"things[Pferd].Gewicht", "50.000"},
    {"things[Kuchenteig].Gewicht", "0"},
    {"things[Pferd]", "! Objekt ohne Attribut benutzt"},
    {"things[Pferd,Wagen].Gewicht", "! Falsche Indizierung fuer Objekt THINGS"},
    {"things[Pferd].Gewicht.x", "! Subattribute werden fuer THINGS.Gewicht nicht unterstuetzt"},
    {"races[Zwerge].Gewicht", "10"},
    {"races[Zwerge,Elfen].Gewicht", "! Falsche Indizierung fuer Objekt RACES"},
    {"races[Zwerge].Gewicht.x", "! Subattribute werden fuer RACES.Gewicht nicht unterstuetzt"},
};
INSTANTIATE_TEST_SUITE_P(Others, ObjectPaths, testing::ValuesIn(kOthers));

// The order of the calls is the test: from 0 ahead to 2, then back to 1, all in one world. A
// position remembered from an earlier lookup must not change what a later index finds.
TEST_F(ObjectWorld, DatabaseCursorWalksForwardAndBack)
{
  EXPECT_EQ(Eval("db.REGION[0].X"), "0");
  EXPECT_EQ(Eval("db.REGION[2].X"), "5");
  EXPECT_EQ(Eval("db.REGION[1].X"), "1");
  EXPECT_EQ(Eval("db.UNIT[1].Nummer"), "1000");
  EXPECT_EQ(Eval("db.UNIT[0].Nummer"), "abc");
  EXPECT_EQ(Eval("db.UNIT[1].Anzahl"), "3");
}

// With every current pointer null, each path must end in a message or a plain value instead of
// following the pointer. The wording differs by object, and for regions by the number of
// coordinates, so each form is checked.
TEST_F(ObjectWorld, NoCurrentObjectsGiveTheContextErrors)
{
  g_poCurrentReport = nullptr;
  g_poKarte = nullptr;
  g_poCurrentRegion = nullptr;
  g_poCurrentUnit = nullptr;
  g_poCurrentShip = nullptr;
  g_poCurrentBuilding = nullptr;
  EXPECT_EQ(Eval("region.Name"), "! Objekt REGION ausserhalb des gueltigen Kontextes benutzt");
  // A bare word with no current region behind it is no error; it stands for its own text.
  EXPECT_EQ(Eval("region"), "region");
  EXPECT_EQ(Eval("region[1,0].Name"), "! Objekt REGION[x,y] ausserhalb des gueltigen Kontextes benutzt");
  EXPECT_EQ(Eval("region[1,0,0].Name"), "! Objekt REGION[x,y,z] ausserhalb des gueltigen Kontextes benutzt");
  EXPECT_EQ(Eval("report.Runde"), "! Objekt REPORT ausserhalb des gueltigen Kontextes benutzt");
  EXPECT_EQ(Eval("unit.Name"), "! Objekt UNIT ausserhalb gueltigen Kontextes");
  // Without a current ship or building, the missing index is what gets reported, not the missing
  // context. A border without a region reads as 0, even with an attribute.
  EXPECT_EQ(Eval("ship.Nummer"), "! Objekt SHIP unterstuetzt nur einen Index");
  EXPECT_EQ(Eval("building.Nummer"), "! Objekt BUILDING unterstuetzt nur einen Index");
  EXPECT_EQ(Eval("grenze[2].Typ"), "0");
}

TEST_F(ObjectWorld, ReportWithoutAttributeAndUnitWithoutBestCopy)
{
  EXPECT_EQ(Eval("report[0].x"), "! Unbekanntes Subattribut oder Subobjekt fuer REPORT[dr]");
  // The path is built by hand as an unnamed head followed by the part \"Name\", because _DoUnit is
  // called directly here with null as its third argument. The failure comes back as the text of
  // the returned value, so no exception is expected.
  CObjectPart object;
  CObjectPart* name = object.m_poNext = new CObjectPart;
  name->m_sName = "Name";
  EXPECT_EQ(_DoUnit(&object, g_poCurrentUnit, nullptr).m_sValue, "Unbekannte Einheitennummer");
}

TEST_F(ObjectWorld, OutputLinesAreAppendedAndReplaced)
{
  // Bound once to the unit's own output, so the checks below see what the evaluated assignments
  // stored.
  const CValArray& out = g_poCurrentUnit->m_coOutput;
  EXPECT_EQ(Eval("unit.OUTPUT[unit.OUTPUT.size]='MACHE Holz'"), "MACHE Holz");
  EXPECT_EQ(Eval("unit.OUTPUT[unit.OUTPUT.size]='; Holz'"), "; Holz");
  EXPECT_EQ(Eval("unit.OUTPUT[0]=''"), "");
  EXPECT_EQ(Lines(out), (std::vector<std::string>{"", "; Holz"}));
  EXPECT_TRUE(out.m_bModified);
  // With two lines, 0 and 1 replace and 2 would append. Index 3 would leave a gap and -1 lies
  // before the start, so both are refused and the lines stay as they are.
  EXPECT_EQ(Eval("unit.OUTPUT[3]='x'"), "! Falsche Indizierung in 'unit.output[idx]'");
  EXPECT_EQ(Eval("unit.OUTPUT[-1]='x'"), "! Falsche Indizierung in 'unit.output[idx]'");
  EXPECT_EQ(Eval("unit.OUTPUT[1]"), "; Holz");
  EXPECT_EQ(Eval("unit.OUTPUT.size"), "2");
  EXPECT_EQ(Eval("unit.Name='x'"), "! Fehlerhafte Zuweisung, 'Name' ist kein gueltiges Zuweisungsziel.");
  EXPECT_EQ(Lines(out), (std::vector<std::string>{"", "; Holz"}));
}

TEST_F(ObjectWorld, ReadingAUnitsSeldomListsMakesNothingWritingItsOutputDoes)
{
  // 46656 is 36*36*36, the unit written as 1000 in paths.
  g_poCurrentUnit = m_reports[1]->SearchUnit(46656, false);
  ASSERT_NE(g_poCurrentUnit, nullptr);
  // The unit must start without the part that holds its seldom used lists, or the null check after
  // the reads would prove nothing.
  ASSERT_EQ(g_poCurrentUnit->m_oSeldom.m_poPart, nullptr);
  for (const char* path : {"unit.OUTPUT.size", "unit.EFFECTS.size", "unit.EINHEITSBOTSCHAFTEN.size",
                           "unit.kampfzauber.size"})
    EXPECT_EQ(Eval(path), "0") << path;
  EXPECT_EQ(Eval("unit.OUTPUT[0]"), "! Falsche Indizierung in 'unit.output[idx]'");
  // Neither the sizes nor the failed index may have created the part. The assignment that follows
  // is what needs a real array to store into.
  EXPECT_EQ(g_poCurrentUnit->m_oSeldom.m_poPart, nullptr);
  EXPECT_EQ(Eval("unit.OUTPUT[unit.OUTPUT.size]='ARBEITE'"), "ARBEITE");
  EXPECT_EQ(Lines(g_poCurrentUnit->m_coOutput), std::vector<std::string>{"ARBEITE"});
}

TEST_F(ObjectWorld, FailedRightSideLeavesNoEmptyLine)
{
  // The index names a line that does not exist yet. If that line were created before the right
  // side is known to succeed, the error would leave an empty line behind, so the size must still
  // be 0 after both failures.
  EXPECT_EQ(Eval("unit.OUTPUT[unit.OUTPUT.size]=1/0"), "! Division durch Null.");
  EXPECT_EQ(Eval("unit.OUTPUT[unit.OUTPUT.size]=unit[xyz].Name"), "! Falsche Indizierung fuer Objekt UNIT");
  EXPECT_EQ(g_poCurrentUnit->m_coOutput.Get().Size(), 0);
}

TEST_F(ObjectWorld, RightSideThatGrowsTheArrayStoresAtTheIndexItNamed)
{
  // The function appends enough lines to move the array's elements.
  ASSERT_TRUE(LoadScript(R"(#func Viele
{
  $i=0
  #while $i<40 {
    unit.OUTPUT[unit.OUTPUT.size]='innen'
    $i=$i+1
  }
  #return 'aussen'
}
)"));
  // The index is taken before the function runs, when the size is 0. The function then appends 40
  // lines, yet its result belongs at index 0, so the lines from inside follow as 1 to 40 and the
  // total is 41. A place remembered by address would not survive the growth.
  EXPECT_EQ(Eval("unit.OUTPUT[unit.OUTPUT.size]=Viele()"), "aussen");
  std::vector<std::string> lines = Lines(g_poCurrentUnit->m_coOutput);
  ASSERT_EQ(lines.size(), 41u);
  EXPECT_EQ(lines[0], "aussen");
  EXPECT_EQ(lines[1], "innen");
  EXPECT_EQ(lines[40], "innen");
  // A line that existed is replaced; the new lines stay after it.
  EXPECT_EQ(Eval("unit.OUTPUT[40]=Viele()"), "aussen");
  lines = Lines(g_poCurrentUnit->m_coOutput);
  ASSERT_EQ(lines.size(), 81u);
  EXPECT_EQ(lines[39], "innen");
  EXPECT_EQ(lines[40], "aussen");
  EXPECT_EQ(lines[41], "innen");
}

TEST_F(ObjectWorld, LinesThatTheRightSideWritesStayAfterTheStoredLine)
{
  // Lerne writes a line as a bare text statement and also returns one. Both end up in the unit's
  // output, and the assigned line has to stand first although it is stored last.
  ASSERT_TRUE(LoadScript(R"(#func Lerne
{
  '; Hinweis aus Lerne'
  #return 'LERNE Hiebwaffen'
}
#proc Vorlage
{
  unit.OUTPUT[unit.OUTPUT.size]=Lerne()
}
)"));
  // The unit's own output is passed as the target, so bare text in the script lands in the same
  // array that the assignment writes to. Make supplies an array that can be written.
  CMetaCommand::Call("Vorlage", g_poCurrentUnit->m_coOutput.Make());
  // The blank at the end of the second line is expected: a line written as a statement gets one,
  // an assigned line does not.
  EXPECT_EQ(Lines(g_poCurrentUnit->m_coOutput), (std::vector<std::string>{"LERNE Hiebwaffen", "; Hinweis aus Lerne "}));
}

TEST_F(ObjectWorld, LineThatTheRightSideRemovedIsNoPlaceAnyMore)
{
  // The function empties the very array that the assignment is about to write to, after the index
  // has been worked out.
  ASSERT_TRUE(LoadScript(R"(#func Leere
{
  unit.OUTPUT=[]
  #return 'x'
}
)"));
  // The first text names an existing line, the second the place behind the last one, index 2.
  // After the function the size is 0. Index 0 would then look like a valid place to append, but
  // the line it named is gone, so it is refused as well.
  for (const char* text : {"unit.OUTPUT[0]=Leere()", "unit.OUTPUT[unit.OUTPUT.size]=Leere()"}) {
    // Filled again in each round, because the round before leaves the output empty.
    EXPECT_EQ(Eval("unit.OUTPUT=['a','b']"), "[2 Elements]") << text;
    EXPECT_EQ(Eval(text), "! Falsche Indizierung in 'unit.output[idx]'") << text;
    EXPECT_EQ(g_poCurrentUnit->m_coOutput.Get().Size(), 0) << text;
  }
}

TEST_F(ObjectWorld, TheWholeOutputTakesAnArrayOnly)
{
  const CValArray& out = g_poCurrentUnit->m_coOutput;
  EXPECT_EQ(Eval("unit.OUTPUT[unit.OUTPUT.size]='ARBEITE'"), "ARBEITE");
  // An empty text, an integer, a decimal number and a unit's name are all refused, so a script
  // cannot turn the output into something other than a list of lines.
  for (const char* text : {"unit.OUTPUT=''", "unit.OUTPUT=5", "unit.OUTPUT=2.5", "unit.OUTPUT=unit.Name"})
    EXPECT_EQ(Eval(text), "! Inkompatible Typen in Zuweisung.") << text;
  // The refused assignments must have changed neither the type nor the line stored before them.
  EXPECT_EQ(out.m_enType, VT_ARR);
  EXPECT_EQ(Lines(out), std::vector<std::string>{"ARBEITE"});
  // A whole array replaces all earlier lines instead of being appended. The fixed type must
  // survive this, and the new lines must still count as written by a script.
  EXPECT_EQ(Eval("unit.OUTPUT=['LERNE Taktik','; Notiz']"), "[2 Elements]");
  EXPECT_EQ(Lines(out), (std::vector<std::string>{"LERNE Taktik", "; Notiz"}));
  EXPECT_TRUE(out.m_bFixedType);
  EXPECT_TRUE(out.HasScriptLines());
}

/// report.MESSAGE on a report of its own.
class ReportMessages : public CrFixture {
protected:
  ~ReportMessages() override
  {
    for (CReport* report : m_reports) delete report;
  }

  // Sets the current report and map but no region or unit, so the tests using it name regions by
  // coordinates, as in region[3,4]. The current report is the one read last.
  void Read(const std::string& path)
  {
    std::list<CRegion*> queue;
    ReadAsDriver(path, m_reports, queue);
    MergeAsDriver(m_reports, queue);
    g_poCurrentReport = m_reports.back();
    g_poKarte = g_poCurrentReport->m_poKarte;
  }

  /// Each path on the fixture report of that name.
  void ExpectPaths(const char* file, const std::vector<PathCase>& cases)
  {
    Read(std::string(PRAVLIN_TEST_DATA) + "/messages/" + file);
    for (const PathCase& c : cases) EXPECT_EQ(Eval(c.path), c.value) << c.path;
  }

  std::vector<CReport*> m_reports;
};

TEST_F(ReportMessages, TheMarkersOfBattlesAndRegionsAreNoMessagesOfTheReport)
{
  // Markers are left out of both the count and the positions, so the three messages sit at 0 to 2
  // without gaps. Index 3 and -1 answer 0 for existence, while an attribute of the missing message
  // is an error.
  ExpectPaths("markers.cr", {
      {"report.MESSAGE.SIZE", "3"},
      {"report.MESSAGE[0].rendered", "Erste Meldung."},
      {"report.MESSAGE[1].rendered", "Kampfmeldung."},
      {"report.MESSAGE[2].rendered", "Meldung der Region."},
      {"report.MESSAGE[2].type", "9"},
      {"report.MESSAGE[3]", "0"},
      {"report.MESSAGE[3].rendered", "! Index von REPORT.MESSAGE[] korrupt"},
      {"report.MESSAGE[-1]", "0"},
  });
}

TEST_F(ReportMessages, TheTurnsMessagesAreTheReportsOwnAndTheRegionsKeepTheirMarkers)
{
  // Both lists have size 3 but differ in content. The turn's list has the report's own message and
  // the two of the region; the region's list has the marker, type -1, at position 0 and then its
  // two messages.
  ExpectPaths("markers.cr", {
      {"report[0].MESSAGE.SIZE", "3"},
      {"report[0].MESSAGE[0].rendered", "Erste Meldung."},
      {"report[0].MESSAGE[1].rendered", "Kampfmeldung."},
      {"report[0].MESSAGE[2].rendered", "Meldung der Region."},
      {"report[0].MESSAGE[3]", "0"},
      {"report[0].MESSAGE[3].rendered", "! Index von REPORT.MESSAGE[] korrupt"},
      {"report[-1].MESSAGE.SIZE", "0"},
      // The battle's marker stands before its messages in the region.
      {"region[3,4].MESSAGE.SIZE", "3"},
      {"region[3,4].MESSAGE[0].type", "-1"},
      {"region[3,4].MESSAGE[1].rendered", "Kampfmeldung."},
      {"region[3,4].MESSAGE[2].rendered", "Meldung der Region."},
  });
}

TEST_F(ReportMessages, TextMessagesStandInForMissingBlocks)
{
  // Without MESSAGE blocks the bare report.MESSAGE counts the text messages. The same report
  // reached as report[0] does not fall back on them.
  ExpectPaths("textonly.cr", {
      {"report.MESSAGE.SIZE", "2"},
      {"report.MESSAGE[0]", "1"},
      {"report.MESSAGE[0].rendered", "Bob (1) verdient 10 Silber."},
      {"report.MESSAGE[1].rendered", "In Ebenheim (3,4) regnet es."},
      {"report.MESSAGE[2]", "0"},
      {"report.MESSAGE[2].rendered", "! Index von REPORT.MESSAGE[] korrupt"},
      // The messages of the turn are those of blocks only.
      {"typeof(report[0].MESSAGE[0])", "0"},
  });
}

// One report file and the number of MESSAGE blocks expected in it, markers not counted.
struct ReportCount {
  const char* file;
  /// Its MESSAGE blocks.
  int blocks;
};

void PrintTo(const ReportCount& c, std::ostream* os) { *os << c.file; }

class RealReportMessages : public ReportMessages, public testing::WithParamInterface<ReportCount> {};

// Reads a complete report and checks that counting and indexing leave out the same entries. A
// marker skipped by one and not by the other would shift the end of the list.
TEST_P(RealReportMessages, SizeAndIndexesAgree)
{
  const ReportCount& r = GetParam();
  Read(std::string(PRAVLIN_REPORTS_DIR) + "/" + r.file);
  // The report's list and that of its turn.
  for (const std::string list : {"report.MESSAGE", "report[0].MESSAGE"}) {
    EXPECT_EQ(Eval(list + ".SIZE"), std::to_string(r.blocks)) << list;
    // The last valid index is one less than the count: with 48 blocks, [47] exists and [48] does
    // not.
    EXPECT_EQ(Eval(list + "[" + std::to_string(r.blocks - 1) + "]"), "1") << list;
    EXPECT_EQ(Eval(list + "[" + std::to_string(r.blocks) + "]"), "0") << list;
  }
}

// The numbers belong to the content of these files, so a changed report needs its count changed
// here too.
INSTANTIATE_TEST_SUITE_P(Reports, RealReportMessages,
                         testing::Values(ReportCount{"334-42.cr", 48}, ReportCount{"1000-demo.cr", 301},
                                         ReportCount{"drachensgrab-9.cr", 20}));

TEST_F(ObjectWorld, ReportTextsAreDataNotExpressions)
{
  // If the name were expanded like script text, the evaluation would fail with the division by
  // zero. It has to come back unchanged, alone and joined to other text.
  g_poCurrentUnit->m_sName = "$(1/0)";
  EXPECT_EQ(Eval("unit.Name"), "$(1/0)");
  EXPECT_EQ(Eval("unit.Name+'!'"), "$(1/0)!");
}

// Numbers that the program writes itself are script text: a path made of
// them reads as a path.
TEST_F(ObjectWorld, NumbersAreNoReportText)
{
  for (const char* path : {"unit.Nummer", "unit.Partei", "ship.Nummer", "ship.Kapitaen", "ship.Partei",
                           "building.Nummer", "building.Besitzer", "building.Partei"}) {
    // Evaluated by hand rather than through Eval, because Eval returns a bare string and the mark
    // that sets report text apart from script text is kept on the CValue.
    CExpression expression(path, "test.mc", 1);
    CVariableMap locals;
    CValue result;
    int assigned = 0;
    ASSERT_EQ(expression.Evaluate(locals, path, &result, &assigned, false, true), 0) << path;
    EXPECT_EQ(result.m_enType, VT_STR) << path;
    EXPECT_FALSE(result.IsData()) << path;
  }
  g_poCurrentUnit->m_sName = "abs(-4)";
  // The unit's number is joined into unit[abc], which must be read as a path for .Name to work.
  // The name found there is report text and stays \"abs(-4)\" instead of becoming 4.
  EXPECT_EQ(Eval("$('unit['+unit.Nummer+']').Name"), "abs(-4)");
}

TEST_F(ObjectWorld, InlineExpansionShowsReportTextsAsTheyStand)
{
  // Both names are valid expressions, so evaluating them a second time would show: \"abs(-4)\"
  // would turn into 4 and \"1+2\" into 3.
  g_poCurrentUnit->m_sName = "abs(-4)";
  g_poCurrentRegion->m_sName = "1+2";
  EXPECT_EQ(Eval("$(unit.Name)"), "abs(-4)");
  EXPECT_EQ(Eval("$(region.Name)+'!'"), "1+2!");
  // A number from the report still takes part in arithmetic after expansion: 800 + 1.
  EXPECT_EQ(Eval("$(region.Bauern)+1"), "801") << "a number is no text";
}

}  // namespace

namespace {

// The material pool that scripts ask item after item is the world's: a
// second world in the same process builds its own.
TEST_F(ObjectWorld, EachWorldGivesItsOwnMaterialPool)
{
  // This first read matters: it makes the pool of the first world exist with 2 horses before the
  // amount is changed.
  EXPECT_EQ(Eval("region.Pool[0].anzahl"), "2");
  // Copied before the second world is created and set again inside it, so that both worlds are
  // asked about the same region at the same address.
  CReport* report = g_poCurrentReport;
  CRegion* region = g_poCurrentRegion;
  CEinheit* unit = g_poCurrentUnit;
  auto& horses = unit->m_coGegenstaende;
  const auto horse = std::find_if(horses.begin(), horses.end(), [](const auto& item) { return item.first == "Pferd"; });
  // Checked before the iterator is used, since a unit without horses would give the end of the
  // list.
  ASSERT_NE(horse, horses.end());
  // Changes the unit's item directly, so a pool that was already summed up does not learn of it.
  // Reading 5 in the second world therefore shows that its pool was counted afresh.
  horse->second = 5;
  {
    // A pool kept for the process by the region's address would still say 2.
    CWorld second;
    g_poCurrentReport = report;
    g_poKarte = report->m_poKarte;
    g_poCurrentRegion = region;
    g_poCurrentUnit = unit;
    EXPECT_EQ(Eval("region.Pool[0].anzahl"), "5");
  }
  horse->second = 2;
}

}  // namespace
