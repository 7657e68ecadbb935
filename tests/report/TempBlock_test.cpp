/*
 * Feeds lists of orders to a CTempBlock and checks for each order whether it belongs to a TEMP
 * block. Holds remembers between calls whether a block is open, so the orders of one unit must be
 * passed once each and in sequence.
 */
#include "report/TempBlock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TempCase {
  const char* name;
  std::vector<std::string> orders;
  /// Whether each order stands in a TEMP block.
  std::vector<bool> held;
};

class TempBlocks : public testing::TestWithParam<TempCase> {};

TEST_P(TempBlocks, HoldTheLinesFromMacheTempToEnde)
{
  const TempCase& c = GetParam();
  CTempBlock temp;
  // The opening and the closing line both count as held. In OneBlock the comment before ENDE is
  // therefore held and the one after it is not.
  for (std::size_t i = 0; i < c.orders.size(); ++i) EXPECT_EQ(temp.Holds(c.orders[i]), c.held[i]) << c.orders[i];
}

// ENDE without an open block is not held, and ENDEN does not close one. The lambda names each test
// after its case, so these names must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Orders, TempBlocks,
    testing::Values(
        TempCase{"OneBlock",
                 {"ARBEITE", "MACHE TEMP 1", "// neu", "REKRUTIERE 1", "ENDE", "// alt"},
                 {false, true, true, true, true, false}},
        TempCase{"TwoBlocks", {"MACHE TEMP a", "ENDE", "LERNE Reiten", "MACHE TEMP b", "ENDE"},
                 {true, true, false, true, true}},
        TempCase{"CaseBlanksAndTheShortVerb",
                 {"  mach\ttemp x", "ende", "\tMache Temp y", "  Ende  "},
                 {true, true, true, true}},
        // An order that only begins like one opens or closes nothing.
        TempCase{"LookAlikes",
                 {"MACHEN TEMP 1", "MACHE TEMPEL", "MACHE Burg", "// MACHE TEMP 2", "ENDE", "MACHE", ""},
                 {false, false, false, false, false, false, false}},
        TempCase{"UnclosedBlockRunsToTheEnd", {"MACHE TEMP 1", "; Kommentar", "ENDEN"}, {true, true, true}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
