// The hidden option "-insel": one CR's map on standard output, its islands
// counted, and the run ends with status 1.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "support/MapRows.h"
#include "support/RunBinary.h"

namespace {

// Runs the program with "-insel" and checks its exit status, standard output and standard error. A
// small map is compared with a stored file, while real reports are checked only for the shape of
// the map and a positive island count. Status 1 is expected of good runs and failed reads alike,
// so only the two streams tell them apart.
const std::string kShared = PRAVLIN_REPORTS_DIR;
const std::string kData = std::string(PRAVLIN_TEST_DATA) + "/template";

// Two islands: three land regions around the ocean, and a glacier apart.
TEST(IslandTest, PrintsTheMapAndCountsTheIslands)
{
  const BinaryRun run = RunProgram({"--cfgpath", PRAVLIN_CONFIG_DIR, "-insel", "maps/own.cr", "x.cr"}, kData);
  EXPECT_EQ(run.m_nStatus, 1);
  EXPECT_EQ(run.m_sOut, Contents(kData + "/maps/insel.expected"));
  // The times vary from run to run, so digits stand in for them. The two lines must follow each
  // other directly: a line about "x.cr" between them would fail the match.
  const std::regex trace(R"(\nlese 'maps/own\.cr'\.\.\. \([0-9]+\.[0-9]{2} sek\.\)\n)"
                         R"(ermittle Inseln\.\.\. 2 gefunden\. \([0-9]+\.[0-9]{2} sek\.\)\n$)");
  EXPECT_TRUE(std::regex_search(run.m_sErr, trace)) << run.m_sErr;
}

TEST(IslandTest, QuietRunAndUnreadableFile)
{
  const BinaryRun quiet = RunProgram({"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "-insel", "maps/own.cr"}, kData);
  EXPECT_EQ(quiet.m_nStatus, 1);
  EXPECT_EQ(quiet.m_sErr, "");

  // "-q" drops the progress lines, as the run above shows, but not the read error.
  const BinaryRun missing = RunProgram({"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "-insel", "fehlt.cr"}, kData);
  EXPECT_EQ(missing.m_nStatus, 1);
  EXPECT_EQ(missing.m_sOut, "");
  EXPECT_EQ(missing.m_sErr, "Fehler beim Einlesen! 'fehlt.cr' gibt es nicht: No such file or directory.\n");
}

class SharedReportIslands : public testing::TestWithParam<const char*> {};

TEST_P(SharedReportIslands, MapOnStandardOutput)
{
  const BinaryRun run = RunProgram({"--cfgpath", PRAVLIN_CONFIG_DIR, "-insel", kShared + "/" + GetParam()}, kShared);
  EXPECT_EQ(run.m_nStatus, 1);
  ExpectMapShape(run.m_sOut, " ");
  // The leading [1-9] rejects a count of 0.
  EXPECT_TRUE(std::regex_search(run.m_sErr, std::regex(R"(ermittle Inseln\.\.\. [1-9][0-9]* gefunden\.)")))
      << run.m_sErr;
}

INSTANTIATE_TEST_SUITE_P(Reports, SharedReportIslands,
                         testing::Values("1000-demo.cr", "334-42.cr", "drachensgrab-9.cr",
                                         "latin1-and-merge/tc009_125_Eiskappe.cr"));

}  // namespace
