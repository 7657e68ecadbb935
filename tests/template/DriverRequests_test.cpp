// A run does what it was asked, or ends with status 1 and leaves the files
// it would have replaced as they were: options after the CRs, files that are
// no CR or were cut short, "-nv", and runs without a terminal.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "support/PasswordHint.h"
#include "support/RunBinary.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

namespace {

const std::string kData = std::string(PRAVLIN_TEST_DATA) + "/driver";
const std::string kOld = "ALT\n";

/// The name of a case of a table: its m_pcName.
template <typename T>
std::string CaseName(const testing::TestParamInfo<T>& info)
{
  return info.param.m_pcName;
}

/// The files of a folder, by name.
std::vector<std::string> FileNames(const std::string& folder)
{
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

/// A folder with the report a.cr and last turn's files zug.txt and a.zug.
class RunFolder {
public:
  RunFolder()
  {
    std::filesystem::copy_file(kData + "/small.cr", m_dir.Path("a.cr"));
    m_dir.Write("zug.txt", kOld);
    m_dir.Write("a.zug", kOld);
  }
  std::string Path(const std::string& name) const { return m_dir.Path(name); }
  std::string Write(const std::string& name, const std::string& text) const { return m_dir.Write(name, text); }
  /// Runs the program with the configuration of the build on the arguments.
  BinaryRun Run(std::vector<std::string> arguments, const ChildSetup& setup = ChildSetup()) const
  {
    arguments.insert(arguments.begin(), {"--cfgpath", PRAVLIN_CONFIG_DIR});
    return RunProgramSetUp(PRAVLIN_BINARY, arguments, m_dir.Path(""), setup);
  }
  /// Last turn's files are as they were, and nothing was added beside them.
  void ExpectUntouched(const std::vector<std::string>& names) const
  {
    EXPECT_EQ(Contents(Path("zug.txt")), kOld);
    EXPECT_EQ(Contents(Path("a.zug")), kOld);
    EXPECT_EQ(FileNames(Path("")), names);
  }

private:
  TempDir m_dir;
};

const std::vector<std::string> kFiles{"a.cr", "a.zug", "zug.txt"};

// "-nv" writes no template: the file of "-o" or "-ox" is neither opened
// nor replaced, and one that exists is no reason to refuse the run.
TEST(DriverRequests, NoTemplateLeavesTheTemplateFilesAlone)
{
  const std::vector<std::vector<std::string>> cases = {
      {"-q", "-nv", "-o", "zug.txt", "a.cr"},
      {"-q", "-nv", "-f", "-ox", "zug", "a.cr"},
      {"-q", "-nv", "-ox", "zug", "a.cr"},
      {"-q", "-o", "zug.txt", "-nv", "a.cr"},
  };
  for (const auto& arguments : cases) {
    const RunFolder folder;
    const BinaryRun run = folder.Run(arguments);
    EXPECT_EQ(run.m_nStatus, 0) << arguments[2];
    EXPECT_EQ(run.m_sOut + run.m_sErr, "") << arguments[2];
    folder.ExpectUntouched(kFiles);
  }
  // The rewritten CR takes the template's place, and "-nv" keeps it.
  const RunFolder folder;
  EXPECT_EQ(folder.Run({"-q", "-nv", "-cr", "-o", "neu.cr", "a.cr"}).m_nStatus, 0);
  EXPECT_EQ(Contents(folder.Path("neu.cr")).rfind("VERSION 66\n", 0), 0u);
}

struct RefusedCase {
  const char* m_pcName;
  std::vector<std::string> m_csArguments;
  /// The message, on standard output or standard error.
  std::string m_sMessage;
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.m_pcName; }

class DriverRefused : public testing::TestWithParam<RefusedCase> {};

// An option after the first CR, an option file named in an option file and
// a missing or empty value end the run before anything is written.
TEST_P(DriverRefused, EndsTheRunBeforeAnythingIsWritten)
{
  const RunFolder folder;
  folder.Write("mein.mc", "#proc OnInit\n{\n}\n");
  folder.Write("opts", "-q\n-i mein.mc @weitere\n");
  folder.Write("weitere", "-u\n");
  const BinaryRun run = folder.Run(GetParam().m_csArguments);
  EXPECT_EQ(run.m_nStatus, 1);
  EXPECT_EQ(run.m_sOut + run.m_sErr, GetParam().m_sMessage);
  folder.ExpectUntouched({"a.cr", "a.zug", "mein.mc", "opts", "weitere", "zug.txt"});
}

INSTANTIATE_TEST_SUITE_P(
    Options, DriverRefused,
    testing::Values(
        RefusedCase{"OptionAfterTheCR",
                    {"-q", "a.cr", "-o", "zug.txt"},
                    "FEHLER: Die Option '-o' steht nach der CR-Datei 'a.cr'! Optionen stehen vor den CR-Dateien; "
                    "eine Datei dieses Namens ist './-o'.\n\n"},
        RefusedCase{"ScriptAfterTheCRs",
                    {"-q", "a.cr", "-mr", "1", "-2", "a.cr", "-i", "mein.mc"},
                    "FEHLER: Die Option '-i' steht nach der CR-Datei 'a.cr'! Optionen stehen vor den CR-Dateien; "
                    "eine Datei dieses Namens ist './-i'.\n\n"},
        RefusedCase{"OptionFileInAnOptionFile",
                    {"@opts", "a.cr"},
                    "FEHLER: '@weitere' in der Steuerdatei 'opts': Steuerdateien stehen nur in der Befehlszeile, "
                    "Optionen vor den CR-Dateien!\n\n"},
        RefusedCase{"EmptyTemplateFileName",
                    {"-q", "-o", "", "a.cr"},
                    "FEHLER: Kein Dateiname fuer die Ausgabe mit Option '-o'!\n\n"},
        RefusedCase{"EmptyMessageFileName",
                    {"-q", "-e", "", "a.cr"},
                    "FEHLER: Kein Dateiname fuer die Fehlerausgabe mit Option '-e'!\n\n"},
        RefusedCase{"EmptyMapFileName", {"-q", "-map", "", "a.cr"}, "FEHLER: Kein Dateiname fuer die Option '-map'!\n\n"},
        RefusedCase{"ConfigurationFolderMissing",
                    {"-q", "a.cr", "--cfgpath"},
                    "FEHLER: Kein Verzeichnis fuer die Option '--cfgpath'!\n\n"}),
    CaseName<RefusedCase>);

// A file that only looks like an option is read as "./-o"; "-mr" and its
// values stand between the CRs.
TEST(DriverRequests, FileNamedLikeAnOptionAndOffsetsBetweenCRs)
{
  const RunFolder folder;
  std::filesystem::copy_file(kData + "/small99.cr", folder.Path("-o"));
  const BinaryRun run = folder.Run({"-q", "a.cr", "-mr", "1", "-2", "./-o"});
  EXPECT_EQ(run.m_nStatus, 0) << run.m_sErr;
  EXPECT_EQ(run.m_sErr, PasswordHint("ya"));
  EXPECT_NE(run.m_sOut.find("ERESSEA ya"), std::string::npos);
}

/// small.cr with its text changed: the part from `from` on replaced.
std::string SmallCR(const std::string& from, const std::string& replacement)
{
  std::string text = Contents(kData + "/small.cr");
  return text.replace(text.find(from), std::string::npos, replacement);
}

/// small.cr cut at the line end before its second unit, with the faction's 6 persons.
std::string PersonsCut()
{
  std::string text = SmallCR("EINHEIT 101", "");
  return text.insert(text.find("REGION"), "6;Anzahl Personen\n");
}

struct FaultCase {
  const char* m_pcName;
  /// The file bad.cr.
  std::string m_sText;
  /// What the message says of it, after its name.
  const char* m_pcFault;
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.m_pcName; }

class DriverFaultyCR : public testing::TestWithParam<FaultCase> {};

// A file that is no CR, or a CR cut short, named beside a good one: the
// run says which file and what is wrong, still shows what it made on
// standard output, replaces no file and ends with status 1.
TEST_P(DriverFaultyCR, IsNamedAndReplacesNoFile)
{
  const RunFolder folder;
  folder.Write("bad.cr", GetParam().m_sText);
  const std::string message =
      std::string("FEHLER: 'bad.cr' ist ") + GetParam().m_pcFault + "! Keine Datei des Laufs wird ersetzt.\n";

  const BinaryRun file = folder.Run({"-q", "-o", "zug.txt", "-map", "karte.cr", "a.cr", "bad.cr"});
  EXPECT_EQ(file.m_nStatus, 1);
  EXPECT_NE(file.m_sOut.find(message), std::string::npos) << file.m_sOut;
  folder.ExpectUntouched({"a.cr", "a.zug", "bad.cr", "zug.txt"});

  const BinaryRun stream = folder.Run({"-q", "a.cr", "bad.cr"});
  EXPECT_EQ(stream.m_nStatus, 1);
  EXPECT_EQ(stream.m_sOut.rfind("ERESSEA ya \"\"\n", 0), 0u);
  EXPECT_NE(stream.m_sErr.find(message), std::string::npos) << stream.m_sErr;
}

INSTANTIATE_TEST_SUITE_P(
    Files, DriverFaultyCR,
    testing::Values(
        FaultCase{"Template", "ERESSEA ya \"\"\nREGION 0,0\n", "keine CR-Datei (sie beginnt nicht mit VERSION)"},
        FaultCase{"Script", "#proc OnInit\n{\n}\n", "keine CR-Datei (sie beginnt nicht mit VERSION)"},
        FaultCase{"Gzip", std::string("\x1F\x8B\x08\x00\x00\x00\x00\x00\x00\x03\xCB\x48\xCD\xC9", 14),
                  "gzip-komprimiert, keine CR-Datei (erst entpacken)"},
        FaultCase{"CutWithoutLineEnd", SmallCR("\"Menschen\";Typ\nEINHEIT 101", "\"Mensch"),
                  "abgeschnitten (die letzte Zeile 23 hat kein Zeilenende), dem Zugpravlin koennen Einheiten fehlen"},
        FaultCase{"CutInAString", SmallCR("\"Menschen\";Typ\nEINHEIT 101", "\"Mensch\n"),
                  "abgeschnitten (die letzte Zeile 23 endet in einer Zeichenkette), dem Zugpravlin koennen Einheiten "
                  "fehlen"},
        FaultCase{"CutAtALineEnd", PersonsCut(),
                  "abgeschnitten (die eigenen Einheiten haben bis Zeile 24 nur 3 der 6 Personen der Partei), dem "
                  "Zugpravlin koennen Einheiten fehlen"},
        // A piece lost among the regions, what follows them still there.
        FaultCase{"AHoleBeforeTheMessageTypes", PersonsCut() + "MESSAGETYPE 1\n\"Text\";text\n\"events\";section\n",
                  "unvollstaendig (die eigenen Einheiten haben nur 3 der 6 Personen der Partei), dem Zugpravlin "
                  "koennen Einheiten fehlen"}),
    CaseName<FaultCase>);

/// small.cr up to and with the line, the rest cut off.
std::string SmallCRUpTo(const std::string& line)
{
  const std::string text = Contents(kData + "/small.cr");
  return text.substr(0, text.find(line) + line.size());
}

// A report cut inside its faction's block, before "Anzahl Personen", holds
// none of the faction's units: where it gives the template (cut after the
// line that makes the faction its own) and where no template can be written
// (cut before it), the run says that the file is cut and replaces no file.
TEST(DriverFaultyCR, ACutInsideTheFactionBlockIsNamed)
{
  const std::string fault = "FEHLER: 'cut.cr' ist abgeschnitten (die Datei endet im Block ihrer Partei, vor 'Anzahl "
                            "Personen')! Keine Datei des Laufs wird ersetzt.\n";
  for (const char* last : {"120;Punkte\n", "\"de\";locale\n"}) {
    const RunFolder folder;
    folder.Write("cut.cr", SmallCRUpTo(last));
    const BinaryRun run = folder.Run({"-q", "-o", "zug.txt", "cut.cr"});
    EXPECT_EQ(run.m_nStatus, 1) << last;
    EXPECT_EQ(run.m_sOut.rfind(fault, 0), 0u) << run.m_sOut;
    folder.ExpectUntouched({"a.cr", "a.zug", "cut.cr", "zug.txt"});
  }
}

const char* const kQuestion = "#proc OnInit\n{\n#var $a\n#input 'Weiter?' $a\n}\n";
const char* const kTrace = "#proc OnInit\n{\n#var $a\n#trace 2\n$a=1\n$a=2\n}\n";
const char* const kMany = "#proc OnInit\n{\n#var $i\n#for $i=1;$i<200;$i=$i+1\n{\n#warning 'Zeile'\n}\n}\n";

// As a cron job runs it (">/dev/null 2>&1", standard input a pipe that
// nobody writes to): "-wait", "-more", "#input" and "#trace 2" wait for no
// answer, as /dev/null is no terminal. A run that waited is stopped.
TEST(DriverRequests, WithoutATerminalNothingWaitsForInput)
{
  const RunFolder folder;
  folder.Write("frage.mc", kQuestion);
  folder.Write("trace.mc", kTrace);
  folder.Write("viele.mc", kMany);
  ChildSetup background;
  background.m_sOutput = "/dev/null";
  background.m_fnLast = [] {
    dup2(1, 2);
    int ends[2];
    if (pipe(ends) == 0) dup2(ends[0], 0);  // the writing end stays open: no end of input
    alarm(20);
  };
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"-wait"}, {"-more", "-i", "viele.mc"}, {"-i", "frage.mc"}, {"-i", "trace.mc"}}) {
    std::vector<std::string> run = arguments;
    run.push_back("a.cr");
    EXPECT_EQ(folder.Run(run, background).m_nStatus, 0) << arguments.back();
  }
}

