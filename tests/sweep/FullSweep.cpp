// The whole sweep, run by "make sweep": each hostile text put into each text
// value of each of the sweep's reports in turn, and every output of every
// way to run checked. One case a text value, so that shards of the cases run
// side by side.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/HostileReports.h"
#include "support/SweepRuns.h"
#include "support/TempDir.h"

namespace {

struct ValueCase {
  std::size_t m_nFixture;
  std::size_t m_nLine;
};

void PrintTo(const ValueCase& c, std::ostream* out)
{
  *out << SweepFixtures()[c.m_nFixture].m_sName << ", line " << c.m_nLine + 1;
}

std::vector<ValueCase> AllValues()
{
  std::vector<ValueCase> cases;
  for (std::size_t f = 0; f < SweepFixtures().size(); ++f) {
    const CHostileReport report(SweepFixtureText(SweepFixtures()[f]));
    for (const std::size_t line : report.TextLines()) cases.push_back({f, line});
  }
  return cases;
}

class FullSweep : public testing::TestWithParam<ValueCase> {};

TEST_P(FullSweep, EachHostileTextInThisValueLeavesEveryOutputSound)
{
  const SweepFixture& fixture = SweepFixtures()[GetParam().m_nFixture];
  const CHostileReport report(SweepFixtureText(fixture));
  for (const HostileText& hostile : HostileTexts()) {
    const std::vector<std::string> faults =
        SweepReport(report.With({GetParam().m_nLine}, hostile.m_sText), fixture.m_sName);
    std::string shown;
    for (std::size_t i = 0; i < faults.size() && i < 10; ++i) shown += faults[i] + "\n";
    EXPECT_TRUE(faults.empty()) << hostile.m_pcName << ": " << faults.size() << " faults, the first:\n" << shown;
  }
}

TEST_P(FullSweep, EachHostileTextInThisValueReachesNoTerminalRaw)
{
  const SweepFixture& fixture = SweepFixtures()[GetParam().m_nFixture];
  const CHostileReport report(SweepFixtureText(fixture));
  for (const HostileText& hostile : HostileTexts()) {
    const std::vector<std::string> faults =
        SweepCrOnTerminal(report.With({GetParam().m_nLine}, hostile.m_sText), fixture.m_sName);
    EXPECT_TRUE(faults.empty()) << hostile.m_pcName << ": " << faults.size() << " faults, the first:\n"
                                << (faults.empty() ? std::string() : faults.front());
  }
}

INSTANTIATE_TEST_SUITE_P(RealReports, FullSweep, testing::ValuesIn(AllValues()));

}  // namespace
