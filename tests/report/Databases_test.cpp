/*
 * Merges several reports into the world's databases and checks which copy of a region or unit
 * comes out best. Tests build reports with Report, Region and Unit or read them from files, call
 * Merge, and then look at the databases behind World(), by key, by unit number and by age in
 * turns. Quality decides: a hundred per turn plus a small bonus for what the copy holds, and on a
 * tie the copy read first stays, so the order of m_vector matters. Merge also spreads island names
 * over land, so names must be set before it.
 */
#include "report/Databases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <map>
#include <iterator>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "foundation/StringDB.h"
#include "report/InselName.h"
#include "report/RegionSorter.h"
#include "support/MergeWorld.h"
#include "report/World.h"

namespace {

const CRegionKey kAt{1, 1, 0};

// A unit with a talent block. Placed in a report of another faction it has quality 2, against 10
// for a unit of the report's own faction.
std::string Foreign(int number, int faction)
{
  return "EINHEIT " + std::to_string(number) + "\n" + std::to_string(faction) +
         ";Partei\nTALENTE\n30 1;Hiebwaffen\n";
}

// The text alone does not make the unit the report's own: the faction number must match that of
// the report it is put into. With another number, such as 0, the quality drops from 10 to 1.
std::string Own(int number, int faction) { return "EINHEIT " + std::to_string(number) + "\n" + std::to_string(faction) + ";Partei\n"; }

class DatabasesTest : public MergeWorld {};

TEST_F(DatabasesTest, EqualQualityKeepsTheCopyReadFirst)
{
  CRegion* first = Region(Report(10, 1), "Ebene", 1, 1);
  CRegion* second = Region(Report(10, 2), "Ebene", 1, 1);
  // Both copies get the same name so that their qualities are equal. A set holds one copy per
  // quality, hence the size of 1 below.
  first->m_sName = second->m_sName = "Dorf";
  Merge();
  ASSERT_EQ(World().m_coRDB.at(kAt).size(), 1u);
  EXPECT_EQ(*World().m_coRDB.at(kAt).begin(), first);
  EXPECT_EQ(*World().RegionsByAge().at(0).at(kAt).begin(), first);
}

TEST_F(DatabasesTest, NewerCopyWinsOverOlderCopyWithUnits)
{
  CRegion* old = Region(Report(10, 1), "Ebene", 1, 1);
  // Laen and a unit raise the old copy's bonus, but a turn counts a hundred and the bonuses in the
  // quality cases below reach no more than 32, so the newer bare copy still leads.
  old->m_nLaen = 5;
  Unit(old, Own(7, 1));
  CRegion* newer = Region(Report(11, 1), "Ebene", 1, 1);
  Merge();
  ASSERT_EQ(World().m_coRDB.at(kAt).size(), 2u);
  EXPECT_EQ(*World().m_coRDB.at(kAt).begin(), newer);
  EXPECT_EQ(*World().m_coRDB.at(kAt).rbegin(), old);
  // Ages count from the newest turn; each age keeps its own copy.
  EXPECT_EQ(*World().RegionsByAge().at(0).at(kAt).begin(), newer);
  EXPECT_EQ(*World().RegionsByAge().at(1).at(kAt).begin(), old);
}

class OwnUnitCopy : public MergeWorld, public testing::WithParamInterface<bool> {};

TEST_P(OwnUnitCopy, WinsInEitherReadingOrder)
{
  const bool ownFirst = GetParam();
  CReport* own = Report(10, 1);
  CReport* other = Report(10, 2);
  // Swapping the entries of m_vector changes the order in which Merge meets the reports; the units
  // are added afterwards through the report pointers, which stay valid.
  if (!ownFirst) std::swap(m_vector[0], m_vector[1]);
  CEinheit* ownCopy = Unit(Region(own, "Ebene", 1, 1), Own(7, 1));
  CEinheit* foreignCopy = Unit(Region(other, "Ebene", 1, 1), Foreign(7, 1));
  // The own copy counts 10 and the foreign one with talents 2, so the gap is 8 as long as both are
  // of the same turn.
  EXPECT_EQ(foreignCopy->GetQuality() + 8, ownCopy->GetQuality());
  Merge();
  EXPECT_EQ(World().m_coEDB.at(7), ownCopy);
  EXPECT_EQ(World().UnitsByRegion().at(kAt).at(7), ownCopy);
  EXPECT_EQ(World().UnitsByAge().at(0).at(7), ownCopy);
}

INSTANTIATE_TEST_SUITE_P(Databases, OwnUnitCopy, testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "OwnFirst" : "OwnLast"); });

