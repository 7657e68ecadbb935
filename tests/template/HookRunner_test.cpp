// The script passes end to end: where the lines of each hook land in the
// template, what every pass sees, meta lines rewritten in the orders, and
// the header and filter functions of the scripts.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/RunBinary.h"
#include "support/TemplateText.h"

namespace {

const std::string kHooks = std::string(PRAVLIN_TEST_DATA) + "/template/hooks";

struct CHookCase {
  /// The expected template is this name with ".expected".
  const char* m_pcName;
  std::vector<std::string> m_csArguments;
};

void PrintTo(const CHookCase& hookCase, std::ostream* out) { *out << hookCase.m_pcName; }

class HookRunner : public testing::TestWithParam<CHookCase> {};

TEST_P(HookRunner, WritesTheWholeTemplate)
{
  std::vector<std::string> arguments{"--cfgpath", PRAVLIN_CONFIG_DIR, "-q"};
  arguments.insert(arguments.end(), GetParam().m_csArguments.begin(), GetParam().m_csArguments.end());
  const BinaryRun run = RunProgram(arguments, kHooks);
  EXPECT_EQ(run.m_nStatus, 0);
  EXPECT_EQ(WithoutBuildTime(run.m_sOut), Contents(kHooks + "/" + GetParam().m_pcName + ".expected"));
}

const CHookCase kCases[] = {
    // Counters and reference arguments written back into the orders.
    {"metalines", {"-i", "metalines.mc", "metalines.cr"}},
    // Written back into the unit's comment lines instead; a rewrite that
    // only normalises blanks is not, and a meta line that is not among the
    // comment lines gives the conflict warning.
    {"metalines-fullcom", {"--fullcom", "-i", "metalines.mc", "metalines.cr"}},
};

INSTANTIATE_TEST_SUITE_P(Templates, HookRunner, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<CHookCase>& info) {
                           std::string name = info.param.m_pcName;
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

}  // namespace
