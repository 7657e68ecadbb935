/*
 * Defines the run's flag set and hands it to KeepRunState during static initialisation.
 */
#include "foundation/Flags.h"

#include "foundation/RunState.h"

CFlagSet g_coFlags;

namespace {
[[maybe_unused]] const bool kRunStateKept = KeepRunState(g_coFlags);
}  // namespace
