// The option words end to end, as an unattended run meets them: the words
// of an option file or of the environment end with it, a word that is no
// option is named where the messages go, wherever "-e" stands, and an
// option's value that the run cannot do as asked ends it before anything
// is written.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/OtherUser.h"
#include "support/RunBinary.h"
#include "support/TempDir.h"
#include "template/Options.h"

namespace {

const std::string kData = std::string(PRAVLIN_TEST_DATA) + "/driver";

BinaryRun RunIn(const TempDir& dir, std::vector<std::string> arguments, const ChildSetup& setup = ChildSetup())
{
  arguments.insert(arguments.begin(), {"--cfgpath", PRAVLIN_CONFIG_DIR});
  return RunProgramSetUp(PRAVLIN_BINARY, arguments, dir.Path(""), setup);
}

/// A folder with this turn's report, last turn's and an old template.
void WriteTwoTurns(const TempDir& dir)
{
  std::filesystem::copy_file(kData + "/small.cr", dir.Path("this.cr"));
  std::filesystem::copy_file(kData + "/small99.cr", dir.Path("last.cr"));
  dir.Write("zug.txt", "alt\n");
}

/// Every file of the folder with its bytes, but for the log.
std::map<std::string, std::string> FilesBesideTheLog(const TempDir& dir)
{
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path(""))) {
    const std::string name = entry.path().filename().string();
    if (name != "log") files[name] = Contents(entry.path().string());
  }
  return files;
}

std::size_t Count(const std::string& whole, const std::string& text)
{
  std::size_t count = 0;
  for (std::size_t at = whole.find(text); at != std::string::npos; at = whole.find(text, at + 1)) ++count;
  return count;
}

/// An option that takes values, standing last in an option file or in the
/// environment with only some of them.
struct EndingCase {
  std::string m_sOption;
  std::size_t m_nGiven;
  bool m_bEnvironment;
};

void PrintTo(const EndingCase& c, std::ostream* out)
{
  *out << c.m_sOption << " with " << c.m_nGiven << (c.m_bEnvironment ? " in VIREZIVOZEZIRO" : " in an option file");
}

/// Every option the reader knows to take values, each count of values short
/// of what it takes, in either place: a new option is a case by itself.
std::vector<EndingCase> EndingCases()
{
  std::vector<EndingCase> cases;
  for (const CValuedOptionName& option : ValuedOptionNames()) {
    for (std::size_t given = 0; given < option.m_nValues; ++given) {
      for (const bool environment : {false, true}) cases.push_back({option.m_sName, given, environment});
    }
  }
  return cases;
}

class OptionWordsEnd : public testing::TestWithParam<EndingCase> {};

// The words after the option file, this turn's report first, are never its
// last option's value: the run ends with the option's own message, and
// this.cr, last.cr and the old template stay as they were.
TEST_P(OptionWordsEnd, WithTheirFileOrVariable)
{
  const EndingCase& c = GetParam();
  const TempDir dir;
  WriteTwoTurns(dir);
  std::string words = c.m_sOption;
  for (std::size_t i = 0; i < c.m_nGiven; ++i) words += " 1";
  // As a cron job of an ordinary user runs it, where the test can become one.
  ChildSetup setup;
  const std::optional<OtherUser> user = UnprivilegedUser();
  if (user) {
    std::filesystem::permissions(dir.Path(""), std::filesystem::perms(0777));
    setup.m_poUser = &*user;
  }
  std::vector<std::string> arguments;
  if (c.m_bEnvironment) {
    setup.m_sEnvironment = words;
    arguments = {"-q", "-e", "log", "-o", "zug.txt", "this.cr", "last.cr"};
  } else {
    dir.Write("opt", "-q\n-e log\n-o zug.txt\n" + words + "\n");
    arguments = {"@opt", "this.cr", "last.cr"};
  }
  const std::map<std::string, std::string> before = FilesBesideTheLog(dir);
  const BinaryRun run = RunIn(dir, arguments, setup);
  EXPECT_EQ(run.m_nStatus, 1);
  // An "-e" of the variable fails before the log of the command line is opened.
  const std::string log = std::filesystem::exists(dir.Path("log")) ? Contents(dir.Path("log")) : "";
  const std::string said = log + run.m_sOut + run.m_sErr;
  EXPECT_EQ(Count(said, MissingValuesMessage(c.m_sOption, c.m_nGiven)), 1u) << said;
  EXPECT_EQ(FilesBesideTheLog(dir), before);
}

