// Runs under small limits of memory and stack: the run ends with its message
// and status, never by a signal, and leaves every file as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/RegExp.h"
#include "support/RunBinary.h"
#include "support/TempDir.h"
#include "support/TextLines.h"

namespace {

const std::string kGrower = std::string(PRAVLIN_TEST_DATA) + "/../../bench/grow_cr.py";
const std::string kDemo = std::string(PRAVLIN_REPORTS_DIR) + "/1000-demo.cr";
const std::string kReport = std::string(PRAVLIN_REPORTS_DIR) + "/334-42.cr";
const std::string kMetaLine = std::string(PRAVLIN_TEST_DATA) + "/template/limits/metazeile.cr";
const std::string kOutOfMemory = "FEHLER: Abbruch durch Speichermangel!\n\n";
const std::string kSmallStack = "FEHLER: Abbruch, der Stack ist mit [0-9]+ KB zu klein \\(ulimit -s\\)!\n";

/// The names in the folder.
std::vector<std::string> Names(const TempDir& dir)
{
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path(""))) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// A report of 8 MB builds a world of about 100 MB: from the least address
// space the program starts in to what the run needs, memory runs out at every
// step of the world's making, in many small pieces as in large ones.
TEST(ResourceLimits, MemoryRunOutEndsWithItsMessageAndReplacesNothing)
{
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator ends the process itself where memory runs out";
#endif
  const TempDir dir;
  ASSERT_EQ(RunProgramAt("/usr/bin/python3", {kGrower, kDemo, "60", dir.Path("gross.cr")}, ".").m_nStatus, 0);
  bool ranOut = false;
  for (int limit = 45000; limit <= 110000; limit += 5000) {
    dir.Write("zug.txt", "alt\n");
    dir.Write("karte.cr", "alt\n");
    const BinaryRun run =
        RunWithLimit("-v " + std::to_string(limit), {"-o", "zug.txt", "-map", "karte.cr", "gross.cr"}, dir.Path(""));
    ASSERT_TRUE(run.m_nStatus == 0 || run.m_nStatus == 1) << limit << " KB: " << run.m_nStatus << run.m_sOut << run.m_sErr;
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"gross.cr", "karte.cr", "zug.txt"})) << limit << " KB";
    if (run.m_nStatus == 0) continue;
    ranOut = true;
    EXPECT_EQ(run.m_sOut, "FEHLER: Abbruch durch Speichermangel!\n\n") << limit << " KB";
    EXPECT_EQ(Contents(dir.Path("zug.txt")), "alt\n") << limit << " KB";
    EXPECT_EQ(Contents(dir.Path("karte.cr")), "alt\n") << limit << " KB";
  }
  EXPECT_TRUE(ranOut);
}

// Below the address space that the allocator needs for its first memory the
// run ends at once, as it does where memory runs out later: with the message
// and status 1, never by a signal; above it, the run is done.
TEST(ResourceLimits, TooLittleAddressSpaceFromTheStartEndsWithTheMessage)
{
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator ends the process itself where memory runs out";
#endif
  for (const int limit : {8000, 16000, 24000, 32000, 40000, 50000, 60000, 200000}) {
    const TempDir dir;
    dir.Write("zug.txt", "alt\n");
    const BinaryRun run = RunWithLimit("-v " + std::to_string(limit), {"-o", "zug.txt", kReport}, dir.Path(""));
    EXPECT_EQ(Names(dir), std::vector<std::string>{"zug.txt"}) << limit << " KB";
    // Below what the loader needs to map the program and its libraries the
    // program never starts (127 is no status of its own): nothing to judge.
    if (run.m_nStatus == 127 && run.m_sOut.empty()) continue;
    ASSERT_TRUE(run.m_nStatus == 0 || run.m_nStatus == 1) << limit << " KB: " << run.m_nStatus << run.m_sErr;
    if (run.m_nStatus == 0) continue;
    EXPECT_NE((run.m_sOut + run.m_sErr).find(kOutOfMemory), std::string::npos) << limit << " KB: " << run.m_sErr;
    EXPECT_EQ(Contents(dir.Path("zug.txt")), "alt\n") << limit << " KB";
  }
  const TempDir dir;
  EXPECT_EQ(RunWithLimit("-v 200000", {kReport}, dir.Path("")).m_nStatus, 0);
}

