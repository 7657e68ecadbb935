// The run's inputs end to end: every file the player named and every
// configuration file that exists is read whole, or the run says which and
// why, ends with status 1 and replaces no file; standard output still gets
// what was made.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/BuildTime.h"
#include "support/OtherUser.h"
#include "support/PasswordHint.h"
#include "support/RunBinary.h"
#include "support/TempDir.h"

namespace {

using namespace std::string_literals;

const std::string kData = std::string(PRAVLIN_TEST_DATA) + "/driver";
/// The summary of a run with one error, and with two.
const std::string kOneError = "Es trat 1 Fehler auf!\n\n";
const std::string kTwoErrors = "Es traten 2 Fehler auf!\n\n";
const std::string kKept = "FEHLER: Der Lauf ist fehlgeschlagen, keine Datei wurde ersetzt. Nicht ersetzt wurden: "
                          "'zug.txt'.\n";
/// What "-o" sends to standard output when the run with small.cr fails: the
/// hint of its template without a password, then that no file was replaced.
const std::string kHintAndKept = PasswordHint("ya") + kKept;

BinaryRun RunSetUp(std::vector<std::string> arguments, const std::string& dir, const ChildSetup& setup,
                   const std::string& config = PRAVLIN_CONFIG_DIR)
{
  arguments.insert(arguments.begin(), {"--cfgpath", config});
  return RunProgramSetUp(PRAVLIN_BINARY, arguments, dir, setup);
}

/// A folder with the report a.cr and an old template file zug.txt.
void WriteGoodRun(const TempDir& dir)
{
  std::filesystem::copy_file(kData + "/small.cr", dir.Path("a.cr"));
  dir.Write("zug.txt", "alt\n");
}

/// The file becomes the user's, so that a run as the user may replace it.
void GiveTo(const std::string& path, const OtherUser& user)
{
  ASSERT_EQ(chown(path.c_str(), user.m_nUser, user.m_nGroup), 0);
}

/// Where a case needs a user other than root (root may read and write
/// every file), the child becomes one and may write in the folder; false
/// when there is none to become. user must outlive setup.
bool SetUpUser(bool needed, const TempDir& dir, std::optional<OtherUser>& user, ChildSetup& setup)
{
  if (!needed) return true;
  user = UnprivilegedUser();
  if (!user) return false;
  std::filesystem::permissions(dir.Path(""), std::filesystem::perms(0777));
  setup.m_poUser = &*user;
  return true;
}

/// WriteGoodRun, for a user other than root where the case needs one (see
/// SetUpUser), who then owns zug.txt; false when there is none to become.
bool WriteGoodRunFor(bool otherUser, const TempDir& dir, std::optional<OtherUser>& user, ChildSetup& setup)
{
  WriteGoodRun(dir);
  if (!SetUpUser(otherUser, dir, user, setup)) return false;
  if (user) GiveTo(dir.Path("zug.txt"), *user);
  return true;
}

void MakeFifo(const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); }