TEST_F(DatabasesTest, RegionsWithoutUnitsAreInNoUnitEntryAndPlaceholdersInNoRegionSet)
{
  CReport* report = Report(10, 1);
  Region(report, "Ebene", 1, 1, 0, RT_PLACEHOLDER);
  // This second region is stored, which also gives age 0 an entry; the at(0) below would throw
  // without it.
  Region(report, "Ebene", 2, 1, 0, RT_SCHEMEN);
  Merge();
  EXPECT_EQ(World().m_coRDB.count(kAt), 0u);
  EXPECT_EQ(World().RegionsByAge().at(0).count(kAt), 0u);
  EXPECT_EQ(World().m_coRDB.count({2, 1, 0}), 1u);
  EXPECT_TRUE(World().UnitsByRegion().empty());
}

TEST_F(DatabasesTest, AgesFollowTheReportsTurnNotTheRegions)
{
  CReport* report = Report(8, 1);
  // This report of turn 10 only sets the reference turn, from which the ages are counted.
  Region(Report(10, 2), "Ebene", 5, 5);
  CRegion* region = Region(report, "Ebene", 1, 1);
  // The region claims turn 10 although its report is of turn 8. The age follows the report, 10 - 8
  // = 2, so region and unit must be filed under 2 and no unit under 0.
  region->m_nRunde = 10;
  CEinheit* unit = Unit(region, Own(7, 1));
  Merge();
  EXPECT_EQ(*World().RegionsByAge().at(2).at(kAt).begin(), region);
  EXPECT_EQ(World().UnitsByAge().at(2).at(7), unit);
  EXPECT_EQ(World().UnitsByAge().count(0), 0u);
}

TEST_F(DatabasesTest, EmptyReportsLeaveTheDatabasesEmpty)
{
  Merge();
  EXPECT_TRUE(World().m_coRDB.empty());
  EXPECT_TRUE(World().UnitsByRegion().empty());
  EXPECT_TRUE(World().m_coEDB.empty());
}

// The numbers in kept are positions in turns. For turns 10, 12, 11 the set must run 12, 11, 10,
// which are the positions 1, 2, 0; a position that is absent was dropped as a tie.
struct RegionSetCase {
  const char* name;
  std::vector<int> turns;  // of the copies, in the order offered
  std::vector<std::size_t> kept;  // the copies kept, best first
};

// GoogleTest finds this overload by the argument's type and prints the case by name instead of as
// raw bytes.
void PrintTo(const RegionSetCase& c, std::ostream* out) { *out << c.name; }

class RegionSetOrder : public MergeWorld, public testing::WithParamInterface<RegionSetCase> {};

TEST_P(RegionSetOrder, BestFirstAndTheFirstOfEachQuality)
{
  const RegionSetCase& c = GetParam();
  std::vector<CRegion*> copies;
  // The faction number grows with the copies so far, so each copy sits in a report of its own. The
  // copies are otherwise alike, so only the turn tells their qualities apart.
  for (int turn : c.turns) copies.push_back(Region(Report(turn, static_cast<int>(copies.size()) + 1), "Ebene", 1, 1));
  std::vector<CRegion*> expected;
  for (std::size_t i : c.kept) expected.push_back(copies[i]);
  CRegionSet inserted;
  for (CRegion* copy : copies) inserted.insert(copy);
  EXPECT_EQ(std::vector<CRegion*>(inserted.begin(), inserted.end()), expected);
  // Walking backwards must give the same copies from worst to best; other tests rely on rbegin to
  // reach the oldest copy.
  EXPECT_EQ(std::vector<CRegion*>(inserted.rbegin(), inserted.rend()), std::vector<CRegion*>(expected.rbegin(), expected.rend()));
  EXPECT_EQ(inserted.size(), expected.size());
  // Merging the first copy's set with one of the others keeps the same copies.
  CRegionSet first;
  CRegionSet rest;
  first.insert(copies[0]);
  for (std::size_t i = 1; i < copies.size(); ++i) rest.insert(copies[i]);
  // On equal quality the copy already in the receiving set stays. For turns 10, 11, 10 the rest
  // holds 11 and the second 10; after absorbing, the set is 11 and the first 10, just as if the
  // three had been inserted in order.
  first.Absorb(std::move(rest));
  EXPECT_EQ(std::vector<CRegion*>(first.begin(), first.end()), expected);
}

