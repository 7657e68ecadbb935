#include "foundation/Verdict.h"

#include "foundation/Output.h"
#include "foundation/RunState.h"
#include "script/ScriptFiles.h"

namespace {

/// The failed steps of the run.
int nFailures = 0;

/// The outputs of the run are settled.
bool bSettled = false;

/// The verdict as it stood when the files were replaced or kept: what
/// fails after that (a closing line on a stream) changes no status.
bool bSettledFailed = false;

[[maybe_unused]] const bool kRunStateKept = KeepRunState(nFailures, bSettled, bSettledFailed);

}  // namespace

void FailRun() { ++nFailures; }

bool RunFailed() { return nFailures > 0; }

bool SettleRun()
{
  if (bSettled) return bSettledFailed;
  // A loss reported on the way is the run's: the scripts' files first, while
  // the channels still carry their messages; then the standard streams,
  // standard error where it carries messages.
  CloseAllOpenFiles();
  COutput::ReleaseTemplateChannel();
  COutput::StandardOutputWritten();
  COutput::MessageStreamWritten();
  // Settled only now: a step above that ended in an exception is taken again
  // by the end of the failed run.
  bSettled = true;
  COutput::ReplaceWholeFiles();
  bSettledFailed = RunFailed();
  return bSettledFailed;
}

bool OutputsSettled() { return bSettled; }
