// Runs under small limits of memory and stack: the run ends with its message
// and status, never by a signal, and leaves every file as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/RunBinary.h"
#include "support/TempDir.h"
#include "support/TextLines.h"

namespace {

const std::string kGrower = std::string(PRAVLIN_TEST_DATA) + "/../../bench/grow_cr.py";
const std::string kDemo = std::string(PRAVLIN_REPORTS_DIR) + "/1000-demo.cr";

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

struct StackCase {
  const char* m_pcName;
  const char* m_pcScript;
};

void PrintTo(const StackCase& c, std::ostream* os) { *os << c.m_pcName; }

class StackLimits : public testing::TestWithParam<StackCase> {};

// A script that calls itself without end stops at the depth that the stack
// limit allows, however small, with the depth message; the template is written.
TEST_P(StackLimits, EndlessRecursionStopsWithinTheStack)
{
  for (const char* stack : {"512", "256"}) {
    const TempDir dir;
    dir.Write("zug.txt", "alt\n");
    dir.Write("selbst.mc", GetParam().m_pcScript);
    const BinaryRun run = RunWithLimit(std::string("-s ") + stack, {"-i", "selbst.mc", "-o", "zug.txt", kDemo},
                                       dir.Path(""));
    EXPECT_EQ(run.m_nStatus, 0) << stack << " KB: " << run.m_sErr;
    // With "-o" the messages go to standard output.
    EXPECT_TRUE(run.m_sOut.find("Ueberlauf der Rekursionstiefe") != std::string::npos ||
                run.m_sOut.find("FEHLER: Zu tief verschachtelte") != std::string::npos)
        << stack << " KB: " << run.m_sOut;
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"selbst.mc", "zug.txt"})) << stack << " KB";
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

}  // namespace
