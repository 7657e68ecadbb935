#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "report/GameData.h"
#include "support/SmallWorld.h"

namespace {

class BauwerkTyp : public SmallWorld {
protected:
  std::string XTyp(const std::string& typ, int size)
  {
    CBauwerk building(Stream("BURG 1\n\"" + typ + "\";Typ\n" + std::to_string(size) + ";Groesse\n"), 100);
    return building.XTyp();
  }
};

TEST_F(BauwerkTyp, OldReportsNameCastlesBySizeWithoutATable)
{
  g_bIsRealBuildingType = false;
  const std::pair<int, const char*> classes[] = {
      {0, "Befestigung"}, {1, "Grundmauern"}, {2, "Befestigung"}, {9, "Befestigung"}, {10, "Turm"},
      {49, "Turm"},       {50, "Burg"},       {249, "Burg"},      {250, "Festung"},   {1249, "Festung"},
      {1250, "Zitadelle"},
  };
  for (const auto& [size, name] : classes) EXPECT_EQ(XTyp("Burg", size), name) << size;
  EXPECT_EQ(XTyp("Leuchtturm", 300), "Leuchtturm");
}

TEST_F(BauwerkTyp, OldReportsTakeTheClassFromTheCastleTable)
{
  g_bIsRealBuildingType = false;
  CBurgInfo::Lookup("Burg");  // loads the table
  const std::pair<int, const char*> classes[] = {
      {1, "Grundmauern"}, {2, "Handelsposten"}, {10, "Befestigung"}, {250, "Burg"}, {7000, "Zitadelle"},
  };
  for (const auto& [size, name] : classes) EXPECT_EQ(XTyp("burg", size), name) << size;
}

// An old report read beside a newer one names its own castles by size, and
// none of the newer one's.
TEST_F(BauwerkTyp, EachBuildingKeepsTheAgeOfItsReport)
{
  g_bIsRealBuildingType = false;
  CBauwerk old(Stream("BURG 1\n\"Burg\";Typ\n300;Groesse\n"), 100);
  g_bIsRealBuildingType = true;
  CBauwerk newer(Stream("BURG 2\n\"Burg\";Typ\n300;Groesse\n"), 100);
  EXPECT_EQ(old.XTyp(), "Festung");
  EXPECT_EQ(newer.XTyp(), "Burg");
  g_bIsRealBuildingType = false;
  EXPECT_EQ(newer.XTyp(), "Burg");
}

TEST_F(BauwerkTyp, RealTypesStandAsRead)
{
  EXPECT_EQ(XTyp("Burg", 5), "Burg");
  EXPECT_EQ(XTyp("Schiffswerft", 5), "Schiffswerft");
}

}  // namespace
