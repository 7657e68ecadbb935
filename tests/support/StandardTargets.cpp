// Every test process starts with the standard channels, as the program does,
// and closes them at its end, as the program's exit handler does. Flag 35 is
// cleared again: whether the test runner's streams are consoles must not
// change what a test sees.

#include <gtest/gtest.h>

#include "foundation/Flags.h"
#include "foundation/Output.h"

namespace {

class StandardTargets : public ::testing::Environment {
public:
  void SetUp() override
  {
    COutput::CreateStandardTargets();
    g_coFlags.erase(35);
  }
  void TearDown() override { COutput::CloseTargets(); }
};

[[maybe_unused]] ::testing::Environment* const g_poStandardTargets =
    ::testing::AddGlobalTestEnvironment(new StandardTargets);

}  // namespace
