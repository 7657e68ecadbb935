#include "foundation/Flags.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(CFlagSet, HoldsEveryNamedNumberOnItsOwn)
{
  CFlagSet flags;
  for (int n = kFlagSortBuildings; n <= kFlagNoBattleMessages; ++n) {
    flags.insert(n);
    EXPECT_EQ(flags.count(n), 1u) << n;
    EXPECT_EQ(flags, (CFlagSet{n})) << n;
    flags.erase(n);
    EXPECT_EQ(flags, CFlagSet()) << n;
  }
  flags.insert(kFlagExtended);
  flags.insert(kFlagExtended);
  flags.erase(kFlagMore);  // not set: nothing changes
  EXPECT_EQ(flags, (CFlagSet{kFlagExtended}));
}

// Only the program names a number, so one outside the named ones is its own fault.
TEST(CFlagSet, NumberOutsideTheNamedOnesThrows)
{
  CFlagSet flags;
  EXPECT_THROW(flags.insert(kFlagNoBattleMessages + 1), std::out_of_range);
  EXPECT_THROW(flags.insert(-1), std::out_of_range);
  EXPECT_THROW(static_cast<void>(flags.count(-1)), std::out_of_range);
  EXPECT_THROW(flags.erase(1000), std::out_of_range);
}

}  // namespace
