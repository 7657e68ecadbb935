// The player's template with another report that holds its own copies of
// the player's group, faction, regions, units and island names, or that
// claims a turn it has no faction for: the player's report decides, in
// either order of the files, and the template is the one the player's
// report gives alone.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/BuildTime.h"
#include "support/EditedFixture.h"
#include "support/RunBinary.h"
#include "support/TempDir.h"

namespace {

const std::string kData = std::string(PRAVLIN_TEST_DATA) + "/precedence";

struct COtherReport {
  const char* m_pcName;
  /// The other report in tests/data/precedence, and the lines a case changes.
  const char* m_pcFile;
  LineReplacements m_coEdits;
};

void PrintTo(const COtherReport& c, std::ostream* out) { *out << c.m_pcName; }

const COtherReport kOtherReports[] = {
    // An ally's copies of the player's group, faction block and region.
    {"ally_copies", "ally.cr", {}},
    // The ally's copy of the player's region claims a turn newer than its report's.
    {"region_turn_next", "turn-ally.cr", {}},
    {"region_turn_highest", "turn-ally.cr", {{"1175;Runde", "2147483647;Runde"}}},
    {"region_turn_far", "turn-ally.cr", {{"1175;Runde", "99999999;Runde"}}},
    // The ally's report holds the player's unit as one of the ally's faction.
    {"unit_claimed", "unit-ally.cr", {}},
    // The same island name spelt otherwise, far from the player's island.
    {"island_spelling", "island-ally.cr", {}},
    // An older report of another faction names the player's island otherwise.
    {"island_older", "old-island.cr", {}},
    // Files without a faction of their own, of turns after the player's.
    {"turn_only", "turn-only.cr", {}},
    {"map_without_faction", "map.cr", {}},
    {"map_without_faction_highest", "map.cr", {{"1175;Runde", "2147483647;Runde"}}},
};

class OwnView : public testing::TestWithParam<COtherReport> {};

/// The template the player's report gives alone, with the call's files.
std::string Expected(const std::string& call)
{
  const std::string alone = " ; Aufruf: -q -p ai3e player.cr\n";
  std::string expected = Contents(kData + "/player.expected");
  EXPECT_NE(expected.find(alone), std::string::npos);
  expected.replace(expected.find(alone), alone.size(), " ; Aufruf: " + call + "\n");
  return expected;
}

TEST_P(OwnView, AnotherReportChangesNoOrderOfThePlayersScripts)
{
  const TempDir dir;
  dir.Write("player.cr", Contents(kData + "/player.cr"));
  dir.Write("other.cr", EditedFixture(kData + "/" + GetParam().m_pcFile, GetParam().m_coEdits));
  for (const std::vector<std::string>& files :
       std::vector<std::vector<std::string>>{{"player.cr", "other.cr"}, {"other.cr", "player.cr"}}) {
    std::vector<std::string> arguments = {"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "-p", "ai3e"};
    std::string call = "-q -p ai3e";
    for (const std::string& file : files) call += " " + file;
    arguments.insert(arguments.end(), files.begin(), files.end());
    const BinaryRun run = RunProgram(arguments, dir.Path(""));
    EXPECT_EQ(run.m_nStatus, 0) << call;
    EXPECT_EQ(WithoutBuildTime(run.m_sOut), Expected(call)) << call;
  }
}

INSTANTIATE_TEST_SUITE_P(Precedence, OwnView, testing::ValuesIn(kOtherReports),
                         [](const auto& info) { return std::string(info.param.m_pcName); });

TEST(OwnViewAlone, ThePlayersReportGivesTheExpectedTemplate)
{
  const BinaryRun run = RunProgram({"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "-p", "ai3e", "player.cr"}, kData);
  EXPECT_EQ(run.m_nStatus, 0);
  EXPECT_EQ(WithoutBuildTime(run.m_sOut), Expected("-q -p ai3e player.cr"));
}

// Without "-p" the player is the faction of the first report of a faction:
// a file without one, named first, chooses nobody.
TEST(OwnViewAlone, AFileWithoutAFactionNamedFirstChoosesNoPlayer)
{
  for (const char* other : {"turn-only.cr", "map.cr"}) {
    const std::string call = std::string("-q ") + other + " player.cr";
    const BinaryRun run = RunProgram({"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", other, "player.cr"}, kData);
    EXPECT_EQ(run.m_nStatus, 0) << other;
    EXPECT_EQ(WithoutBuildTime(run.m_sOut), Expected(call)) << other;
  }
}

}  // namespace
