#include "foundation/Verdict.h"

#include "foundation/Output.h"
#include "script/ScriptFiles.h"

namespace {

/// The failed steps of the run.
int nFailures = 0;

/// The outputs of the run are settled.
bool bSettled = false;

}  // namespace

void FailRun() { ++nFailures; }

bool RunFailed() { return nFailures > 0; }

bool SettleRun()
{
  if (bSettled) return RunFailed();
  // A loss reported on the way is the run's: the scripts' files first, while
  // the channels still carry their messages.
  CloseAllOpenFiles();
  COutput::ReleaseTemplateChannel();
  COutput::StandardOutputWritten();
  // Settled only now: a step above that ended in an exception is taken again
  // by the end of the failed run.
  bSettled = true;
  COutput::ReplaceWholeFiles();
  return RunFailed();
}

bool OutputsSettled() { return bSettled; }
