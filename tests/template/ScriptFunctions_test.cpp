// Built-in functions end to end: a hook that uses patterns, texts, numbers,
// a file and a process writes its lines into the head of a real template,
// and "-xn" reads the rule file that names come from.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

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
  // The rule lost costs names: the run fails, and says why.
  EXPECT_EQ(run.m_nStatus, 1) << run.m_sErr;
  EXPECT_NE(run.m_sErr.find(rules + "(1) : FEHLER: Fehlerhafter Namensausdruck (Erwartete '|' oder ']' aber fand "
                                    "beides nicht!)!\n"),
            std::string::npos)
      << run.m_sErr;
  const std::regex trace("lese '" + rules + "'\\.\\.\\. \\([0-9]+\\.[0-9]{2} sek\\.\\)\n");
  EXPECT_TRUE(std::regex_search(Contents(dir.Path("trace.txt")), trace)) << Contents(dir.Path("trace.txt"));
  EXPECT_EQ(run.m_sErr.find("noch ohne Wirkung"), std::string::npos);
}

/// The lines of the template that a hook wrote with " ; N " in front.
std::string DrawnLines(const std::string& tmpl)
{
  std::string lines;
  for (std::size_t at = tmpl.find(" ; N "); at != std::string::npos; at = tmpl.find(" ; N ", at + 1)) {
    lines += tmpl.substr(at, tmpl.find('\n', at) + 1 - at);
  }
  return lines;
}

// The seed of "--rseed" fixes the names, wherever "-xn" stands, and the
// names draw nothing from the numbers of random().
TEST(ScriptFunctions, TheSeedFixesTheNamesAndLeavesRandomAlone)
{
  const TempDir dir;
  const std::string rules = dir.Write("regeln.txt", "$b = [a|e|i|o|u|b|d|k|m|n|r|s|t|v|w|z]12:12\n");
  dir.Write("namen.mc", "#proc OnInit\n{\n  #message 'N '+random()+' '+xname('$b',1)+' '+random()\n}\n");
  dir.Write("zahlen.mc", "#proc OnInit\n{\n  #message 'N '+random()+' '+random()\n}\n");
  const auto drawn = [&](std::vector<std::string> words) {
    words.insert(words.begin(), {"--cfgpath", PRAVLIN_CONFIG_DIR, "-q"});
    words.push_back(kDemo);
    const BinaryRun run = RunProgram(words, dir.Path(""));
    EXPECT_EQ(run.m_nStatus, 0) << run.m_sErr;
    return DrawnLines(run.m_sOut);
  };
  const std::string seeded = drawn({"--rseed", "9", "-xn", rules, "-i", "namen.mc"});
  const std::regex shape(" ; N ([0-9]+) [a-z]{12} ([0-9]+)\n");
  std::smatch numbers;
  ASSERT_TRUE(std::regex_match(seeded, numbers, shape)) << seeded;
  EXPECT_EQ(drawn({"-xn", rules, "--rseed", "9", "-i", "namen.mc"}), seeded);
  EXPECT_NE(drawn({"--rseed", "10", "-xn", rules, "-i", "namen.mc"}), seeded);
  EXPECT_EQ(drawn({"--rseed", "9", "-i", "zahlen.mc"}),
            " ; N " + numbers[1].str() + " " + numbers[2].str() + "\n");
}

// A line read from a file or a process keeps its NUL byte, which the
// template shows as "^@"; a value file's text ends there. Neither joins a
// line of the template to the next one.
TEST(ScriptFunctions, TextsWithANulByteKeepTheirLines)
{
  const std::string dir = std::string(PRAVLIN_TEST_DATA) + "/template/nul";
  const BinaryRun run = RunProgram({"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "-i", "nul.mc", "../../driver/small.cr"}, dir);
  EXPECT_EQ(run.m_nStatus, 0) << run.m_sErr;
  EXPECT_EQ(WithoutBuildTime(run.m_sOut), Contents(dir + "/nul.expected"));
}

}  // namespace
