/*
 * Reads short hand-written BURG blocks through the CBauwerk constructor and checks the result.
 * Known tags end up in fields, others in the generic values that GetValue answers, and an unknown
 * tag also gives a message. The constructor leaves the stream at the first line that is not its
 * own, which the tests check through the stream afterwards.
 */
#include "report/Bauwerk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Flags.h"
#include "support/CrFixture.h"

namespace {

using BauwerkTest = CrFixture;

TEST_F(BauwerkTest, ReadsItsTagsAndEffectsAndStopsAtTheNextUnit)
{
  CReportStream& stream = Stream(
      "BURG 77\n"
      "\"Burg\";Typ\n"
      "\"Feste\";Name\n"
      "\"alt\";Beschr\n"
      "12;Groesse\n"
      "101;Besitzer\n"
      "5;Partei\n"
      "303;Belagerer\n"
      "\"Turm\";wahrerTyp\n"
      "\"gross\";Groesse\n"
      "4;Fremd\n"
      "EFFECTS\n"
      "\"Nebel\"\n"
      "\"Zauber\"\n"
      "EINHEIT 5\n");
  CBauwerk building(stream, 412);
  EXPECT_EQ(building.m_nNummer, 77);
  EXPECT_EQ(building.m_sTyp, "Burg");
  EXPECT_EQ(building.m_sName, "Feste");
  EXPECT_EQ(building.m_sBeschr, "alt");
  // The string line of a number tag is passed over.
  EXPECT_EQ(building.m_nGroesse, 12);
  EXPECT_EQ(building.m_nBesitzer, 101);
  EXPECT_EQ(building.m_nPartei, 5);
  EXPECT_EQ(building.m_nBelagerer, 303);
  EXPECT_EQ(building.m_coEffects, (std::vector<std::string>{"Nebel", "Zauber"}));
  EXPECT_EQ(building.GetValue("runde", CValue()).m_nValue, 412);
  EXPECT_EQ(building.GetValue("wahrerTyp", CValue()).m_sValue, "Turm");
  EXPECT_EQ(building.GetValue("Fremd", CValue()).m_nValue, 4);
  EXPECT_EQ(Messages(),
            std::vector<std::string>{stream.m_sFileName + "(11) : Warnung: Unbekannte Feldkennung: Fremd\n"});
  EXPECT_FALSE(stream.m_bEOF);
  EXPECT_EQ(stream.m_sValue, "EINHEIT");
}

TEST_F(BauwerkTest, UpkeepComesFromTheBuildingsChapterUnlessTheReportGivesIt)
{
  struct Case {
    const char* lines;
    int upkeep;
  };
  // Taverne of size 4 gives 20, so 5 per point. A reported 0 counts as not given, while -7 is
  // taken as it stands and not multiplied. A type without a figure gives 0.
  const Case cases[] = {
      {"\"Leuchtturm\";Typ\n4;Groesse\n", 100},
      // A negative figure in the chapter is per size point.
      {"\"Taverne\";Typ\n4;Groesse\n", 20},
      {"\"Taverne\";Typ\n4;Groesse\n0;Unterhalt\n", 20},
      {"\"Taverne\";Typ\n4;Groesse\n7;Unterhalt\n", 7},
      {"\"Taverne\";Typ\n4;Groesse\n-7;Unterhalt\n", -7},
      {"\"Monument\";Typ\n4;Groesse\n", 0},
      {"\"Zelt\";Typ\n4;Groesse\n", 0},
      {"", 0},
  };
  for (const Case& test : cases) {
    CReportStream& stream = Stream(std::string("BURG 1\n") + test.lines);
    EXPECT_EQ(CBauwerk(stream, 1).m_nUnterhalt, test.upkeep) << test.lines;
    EXPECT_TRUE(stream.m_bEOF);
  }
}

TEST_F(BauwerkTest, SilentTagsStillStoreTheLine)
{
  // With this flag set the unknown tag gives no message.
  g_coFlags.insert(28);
  CBauwerk building(Stream("BURG\n\"x\";Fremd\n"), 1);
  EXPECT_EQ(building.m_nNummer, 0);
  EXPECT_EQ(building.GetValue("Fremd", CValue()).m_sValue, "x");
  EXPECT_TRUE(Messages().empty());
}

}  // namespace
