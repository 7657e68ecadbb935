// The new units that a unit's orders plan, each a block from "MACHE TEMP" to
// its "ENDE": a script's lines replace the unit's own orders, never a block's,
// which stays whole and in its place, in the template and in the rewritten CR.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/BuildTime.h"
#include "support/EditedFixture.h"
#include "support/RunBinary.h"
#include "support/TempDir.h"

namespace {

const std::string kData = std::string(PRAVLIN_TEST_DATA) + "/template/keptorders";

using Lines = std::vector<std::string>;

struct CTempCase {
  const char* m_pcName;
  /// The orders of unit 1n6 in the CR.
  Lines m_csOrders;
  /// Options before the CR; "-i taktik.mc" runs the hook that writes "LERNE
  /// Taktik" for every unit, "-i vorgabe.mc" one that writes the unit's
  /// orders ("#default") and "LERNE Taktik".
  Lines m_csOptions;
  /// The order lines of unit 1n6 in the template, without their indent.
  Lines m_csExpected;
  /// The whole template, when the case gives it.
  const char* m_pcTemplate = nullptr;
};

void PrintTo(const CTempCase& c, std::ostream* out) { *out << c.m_pcName; }

/// The lines of the text that follow the line beginning with head, up to the
/// next empty line.
Lines LinesAfter(const std::string& text, const std::string& head)
{
  Lines lines;
  std::istringstream in(text.substr(std::min(text.find(head), text.size())));
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line) && !line.empty()) lines.push_back(line);
  return lines;
}

/// The unit's order lines in the template, without their four blanks.
Lines UnitOrders(const std::string& text)
{
  Lines orders;
  for (const std::string& line : LinesAfter(text, "  EINHEIT 1n6;")) orders.push_back(line.substr(4));
  return orders;
}

/// The order lines of unit 2130 (1n6) in the CR, without their quotes and
/// the blanks at their end.
Lines CROrders(const std::string& cr)
{
  const std::size_t unit = cr.find("EINHEIT 2130\n");
  const std::size_t start = cr.find("COMMANDS\n", unit);
  Lines orders;
  if (unit == std::string::npos || start == std::string::npos) return orders;
  std::istringstream in(cr.substr(start + 9));
  std::string line;
  while (std::getline(in, line) && line.size() >= 2 && line.front() == '"') {
    std::string order = line.substr(1, line.size() - 2);
    // A rewritten meta line keeps the blank after its last word in the CR;
    // the template leaves it out.
    order.erase(order.find_last_not_of(' ') + 1);
    orders.push_back(order);
  }
  return orders;
}

class TempOrders : public testing::TestWithParam<CTempCase> {};

// The rewritten CR gives the unit the orders that its template block lists.
TEST_P(TempOrders, StayWholeInTheTemplateAndTheRewrittenCR)
{
  const CTempCase& c = GetParam();
  std::string orders;
  for (const std::string& order : c.m_csOrders) orders += (orders.empty() ? "\"" : "\n\"") + order + "\"";
  const TempDir dir;
  dir.Write("demo.cr", EditedFixture(kData + "/demo.cr", {{"\"UNTERHALTE\"\n\"// Wache am Tor\"", orders}}));
  for (const std::string script : {"taktik.mc", "vorgabe.mc"}) dir.Write(script, Contents(kData + "/" + script));
  Lines arguments = {"--cfgpath", PRAVLIN_CONFIG_DIR, "-q"};
  arguments.insert(arguments.end(), c.m_csOptions.begin(), c.m_csOptions.end());
  Lines rewrite = arguments;
  arguments.push_back("demo.cr");
  const BinaryRun run = RunProgram(arguments, dir.Path(""));
  EXPECT_EQ(run.m_nStatus, 0) << run.m_sErr;
  EXPECT_EQ(UnitOrders(run.m_sOut), c.m_csExpected) << run.m_sOut;
  if (c.m_pcTemplate) {
    EXPECT_EQ(WithoutBuildTime(run.m_sOut), Contents(kData + "/" + c.m_pcTemplate));
  }
  rewrite.insert(rewrite.end(), {"-cr", "-o", "neu.cr", "demo.cr"});
  EXPECT_EQ(RunProgram(rewrite, dir.Path("")).m_nStatus, 0);
  EXPECT_EQ(CROrders(Contents(dir.Path("neu.cr"))), c.m_csExpected);
}

const Lines kHook = {"-i", "taktik.mc"};

