// The player's run with an ally's report merged in, end to end: what the
// ally's report says of itself changes nothing of the player's template.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/BuildTime.h"
#include "support/PasswordHint.h"
#include "support/RunBinary.h"
#include "support/TempDir.h"

namespace {

const std::string kData = std::string(PRAVLIN_TEST_DATA) + "/ally";

BinaryRun RunQuietly(std::vector<std::string> arguments)
{
  arguments.insert(arguments.begin(), {"--cfgpath", PRAVLIN_CONFIG_DIR, "-q"});
  return RunProgram(arguments, kData);
}

// The player's report reads its unit numbers in base 36; an ally's report in
// base 10, before or after it, leaves the meta line's unit where it stands.
TEST(AllyReports, AnAllysNumberBaseIsItsOwn)
{
  const std::vector<std::vector<std::string>> runs = {
      {"player.cr"}, {"player.cr", "base10.cr"}, {"base10.cr", "player.cr"}};
  const std::string alone = " ; Aufruf: -q -p ya player.cr\n";
  for (const std::vector<std::string>& files : runs) {
    std::vector<std::string> arguments = {"-p", "ya"};
    std::string call = " ; Aufruf: -q -p ya";
    for (const std::string& file : files) call += " " + file;
    arguments.insert(arguments.end(), files.begin(), files.end());
    std::string expected = Contents(kData + "/player.expected");
    ASSERT_NE(expected.find(alone), std::string::npos);
    expected.replace(expected.find(alone), alone.size(), call + "\n");
    const BinaryRun run = RunQuietly(arguments);
    EXPECT_EQ(run.m_nStatus, 0) << call;
    EXPECT_EQ(WithoutBuildTime(run.m_sOut), expected) << call;
    EXPECT_EQ(run.m_sErr, PasswordHint("ya")) << call;
  }
}

// A report of another game than the player's is not merged: the run names
// it and both games and writes no template, whichever file comes first.
TEST(AllyReports, AReportOfAnotherGameIsRefused)
{
  const std::string refusal =
      "FEHLER: 'evil.cr' ist ein Report des Spiels 'Evil', der Report 'player.cr' der Partei ya einer des Spiels "
      "'Eressea': Reports verschiedener Spiele werden nicht zusammen gelesen, es wurde keine Zugvorlage geschrieben!\n";
  const std::vector<std::vector<std::string>> runs = {{"player.cr", "evil.cr"}, {"evil.cr", "player.cr"}};
  for (const std::vector<std::string>& files : runs) {
    std::vector<std::string> arguments = {"-p", "ya"};
    arguments.insert(arguments.end(), files.begin(), files.end());
    const BinaryRun run = RunQuietly(arguments);
    EXPECT_EQ(run.m_nStatus, 1) << files.front();
    EXPECT_EQ(run.m_sOut, "") << files.front();
    EXPECT_NE(run.m_sErr.find(refusal), std::string::npos) << run.m_sErr;
  }
}

// "-gr" chooses among the groups of the faction whose template is written,
// not the lowest-numbered group of that name in any report.
TEST(AllyReports, GroupChoiceTakesTheFactionsOwnGroup)
{
  const BinaryRun run = RunQuietly({"-p", "ya", "-gr", "Handel", "player.cr", "groups.cr"});
  EXPECT_EQ(run.m_nStatus, 0);
  EXPECT_EQ(WithoutBuildTime(run.m_sOut), Contents(kData + "/group.expected"));
}

// A table of the region's units, dumped in the unit hook into the unit's
// orders, keeps a unit's name report text: ECheck does not read it as its word.
TEST(AllyReports, ATableDumpedInTheUnitHookKeepsReportText)
{
  const BinaryRun run = RunQuietly({"-p", "ya", "-i", "table.mc", "player.cr", "base10.cr"});
  EXPECT_EQ(run.m_nStatus, 0);
  EXPECT_EQ(WithoutBuildTime(run.m_sOut), Contents(kData + "/table.expected"));
}

}  // namespace
