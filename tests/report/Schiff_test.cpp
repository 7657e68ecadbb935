/*
 * Feeds short report texts to the CSchiff constructor and checks the members, stored values and
 * warnings that result. The fixture's Stream wraps the text, the constructor consumes the ship's
 * lines from it, and Messages collects the warnings printed on the way. Tags with a member of
 * their own land there, while others are looked up by name through GetValue.
 */
#include "report/Schiff.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Flags.h"
#include "support/CrFixture.h"

namespace {

using SchiffTest = CrFixture;

TEST_F(SchiffTest, ReadsItsTagsAndStopsAtAHeaderOfTheRegion)
{
  CReportStream& stream = Stream(
      "SCHIFF 12\n"
      "\"Wellenreiter\";Name\n"
      "\"schnell\";Beschr\n"
      "\"Karavelle\";Typ\n"
      "3;Anzahl\n"
      "25;Schaden\n"
      "80;Prozent\n"
      "1001;Kapitaen\n"
      "7;Partei\n"
      "2;Kueste\n"
      "250;Groesse\n"
      "\"Boot\";wahrerTyp\n"
      "EFFECTS\n"
      "\"leck\"\n"
      "EINHEIT 1001\n");
  CSchiff ship(stream, 334);
  EXPECT_EQ(ship.m_nNummer, 12);
  EXPECT_EQ(ship.m_sName, "Wellenreiter");
  EXPECT_EQ(ship.m_sBeschr, "schnell");
  EXPECT_EQ(ship.m_sTyp, "Karavelle");
  EXPECT_EQ(ship.m_nAnzahl, 3);
  EXPECT_EQ(ship.m_nSchaden, 25);
  EXPECT_EQ(ship.m_nProzent, 80);
  EXPECT_EQ(ship.m_nKapitaen, 1001);
  EXPECT_EQ(ship.m_nPartei, 7);
  EXPECT_EQ(ship.m_nKueste, 2);
  EXPECT_FALSE(ship.m_bHasLadung);
  EXPECT_EQ(ship.m_nLadung, 0);
  // Tags without a member of their own keep their text or number under the tag's name. The turn
  // has no line in the block; it comes from the constructor's second argument.
  EXPECT_EQ(ship.GetValue("Groesse", CValue()).m_nValue, 250);
  EXPECT_EQ(ship.GetValue("wahrerTyp", CValue()).m_sValue, "Boot");
  EXPECT_EQ(ship.GetValue("runde", CValue()).m_nValue, 334);
  EXPECT_EQ(ship.m_coEffects, std::vector<std::string>{"leck"});
  EXPECT_TRUE(Messages().empty());
  // The next header must stay current in the stream, because whoever reads the following block
  // starts from it.
  EXPECT_EQ(stream.m_sValue, "EINHEIT");
}

TEST_F(SchiffTest, WithoutTagsItIsOneShipOffTheCoast)
{
  CSchiff ship(Stream("SCHIFF\n"), 1);
  EXPECT_EQ(ship.m_nNummer, 0);
  EXPECT_EQ(ship.m_nAnzahl, 1);
  EXPECT_EQ(ship.m_nKueste, -1);
  EXPECT_FALSE(ship.m_bHasLadung);
}

TEST_F(SchiffTest, CargoRoundsUpAndCapacityDownAndStayAsValues)
{
  struct Case {
    const char* line;
    int ladung;
    int maxLadung;
    bool hasLadung;
  };
  // cargo and capacity come in hundredths, Ladung and MaxLadung in whole units. Cargo 12345 is
  // 123.45 and becomes 124, while capacity 49999 is 499.99 and becomes 499. The INT_MAX row allows
  // no adding of 99 before the division, as that would overflow. Text instead of a number leaves
  // the member at 0 and m_bHasLadung false.
  const Case cases[] = {
      {"12345;cargo", 124, 0, true},
      {"100;cargo", 1, 0, true},
      {"101;cargo", 2, 0, true},
      {"0;cargo", 0, 0, true},
      {"-150;cargo", 0, 0, true},
      {"2147483647;cargo", 21474837, 0, true},
      {"50000;capacity", 0, 500, true},
      {"49999;capacity", 0, 499, true},
      {"4750;capacity", 0, 47, true},
      {"-150;capacity", 0, -2, true},
      {"\"viel\";cargo", 0, 0, false},
      {"\"viel\";capacity", 0, 0, false},
      {"1234;Ladung", 1234, 0, true},
      {"5000;MaxLadung", 0, 5000, true},
      {"\"voll\";Ladung", 0, 0, false},
  };
  for (const Case& test : cases) {
    CSchiff ship(Stream(std::string("SCHIFF 1\n") + test.line + "\n"), 1);
    EXPECT_EQ(ship.m_nLadung, test.ladung) << test.line;
    EXPECT_EQ(ship.m_nMaxLadung, test.maxLadung) << test.line;
    EXPECT_EQ(ship.m_bHasLadung, test.hasLadung) << test.line;
  }
  // The rounding touches only the members: GetValue still gives the raw 12345, and text that was
  // unusable as a number.
  CSchiff ship(Stream("SCHIFF 1\n12345;cargo\n\"viel\";capacity\n"), 1);
  EXPECT_EQ(ship.GetValue("cargo", CValue()).m_nValue, 12345);
  EXPECT_EQ(ship.GetValue("capacity", CValue()).m_sValue, "viel");
  EXPECT_TRUE(Messages().empty());
}

// The room left is what fits: its hundredths rounded down, not the rounded
// capacity less the rounded cargo.
TEST_F(SchiffTest, RoomLeftIsRoundedDown)
{
  struct Case {
    const char* lines;
    long long frei;
  };
  // With 4750 and 1250 the difference is 3500 hundredths, so 35; subtracting the rounded 47 and 13
  // would give 34. Whole units count as hundreds here: 4750 less 13 * 100 leaves 3450, so 34.
  // Negative room rounds away from zero, -50 hundredths to -1.
  const Case cases[] = {
      {"4750;capacity\n1290;cargo\n", 34},  // 34.60
      {"2750;capacity\n2700;cargo\n", 0},   // 0.50
      {"4750;capacity\n1250;cargo\n", 35},  // exactly 35
      {"1000;capacity\n1050;cargo\n", -1},  // 0.50 too much
      {"4750;capacity\n13;Ladung\n", 34},   // 34.50
      {"50;MaxLadung\n20;Ladung\n", 30},
      {"1290;cargo\n", -13},
  };
  for (const Case& test : cases) {
    CSchiff ship(Stream(std::string("SCHIFF 1\n") + test.lines), 1);
    EXPECT_EQ(ship.Frei(), test.frei) << test.lines;
  }
}

TEST_F(SchiffTest, UnknownTagsWarnUnlessConfiguredOrSilenced)
{
  AdditionalTag::Init();
  CSchiff(Stream("SCHIFF 1\n4;speed\n1;fremd\n"), 1);
  EXPECT_EQ(Messages(),
            std::vector<std::string>{m_stream->m_sFileName + "(3) : Warnung: Unbekannte Feldkennung: fremd\n"});
  // Flag 28 suppresses the warning but not the storing, so the list still holds just the earlier
  // message.
  g_coFlags.insert(28);
  CSchiff ship(Stream("SCHIFF 1\n1;fremd\n"), 1);
  EXPECT_EQ(ship.GetValue("fremd", CValue()).m_nValue, 1);
  EXPECT_EQ(Messages().size(), 1u);
}

}  // namespace
