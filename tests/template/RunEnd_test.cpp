// Every road that ends a run passes one end step: a run that ended early,
// by a bound met anywhere (while the scripts load, in a hook, a comparison
// of "#sort", a line filter, a message's rendering) or by an output that
// cannot be opened, ends with status 1 and its message, replaces no file and
// leaves no temporary file; a run that went well replaces every output.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "support/RunBinary.h"
#include "support/TempDir.h"
#include "support/TextLines.h"

namespace {

const std::string kData = std::string(PRAVLIN_TEST_DATA);

/// A function that never returns.
const std::string kEndless = "#func F\n{\n  #while 1 { $x=1 }\n  #return 1\n}\n";

/// The message of the time limit, met in line 3 of the file.
std::string TimeLimitIn(const std::string& file)
{
  return "FEHLER: Abbruch durch zu lange Skriptlaufzeit nach [0-9]+ Sekunden in " + file + "\\(3\\)!";
}

/// The names in the folder, hidden ones too.
std::vector<std::string> Names(const TempDir& dir)
{
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path(""))) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

/// The report whose messages are rendered from their types, the server's texts left out.
std::string ReportWithMessages()
{
  std::string text;
  for (const std::string& line : LinesStartingWith(Contents(kData + "/messages/unsafe.cr"), "")) {
    if (!line.ends_with(";rendered")) text += line + "\n";
  }
  return text;
}

struct EndCase {
  const char* m_pcName;
  /// The script ende.mc.
  std::string m_sScript;
  /// The script teil.mc that ende.mc may include; none when empty.
  std::string m_sPart;
  /// Options beside "-q -o zug.txt -map karte.cr -i ende.mc".
  std::vector<std::string> m_csOptions;
  /// What the messages say of the end, a regular expression.
  std::string m_sMessage;
  /// The report a.cr: small.cr unless given.
  std::string m_sReport;
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.m_pcName; }

class RunEnd : public testing::TestWithParam<EndCase> {};

