#pragma once
// The run's verdict: every step that did not do what was asked (an input not
// read whole, an output not written, a script that failed to load, a run cut
// short) is counted here, and the end of the run takes from it both the exit
// status and whether the outputs replace their files: all of them or none.

/// A step of the run failed: the run ends with status 1 and replaces no file.
void FailRun();
/// Whether a step of the run failed.
bool RunFailed();
