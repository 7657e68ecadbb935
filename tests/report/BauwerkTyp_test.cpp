#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "report/GameData.h"
#include "support/SmallWorld.h"

namespace {

class BauwerkTyp : public SmallWorld {
protected:
  /// The type of a building of an old report, else of a new one.
  std::string XTyp(const std::string& typ, int size, bool old = true)
  {
    CBauwerk building(Stream("BURG 1\n\"" + typ + "\";Typ\n" + std::to_string(size) + ";Groesse\n"), 100, !old);
    return building.XTyp();
  }
};

TEST_F(BauwerkTyp, OldReportsNameCastlesBySizeWithoutATable)
{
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
  CBurgInfo::Lookup("Burg");  // the table, which a test before may have loaded
  CBauwerk old(Stream("BURG 1\n\"Burg\";Typ\n10;Groesse\n"), 100, false);
  CBauwerk newer(Stream("BURG 2\n\"Burg\";Typ\n10;Groesse\n"), 100, true);
  EXPECT_EQ(old.XTyp(), "Befestigung");
  EXPECT_EQ(newer.XTyp(), "Burg");
}

TEST_F(BauwerkTyp, RealTypesStandAsRead)
{
  EXPECT_EQ(XTyp("Burg", 5, false), "Burg");
  EXPECT_EQ(XTyp("Schiffswerft", 5, false), "Schiffswerft");
}

}  // namespace