const CTempCase kCases[] = {
    {"WithoutScripts",
     {"ARBEITE", "MACHE TEMP 1", "// Notiz im TEMP", "REKRUTIERE 5", "LERNE Reiten"},
     {},
     {"ARBEITE", "MACHE TEMP 1", "// Notiz im TEMP", "REKRUTIERE 5", "LERNE Reiten"}},
    {"HookBlockAtTheEnd",
     {"ARBEITE", "MACHE TEMP 1", "// Notiz im TEMP", "REKRUTIERE 5", "LERNE Reiten", "ENDE"},
     kHook,
     {"MACHE TEMP 1", "// Notiz im TEMP", "REKRUTIERE 5", "LERNE Reiten", "ENDE", "LERNE Taktik"}},
    {"HookBlockAtTheStart",
     {"mach temp 1", "// Notiz im TEMP", "REKRUTIERE 5", "ende", "ARBEITE", "// Wache am Tor"},
     kHook,
     {"mach temp 1", "// Notiz im TEMP", "REKRUTIERE 5", "ende", "// Wache am Tor", "LERNE Taktik"}},
    {"HookBlockInTheMiddle",
     {"ARBEITE", "MACHE TEMP 1", "REKRUTIERE 5", "ENDE", "; Tor zu", "NACH o"},
     kHook,
     {"MACHE TEMP 1", "REKRUTIERE 5", "ENDE", "; Tor zu", "LERNE Taktik"}},
    {"HookTwoBlocks",
     {"MACHE TEMP 1", "REKRUTIERE 5", "ENDE", "ARBEITE", "MACH TEMP 2", "// Notiz", "LERNE Reiten", "ENDE",
      "BEWACHE"},
     kHook,
     {"MACHE TEMP 1", "REKRUTIERE 5", "ENDE", "MACH TEMP 2", "// Notiz", "LERNE Reiten", "ENDE", "LERNE Taktik"},
     "temp-hook.expected"},
    // Without its "ENDE" the server would give the script's line to the new unit.
    {"HookBlockWithoutEnde",
     {"ARBEITE", "MACHE TEMP 1", "// Notiz im TEMP", "REKRUTIERE 5"},
     kHook,
     {"MACHE TEMP 1", "// Notiz im TEMP", "REKRUTIERE 5", "ENDE", "LERNE Taktik"}},
    // "#default" writes the unit's own orders, not the block's a second time.
    {"DefaultBesideTheBlock",
     {"ARBEITE", "MACHE TEMP 1", "REKRUTIERE 5", "ENDE", "// Wache am Tor", "NACH o"},
     {"-i", "vorgabe.mc"},
     {"MACHE TEMP 1", "REKRUTIERE 5", "ENDE", "// Wache am Tor", "ARBEITE", "NACH o", "LERNE Taktik"}},
    {"AfterOfTheUnit",
     {"// #after 1 { LERNE Taktik }", "ARBEITE", "MACHE TEMP 1", "REKRUTIERE 5", "ENDE"},
     {},
     {"; #after 0 { LERNE Taktik }", "MACHE TEMP 1", "REKRUTIERE 5", "ENDE", "; INFO: #after ist abgelaufen!",
      "LERNE Taktik"}},
    // A meta line in the block runs for the unit that makes the new one.
    {"AfterInTheBlock",
     {"ARBEITE", "MACHE TEMP 1", "// #after 1 { LERNE Taktik }", "REKRUTIERE 5", "ENDE"},
     {},
     {"MACHE TEMP 1", "; #after 0 { LERNE Taktik }", "REKRUTIERE 5", "ENDE", "; INFO: #after ist abgelaufen!",
      "LERNE Taktik"}},
    {"FullcomBlockAtTheEnd",
     {"ARBEITE", "MACHE TEMP 1", "// Notiz im TEMP", "REKRUTIERE 5", "LERNE Reiten", "ENDE"},
     {"--fullcom", "-i", "taktik.mc"},
     {"LERNE Taktik", "MACHE TEMP 1", "// Notiz im TEMP", "REKRUTIERE 5", "LERNE Reiten", "ENDE"}},
    // The unit's own '//' line comes first, its ';' line after the blocks.
    {"FullcomTwoBlocks",
     {"MACHE TEMP 1", "REKRUTIERE 5", "ENDE", "// Wache am Tor", "ARBEITE", "MACHE TEMP 2", "// Notiz",
      "LERNE Reiten", "ENDE", "; Tor zu"},
     {"--fullcom", "-i", "taktik.mc"},
     {"// Wache am Tor", "LERNE Taktik", "MACHE TEMP 1", "REKRUTIERE 5", "ENDE", "MACHE TEMP 2", "// Notiz",
      "LERNE Reiten", "ENDE", "; Tor zu"}},
    // Nothing follows the open block: it ends with the unit.
    {"FullcomBlockWithoutEnde",
     {"ARBEITE", "MACHE TEMP 1", "// Notiz im TEMP", "REKRUTIERE 5"},
     {"--fullcom", "-i", "taktik.mc"},
     {"LERNE Taktik", "MACHE TEMP 1", "// Notiz im TEMP", "REKRUTIERE 5"}},
    {"KeepOrdersBlockInTheMiddle",
     {"ARBEITE", "MACHE TEMP 1", "REKRUTIERE 5", "ENDE", "NACH o"},
     {"-rc", "-i", "taktik.mc"},
     {"ARBEITE", "MACHE TEMP 1", "REKRUTIERE 5", "ENDE", "NACH o", "LERNE Taktik"}},
    {"KeepOrdersBlockWithoutEnde",
     {"ARBEITE", "MACHE TEMP 1", "REKRUTIERE 5"},
     {"-rc", "-i", "taktik.mc"},
     {"ARBEITE", "MACHE TEMP 1", "REKRUTIERE 5", "ENDE", "LERNE Taktik"}},
};

std::string CaseName(const testing::TestParamInfo<CTempCase>& info) { return info.param.m_pcName; }

INSTANTIATE_TEST_SUITE_P(Templates, TempOrders, testing::ValuesIn(kCases), CaseName);

}  // namespace