/// A socket of the name, as a program that serves on it leaves it.
void MakeSocket(const std::string& path)
{
  const int bound = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  path.copy(address.sun_path, sizeof address.sun_path - 1);
  EXPECT_EQ(bind(bound, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << path;
  close(bound);
}

/// The start of the fault of b.cr, damaged in its second line.
const std::string kDamagedLine2 = "FEHLER: 'b.cr' ist beschaedigt: die Zeile 2 ";

struct UnreadCase {
  const char* m_pcName;
  /// Makes the second report b.cr, or leaves it out.
  std::function<void(const TempDir&)> m_fnMake;
  /// What the run says about b.cr.
  std::string m_sMessage;
  /// How many errors the summary counts: a fault of a file that is no
  /// whole report is said twice, as the fault and as why it is not read.
  int m_nErrors = 1;
};

/// The summary on standard error of the run with b.cr.
std::string Summary(const UnreadCase& c)
{
  return c.m_nErrors == 1 ? kOneError : "Es traten " + std::to_string(c.m_nErrors) + " Fehler auf!\n\n";
}

void PrintTo(const UnreadCase& c, std::ostream* out) { *out << c.m_pcName; }

class DriverUnreadReport : public testing::TestWithParam<UnreadCase> {};

// A report that gives nothing (a download of 0 bytes, a folder, a name that
// is not there) beside a good one: the run says why where its messages go
// (standard output under "-o"), ends with status 1, and last turn's
// template file keeps its text.
TEST_P(DriverUnreadReport, FailsTheRunAndReplacesNoFile)
{
  const TempDir dir;
  WriteGoodRun(dir);
  GetParam().m_fnMake(dir);
  const BinaryRun run = RunSetUp({"-q", "-o", "zug.txt", "a.cr", "b.cr"}, dir.Path(""), ChildSetup());
  EXPECT_EQ(run.m_nStatus, 1);
  EXPECT_EQ(run.m_sErr, Summary(GetParam()));
  EXPECT_EQ(run.m_sOut, GetParam().m_sMessage + kHintAndKept + "\n");
  EXPECT_EQ(Contents(dir.Path("zug.txt")), "alt\n");
}

class DriverUnreadReportLogged : public testing::TestWithParam<UnreadCase> {};

// The same with the messages in a file of their own ("-e"), as a cron job
// keeps them: the file says why, standard error holds only the summary, and
// every output asked for is named among those kept, the map too.
TEST_P(DriverUnreadReportLogged, SaysWhyInTheMessageFile)
{
  const TempDir dir;
  WriteGoodRun(dir);
  dir.Write("karte.cr", "alt\n");
  GetParam().m_fnMake(dir);
  const BinaryRun run = RunSetUp({"-q", "-e", "log.txt", "-map", "karte.cr", "-o", "zug.txt", "a.cr", "b.cr"},
                                 dir.Path(""), ChildSetup());
  EXPECT_EQ(run.m_nStatus, 1);
  EXPECT_EQ(run.m_sErr, Summary(GetParam()));
  EXPECT_EQ(run.m_sOut, "");
  EXPECT_EQ(Contents(dir.Path("log.txt")),
            GetParam().m_sMessage + PasswordHint("ya") +
                "FEHLER: Der Lauf ist fehlgeschlagen, keine Datei wurde ersetzt. Nicht ersetzt wurden: 'zug.txt', "
                "'karte.cr'.\n\n");
  EXPECT_EQ(Contents(dir.Path("zug.txt")), "alt\n");
  EXPECT_EQ(Contents(dir.Path("karte.cr")), "alt\n");
}

const UnreadCase kUnreadCases[] = {
    UnreadCase{"Empty", [](const TempDir& dir) { dir.Write("b.cr", ""); }, "Fehler beim Einlesen! 'b.cr' ist leer.\n"},
    UnreadCase{"OnlyAByteOrderMark", [](const TempDir& dir) { dir.Write("b.cr", "\xEF\xBB\xBF"); },
               "Fehler beim Einlesen! 'b.cr' ist leer.\n"},
    UnreadCase{"OnlyItsVersion", [](const TempDir& dir) { dir.Write("b.cr", "VERSION 69\n"); },
               "Fehler beim Einlesen! 'b.cr' enthaelt weder Runde noch Partei noch Regionen.\n"},
    UnreadCase{"Missing", [](const TempDir&) {},
               "Fehler beim Einlesen! 'b.cr' gibt es nicht: No such file or directory.\n"},
    UnreadCase{"AFolder", [](const TempDir& dir) { std::filesystem::create_directory(dir.Path("b.cr")); },
               "Fehler beim Einlesen! 'b.cr' ist ein Verzeichnis: Is a directory.\n"},
    // A FIFO that nobody writes to is refused at once, not waited on.
    UnreadCase{"AFifoWithoutAWriter", [](const TempDir& dir) { MakeFifo(dir.Path("b.cr")); },
               "Fehler beim Einlesen! 'b.cr' ist nicht lesbar: eine Pipe, in die niemand schreibt.\n"},
    // Damaged bytes: the report is left out, not read up to them.
    UnreadCase{"ANulByteInAText",
               [](const TempDir& dir) { dir.Write("b.cr", "VERSION 66\n\"Evil\0\0\0\0Partei\";Parteiname\n100;Runde\n"s); },
               kDamagedLine2 + "enthaelt ein Nullbyte! Keine Datei des Laufs wird ersetzt.\nFehler beim Einlesen! 'b.cr' "
                               "ist beschaedigt: die Zeile 2 enthaelt ein Nullbyte.\n",
               2},
    UnreadCase{"AControlByteInATag", [](const TempDir& dir) { dir.Write("b.cr", "VERSION 66\n100;Run\x01" "de\n"); },
               kDamagedLine2 + "enthaelt ein Steuerzeichen in ihrer Feldkennung! Keine Datei des Laufs wird ersetzt.\n"
                               "Fehler beim Einlesen! 'b.cr' ist beschaedigt: die Zeile 2 enthaelt ein Steuerzeichen "
                               "in ihrer Feldkennung.\n",
               2},
    // Only CR LF ends a line: a lone carriage return in a tag is a control byte there.
    UnreadCase{"ACarriageReturnInATag", [](const TempDir& dir) { dir.Write("b.cr", "VERSION 66\n960716;P\rartei\r\n"); },
               kDamagedLine2 + "enthaelt ein Steuerzeichen in ihrer Feldkennung! Keine Datei des Laufs wird ersetzt.\n"
                               "Fehler beim Einlesen! 'b.cr' ist beschaedigt: die Zeile 2 enthaelt ein Steuerzeichen "
                               "in ihrer Feldkennung.\n",
               2},
};

INSTANTIATE_TEST_SUITE_P(Reports, DriverUnreadReport, testing::ValuesIn(kUnreadCases),
                         [](const testing::TestParamInfo<UnreadCase>& info) { return info.param.m_pcName; });
INSTANTIATE_TEST_SUITE_P(Reports, DriverUnreadReportLogged, testing::ValuesIn(kUnreadCases),
                         [](const testing::TestParamInfo<UnreadCase>& info) { return info.param.m_pcName; });

// Without "-o" the template of the good report still goes to standard output.
TEST(DriverInputs, StandardOutputStillGetsTheTemplate)
{
  const TempDir dir;
  WriteGoodRun(dir);
  dir.Write("b.cr", "");
  const BinaryRun run = RunSetUp({"-q", "a.cr", "b.cr"}, dir.Path(""), ChildSetup());
  EXPECT_EQ(run.m_nStatus, 1);
  std::string expected = Contents(kData + "/small.expected");
  const std::string call = " ; Aufruf: -q small.cr\n";
  expected.replace(expected.find(call), call.size(), " ; Aufruf: -q a.cr b.cr\n");
  EXPECT_EQ(WithoutBuildTime(run.m_sOut), expected);
  EXPECT_EQ(run.m_sErr, "Fehler beim Einlesen! 'b.cr' ist leer.\n" + PasswordHint("ya"));
}

// With the progress lines on, the line of a report that could not be read
// ends there: the cause goes where the messages go, standard output under "-o".
TEST(DriverInputs, TheProgressLineOfAnUnreadReportStaysOne)
{
  const TempDir dir;
  WriteGoodRun(dir);
  dir.Write("b.cr", "");
  const BinaryRun run = RunSetUp({"-o", "zug.txt", "a.cr", "b.cr"}, dir.Path(""), ChildSetup());
  EXPECT_EQ(run.m_nStatus, 1);
  EXPECT_NE(run.m_sErr.find("\nlese 'b.cr'...\nAktuelle Runde: 100\n"), std::string::npos) << run.m_sErr;
  EXPECT_EQ(run.m_sErr.find("Fehler beim Einlesen"), std::string::npos) << run.m_sErr;
  EXPECT_NE(run.m_sOut.find("\nFehler beim Einlesen! 'b.cr' ist leer.\n"), std::string::npos) << run.m_sOut;
}

// A report the user may not read, tried as a user other than root.
TEST(DriverInputs, AReportWithoutReadPermissionFailsTheRun)
{
  const std::optional<OtherUser> user = UnprivilegedUser();
  if (!user) GTEST_SKIP() << "no user other than root to run as";
  const TempDir dir;
  WriteGoodRun(dir);
  dir.Write("b.cr", "VERSION 69\n");
  std::filesystem::permissions(dir.Path(""), std::filesystem::perms(0777));
  GiveTo(dir.Path("zug.txt"), *user);
  std::filesystem::permissions(dir.Path("b.cr"), std::filesystem::perms(0));
  ChildSetup setup;
  setup.m_poUser = &*user;
  const BinaryRun run = RunSetUp({"-q", "-o", "zug.txt", "a.cr", "b.cr"}, dir.Path(""), setup);
  EXPECT_EQ(run.m_nStatus, 1);
  EXPECT_EQ(run.m_sErr, kOneError);
  EXPECT_EQ(run.m_sOut, "Fehler beim Einlesen! 'b.cr' darf nicht gelesen werden: Permission denied.\n" +
                            kHintAndKept + "\n");
  EXPECT_EQ(Contents(dir.Path("zug.txt")), "alt\n");
}

// An option file that is not there loses its words: the run goes on, but
// ends with status 1 and replaces no file.
TEST(DriverInputs, AMissingOptionFileFailsTheRun)
{
  const TempDir dir;
  WriteGoodRun(dir);
  const BinaryRun run = RunSetUp({"@nosuch", "-q", "-o", "zug.txt", "a.cr"}, dir.Path(""), ChildSetup());
  EXPECT_EQ(run.m_nStatus, 1);
  // Said where "-o" sends the messages, though it stands after the option file.
  EXPECT_EQ(run.m_sErr, kTwoErrors);
  EXPECT_EQ(run.m_sOut, "FEHLER: Steuerdatei-Datei 'nosuch' konnte nicht ge\xF6" "ffnet werden: No such file or "
                        "directory!\n\n" + kHintAndKept + "\n");
  EXPECT_EQ(Contents(dir.Path("zug.txt")), "alt\n");
}

struct RuleFileCase {
  const char* m_pcName;
  /// The text of regeln.txt; none when null.
  const char* m_pcRules;
  /// What the run says of it, where "-o" sends the messages.
  std::string m_sMessage;
};

void PrintTo(const RuleFileCase& c, std::ostream* out) { *out << c.m_pcName; }

class DriverRuleFile : public testing::TestWithParam<RuleFileCase> {};

// A rule file of "-xn" that is missing or not read whole costs names the
// same way: the run goes on, ends with status 1 and replaces no file.
TEST_P(DriverRuleFile, FailsTheRun)
{
  const TempDir dir;
  WriteGoodRun(dir);
  if (GetParam().m_pcRules) dir.Write("regeln.txt", GetParam().m_pcRules);
  const BinaryRun run = RunSetUp({"-q", "-xn", "regeln.txt", "-o", "zug.txt", "a.cr"}, dir.Path(""), ChildSetup());
  EXPECT_EQ(run.m_nStatus, 1);
  EXPECT_EQ(run.m_sErr, kTwoErrors);
  EXPECT_EQ(run.m_sOut, GetParam().m_sMessage + "\n" + kHintAndKept + "\n");
  EXPECT_EQ(Contents(dir.Path("zug.txt")), "alt\n");
}

INSTANTIATE_TEST_SUITE_P(
    Files, DriverRuleFile,
    testing::Values(RuleFileCase{"Missing", nullptr,
                                 "FEHLER: Konnte Regeldatei 'regeln.txt' fuer Namensgenerator nicht oeffnen: No such "
                                 "file or directory!\n"},
                    RuleFileCase{"ARuleWithASyntaxError", "$V = [a|e]\n$A = [a|b\n",
                                 "regeln.txt(2) : FEHLER: Fehlerhafter Namensausdruck (Erwartete '|' oder ']' aber "
                                 "fand beides nicht!)!\n"},
                    RuleFileCase{"ALineThatIsNoRule", "$V = [a|e]\nA = b\n",
                                 "regeln.txt(2) : FEHLER: Erwarte '$' zu Beginn eines Regelnamens!\n"}),
    [](const testing::TestParamInfo<RuleFileCase>& info) { return info.param.m_pcName; });

struct ConfigCase {
  std::string m_sName;
  /// Spoils the copy of the configuration folder.
  std::function<void(const std::string& config)> m_fnSpoil;
  /// Root would read it all the same: the case runs as another user.
  bool m_bOtherUser;
  /// The system's reason in the message.
  const char* m_pcReason;
  /// The file the message names, in the configuration folder.
  std::string m_sFile = ".eressearc";
  /// A writer holds the FIFO of that name open while the run reads.
  bool m_bHeldOpen = false;
};

void PrintTo(const ConfigCase& c, std::ostream* out) { *out << c.m_sName; }

class DriverUnreadableConfiguration : public testing::TestWithParam<ConfigCase> {};

// A configuration file that is there but cannot be read whole, or whose
// being there the system cannot tell, is no missing one: without it the
// template lacks upkeep, wages and ship texts, or the player's password. The
// run names the reason, gives no hint to copy the files, claims no password
// looked for in an overlay it did not read, replaces no file, and does not
// wait for what never ends.
TEST_P(DriverUnreadableConfiguration, FailsTheRun)
{
  const ConfigCase& c = GetParam();
  const TempDir dir;
  std::optional<OtherUser> user;
  ChildSetup setup;
  if (!WriteGoodRunFor(c.m_bOtherUser, dir, user, setup)) GTEST_SKIP() << "no user other than root to run as";
  const std::string config = dir.Path("config");
  std::filesystem::copy(PRAVLIN_CONFIG_DIR, config);
  c.m_fnSpoil(config);
  const std::string file = config + "/" + c.m_sFile;
  const int writer = c.m_bHeldOpen ? open(file.c_str(), O_RDWR | O_NONBLOCK) : -1;
  const BinaryRun run = RunSetUp({"-q", "-o", "zug.txt", "a.cr"}, dir.Path(""), setup, config);
  if (writer >= 0) close(writer);
  std::filesystem::permissions(config, std::filesystem::perms(0755));
  EXPECT_EQ(run.m_nStatus, 1);
  EXPECT_NE(run.m_sOut.find("FEHLER: Die Datei '" + file + "' konnte nicht gelesen werden: " + c.m_pcReason + "!\n"),
            std::string::npos)
      << run.m_sOut;
  EXPECT_EQ(run.m_sOut.find("Hinweis: pravlin sucht"), std::string::npos) << run.m_sOut;
  EXPECT_EQ(run.m_sOut.find("' steht im Kapitel [Options]"), std::string::npos) << run.m_sOut;
  EXPECT_NE(run.m_sOut.find(kKept), std::string::npos) << run.m_sOut;
  EXPECT_EQ(Contents(dir.Path("zug.txt")), "alt\n");
  // a.cr, config and zug.txt: nothing beside the template file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path("")), std::filesystem::directory_iterator()), 3);
  EXPECT_LT(run.m_dCpuSeconds, 2.0);
}

/// A sparse file of a gigabyte: no line of it fits a value.
void MakeSparseGiant(const std::string& path)
{
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(file, 0);
  EXPECT_EQ(ftruncate(file, off_t{1} << 30), 0);
  close(file);
}

/// A thing that is no regular file, or a file past the bound, in the place
/// of a configuration file: the maker and the reason the run gives.
struct Misplaced {
  const char* m_pcName;
  std::function<void(const std::string& path)> m_fnMake;
  const char* m_pcReason;
  bool m_bHeldOpen = false;
};

const std::vector<Misplaced> kMisplaced = {
    {"AFolder", [](const std::string& path) { std::filesystem::create_directory(path); },
     "ein Verzeichnis, keine Datei"},
    {"AFifo", [](const std::string& path) { MakeFifo(path); }, "eine Pipe, keine Datei"},
    {"AFifoWithItsWriter", [](const std::string& path) { MakeFifo(path); }, "eine Pipe, keine Datei", true},
    {"DevZero", [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); },
     "ein Geraet, keine Datei"},
    {"DevUrandom", [](const std::string& path) { std::filesystem::create_symlink("/dev/urandom", path); },
     "ein Geraet, keine Datei"},
    {"DevTty", [](const std::string& path) { std::filesystem::create_symlink("/dev/tty", path); },
     "ein Geraet, keine Datei"},
    {"ASocket", [](const std::string& path) { MakeSocket(path); }, "ein Socket, keine Datei"},
    {"ALinkToAFolder",
     [](const std::string& path) {
       std::filesystem::create_directory(path + ".ordner");
       std::filesystem::create_symlink(path + ".ordner", path);
     },
     "ein Verzeichnis, keine Datei"},
    {"ASparseGigabyte", [](const std::string& path) { MakeSparseGiant(path); }, "mehr als 16 MB"},
};

/// Every misplaced thing as the game file and as its overlay.
std::vector<ConfigCase> MisplacedCases()
{
  std::vector<ConfigCase> cases;
  for (const std::string file : {".eressearc", ".eressea-user-rc"}) {
    const std::string prefix = file == ".eressearc" ? "" : "Overlay";
    for (const Misplaced& misplaced : kMisplaced) {
      const std::function<void(const std::string&)> make = misplaced.m_fnMake;
      cases.push_back(ConfigCase{
          prefix + misplaced.m_pcName,
          [make, file](const std::string& config) {
            std::filesystem::remove(config + "/" + file);
            make(config + "/" + file);
          },
          false, misplaced.m_pcReason, file, misplaced.m_bHeldOpen});
    }
  }
  return cases;
}

std::vector<ConfigCase> UnreadableConfigurationCases()
{
  std::vector<ConfigCase> cases{
      ConfigCase{"NoReadPermission",
                 [](const std::string& config) {
                   std::filesystem::permissions(config + "/.eressearc", std::filesystem::perms(0));
                 },
                 true, "Permission denied"},
      ConfigCase{"AFolderWithoutSearchPermission",
                 [](const std::string& config) { std::filesystem::permissions(config, std::filesystem::perms(0)); },
                 true, "Permission denied"},
      ConfigCase{"ALinkToItself",
                 [](const std::string& config) {
                   std::filesystem::remove(config + "/.eressearc");
                   std::filesystem::create_symlink(".eressearc", config + "/.eressearc");
                 },
                 false, "Too many levels of symbolic links"},
      ConfigCase{"AnOverlayWithoutReadPermission",
                 [](const std::string& config) {
                   WriteFile(config + "/.eressea-user-rc", "[Options]\nPasswort=geheim\n");
                   std::filesystem::permissions(config + "/.eressea-user-rc", std::filesystem::perms(0));
                 },
                 true, "Permission denied", ".eressea-user-rc"},
  };
  const std::vector<ConfigCase> misplaced = MisplacedCases();
  cases.insert(cases.end(), misplaced.begin(), misplaced.end());
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Files, DriverUnreadableConfiguration, testing::ValuesIn(UnreadableConfigurationCases()),
                         [](const testing::TestParamInfo<ConfigCase>& info) { return info.param.m_sName; });

// Out of file descriptors, a file that is there cannot be opened: the run
// says so and fails, whichever file it was.
TEST(DriverInputs, NoFileDescriptorLeftFailsTheRun)
{
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizers' runtime needs descriptors of its own to start";
#endif
  const TempDir dir;
  WriteGoodRun(dir);
  ChildSetup setup;
  // One descriptor left beside those open, as "ulimit -n 4" leaves beside the standard streams.
  setup.m_fnLast = [] {
    const int free = dup(0);
    close(free);
    const rlimit limit{static_cast<rlim_t>(free) + 1, static_cast<rlim_t>(free) + 1};
    setrlimit(RLIMIT_NOFILE, &limit);
  };
  const BinaryRun run = RunSetUp({"-q", "-o", "zug.txt", "a.cr"}, dir.Path(""), setup);
  EXPECT_EQ(run.m_nStatus, 1);
  EXPECT_NE((run.m_sOut + run.m_sErr).find("Too many open files"), std::string::npos) << run.m_sOut << run.m_sErr;
  EXPECT_EQ(Contents(dir.Path("zug.txt")), "alt\n");
}

struct ExtensionCase {
  const char* m_pcName;
  /// Makes the old file a.txt beside a.cr.
  std::function<void(const TempDir&, const OtherUser*)> m_fnMake;
  bool m_bOtherUser;
  std::string m_sMessage;
};

void PrintTo(const ExtensionCase& c, std::ostream* out) { *out << c.m_pcName; }

class DriverExtensionTarget : public testing::TestWithParam<ExtensionCase> {};

// "-ox" without "-f" writes no file that is there: a file that may be
// written but not read is there, and one whose being there the system
// cannot tell is never taken for a missing one.
TEST_P(DriverExtensionTarget, IsNotWrittenOver)
{
  const ExtensionCase& c = GetParam();
  const TempDir dir;
  WriteGoodRun(dir);
  std::optional<OtherUser> user;
  ChildSetup setup;
  if (!SetUpUser(c.m_bOtherUser, dir, user, setup)) GTEST_SKIP() << "no user other than root to run as";
  c.m_fnMake(dir, user ? &*user : nullptr);
  const BinaryRun run = RunSetUp({"-q", "-ox", "txt", "a.cr"}, dir.Path(""), setup);
  EXPECT_EQ(run.m_nStatus, 1);
  EXPECT_NE(run.m_sOut.find(c.m_sMessage), std::string::npos) << run.m_sOut;
}

INSTANTIATE_TEST_SUITE_P(
    Files, DriverExtensionTarget,
    testing::Values(ExtensionCase{"WriteOnly",
                                  [](const TempDir& dir, const OtherUser* user) {
                                    dir.Write("a.txt", "alt\n");
                                    GiveTo(dir.Path("a.txt"), *user);
                                    std::filesystem::permissions(dir.Path("a.txt"), std::filesystem::perms(0200));
                                  },
                                  true, "FEHLER: Datei 'a.txt' existiert bereits!\n"},
                    ExtensionCase{"ALinkToItself",
                                  [](const TempDir& dir, const OtherUser*) {
                                    std::filesystem::create_symlink("a.txt", dir.Path("a.txt"));
                                  },
                                  false,
                                  "FEHLER: Ob die Datei 'a.txt' schon existiert, laesst sich nicht pruefen: Too many "
                                  "levels of symbolic links!\n"}),
    [](const testing::TestParamInfo<ExtensionCase>& info) { return info.param.m_pcName; });

struct CommandLineCase {
  const char* m_pcName;
  std::vector<std::string> m_csArguments;
  std::string m_sMessage;
};

void PrintTo(const CommandLineCase& c, std::ostream* out) { *out << c.m_pcName; }

class DriverCommandLine : public testing::TestWithParam<CommandLineCase> {};

// A command line that the run cannot carry out as written ends with status
// 1 and says why, also where the run would end at once.
TEST_P(DriverCommandLine, FailsWithItsMessage)
{
  const TempDir dir;
  WriteGoodRun(dir);
  const BinaryRun run = RunSetUp(GetParam().m_csArguments, dir.Path(""), ChildSetup());
  EXPECT_EQ(run.m_nStatus, 1);
  EXPECT_NE(run.m_sErr.find(GetParam().m_sMessage), std::string::npos) << run.m_sErr;
}

INSTANTIATE_TEST_SUITE_P(
    Words, DriverCommandLine,
    testing::Values(CommandLineCase{"AMissingOptionFileBeforeTheVersion", {"@fehlt", "-v"},
                                    "FEHLER: Steuerdatei-Datei 'fehlt' konnte nicht ge\xF6" "ffnet werden: No such "
                                    "file or directory!\n"},
                    CommandLineCase{"OffsetsThatNoReportFollows", {"-q", "a.cr", "-mr", "1", "2"},
                                    "FEHLER: Nach den Koordinatenoffsets der Option '-mr' steht keine CR-Datei!\n"}),
    [](const testing::TestParamInfo<CommandLineCase>& info) { return info.param.m_pcName; });

struct OptionStageCase {
  const char* m_pcName;
  /// The words after "-q -e log -o zug.txt".
  std::vector<std::string> m_csArguments;
  /// The value of "VIREZIVOZEZIRO", unset when empty.
  std::string m_sEnvironment;
  /// The cause, the log's first message.
  std::string m_sCause;
  /// The run goes on after the cause: the template's hint and the files
  /// kept follow it.
  bool m_bGoesOn = false;
  /// Root would read the file all the same: the case runs as another user.
  bool m_bOtherUser = false;
};

void PrintTo(const OptionStageCase& c, std::ostream* out) { *out << c.m_pcName; }

class DriverOptionStageLogged : public testing::TestWithParam<OptionStageCase> {};

/// The message of an option file that cannot be opened, for the reason.
std::string UnopenedOptionFile(const std::string& name, const std::string& reason)
{
  return "FEHLER: Steuerdatei-Datei '" + name + "' konnte nicht ge\xF6" "ffnet werden: " + reason + "!\n";
}

const std::string kOnlyTheCommandLine = "Steuerdateien stehen nur in der Befehlszeile, Optionen vor den CR-Dateien!\n";

// A failure of the option words, wherever it stands among them, goes to the
// file of "-e" as every later message does: a cron job's log then holds this
// run's cause, never last turn's text, and no file is replaced.
TEST_P(DriverOptionStageLogged, HasItsCauseInTheLog)
{
  const OptionStageCase& c = GetParam();
  const TempDir dir;
  std::optional<OtherUser> user;
  ChildSetup setup;
  if (!WriteGoodRunFor(c.m_bOtherUser, dir, user, setup)) GTEST_SKIP() << "no user other than root to run as";
  setup.m_sEnvironment = c.m_sEnvironment;
  dir.Write("log", "letzter Zug: alles gut\n");
  if (user) GiveTo(dir.Path("log"), *user);
  std::filesystem::create_directory(dir.Path("od"));
  dir.Write("opts", "-u\n@weitere -b\n");
  dir.Write("selbst", "@selbst\n");
  dir.Write("gesperrt", "-u\n");
  std::filesystem::permissions(dir.Path("gesperrt"), std::filesystem::perms::none);
  std::filesystem::create_symlink("schleife", dir.Path("schleife"));
  std::vector<std::string> arguments{"-q", "-e", "log", "-o", "zug.txt"};
  arguments.insert(arguments.end(), c.m_csArguments.begin(), c.m_csArguments.end());
  const BinaryRun run = RunSetUp(arguments, dir.Path(""), setup);
  EXPECT_EQ(run.m_nStatus, 1);
  EXPECT_EQ(Contents(dir.Path("log")), c.m_sCause + "\n" + (c.m_bGoesOn ? kHintAndKept + "\n" : ""));
  EXPECT_EQ(run.m_sOut, "");
  EXPECT_EQ(Contents(dir.Path("zug.txt")), "alt\n");
}

INSTANTIATE_TEST_SUITE_P(
    Words, DriverOptionStageLogged,
    testing::Values(
        OptionStageCase{"AnOptionFileThatIsAFolder", {"@od", "a.cr"}, "", UnopenedOptionFile("od", "Is a directory")},
        OptionStageCase{"AMissingOptionFile", {"@nosuch", "a.cr"}, "",
                        UnopenedOptionFile("nosuch", "No such file or directory"), true},
        OptionStageCase{"AMissingOptionFileBeforeTheVersion", {"@nosuch", "-v"}, "",
                        UnopenedOptionFile("nosuch", "No such file or directory")},
        OptionStageCase{"AnOptionFileThatIsALinkLoop", {"@schleife", "a.cr"}, "",
                        UnopenedOptionFile("schleife", "Too many levels of symbolic links"), true},
        OptionStageCase{"AnUnreadableOptionFile", {"@gesperrt", "a.cr"}, "",
                        UnopenedOptionFile("gesperrt", "Permission denied"), true, true},
        OptionStageCase{"AnOptionFileNamingAnother", {"@opts", "a.cr"}, "",
                        "FEHLER: '@weitere' in der Steuerdatei 'opts': " + kOnlyTheCommandLine},
        OptionStageCase{"AnOptionFileNamingItself", {"@selbst", "a.cr"}, "",
                        "FEHLER: '@selbst' in der Steuerdatei 'selbst': " + kOnlyTheCommandLine},
        OptionStageCase{"AnOptionFileInTheEnvironment", {"a.cr"}, "@opts",
                        "FEHLER: '@opts' in VIREZIVOZEZIRO: " + kOnlyTheCommandLine},
        OptionStageCase{"TheConfigurationPathAsTheLastWord", {"a.cr", "--cfgpath"}, "",
                        "FEHLER: Kein Verzeichnis fuer die Option '--cfgpath'!\n"},
        OptionStageCase{"AnOptionAfterTheReports", {"a.cr", "-u"}, "",
                        "FEHLER: Die Option '-u' steht nach der CR-Datei 'a.cr'! Optionen stehen vor den CR-Dateien; "
                        "eine Datei dieses Namens ist './-u'.\n"}),
    [](const testing::TestParamInfo<OptionStageCase>& info) { return info.param.m_pcName; });

// A value that reads like an option is the value of the option before it,
// in the passes that open the log and quiet the run too: a password "-e"
// opens no log on the report after it, "-q" as a password keeps the run's
// timing lines.
TEST(DriverOptionValues, AValueThatReadsLikeAnOptionIsAValue)
{
  const TempDir dir;
  WriteGoodRun(dir);
  const std::string report = Contents(dir.Path("a.cr"));
  const BinaryRun log = RunSetUp({"-pw", "-e", "-o", "zug.txt", "a.cr"}, dir.Path(""), ChildSetup());
  EXPECT_EQ(log.m_nStatus, 0) << log.m_sErr;
  EXPECT_EQ(Contents(dir.Path("a.cr")), report);
  EXPECT_NE(Contents(dir.Path("zug.txt")).find("ERESSEA ya \"-e\""), std::string::npos);
  const BinaryRun quiet = RunSetUp({"-pw", "-q", "-o", "zug.txt", "a.cr"}, dir.Path(""), ChildSetup());
  EXPECT_EQ(quiet.m_nStatus, 0) << quiet.m_sErr;
  EXPECT_NE((quiet.m_sOut + quiet.m_sErr).find("Zeit ueber alles"), std::string::npos) << quiet.m_sErr;
}

struct WaitCase {
  const char* m_pcName;
  /// Makes the input or output in the folder beside a.cr and zug.txt.
  std::function<void(const TempDir&)> m_fnMake;
  /// The options before a.cr; "-e log.txt" comes first unless they name another.
  std::vector<std::string> m_csOptions;
  std::string m_sMessage;
};

void PrintTo(const WaitCase& c, std::ostream* out) { *out << c.m_pcName; }

class DriverWaitsForNothing : public testing::TestWithParam<WaitCase> {};

// A FIFO whose other end nobody holds, wherever the run opens it, and a
// device that never ends, where the run reads a file whole: the run ends
// at once with status 1, names it where its messages go, and replaces no file.
TEST_P(DriverWaitsForNothing, RefusesWhatWouldNeverEnd)
{
  const WaitCase& c = GetParam();
  const TempDir dir;
  WriteGoodRun(dir);
  c.m_fnMake(dir);
  std::vector<std::string> arguments{"-q", "-e", "log.txt", "-o", "zug.txt"};
  arguments.insert(arguments.end(), c.m_csOptions.begin(), c.m_csOptions.end());
  arguments.push_back("a.cr");
  // As cron starts it: without a terminal of its own, which /dev/tty would be.
  ChildSetup setup;
  setup.m_fnLast = [] { setsid(); };
  const BinaryRun run = RunSetUp(arguments, dir.Path(""), setup);
  EXPECT_EQ(run.m_nStatus, 1);
  // The option words are read for "-e" first: an option file's message reaches the log too.
  const std::string said = Contents(dir.Path("log.txt"));
  EXPECT_NE(said.find(c.m_sMessage), std::string::npos) << said;
  EXPECT_EQ(Contents(dir.Path("zug.txt")), "alt\n");
}

const std::string kNoTerminal = "ein Geraet, das nicht bereitsteht (etwa /dev/tty ohne Terminal)";

const WaitCase kWaitCases[] = {
    {"AnOptionFile", [](const TempDir& dir) { MakeFifo(dir.Path("optionen")); }, {"@optionen"},
     "FEHLER: Steuerdatei-Datei 'optionen' konnte nicht ge\xF6" "ffnet werden: eine Pipe, in die niemand schreibt!\n"},
    {"AScript", [](const TempDir& dir) { MakeFifo(dir.Path("skript.mc")); }, {"-i", "skript.mc"},
     "Auf die Skript-Datei 'skript.mc' kann nicht zugegriffen werden: eine Pipe, in die niemand schreibt!\n"},
    {"AnInclude",
     [](const TempDir& dir) {
       dir.Write("skript.mc", "#include teil.mc\n");
       MakeFifo(dir.Path("teil.mc"));
     },
     {"-i", "skript.mc"},
     "Auf die Skript-Datei 'teil.mc' kann nicht zugegriffen werden: eine Pipe, in die niemand schreibt!\n"},
    {"AnIncludeOfDevZero", [](const TempDir& dir) { dir.Write("skript.mc", "#include /dev/zero\n"); },
     {"-i", "skript.mc"}, "Auf die Skript-Datei '/dev/zero' kann nicht zugegriffen werden: mehr als 16 MB!\n"},
    {"ARuleFile", [](const TempDir& dir) { MakeFifo(dir.Path("regeln.txt")); }, {"-xn", "regeln.txt"},
     "FEHLER: Konnte Regeldatei 'regeln.txt' fuer Namensgenerator nicht oeffnen: eine Pipe, in die niemand "
     "schreibt!\n"},
    {"AMapTarget", [](const TempDir& dir) { MakeFifo(dir.Path("karte.cr")); }, {"-map", "karte.cr"},
     "FEHLER: Die Karte 'karte.cr' kann nicht geschrieben werden: eine Pipe, aus der niemand liest!\n"},
    {"ADebugFile", [](const TempDir& dir) { MakeFifo(dir.Path("debug.txt")); }, {"-do", "debug.txt"},
     "FEHLER: Datei 'debug.txt' konnte nicht fuer die Ausgabe geoeffnet werden: eine Pipe, aus der niemand liest!\n"},
    // A socket and a terminal that the run does not have are no pipes: each is named for what it is.
    {"ASocketAsACR", [](const TempDir& dir) { MakeSocket(dir.Path("b.cr")); }, {"b.cr"},
     "Fehler beim Einlesen! 'b.cr' ist nicht lesbar: ein Socket, keine Datei.\n"},
    {"ASocketAsAnOptionFile", [](const TempDir& dir) { MakeSocket(dir.Path("optionen")); }, {"@optionen"},
     "FEHLER: Steuerdatei-Datei 'optionen' konnte nicht ge\xF6" "ffnet werden: ein Socket, keine Datei!\n"},
    {"ASocketAsTheDebugFile", [](const TempDir& dir) { MakeSocket(dir.Path("debug.txt")); }, {"-do", "debug.txt"},
     "FEHLER: Datei 'debug.txt' konnte nicht fuer die Ausgabe geoeffnet werden: ein Socket, keine Datei!\n"},
    {"TheTerminalAsACR", [](const TempDir&) {}, {"/dev/tty"},
     "Fehler beim Einlesen! '/dev/tty' ist nicht lesbar: " + kNoTerminal + ".\n"},
    {"TheTerminalAsAScript", [](const TempDir&) {}, {"-i", "/dev/tty"},
     "Auf die Skript-Datei '/dev/tty' kann nicht zugegriffen werden: " + kNoTerminal + "!\n"},
};

INSTANTIATE_TEST_SUITE_P(Fifos, DriverWaitsForNothing, testing::ValuesIn(kWaitCases),
                         [](const testing::TestParamInfo<WaitCase>& info) { return info.param.m_pcName; });

// The template file as a FIFO that nobody reads: refused, with the -e log saying so.
TEST(DriverInputs, ATemplateFifoWithoutAReaderFailsTheRun)
{
  const TempDir dir;
  WriteGoodRun(dir);
  MakeFifo(dir.Path("zug.fifo"));
  const BinaryRun run = RunSetUp({"-q", "-e", "log.txt", "-o", "zug.fifo", "a.cr"}, dir.Path(""), ChildSetup());
  EXPECT_EQ(run.m_nStatus, 1);
  EXPECT_NE(Contents(dir.Path("log.txt"))
                .find("FEHLER: Datei 'zug.fifo' konnte nicht fuer die Ausgabe geoeffnet werden: eine Pipe, aus der "
                      "niemand liest!\n"),
            std::string::npos)
      << Contents(dir.Path("log.txt"));
}

/// Standard input becomes a pipe whose writer writes the text only after a
/// pause, as "cat a.cr | pravlin /dev/stdin" may.
ChildSetup StandardInputWrittenLate(const std::string& text)
{
  ChildSetup setup;
  setup.m_fnLast = [text] {
    int ends[2];
    if (pipe(ends) != 0) _exit(125);
    if (fork() == 0) {
      close(ends[0]);
      usleep(100 * 1000);
      (void)!write(ends[1], text.data(), text.size());
      _exit(0);
    }
    close(ends[1]);
    dup2(ends[0], 0);
    close(ends[0]);
  };
  return setup;
}

// A pipe whose writer is there is read as any file, also before it wrote a
// byte; a FIFO that the test reads takes the template whole.
TEST(DriverInputs, PipesWithTheirOtherEndAreReadAndWritten)
{
  const TempDir dir;
  WriteGoodRun(dir);
  MakeFifo(dir.Path("zug.fifo"));
  const int reader = open(dir.Path("zug.fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const BinaryRun run = RunSetUp({"-q", "-e", "log.txt", "-o", "zug.fifo", "/dev/stdin"}, dir.Path(""),
                                 StandardInputWrittenLate(Contents(kData + "/small.cr")));
  EXPECT_EQ(run.m_nStatus, 0) << Contents(dir.Path("log.txt"));
  EXPECT_EQ(Contents(dir.Path("log.txt")), PasswordHint("ya"));
  std::string written(64 * 1024, '\0');
  const ssize_t got = read(reader, written.data(), written.size());
  close(reader);
  ASSERT_GT(got, 0);
  written.resize(static_cast<std::size_t>(got));
  std::string expected = Contents(kData + "/small.expected");
  const std::string call = " ; Aufruf: -q small.cr\n";
  expected.replace(expected.find(call), call.size(), " ; Aufruf: -q -e log.txt -o zug.fifo /dev/stdin\n");
  EXPECT_EQ(WithoutBuildTime(written), expected);
}

// A script's own open of a FIFO never waits: without a writer it fails at
// once with its status; one whose writer never writes is read within the
// run-time limit, which then ends the run.
TEST(DriverInputs, AScriptsFifoIsBoundByTheRunTimeLimit)
{
  const TempDir dir;
  WriteGoodRun(dir);
  MakeFifo(dir.Path("leer.fifo"));
  dir.Write("lies.mc", "#proc OnInit\n{\n  $h=open('leer.fifo',0)\n  #message 'Status '+status($h)\n"
                       "  $z=readline($h)\n}\n");
  const BinaryRun alone = RunSetUp({"-q", "-e", "log.txt", "--limit-runtime", "1", "-i", "lies.mc", "a.cr"},
                                   dir.Path(""), ChildSetup());
  EXPECT_EQ(alone.m_nStatus, 0) << Contents(dir.Path("log.txt"));
  EXPECT_NE(alone.m_sOut.find(" ; Status 1\n"), std::string::npos) << alone.m_sOut;
  // The test holds the FIFO open for writing and writes nothing.
  const int writer = open(dir.Path("leer.fifo").c_str(), O_RDWR);
  ASSERT_GE(writer, 0);
  const BinaryRun waiting = RunSetUp({"-q", "-e", "log.txt", "-o", "zug.txt", "--limit-runtime", "1", "-i", "lies.mc",
                                      "a.cr"},
                                     dir.Path(""), ChildSetup());
  close(writer);
  EXPECT_EQ(waiting.m_nStatus, 1);
  EXPECT_NE(Contents(dir.Path("log.txt")).find("Skriptlaufzeit nach "), std::string::npos)
      << Contents(dir.Path("log.txt"));
  EXPECT_EQ(Contents(dir.Path("zug.txt")), "alt\n");
}

struct OrdersCutCase {
  const char* m_pcName;
  /// The weight the unit's block gives, in hundredths.
  const char* m_pcWeight;
  int m_nStatus;
};

void PrintTo(const OrdersCutCase& c, std::ostream* out) { *out << c.m_pcName; }

class DriverOrdersCut : public testing::TestWithParam<OrdersCutCase> {};

// A report cut at a line end among the orders of its last unit: the unit's
// weight still counts the items whose lines were cut off. A unit that weighs
// only its persons may well end the file with its orders.
TEST_P(DriverOrdersCut, IsCaughtByTheUnitsWeight)
{
  const OrdersCutCase& c = GetParam();
  const TempDir dir;
  WriteGoodRun(dir);
  dir.Write("a.cr", Contents(kData + "/small.cr") + c.m_pcWeight + ";weight\nCOMMANDS\n\"ARBEITE\"\n");
  const BinaryRun run = RunSetUp({"-q", "-e", "log.txt", "-o", "zug.txt", "a.cr"}, dir.Path(""), ChildSetup());
  EXPECT_EQ(run.m_nStatus, c.m_nStatus);
  const std::string log = Contents(dir.Path("log.txt"));
  if (c.m_nStatus == 0) {
    EXPECT_EQ(log, PasswordHint("ya"));
    return;
  }
  EXPECT_EQ(log, "FEHLER: 'a.cr' ist abgeschnitten (die Datei endet in den Befehlen der Einheit 2t, deren Gewicht "
                 "Gegenstaende zaehlt, die fehlen), dem Zugpravlin koennen Einheiten fehlen! Keine Datei des Laufs "
                 "wird ersetzt.\n" + kHintAndKept + "\n");
  EXPECT_EQ(Contents(dir.Path("zug.txt")), "alt\n");
}

INSTANTIATE_TEST_SUITE_P(Reports, DriverOrdersCut,
                         testing::Values(OrdersCutCase{"ItemsCutOff", "2500", 1},
                                         OrdersCutCase{"NothingCarried", "2000", 0}),
                         [](const testing::TestParamInfo<OrdersCutCase>& info) { return info.param.m_pcName; });

}  // namespace