INSTANTIATE_TEST_SUITE_P(Databases, RegionSetOrder,
                         testing::Values(RegionSetCase{"One", {10}, {0}},
                                         RegionSetCase{"TwoBestFirst", {11, 10}, {0, 1}},
                                         RegionSetCase{"TwoBestLast", {10, 11}, {1, 0}},
                                         RegionSetCase{"TwoAlikeTheFirstStays", {10, 10}, {0}},
                                         RegionSetCase{"ThreeBestInTheMiddle", {10, 12, 11}, {1, 2, 0}},
                                         RegionSetCase{"ThreeWorstInTheMiddle", {11, 9, 12}, {2, 0, 1}},
                                         RegionSetCase{"ThreeAlikeTheFirstStays", {10, 10, 10}, {0}},
                                         RegionSetCase{"AlikeAfterABetterOne", {10, 11, 10}, {1, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DatabasesTest, SealSortsTheKeysAndMergesTheirEntriesInTheOrderOffered)
{
  struct Offered {
    int x;
    int turn;
  };
  // Key 2 is offered four times, as copies 0, 2, 5 and 6 with turns 10, 11, 10 and 12. Copy 5 ties
  // with copy 0 and is dropped, which leaves 6, 2, 0. For key 1 copy 4 loses to copy 1 in the same
  // way.
  const Offered offers[] = {{2, 10}, {1, 10}, {2, 11}, {3, 10}, {1, 10}, {2, 10}, {2, 12}};
  CRegionDB db;
  std::vector<CRegion*> copies;
  for (const Offered& offer : offers) {
    copies.push_back(Region(Report(offer.turn, static_cast<int>(copies.size()) + 1), "Ebene", offer.x, 0));
    // Offer hands back a set to insert into, and the same key may be offered again before sealing,
    // in any order of keys.
    db.Offer({offer.x, 0, 0}).insert(copies.back());
  }
  // Sealing sorts the keys and unites the entries of equal ones. The iteration and the lookups
  // below depend on it.
  db.Seal();
  std::vector<std::pair<int, std::vector<CRegion*>>> entries;
  for (const auto& [key, set] : db) entries.emplace_back(key.x, std::vector<CRegion*>(set.begin(), set.end()));
  EXPECT_EQ(entries, (std::vector<std::pair<int, std::vector<CRegion*>>>{
                         {1, {copies[1]}}, {2, {copies[6], copies[2], copies[0]}}, {3, {copies[3]}}}));
  // After sealing, key 2 is the second of three entries. For a missing key find gives end, while
  // at throws.
  EXPECT_EQ(db.find({2, 0, 0}), std::next(db.begin()));
  EXPECT_EQ(db.find({4, 0, 0}), db.end());
  EXPECT_THROW(db.at({0, 0, 0}), std::out_of_range);
}

// Far beyond the reference turn the turns of copies are clamped alike. The
// regions by age are built later, when the reference turn is set: they still
// rank the copies as the databases did when they were built.
TEST_F(DatabasesTest, RegionsByAgeRankTheCopiesAsTheDatabasesWereBuilt)
{
  // Thirty million turns at a hundred each make 3,000,000,000, more than an int can hold
  // (2,147,483,647), so the turn part of both copies is clamped to the same value when the
  // databases are built.
  constexpr int kFar = 30000000;
  CRegion* newer = Region(Report(kFar, 1), "Ebene", 1, 1);
  CRegion* named = Region(Report(kFar, 2), "Ebene", 1, 1);
  // Fifty turns would cost this copy 5000 points if they were counted. With the turn part clamped
  // for both, the name alone decides and puts it first.
  named->m_nRunde = kFar - 50;
  named->m_sName = "Dorf";
  Merge();
  ASSERT_EQ(World().m_nCurrentRound, kFar);
  const CRegionSet& all = World().m_coRDB.at(kAt);
  ASSERT_EQ(std::vector<CRegion*>(all.begin(), all.end()), (std::vector<CRegion*>{named, newer}));
  // Both reports are of the newest turn, so both copies have age 0. Measured against that turn the
  // named copy would now fall behind; the order fixed at building time must hold instead.
  const CRegionSet& aged = World().RegionsByAge().at(0).at(kAt);
  EXPECT_EQ(std::vector<CRegion*>(aged.begin(), aged.end()), (std::vector<CRegion*>{named, newer}));
  // Building the regions by age must leave the reference turn as Merge set it.
  EXPECT_EQ(World().m_nCurrentRound, kFar);
}

// The member expected is the bonus alone; the test adds the part that comes from the turns.
struct RegionQualityCase {
  const char* name;
  const char* terrain;
  bool unit;
  std::string regionName;
  int eisen;
  int laen;
  int expected;
};

void PrintTo(const RegionQualityCase& c, std::ostream* out) { *out << c.name; }

class RegionQuality : public MergeWorld, public testing::WithParamInterface<RegionQualityCase> {};

TEST_P(RegionQuality, BonusOnTopOfAHundredPerTurn)
{
  const RegionQualityCase& c = GetParam();
  CRegion* region = Region(Report(12, 1), c.terrain, 1, 1);
  region->m_sName = c.regionName;
  region->m_nEisen = c.eisen;
  region->m_nLaen = c.laen;
  if (c.unit) Unit(region, Own(7, 1));
  // No Merge runs here, so the reference turn is set by hand. The report is of turn 12, which
  // gives (12 - 10) * 100 = 200, and with turn 13 below (12 - 13) * 100 = -100.
  World().m_nCurrentRound = 10;
  EXPECT_EQ(region->GetQuality(), 200 + c.expected);
  World().m_nCurrentRound = 13;
  EXPECT_EQ(region->GetQuality(), -100 + c.expected);
  // Turns too far apart for an int of a hundred per turn: the bonus stays readable.
  World().m_nCurrentRound = std::numeric_limits<int>::max();
  // The turn part stops at -2147483500, a multiple of a hundred close to the smallest int, and the
  // bonus is still added: the case UnitsAndLaen ends at -2147483468.
  EXPECT_EQ(region->GetQuality(), -2147483500 + c.expected);
}

// The two ore numbers are eisen, then laen. Zero is a known amount and a negative number is not:
// laen 0 lifts the case with units to 32, eisen 0 to 30, and with neither known it is 28. Without
// a terrain the same zeros count for nothing and 20 remains.
INSTANTIATE_TEST_SUITE_P(Quality, RegionQuality,
                         testing::Values(RegionQualityCase{"UnitsAndLaen", "Berge", true, "", -2, 0, 32},
                                         RegionQualityCase{"UnitsAndIron", "Berge", true, "", 0, -2, 30},
                                         RegionQualityCase{"UnitsNoOres", "Berge", true, "", -1, -1, 28},
                                         RegionQualityCase{"UnitsWithoutTerrain", "", true, "", 0, 0, 20},
                                         RegionQualityCase{"NamedWithoutUnits", "Berge", false, "Dorf", 3, 3, 15},
                                         RegionQualityCase{"UnnamedWithoutUnits", "Berge", false, "", 3, 3, 14},
                                         RegionQualityCase{"NothingKnown", "", false, "", 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DatabasesTest, UnitQualityByFactionTalentsAndKnownFaction)
{
  CRegion* region = Region(Report(12, 1), "Ebene", 1, 1);
  // With the reference turn equal to the report's turn no turn part enters, and the bare bonus can
  // be compared.
  World().m_nCurrentRound = 12;
  EXPECT_EQ(Unit(region, Own(1, 1))->GetQuality(), 10);
  EXPECT_EQ(Unit(region, Foreign(2, 3))->GetQuality(), 2);
  // A faction line counts 1 even when its number is 0; a unit without that line, as below, counts
  // 0.
  EXPECT_EQ(Unit(region, Own(3, 0))->GetQuality(), 1);
  EXPECT_EQ(Unit(region, "EINHEIT 4\n")->GetQuality(), 0);
}

class IslandNames : public MergeWorld {
protected:
  // Stores the name as an id on the copy. It has to be called before Merge, which spreads the
  // names found at that moment.
  CRegion* Named(CRegion* region, const std::string& name)
  {
    region->m_nInselSID = InselNameId(name);
    return region;
  }
  static std::string NameOf(const CRegion* region) { return InselName(region->m_nInselSID); }
  static std::string BestName(int x, int y) { return NameOf(BestCopy(World().m_coRDB, {x, y, 0})); }
};

TEST_F(IslandNames, SpreadOverLandAndNotAcrossWater)
{
  CReport* report = Report(10, 1);
  Named(Region(report, "Ebene", 0, 0), "Nordland");
  Region(report, "Wald", 1, 0);
  Region(report, "Berge", 2, 0);
  Region(report, "Ozean", 0, 1);
  Region(report, "Ebene", 0, 2);  // beyond the ocean
  Region(report, "Ebene", 0, 0, 1);  // another plane
  Merge();
  // The name goes from (0,0) over (1,0) to (2,0). The ocean at (0,1) takes no name and passes none
  // on, so (0,2) stays unnamed.
  EXPECT_EQ(BestName(1, 0), "Nordland");
  EXPECT_EQ(BestName(2, 0), "Nordland");
  EXPECT_EQ(BestName(0, 1), "");
  EXPECT_EQ(BestName(0, 2), "");
  EXPECT_EQ(NameOf(BestCopy(World().m_coRDB, {0, 0, 1})), "");
}

TEST_F(IslandNames, OwnNamesStayAndTheFirstNameToArriveClaims)
{
  CReport* report = Report(10, 1);
  Named(Region(report, "Ebene", 0, 0), "Ost");
  Region(report, "Ebene", 1, 0);
  Region(report, "Ebene", 2, 0);
  Named(Region(report, "Ebene", 4, 0), "West");
  Region(report, "Ebene", 3, 0);
  // Sued is created after West but comes before it in the queue: the queue follows the region
  // keys, where (0,1) is less than (4,0), not the order of creation.
  Named(Region(report, "Ebene", 0, 1), "Sued");
  Merge();
  EXPECT_EQ(BestName(0, 1), "Sued");
  // Queue order: Ost (0,0), Sued (0,1), West (4,0); Ost reaches (1,0) first,
  // West reaches (3,0) before Ost's second step does.
  EXPECT_EQ(BestName(1, 0), "Ost");
  EXPECT_EQ(BestName(3, 0), "West");
  // Ost and West both stand next to (2,0) after their first step. Ost took (1,0) before West took
  // (3,0), so its second step comes first.
  EXPECT_EQ(BestName(2, 0), "Ost");
}

// Older or foreign copies name only what the newer ones leave unnamed.
TEST_F(IslandNames, TheNewestNameComesFirstAndOlderOnesFillWhatItLeavesUnnamed)
{
  CReport* player = Report(12, 1);
  CRegion* own = Named(Region(player, "Ebene", 0, 0), "Neu");
  CRegion* unnamed = Region(player, "Ebene", 5, 5);
  CReport* older = Report(11, 2);
  Named(Region(older, "Ebene", 0, 0), "Alt");
  Named(Region(older, "Ebene", 5, 5), "Alt");
  // The argument is the number of the player's faction, here that of the report of turn 12.
  Merge(1);
  EXPECT_EQ(NameOf(own), "Neu");
  EXPECT_EQ(NameOf(unnamed), "Alt");
}

TEST_F(IslandNames, TheBestCopyTakesTheNameOfTheNewestNamedCopy)
{
  CRegion* older = Named(Region(Report(9, 1), "Ebene", 0, 0), "Alt");
  CRegion* other = Named(Region(Report(10, 2), "Ebene", 0, 0), "Zweit");
  CRegion* best = Region(Report(10, 3), "Ebene", 0, 0);
  // The village name gives this copy a better quality than the other one of turn 10, so the best
  // copy is one that has no island name yet.
  best->m_sName = "Dorf";
  Merge();
  ASSERT_EQ(BestCopy(World().m_coRDB, {0, 0, 0}), best);
  // Of the two names on offer, the one from turn 10 is taken over the one from turn 9. The copies
  // that are not best keep their own.
  EXPECT_EQ(NameOf(best), "Zweit");
  EXPECT_EQ(NameOf(older), "Alt");
  EXPECT_EQ(NameOf(other), "Zweit");
}

}  // namespace

namespace {

/// Two factions of turn 10 and the first faction's turn 11.
class MergedFixtures : public MergeWorld, public testing::WithParamInterface<std::vector<std::string>> {
protected:
  MergedFixtures()
  {
    ReadFixtures(GetParam());
    // Files each report under faction name and turn, such as "Eins-11", so that the checks can
    // name a copy regardless of the reading order. The pair must be unique among the fixtures, or
    // a later report would replace an earlier one.
    for (CReport* report : m_vector) m_read[report->m_sParteiname + "-" + std::to_string(report->m_nRunde)] = report;
    Merge();
  }

  /// The copy of the region in the report of faction name and turn.
  CRegion* In(const std::string& report, int x, int y) { return m_read.at(report)->m_poKarte->m_coMap.at({x, y, 0}); }
  CEinheit* UnitIn(const std::string& report, int number) { return m_read.at(report)->m_coEinheiten.at(number); }

  std::map<std::string, CReport*> m_read;
};

TEST_P(MergedFixtures, BestCopiesOfRegionsAndUnits)
{
  ASSERT_EQ(m_vector.size(), 3u);
  for (CReport* report : m_vector) ASSERT_TRUE(report->m_bReadOK) << report->m_sFileName;
  // Same turn, equal quality: only the copy read first of the two is stored.
  const CRegionSet& tann = World().m_coRDB.at({1, 0, 0});
  // The two reports of turn 10 tie here, so the survivor is the copy of m_vector[0], whichever
  // faction that is. Both parameter sets keep f1-t11 at the end, so index 0 is a report of turn
  // 10.
  EXPECT_EQ(std::vector<CRegion*>(tann.begin(), tann.end()),
            (std::vector<CRegion*>{In("Eins-11", 1, 0), m_vector[0]->m_poKarte->m_coMap.at({1, 0, 0})}));
  // The newer copy without units beats the older ones with units.
  EXPECT_EQ(*World().m_coRDB.at({0, 0, 0}).begin(), In("Eins-11", 0, 0));
  EXPECT_EQ(World().m_coRDB.at({0, 0, 0}).size(), 2u);

  // The own faction's copy wins, whichever report came first.
  EXPECT_EQ(World().m_coEDB.at(21), UnitIn("Zwei-10", 21));
  EXPECT_EQ(World().UnitsByRegion().at({0, 0, 0}).at(21), UnitIn("Zwei-10", 21));
  // Unit 11 stands in different regions in the two turns. By region it is listed in both places,
  // each with the copy seen there, while the database by number keeps the newer copy alone.
  EXPECT_EQ(World().UnitsByRegion().at({0, 0, 0}).at(11), UnitIn("Eins-10", 11));
  EXPECT_EQ(World().UnitsByRegion().at({1, 0, 0}).at(11), UnitIn("Eins-11", 11));
  EXPECT_EQ(World().m_coEDB.at(11), UnitIn("Eins-11", 11));
  EXPECT_EQ(World().UnitsByAge().at(1).at(11), UnitIn("Eins-10", 11));
  EXPECT_EQ(World().UnitsByAge().at(0).at(11), UnitIn("Eins-11", 11));

  // Ages count from turn 11.
  EXPECT_EQ(World().RegionsByAge().size(), 2u);
  EXPECT_EQ(World().RegionsByAge().at(0).size(), 2u);
  // The sizes count region keys, not copies: two regions in the report of turn 11 and seven in the
  // two reports of turn 10 together.
  EXPECT_EQ(World().RegionsByAge().at(1).size(), 7u);
  EXPECT_EQ(World().m_nCurrentRound, 11);
}

TEST_P(MergedFixtures, IslandNamesSpreadOverLandNotAcrossWater)
{
  auto best = [](int x, int y, int z = 0) { return InselName(BestCopy(World().m_coRDB, {x, y, z})->m_nInselSID); };
  // The newest copy of the named region takes the name its older copy carries.
  EXPECT_EQ(best(0, 0), "Nordland");
  EXPECT_EQ(best(1, 0), "Nordland");
  // Suedland reaches the mountains before Nordland's second step.
  EXPECT_EQ(best(2, 0), "Suedland");
  EXPECT_EQ(best(3, -1), "Suedland");
  EXPECT_EQ(best(0, 1), "");
  EXPECT_EQ(best(0, 2), "");
  EXPECT_EQ(best(0, 0, 1), "");
  // Copies other than the best keep what their CR said.
  EXPECT_EQ(InselName(In("Zwei-10", 1, 0)->m_nInselSID), "");
}

INSTANTIATE_TEST_SUITE_P(Databases, MergedFixtures,
                         testing::Values(std::vector<std::string>{"f1-t10", "f2-t10", "f1-t11"},
                                         std::vector<std::string>{"f2-t10", "f1-t10", "f1-t11"}),
                         [](const auto& info) { return info.index == 0 ? std::string("OwnFirst") : "ForeignFirst"; });

}  // namespace

namespace {

const std::string kShared = PRAVLIN_REPORTS_DIR "/";

class RealMergeSet : public MergeWorld, public testing::WithParamInterface<bool> {};

TEST_P(RealMergeSet, TwoFactionsOfATurnAndTheNextTurn)
{
  const bool ownFirst = GetParam();
  CReport* bsp550 = nullptr;
  CReport* foo550 = nullptr;
  // The order of the names matters: the conditional below fills bsp550 on the first pass and
  // foo550 on the second.
  for (const char* name : {"tc007_550-bsp.cr", "tc007_550-foo.cr"}) {
    CReport* report = Read(kShared + "latin1-and-merge/" + name);
    (bsp550 ? foo550 : bsp550) = report;
  }
  // The swap comes before the third report is read, so only the two reports of turn 550 change
  // places.
  if (!ownFirst) std::swap(m_vector[0], m_vector[1]);
  CReport* bsp551 = Read(kShared + "latin1-and-merge/tc007_551-bsp.cr");
  Merge();
  ASSERT_EQ(bsp550->m_nPartei, 15289);
  ASSERT_EQ(foo550->m_nPartei, 1234);

  ASSERT_EQ(World().m_coRDB.size(), 7u);
  for (auto& [key, copies] : World().m_coRDB) {
    // The report of turn 551 holds all seven regions and leads in each, since its turn outweighs
    // any bonus of the older copies.
    EXPECT_EQ(*copies.begin(), bsp551->m_poKarte->m_coMap.at(key));
    EXPECT_LE(copies.size(), 3u);
  }
  // The ocean looks alike from both reports of turn 550: the first read stays.
  const CRegionSet& ocean = World().m_coRDB.at({0, 1, 0});
  // Three reports but two copies: the one of turn 551 and one for the pair of turn 550.
  ASSERT_EQ(ocean.size(), 2u);
  EXPECT_EQ(*ocean.rbegin(), m_vector[0]->m_poKarte->m_coMap.at({0, 1, 0}));

  EXPECT_EQ(World().m_coEDB.at(2), bsp551->m_coEinheiten.at(2));
  // Within turn 550 both factions may show a unit, and the copy from the faction's own report is
  // the one expected at age 1.
  EXPECT_EQ(World().UnitsByAge().at(1).at(2), bsp550->m_coEinheiten.at(2));
  EXPECT_EQ(World().UnitsByAge().at(1).at(3), foo550->m_coEinheiten.at(3));
  EXPECT_EQ(World().m_coEDB.at(3), foo550->m_coEinheiten.at(3));
}

INSTANTIATE_TEST_SUITE_P(Databases, RealMergeSet, testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "OwnFirst" : "ForeignFirst"); });

TEST_F(DatabasesTest, AllRealReportsMergeInOneRun)
{
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kShared))
    if (entry.path().extension() == ".cr") files.push_back(entry.path().string());
  // Directory iteration has no fixed order. Sorting makes the reading order, and with it the
  // outcome of ties, the same in each run.
  std::sort(files.begin(), files.end());
  for (const std::string& file : files) ASSERT_TRUE(Read(file)->m_bReadOK) << file;
  Merge();

  ASSERT_FALSE(World().m_coRDB.empty());
  for (auto& [key, copies] : World().m_coRDB) {
    ASSERT_FALSE(copies.empty());
    // Starts at the largest int so that the first copy passes; from there each quality must be
    // strictly lower, since a set keeps no two alike.
    int last = std::numeric_limits<int>::max();
    for (const CRegion* copy : copies) {
      EXPECT_LT(copy->GetQuality(), last);
      last = copy->GetQuality();
    }
    CRegion* best = *copies.begin();
    // The results of this call and the next are not used; with real data the calls only have to
    // come through.
    best->DeepGetValue("Bauern");
    best->CalcProfit();
  }
  for (CReport* report : m_vector)
    for (auto& [number, unit] : report->m_coEinheiten) EXPECT_GE(World().m_coEDB.at(number)->GetQuality(), unit->GetQuality());

  // Called on one report's map, but the checks that follow read the best copies of the merged
  // database, so its effect must reach them.
  EXPECT_GT(m_vector[0]->m_poKarte->Islandize(), 0);
  for (auto& [key, copies] : World().m_coRDB) {
    const CRegion* best = *copies.begin();
    if (best->m_poTerrain->m_bLand)
      EXPECT_LE(best->m_oIsland, key);
    else
      EXPECT_EQ(best->m_oIsland, CRegionKey::NoIsland());
  }
  for (CReport* report : m_vector) {
    for (int mode : {0, 1}) {
      // A copy is sorted, which leaves the map's own order of regions untouched.
      std::vector<CRegion*> regions = report->m_poKarte->m_coRegions;
      std::stable_sort(regions.begin(), regions.end(), CRegionSorter(mode));
      // Checks the sorter against its own result on real data: a comparison that contradicts
      // itself could leave neighbours out of order.
      EXPECT_TRUE(std::is_sorted(regions.begin(), regions.end(), CRegionSorter(mode)));
    }
  }
}

}  // namespace