/// Runs the program in a terminal of 24 rows with the arguments; standard
/// input the terminal too, or /dev/null. All the terminal showed.
std::string RunInATerminal(const RunFolder& folder, const std::vector<std::string>& arguments, bool input,
                           const std::string& prompt)
{
  return RunInTerminal(
      24, 80,
      [&] {
        if (!input) std::freopen("/dev/null", "r", stdin);
        if (chdir(folder.Path("").c_str()) != 0) return;
        std::vector<char*> argv{const_cast<char*>(PRAVLIN_BINARY), const_cast<char*>("--cfgpath"),
                                const_cast<char*>(PRAVLIN_CONFIG_DIR)};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(PRAVLIN_BINARY, argv.data());
      },
      "", prompt);
}

// On a terminal "-wait" asks for the Enter key; with standard input
// elsewhere it does not, and "#input" says why it got no answer.
TEST(DriverRequests, OnATerminalOnlyATerminalInputIsAsked)
{
  const RunFolder folder;
  folder.Write("frage.mc", kQuestion);
  const std::string done = "Fertig, weiter mit der Eingabetaste.";
  EXPECT_NE(RunInATerminal(folder, {"-q", "-wait", "a.cr"}, true, done).find(done), std::string::npos);
  const std::string shown = RunInATerminal(folder, {"-q", "-wait", "-i", "frage.mc", "a.cr"}, false, done);
  EXPECT_EQ(shown.find(done), std::string::npos) << shown;
  EXPECT_NE(shown.find("frage.mc(4) : FEHLER: #input ohne Terminal an der Standardeingabe verwendet!"),
            std::string::npos)
      << shown;
}