// Many small values: what each variable costs beside its text counts too, so
// that the bound of all values ends the run before the process holds much
// more than the bound.
TEST(ResourceLimits, ManySmallVariablesEndAtTheBoundOfAllValues)
{
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator puts its own bytes around every piece";
#endif
  const TempDir dir;
  dir.Write("viele.mc",
            "#proc OnInit\n{\n  $s='0123456789012345678901234567890123456789'\n  $i=0\n"
            "  #while 1 { $v$($i)=$s+$i : $i=$i+1 }\n}\n");
  dir.Write("zug.txt", "alt\n");
  const BinaryRun run = RunWithLimit("-v 4000000", {"-i", "viele.mc", "-o", "zug.txt", kDemo}, dir.Path(""));
  EXPECT_EQ(run.m_nStatus, 1) << run.m_sErr;
  EXPECT_NE(run.m_sOut.find("FEHLER: Abbruch, alle Werte zusammen wuerden mehr als 256 MB belegen!"), std::string::npos)
      << run.m_sOut;
  EXPECT_LT(run.m_nPeakKB, 384 * 1024);
  EXPECT_EQ(Contents(dir.Path("zug.txt")), "alt\n");
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"viele.mc", "zug.txt"}));
}

struct SmallStackCase {
  const char* m_pcName;
  const std::string* m_psReport;
  /// A text that the template of a whole run holds.
  const char* m_pcKept;
};

void PrintTo(const SmallStackCase& c, std::ostream* os) { *os << c.m_pcName; }

class SmallStacks : public testing::TestWithParam<SmallStackCase> {};

// However small the stack the program starts on, the run is done or ends
// with the message of the small stack and status 1, never by a signal or
// with a meta line's order lost; it leaves every file as it was.
TEST_P(SmallStacks, EndTheRunWithTheirMessageOrLetItBeDone)
{
  // Below some 20 KB the system's own start of a program (the loader) may fail.
  for (const int stack : {24, 32, 48, 64, 72, 96, 128, 192, 256}) {
    const TempDir dir;
    dir.Write("zug.txt", "alt\n");
    const BinaryRun run =
        RunWithLimit("-s " + std::to_string(stack), {"-o", "zug.txt", *GetParam().m_psReport}, dir.Path(""));
    EXPECT_EQ(Names(dir), std::vector<std::string>{"zug.txt"}) << stack << " KB";
    ASSERT_TRUE(run.m_nStatus == 0 || run.m_nStatus == 1) << stack << " KB: " << run.m_nStatus << run.m_sErr;
    if (run.m_nStatus == 0) {
      EXPECT_NE(Contents(dir.Path("zug.txt")).find(GetParam().m_pcKept), std::string::npos) << stack << " KB";
      continue;
    }
    EXPECT_TRUE(CRegExp::Match(run.m_sOut + run.m_sErr, kSmallStack)) << stack << " KB: " << run.m_sOut << run.m_sErr;
    EXPECT_EQ(Contents(dir.Path("zug.txt")), "alt\n") << stack << " KB";
  }
}

INSTANTIATE_TEST_SUITE_P(Reports, SmallStacks,
                         testing::Values(SmallStackCase{"WithoutScripts", &kReport, "ERESSEA "},
                                         SmallStackCase{"MetaLine", &kMetaLine, "\n    GIB 2s 7 Silber\n"}),
                         [](const testing::TestParamInfo<SmallStackCase>& info) {
                           return std::string(info.param.m_pcName);
                         });

// A stack too small for the run to begin is said where the run's messages
// go, as every other cause: a cron job's log holds it, and no file is touched.
TEST(ResourceLimits, AStackTooSmallToBeginIsSaidInTheLog)
{
  // Below some 20 KB the system's own start of a program may fail now and then.
  for (const int stack : {24, 32, 64}) {
    const TempDir dir;
    dir.Write("zug.txt", "alt\n");
    const BinaryRun run =
        RunWithLimit("-s " + std::to_string(stack), {"-e", "log", "-o", "zug.txt", kReport}, dir.Path(""));
    EXPECT_EQ(run.m_nStatus, 1) << stack << " KB: " << run.m_sErr;
    EXPECT_TRUE(CRegExp::Match(Contents(dir.Path("log")), "^" + kSmallStack + "\n$")) << stack << " KB";
    EXPECT_EQ(run.m_sOut, "") << stack << " KB";
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"log", "zug.txt"})) << stack << " KB";
    EXPECT_EQ(Contents(dir.Path("zug.txt")), "alt\n") << stack << " KB";
  }
}

