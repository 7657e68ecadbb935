// Scripts run by the program itself: what their commands put into the
// template, and the run-time limit that ends them.

#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "foundation/RegExp.h"
#include "support/BuildTime.h"
#include "support/RunBinary.h"

namespace {

const std::string kHooks = std::string(PRAVLIN_TEST_DATA) + "/template/hooks";
const std::string kDemo = std::string(PRAVLIN_REPORTS_DIR) + "/1000-demo.cr";

TEST(MetaScript, SortedArraysGoBelowTheTemplate)
{
  const BinaryRun plain = RunProgram({"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", kDemo}, kHooks);
  const BinaryRun sorted = RunProgram({"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "-i", "sortiert.mc", kDemo}, kHooks);
  ASSERT_EQ(plain.m_nStatus, 0);
  EXPECT_EQ(sorted.m_nStatus, 0);
  EXPECT_EQ(sorted.m_sErr, plain.m_sErr);  // no message of the script
  // The template without the script, with the script on the command line
  // and its lines after the last region.
  std::string expected = WithoutBuildTime(plain.m_sOut);
  const std::string call = " ; Aufruf: -q " + kDemo + "\n";
  ASSERT_NE(expected.find(call), std::string::npos);
  expected.replace(expected.find(call), call.size(), " ; Aufruf: -q -i sortiert.mc " + kDemo + "\n");
  ASSERT_EQ(expected.substr(expected.size() - 12), " NAECHSTER\n\n");
  expected +=
      " ; 3\n"
      " ; 12\n"
      " ; Axt\n"
      " ; Bogen\n"
      " ; Schwert\n"
      "\n"
      " ; 40\n"
      " ; 7\n"
      " ; 7\n"
      " ; -2\n";
  EXPECT_EQ(WithoutBuildTime(sorted.m_sOut), expected);
}

TEST(MetaScript, RunTimeLimitEndsAnEndlessHook)
{
  const std::time_t start = std::time(nullptr);
  const BinaryRun run = RunProgram({"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "--limit-runtime", "1", "-i", "endlos.mc",
                                    std::string(PRAVLIN_TEST_DATA) + "/driver/small.cr"},
                                   kHooks);
  EXPECT_LE(std::time(nullptr) - start, 5);
  EXPECT_EQ(run.m_nStatus, 1);
  // The check counts whole seconds: a limit of 1 ends after 2 or more.
  EXPECT_TRUE(CRegExp::Match(run.m_sErr, "^FEHLER: Abbruch durch zu lange Skriptlaufzeit nach [2-9] Sekunden!\n"))
      << run.m_sErr;
}

}  // namespace