namespace {

/// The player's report and an ally's report of the same turn, in either order.
class CopyPrecedence : public MergeWorld, public testing::WithParamInterface<bool> {
protected:
  CopyPrecedence()
  {
    const std::string dir = std::string(PRAVLIN_TEST_DATA) + "/precedence/";
    // The parameter decides whether the ally's file is read before or after the player's. The
    // player's faction is passed to Merge either way, so both orders must end in the same best
    // copies.
    if (GetParam()) m_ally = Read(dir + "ally.cr");
    m_player = Read(dir + "player.cr");
    if (!GetParam()) m_ally = Read(dir + "ally.cr");
    Merge(490010);
  }

  CReport* m_player = nullptr;
  CReport* m_ally = nullptr;
};

TEST_P(CopyPrecedence, ThePlayersViewOfItsRegionComesFirstAndAFullerCopyElsewhere)
{
  // Merge was given 490010 as the player, so the precedence under test means something only if the
  // file really belongs to that faction.
  ASSERT_EQ(m_player->m_nPartei, 490010);
  ASSERT_EQ(m_ally->m_nPartei, 1234567);
  // The ally's copy has no terrain: its ores are unknown, not those of an ocean.
  const CRegion* own = BestCopy(World().m_coRDB, {11, -6, 0});
  EXPECT_EQ(own, m_player->m_poKarte->m_coMap.at({11, -6, 0}));
  EXPECT_EQ(own->m_nRekruten, 35);
  EXPECT_EQ(own->m_nBauern, 1433);
  EXPECT_EQ(own->m_poTerrain->m_sName, "Wald");
  // Where the player has no units, the copy that holds more comes first.
  EXPECT_EQ(BestCopy(World().m_coRDB, {12, -6, 0}), m_ally->m_poKarte->m_coMap.at({12, -6, 0}));
}

INSTANTIATE_TEST_SUITE_P(Databases, CopyPrecedence, testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "AllyNamedFirst" : "AllyNamedLast"); });

