/*
 * Checks what a region answers when asked by name for a value, and the figures it works out
 * itself: workplaces, the peasants' profit and sums over a faction's units. The fixture makes one
 * region on the terrain "Ebene", and the tests write fields, values, resources or units straight
 * into it before they ask. Workplace factors come from a configuration file that Resources()
 * writes; it must be in place before CalcJobs() needs them, because factors once read stay in the
 * static CRegion::m_coRImpacts. The merge tests add an older copy of the same place and call
 * Merge() before asking for deep values.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "foundation/StringDB.h"
#include "report/Databases.h"
#include "report/InselName.h"
#include "support/MergeWorld.h"
#include "report/World.h"

namespace {

class RegionValuesTest : public MergeWorld {
protected:
  // Three different coordinates, one of them negative, make a mix-up of X, Y and Z show. Tests
  // that need an older copy build it at the same 3, -4, 1, because copies of one region share
  // their coordinates.
  RegionValuesTest() : m_region(Region(Report(10, 1), "Ebene", 3, -4, 1)) {}

  /// Reads the workplace factors from a configuration file of these lines
  /// (none: no chapter "Resources") from now on.
  void Resources(const std::vector<std::string>& lines, bool chapter = true)
  {
    // Without the chapter the file still exists and can be read, but holds just a foreign chapter,
    // so the case differs from a missing file.
    std::string text = chapter ? "[Resources]\n" : "[Other]\n";
    for (const std::string& line : lines) text += line + "\n";
    // A second call writes the same file again, so the lines of the last call count. Factors read
    // before that call stay in use until CRegion::m_coRImpacts is cleared.
    g_sConfigFile = m_dir.Write("game.cfg", text);
  }

  int Capacity() const { return m_region->m_poTerrain->m_nCapacity; }

  CRegion* m_region;
};

TEST_F(RegionValuesTest, CoordinatesFieldsAndBlockValues)
{
  m_region->m_nBauern = 900;
  m_region->m_nSilber = 5000;
  m_region->m_nUnterh = 30;
  m_region->m_nStrasse = 2;
  m_region->m_bVerorkt = true;
  m_region->m_nInselSID = InselNameId("Nordland");
  m_region->SetValue("Herkunft", CValue("alt"));
  // The literal of "Straße" is split after \xdf because the following "e" is a hex digit and would
  // otherwise be taken into the escape. "Eisen" is not set in this test, so -2 is what the region
  // starts with. "VERORKT" is a bool in the region and answers as the integer 1.
  const std::vector<std::pair<const char*, CValue>> cases{
      {"X", CValue(3)},           {"y", CValue(-4)},         {"Z", CValue(1)},          {"Bauern", CValue(900)},
      {"Silber", CValue(5000)},   {"Unterhalt", CValue(30)}, {"Stra\xdf" "e", CValue(2)},     {"VERORKT", CValue(1)},
      {"Insel", CValue("Nordland")}, {"Herkunft", CValue("alt")}, {"Char", CValue("e")}, {"Eisen", CValue(-2)},
  };
  for (const auto& [name, expected] : cases) {
    const CValue value = m_region->GetValue(name);
    // The type is compared besides the text, so that a number and a string that read alike do not
    // pass for each other.
    EXPECT_EQ(value.m_enType, expected.m_enType) << name;
    EXPECT_EQ(value.AsString(false), expected.AsString(false)) << name;
  }
  // An unknown name answers with the type VT_NON, which a caller can tell from a stored 0.
  EXPECT_EQ(m_region->GetValue("Unbekannt").m_enType, VT_NON);
}

// Every name of the region's own values, spelt as a script may spell it.
TEST_F(RegionValuesTest, EveryOwnValueInAnySpelling)
{
  CRegion& r = *m_region;
  r.m_nBauern = 2, r.m_nPferde = 3, r.m_nBaeume = 4, r.m_nMallorn = 0, r.m_nEisen = 6, r.m_nSilber = 7;
  r.m_nUnterh = 8, r.m_nRekruten = 9, r.m_nLohn = 10, r.m_nLaen = 11, r.m_nStrasse = 12, r.m_nEinnahmen = 13;
  r.m_nAusgaben = 14, r.m_bVerorkt = true, r.m_nInselSID = InselNameId("Nordland");
  r.SetValue("Zufall", CValue(15));
  // Names match whatever their case, with a stray "~" or space in them, and with the umlaut or its
  // two letters: "Bäume" and "BAEUME" both give 4. They must match in full, so "Lohne" does not
  // find the wage and gives an empty value. With m_nMallorn at 0 the answer for mallorn is 0,
  // although 4 trees stand.
  const std::vector<std::pair<const char*, CValue>> cases{
      {"x", CValue(3)},          {"Y~", CValue(-4)},       {"z", CValue(1)},           {"CHAR", CValue("e")},
      {"bauern", CValue(2)},     {"PFERDE", CValue(3)},    {"B\xe4ume", CValue(4)},    {"BAEUME", CValue(4)},
      {"mallorn", CValue(0)},    {"Eisen", CValue(6)},     {"Silber", CValue(7)},      {"Unter halt", CValue(8)},
      {"Rekruten", CValue(9)},   {"LOHN", CValue(10)},     {"L\xe4n", CValue(11)},     {"Stra\xdf" "e", CValue(12)},
      {"einnahmen", CValue(13)}, {"Ausgaben", CValue(14)}, {"Verorkt", CValue(1)},     {"insel", CValue("Nordland")},
      {"Arbeitspl\xe4tze", CValue(r.CalcJobs())},          {"Zufall", CValue(15)},     {"Lohne", CValue()},
  };
  for (const auto& [name, expected] : cases) {
    const CValue value = r.GetValue(name);
    EXPECT_EQ(value.m_enType, expected.m_enType) << name;
    EXPECT_EQ(value.AsString(false), expected.AsString(false)) << name;
  }
}

TEST_F(RegionValuesTest, AResourceOfAFieldsNameAnswersInsteadOfTheField)
{
  m_region->m_nSilber = 5000;
  Resource(m_region, "Silber", 77);
  // A resource with the number 0 still answers for its name, as an integer; it does not count as
  // absent.
  Resource(m_region, "Eisen", 0);
  EXPECT_EQ(m_region->GetValue("Silber").m_nValue, 77);
  EXPECT_EQ(m_region->GetValue("Eisen").m_enType, VT_INT);
  EXPECT_EQ(m_region->GetResource("s i l b e r"), m_region->m_coResourcesVec[0]);
  EXPECT_EQ(m_region->GetResource("Gold"), nullptr);
  // Asking for a type that no region holds does not file the type.
  EXPECT_EQ(CRegion::m_oResourceNames.find("adamantium"), -1);
  EXPECT_EQ(m_region->GetResource("Adamantium"), nullptr);
  EXPECT_EQ(CRegion::m_oResourceNames.find("adamantium"), -1);
}

// The flag goes into m_nMallorn and the resources are added as RESOURCE objects; the last two
// numbers are the expected answers for "Baeume" and "Mallorn". The field m_nBaeume is 120 in each
// case, so a 120 in the results shows that the field was used.
struct TreeCase {
  const char* name;
  int mallornFlag;
  std::vector<std::pair<std::string, int>> resources;
  int baeume;
  int mallorn;
};

// GoogleTest finds this by argument-dependent lookup, so it must stand in the namespace of its
// type. A failure then names the case instead of dumping the bytes of the struct.
void PrintTo(const TreeCase& c, std::ostream* out) { *out << c.name; }

// WithParamInterface adds GetParam() without a second testing::Test base, which the fixture
// already brings along.
class Trees : public RegionValuesTest, public testing::WithParamInterface<TreeCase> {};

TEST_P(Trees, BaeumeAndMallorn)
{
  const TreeCase& c = GetParam();
  m_region->m_nBaeume = 120;
  m_region->m_nMallorn = c.mallornFlag;
  for (const auto& [type, number] : c.resources) Resource(m_region, type, number);
  EXPECT_EQ(m_region->GetValue("Baeume").m_nValue, c.baeume);
  EXPECT_EQ(m_region->GetValue("Mallorn").m_nValue, c.mallorn);
}

// With the flag set, the 120 trees count as mallorn too. A mallorn resource above 1 answers both
// names, so 30 wins over the 50 of "Bäume". A mallorn resource of exactly 1 acts like the flag for
// "Mallorn", but leaves the tree count to the tree resource (50) or, without one, to the field
// (120). The suffix function must return distinct names of letters and digits, as GoogleTest
// demands of test names.
INSTANTIATE_TEST_SUITE_P(
    Values, Trees,
    testing::Values(TreeCase{"MallornRegion", 1, {}, 120, 120}, TreeCase{"PlainTrees", 0, {}, 120, 0},
                    TreeCase{"MallornResourceWins", 0, {{"Mallorn", 30}, {"B\xe4ume", 50}}, 30, 30},
                    TreeCase{"SingleMallornIsNoStock", 0, {{"Mallorn", 1}, {"B\xe4ume", 50}}, 50, 1},
                    TreeCase{"SingleMallornGivesTheField", 0, {{"Mallorn", 1}}, 120, 1},
                    TreeCase{"TreeResource", 0, {{"B\xe4ume", 44}}, 44, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct JobsCase {
  const char* name;
  bool chapter;
  std::vector<std::string> lines;
  /// Workplaces below the capacity for 10 mallorn trees (flag set), 20
  /// saplings and 3 horses.
  int taken;
};

void PrintTo(const JobsCase& c, std::ostream* out) { *out << c.name; }

class Jobs : public RegionValuesTest, public testing::WithParamInterface<JobsCase> {};

TEST_P(Jobs, WorkplacesAndProfit)
{
  const JobsCase& c = GetParam();
  m_region->m_nBaeume = 10;
  m_region->m_nMallorn = 1;
  m_region->m_nPferde = 3;
  // The saplings are set as a plain value of the region here, not as a resource; CalcJobs() has to
  // count them from either source.
  m_region->SetValue("Schoesslinge", CValue(20));
  Resources(c.lines, c.chapter);
  const int jobs = Capacity() - c.taken;
  EXPECT_EQ(m_region->CalcJobs(), jobs);
  EXPECT_EQ(m_region->GetValue("Arbeitspl\xe4tze").m_nValue, jobs);

  // With 100 peasants more than workplaces, each workplace is filled. The wage is 11 plus the
  // bonus 2, and every peasant costs 10: for "OneTreeEntry" there are 10000 - 75 = 9925
  // workplaces, so 13 x 9925 - 10 x 10025 = 28775.
  m_region->m_nBauern = jobs + 100;
  m_region->m_nBonus = 2;
  EXPECT_EQ(m_region->CalcProfit(), 13 * jobs - 10 * (jobs + 100));
  m_region->m_nBauern = 0;
  EXPECT_EQ(m_region->CalcProfit(), 0);
}

// A missing or empty chapter falls back to 8 per tree and 8 per pair of saplings, 160 in all. Once
// the chapter has entries, what it does not name costs nothing: 2.5 x 20 + 1 x 3 = 53 leaves the
// trees out. Of two tree entries the first by sorted key counts, so "Bäume" gives 8 x 10 and the
// 100 of "Mallorn" is not used. Two spellings of one name are the same key, and the later line
// wins.
INSTANTIATE_TEST_SUITE_P(
    Values, Jobs,
    testing::Values(JobsCase{"NoChapter", false, {}, 8 * 10 + 8 * (20 / 2)},
                    JobsCase{"EmptyChapter", true, {}, 8 * 10 + 8 * (20 / 2)},
                    JobsCase{"NoTreeEntry", true, {"\"Sch\xf6\xdflinge\", 2.5", "\"Pferde\", 1"}, 50 + 3},
                    JobsCase{"OneTreeEntry", true, {"\"Mallorn\", 7.5"}, 75},
                    JobsCase{"TwoTreeEntriesOnlyTheFirstInKeyOrder", true,
                             {"\"Mallorn\", 100", "\"B\xe4ume\", 8", "\"Sch\xf6\xdflinge\", 4"}, 80 + 80},
                    JobsCase{"LaterLineReplacesFactor", true, {"\"B\xe4ume\", 100", "\"BAEUME\", 1"}, 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RegionValuesTest, BundledFactorsChargeTreesAndSaplings)
{
  m_region->m_nBaeume = 10;
  m_region->SetValue("Schoesslinge", CValue(20));
  EXPECT_EQ(m_region->CalcJobs(), Capacity() - 8 * 10 - 8 * (20 / 2));
}

// The last two numbers are expected results; the others describe a region made anew on the given
// terrain. Trees and peasants go into fields, both kinds of sprouts into resources.
struct ServerRuleCase {
  const char* name;
  /// The chapter "Resources"; the bundled configuration's when empty.
  std::vector<std::string> lines;
  const char* terrain;
  int trees;
  /// RESOURCE blocks of the sprouts: "Schößlinge", "Mallornschößlinge".
  int sprouts;
  int mallornSprouts;
  int peasants;
  int jobs;
  int profit;
};

void PrintTo(const ServerRuleCase& c, std::ostream* out) { *out << c.name; }

class ServerRule : public RegionValuesTest, public testing::WithParamInterface<ServerRuleCase> {};

// The game server counts a tree 8 workplaces, a pair of sprouts 8 (an odd
// one none) and leaves a tenth of the capacity, at most 200, however many
// trees stand; a game of other rules says so in its chapter.
TEST_P(ServerRule, WorkplacesAndProfitOfARegion)
{
  const ServerRuleCase& c = GetParam();
  if (!c.lines.empty()) Resources(c.lines);
  CRegion* region = Region(m_vector[0], c.terrain, 0, 0);
  region->m_nBaeume = c.trees;
  region->m_nBauern = c.peasants;
  // A count of 0 adds no resource at all, since a resource of 0 would still answer for its name.
  if (c.sprouts > 0) Resource(region, "Sch\xf6\xdflinge", c.sprouts);
  if (c.mallornSprouts > 0) Resource(region, "Mallornsch\xf6\xdflinge", c.mallornSprouts);
  EXPECT_EQ(region->CalcJobs(), c.jobs);
  EXPECT_EQ(region->GetValue("arbeitsplaetze").m_nValue, c.jobs);
  EXPECT_EQ(region->CalcProfit(), c.profit);
}

// A divisor of 0 turns the floor off. Each sprout takes 4 on its own, so the count is not rounded
// down to pairs: 13 sprouts take 52, and 1000 - 976 - 52 = -28.
const std::vector<std::string> kOldRule = {"\"B\xe4ume\", 8", "\"Sch\xf6\xdflinge\", 4", "UntergrenzeTeiler=0"};

// Without castle or wage a worker earns 11, and each peasant costs 10. The floor is the capacity
// divided by UntergrenzeTeiler, but at most UntergrenzeHoechstens: 1000 / 4 = 250 in
// "FloorOfTheChapter". The desert's 52 stays, being above its floor of 50. The third number of an
// entry is the group size, so 11 sprouts in threes make 3 groups of 9, which is 27. INT_MAX trees
// must end at the floor and not wrap around.
INSTANTIATE_TEST_SUITE_P(
    Regions, ServerRule,
    testing::Values(
        // 1000 - 976 - 48 leaves fewer than the tenth: 100, and 11 x 100 - 10 x 109.
        ServerRuleCase{"MountainFullOfTrees", {}, "Berge", 122, 12, 0, 109, 100, 10},
        ServerRuleCase{"OddSproutsOfAFullMountain", {}, "Berge", 122, 13, 0, 109, 100, 10},
        // The odd sprout takes no workplace: 10000 - 4000 - 48.
        ServerRuleCase{"OddSproutsInAForest", {}, "Wald", 500, 13, 0, 6000, 5952, 11 * 5952 - 60000},
        ServerRuleCase{"ASingleSprout", {}, "Ebene", 0, 1, 0, 100, 10000, 100},
        // A tenth of 10000 is more than 200.
        ServerRuleCase{"FloorAtItsMost", {}, "Ebene", 1250, 0, 0, 300, 200, 11 * 200 - 3000},
        ServerRuleCase{"FloorOfAGlacier", {}, "Gletscher", 20, 0, 0, 5, 10, 5},
        ServerRuleCase{"DesertJustAboveTheFloor", {}, "W\xfcste", 55, 3, 0, 40, 500 - 440 - 8, 40},
        ServerRuleCase{"TreesAtTheEndOfInt", {}, "Ebene", INT_MAX, INT_MAX, 0, 300, 200, 11 * 200 - 3000},
        ServerRuleCase{"MallornSproutsAlike", {}, "Hochland", 50, 0, 7, 4000, 4000 - 400 - 24, 11 * 3576 - 40000},
        // The old count of pravlin, as a game's chapter can ask for it.
        ServerRuleCase{"NoFloor", kOldRule, "Berge", 122, 12, 0, 109, -24, -1090},
        ServerRuleCase{"NoFloorOddSprouts", kOldRule, "Berge", 122, 13, 0, 109, -28, -1090},
        ServerRuleCase{"FloorOfTheChapter",
                       {"\"B\xe4ume\", 8", "UntergrenzeTeiler=4", "UntergrenzeHoechstens=1000"},
                       "Berge", 200, 0, 0, 300, 250, 11 * 250 - 3000},
        // A chapter that names no floor keeps the server's.
        ServerRuleCase{"FactorsWithoutFloor", {"\"B\xe4ume\", 10"}, "Berge", 100, 0, 0, 50, 100, 50},
        ServerRuleCase{"SproutsInThrees",
                       {"\"Sch\xf6\xdflinge\", 9, 3", "\"Pferde\", 1", "UntergrenzeTeiler=0"},
                       "Ebene", 0, 11, 0, 0, 10000 - 27, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A game without floor: the horses take what they take.
TEST_F(RegionValuesTest, ProfitOfAHundredPeasantsOnFiftyWorkplaces)
{
  // With the floor on, the 50 workplaces left by the horses would be raised to 200 and all 100
  // peasants would find work.
  Resources({"\"Pferde\", 1", "UntergrenzeTeiler=0"});
  m_region->m_nPferde = Capacity() - 50;
  m_region->m_nBauern = 100;
  EXPECT_EQ(m_region->CalcProfit(), 11 * 50 - 1000);
}

// The report's wage is what the server pays its peasants, also where an
// effect raises it above the castle's step ("Korn besonders gut").
TEST_F(RegionValuesTest, ProfitTakesTheReportsWageOverTheCastleStep)
{
  Resources({"\"Pferde\", 1", "UntergrenzeTeiler=0"});
  m_region->m_nPferde = Capacity() - 100;
  m_region->m_nBauern = 100;
  m_region->m_nBonus = 1;  // a castle of size 10: 12 silver
  EXPECT_EQ(m_region->CalcProfit(), 12 * 100 - 1000);
  // A wage in the report replaces the sum of 11 and the bonus; it is not added to it.
  m_region->m_nLohn = 13;
  EXPECT_EQ(m_region->CalcProfit(), 13 * 100 - 1000);
}

struct ProfitCase {
  const char* name;
  int bonus;
  int bauern;
  int pferde;
  /// The workplace factor of horses.
  const char* factor;
  int jobs;
  int profit;
};

// In a game without floor, so that the workplaces reach the ends of int.
TEST_F(RegionValuesTest, ProfitAndWorkplacesAtTheEndsOfInt)
{
  // Results outside int stop at its ends: 10000 workplaces against INT_MAX peasants would lose
  // over 21 thousand million silver and give INT_MIN. Negative workplaces count as no workers, so
  // 16 peasants lose 160 whatever the bonus. The factor -10 makes horses add workplaces, which is
  // how the count gets past the top.
  const ProfitCase cases[] = {
      {"peasants at the top", 0, INT_MAX, 0, "1", Capacity(), INT_MIN},
      {"bonus at the top", INT_MAX, 100, Capacity() - 50, "1", 50, INT_MAX},
      {"bonus at the bottom", INT_MIN, 100, Capacity() - 50, "1", 50, INT_MIN},
      // Peasants who find no work lose their upkeep, 10 silver each, never more.
      {"workplaces far below none", 0, 100, INT_MAX, "1", Capacity() - INT_MAX, -1000},
      {"fewer workplaces than none", 5, 16, Capacity() + 344, "1", -344, -160},
      // 11 x 2147483647 - 10 x 2147483647, taken whole.
      {"workplaces beyond the top", 0, INT_MAX, INT_MAX, "-10", INT_MAX, INT_MAX},
  };
  for (const ProfitCase& c : cases) {
    Resources({std::string("\"Pferde\", ") + c.factor, "UntergrenzeTeiler=0"});
    // This must follow Resources() and precede CalcJobs(). If the factors stayed, the last case
    // would still compute with 1 instead of -10.
    CRegion::m_coRImpacts.clear();  // read the factor anew
    m_region->m_nBonus = c.bonus;
    m_region->m_nBauern = c.bauern;
    m_region->m_nPferde = c.pferde;
    EXPECT_EQ(m_region->CalcJobs(), c.jobs) << c.name;
    EXPECT_EQ(m_region->CalcProfit(), c.profit) << c.name;
  }
}

TEST_F(RegionValuesTest, DeepValueFromTheOtherCopies)
{
  m_region->SetValue("Herkunft", CValue("neu"));
  CRegion* older = Region(Report(9, 2), "Ebene", 3, -4, 1);
  older->SetValue("Alter", CValue(7));
  CRegion* outside = Region(m_vector[0], "Ebene", 8, 8);
  // Both copies and the region at 8, 8 must exist before this call, which links the copies that
  // DeepGetValue() goes through.
  Merge();
  World().m_coRDB.erase({8, 8, 0});
  EXPECT_EQ(m_region->DeepGetValue("Herkunft").AsString(false), "neu");
  EXPECT_EQ(m_region->DeepGetValue("Alter").m_nValue, 7);
  // A merged region answers an unknown name with the integer 0, whereas a region whose place is
  // gone from the world's map answers with VT_NON.
  const CValue none = m_region->DeepGetValue("Nirgends");
  EXPECT_EQ(none.m_enType, VT_INT);
  EXPECT_EQ(none.m_nValue, 0);
  EXPECT_EQ(outside->DeepGetValue("Nirgends").m_enType, VT_NON);
}

// A line whose absence says something never comes from an older copy: the
// newest copy shows the region in full, without mourning and without owner.
TEST_F(RegionValuesTest, AbsenceInTheBestCopySaysSomething)
{
  CRegion* older = Region(Report(9, 2), "Ebene", 3, -4, 1);
  for (const char* tag : {"visibility", "mourning", "owner", "morale"}) older->SetValue(tag, CValue("alt"));
  older->SetValue("herb", CValue("Flachwurz"));
  Merge();
  // "Mourning" is spelt differently from the tag stored above, so the exception has to hold in any
  // case of letters.
  for (const char* tag : {"visibility", "Mourning", "owner", "morale"}) {
    const CValue value = m_region->DeepGetValue(tag);
    EXPECT_EQ(value.m_enType, VT_INT) << tag;
    EXPECT_EQ(value.m_nValue, 0) << tag;
  }
  EXPECT_EQ(m_region->DeepGetValue("herb").AsString(false), "Flachwurz");
  // The rule concerns borrowing from other copies; a copy asked for itself still gives its own
  // value.
  EXPECT_EQ(older->DeepGetValue("visibility").AsString(false), "alt");
}

TEST_F(RegionValuesTest, CharactersAndTypeNames)
{
  CReport* report = m_vector[0];
  CRegion* fog = Region(report, "", 0, 0, 0, RT_SPEZIAL);
  CRegion* ocean = Region(report, "", 1, 0, 0, RT_SCHEMEN);
  // Both regions have the empty terrain and differ in kind and in this name. The ghost is drawn as
  // '.', yet its type name stays "Schemen".
  ocean->m_sName = "Ozean";
  EXPECT_EQ(fog->GetRegionChar(), '?');
  EXPECT_EQ(ocean->GetRegionChar(), '.');
  EXPECT_EQ(fog->GetRegionTypeName(), "Nebel");
  EXPECT_EQ(ocean->GetRegionTypeName(), "Schemen");
  EXPECT_EQ(m_region->GetRegionTypeName(), "Ebene");
  EXPECT_EQ(m_region->GetRegionChar(), 'e');
  // Own units in the region turn its letter into a capital.
  m_region->m_bOwnUnits = true;
  EXPECT_EQ(m_region->GetRegionChar(), 'E');
  EXPECT_EQ(m_region->GetRegionKap(), 10000);
}

TEST_F(RegionValuesTest, SumsOverTheUnitsOfAFaction)
{
  Unit(m_region, "EINHEIT 1\n5;Partei\n3;Anzahl\n100;Silber\n");
  Unit(m_region, "EINHEIT 2\n5;Partei\n4;Anzahl\n20;Silber\n7;gruppe\n");
  Unit(m_region, "EINHEIT 3\n6;Partei\n9;Anzahl\n1000;Silber\nGEGENSTAENDE\n5;Holz\n");
  Unit(m_region, "EINHEIT 4\n5;Partei\nGEGENSTAENDE\n3;Holz\n2;Eisen\n");
  Unit(m_region, "EINHEIT 5\n5;Partei\nGEGENSTAENDE\n4;Holz\n");
  EXPECT_EQ(m_region->SilverOf(5), 120);
  // Units 4 and 5 have no "Anzahl" line and count as one person each: 3 + 4 + 1 + 1 = 9. Unit 3
  // belongs to faction 6 and is left out of each sum.
  EXPECT_EQ(m_region->PersonsOf(5), 9);
  std::map<std::string, int> pool{{"Holz", 1}};
  m_region->AddMaterialpool(5, pool, false);
  // The pool is added to, not replaced: 1 Holz from before plus 3 and 4 make 8, and Eisen gets a
  // new entry.
  EXPECT_EQ(pool, (std::map<std::string, int>{{"Eisen", 2}, {"Holz", 8}}));
  EXPECT_EQ(m_region->PersonsOf(8), 0);
  EXPECT_TRUE(m_region->IsGroup(7));
  EXPECT_FALSE(m_region->IsGroup(8));
  EXPECT_EQ(m_region->GetShip(1), nullptr);
}

}  // namespace
