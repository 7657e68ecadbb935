// The run's inputs end to end: every file the player named and every
// configuration file that exists is read whole, or the run says which and
// why, ends with status 1 and replaces no file; standard output still gets
// what was made.

#include <gtest/gtest.h>
#include <sys/resource.h>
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

const std::string kData = std::string(PRAVLIN_TEST_DATA) + "/driver";
/// The summary of a run with one error.
const std::string kOneError = "Es trat 1 Fehler auf!\n\n";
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

struct UnreadCase {
  const char* m_pcName;
  /// Makes the second report b.cr, or leaves it out.
  std::function<void(const TempDir&)> m_fnMake;
  /// What the run says about b.cr.
  std::string m_sMessage;
};

void PrintTo(const UnreadCase& c, std::ostream* out) { *out << c.m_pcName; }

class DriverUnreadReport : public testing::TestWithParam<UnreadCase> {};

// A report that gives nothing (a download of 0 bytes, a folder, a name that
// is not there) beside a good one: the run says why, ends with status 1,
// and last turn's template file keeps its text.
TEST_P(DriverUnreadReport, FailsTheRunAndReplacesNoFile)
{
  const TempDir dir;
  WriteGoodRun(dir);
  GetParam().m_fnMake(dir);
  const BinaryRun run = RunSetUp({"-q", "-o", "zug.txt", "a.cr", "b.cr"}, dir.Path(""), ChildSetup());
  EXPECT_EQ(run.m_nStatus, 1);
  EXPECT_EQ(run.m_sErr, GetParam().m_sMessage + kOneError);
  EXPECT_EQ(run.m_sOut, kHintAndKept + "\n");
  EXPECT_EQ(Contents(dir.Path("zug.txt")), "alt\n");
}

INSTANTIATE_TEST_SUITE_P(
    Reports, DriverUnreadReport,
    testing::Values(
        UnreadCase{"Empty", [](const TempDir& dir) { dir.Write("b.cr", ""); },
                   "Fehler beim Einlesen! 'b.cr' ist leer.\n"},
        UnreadCase{"OnlyAByteOrderMark", [](const TempDir& dir) { dir.Write("b.cr", "\xEF\xBB\xBF"); },
                   "Fehler beim Einlesen! 'b.cr' ist leer.\n"},
        UnreadCase{"OnlyItsVersion", [](const TempDir& dir) { dir.Write("b.cr", "VERSION 69\n"); },
                   "Fehler beim Einlesen! 'b.cr' enthaelt weder Runde noch Partei noch Regionen.\n"},
        UnreadCase{"Missing", [](const TempDir&) {},
                   "Fehler beim Einlesen! 'b.cr' gibt es nicht: No such file or directory.\n"},
        UnreadCase{"AFolder", [](const TempDir& dir) { std::filesystem::create_directory(dir.Path("b.cr")); },
                   "Fehler beim Einlesen! 'b.cr' ist ein Verzeichnis: Is a directory.\n"}),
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
  EXPECT_EQ(run.m_sErr, "Fehler beim Einlesen! 'b.cr' darf nicht gelesen werden: Permission denied.\n" + kOneError);
  EXPECT_EQ(run.m_sOut, kHintAndKept + "\n");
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
  // Said before "-o" sends the messages to standard output.
  EXPECT_EQ(run.m_sErr, "FEHLER: Steuerdatei-Datei 'nosuch' konnte nicht ge\xF6" "ffnet werden: No such file or "
                        "directory!\n\nEs traten 2 Fehler auf!\n\n");
  EXPECT_EQ(run.m_sOut, kHintAndKept + "\n");
  EXPECT_EQ(Contents(dir.Path("zug.txt")), "alt\n");
}

// A missing rule file of "-xn" costs the names the same way.
TEST(DriverInputs, AMissingRuleFileFailsTheRun)
{
  const TempDir dir;
  WriteGoodRun(dir);
  const BinaryRun run = RunSetUp({"-q", "-xn", "regeln.txt", "-o", "zug.txt", "a.cr"}, dir.Path(""), ChildSetup());
  EXPECT_EQ(run.m_nStatus, 1);
  EXPECT_EQ(run.m_sErr, "Es traten 2 Fehler auf!\n\n");
  EXPECT_EQ(run.m_sOut, "FEHLER: Konnte Regeldatei 'regeln.txt' fuer Namensgenerator nicht oeffnen: No such file or "
                        "directory!\n\n" + kHintAndKept + "\n");
  EXPECT_EQ(Contents(dir.Path("zug.txt")), "alt\n");
}

// A configuration file that is there but cannot be read is no missing one:
// without it the template lacks upkeep, wages and ship texts.
TEST(DriverInputs, AnUnreadableConfigurationFileFailsTheRun)
{
  const std::optional<OtherUser> user = UnprivilegedUser();
  if (!user) GTEST_SKIP() << "no user other than root to run as";
  const TempDir dir;
  WriteGoodRun(dir);
  const std::string config = dir.Path("config");
  std::filesystem::copy(PRAVLIN_CONFIG_DIR, config);
  std::filesystem::permissions(dir.Path(""), std::filesystem::perms(0777));
  GiveTo(dir.Path("zug.txt"), *user);
  std::filesystem::permissions(config + "/.eressearc", std::filesystem::perms(0));
  ChildSetup setup;
  setup.m_poUser = &*user;
  const BinaryRun run = RunSetUp({"-q", "-o", "zug.txt", "a.cr"}, dir.Path(""), setup, config);
  EXPECT_EQ(run.m_nStatus, 1);
  EXPECT_NE(run.m_sOut.find("FEHLER: Die Datei '" + config + "/.eressearc' konnte nicht gelesen werden: Permission "
                            "denied!\n"),
            std::string::npos)
      << run.m_sOut;
  EXPECT_NE(run.m_sOut.find(kKept), std::string::npos) << run.m_sOut;
  EXPECT_EQ(Contents(dir.Path("zug.txt")), "alt\n");
}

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

}  // namespace