struct StackCase {
  const char* m_pcName;
  const char* m_pcScript;
};

void PrintTo(const StackCase& c, std::ostream* os) { *os << c.m_pcName; }

class StackLimits : public testing::TestWithParam<StackCase> {};

// A script that calls itself without end stops at its own depth limit with
// the depth message, and the template is written; where the stack runs
// short before that limit, the machine is too small for the run, which ends
// with the message of the small stack and status 1, the template as it was.
// Within the stack of a usual limit, the script's own limit comes first.
TEST_P(StackLimits, EndlessRecursionStopsWithinTheStack)
{
  for (const char* stack : {"8192", "512", "256"}) {
    const TempDir dir;
    dir.Write("zug.txt", "alt\n");
    dir.Write("selbst.mc", GetParam().m_pcScript);
    const BinaryRun run = RunWithLimit(std::string("-s ") + stack, {"-i", "selbst.mc", "-o", "zug.txt", kDemo},
                                       dir.Path(""));
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"selbst.mc", "zug.txt"})) << stack << " KB";
    if (run.m_nStatus == 1 && std::string(stack) != "8192") {
      EXPECT_TRUE(CRegExp::Match(run.m_sOut, kSmallStack)) << stack << " KB: " << run.m_sOut;
      EXPECT_EQ(Contents(dir.Path("zug.txt")), "alt\n") << stack << " KB";
      continue;
    }
    EXPECT_EQ(run.m_nStatus, 0) << stack << " KB: " << run.m_sErr;
    // With "-o" the messages go to standard output.
    EXPECT_TRUE(run.m_sOut.find("Ueberlauf der Rekursionstiefe") != std::string::npos ||
                run.m_sOut.find("FEHLER: Zu tief verschachtelte") != std::string::npos)
        << stack << " KB: " << run.m_sOut;
    EXPECT_TRUE(WithoutByteOrderMark(Contents(dir.Path("zug.txt"))).starts_with("ERESSEA ")) << stack << " KB";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, StackLimits,
    testing::Values(StackCase{"Call", "#proc OnInit\n{\n  #call Selbst 1\n}\n#proc Selbst $n\n{\n  #call Selbst $n+1\n}\n"},
                    StackCase{"Func", "#proc OnInit\n{\n  $x=Tief(1)\n}\n#func Tief $n\n{\n  #return Tief($n+1)\n}\n"},
                    StackCase{"CallInBlocks",
                              "#proc OnInit\n{\n  #call Selbst 1\n}\n#proc Selbst $n\n{\n  #if 1\n  {\n    #if $n>0\n"
                              "    {\n      #call Selbst $n+1\n    }\n  }\n}\n"}),
    [](const testing::TestParamInfo<StackCase>& info) { return std::string(info.param.m_pcName); });

// A bound that ends a run of two reports frees them as every end of a run
// does: under the leak checker too the status is the run's own.
TEST(ResourceLimits, TheEndAtABoundFreesTheReports)
{
  const TempDir dir;
  dir.Write("zug.txt", "alt\n");
  dir.Write("gross.mc", "#proc OnInit\n{\n  $x='x'\n  #while 1\n  {\n    $x=$x+$x\n  }\n}\n");
  const BinaryRun run = RunProgram({"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "-i", "gross.mc", "-o", "zug.txt", kDemo,
                                    kReport},
                                   dir.Path(""));
  EXPECT_EQ(run.m_nStatus, 1) << run.m_sErr;
  EXPECT_NE(run.m_sOut.find("FEHLER: Abbruch, ein Wert wuerde mehr als 16 MB belegen!\n"), std::string::npos)
      << run.m_sOut;
  EXPECT_EQ(Contents(dir.Path("zug.txt")), "alt\n");
}

}  // namespace
