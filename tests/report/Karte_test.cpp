#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "report/Karte.h"
#include "report/Region.h"

namespace {

/// A region of the kind at (x, y, 0), as the region reader would hand it to the map.
CRegion* MakeRegion(int kind, int x, int y, int index = -1)
{
  auto* region = new CRegion("", x, y, 0, 1);
  region->m_nTyp = kind;
  region->m_nIndex = index;
  return region;
}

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
  for (std::size_t i = 0; i < filings.size(); ++i)
    karte.Set(MakeRegion(filings[i].kind, filings[i].x, filings[i].y, static_cast<int>(i)));

  std::vector<int> order;
  for (CRegion* region : karte.m_coRegions) {
    order.push_back(region->m_nIndex);
    EXPECT_EQ(region->m_poKarte, &karte);
    EXPECT_EQ(karte.m_coMap.at({region->m_nX, region->m_nY, region->m_nZ}), region);
  }
  EXPECT_EQ(order, GetParam().expected);
  EXPECT_EQ(karte.m_coMap.size(), karte.m_coRegions.size());
}

INSTANTIATE_TEST_SUITE_P(
    Set, KarteReplacement,
    testing::Values(
        ReplacementCase{"RegionReplacesEarlierGhost", {{RT_SCHEMEN, 1, 1}, {RT_REGION, 5, 5}, {RT_REGION, 1, 1}}, {2, 1}},
        ReplacementCase{"GhostAfterRegionIsDropped", {{RT_REGION, 1, 1}, {RT_SCHEMEN, 1, 1}}, {0}},
        ReplacementCase{"FirstOfOneKindStays", {{RT_REGION, 1, 1}, {RT_REGION, 1, 1}}, {0}},
        ReplacementCase{"PlaceholderGivesWayToTransit", {{RT_PLACEHOLDER, 0, 2}, {RT_DURCHREISE, 0, 2}}, {1}},
        ReplacementCase{"SpecialGivesWayToRegion", {{RT_SPEZIAL, 0, 0}, {RT_REGION, 0, 0}}, {1}},
        ReplacementCase{"PlaceholderNeverReplacesRegion", {{RT_REGION, 3, 0}, {RT_PLACEHOLDER, 3, 0}}, {0}},
        ReplacementCase{"OtherCoordinatesAreOtherKeys", {{RT_REGION, 1, 1}, {RT_REGION, 2, 1}}, {0, 1}}),
    [](const testing::TestParamInfo<ReplacementCase>& info) { return std::string(info.param.name); });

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
  ExpectBounds(BoundsOf(karte), {true, 1, 1, -3, -3});
  karte.Set(MakeRegion(RT_SCHEMEN, 2, 3));
  ExpectBounds(BoundsOf(karte), {true, 1, 3, 3, -3});
}

TEST(KarteBounds, OnlySpecialRegionsAndPlaceholdersLeaveNoBounds)
{
  CKarte karte(nullptr);
  karte.Set(MakeRegion(RT_SPEZIAL, 7, 7));
  karte.Set(MakeRegion(RT_PLACEHOLDER, -9, 4));
  ExpectBounds(BoundsOf(karte), {false, 0, 0, 0, 0});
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
  ExpectBounds(BoundsOf(second), {true, -3, 5, 2, -2});
  ExpectBounds(WorldWindow(), {true, -3, 5, 2, -2});
}

TEST(KarteLookup, AbsentCoordinatesGiveTheSharedUnknownRegion)
{
  CKarte karte(nullptr);
  karte.Set(MakeRegion(RT_REGION, 1, 2));
  CRegion* unknown = karte.GetFromECords(4, 4, 0, false);
  EXPECT_EQ(unknown->m_nTyp, RT_PLACEHOLDER);
  EXPECT_EQ(unknown->m_nX, 0);
  EXPECT_EQ(unknown->m_nY, 0);
  EXPECT_EQ(unknown->m_nZ, 0);
  EXPECT_EQ(unknown->m_poKarte, nullptr);
  EXPECT_EQ(karte.GetFromECords(9, 9, 1, true), unknown);

  EXPECT_EQ(karte.GetFromECords(1, 2, 0, false), karte.m_coMap.at({1, 2, 0}));
}

}  // namespace
