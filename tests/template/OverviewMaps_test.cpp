// The maps of the template head: "-kk" the base report's extent, "--kkall"
// the world of all reports read.

#include <gtest/gtest.h>

#include <string>

#include "support/BuildTime.h"
#include "support/MapRows.h"
#include "support/RunBinary.h"

namespace {

const std::string kShared = PRAVLIN_REPORTS_DIR;
const std::string kData = std::string(PRAVLIN_TEST_DATA) + "/template";

/// The lines after the heading up to the empty line that ends the map.
std::string MapAfter(const std::string& text, const std::string& heading)
{
  const std::string line = "\n ; " + heading + ":\n";
  const std::size_t start = text.find(line);
  if (start == std::string::npos) return "";
  const std::size_t from = start + line.size();
  return text.substr(from, text.find("\n\n", from) + 1 - from);
}

// The other faction's report widens the world and fills a cell of the own
// map that the own report does not know.
TEST(OverviewMaps, BaseReportAndKnownWorld)
{
  const BinaryRun run = RunProgram(
      {"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "-kk", "--kkall", "-p", "5", "maps/own.cr", "maps/other.cr"}, kData);
  EXPECT_EQ(run.m_nStatus, 0);
  EXPECT_EQ(WithoutBuildTime(run.m_sOut), Contents(kData + "/maps/maps.expected"));
}

// Two regions 200,000 rows apart would draw 100,005 x 200,001 cells.
TEST(OverviewMaps, MapFarBeyondAnyWorldIsLeftOutWithAComment)
{
  const BinaryRun run =
      RunProgram({"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "-kk", "--kkall", "maps/far-apart.cr"}, kData);
  EXPECT_EQ(run.m_nStatus, 0);
  const std::string comment = " ; Karte von 100005 x 200001 Feldern ist zu gross (mehr als 10000000) und wird ausgelassen.\n";
  EXPECT_EQ(MapAfter(run.m_sOut, "Uebersichtskarte"), comment);
  EXPECT_EQ(MapAfter(run.m_sOut, "Karte der bekannten Welt"), comment);

  const BinaryRun island = RunProgram({"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "-insel", "maps/far-apart.cr"}, kData);
  EXPECT_EQ(island.m_sOut, comment.substr(3));
}

class SharedReportMaps : public testing::TestWithParam<const char*> {};

TEST_P(SharedReportMaps, EveryLineOfBothMapsIsAComment)
{
  const BinaryRun run = RunProgram(
      {"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "-kk", "--kkall", "-t", "-g", "-l", kShared + "/" + GetParam()}, kShared);
  EXPECT_EQ(run.m_nStatus, 0);
  for (const char* heading : {"Uebersichtskarte", "Karte der bekannten Welt"}) {
    SCOPED_TRACE(heading);
    ExpectMapShape(MapAfter(run.m_sOut, heading), " ;  ");
  }
}

INSTANTIATE_TEST_SUITE_P(Reports, SharedReportMaps,
                         testing::Values("1000-demo.cr", "1234-bLa.cr", "334-42.cr", "drachensgrab-9.cr",
                                         "latin1-and-merge/tc001_550-bsp.cr", "latin1-and-merge/tc006_550-expl.cr",
                                         "latin1-and-merge/tc007_550-bsp.cr", "latin1-and-merge/tc007_550-foo.cr",
                                         "latin1-and-merge/tc007_551-bsp.cr",
                                         "latin1-and-merge/tc007_merged_550-bsp_550-foo_551-bsp.cr"));

}  // namespace