/// The player's report and another report of the precedence fixtures, in either order.
class PlayersCopies : public MergeWorld, public testing::WithParamInterface<bool> {
protected:
  // Tests call this first, with the file to set against the player's. The assertion needs a
  // function returning void and could not stand in a constructor.
  void ReadBoth(const std::string& other)
  {
    const std::string dir = std::string(PRAVLIN_TEST_DATA) + "/precedence/";
    if (GetParam()) m_other = Read(dir + other);
    m_player = Read(dir + "player.cr");
    if (!GetParam()) m_other = Read(dir + other);
    ASSERT_TRUE(m_player->m_bReadOK && m_other->m_bReadOK);
    Merge(490010);
  }

  CRegion* PlayersRegion() const { return m_player->m_poKarte->m_coMap.at({11, -6, 0}); }
  static std::string BestName(int x, int y) { return InselName(BestCopy(World().m_coRDB, {x, y, 0})->m_nInselSID); }

  CReport* m_player = nullptr;
  CReport* m_other = nullptr;
};

TEST_P(PlayersCopies, ARegionsOwnTurnIsNoNewerThanItsReports)
{
  ReadBoth("turn-ally.cr");
  // 1174 is the player's turn as well, so the turn gives the other copy no lead and the player's
  // view of its own region decides.
  EXPECT_EQ(m_other->m_poKarte->m_coMap.at({11, -6, 0})->m_nRunde, 1174);
  EXPECT_EQ(BestCopy(World().m_coRDB, {11, -6, 0}), PlayersRegion());
}