/// Runs the program in a terminal of the usual mode with the arguments and
/// answers "-wait" with the end of input (Ctrl-D); the exit status.
int StatusAfterTheEndOfInputAtTheWait(const RunFolder& folder, const std::vector<std::string>& arguments)
{
  const std::string prompt = "Fertig, weiter mit der Eingabetaste.";
  std::vector<std::string> words{PRAVLIN_BINARY, "--cfgpath", PRAVLIN_CONFIG_DIR};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::fflush(nullptr);
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
  if (pid == 0) {
    if (chdir(folder.Path("").c_str()) == 0) execv(PRAVLIN_BINARY, argv.data());
    _exit(127);
  }
  if (pid < 0) return -2;
  std::string shown;
  bool answered = false;
  for (;;) {
    pollfd ready{master, POLLIN, 0};
    if (poll(&ready, 1, 10000) <= 0) {
      kill(pid, SIGKILL);
      break;
    }
    char buffer[4096];
    const ssize_t got = read(master, buffer, sizeof buffer);
    if (got <= 0) break;  // the program is gone
    shown.append(buffer, static_cast<std::size_t>(got));
    if (!answered && shown.find(prompt) != std::string::npos) answered = write(master, "\x04", 1) == 1;
  }
  int status = 0;
  waitpid(pid, &status, 0);
  close(master);
  EXPECT_TRUE(answered) << shown;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The end of the input at the wait answers as the Enter key does: the run
// was settled before it, and its status stays.
TEST(DriverRequests, TheEndOfInputAtTheWaitKeepsTheStatus)
{
  const RunFolder good;
  EXPECT_EQ(StatusAfterTheEndOfInputAtTheWait(good, {"-q", "-wait", "-o", "zug.txt", "a.cr"}), 0);
  EXPECT_NE(Contents(good.Path("zug.txt")).find("ERESSEA ya "), std::string::npos);
  const RunFolder failed;
  EXPECT_EQ(StatusAfterTheEndOfInputAtTheWait(failed, {"-q", "-wait", "-o", "zug.txt", "a.cr", "fehlt.cr"}), 1);
  EXPECT_EQ(Contents(failed.Path("zug.txt")), kOld);
}

// A quiet run that has nothing to say writes nothing to standard error, so
// that it also succeeds with standard error closed. Its password spares it
// the hint of a template without one.
TEST(DriverRequests, QuietSuccessLeavesStandardErrorAlone)
{
  const RunFolder folder;
  const std::vector<std::string> arguments{"-q", "-pw", "geheim", "a.cr"};
  const BinaryRun open = folder.Run(arguments);
  EXPECT_EQ(open.m_nStatus, 0);
  EXPECT_EQ(open.m_sErr, "");
  ChildSetup closed;
  closed.m_fnLast = [] { close(2); };
  EXPECT_EQ(folder.Run(arguments, closed).m_nStatus, 0);
}

// A configuration folder or FIFO is no missing configuration: the run names
// what stands there, fails and waits for nothing.
TEST(DriverRequests, ConfigurationThatIsNoFileIsRefused)
{
  const RunFolder folder;
  for (const char* name : {"fehlt", "ordner", "fifo"}) std::filesystem::create_directory(folder.Path(name));
  std::filesystem::create_directory(folder.Path("ordner/.pravlinrc"));
  ASSERT_EQ(mkfifo(folder.Path("fifo/.pravlinrc").c_str(), 0600), 0);
  ChildSetup setup;
  setup.m_fnLast = [] { alarm(20); };
  const auto run = [&](const std::string& directory) {
    BinaryRun result = RunProgramSetUp(PRAVLIN_BINARY, {"-q", "--cfgpath", directory, "a.cr"}, folder.Path(""), setup);
    for (std::string* text : {&result.m_sOut, &result.m_sErr}) {
      for (std::size_t at; (at = text->find(directory + "/")) != std::string::npos;) text->replace(at, directory.size(), "D");
    }
    return result;
  };
  const BinaryRun missing = run("fehlt");
  EXPECT_NE(missing.m_sErr.find("FEHLER: Auf die Datei 'D/.pravlinrc' kann nicht zugegriffen werden!"),
            std::string::npos)
      << missing.m_sErr;
  const std::pair<const char*, const char*> refused[] = {{"ordner", "ein Verzeichnis, keine Datei"},
                                                          {"fifo", "eine Pipe, keine Datei"}};
  for (const auto& [directory, reason] : refused) {
    const BinaryRun other = run(directory);
    EXPECT_EQ(other.m_nStatus, 1) << directory;
    EXPECT_NE(other.m_sErr.find(std::string("FEHLER: Die Datei 'D/.pravlinrc' konnte nicht gelesen werden: ") + reason +
                                "!\n"),
              std::string::npos)
        << other.m_sErr;
    EXPECT_EQ(other.m_sErr.find("FEHLER: Auf die Datei 'D/.pravlinrc'"), std::string::npos) << other.m_sErr;
  }
}

// The map CR that cannot be written is named in the error; a message of the
// option words goes out in the encoding they ask for.
TEST(DriverRequests, MessagesNameTheirFileInTheMessagesEncoding)
{
  const RunFolder folder;
  const BinaryRun map = folder.Run({"-q", "-map", "fehlt/karte.cr", "a.cr"});
  EXPECT_EQ(map.m_nStatus, 1);
  EXPECT_NE(map.m_sErr.find("FEHLER: Die Karte 'fehlt/karte.cr' kann nicht geschrieben werden: No such file or directory!\n"),
            std::string::npos)
      << map.m_sErr;
  const BinaryRun options = folder.Run({"-q", "--output-encoding", "utf-8", "@fehlt", "a.cr"});
  EXPECT_EQ(options.m_nStatus, 1);  // the words of the option file are lost
  EXPECT_EQ(options.m_sErr.rfind("FEHLER: Steuerdatei-Datei 'fehlt' konnte nicht ge\xC3\xB6" "ffnet werden: No such file or directory!\n", 0),
            0u)
      << options.m_sErr;
}

}  // namespace