INSTANTIATE_TEST_SUITE_P(EveryValuedOption, OptionWordsEnd, testing::ValuesIn(EndingCases()));

// Among the reports too: "-mr" of an option file takes its offsets from
// the file, not the command line's next words.
TEST(OptionWords, OffsetsAmongTheReportsEndWithTheirFile)
{
  const TempDir dir;
  WriteTwoTurns(dir);
  dir.Write("opt", "-q\n-e log\n-o zug.txt\nthis.cr\n-mr 1\n");
  const BinaryRun run = RunIn(dir, {"@opt", "2", "last.cr"});
  EXPECT_EQ(run.m_nStatus, 1);
  EXPECT_EQ(Contents(dir.Path("log")), std::string(MissingValuesMessage("-mr", 1)) + "\n");
  EXPECT_EQ(Contents(dir.Path("zug.txt")), "alt\n");
}

// An option of the command line takes the next word, the first of an option
// file's too: "-ox @endung" gives the extension from the file.
TEST(OptionWords, ACommandLineOptionTakesTheFirstWordOfAFile)
{
  const TempDir dir;
  WriteTwoTurns(dir);
  dir.Write("endung", "zug\n");
  const BinaryRun run = RunIn(dir, {"-q", "-ox", "@endung", "this.cr"});
  EXPECT_EQ(run.m_nStatus, 0) << run.m_sOut << run.m_sErr;
  EXPECT_NE(Contents(dir.Path("this.zug")).find("ERESSEA ya "), std::string::npos);
}

// The values of an option file's option are read in it; what follows on the
// command line are the reports.
TEST(OptionWords, AnOptionFilesValuesAreItsOwn)
{
  const TempDir dir;
  WriteTwoTurns(dir);
  dir.Write("opt", "-q\n-e log\n-o zug.txt -w\n120\n");
  const BinaryRun run = RunIn(dir, {"@opt", "this.cr", "last.cr"});
  EXPECT_EQ(run.m_nStatus, 0) << Contents(dir.Path("log"));
  EXPECT_NE(Contents(dir.Path("zug.txt")).find(" ; Aufruf: -q -e log -o zug.txt -w 120 this.cr last.cr\n"),
            std::string::npos);
}

struct UnknownCase {
  const char* m_pcName;
  std::vector<std::string> m_csArguments;
  /// The value of "VIREZIVOZEZIRO", unset when empty.
  std::string m_sEnvironment;
  const char* m_pcWord;
};

void PrintTo(const UnknownCase& c, std::ostream* out) { *out << c.m_pcName; }

class OptionWordsUnknown : public testing::TestWithParam<UnknownCase> {};

// A word that is no option ends the run by its name, in the log of an "-e"
// that stands after it too; the words after it stay options, not reports.
TEST_P(OptionWordsUnknown, IsNamedInTheLog)
{
  const UnknownCase& c = GetParam();
  const TempDir dir;
  WriteTwoTurns(dir);
  ChildSetup setup;
  setup.m_sEnvironment = c.m_sEnvironment;
  std::vector<std::string> arguments = c.m_csArguments;
  arguments.insert(arguments.end(), {"-q", "-e", "log", "-o", "zug.txt", "this.cr"});
  const BinaryRun run = RunIn(dir, arguments, setup);
  EXPECT_EQ(run.m_nStatus, 1);
  EXPECT_EQ(Contents(dir.Path("log")), std::string("FEHLER: Unbekannte Option '") + c.m_pcWord + "'!\n\n");
  EXPECT_EQ(run.m_sOut, "");
  EXPECT_EQ(Contents(dir.Path("zug.txt")), "alt\n");
}

