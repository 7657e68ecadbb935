#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <list>
#include <set>
#include <string>
#include <vector>

#include "foundation/StringDB.h"
#include "report/Databases.h"
#include "report/InselName.h"
#include "report/RegionSorter.h"
#include "support/CraftedKeys.h"
#include "support/MergeWorld.h"
#include "report/World.h"

namespace {

class InselTest : public MergeWorld {
protected:
  InselTest() : m_report(Report(10, 1)) {}

  CRegion* Land(int x, int y, int z = 0) { return Region(m_report, "Ebene", x, y, z); }
  CRegion* Water(int x, int y, int z = 0) { return Region(m_report, "Ozean", x, y, z); }
  static CRegionKey Key(int x, int y, int z = 0) { return {x, y, z}; }

  CReport* m_report;
};

TEST_F(InselTest, EmptyWorldHasNoIsland)
{
  Merge();
  EXPECT_EQ(m_report->m_poKarte->Islandize(), 0);
  EXPECT_EQ(CKarte::GetIsland(0, 0, 0), CRegionKey::NoIsland());
}

TEST_F(InselTest, LoneLandAmongOceanIsAnIslandOfItsOwn)
{
  Land(3, 4);
  for (auto [x, y] : {std::pair{2, 5}, {3, 5}, {4, 4}, {4, 3}, {3, 3}, {2, 4}}) Water(x, y);
  Merge();
  EXPECT_EQ(m_report->m_poKarte->Islandize(), 1);
  EXPECT_EQ(CKarte::GetIsland(3, 4, 0), Key(3, 4));
  EXPECT_EQ(CKarte::GetIsland(3, 5, 0), CRegionKey::NoIsland());
}

TEST_F(InselTest, ConnectedLandSharesTheSmallestKeyAcrossSeveralPasses)
{
  // A chain whose smallest member is reached last in key order: the key has
  // to travel against the order, one step per pass.
  Land(5, -5);
  Land(4, -4);
  Land(3, -3);
  Land(3, -2);
  Land(0, 0);
  Land(0, 1);
  Water(1, 0);
  Land(9, 9);
  Merge();
  EXPECT_EQ(m_report->m_poKarte->Islandize(), 3);
  for (auto [x, y] : {std::pair{5, -5}, {4, -4}, {3, -3}, {3, -2}}) EXPECT_EQ(CKarte::GetIsland(x, y, 0), Key(3, -3));
  EXPECT_EQ(CKarte::GetIsland(0, 1, 0), Key(0, 0));
  EXPECT_EQ(CKarte::GetIsland(9, 9, 0), Key(9, 9));
  // Settled keys: another call changes nothing and counts the same.
  EXPECT_EQ(m_report->m_poKarte->Islandize(), 3);
}

TEST_F(InselTest, IslandsAreCountedPerPlane)
{
  Land(0, 0, 0);
  Land(1, 0, 1);
  Land(0, 0, 1);
  Land(5, 5, 0);
  Merge();
  EXPECT_EQ(m_report->m_poKarte->Islandize(), 3);
  EXPECT_EQ(CKarte::GetIsland(1, 0, 1), Key(0, 0, 1));
}

TEST_F(InselTest, KeysOfTheBestCopiesOfAllReports)
{
  // The older report saw land that connects the two shores of the newer one.
  CRegion* seenOnce = Land(1, 0);
  seenOnce->m_nRunde = 9;
  CReport* newer = Report(11, 2);
  Region(newer, "Ebene", 0, 0);
  Region(newer, "Ebene", 2, 0);
  Merge();
  EXPECT_EQ(newer->m_poKarte->Islandize(), 1);
  EXPECT_EQ(CKarte::GetIsland(2, 0, 0), Key(0, 0));
}

TEST_F(InselTest, FillIslandQueueTakesNamedRegionsInKeyOrder)
{
  CRegion* later = Land(2, 0);
  Land(1, 0);
  CRegion* first = Land(0, 5);
  later->m_nInselSID = first->m_nInselSID = InselNameId("Insel");
  std::list<CRegion*> queue{nullptr};
  m_report->m_poKarte->FillIslandQueue(queue);
  EXPECT_EQ(queue, (std::list<CRegion*>{nullptr, first, later}));
}

class RegionOrder : public InselTest {
protected:
  /// Reading indexes of the regions after a stable sort in that mode.
  static std::vector<int> Sorted(std::vector<CRegion*> regions, int islandMode)
  {
    std::stable_sort(regions.begin(), regions.end(), CRegionSorter(islandMode));
    std::vector<int> indexes;
    for (const CRegion* region : regions) indexes.push_back(region->m_nIndex);
    return indexes;
  }
  static CRegion* Named(CRegion* region, const std::string& name)
  {
    region->m_nInselSID = InselNameId(name);
    return region;
  }
};

TEST_F(RegionOrder, ReadingOrderWithoutIslandMode)
{
  CRegion* a = Land(5, 0);
  CRegion* b = Land(0, 0);
  CRegion* c = Land(2, 2);
  Merge();
  EXPECT_EQ(Sorted({c, a, b}, 0), (std::vector<int>{0, 1, 2}));
}

TEST_F(RegionOrder, IslandByIslandThenNameThenReadingIndex)
{
  // Island (0,0): five regions; island (5,5): one; the ocean lies off any island.
  std::vector<CRegion*> r{Land(1, 0), Land(0, 0), Land(0, 1), Water(3, 3), Land(5, 5), Land(1, 1), Land(2, 0)};
  Merge();
  m_report->m_poKarte->Islandize();
  // Names given after the merge, so that none of them spreads.
  for (auto [i, name] : {std::pair{0, "Beta"}, {2, "Alpha"}, {4, "Aaa"}, {5, "Beta"}}) Named(r[i], name);
  // A copy off the merged world has no island and goes after all islands.
  CRegion stray("Ebene", 40, 40, 0, 10);
  stray.m_nIndex = 7;
  r.push_back(&stray);

  // Unnamed regions of an island keep their input order and lead it.
  EXPECT_EQ(Sorted(r, 1), (std::vector<int>{1, 6, 2, 0, 5, 4, 3, 7}));
  std::reverse(r.begin(), r.end());
  EXPECT_EQ(Sorted(r, 1), (std::vector<int>{6, 1, 2, 0, 5, 4, 7, 3}));
}

}  // namespace

