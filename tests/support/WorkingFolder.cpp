// Tests that work in a folder of their own go there and leave it to be
// removed; every test starts in the folder the process started in, where
// relative names such as those of the sources are found.

#include <filesystem>
#include <system_error>

#include "foundation/RunState.h"

namespace {

const std::filesystem::path g_oStartFolder = std::filesystem::current_path();

[[maybe_unused]] const bool kRunStateKept = RegisterRunState([] {
  std::error_code ignored;  // gone meanwhile: the test that needs it says so
  std::filesystem::current_path(g_oStartFolder, ignored);
});

}  // namespace
