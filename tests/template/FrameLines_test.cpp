// Which header lines the server reads as a unit's "EINHEIT" line or a
// region's "REGION" line.

#include "template/FrameLines.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameLines, UnitLineIsTheKeywordAndTheUnitsNumber)
{
  struct Case {
    const char* line;
    bool frame;
  };
  // Unit 100, written "2s" in base 36.
  const Case cases[] = {
      {"EINHEIT 2s;  Erster [2,30$]", true},
      {"EINHEIT 2s", true},
      {"  einheit\t2S ; Notiz", true},
      {"Ein 2s", true},
      {"EINH 02s", true},
      {"EINHEIT\xA0" "2s", true},
      {"EI 2s", false},
      {"EINHEITEN 2s", false},
      {"EINHEIT 2t", false},
      {"EINHEIT 2s3", false},
      {"EINHEIT", false},
      {"EINHEIT;2s", false},
      {"EINHEIT aus Skript", false},
      {"; EINHEIT 2s", false},
      {"ERESSEA 2s", false},
      {"EINHEIT -2s", false},
      {"TEMP 2s", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsUnitFrame(c.line, 100, 36), c.frame) << c.line;
  EXPECT_TRUE(IsUnitFrame("EINHEIT 100", 100, 10));
  EXPECT_FALSE(IsUnitFrame("EINHEIT 2s", 100, 10));
  EXPECT_TRUE(IsUnitFrame("EINHEIT 100", 100, 99));  // a base no number has is decimal
}

TEST(FrameLines, RegionLineIsTheKeywordAndTheCoordinates)
{
  struct Case {
    const char* line;
    int x, y, z;
    bool frame;
  };
  const Case cases[] = {
      {"REGION 3,-4 ; Foo", 3, -4, 0, true},
      {"REGION 3,-4,1 ; Foo", 3, -4, 1, true},
      {"reg 3 -4 Foo", 3, -4, 0, true},
      {"REGION 3, -4", 3, -4, 0, true},
      {"REGION 3,-4,7", 3, -4, 0, true},  // the main plane needs no third figure
      {"REGION 3,-4", 3, -4, 1, false},
      {"REGION 3,4", 3, -4, 0, false},
      {"REGION 3", 3, 0, 0, false},
      {"REGION aus Skript", 0, 0, 0, false},
      {"REGION; Astralebene", 0, 0, 0, false},
      {"RE 0,0", 0, 0, 0, false},
      {" ; Foo (0,0)", 0, 0, 0, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsRegionFrame(c.line, c.x, c.y, c.z), c.frame) << c.line;
}

}  // namespace
