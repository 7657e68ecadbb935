// The CR's orders and comment lines beside a script's line: "-rc" keeps the
// orders whatever else is given, "--fullcom" keeps the ';' lines as it keeps
// the '//' lines, and the rewritten CR holds what the template lists.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/BuildTime.h"
#include "support/EditedFixture.h"
#include "support/PasswordHint.h"
#include "support/RunBinary.h"
#include "support/TempDir.h"

namespace {

const std::string kData = std::string(PRAVLIN_TEST_DATA) + "/template/keptorders";

struct CKeptCase {
  const char* m_pcName;
  std::vector<std::string> m_csOptions;
  const char* m_pcExpected;
  /// The order block of unit 1n6 in the rewritten CR.
  const char* m_pcCommands;
};

void PrintTo(const CKeptCase& c, std::ostream* out) { *out << c.m_pcName; }

class KeptOrders : public testing::TestWithParam<CKeptCase> {};

/// The lines of the unit's block from "COMMANDS" up to the next block.
std::string OrderBlock(const std::string& cr, const std::string& unit)
{
  const std::size_t start = cr.find("COMMANDS\n", cr.find("EINHEIT " + unit + "\n"));
  if (start == std::string::npos) return "";
  return cr.substr(start, cr.find("\nTALENTE\n", start) + 1 - start);
}

// Unit 1n6 has the orders "UNTERHALTE", "// Wache am Tor" and "; Tor
// geschlossen"; the hook writes "LERNE Taktik" for every unit.
TEST_P(KeptOrders, StayInTheTemplateAndTheRewrittenCR)
{
  const TempDir dir;
  const LineReplacements comment = {{"\"// Wache am Tor\"", "\"// Wache am Tor\"\n\"; Tor geschlossen\""}};
  dir.Write("demo.cr", EditedFixture(kData + "/demo.cr", comment));
  dir.Write("taktik.mc", Contents(kData + "/taktik.mc"));
  std::vector<std::string> arguments = {"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "-i", "taktik.mc"};
  arguments.insert(arguments.end(), GetParam().m_csOptions.begin(), GetParam().m_csOptions.end());
  std::vector<std::string> rewrite = arguments;
  arguments.push_back("demo.cr");
  const BinaryRun run = RunProgram(arguments, dir.Path(""));
  EXPECT_EQ(run.m_nStatus, 0);
  EXPECT_EQ(run.m_sErr, PasswordHint("1bii"));  // the demo report holds no password
  EXPECT_EQ(WithoutBuildTime(run.m_sOut), Contents(kData + "/" + GetParam().m_pcExpected));
  rewrite.insert(rewrite.end(), {"-cr", "-o", "neu.cr", "demo.cr"});
  EXPECT_EQ(RunProgram(rewrite, dir.Path("")).m_nStatus, 0);
  EXPECT_EQ(OrderBlock(Contents(dir.Path("neu.cr")), "2130"), GetParam().m_pcCommands);
}

const CKeptCase kCases[] = {
    {"KeepOrders",
     {"-rc"},
     "rc.expected",
     "COMMANDS\n\"UNTERHALTE\"\n\"// Wache am Tor\"\n\"; Tor geschlossen\"\n\"LERNE Taktik\"\n"},
    // The CR's orders and ';' lines follow the script's lines.
    {"KeepOrdersWithFullComments",
     {"--fullcom", "-rc"},
     "fullcom-rc.expected",
     "COMMANDS\n\"// Wache am Tor\"\n\"LERNE Taktik\"\n\"UNTERHALTE\"\n\"; Tor geschlossen\"\n"},
    {"FullComments",
     {"--fullcom"},
     "fullcom.expected",
     "COMMANDS\n\"// Wache am Tor\"\n\"LERNE Taktik\"\n\"; Tor geschlossen\"\n"},
};

std::string CaseName(const testing::TestParamInfo<CKeptCase>& info) { return info.param.m_pcName; }

INSTANTIATE_TEST_SUITE_P(Templates, KeptOrders, testing::ValuesIn(kCases), CaseName);

}  // namespace