INSTANTIATE_TEST_SUITE_P(
    Words, OptionWordsUnknown,
    testing::Values(UnknownCase{"Help", {"-h"}, "", "-h"}, UnknownCase{"LongHelp", {"--help"}, "", "--help"},
                    UnknownCase{"TwoLetters", {"-zz"}, "", "-zz"}, UnknownCase{"OneLetter", {"-x"}, "", "-x"},
                    UnknownCase{"LongWord", {"--foo"}, "", "--foo"},
                    UnknownCase{"AfterAValue", {"-w", "60", "-zz"}, "", "-zz"},
                    UnknownCase{"TypoInTheEnvironment", {}, "-pn", "-pn"}),
    [](const testing::TestParamInfo<UnknownCase>& info) { return info.param.m_pcName; });

// A run writes one map CR: a second name for it ends the run before
// anything is written, where the later one alone would leave the first old.
TEST(OptionWords, TheMapCRIsNamedOnce)
{
  for (const char* second : {"-map", "--mapr"}) {
    const TempDir dir;
    WriteTwoTurns(dir);
    dir.Write("karte.cr", "alt\n");
    const BinaryRun run = RunIn(dir, {"-q", "-e", "log", "-map", "karte.cr", second, "runden.cr", "this.cr"});
    EXPECT_EQ(run.m_nStatus, 1) << second;
    EXPECT_EQ(Contents(dir.Path("log")), std::string("FEHLER: Der Karten-CR ist schon 'karte.cr', ein Lauf schreibt "
                                                     "nur einen: '") +
                                             second + " runden.cr' wird nicht geschrieben!\n\n");
    EXPECT_EQ(Contents(dir.Path("karte.cr")), "alt\n");
    EXPECT_FALSE(std::filesystem::exists(dir.Path("runden.cr")));
  }
}

struct ChoiceCase {
  const char* m_pcName;
  const char* m_pcChoice;
  int m_nStatus;
};

void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.m_pcName; }

class OptionWordsChoice : public testing::TestWithParam<ChoiceCase> {};

// The faction number of "-p" is read whole in the base of the report, a
// game's that counts in tens: "1234x" is none of its factions, not faction 1234.
TEST_P(OptionWordsChoice, IsReadWholeInTheReportsBase)
{
  const TempDir dir;
  std::string report = Contents(kData + "/small.cr");
  report.replace(report.find("\"Eressea\";Spiel"), 15, "\"Vinyambar\";Spiel");
  dir.Write("zehner.cr", report);
  dir.Write("zug.txt", "alt\n");
  std::filesystem::copy_file(PRAVLIN_CONFIG_DIR "/.pravlinrc", dir.Path(".pravlinrc"));
  std::filesystem::copy_file(PRAVLIN_CONFIG_DIR "/.eressearc", dir.Path(".vinyambarrc"));
  const BinaryRun run = RunIn(dir, {"--cfgpath", dir.Path(""), "-q", "-e", "log", "-o", "zug.txt", "-p",
                                    GetParam().m_pcChoice, "zehner.cr"});
  EXPECT_EQ(run.m_nStatus, GetParam().m_nStatus) << Contents(dir.Path("log"));
  const std::string written = Contents(dir.Path("zug.txt"));
  if (GetParam().m_nStatus == 0) {
    EXPECT_EQ(written.substr(0, 11), "PARTEI 1234") << written;
    return;
  }
  EXPECT_EQ(written, "alt\n");
  EXPECT_NE(Contents(dir.Path("log")).find(std::string("FEHLER: Konnte keine Befehle fuer Partei '") +
                                           GetParam().m_pcChoice + "' finden"),
            std::string::npos)
      << Contents(dir.Path("log"));
}

INSTANTIATE_TEST_SUITE_P(Numbers, OptionWordsChoice,
                         testing::Values(ChoiceCase{"Whole", "1234", 0}, ChoiceCase{"TrailingLetter", "1234x", 1}),
                         [](const testing::TestParamInfo<ChoiceCase>& info) { return info.param.m_pcName; });

}  // namespace
