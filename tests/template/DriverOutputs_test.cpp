// The run's outputs end to end: each one gets its whole text, or the run
// says which did not and ends with status 1; no output takes the place of
// another, and a file that may not be written stays as it is.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <regex>
#include <ostream>
#include <string>
#include <vector>

#include "support/OtherUser.h"
#include "support/PasswordHint.h"
#include "support/RunBinary.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

namespace {

const std::string kData = std::string(PRAVLIN_TEST_DATA) + "/driver";
const std::string kLostOutput = "FEHLER: Die Standardausgabe konnte nicht vollstaendig geschrieben werden!\n";

/// The gate's message of a failed run that meant to replace the files.
std::string NotReplaced(const std::string& names)
{
  return "FEHLER: Der Lauf ist fehlgeschlagen, keine Datei wurde ersetzt. Nicht ersetzt wurden: " + names + ".\n";
}

/// How often the text stands in the whole.
std::size_t Count(const std::string& whole, const std::string& text)
{
  std::size_t count = 0;
  for (std::size_t at = whole.find(text); at != std::string::npos; at = whole.find(text, at + 1)) ++count;
  return count;
}

BinaryRun RunSetUp(std::vector<std::string> arguments, const std::string& dir, const ChildSetup& setup)
{
  arguments.insert(arguments.begin(), {"--cfgpath", PRAVLIN_CONFIG_DIR});
  return RunProgramSetUp(PRAVLIN_BINARY, arguments, dir, setup);
}

/// Runs "-q", the options and the report a.cr in the folder.
BinaryRun RunQuietOn(const std::string& dir, const std::vector<std::string>& options)
{
  std::vector<std::string> arguments{"-q"};
  arguments.insert(arguments.end(), options.begin(), options.end());
  arguments.push_back("a.cr");
  return RunSetUp(arguments, dir, ChildSetup());
}

/// The name of a case of a table: its m_pcName.
template <typename T>
std::string CaseName(const testing::TestParamInfo<T>& info)
{
  return info.param.m_pcName;
}

struct LostCase {
  const char* m_pcName;
  std::vector<std::string> m_csArguments;
  /// Standard output: a device, or "-" for closed.
  const char* m_pcOutput;
  /// The message that names what was lost, on standard error.
  std::string m_sMessage;
};

void PrintTo(const LostCase& c, std::ostream* out) { *out << c.m_pcName; }

class DriverLostOutput : public testing::TestWithParam<LostCase> {};

// The template, the rewritten CR, the usage text and the messages of "-o"
// on a full or closed standard output; the map CR, the message file and a
// script's file on a full disk: each loss is said once, and the status is 1.
TEST_P(DriverLostOutput, IsReportedAndFailsTheRun)
{
  const TempDir dir;
  std::filesystem::copy_file(kData + "/small.cr", dir.Path("small.cr"));
  dir.Write("voll.mc", "#var $h $t\n#proc OnInit\n{\n  $h=open('/dev/full',1)\n  $t=writeline($h,'bleibt offen')\n}\n");
  ChildSetup setup;
  setup.m_sOutput = GetParam().m_pcOutput;
  const BinaryRun run = RunSetUp(GetParam().m_csArguments, dir.Path(""), setup);
  EXPECT_EQ(run.m_nStatus, 1);
  EXPECT_EQ(Count(run.m_sErr, GetParam().m_sMessage), 1u) << run.m_sErr;
}

const std::string kLostFull =
    "FEHLER: Datei '/dev/full' konnte nicht vollstaendig geschrieben werden: No space left on device!\n";

INSTANTIATE_TEST_SUITE_P(
    Outputs, DriverLostOutput,
    testing::Values(LostCase{"TemplateOnAFullDisk", {"-q", "small.cr"}, "/dev/full", kLostOutput},
                    LostCase{"RewrittenCROnAFullDisk", {"-q", "-cr", "small.cr"}, "/dev/full", kLostOutput},
                    LostCase{"TemplateOnAClosedOutput", {"-q", "small.cr"}, "-", kLostOutput},
                    LostCase{"RewrittenCROnAClosedOutput", {"-q", "-cr", "small.cr"}, "-", kLostOutput},
                    LostCase{"UsageText", {"-q"}, "/dev/full", kLostOutput},
                    LostCase{"MessagesOfATemplateFile", {"-o", "zug.txt", "small.cr"}, "/dev/full", kLostOutput},
                    LostCase{"MapCR", {"-q", "-map", "/dev/full", "small.cr"}, "/dev/null", kLostFull},
                    LostCase{"MessageFile", {"-e", "/dev/full", "small.cr"}, "/dev/null", kLostFull},
                    LostCase{"ScriptFileLeftOpen", {"-q", "-i", "voll.mc", "small.cr"}, "/dev/null", kLostFull}),
    CaseName<LostCase>);

/// The files of a folder, by name.
std::vector<std::string> FileNames(const std::string& folder)
{
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// With standard output closed, the messages meant for it ("-o") are lost:
// the loss is known before any file is replaced, so the template file is
// not written, and nothing of the run stays beside it.
TEST(DriverOutputs, AClosedOutputLeavesTheTemplateFileAlone)
{
  const TempDir dir;
  std::filesystem::copy_file(kData + "/small.cr", dir.Path("small.cr"));
  dir.Write("fehler.mc", "#proc OnInit\n{\n  #assert 1==2\n}\n");
  dir.Write("zug.txt", "alt\n");
  ChildSetup closed;
  closed.m_sOutput = "-";
  EXPECT_EQ(RunSetUp({"-o", "zug.txt", "-i", "fehler.mc", "small.cr"}, dir.Path(""), closed).m_nStatus, 1);
  EXPECT_EQ(Contents(dir.Path("zug.txt")), "alt\n");
  EXPECT_EQ(FileNames(dir.Path("")), (std::vector<std::string>{"fehler.mc", "small.cr", "zug.txt"}));
}

struct SameFileCase {
  const char* m_pcName;
  std::vector<std::string> m_csArguments;
  /// The file as the refused option names it.
  const char* m_pcRefused;
  /// What the other output is to the run, as the refusal says.
  const char* m_pcHeld;
};

void PrintTo(const SameFileCase& c, std::ostream* out) { *out << c.m_pcName; }

/// The refusal of the case's file.
std::string Refusal(const SameFileCase& c)
{
  return std::string("FEHLER: Die Datei '") + c.m_pcRefused + "' ist " + c.m_pcHeld +
         " dieses Laufs und wird nicht ueberschrieben!\n";
}

class DriverSameFile : public testing::TestWithParam<SameFileCase> {};

// The map CR, a template file or the rewritten CR and another output of the
// run name one file, however: refused before anything is written, the
// folder keeps what it held, and no file is made.
TEST_P(DriverSameFile, IsRefusedAndTheFileStays)
{
  const TempDir dir;
  std::filesystem::copy_file(kData + "/small.cr", dir.Path("a.cr"));
  for (const char* name : {"same.txt", "100.txt", "a.zug"}) dir.Write(name, "alt\n");
  std::filesystem::create_symlink("same.txt", dir.Path("link.txt"));
  std::filesystem::create_symlink("neu.txt", dir.Path("neu-link.txt"));
  std::filesystem::create_hard_link(dir.Path("same.txt"), dir.Path("hart.txt"));
  std::filesystem::create_directory(dir.Path("konfig"));
  std::filesystem::create_symlink("konfig/.eressea-user-rc", dir.Path("zur-konfig.txt"));
  for (const char* name : {".pravlinrc", ".eressearc"}) {
    std::filesystem::copy_file(std::string(PRAVLIN_CONFIG_DIR) + "/" + name, dir.Path("konfig/") + name);
  }
  dir.Write("haupt.mc", "  #include teil.mc ; the rest\n");
  dir.Write("teil.mc", "#include same.txt\n");
  const std::vector<std::string> before = FileNames(dir.Path(""));
  const BinaryRun run = RunQuietOn(dir.Path(""), GetParam().m_csArguments);
  EXPECT_EQ(run.m_nStatus, 1);
  EXPECT_EQ(Count(run.m_sOut + run.m_sErr, Refusal(GetParam())), 1u) << run.m_sOut << run.m_sErr;
  for (const char* name : {"same.txt", "100.txt", "a.zug"}) EXPECT_EQ(Contents(dir.Path(name)), "alt\n") << name;
  EXPECT_EQ(Contents(dir.Path("konfig/.eressearc")), Contents(std::string(PRAVLIN_CONFIG_DIR) + "/.eressearc"));
  EXPECT_EQ(Contents(dir.Path("teil.mc")), "#include same.txt\n");
  EXPECT_EQ(FileNames(dir.Path("")), before);
}

const char* const kMap = "der Karten-CR";
const char* const kTemplate = "die Zugpravlin";
const char* const kRewrittenCR = "der umgeschriebene CR";
const char* const kConfiguration = "eine Konfigurationsdatei";
const char* const kScript = "eine Skriptdatei";
const char* const kOtherTemplate = "die Zugpravlin einer anderen Partei";

INSTANTIATE_TEST_SUITE_P(
    Options, DriverSameFile,
    testing::Values(
        SameFileCase{"RewrittenCR", {"-cr", "-o", "same.txt", "-map", "same.txt"}, "same.txt", kMap},
        SameFileCase{"TemplateByAnotherName", {"-o", "./same.txt", "--mapr", "same.txt"}, "./same.txt", kMap},
        SameFileCase{"TemplateOfTheRound", {"-o", "@r.txt", "-map", "100.txt"}, "100.txt", kMap},
        SameFileCase{"TemplateBesideTheCR", {"-f", "-ox", "zug", "-map", "a.zug"}, "a.zug", kMap},
        SameFileCase{"MessageFile", {"-e", "same.txt", "-map", "same.txt"}, "same.txt", kMap},
        SameFileCase{"DebugFile", {"-do", "same.txt", "-map", "same.txt"}, "same.txt", kMap},
        SameFileCase{"TraceFile", {"-map", "same.txt", "-to", "same.txt"}, "same.txt", kMap},
        SameFileCase{"MessageFileAsTheRewrittenCR", {"-e", "neu.cr", "-cr", "-o", "neu.cr"}, "neu.cr", kRewrittenCR},
        SameFileCase{"TraceFileAsTheRewrittenCR", {"-to", "t.cr", "-cr", "-o", "t.cr"}, "t.cr", kRewrittenCR},
        SameFileCase{"MessageFileAsTheTemplate", {"-e", "./zug.txt", "-o", "zug.txt"}, "./zug.txt", kTemplate},
        SameFileCase{"SymbolicLink", {"-e", "link.txt", "-o", "same.txt"}, "link.txt", kTemplate},
        SameFileCase{"SymbolicLinkToANewFile", {"-do", "neu-link.txt", "-o", "neu.txt"}, "neu-link.txt", kTemplate},
        SameFileCase{"HardLink", {"-to", "hart.txt", "-cr", "-o", "same.txt"}, "hart.txt", kRewrittenCR},
        SameFileCase{"MapCRAsTheGamesConfiguration", {"--cfgpath", "konfig", "-map", "konfig/.eressearc"},
                     "konfig/.eressearc", kConfiguration},
        SameFileCase{"MessageFileAsTheGamesConfiguration", {"--cfgpath", "konfig", "-e", "konfig/.eressearc"},
                     "konfig/.eressearc", kConfiguration},
        SameFileCase{"DebugFileAsTheGamesConfiguration", {"--cfgpath", "konfig", "-do", "./konfig/.eressearc"},
                     "./konfig/.eressearc", kConfiguration},
        // Not there yet, but looked up: the next run would read the template as its settings.
        SameFileCase{"TemplateAsTheConfigurationsOverlay", {"--cfgpath", "konfig", "-o", "konfig/.eressea-user-rc"},
                     "konfig/.eressea-user-rc", kConfiguration},
        // Every output role alike, before the run has looked the overlay up.
        SameFileCase{"RewrittenCRAsTheConfigurationsOverlay",
                     {"--cfgpath", "konfig", "-cr", "-o", "konfig/.eressea-user-rc"}, "konfig/.eressea-user-rc",
                     kConfiguration},
        SameFileCase{"MapCRAsTheConfigurationsOverlay", {"--cfgpath", "konfig", "-map", "konfig/.eressea-user-rc"},
                     "konfig/.eressea-user-rc", kConfiguration},
        SameFileCase{"MapCRWithRoundsAsTheConfigurationsOverlay",
                     {"--cfgpath", "konfig", "--mapr", "./konfig/.eressea-user-rc"}, "./konfig/.eressea-user-rc",
                     kConfiguration},
        SameFileCase{"MessageFileAsTheConfigurationsOverlay", {"--cfgpath", "konfig", "-e", "konfig/.eressea-user-rc"},
                     "konfig/.eressea-user-rc", kConfiguration},
        SameFileCase{"DebugFileAsTheConfigurationsOverlay", {"--cfgpath", "konfig", "-do", "konfig/.eressea-user-rc"},
                     "konfig/.eressea-user-rc", kConfiguration},
        SameFileCase{"TraceFileAsTheConfigurationsOverlay", {"--cfgpath", "konfig", "-to", "konfig/.eressea-user-rc"},
                     "konfig/.eressea-user-rc", kConfiguration},
        SameFileCase{"MapCRAsAnotherGamesFile", {"--cfgpath", "konfig", "-map", "konfig/.vinyambarrc"},
                     "konfig/.vinyambarrc", kConfiguration},
        SameFileCase{"MessageFileByALinkToTheOverlay", {"--cfgpath", "konfig", "-e", "zur-konfig.txt"},
                     "zur-konfig.txt", kConfiguration},
        SameFileCase{"MapCRAsAnIncludedScript", {"-i", "haupt.mc", "--mapr", "teil.mc"}, "teil.mc", kScript},
        SameFileCase{"TraceFileAsAnIncludedScript", {"-to", "teil.mc", "-i", "haupt.mc"}, "teil.mc", kScript},
        SameFileCase{"TemplateAsAScriptsInclude", {"-i", "haupt.mc", "-o", "same.txt"}, "same.txt", kScript},
        SameFileCase{"DebugFileAsTheIslandTestsCR", {"-do", "same.txt", "-insel", "same.txt"}, "same.txt",
                     "einer der CRs"}),
    CaseName<SameFileCase>);

struct LaterNameCase {
  const char* m_pcName;
  std::vector<std::string> m_csArguments;
  /// The file of the messages, which the template would have taken.
  const char* m_pcMessages;
};

void PrintTo(const LaterNameCase& c, std::ostream* out) { *out << c.m_pcName; }

class DriverTemplateOnMessages : public testing::TestWithParam<LaterNameCase> {};

// A template file named only once the report is read, by a placeholder or
// beside its CR, that is the message file: the template is refused, and the
// file holds the messages, the refusal too.
TEST_P(DriverTemplateOnMessages, IsRefused)
{
  const TempDir dir;
  std::filesystem::copy_file(kData + "/small.cr", dir.Path("a.cr"));
  const BinaryRun run = RunQuietOn(dir.Path(""), GetParam().m_csArguments);
  EXPECT_EQ(run.m_nStatus, 1);
  EXPECT_EQ(Contents(dir.Path(GetParam().m_pcMessages)),
            std::string("FEHLER: Die Datei '") + GetParam().m_pcMessages +
                "' ist die Fehlerausgabe dieses Laufs und wird nicht ueberschrieben!\n\n");
}

INSTANTIATE_TEST_SUITE_P(
    Options, DriverTemplateOnMessages,
    testing::Values(LaterNameCase{"FactionPlaceholder", {"-e", "1234.txt", "-o", "@p.txt"}, "1234.txt"},
                    LaterNameCase{"BesideTheCR", {"-e", "a.zug", "-f", "-ox", "zug"}, "a.zug"}),
    CaseName<LaterNameCase>);

/// The folder with the CRs of two factions of one turn.
void CopyTwoFactions(const TempDir& dir)
{
  for (const char* name : {"tc007_550-bsp.cr", "tc007_550-foo.cr"}) {
    std::filesystem::copy_file(std::string(PRAVLIN_REPORTS_DIR) + "/latin1-and-merge/" + name, dir.Path(name));
  }
}

// The message, debug and trace files share one file, however named, and the
// templates of two factions follow one another in one file.
TEST(DriverOutputs, MessageFilesAndTemplatesShareTheirFiles)
{
  const TempDir dir;
  CopyTwoFactions(dir);
  dir.Write("fehler.mc", "#proc OnInit\n{\n  #assert 1==2\n}\n");
  const BinaryRun run = RunSetUp({"-e", "meldungen.txt", "-do", "./meldungen.txt", "-to", "meldungen.txt", "-i",
                                  "fehler.mc", "-o", "zug.txt", "tc007_550-bsp.cr", "tc007_550-foo.cr"},
                                 dir.Path(""), ChildSetup());
  EXPECT_EQ(run.m_nStatus, 0) << run.m_sOut << run.m_sErr;
  const std::string messages = Contents(dir.Path("meldungen.txt"));
  EXPECT_EQ(Count(messages, "lese 'tc007_550-"), 2u) << messages;
  EXPECT_EQ(Count(messages, "#assert"), 2u) << messages;
  EXPECT_EQ(Count(messages, " [Build "), 1u) << messages;  // the banner, not emptied by "./meldungen.txt"
  const std::string templates = Contents(dir.Path("zug.txt"));
  EXPECT_EQ(Count(templates, "ERESSEA "), 2u) << templates;
}

/// Runs "-q", "-cr", the options and the CRs of two factions in the folder.
BinaryRun RewriteTwoFactions(const TempDir& dir, const std::vector<std::string>& options)
{
  std::vector<std::string> arguments{"-q", "-cr"};
  arguments.insert(arguments.end(), options.begin(), options.end());
  arguments.insert(arguments.end(), {"tc007_550-bsp.cr", "tc007_550-foo.cr"});
  return RunSetUp(arguments, dir.Path(""), ChildSetup());
}

const std::string kTwoCRsInOne =
    "FEHLER: Die CRs von 2 Parteien koennen nicht in einer Ausgabe stehen: '-p' waehlt eine Partei, '@p' oder '@P' "
    "im Dateinamen von '-o' gibt jeder Partei ihre eigene Datei!\n\n";

struct OneOutputCase {
  const char* m_pcName;
  std::vector<std::string> m_csOptions;
};

void PrintTo(const OneOutputCase& c, std::ostream* out) { *out << c.m_pcName; }

class DriverTwoCRs : public testing::TestWithParam<OneOutputCase> {};

// Two factions' rewritten CRs into standard output or one file: no reader
// takes the second, so the run is refused before anything is written.
TEST_P(DriverTwoCRs, InOneOutputAreRefused)
{
  const TempDir dir;
  CopyTwoFactions(dir);
  const BinaryRun run = RewriteTwoFactions(dir, GetParam().m_csOptions);
  EXPECT_EQ(run.m_nStatus, 1);
  EXPECT_EQ(run.m_sOut + run.m_sErr, kTwoCRsInOne);
  EXPECT_EQ(FileNames(dir.Path("")), (std::vector<std::string>{"tc007_550-bsp.cr", "tc007_550-foo.cr"}));
}

INSTANTIATE_TEST_SUITE_P(Outputs, DriverTwoCRs,
                         testing::Values(OneOutputCase{"StandardOutput", {}}, OneOutputCase{"OneFile", {"-o", "one.cr"}},
                                         OneOutputCase{"OneFileOfTheRound", {"-o", "@r.cr"}}),
                         CaseName<OneOutputCase>);

class DriverOneFileForTwoFactions : public testing::TestWithParam<SameFileCase> {};

// Each faction's file of "-ox" or of a placeholder that turns out to be the
// file of another faction of the run, by its name, its case or a link: the
// second is refused, the run ends with status 1, and no file changes.
TEST_P(DriverOneFileForTwoFactions, IsRefused)
{
  const TempDir dir;
  CopyTwoFactions(dir);
  std::filesystem::copy_file(dir.Path("tc007_550-bsp.cr"), dir.Path("zwei.cr"));
  std::filesystem::copy_file(dir.Path("tc007_550-foo.cr"), dir.Path("zwei.CR"));
  for (const char* name : {"15289.txt", "tc007_550-bsp.zug"}) dir.Write(name, "alt\n");
  std::filesystem::create_symlink("15289.txt", dir.Path("1234.txt"));
  std::filesystem::create_symlink("tc007_550-bsp.zug", dir.Path("tc007_550-foo.zug"));
  const std::vector<std::string> before = FileNames(dir.Path(""));
  std::vector<std::string> arguments{"-q"};
  arguments.insert(arguments.end(), GetParam().m_csArguments.begin(), GetParam().m_csArguments.end());
  const BinaryRun run = RunSetUp(arguments, dir.Path(""), ChildSetup());
  EXPECT_EQ(run.m_nStatus, 1);
  EXPECT_EQ(Count(run.m_sOut + run.m_sErr, Refusal(GetParam())), 1u) << run.m_sOut << run.m_sErr;
  EXPECT_EQ(FileNames(dir.Path("")), before);
  for (const char* name : {"15289.txt", "tc007_550-bsp.zug"}) EXPECT_EQ(Contents(dir.Path(name)), "alt\n") << name;
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, DriverOneFileForTwoFactions,
    testing::Values(SameFileCase{"ExtensionOfTwoCases", {"-ox", "zug", "zwei.cr", "zwei.CR"}, "zwei.zug",
                                 kOtherTemplate},
                    SameFileCase{"RewrittenCRsOfTwoCases", {"-cr", "-ox", "crx", "zwei.cr", "zwei.CR"}, "zwei.crx",
                                 "der umgeschriebene CR einer anderen Partei"},
                    SameFileCase{"ExtensionOfALink", {"-f", "-ox", "zug", "tc007_550-bsp.cr", "tc007_550-foo.cr"},
                                 "tc007_550-foo.zug", kOtherTemplate},
                    SameFileCase{"PlaceholderOfALink", {"-o", "@p.txt", "tc007_550-bsp.cr", "tc007_550-foo.cr"},
                                 "1234.txt", kOtherTemplate}),
    CaseName<SameFileCase>);

/// Whether the text begins with the line.
bool BeginsWith(const std::string& text, const std::string& line) { return text.rfind(line, 0) == 0; }

// Each CR in a file of its own, or one faction chosen: each output is one whole CR.
TEST(DriverOutputs, EachFactionsCRHasAnOutputOfItsOwn)
{
  const TempDir dir;
  CopyTwoFactions(dir);
  EXPECT_EQ(RewriteTwoFactions(dir, {"-o", "@p.cr"}).m_nStatus, 0);
  EXPECT_EQ(RewriteTwoFactions(dir, {"-o", "@P-@r.cr"}).m_nStatus, 0);
  EXPECT_EQ(RewriteTwoFactions(dir, {"-ox", "neu"}).m_nStatus, 0);
  EXPECT_EQ(RewriteTwoFactions(dir, {"-p", "bsp", "-o", "one.cr"}).m_nStatus, 0);
  const BinaryRun chosen = RewriteTwoFactions(dir, {"-p", "bsp"});
  EXPECT_EQ(chosen.m_nStatus, 0);
  EXPECT_EQ(Count(chosen.m_sOut, "VERSION "), 1u);
  for (const char* name : {"15289.cr", "1234.cr", "bsp-550.cr", "ya-550.cr", "tc007_550-bsp.neu", "tc007_550-foo.neu",
                           "one.cr"}) {
    const std::string text = Contents(dir.Path(name));
    EXPECT_TRUE(BeginsWith(text, "VERSION 64\n")) << name;
    EXPECT_EQ(Count(text, "VERSION "), 1u) << name;
  }
}

/// How many hidden files the folder holds: temporary files of template files.
long Temporaries(const std::string& folder)
{
  const std::vector<std::string> names = FileNames(folder);
  return std::count_if(names.begin(), names.end(), [](const std::string& name) { return name[0] == '.'; });
}

/// Waits until the folder holds that many temporary files; false when they do not come.
bool AwaitTemporaries(const std::string& folder, long count)
{
  for (int tries = 0; tries < 1000 && Temporaries(folder) < count; ++tries) usleep(10000);
  return Temporaries(folder) >= count;
}

const int kStoppingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGXFSZ, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE};

/// The stopping signals end the child by their default action, as from any
/// shell (one that starts jobs in the background ignores SIGINT), and without a core file.
void DefaultStoppingSignals()
{
  for (const int signal : kStoppingSignals) std::signal(signal, SIG_DFL);
  const rlimit none{0, 0};
  setrlimit(RLIMIT_CORE, &none);
}

/// Starts a quiet run in the folder that writes the template of a.cr into zug.txt.
pid_t StartTemplate(const TempDir& dir, const TempDir& streams, std::vector<std::string> options,
                    const ChildSetup& setup)
{
  options.insert(options.begin(), {"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "-o", "zug.txt"});
  options.push_back("a.cr");
  return StartProgram(PRAVLIN_BINARY, options, dir.Path(""), setup, streams.Path("out"), streams.Path("err"));
}

/// The signal that ended the process; 0 when it exited.
int EndingSignal(pid_t pid)
{
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

/// A folder with a.cr, a script that loops in its first hook and the old zug.txt.
void WriteLoopingRun(const TempDir& dir)
{
  std::filesystem::copy_file(kData + "/small.cr", dir.Path("a.cr"));
  dir.Write("schleife.mc", "#proc OnInit\n{\n  #while 1\n  {\n  }\n}\n");
  dir.Write("zug.txt", "alt\n");
}

const std::vector<std::string> kLoopingFolder{"a.cr", "schleife.mc", "zug.txt"};

struct StopCase {
  const char* m_pcName;
  int m_nSignal;
};

void PrintTo(const StopCase& c, std::ostream* out) { *out << c.m_pcName; }

class DriverStopped : public testing::TestWithParam<StopCase> {};

// A run stopped from outside while its script loops: the signal ends it, no
// temporary file stays beside the template file, which keeps its old text.
TEST_P(DriverStopped, LeavesNoTemporaryFile)
{
  const TempDir dir;
  const TempDir streams;
  WriteLoopingRun(dir);
  ChildSetup setup;
  setup.m_fnLast = DefaultStoppingSignals;
  const pid_t pid = StartTemplate(dir, streams, {"-i", "schleife.mc"}, setup);
  // The template file is opened (beside its target) before the script runs.
  EXPECT_TRUE(AwaitTemporaries(dir.Path(""), 1));
  usleep(50000);
  kill(pid, GetParam().m_nSignal);
  EXPECT_EQ(EndingSignal(pid), GetParam().m_nSignal);
  EXPECT_EQ(FileNames(dir.Path("")), kLoopingFolder);
  EXPECT_EQ(Contents(dir.Path("zug.txt")), "alt\n");
}

INSTANTIATE_TEST_SUITE_P(Signals, DriverStopped,
                         testing::Values(StopCase{"Terminated", SIGTERM}, StopCase{"Interrupted", SIGINT},
                                         StopCase{"HungUp", SIGHUP}, StopCase{"Quit", SIGQUIT},
                                         StopCase{"UserSignal1", SIGUSR1}, StopCase{"UserSignal2", SIGUSR2},
                                         StopCase{"Alarm", SIGALRM}),
                         CaseName<StopCase>);

/// What GNU timeout sends when the time is up, as fast as it can: the
/// signal to the run, then to its process group, then SIGCONT to both.
void StopAsTimeoutDoes(pid_t run)
{
  kill(run, SIGTERM);
  kill(-run, SIGTERM);
  kill(run, SIGCONT);
  kill(-run, SIGCONT);
}

// Two signals microseconds apart, at any moment of the run (while it reads
// the report, opens the template file beside its target, loops in the
// script): the run ends by the signal, the old template stays and nothing
// is left beside it. Run as a user without root's powers, as from cron.
TEST(DriverStoppedTwice, LeavesNoTemporaryFile)
{
  const std::optional<OtherUser> user = UnprivilegedUser();
  if (!user) GTEST_SKIP() << "no user other than root to run as";
  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<useconds_t> moment(0, 80000);
  for (int round = 0; round < 40; ++round) {
    const TempDir dir;
    const TempDir streams;
    WriteLoopingRun(dir);
    std::filesystem::permissions(dir.Path(""), std::filesystem::perms(0777));
    // The user's own template file, which the run may replace.
    ASSERT_EQ(chown(dir.Path("zug.txt").c_str(), user->m_nUser, user->m_nGroup), 0);
    ChildSetup setup;
    setup.m_poUser = &*user;
    // The run leads its own group, as under timeout.
    setup.m_fnLast = [] {
      DefaultStoppingSignals();
      setpgid(0, 0);
    };
    const pid_t pid = StartTemplate(dir, streams, {"-i", "schleife.mc"}, setup);
    const useconds_t wait = moment(random);
    usleep(wait);
    StopAsTimeoutDoes(pid);
    EXPECT_EQ(EndingSignal(pid), SIGTERM) << "after " << wait << " us";
    EXPECT_EQ(FileNames(dir.Path("")), kLoopingFolder) << "after " << wait << " us";
    EXPECT_EQ(Contents(dir.Path("zug.txt")), "alt\n");
  }
}

class DriverStoppedCommand : public testing::TestWithParam<std::vector<std::string>> {};

// A script's command leads a process group of its own, which neither Ctrl-C
// at the terminal nor a signal sent to the run alone reaches: the signal
// that stops the run ends the command and what it started too, with a
// run-time limit or without.
TEST_P(DriverStoppedCommand, EndsWithTheRun)
{
  const TempDir dir;
  const TempDir streams;
  WriteLoopingRun(dir);
  dir.Write("befehl.mc", "#proc OnInit\n{\n  $h=system('sleep 100 & echo $!; wait')\n  $p=readline($h)\n"
                         "  $f=open('kind.txt',1)\n  $ok=writeline($f,$p)\n  $ok=close($f)\n  $z=readline($h)\n}\n");
  ChildSetup setup;
  setup.m_fnLast = DefaultStoppingSignals;
  std::vector<std::string> options = GetParam();
  options.insert(options.end(), {"-i", "befehl.mc"});
  const pid_t pid = StartTemplate(dir, streams, options, setup);
  std::string child;
  for (int tries = 0; tries < 1000 && !child.ends_with("\n"); ++tries) {
    usleep(10000);
    child = Contents(dir.Path("kind.txt"));
  }
  ASSERT_TRUE(child.ends_with("\n"));
  const pid_t sleeper = std::stoi(child);
  ASSERT_FALSE(ProcessEnded(sleeper));
  kill(pid, SIGINT);
  EXPECT_EQ(EndingSignal(pid), SIGINT);
  EXPECT_TRUE(ProcessEndsSoon(sleeper));
  EXPECT_EQ(Contents(dir.Path("zug.txt")), "alt\n");
}

INSTANTIATE_TEST_SUITE_P(Signals, DriverStoppedCommand,
                         testing::Values(std::vector<std::string>{"--limit-runtime", "100"}, std::vector<std::string>{}),
                         [](const testing::TestParamInfo<std::vector<std::string>>& info) {
                           return info.param.empty() ? "WithoutALimit" : "UnderALimit";
                         });

// A file-size limit that the template passes stops the run: no temporary
// file stays, and the old template file keeps its text.
TEST(DriverOutputs, AFileSizeLimitLeavesNoTemporaryFile)
{
  const TempDir dir;
  const TempDir streams;
  WriteLoopingRun(dir);
  ChildSetup setup;
  setup.m_fnLast = [] {
    DefaultStoppingSignals();
    const rlimit limit{128, 128};  // the template is longer
    setrlimit(RLIMIT_FSIZE, &limit);
  };
  EXPECT_EQ(EndingSignal(StartTemplate(dir, streams, {}, setup)), SIGXFSZ);
  EXPECT_EQ(FileNames(dir.Path("")), kLoopingFolder);
  EXPECT_EQ(Contents(dir.Path("zug.txt")), "alt\n");
}

struct ProtectedCase {
  const char* m_pcName;
  /// Permissions of the folder and of the template file in it.
  std::filesystem::perms m_enFolder;
  std::filesystem::perms m_enFile;
};

void PrintTo(const ProtectedCase& c, std::ostream* out) { *out << c.m_pcName; }

class DriverProtectedTarget : public testing::TestWithParam<ProtectedCase> {};

// A template file that may not be written, and one whose folder takes no
// new file (where it would have to be written in place): the error of a file
// that cannot be opened, no template, and the old file as it was. Run as a
// user other than root, who may write both, as the shell lets it.
TEST_P(DriverProtectedTarget, GetsNoTemplate)
{
  const std::optional<OtherUser> user = UnprivilegedUser();
  if (!user) GTEST_SKIP() << "no user other than root to run as";
  const TempDir dir;
  const std::string folder = dir.Path("ordner");
  std::filesystem::create_directory(folder);
  std::filesystem::copy_file(kData + "/small.cr", folder + "/a.cr");
  WriteFile(folder + "/zug.txt", "alt\n");
  std::filesystem::permissions(dir.Path(""), std::filesystem::perms(0755));
  std::filesystem::permissions(folder + "/zug.txt", GetParam().m_enFile);
  std::filesystem::permissions(folder, GetParam().m_enFolder);
  ChildSetup setup;
  setup.m_poUser = &*user;
  const BinaryRun run = RunSetUp({"-q", "-o", "zug.txt", "a.cr"}, folder, setup);
  std::filesystem::permissions(folder, std::filesystem::perms(0755));
  EXPECT_EQ(run.m_nStatus, 1);
  EXPECT_EQ(run.m_sOut, "FEHLER: Datei 'zug.txt' konnte nicht fuer die Ausgabe geoeffnet werden: Permission "
                        "denied!\n\n" + NotReplaced("'zug.txt'") + "\n");
  EXPECT_EQ(Contents(folder + "/zug.txt"), "alt\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, DriverProtectedTarget,
    testing::Values(ProtectedCase{"WriteProtectedFile", std::filesystem::perms(0777), std::filesystem::perms(0444)},
                    ProtectedCase{"FolderTakesNoNewFile", std::filesystem::perms(0555), std::filesystem::perms(0666)}),
    CaseName<ProtectedCase>);

struct FolderCase {
  const char* m_pcName;
  std::vector<std::string> m_csArguments;
  std::string m_sMessage;
};

void PrintTo(const FolderCase& c, std::ostream* out) { *out << c.m_pcName; }

class DriverFolderAsFile : public testing::TestWithParam<FolderCase> {};

// A folder named as a script, an option file or a rule file is no empty
// file: the error of a file that cannot be read, and the run ends.
TEST_P(DriverFolderAsFile, EndsTheRunWithTheErrorOfAnUnreadableFile)
{
  const TempDir dir;
  std::filesystem::copy_file(kData + "/small.cr", dir.Path("a.cr"));
  std::filesystem::create_directory(dir.Path("skripte"));
  const BinaryRun run = RunQuietOn(dir.Path(""), GetParam().m_csArguments);
  EXPECT_EQ(run.m_nStatus, 1);
  EXPECT_EQ(run.m_sOut, "");
  EXPECT_EQ(run.m_sErr.rfind(GetParam().m_sMessage, 0), 0u) << run.m_sErr;
}

INSTANTIATE_TEST_SUITE_P(
    Files, DriverFolderAsFile,
    testing::Values(FolderCase{"Script", {"-i", "skripte/"},
                               "Auf die Skript-Datei 'skripte/' kann nicht zugegriffen werden: Is a directory!\n"},
                    FolderCase{"OptionFile", {"@skripte/"},
                               "FEHLER: Steuerdatei-Datei 'skripte/' konnte nicht ge\xF6" "ffnet werden: Is a "
                               "directory!\n"},
                    FolderCase{"RuleFile", {"-xn", "skripte/"},
                               "FEHLER: Konnte Regeldatei 'skripte/' fuer Namensgenerator nicht oeffnen: Is a "
                               "directory!\n"}),
    CaseName<FolderCase>);

/// A script whose OnInit runs the statements in the template of the second
/// faction only: the first leaves a mark for it.
std::string InSecondTemplate(const std::string& statements)
{
  return "#proc OnInit\n{\n  $h=open('erster',0)\n  $s=status($h)\n  $ok=close($h)\n  #if $s==0\n  {\n" + statements +
         "  }\n  #else\n  {\n    $h=open('erster',1)\n    $ok=writeline($h,'x')\n    $ok=close($h)\n  }\n}\n";
}

/// The templates of the two factions, each in its file, and the map CR.
const std::vector<std::string> kTwoTemplatesAndAMap{"-q", "-o", "@p.txt", "-map", "karte.cr", "-i", "zweiter.mc",
                                                     "tc007_550-bsp.cr", "tc007_550-foo.cr"};

// Stopped while the second faction's template is written, after the first
// one is complete: no file of the run is replaced, and nothing stays beside them.
TEST(DriverOutputs, AStoppedRunReplacesNoFile)
{
  const TempDir dir;
  const TempDir streams;
  CopyTwoFactions(dir);
  dir.Write("zweiter.mc", InSecondTemplate("    #while 1\n    {\n    }\n"));
  for (const char* name : {"15289.txt", "1234.txt", "karte.cr"}) dir.Write(name, "alt\n");
  const std::vector<std::string> before = FileNames(dir.Path(""));
  ChildSetup setup;
  setup.m_fnLast = DefaultStoppingSignals;
  std::vector<std::string> arguments{"--cfgpath", PRAVLIN_CONFIG_DIR};
  arguments.insert(arguments.end(), kTwoTemplatesAndAMap.begin(), kTwoTemplatesAndAMap.end());
  const pid_t pid = StartProgram(PRAVLIN_BINARY, arguments, dir.Path(""), setup, streams.Path("out"),
                                 streams.Path("err"));
  EXPECT_TRUE(AwaitTemporaries(dir.Path(""), 2));  // the first template complete, the second begun
  usleep(50000);
  kill(pid, SIGTERM);
  EXPECT_EQ(EndingSignal(pid), SIGTERM);
  std::vector<std::string> after = before;
  after.push_back("erster");
  std::sort(after.begin(), after.end());
  EXPECT_EQ(FileNames(dir.Path("")), after);
  for (const char* name : {"15289.txt", "1234.txt", "karte.cr"}) EXPECT_EQ(Contents(dir.Path(name)), "alt\n") << name;
}

// A file that cannot take its place once all are complete (a folder stands
// there now): reported with the files that were replaced before it and
// those after it, which are not tried and keep their old text; the run fails.
TEST(DriverOutputs, AFailedReplacementNamesTheReplacedFiles)
{
  const TempDir dir;
  CopyTwoFactions(dir);
  dir.Write("zweiter.mc", InSecondTemplate("    $h=system('mkdir 1234.txt')\n    $ok=close($h)\n"));
  dir.Write("15289.txt", "alt\n");
  dir.Write("karte.cr", "alt\n");
  const BinaryRun run = RunSetUp(kTwoTemplatesAndAMap, dir.Path(""), ChildSetup());
  EXPECT_EQ(run.m_nStatus, 1);
  EXPECT_EQ(run.m_sOut, PasswordHint("bsp") +
                            "FEHLER: Datei '1234.txt' konnte nicht ersetzt werden und behaelt ihren alten Inhalt! "
                            "Ersetzt wurden: '15289.txt'. Nicht ersetzt wurden: 'karte.cr'.\n\n");
  EXPECT_TRUE(BeginsWith(Contents(dir.Path("15289.txt")), "ERESSEA "));
  EXPECT_EQ(Contents(dir.Path("karte.cr")), "alt\n");
  EXPECT_EQ(Temporaries(dir.Path("")), 0);
}

// Standard output is a pipe that its reader closes while the messages of
// "-o" still come: the run goes on and ends with status 1 and the message
// on standard error; the loss is known before the files are replaced, so
// the template file, whole as it is, keeps its old text.
TEST(DriverOutputs, AClosedPipeFailsTheRunAndReplacesNoFile)
{
  const TempDir dir;
  const TempDir streams;
  std::filesystem::copy_file(kData + "/small.cr", dir.Path("a.cr"));
  // More than a pipe holds, each warning its own text.
  dir.Write("warnungen.mc", "#proc OnInit\n{\n  $i=0\n  #while $i<1500\n  {\n    #warning 'Nummer '+$i+' " +
                                std::string(100, 'x') + "'\n    $i=$i+1\n  }\n}\n");
  dir.Write("zug.txt", "alt\n");
  const std::string pipe = streams.Path("rohr");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const pid_t pid = StartProgram(PRAVLIN_BINARY, {"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "-o", "zug.txt", "-i",
                                                  "warnungen.mc", "a.cr"},
                                 dir.Path(""), ChildSetup(), pipe, streams.Path("err"));
  const int reader = open(pipe.c_str(), O_RDONLY);
  char head[10];
  EXPECT_EQ(read(reader, head, sizeof head), static_cast<ssize_t>(sizeof head));
  close(reader);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(Count(Contents(streams.Path("err")), kLostOutput), 1u);
  EXPECT_EQ(Contents(dir.Path("zug.txt")), "alt\n");
  EXPECT_EQ(Temporaries(dir.Path("")), 0);
}

// A replaced file keeps its owner, group and permissions; one with another
// hard link is not replaced, and both its names keep the old text.
TEST(DriverOutputs, AReplacedFileKeepsItsOwnerAndAHardLinkedOneStays)
{
  if (geteuid() != 0) GTEST_SKIP() << "only root gives a file to another user";
  const TempDir dir;
  std::filesystem::copy_file(kData + "/small.cr", dir.Path("a.cr"));
  for (const char* name : {"zug.txt", "karte.cr", "verlinkt.txt"}) {
    dir.Write(name, "alt\n");
    ASSERT_EQ(chown(dir.Path(name).c_str(), 4321, 8765), 0);
    ASSERT_EQ(chmod(dir.Path(name).c_str(), 0640), 0);
  }
  std::filesystem::create_hard_link(dir.Path("verlinkt.txt"), dir.Path("zweiter-name.txt"));
  EXPECT_EQ(RunQuietOn(dir.Path(""), {"-o", "zug.txt", "-map", "karte.cr"}).m_nStatus, 0);
  for (const char* name : {"zug.txt", "karte.cr"}) {
    struct stat info {};
    ASSERT_EQ(stat(dir.Path(name).c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 4321u) << name;
    EXPECT_EQ(info.st_gid, 8765u) << name;
    EXPECT_EQ(info.st_mode & 07777, 0640u) << name;
    EXPECT_NE(Contents(dir.Path(name)), "alt\n") << name;
  }
  const BinaryRun linked = RunQuietOn(dir.Path(""), {"-o", "verlinkt.txt"});
  EXPECT_EQ(linked.m_nStatus, 1);
  EXPECT_EQ(linked.m_sOut, "FEHLER: Die Datei 'verlinkt.txt' hat weitere harte Links und wird nicht ersetzt!\n\n"
                           "FEHLER: Datei 'verlinkt.txt' konnte nicht fuer die Ausgabe geoeffnet werden!\n\n" +
                               NotReplaced("'verlinkt.txt'") + "\n");
  EXPECT_EQ(Contents(dir.Path("verlinkt.txt")), "alt\n");
  EXPECT_EQ(Contents(dir.Path("zweiter-name.txt")), "alt\n");
  EXPECT_EQ(Temporaries(dir.Path("")), 0);
}

// As a user other than root, a file of another owner that the user may
// write cannot keep its owner when replaced: it is refused and stays.
TEST(DriverOutputs, AFileThatWouldLoseItsOwnerStays)
{
  const std::optional<OtherUser> user = UnprivilegedUser();
  if (!user || !user->m_bSwitch) GTEST_SKIP() << "needs root to make a file of another user";
  const TempDir dir;
  std::filesystem::copy_file(kData + "/small.cr", dir.Path("a.cr"));
  dir.Write("zug.txt", "alt\n");
  std::filesystem::permissions(dir.Path(""), std::filesystem::perms(0777));
  std::filesystem::permissions(dir.Path("zug.txt"), std::filesystem::perms(0666));
  ChildSetup setup;
  setup.m_poUser = &*user;
  const BinaryRun run = RunSetUp({"-q", "-o", "zug.txt", "a.cr"}, dir.Path(""), setup);
  EXPECT_EQ(run.m_nStatus, 1);
  EXPECT_EQ(run.m_sOut, "FEHLER: Die Datei 'zug.txt' kann nicht ersetzt werden, ohne ihren Besitzer oder ihre Gruppe "
                        "zu verlieren!\n\nFEHLER: Datei 'zug.txt' konnte nicht fuer die Ausgabe geoeffnet werden!\n\n" +
                            NotReplaced("'zug.txt'") + "\n");
  EXPECT_EQ(Contents(dir.Path("zug.txt")), "alt\n");
  EXPECT_EQ(Temporaries(dir.Path("")), 0);
}

struct AllOrNoneCase {
  const char* m_pcName;
  /// Prepares the folder, which holds a.cr, and zug.txt and karte.cr with "alt".
  std::function<void(const TempDir&)> m_fnPrepare;
  std::vector<std::string> m_csOptions;
  /// What the run says about the output that failed, before the gate's message.
  std::string m_sFailure;
  /// The outputs the gate names.
  std::string m_sOutputs;
};

void PrintTo(const AllOrNoneCase& c, std::ostream* out) { *out << c.m_pcName; }

class DriverAllOrNone : public testing::TestWithParam<AllOrNoneCase> {};

// One output of the run fails, or the run fails for another reason: the
// other outputs keep their old files too, and the message names them all.
TEST_P(DriverAllOrNone, ReplacesNoFileWhenOneFails)
{
  const TempDir dir;
  std::filesystem::copy_file(kData + "/small.cr", dir.Path("a.cr"));
  for (const char* name : {"zug.txt", "karte.cr"}) dir.Write(name, "alt\n");
  GetParam().m_fnPrepare(dir);
  const BinaryRun run = RunQuietOn(dir.Path(""), GetParam().m_csOptions);
  EXPECT_EQ(run.m_nStatus, 1);
  EXPECT_EQ(run.m_sOut, PasswordHint("ya") + GetParam().m_sFailure + NotReplaced(GetParam().m_sOutputs) + "\n");
  EXPECT_EQ(run.m_sErr, "");
  for (const char* name : {"zug.txt", "karte.cr"}) EXPECT_EQ(Contents(dir.Path(name)), "alt\n") << name;
  EXPECT_EQ(Temporaries(dir.Path("")), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, DriverAllOrNone,
    testing::Values(
        AllOrNoneCase{"MapInAFolderThatIsNotThere", [](const TempDir&) {},
                      {"-o", "zug.txt", "-map", "fehlt/karte.cr"},
                      "FEHLER: Die Karte 'fehlt/karte.cr' kann nicht geschrieben werden: No such file or directory!\n",
                      "'zug.txt', 'fehlt/karte.cr'"},
        AllOrNoneCase{"MapWithASecondHardLink",
                      [](const TempDir& dir) {
                        std::filesystem::create_hard_link(dir.Path("karte.cr"), dir.Path("zweiter-name.cr"));
                      },
                      {"-o", "zug.txt", "-map", "karte.cr"},
                      "FEHLER: Die Datei 'karte.cr' hat weitere harte Links und wird nicht ersetzt!\n\n"
                      "FEHLER: Die Karte 'karte.cr' kann nicht geschrieben werden!\n",
                      "'zug.txt', 'karte.cr'"}),
    CaseName<AllOrNoneCase>);

// A script that loops past the run-time limit: the map CR, written after
// it, keeps its old text as the cut template does.
TEST(DriverOutputs, ARunPastItsTimeLimitReplacesNoFile)
{
  const TempDir dir;
  WriteLoopingRun(dir);
  dir.Write("karte.cr", "alt\n");
  const BinaryRun run =
      RunQuietOn(dir.Path(""), {"--limit-runtime", "1", "-i", "schleife.mc", "-o", "zug.txt", "-map", "karte.cr"});
  EXPECT_EQ(run.m_nStatus, 1);
  // The seconds are those that passed, not the limit.
  const std::string seconds = "nach [0-9]+ Sekunden";
  EXPECT_EQ(std::regex_replace(run.m_sOut, std::regex(seconds), "nach S Sekunden"),
            PasswordHint("ya") +
                "FEHLER: Abbruch durch zu lange Skriptlaufzeit nach S Sekunden in schleife.mc(5)!\n\n" +
                NotReplaced("'zug.txt', 'karte.cr'") + "\n");
  EXPECT_EQ(run.m_sErr, "Es traten 2 Fehler auf!\n\n");
  for (const char* name : {"zug.txt", "karte.cr"}) EXPECT_EQ(Contents(dir.Path(name)), "alt\n") << name;
  EXPECT_EQ(Temporaries(dir.Path("")), 0);
}

// Two factions, each in its own file, one of whose targets is a folder: the
// other faction's file keeps its old text as well.
TEST(DriverOutputs, AFolderAsOneFactionsFileKeepsTheOthersFile)
{
  const TempDir dir;
  CopyTwoFactions(dir);
  dir.Write("15289.txt", "alt\n");
  std::filesystem::create_directory(dir.Path("1234.txt"));
  const BinaryRun run =
      RunSetUp({"-q", "-o", "@p.txt", "tc007_550-bsp.cr", "tc007_550-foo.cr"}, dir.Path(""), ChildSetup());
  EXPECT_EQ(run.m_nStatus, 1);
  EXPECT_EQ(run.m_sOut, PasswordHint("bsp") +
                            "FEHLER: Datei '1234.txt' konnte nicht fuer die Ausgabe geoeffnet werden: Is a "
                            "directory!\n\n" + NotReplaced("'15289.txt'") + "\n");
  EXPECT_EQ(Contents(dir.Path("15289.txt")), "alt\n");
  EXPECT_EQ(Temporaries(dir.Path("")), 0);
}

// A map CR its user may not write, tried as a user other than root: the
// template file keeps its old text.
TEST(DriverOutputs, AWriteProtectedMapKeepsTheTemplateFile)
{
  const std::optional<OtherUser> user = UnprivilegedUser();
  if (!user) GTEST_SKIP() << "no user other than root to run as";
  const TempDir dir;
  std::filesystem::copy_file(kData + "/small.cr", dir.Path("a.cr"));
  for (const char* name : {"zug.txt", "karte.cr"}) dir.Write(name, "alt\n");
  std::filesystem::permissions(dir.Path(""), std::filesystem::perms(0777));
  // The user's own files, so that replacing them keeps their owner.
  for (const char* name : {"zug.txt", "karte.cr"}) {
    ASSERT_EQ(chown(dir.Path(name).c_str(), user->m_nUser, user->m_nGroup), 0);
  }
  std::filesystem::permissions(dir.Path("karte.cr"), std::filesystem::perms(0444));
  ChildSetup setup;
  setup.m_poUser = &*user;
  const BinaryRun run = RunSetUp({"-q", "-o", "zug.txt", "-map", "karte.cr", "a.cr"}, dir.Path(""), setup);
  EXPECT_EQ(run.m_nStatus, 1);
  EXPECT_EQ(run.m_sOut, PasswordHint("ya") +
                            "FEHLER: Die Karte 'karte.cr' kann nicht geschrieben werden: Permission denied!\n" +
                            NotReplaced("'zug.txt', 'karte.cr'") + "\n");
  for (const char* name : {"zug.txt", "karte.cr"}) EXPECT_EQ(Contents(dir.Path(name)), "alt\n") << name;
  EXPECT_EQ(Temporaries(dir.Path("")), 0);
}

/// A small file system mounted on the folder while it lives; Mounted() is
/// false where the test may not mount one.
class SmallFileSystem {
public:
  explicit SmallFileSystem(const std::string& folder) : m_sFolder(folder)
  {
    m_bMounted = mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=16k") == 0;
  }
  ~SmallFileSystem()
  {
    if (m_bMounted) umount2(m_sFolder.c_str(), MNT_DETACH);
  }
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;
  bool Mounted() const { return m_bMounted; }

private:
  std::string m_sFolder;
  bool m_bMounted = false;
};

// A template on a full file system: the map CR beside the report keeps its
// old text.
TEST(DriverOutputs, ATemplateOnAFullFileSystemKeepsTheMap)
{
  const TempDir dir;
  std::filesystem::copy_file(kData + "/small.cr", dir.Path("a.cr"));
  dir.Write("karte.cr", "alt\n");
  const std::string full = dir.Path("voll");
  std::filesystem::create_directory(full);
  const SmallFileSystem mounted(full);
  if (!mounted.Mounted()) GTEST_SKIP() << "no file system may be mounted here";
  WriteFile(full + "/zug.txt", "alt\n");
  // Fills what is left of it.
  const std::string filler = full + "/fueller";
  const int descriptor = open(filler.c_str(), O_WRONLY | O_CREAT, 0644);
  const std::string block(1024, 'x');
  while (write(descriptor, block.data(), block.size()) > 0) {
  }
  while (write(descriptor, block.data(), 1) > 0) {
  }
  close(descriptor);
  const BinaryRun run = RunQuietOn(dir.Path(""), {"-o", "voll/zug.txt", "-map", "karte.cr"});
  EXPECT_EQ(run.m_nStatus, 1);
  EXPECT_EQ(run.m_sOut, PasswordHint("ya") +
                            "FEHLER: Datei 'voll/zug.txt' konnte nicht vollstaendig geschrieben werden: No space left "
                            "on device!\n\n" + NotReplaced("'voll/zug.txt', 'karte.cr'") + "\n");
  EXPECT_EQ(Contents(full + "/zug.txt"), "alt\n");
  EXPECT_EQ(Contents(dir.Path("karte.cr")), "alt\n");
  EXPECT_EQ(Temporaries(full), 0);
  EXPECT_EQ(Temporaries(dir.Path("")), 0);
}

// An output name as long as the folder takes gets its template: the
// temporary file beside it fits too.
TEST(DriverOutputs, ANameOfTheLongestLengthGetsItsTemplate)
{
  for (const std::size_t length : {248u, 255u}) {
    const TempDir dir;
    std::filesystem::copy_file(kData + "/small.cr", dir.Path("a.cr"));
    const std::string name(length, 'z');
    dir.Write(name, "alt\n");
    const BinaryRun run = RunQuietOn(dir.Path(""), {"-o", name});
    EXPECT_EQ(run.m_nStatus, 0) << run.m_sOut;
    EXPECT_TRUE(BeginsWith(Contents(dir.Path(name)), "ERESSEA ya ")) << length;
    EXPECT_EQ(Temporaries(dir.Path("")), 0);
  }
}

// A template file that cannot be opened names the system's reason.
TEST(DriverOutputs, ATemplateThatCannotBeOpenedNamesTheReason)
{
  const TempDir dir;
  std::filesystem::copy_file(kData + "/small.cr", dir.Path("a.cr"));
  const BinaryRun run = RunQuietOn(dir.Path(""), {"-o", "fehlt/zug.txt"});
  EXPECT_EQ(run.m_nStatus, 1);
  EXPECT_EQ(run.m_sOut, "FEHLER: Datei 'fehlt/zug.txt' konnte nicht fuer die Ausgabe geoeffnet werden: No such file "
                        "or directory!\n\n" + NotReplaced("'fehlt/zug.txt'") + "\n");
}

struct ErrorStreamCase {
  const char* m_pcName;
  /// Spoils standard error in the child, before the program starts.
  std::function<void()> m_fnSpoil;
};

void PrintTo(const ErrorStreamCase& c, std::ostream* out) { *out << c.m_pcName; }

const ErrorStreamCase kSpoiltErrorStreams[] = {
    {"Full", [] { dup2(open("/dev/full", O_WRONLY), STDERR_FILENO); }},
    {"Closed", [] { close(STDERR_FILENO); }},
    {"BrokenPipe",
     [] {
       int ends[2];
       if (pipe(ends) != 0) _exit(125);
       close(ends[0]);
       dup2(ends[1], STDERR_FILENO);
     }},
};

class DriverSpoiltErrorStream : public testing::TestWithParam<ErrorStreamCase> {};

// With "-e" (and "-o") standard error carries only the progress lines: its
// loss decides nothing, the run ends with status 0 and its files replaced.
TEST_P(DriverSpoiltErrorStream, BesideALogDecidesNothing)
{
  const TempDir dir;
  std::filesystem::copy_file(kData + "/small.cr", dir.Path("a.cr"));
  dir.Write("zug.txt", "alt\n");
  ChildSetup setup;
  setup.m_fnLast = GetParam().m_fnSpoil;
  for (const std::vector<std::string>& options :
       {std::vector<std::string>{"-e", "log", "-o", "zug.txt"}, std::vector<std::string>{"-o", "zug.txt"}}) {
    std::vector<std::string> arguments = options;
    arguments.push_back("a.cr");
    const BinaryRun run = RunSetUp(arguments, dir.Path(""), setup);
    EXPECT_EQ(run.m_nStatus, 0) << run.m_sOut;
    EXPECT_TRUE(BeginsWith(Contents(dir.Path("zug.txt")), "ERESSEA ya ")) << arguments.size();
    EXPECT_EQ((run.m_sOut + Contents(dir.Path("log"))).find("FEHLER"), std::string::npos) << run.m_sOut;
    EXPECT_EQ(Temporaries(dir.Path("")), 0);
    dir.Write("zug.txt", "alt\n");
  }
}

// Without them standard error carries the messages: its loss is known
// before any file is replaced, and the run replaces none.
TEST_P(DriverSpoiltErrorStream, CarryingTheMessagesKeepsEveryFile)
{
  const TempDir dir;
  std::filesystem::copy_file(kData + "/small.cr", dir.Path("a.cr"));
  dir.Write("karte.cr", "alt\n");
  ChildSetup setup;
  setup.m_sOutput = "/dev/null";
  setup.m_fnLast = GetParam().m_fnSpoil;
  const BinaryRun run = RunSetUp({"-map", "karte.cr", "a.cr"}, dir.Path(""), setup);
  EXPECT_EQ(run.m_nStatus, 1);
  EXPECT_EQ(Contents(dir.Path("karte.cr")), "alt\n");
  EXPECT_EQ(Temporaries(dir.Path("")), 0);
}

INSTANTIATE_TEST_SUITE_P(Streams, DriverSpoiltErrorStream, testing::ValuesIn(kSpoiltErrorStreams),
                         CaseName<ErrorStreamCase>);

// A quiet run whose script draws a random number says nothing on standard
// error: the seed goes where the other start-up texts go.
TEST(DriverOutputs, AQuietRunKeepsTheSeedOffStandardError)
{
  const TempDir dir;
  std::filesystem::copy_file(kData + "/small.cr", dir.Path("a.cr"));
  dir.Write("zufall.mc", "#proc OnInit\n{\n  $z=random()\n}\n");
  const BinaryRun run = RunQuietOn(dir.Path(""), {"-e", "log", "-o", "zug.txt", "-i", "zufall.mc"});
  EXPECT_EQ(run.m_nStatus, 0);
  EXPECT_EQ(run.m_sErr, "");
  EXPECT_EQ(Contents(dir.Path("log")), PasswordHint("ya"));
}

// An output folder made read-only during the run: the template cannot take
// its place, nor can its temporary file go; the message names that file.
TEST(DriverOutputs, ATemporaryFileThatCannotGoIsNamed)
{
  const std::optional<OtherUser> user = UnprivilegedUser();
  if (!user) GTEST_SKIP() << "no user other than root to run as";
  const TempDir dir;
  const std::string folder = dir.Path("ordner");
  std::filesystem::create_directory(folder);
  std::filesystem::copy_file(kData + "/small.cr", folder + "/a.cr");
  WriteFile(folder + "/zug.txt", "alt\n");
  WriteFile(folder + "/sperren.mc", "#proc OnInit\n{\n  $h=system('chmod 555 .')\n  $s=close($h)\n}\n");
  std::filesystem::permissions(dir.Path(""), std::filesystem::perms(0755));
  for (const std::string& path : {folder, folder + "/zug.txt"}) {
    ASSERT_EQ(chown(path.c_str(), user->m_nUser, user->m_nGroup), 0);
  }
  ChildSetup setup;
  setup.m_poUser = &*user;
  const BinaryRun run = RunSetUp({"-q", "-i", "sperren.mc", "-o", "zug.txt", "a.cr"}, folder, setup);
  std::filesystem::permissions(folder, std::filesystem::perms(0755));
  EXPECT_EQ(run.m_nStatus, 1);
  std::smatch named;
  const std::regex message("FEHLER: Die temporaere Datei '([^']*)' konnte nicht entfernt werden: Permission denied!\n");
  ASSERT_TRUE(std::regex_search(run.m_sOut, named, message)) << run.m_sOut;
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder) / named[1].str())) << named[1];
  EXPECT_EQ(Contents(folder + "/zug.txt"), "alt\n");
}

}  // namespace
