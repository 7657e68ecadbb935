// Built-in functions end to end: a hook that uses patterns, texts, numbers,
// a file and a process writes its lines into the head of a real template,
// and "-xn" reads the rule file that names come from.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "support/BuildTime.h"
#include "support/RunBinary.h"
#include "support/TempDir.h"

namespace {

const std::string kFuncs = std::string(PRAVLIN_TEST_DATA) + "/template/funcs";
const std::string kDemo = std::string(PRAVLIN_REPORTS_DIR) + "/1000-demo.cr";

/// The lines from the one that starts with first to the one that starts with last.
std::string Section(const std::string& text, const std::string& first, const std::string& last)
{
  const std::size_t from = text.find("\n" + first);
  const std::size_t to = text.find("\n" + last, from == std::string::npos ? 0 : from);
  if (from == std::string::npos || to == std::string::npos) return "";
  return text.substr(from + 1, text.find('\n', to + 1) - from);
}

TEST(ScriptFunctions, AHookWritesWhatTheFunctionsGaveIntoTheTemplate)
{
  const TempDir dir;
  const BinaryRun run = RunProgram(
      {"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "-xn", kFuncs + "/namen.txt", "-i", kFuncs + "/funcs.mc", kDemo},
      dir.Path(""));
  EXPECT_EQ(run.m_nStatus, 0) << run.m_sErr;
  EXPECT_EQ(Section(run.m_sOut, " ; Anfang", " ; Ende"), Contents(kFuncs + "/funcs.expected"));
  EXPECT_EQ(Contents(dir.Path("notiz.txt")), "Zeile eins\nzwei; mit Semikolon\n");
}

TEST(ScriptFunctions, TheRuleFileIsReadWithItsTrace)
{
  const TempDir dir;
  const std::string rules = dir.Write("regeln.txt", "$a = [x\n");
  const BinaryRun run = RunProgram({"--cfgpath", PRAVLIN_CONFIG_DIR, "-to", "trace.txt", "-xn", rules, kDemo}, dir.Path(""));
  EXPECT_EQ(run.m_nStatus, 0) << run.m_sErr;
  EXPECT_NE(run.m_sErr.find(rules + "(1) : FEHLER: Fehlerhafter Namensausdruck (Erwartete '|' oder ']' aber fand "
                                    "beides nicht!)!\n"),
            std::string::npos)
      << run.m_sErr;
  const std::regex trace("lese '" + rules + "'\\.\\.\\. \\([0-9]+\\.[0-9]{2} sek\\.\\)\n");
  EXPECT_TRUE(std::regex_search(Contents(dir.Path("trace.txt")), trace)) << Contents(dir.Path("trace.txt"));
  EXPECT_EQ(run.m_sErr.find("noch ohne Wirkung"), std::string::npos);
}

// A NUL byte ends a text read from a file, a value file or a process; it
// never joins a line of the template to the next one.
TEST(ScriptFunctions, TextsWithANulByteEndThereAndKeepTheirLines)
{
  const std::string dir = std::string(PRAVLIN_TEST_DATA) + "/template/nul";
  const BinaryRun run = RunProgram({"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "-i", "nul.mc", "../../driver/small.cr"}, dir);
  EXPECT_EQ(run.m_nStatus, 0) << run.m_sErr;
  EXPECT_EQ(WithoutBuildTime(run.m_sOut), Contents(dir + "/nul.expected"));
}

}  // namespace
