// The player's template with an ally's report that holds its own copies of
// the player's group, faction and region: the player's report decides, in
// either order of the files.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/BuildTime.h"
#include "support/RunBinary.h"
#include "support/TempDir.h"

namespace {

const std::string kData = std::string(PRAVLIN_TEST_DATA) + "/precedence";

TEST(OwnView, AnAllysCopiesChangeNoOrderOfThePlayersScripts)
{
  const std::vector<std::vector<std::string>> runs = {{"player.cr"}, {"player.cr", "ally.cr"}, {"ally.cr", "player.cr"}};
  const std::string alone = " ; Aufruf: -q -p ai3e player.cr\n";
  for (const std::vector<std::string>& files : runs) {
    std::vector<std::string> arguments = {"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "-p", "ai3e"};
    std::string call = " ; Aufruf: -q -p ai3e";
    for (const std::string& file : files) call += " " + file;
    arguments.insert(arguments.end(), files.begin(), files.end());
    std::string expected = Contents(kData + "/player.expected");
    ASSERT_NE(expected.find(alone), std::string::npos);
    expected.replace(expected.find(alone), alone.size(), call + "\n");
    const BinaryRun run = RunProgram(arguments, kData);
    EXPECT_EQ(run.m_nStatus, 0) << call;
    EXPECT_EQ(WithoutBuildTime(run.m_sOut), expected) << call;
  }
}

}  // namespace