namespace {

class IslandsOfFixtures : public MergeWorld {
protected:
  IslandsOfFixtures()
  {
    ReadFixtures({"f1-t10", "f2-t10", "f1-t11"});
    Merge();
  }

  /// Reading indexes of the first report's regions, sorted in that mode.
  std::vector<int> Order(int islandMode)
  {
    std::vector<CRegion*> regions = m_vector[0]->m_poKarte->m_coRegions;
    std::stable_sort(regions.begin(), regions.end(), CRegionSorter(islandMode));
    std::vector<int> indexes;
    for (const CRegion* region : regions) indexes.push_back(region->m_nIndex);
    return indexes;
  }
};

TEST_F(IslandsOfFixtures, IslandsPerPlaneAndBothRegionOrders)
{
  // Plane 0: the coast from (0,0) to (3,-1), and the land beyond the ocean;
  // plane 1: one region above (0,0).
  EXPECT_EQ(m_vector[0]->m_poKarte->Islandize(), 3);
  EXPECT_EQ(CKarte::GetIsland(3, -1, 0), (CRegionKey{0, 0, 0}));
  EXPECT_EQ(CKarte::GetIsland(0, 0, 1), (CRegionKey{0, 0, 1}));

  EXPECT_EQ(Order(0), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  // Island (0,0,0): the unnamed copy of (1,0) first, then Nordland, then
  // Suedland by reading index; then island (0,0,1), island (0,2,0), the ocean.
  EXPECT_EQ(Order(1), (std::vector<int>{1, 0, 2, 5, 6, 4, 3}));
}

// Coordinates at the ends of the int range: neighbours wrap around it, as
// the offsets of the region reader do, and no sum overflows.
TEST_F(InselTest, NeighboursAtTheEndOfTheCoordinateRangeWrapAround)
{
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  CReport* report = Read(PRAVLIN_TEST_DATA "/merge/edge-coordinates.cr");
  ASSERT_TRUE(report->m_bReadOK);
  Merge();
  EXPECT_EQ(InselName(BestCopy(World().m_coRDB, Key(kMin, 2))->m_nInselSID), "Rand");
  EXPECT_EQ(report->m_poKarte->Islandize(), 1);
  EXPECT_EQ(CKarte::GetIsland(kMax, 2, 0), Key(kMin, 2));
}

TEST(RegionKeyHash, SpreadsCoordinatesMadeToShareAFixedHash)
{
  const std::vector<CRegionKey> keys = crafted::KeysOfOneFixedHash(64);
  std::set<std::size_t> fixed;
  std::set<std::size_t> values;
  for (const CRegionKey& key : keys) {
    fixed.insert(crafted::FixedHash(key));
    values.insert(CRegionKeyHash{}(key));
  }
  ASSERT_EQ(fixed.size(), 1u);
  EXPECT_EQ(values.size(), keys.size());
}

TEST_F(InselTest, RegionsOfOneFixedHashAreIslandsOfTheirOwn)
{
  const std::vector<CRegionKey> keys = crafted::KeysOfOneFixedHash(8);
  for (const CRegionKey& key : keys) Land(key.x, key.y, key.z);
  Merge();
  EXPECT_EQ(m_report->m_poKarte->Islandize(), static_cast<int>(keys.size()));
  for (const CRegionKey& key : keys) EXPECT_EQ(CKarte::GetIsland(key.x, key.y, key.z), key);
}

}  // namespace
