/*
 * Checks that CGrenze fills its fields from the lines after a GRENZE header, keeps unknown tags as
 * values and leaves the stream at the next block.
 */
#include "report/Grenze.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/CrFixture.h"

namespace {

using GrenzeTest = CrFixture;

TEST_F(GrenzeTest, ReadsTheTagsInAnyCaseAndStopsAtTheNextBorder)
{
  CReportStream& stream = Stream(
      "GRENZE 17\n"
      "\"Straße\";typ\n"
      "3;richtung\n"
      "40;prozent\n"
      "\"x\";Farbe\n"
      "EFFECTS\n"
      "\"glatt\"\n"
      "GRENZE 18\n");
  CGrenze border(stream);
  EXPECT_EQ(border.m_sTyp, "Straße");
  EXPECT_EQ(border.m_nRichtung, 3);
  EXPECT_EQ(border.m_nProzent, 40);
  EXPECT_EQ(border.m_coEffects, std::vector<std::string>{"glatt"});
  EXPECT_EQ(border.GetValue("Farbe", CValue()).m_sValue, "x");
  // Farbe stands in the fifth line of the text, counted with the header, hence the (5).
  EXPECT_EQ(Messages(),
            std::vector<std::string>{stream.m_sFileName + "(5) : Warnung: Unbekannte Feldkennung: Farbe\n"});
  EXPECT_EQ(stream.m_sValue, "GRENZE");
  EXPECT_EQ(stream.m_coNumbers, std::vector<int>{18});
}

TEST_F(GrenzeTest, WithoutDirectionItHasNone)
{
  // The quoted 3 is a string and not a number, so the direction stays at -1.
  CGrenze border(Stream("GRENZE 1\n\"3\";Richtung\n"));
  EXPECT_EQ(border.m_nRichtung, -1);
  EXPECT_EQ(border.m_nProzent, 0);
}

}  // namespace