TEST_P(PlayersCopies, TheUnitThePlayersReportHoldsAsOwnComesFirst)
{
  ReadBoth("unit-ally.cr");
  const CEinheit* own = m_player->m_coEinheiten.at(1);
  // The other report assigns unit 1 to faction 1234567 instead of the player's 490010. All three
  // databases must still hold the player's copy.
  ASSERT_EQ(m_other->m_coEinheiten.at(1)->m_nPartei, 1234567);
  EXPECT_EQ(World().m_coEDB.at(1), own);
  EXPECT_EQ(World().UnitsByAge().at(0).at(1), own);
  EXPECT_EQ(World().UnitsByRegion().at({11, -6, 0}).at(1), own);
}

TEST_P(PlayersCopies, IslandNamesAreSpeltAsTheReportThatHoldsTheCopy)
{
  ReadBoth("island-ally.cr");
  EXPECT_EQ(BestName(11, -6), "Silberwald");
  EXPECT_EQ(BestName(12, -6), "Silberwald");
  // Two spellings of a name remain separate: a region shows the spelling of the report its best
  // copy comes from.
  EXPECT_EQ(BestName(40, 40), "SILBER~WALD");
}

TEST_P(PlayersCopies, AnOlderReportRenamesNoIslandOfThePlayersNewestReport)
{
  ReadBoth("old-island.cr");
  EXPECT_EQ(BestName(11, -6), "Silberwald");
  // The older copy keeps its own name; it just must not reach the player's newer copy.
  EXPECT_EQ(InselName(m_other->m_poKarte->m_coMap.at({11, -6, 0})->m_nInselSID), "ALTINSEL");
}

