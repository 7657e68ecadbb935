#include "foundation/Verdict.h"

namespace {

/// The failed steps of the run.
int nFailures = 0;

}  // namespace

void FailRun() { ++nFailures; }

bool RunFailed() { return nFailures > 0; }
