/*
 * Checks how a map keeps its regions: which of two regions at the same coordinates survives, what
 * absent coordinates give, how the bounds grow and how a report's number indexes follow. Most
 * tests build regions in code and pass them to Set, which must keep the keyed map, the
 * reading-order list and the bounds in step. Others drive the keyed container alone through Put,
 * Find, Seal and its sorted walk. The duplicate tests file units, buildings and ships in the
 * report's indexes before they call Set, since Set has to put those entries right. The last test
 * repeats this through a file import.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/ConfigFile.h"
#include "report/Bauwerk.h"
#include "report/Einheit.h"
#include "report/Karte.h"
#include "report/Region.h"
#include "report/Report.h"
#include "report/ReportStream.h"
#include "report/Schiff.h"
#include "support/TempDir.h"

namespace {

/// A region of the kind at (x, y, 0), as the region reader would hand it to the map.
CRegion* MakeRegion(int kind, int x, int y, int index = -1)
{
  auto* region = new CRegion("", x, y, 0, 1);
  // The kind must be in place before Set sees the region, because Set picks the survivor by it.
  // The index only serves to recognise the region afterwards.
  region->m_nTyp = kind;
  region->m_nIndex = index;
  return region;
}

// One call of Set. Its position in the case's list becomes the region's index.
struct Filing {
  int kind;
  int x;
  int y;
};

struct ReplacementCase {
  const char* name;
  std::vector<Filing> filings;
  /// Reading index (the position of the filing) of the regions in the map, in reading order.
  std::vector<int> expected;
};

void PrintTo(const ReplacementCase& c, std::ostream* out) { *out << c.name; }

class KarteReplacement : public testing::TestWithParam<ReplacementCase> {};

TEST_P(KarteReplacement, LowerKindWinsAndTakesThePlaceOfTheLoser)
{
  CKarte karte(nullptr);
  const auto& filings = GetParam().filings;
  // With the loop position as index, an expected {2, 1} reads: the third filing stands first, in
  // the place of the ghost it replaced, and the second filing follows.
  for (std::size_t i = 0; i < filings.size(); ++i)
    karte.Set(MakeRegion(filings[i].kind, filings[i].x, filings[i].y, static_cast<int>(i)));

  std::vector<int> order;
  for (CRegion* region : karte.m_coRegions) {
    order.push_back(region->m_nIndex);
    EXPECT_EQ(region->m_poKarte, &karte);
    // The map and the list must hold the same object for a place, not merely equal coordinates;
    // at() throws if the key is absent.
    EXPECT_EQ(karte.m_coMap.at({region->m_nX, region->m_nY, region->m_nZ}), region);
  }
  EXPECT_EQ(order, GetParam().expected);
  // Equal sizes rule out a loser that stayed in the list or a key that has no region there.
  EXPECT_EQ(karte.m_coMap.size(), karte.m_coRegions.size());
}

// In EachReplacementKeepsTheFirstPlace the places belong to (9,9), (1,1) and (2,2). Filing 3 takes
// place two from filing 1, filing 4 takes place three from filing 2, and filing 5 takes place two
// from filing 3, which gives {0, 5, 4}. Where both kinds are equal, the earlier filing stays.
INSTANTIATE_TEST_SUITE_P(
    Set, KarteReplacement,
    testing::Values(
        ReplacementCase{"RegionReplacesEarlierGhost", {{RT_SCHEMEN, 1, 1}, {RT_REGION, 5, 5}, {RT_REGION, 1, 1}}, {2, 1}},
        ReplacementCase{"GhostAfterRegionIsDropped", {{RT_REGION, 1, 1}, {RT_SCHEMEN, 1, 1}}, {0}},
        ReplacementCase{"FirstOfOneKindStays", {{RT_REGION, 1, 1}, {RT_REGION, 1, 1}}, {0}},
        ReplacementCase{"PlaceholderGivesWayToTransit", {{RT_PLACEHOLDER, 0, 2}, {RT_DURCHREISE, 0, 2}}, {1}},
        ReplacementCase{"EachReplacementKeepsTheFirstPlace",
                        {{RT_REGION, 9, 9}, {RT_PLACEHOLDER, 1, 1}, {RT_SCHEMEN, 2, 2}, {RT_SCHEMEN, 1, 1},
                         {RT_REGION, 2, 2}, {RT_REGION, 1, 1}},
                        {0, 5, 4}},
        ReplacementCase{"SpecialGivesWayToRegion", {{RT_SPEZIAL, 0, 0}, {RT_REGION, 0, 0}}, {1}},
        ReplacementCase{"PlaceholderNeverReplacesRegion", {{RT_REGION, 3, 0}, {RT_PLACEHOLDER, 3, 0}}, {0}},
        ReplacementCase{"OtherCoordinatesAreOtherKeys", {{RT_REGION, 1, 1}, {RT_REGION, 2, 1}}, {0, 1}}),
    [](const testing::TestParamInfo<ReplacementCase>& info) { return std::string(info.param.name); });

/// The regions of the map as its walk gives them.
std::vector<CRegion*> Walk(const CRegionMap& map)
{
  std::vector<CRegion*> regions;
  for (const auto& [key, region] : map) regions.push_back(region);
  return regions;
}

TEST(KarteWalk, AfterAChangeGivesTheNewRegions)
{
  CKarte karte(nullptr);
  karte.Set(MakeRegion(RT_SCHEMEN, 1, 1));
  CRegion* origin = MakeRegion(RT_REGION, 0, 0);
  karte.Set(origin);
  // This walk comes before further changes on purpose: an order remembered from it would show up
  // as stale in the walks below. ASSERT ends the test at once if the start is already wrong.
  ASSERT_EQ(Walk(karte.m_coMap).size(), 2u);

  CRegion* region = MakeRegion(RT_REGION, 1, 1);
  karte.Set(region);
  // The ghost filed first at (1,1) must be gone from the walk, with the region standing in its
  // stead.
  EXPECT_EQ(Walk(karte.m_coMap), (std::vector<CRegion*>{origin, region}));
  CRegion* west = MakeRegion(RT_REGION, -1, 5);
  karte.Set(west);
  // The x coordinate is compared before y: (-1,5) comes first although its y is the largest of the
  // three.
  EXPECT_EQ(Walk(karte.m_coMap), (std::vector<CRegion*>{west, origin, region}));
}

// Thousands of regions on two planes, filed in no order: the table grows
// many times and must still find each, know no other and walk them all.
TEST(RegionMap, GrownTableFindsEveryRegionAndWalksThemInKeyOrder)
{
  CRegionMap map;
  std::vector<CRegionKey> keys;
  // 9600 is twice 4800, so the first half fills plane 0 and the second half files the same cells
  // on plane 1.
  for (int i = 0; i < 9600; ++i) {
    const int cell = i * 7919 % 4800;  // 7919 is prime to 4800: each cell once per plane
    // Gives x from -40 to 39 and y from -30 to 29. For i = 1 the cell is 7919 % 4800 = 3119, so x
    // = 79 - 40 = 39, y = 38 - 30 = 8 and z = 0.
    keys.push_back({cell % 80 - 40, cell / 80 - 30, i / 4800});
    map.Put(new CRegion("", keys.back().x, keys.back().y, keys.back().z, 0));
  }
  ASSERT_EQ(map.size(), keys.size());
  for (const CRegionKey& key : keys) {
    const CRegion* region = map.Find(key);
    ASSERT_NE(region, nullptr);
    // A non-null result is not enough: the coordinates are compared as well, so that a neighbour
    // in the table returned for the wrong key is noticed.
    EXPECT_EQ((CRegionKey{region->m_nX, region->m_nY, region->m_nZ}), key);
  }
  // Each key lies just one step outside the filled range, on x, y or z. Find answers null for
  // them, while at() throws.
  for (const CRegionKey& absent : {CRegionKey{40, 0, 0}, CRegionKey{0, 30, 0}, CRegionKey{0, 0, 2}, CRegionKey{0, 0, -1}})
    EXPECT_EQ(map.Find(absent), nullptr);
  EXPECT_THROW(map.at({-41, 0, 0}), std::out_of_range);

  // Sorting the filed keys with their own operator gives the order that the walk has to reproduce,
  // with no key missing or doubled.
  std::sort(keys.begin(), keys.end());
  std::vector<CRegionKey> walked;
  for (const auto& [key, region] : map) {
    EXPECT_EQ((CRegionKey{region->m_nX, region->m_nY, region->m_nZ}), key);
    walked.push_back(key);
  }
  EXPECT_EQ(walked, keys);
}

// A map read whole gives up its table: the sorted array must answer every
// lookup, and a region filed after that must make the table again.
TEST(RegionMap, SealedMapFindsByItsSortedArrayAndTakesRegionsAgain)
{
  CRegionMap map;
  std::vector<CRegionKey> keys;
  // 7919 shares no factor with 3000 either, so each cell comes up once. For i = 1 the cell is
  // 1919, which gives x = 59 - 30 = 29 and y = 31 - 25 = 6.
  for (int i = 0; i < 3000; ++i) {
    const int cell = i * 7919 % 3000;
    keys.push_back({cell % 60 - 30, cell / 60 - 25, 0});
    map.Put(new CRegion("", keys.back().x, keys.back().y, 0, 0));
  }
  map.Seal();
  for (const CRegionKey& key : keys) ASSERT_NE(map.Find(key), nullptr);
  // The keys with x = 30 and x = -31 sort behind the last and before the first entry, the other
  // two fall between entries, so the search is tried at both ends and inside.
  for (const CRegionKey& absent : {CRegionKey{30, 0, 0}, CRegionKey{-31, 0, 0}, CRegionKey{0, 25, 0}, CRegionKey{0, 0, 1}})
    EXPECT_EQ(map.Find(absent), nullptr);

  // Fetched before Put, because afterwards the map no longer leads to it. Put leaves the displaced
  // region to its caller, which is why the test deletes it itself.
  CRegion* old = map.Find({0, 0, 0});
  CRegion* replacement = new CRegion("", 0, 0, 0, 0);
  map.Put(replacement);
  delete old;
  CRegion* added = new CRegion("", 100, 100, 0, 0);
  map.Put(added);
  EXPECT_EQ(map.Find({0, 0, 0}), replacement);
  EXPECT_EQ(map.Find({100, 100, 0}), added);
  // The replacement at (0,0,0) does not change the count, the region at (100,100,0) adds one: 3001
  // in total.
  EXPECT_EQ(map.size(), keys.size() + 1);
  keys.push_back({100, 100, 0});
  std::sort(keys.begin(), keys.end());
  std::vector<CRegionKey> walked;
  for (const auto& [key, region] : map) walked.push_back(key);
  EXPECT_EQ(walked, keys);
  // Looks up again after the walk, so the lookup must also work once the new order has been
  // produced.
  for (const CRegionKey& key : keys) EXPECT_NE(map.Find(key), nullptr);
}

TEST(RegionMap, EmptyMapFindsNothing)
{
  // Being const, the map must answer Find, empty and the walk without a prior Put or Seal.
  const CRegionMap map;
  EXPECT_EQ(map.Find({0, 0, 0}), nullptr);
  EXPECT_TRUE(map.empty());
  EXPECT_TRUE(map.begin() == map.end());
}

// Rows grow upwards: top holds the largest y and bottom the smallest. While set is false, the
// tests expect the four numbers to be 0.
struct Bounds {
  bool set;
  int left;
  int right;
  int top;
  int bottom;
};

Bounds BoundsOf(const CKarte& karte)
{
  return {karte.m_bBounds, karte.m_nLeft, karte.m_nRight, karte.m_nTop, karte.m_nBottom};
}

// These are static members, one window shared by the maps, whereas BoundsOf reads the fields of a
// single map.
Bounds WorldWindow() { return {CKarte::m_bWMap, CKarte::m_nWLeft, CKarte::m_nWRight, CKarte::m_nWTop, CKarte::m_nWBottom}; }

void ExpectBounds(const Bounds& actual, const Bounds& expected)
{
  EXPECT_EQ(actual.set, expected.set);
  EXPECT_EQ(actual.left, expected.left);
  EXPECT_EQ(actual.right, expected.right);
  EXPECT_EQ(actual.top, expected.top);
  EXPECT_EQ(actual.bottom, expected.bottom);
}

TEST(KarteBounds, DisplayColumnShiftsHalfAColumnPerRowTowardZero)
{
  CKarte karte(nullptr);
  karte.Set(MakeRegion(RT_REGION, 2, -3));
  // The column is x + y / 2 with the fraction cut off: 2 + (-3 / 2) = 2 - 1 = 1. Rounding down
  // would give 0.
  ExpectBounds(BoundsOf(karte), {true, 1, 1, -3, -3});
  karte.Set(MakeRegion(RT_SCHEMEN, 2, 3));
  // Here the column is 2 + 3 / 2 = 3, so the right edge moves to 3 and the top to 3. A ghost
  // counts for the bounds like a region.
  ExpectBounds(BoundsOf(karte), {true, 1, 3, 3, -3});
}

TEST(KarteBounds, OnlySpecialRegionsAndPlaceholdersLeaveNoBounds)
{
  CKarte karte(nullptr);
  karte.Set(MakeRegion(RT_SPEZIAL, 7, 7));
  karte.Set(MakeRegion(RT_PLACEHOLDER, -9, 4));
  ExpectBounds(BoundsOf(karte), {false, 0, 0, 0, 0});
  // The window outlives a single map, so this also needs the maps of earlier tests in the same
  // process to have left nothing in it.
  ExpectBounds(WorldWindow(), {false, 0, 0, 0, 0});
  EXPECT_EQ(karte.m_coRegions.size(), 2u);
}

TEST(KarteBounds, ReplacingAPlaceholderDoesNotGrowTheBounds)
{
  CKarte karte(nullptr);
  karte.Set(MakeRegion(RT_REGION, 0, 0));
  karte.Set(MakeRegion(RT_PLACEHOLDER, 10, 0));
  karte.Set(MakeRegion(RT_REGION, 10, 0));

  EXPECT_EQ(karte.m_coMap.at({10, 0, 0})->m_nTyp, RT_REGION);
  // The kind at (10,0) is now a region, yet the right edge stays at 0: replacing an entry does not
  // extend the bounds, only a filing at a new place does.
  ExpectBounds(BoundsOf(karte), {true, 0, 0, 0, 0});
}

TEST(KarteBounds, WorldWindowCoversTheCountedRegionsOfEveryMap)
{
  CKarte first(nullptr);
  CKarte second(nullptr);
  first.Set(MakeRegion(RT_REGION, 0, 0));
  first.Set(MakeRegion(RT_SPEZIAL, 50, 50));
  second.Set(MakeRegion(RT_DURCHREISE, -4, 2));
  second.Set(MakeRegion(RT_REGION, 6, -2));

  ExpectBounds(BoundsOf(first), {true, 0, 0, 0, 0});
  // Columns are -4 + 1 = -3 and 6 - 1 = 5. The first map's column 0 lies between them, so the
  // world window equals this one; the special region at (50,50) would have pushed it to column 75.
  ExpectBounds(BoundsOf(second), {true, -3, 5, 2, -2});
  ExpectBounds(WorldWindow(), {true, -3, 5, 2, -2});
}

TEST(KarteLookup, AbsentCoordinatesGiveTheMapsUnknownRegion)
{
  CKarte karte(nullptr);
  karte.Set(MakeRegion(RT_REGION, 1, 2));
  // The result is one placeholder per map, not a region made for the question: its coordinates
  // stay 0 although 4,4 was asked, and other coordinates and the other flag value lead to the same
  // object.
  CRegion* unknown = karte.GetFromECords(4, 4, 0, false);
  EXPECT_EQ(unknown->m_nTyp, RT_PLACEHOLDER);
  EXPECT_EQ(unknown->m_nX, 0);
  EXPECT_EQ(unknown->m_nY, 0);
  EXPECT_EQ(unknown->m_nZ, 0);
  EXPECT_EQ(unknown->m_poKarte, nullptr);
  EXPECT_EQ(karte.GetFromECords(9, 9, 1, true), unknown);

  EXPECT_EQ(karte.GetFromECords(1, 2, 0, false), karte.m_coMap.at({1, 2, 0}));

  // What one report attaches to its unknown region is no other map's.
  unknown->m_coTexte.push_back("Botschaft an unbekannter Stelle");
  CKarte other(nullptr);
  CRegion* others = other.GetFromECords(4, 4, 0, false);
  EXPECT_NE(others, unknown);
  EXPECT_TRUE(others->m_coTexte.empty());
}

/// Regions holding units, buildings and ships, filed in the report's indexes
/// as the region reader files them: a unit only under a free number, a
/// building or ship replacing the one filed before.
class KarteDuplicates : public testing::Test {
protected:
  // Remembers the objects by number, so that a test can say which copy an index entry should point
  // to.
  struct Contents {
    CRegion* region;
    std::map<int, CEinheit*> units;
    std::map<int, CBauwerk*> buildings;
    std::map<int, CSchiff*> ships;
  };

  // Regions come out at (4,4), so two calls produce duplicates. Since the indexes are filled here,
  // before Set, they may mix entries of both copies until Set has run.
  Contents Fill(int kind, const std::vector<int>& units, const std::vector<int>& buildings,
                const std::vector<int>& ships)
  {
    Contents c{MakeRegion(kind, 4, 4), {}, {}, {}};
    for (int n : units) {
      auto* unit = new CEinheit(*Header("EINHEIT", n), c.region);
      c.region->m_coEinheiten.emplace(n, unit);
      c.region->m_coEinheitenVec.push_back(unit);
      // emplace leaves an existing number alone, whereas the assignments for buildings and ships
      // below overwrite it. After a second Fill, unit 2 still belongs to the first copy but
      // building 7 to the second.
      m_report.m_coEinheiten.emplace(n, unit);
      c.units[n] = unit;
    }
    for (int n : buildings) {
      auto* building = new CBauwerk(*Header("BURG", n), 1);
      c.region->AddBuilding(n, building);
      m_report.m_coBauwerke[n] = building;
      c.buildings[n] = building;
    }
    for (int n : ships) {
      auto* ship = new CSchiff(*Header("SCHIFF", n), 1);
      c.region->AddShip(n, ship);
      m_report.m_coSchiffe[n] = ship;
      c.ships[n] = ship;
    }
    return c;
  }

  CReportStream* Header(const std::string& name, int n)
  {
    const std::string file = m_dir.Write(name + std::to_string(n) + ".cr", name + " " + std::to_string(n) + "\n");
    // The streams are kept behind unique_ptr until the fixture ends, so a returned pointer stays
    // valid while the vector grows.
    m_streams.push_back(std::make_unique<CReportStream>(file));
    m_streams.back()->PrepareLine();
    return m_streams.back().get();
  }

  // Members are destroyed in reverse order: first the report, then the streams, and the directory
  // with their files last.
  TempDir m_dir;
  std::vector<std::unique_ptr<CReportStream>> m_streams;
  CReport m_report{""};
};

TEST_F(KarteDuplicates, SecondCopyLeavesTheIndexesToTheFirst)
{
  Contents first = Fill(RT_REGION, {1, 2}, {7}, {9});
  m_report.m_poKarte->Set(first.region);
  Contents second = Fill(RT_REGION, {2, 3}, {7, 8}, {9, 10});
  // Before this call building 7 and ship 9 point into the second copy, and unit 3, building 8 and
  // ship 10 exist only there. Set drops that copy, so 7 and 9 must return to the first and the
  // rest must vanish.
  m_report.m_poKarte->Set(second.region);

  EXPECT_EQ(m_report.m_coEinheiten, (std::map<int, CEinheit*>{{1, first.units[1]}, {2, first.units[2]}}));
  EXPECT_EQ(m_report.m_coBauwerke, (std::map<int, CBauwerk*>{{7, first.buildings[7]}}));
  EXPECT_EQ(m_report.m_coSchiffe, (std::map<int, CSchiff*>{{9, first.ships[9]}}));
  EXPECT_EQ(m_report.m_poKarte->m_coRegions, (std::vector<CRegion*>{first.region}));
}

TEST_F(KarteDuplicates, ReplacingCopyTakesTheIndexesOverFromTheOneItReplaces)
{
  Contents special = Fill(RT_SPEZIAL, {1, 2}, {7, 8}, {9});
  m_report.m_poKarte->Set(special.region);
  Contents region = Fill(RT_REGION, {2, 3}, {7}, {});
  // The region wins over the special region. Unit 2 still points to the loser here and must move
  // to the winner; unit 1, building 8 and ship 9 exist only in the loser and must disappear.
  m_report.m_poKarte->Set(region.region);

  EXPECT_EQ(m_report.m_coEinheiten, (std::map<int, CEinheit*>{{2, region.units[2]}, {3, region.units[3]}}));
  EXPECT_EQ(m_report.m_coBauwerke, (std::map<int, CBauwerk*>{{7, region.buildings[7]}}));
  EXPECT_TRUE(m_report.m_coSchiffe.empty());
  EXPECT_EQ(m_report.m_poKarte->m_coRegions, (std::vector<CRegion*>{region.region}));
}

TEST_F(KarteDuplicates, IndexEntriesOfOtherRegionsStay)
{
  Contents elsewhere = Fill(RT_REGION, {5}, {6}, {});
  // Moves the region to (0,4) before Set files it by its coordinates; otherwise it would be a
  // duplicate of the next two.
  elsewhere.region->m_nX = 0;
  m_report.m_poKarte->Set(elsewhere.region);
  Contents first = Fill(RT_REGION, {1}, {}, {});
  m_report.m_poKarte->Set(first.region);
  Contents second = Fill(RT_REGION, {5, 1}, {}, {});
  m_report.m_poKarte->Set(second.region);

  // The dropped copy also held a unit 5, but that entry belongs to the region elsewhere and must
  // survive the cleaning up.
  EXPECT_EQ(m_report.m_coEinheiten, (std::map<int, CEinheit*>{{1, first.units[1]}, {5, elsewhere.units[5]}}));
  EXPECT_EQ(m_report.m_coBauwerke, (std::map<int, CBauwerk*>{{6, elsewhere.buildings[6]}}));
}

// Through the readers: duplicate coordinates in one file, as a merging
// program may write them, leave no index entry pointing into a freed region.
TEST(KarteImport, DuplicateCoordinatesInOneFile)
{
  TempDir dir;
  g_sConfigPathName = std::string(PRAVLIN_CONFIG_DIR) + "/.pravlinrc";
  const std::string region =
      "REGION 0 0\n\"Ebene\";Terrain\nBURG 7\n\"Burg\";Typ\n10;Groesse\nSCHIFF 9\n\"Boot\";Typ\n"
      "EINHEIT 1\n1;Anzahl\nEINHEIT 2\n1;Anzahl\n";
  // In reading order the blocks are region (0,0), special region (1,0), the second (0,0), region
  // (1,0) and ghost (0,0), with indexes 0 to 4. Indexes 0 and 3 survive, and unit 4 vanishes with
  // the dropped copy that held it.
  const std::string text = "VERSION 64\n\"Eressea\";Spiel\n500;Runde\n" + region +
                           "SPEZIALREGION 1 0\nEINHEIT 3\n1;Anzahl\n" + region + "EINHEIT 4\n1;Anzahl\n" +
                           "REGION 1 0\n\"Ebene\";Terrain\nEINHEIT 3\n1;Anzahl\nSCHEMEN 0 0\n\"Ebene\";Terrain\n";
  CReport report(dir.Write("doppelt.cr", text));

  CKarte& karte = *report.m_poKarte;
  ASSERT_EQ(karte.m_coRegions.size(), 2u);
  CRegion* first = karte.m_coMap.at({0, 0, 0});
  CRegion* second = karte.m_coMap.at({1, 0, 0});
  EXPECT_EQ(first->m_nIndex, 0);
  EXPECT_EQ(second->m_nTyp, RT_REGION);
  EXPECT_EQ(second->m_nIndex, 3);
  EXPECT_EQ(karte.m_coRegions, (std::vector<CRegion*>{first, second}));
  EXPECT_EQ(report.m_coEinheiten, (std::map<int, CEinheit*>{{1, first->m_coEinheiten.at(1)},
                                                            {2, first->m_coEinheiten.at(2)},
                                                            {3, second->m_coEinheiten.at(3)}}));
  EXPECT_EQ(report.m_coBauwerke, (std::map<int, CBauwerk*>{{7, first->m_coBauwerke.at(7)}}));
  EXPECT_EQ(report.m_coSchiffe, (std::map<int, CSchiff*>{{9, first->m_coSchiffe.at(9)}}));
}

}  // namespace
