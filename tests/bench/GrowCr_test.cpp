// The benchmark's report grower: small reports grown by hand, and a real one
// grown and read by the program, which must find a valid report in it.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/RunBinary.h"
#include "support/TempDir.h"

namespace {

const std::string kFixtures = std::string(PRAVLIN_TEST_DATA) + "/bench/";
const std::string kGrower = std::string(PRAVLIN_TEST_DATA) + "/../../bench/grow_cr.py";
const std::string kShapes = std::string(PRAVLIN_TEST_DATA) + "/../../bench/shapes_cr.py";

BinaryRun Grow(const std::string& source, int copies, const std::string& target)
{
  return RunProgramAt("/usr/bin/python3", {kGrower, source, std::to_string(copies), target}, ".");
}

struct GrowCase {
  const char* m_pcInput;
  int m_nCopies;
  const char* m_pcExpected;
};

void PrintTo(const GrowCase& c, std::ostream* os) { *os << c.m_pcInput << " x" << c.m_nCopies; }

class GrowSmall : public testing::TestWithParam<GrowCase> {};

TEST_P(GrowSmall, WritesTheExpectedReport)
{
  const TempDir dir;
  const std::string target = dir.Path("grown.cr");
  const BinaryRun run = Grow(kFixtures + GetParam().m_pcInput, GetParam().m_nCopies, target);
  ASSERT_EQ(run.m_nStatus, 0) << run.m_sErr;
  EXPECT_EQ(Contents(target), Contents(kFixtures + GetParam().m_pcExpected));
}

// small.cr: a byte-order mark, a head message and a tail; references to
// units, buildings and ships, a TEMP number, places in a message and in an
// astral region's neighbour, and a talent whose two numbers are no place.
// crlf.cr: CR LF line ends and no line end after its last line.
INSTANTIATE_TEST_SUITE_P(Fixtures, GrowSmall,
                         testing::Values(GrowCase{"small.cr", 1, "small.cr"}, GrowCase{"small.cr", 2, "small-2.cr"},
                                         GrowCase{"crlf.cr", 3, "crlf-3.cr"}));

TEST(GrowCr, RefusesAReportWithoutRegionsAndWritesNothing)
{
  const TempDir dir;
  dir.Write("leer.cr", "VERSION 69\nPARTEI 1\n\"P\";Parteiname\n");
  const BinaryRun run = Grow(dir.Path("leer.cr"), 2, dir.Path("grown.cr"));
  EXPECT_NE(run.m_nStatus, 0);
  EXPECT_NE(run.m_sErr.find("keine REGION"), std::string::npos) << run.m_sErr;
  EXPECT_FALSE(std::filesystem::exists(dir.Path("grown.cr")));
  EXPECT_FALSE(std::filesystem::exists(dir.Path("grown.cr.part")));
}

/// The lines of text that match pattern, each as its first group.
std::vector<std::string> Matches(const std::string& text, const std::regex& pattern)
{
  std::vector<std::string> found;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::smatch match;
    if (std::regex_search(line, match, pattern)) found.push_back(match[match.size() > 1 ? 1 : 0]);
  }
  return found;
}

TEST(GrowCr, RealReportGrownIsReadAsThatManyDistinctCopies)
{
  const TempDir dir;
  const std::string source = std::string(PRAVLIN_REPORTS_DIR) + "/1000-demo.cr";
  ASSERT_EQ(Grow(source, 3, dir.Path("grown.cr")).m_nStatus, 0);
  const auto templateOf = [&](const std::string& report) {
    return RunProgram({"--cfgpath", PRAVLIN_CONFIG_DIR, "--output-encoding", "utf-8", report}, dir.Path(""));
  };
  const BinaryRun original = templateOf(source);
  const BinaryRun grown = templateOf("grown.cr");
  ASSERT_EQ(original.m_nStatus, 0) << original.m_sErr;
  ASSERT_EQ(grown.m_nStatus, 0) << grown.m_sErr;

  const std::regex messages("(?:FEHLER|Fehler|Warnung).*", std::regex::icase);
  EXPECT_EQ(Matches(grown.m_sErr, messages), Matches(original.m_sErr, messages));
  const std::regex islands(R"(\[(\d+) Inseln)");
  ASSERT_EQ(Matches(original.m_sErr, islands).size(), 1u);
  ASSERT_EQ(Matches(grown.m_sErr, islands).size(), 1u);
  EXPECT_EQ(std::stoi(Matches(grown.m_sErr, islands)[0]), 3 * std::stoi(Matches(original.m_sErr, islands)[0]));

  const std::regex regions(R"(^ REGION (\S+) ;)");
  const std::regex units(R"(^  EINHEIT (\w+);)");
  const std::vector<std::string> grownRegions = Matches(grown.m_sOut, regions);
  const std::vector<std::string> grownUnits = Matches(grown.m_sOut, units);
  EXPECT_EQ(grownRegions.size(), 3 * Matches(original.m_sOut, regions).size());
  EXPECT_EQ(grownUnits.size(), 3 * Matches(original.m_sOut, units).size());
  EXPECT_EQ(std::set<std::string>(grownRegions.begin(), grownRegions.end()).size(), grownRegions.size());
  EXPECT_EQ(std::set<std::string>(grownUnits.begin(), grownUnits.end()).size(), grownUnits.size());
}

// The report shaped like a real one is a valid report: read without a
// warning, the same bytes on every run, its own units in the template (the
// foreign ones are not), and grown like any other.
TEST(GrowCr, RealShapeIsAValidReportOfItsOwnUnits)
{
  const TempDir dir;
  for (const char* name : {"real.cr", "again.cr"})
    ASSERT_EQ(RunProgramAt("/usr/bin/python3", {kShapes, "real", "1", dir.Path(name)}, ".").m_nStatus, 0);
  EXPECT_EQ(Contents(dir.Path("real.cr")), Contents(dir.Path("again.cr")));
  ASSERT_EQ(Grow(dir.Path("real.cr"), 2, dir.Path("grown.cr")).m_nStatus, 0);
  const std::regex messages("(?:FEHLER|Fehler|Warnung).*", std::regex::icase);
  const std::regex units(R"(^  EINHEIT (\w+);)");
  for (const auto& [name, copies] : {std::pair{"real.cr", 1u}, std::pair{"grown.cr", 2u}}) {
    const BinaryRun run = RunProgram({"--cfgpath", PRAVLIN_CONFIG_DIR, "--output-encoding", "utf-8", name}, dir.Path(""));
    ASSERT_EQ(run.m_nStatus, 0) << run.m_sErr;
    EXPECT_TRUE(Matches(run.m_sErr, messages).empty()) << run.m_sErr;
    const std::vector<std::string> own = Matches(run.m_sOut, units);
    EXPECT_EQ(own.size(), copies * 393) << name;
    EXPECT_EQ(std::set<std::string>(own.begin(), own.end()).size(), own.size()) << name;
  }
}

}  // namespace
