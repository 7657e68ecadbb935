#include "foundation/RunState.h"

#include <utility>
#include <vector>

namespace {

/// Made at its first use, as registrations run during static
/// initialisation, in whatever order the files come.
std::vector<RunStateReset>& Resets()
{
  static std::vector<RunStateReset> resets;
  return resets;
}

}  // namespace

bool RegisterRunState(RunStateReset reset)
{
  Resets().push_back(std::move(reset));
  return true;
}

void ResetRunState()
{
  for (const RunStateReset& reset : Resets()) reset();
}