TEST_P(PlayersCopies, AFileWithoutAFactionSetsNoTurnAndWinsNoCopyOfThePlayersRegion)
{
  ReadBoth("map.cr");
  EXPECT_LE(m_other->m_nPartei, 0);
  // The reference turn comes from the player's report alone, in either reading order.
  EXPECT_EQ(World().m_nCurrentRound, 1174);
  EXPECT_EQ(BestCopy(World().m_coRDB, {11, -6, 0}), PlayersRegion());
}

INSTANTIATE_TEST_SUITE_P(Databases, PlayersCopies, testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "OtherNamedFirst" : "OtherNamedLast"); });

}  // namespace

namespace {

// A report's turn is an untrusted number: its age is wide and clamped.
TEST_F(DatabasesTest, TheAgeOfAReportOfAnyTurnIsClamped)
{
  Region(Report(1174, 1), "Ebene", 1, 1);
  // The distance from 1174 to the smallest int is 2147484822, which is 1175 more than an int can
  // hold, so this report is filed under the largest int as its age.
  Region(Report(std::numeric_limits<int>::min(), 2), "Ebene", 2, 1);
  Merge();
  EXPECT_EQ(World().RegionsByAge().count(0), 1u);
  EXPECT_EQ(World().RegionsByAge().count(std::numeric_limits<int>::max()), 1u);
}

}  // namespace
