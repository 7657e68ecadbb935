/*
 * Checks construction defaults and ownership in the report's object tree. Regions, units,
 * buildings and ships are built by hand, the latter three from one-line block files, and hung into
 * their owners as raw pointers; dropping the owner then runs the destructors. Reports also enter
 * themselves into the shared list of World(), which the last test reads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "report/Bauwerk.h"
#include "report/Einheit.h"
#include "report/Karte.h"
#include "report/Region.h"
#include "report/Report.h"
#include "report/ReportStream.h"
#include "report/Schiff.h"
#include "support/TempDir.h"
#include "report/World.h"

namespace {

// A stream standing on the only line of a file, a block header.
class HeaderStream {
public:
  HeaderStream(const TempDir& dir, const std::string& file, const std::string& header)
      : m_stream(dir.Write(file, header + "\n"))
  {
    m_stream.PrepareLine();
  }

  CReportStream m_stream;
};

TEST(WorldSkeleton, PlaceholderOffLandHasNoIslandAndNoEconomy)
{
  CRegion region("", 3, -4, 1, 7);

  EXPECT_EQ(region.m_nTyp, RT_PLACEHOLDER);
  EXPECT_EQ(region.m_poKarte, nullptr);
  EXPECT_EQ(region.m_nIndex, -1);
  EXPECT_EQ(region.m_nRunde, 7);
  ASSERT_NE(region.m_poTerrain, nullptr);
  EXPECT_EQ(region.m_oIsland, CRegionKey::NoIsland());
  EXPECT_EQ(region.m_nBauern, 0);
  EXPECT_EQ(region.m_nSilber, 0);
  EXPECT_EQ(region.m_nEisen, 0);
  EXPECT_EQ(region.m_nLohn, -1);
  EXPECT_EQ(region.m_nStrasse, -1);
}

TEST(WorldSkeleton, RegionDestroysTheUnitsBuildingsAndShipsItHolds)
{
  // Declared before the streams, so it is destroyed after them and their files outlive them.
  TempDir dir;
  HeaderStream burg(dir, "burg.cr", "BURG 7");
  HeaderStream schiff(dir, "schiff.cr", "SCHIFF 9");
  HeaderStream einheit(dir, "einheit.cr", "EINHEIT 1");
  HeaderStream zweite(dir, "zweite.cr", "EINHEIT 1");
  auto region = std::make_unique<CRegion>("", 0, 0, 0, 1);

  region->AddBuilding(7, new CBauwerk(burg.m_stream, 1));
  region->AddShip(9, new CSchiff(schiff.m_stream, 1));
  auto* unit = new CEinheit(einheit.m_stream, region.get());
  // The first unit stands in both containers but may be freed only once, so freeing per container
  // would delete it twice.
  region->m_coEinheiten.emplace(1, unit);
  region->m_coEinheitenVec.push_back(unit);
  // A second unit of the same number stands in the reading order only.
  region->m_coEinheitenVec.push_back(new CEinheit(zweite.m_stream, region.get()));

  EXPECT_EQ(unit->m_poRegion, region.get());
  // No expectation follows: a double delete would show as a crash, a leak only under a leak
  // checker.
  region.reset();
}

TEST(WorldSkeleton, ReportOwnsItsMapAndLeavesTheLiveReports)
{
  auto first = std::make_unique<CReport>("");
  auto second = std::make_unique<CReport>("");
  ASSERT_NE(first->m_poKarte, nullptr);
  EXPECT_EQ(first->m_poKarte->m_poReport, first.get());
  first->m_poKarte->m_coMap.Put(new CRegion("", 0, 0, 0, 0));
  first->m_coHandel.emplace(5, new CParteihandel);
  EXPECT_EQ(first->m_coParteinamen, (std::map<int, std::string>{{-1, "-parteigetarnt"}, {0, "-Monster"}}));

  first.reset();

  EXPECT_EQ(std::count(World().m_cpoReports.begin(), World().m_cpoReports.end(), second.get()), 1);
  // The count above would miss a leftover pointer to the first report; the size catches it,
  // provided no earlier test left a report alive.
  EXPECT_EQ(World().m_cpoReports.size(), 1u);
}

}  // namespace