TEST_P(RunEnd, FailsAndKeepsEveryFile)
{
  const EndCase& c = GetParam();
  const TempDir dir;
  dir.Write("a.cr", c.m_sReport.empty() ? Contents(kData + "/driver/small.cr") : c.m_sReport);
  dir.Write("ende.mc", c.m_sScript);
  std::vector<std::string> names{"a.cr", "ende.mc", "karte.cr", "zug.txt"};
  if (!c.m_sPart.empty()) {
    dir.Write("teil.mc", c.m_sPart);
    names.push_back("teil.mc");
  }
  std::sort(names.begin(), names.end());
  dir.Write("zug.txt", "alt\n");
  dir.Write("karte.cr", "alt\n");
  std::vector<std::string> arguments{"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "-o", "zug.txt", "-i", "ende.mc"};
  // A run names one map CR: the case's own, else karte.cr.
  const bool ownMap = std::find(c.m_csOptions.begin(), c.m_csOptions.end(), "-map") != c.m_csOptions.end();
  if (!ownMap) arguments.insert(arguments.end(), {"-map", "karte.cr"});
  arguments.insert(arguments.end(), c.m_csOptions.begin(), c.m_csOptions.end());
  arguments.push_back("a.cr");
  const BinaryRun run = RunProgramSetUp(PRAVLIN_BINARY, arguments, dir.Path(""), ChildSetup());
  EXPECT_EQ(run.m_nStatus, 1) << run.m_sOut << run.m_sErr;
  EXPECT_TRUE(std::regex_search(run.m_sOut, std::regex(c.m_sMessage))) << run.m_sOut;
  EXPECT_EQ(Contents(dir.Path("zug.txt")), "alt\n");
  EXPECT_EQ(Contents(dir.Path("karte.cr")), "alt\n");
  EXPECT_EQ(Names(dir), names);
}

const std::vector<std::string> kLimit{"--limit-runtime", "1"};

INSTANTIATE_TEST_SUITE_P(
    Roads, RunEnd,
    testing::Values(
        EndCase{"ConstantWhileTheScriptsLoad", kEndless + "#const K F()\n", "", kLimit, TimeLimitIn("ende\\.mc"), ""},
        EndCase{"ConstantOfAnIncludedFile", "#include teil.mc\n", kEndless + "#const K F()\n", kLimit,
                TimeLimitIn("teil\\.mc"), ""},
        EndCase{"TheFirstHook", kEndless + "#proc OnInit\n{\n  $y=F()\n}\n", "", kLimit, TimeLimitIn("ende\\.mc"), ""},
        EndCase{"TheLastHook", kEndless + "#proc OnExit\n{\n  $y=F()\n}\n", "", kLimit, TimeLimitIn("ende\\.mc"), ""},
        EndCase{"AComparisonOfSort",
                kEndless + "#func Kleiner $n $i $j\n{\n  #return F()\n}\n#proc OnInit\n{\n  #array $a\n"
                           "  $a[0]=2 : $a[1]=1 : $a[2]=3\n  #sort $a Kleiner\n}\n",
                "", kLimit, TimeLimitIn("ende\\.mc"), ""},
        EndCase{"ALineFilter", kEndless + "#func OutputLineFilter $l\n{\n  $y=F()\n  #return $l\n}\n", "", kLimit,
                TimeLimitIn("ende\\.mc"), ""},
        EndCase{"AMessagesRendering", kEndless + "#func EMR_unit $e\n{\n  #return F()\n}\n", "",
                {"--limit-runtime", "1", "-n"}, TimeLimitIn("ende\\.mc"), ReportWithMessages()},
        EndCase{"AValueBoundWhileTheScriptsLoad",
                "#func G\n{\n  $s='x'\n  #while 1 { $s=$s+$s }\n  #return $s\n}\n#const K G()\n", "", {},
                "FEHLER: Abbruch, ein Wert wuerde mehr als 16 MB belegen!", ""},
        // The template's folder is not there: the map is not made, but named.
        EndCase{"ATemplateThatCannotBeOpened", "", "", {"-o", "fehlt/zug.txt"},
                "FEHLER: Der Lauf ist fehlgeschlagen, keine Datei wurde ersetzt. Nicht ersetzt wurden: "
                "'fehlt/zug.txt', 'karte.cr'.", ""},
        // The map's folder is not there: the run ends where the map is opened.
        EndCase{"AMapThatCannotBeOpened", "", "", {"-map", "fehlt/karte.cr"},
                "FEHLER: Die Karte 'fehlt/karte.cr' kann nicht geschrieben werden: No such file or directory!\n"
                "FEHLER: Der Lauf ist fehlgeschlagen, keine Datei wurde ersetzt. Nicht ersetzt wurden: 'zug.txt', "
                "'fehlt/karte.cr'.", ""}),
    [](const testing::TestParamInfo<EndCase>& info) { return info.param.m_pcName; });

// The run that went well: every output takes its file's place, and no
// temporary file stays.
TEST(RunEndWell, ReplacesEveryOutput)
{
  const TempDir dir;
  dir.Write("a.cr", Contents(kData + "/driver/small.cr"));
  dir.Write("zug.txt", "alt\n");
  dir.Write("karte.cr", "alt\n");
  const BinaryRun run = RunProgramSetUp(PRAVLIN_BINARY,
                                        {"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "-o", "zug.txt", "-map", "karte.cr",
                                         "a.cr"},
                                        dir.Path(""), ChildSetup());
  EXPECT_EQ(run.m_nStatus, 0) << run.m_sOut << run.m_sErr;
  EXPECT_EQ(Contents(dir.Path("zug.txt")).rfind("ERESSEA ya ", 0), 0u);
  EXPECT_EQ(Contents(dir.Path("karte.cr")).rfind("VERSION ", 0), 0u);
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"a.cr", "karte.cr", "zug.txt"}));
}

}  // namespace
