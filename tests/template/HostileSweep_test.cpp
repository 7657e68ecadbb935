// The fast slice of the sweep over every road that report text takes out of
// the program: each hostile text in every text value of a real report at
// once (the text of a megabyte in the first value of each tag), and every
// output of every way to run checked. "make sweep" puts each text into each
// value in turn.

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "support/HostileReports.h"
#include "support/SweepRuns.h"
#include "support/TempDir.h"

namespace {

struct SliceCase {
  std::size_t m_nFixture;
  std::size_t m_nText;
};

void PrintTo(const SliceCase& c, std::ostream* out)
{
  *out << SweepFixtures()[c.m_nFixture].m_sName << ", " << HostileTexts()[c.m_nText].m_pcName;
}

std::vector<SliceCase> AllCases()
{
  std::vector<SliceCase> cases;
  for (std::size_t f = 0; f < SweepFixtures().size(); ++f) {
    for (std::size_t t = 0; t < HostileTexts().size(); ++t) {
      if (InSweepSlice(f, t)) cases.push_back({f, t});
    }
  }
  return cases;
}

/// The first text line of each tag.
std::vector<std::size_t> FirstOfEachTag(const CHostileReport& report, const std::vector<std::size_t>& lines)
{
  std::map<std::string, std::size_t> first;
  for (const std::size_t line : lines) first.emplace(report.Tag(line), line);
  std::vector<std::size_t> chosen;
  for (const auto& [tag, line] : first) chosen.push_back(line);
  return chosen;
}

class HostileSweep : public testing::TestWithParam<SliceCase> {};

TEST_P(HostileSweep, EveryTextAtOnceLeavesEveryOutputSound)
{
  const SweepFixture& fixture = SweepFixtures()[GetParam().m_nFixture];
  const HostileText& hostile = HostileTexts()[GetParam().m_nText];
#if defined(__SANITIZE_ADDRESS__)
  if (hostile.m_sText.size() > 4096) GTEST_SKIP() << "a megabyte in every tag takes minutes under the sanitizers";
#endif
  const CHostileReport report(SweepFixtureText(fixture));
  std::vector<std::size_t> lines = report.TextLinesBut(StructuralTags());
  if (hostile.m_sText.size() > 4096) lines = FirstOfEachTag(report, lines);
  const std::vector<std::string> faults = SweepReport(report.With(lines, hostile.m_sText), fixture.m_sName);
  std::string shown;
  for (std::size_t i = 0; i < faults.size() && i < 30; ++i) shown += faults[i] + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults, the first:\n" << shown;
}

// The rewritten CR on a terminal: every hostile text in every value at once.
TEST_P(HostileSweep, RewrittenCrOnATerminalShowsNoControlByte)
{
  const SweepFixture& fixture = SweepFixtures()[GetParam().m_nFixture];
  const HostileText& hostile = HostileTexts()[GetParam().m_nText];
  if (hostile.m_sText.size() > 4096) GTEST_SKIP() << "the megabyte adds nothing a terminal would show otherwise";
  const CHostileReport report(SweepFixtureText(fixture));
  const std::vector<std::string> faults =
      SweepCrOnTerminal(report.With(report.TextLinesBut(StructuralTags()), hostile.m_sText), fixture.m_sName);
  std::string shown;
  for (std::size_t i = 0; i < faults.size() && i < 10; ++i) shown += faults[i] + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults, the first:\n" << shown;
}

INSTANTIATE_TEST_SUITE_P(RealReports, HostileSweep, testing::ValuesIn(AllCases()));

}  // namespace
