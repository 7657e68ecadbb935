// Text maps of a window of the hex grid: cells, row labels, rulers, grid.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "foundation/Output.h"
#include "report/Karte.h"
#include "report/Region.h"
#include "support/MergeWorld.h"
#include "support/TempDir.h"

namespace {

class TextMap : public MergeWorld {
protected:
  TextMap() { COutput::SetTarget("karte", new COutput(m_sPath, false)); }

  /// What the map printed to the channel "karte".
  std::string Printed() const { return Contents(m_sPath); }

  TempDir m_files;
  const std::string m_sPath = m_files.Path("karte.txt");
  CKarte m_oEmpty{nullptr};
};

// The map's own copy wins over the database's best copy; what the map lacks
// comes from the database, else the guide grid shows through.
TEST_F(TextMap, WindowOfTheMapsBounds)
{
  CReport* own = Report(10, 1);
  Region(own, "Ebene", 0, 0)->m_bOwnUnits = true;
  Region(own, "Wald", 1, 0, 0, RT_PLACEHOLDER);
  Region(own, "Berge", 0, 1);
  Region(own, "Hochland", 1, 2);
  Region(own, "Gletscher", -1, -2);
  Region(own, "Ebene", 2, -1, 0, RT_SCHEMEN);
  Region(own, "Ozean", -1, 1, 0, RT_SPEZIAL)->m_sName = "Ozean";
  Region(own, "Ozean", -2, 1, 0, RT_SPEZIAL)->m_sName = "Wirbel";
  CReport* other = Report(10, 2);
  Region(other, "Sumpf", 1, 1);
  Region(other, "Ebene", 1, 0);
  Merge();

  own->m_poKarte->DumpFullMap("karte", "X");
  EXPECT_EQ(Printed(),
            "X     - - - - - | + + + \n"
            "X     5 4 3 2 1 0 1 2 3 \n"
            "X +2           / h      +2 \n"
            "X +1      ? . b s       +1 \n"
            "X +0 - - - - E w - - -  +0 \n"
            "X -1        /   ?       -1 \n"
            "X -2     g /            -2 \n"
            "X     - - | + + + + + + \n"
            "X     2 1 0 1 2 3 4 5 6 \n");
}

// Rulers of two digits, '/' every tenth game x and '-' along row 10; an
// empty prefix still starts every line with its blank.
TEST_F(TextMap, GuideGridWhereNoRegionIsKnown)
{
  m_oEmpty.DumpMap("karte", 15, 10, 5, 3, "");
  EXPECT_EQ(Printed(),
            "     + + + + + + \n"
            "     0 0 0 1 1 1 \n"
            "     7 8 9 0 1 2 \n"
            " +11      /     +11 \n"
            " +10 - - / - -  +10 \n"
            "  +9    /        +9 \n"
            "     + + + + + + \n"
            "     0 1 1 1 1 1 \n"
            "     9 0 1 2 3 4 \n");
}

struct LabelCase {
  int cy;
  int h;
  const char* topLabel;
  const char* bottomLabel;
};

void PrintTo(const LabelCase& c, std::ostream* out) { *out << "rows around " << c.cy << ", height " << c.h; }

class TextMapLabels : public TextMap, public testing::WithParamInterface<LabelCase> {};

// The labels are as wide as the widest of the bottom row and the ruler row
// above the top, with the sign.
TEST_P(TextMapLabels, RowsAreLabelledOnBothSides)
{
  const LabelCase& c = GetParam();
  m_oEmpty.DumpMap("karte", 0, c.cy, 3, c.h, nullptr);
  const std::string printed = Printed();
  const std::string top = std::string(c.topLabel);
  const std::string bottom = std::string(c.bottomLabel);
  EXPECT_NE(printed.find("\n" + top), std::string::npos) << printed;
  EXPECT_NE(printed.find(" " + top + "\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find("\n" + bottom), std::string::npos) << printed;
  EXPECT_NE(printed.find(" " + bottom + "\n"), std::string::npos) << printed;
}

INSTANTIATE_TEST_SUITE_P(Widths, TextMapLabels,
                         testing::Values(LabelCase{0, 11, "+5 ", "-5 "}, LabelCase{0, 19, " +9 ", " -9 "},
                                         LabelCase{-50, 101, "  +0 ", "-100 "}, LabelCase{97, 5, " +99 ", " +95 "}));

// Guarded: the numbers of a ruler that shows game x 0 alone have no digits.
TEST_F(TextMap, RulerOfGameXZeroAloneHasNoDigitLine)
{
  m_oEmpty.DumpMap("karte", 0, 0, 1, 1, nullptr);
  EXPECT_EQ(Printed(),
            "    | \n"
            "+0 /  +0 \n"
            "    + \n"
            "    1 \n");
}

// The extra column of a ruler beside an indented row reaches 10 here.
TEST_F(TextMap, RulerDigitLinesCoverItsLastColumn)
{
  m_oEmpty.DumpMap("karte", 9, 0, 3, 3, nullptr);
  EXPECT_EQ(Printed().substr(0, 3 * 12),
            "   + + + + \n"
            "   0 0 0 1 \n"
            "   7 8 9 0 \n");
}

// At the end of the int range the window, its labels and its rulers reach
// beyond it; the places there hold no region.
TEST_F(TextMap, WindowAtTheEndOfTheCoordinateRange)
{
  m_oEmpty.DumpMap("karte", 2147483647, 2147483647, 1, 1, nullptr);
  const std::string printed = Printed();
  EXPECT_EQ(printed.substr(0, printed.find('\n') + 1), "             + \n");
  EXPECT_NE(printed.find("\n+2147483647    +2147483647 \n"), std::string::npos) << printed;
}

// Regions far apart would draw gigabytes: a map beyond ten million cells is left out.
TEST_F(TextMap, MapOfTooManyCellsIsLeftOut)
{
  m_oEmpty.DumpMap("karte", 0, 0, 10000, 10000, "X");
  EXPECT_EQ(Printed(), "XKarte von 10000 x 10000 Feldern ist zu gross (mehr als 10000000) und wird ausgelassen.\n");
}

// Guarded: before any region is read there is no window, of the map or of the world.
TEST_F(TextMap, WithoutRegionsNothingIsPrinted)
{
  m_oEmpty.DumpFullMap("karte", " ; ");
  m_oEmpty.DumpWorldMap("karte", " ; ");
  EXPECT_EQ(Printed(), "");
}

}  // namespace
