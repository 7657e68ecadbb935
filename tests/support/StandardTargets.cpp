// Every test process starts with the standard channels, as the program does,
// and closes them at its end, as the program's exit handler does.

#include <gtest/gtest.h>

#include "foundation/Output.h"

namespace {

class StandardTargets : public ::testing::Environment {
public:
  void SetUp() override { COutput::CreateStandardTargets(); }
  void TearDown() override { COutput::CloseTargets(); }
};

[[maybe_unused]] ::testing::Environment* const g_poStandardTargets =
    ::testing::AddGlobalTestEnvironment(new StandardTargets);

}  // namespace
