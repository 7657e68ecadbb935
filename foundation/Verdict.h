#pragma once
// The run's verdict: every step that did not do what was asked (an input not
// read whole, an output not written, a script that failed to load, a run cut
// short) is counted here, and the end of the run takes from it both the exit
// status and whether the outputs replace their files: all of them or none.

/// A step of the run failed: the run ends with status 1 and replaces no file.
void FailRun();
/// Whether a step of the run failed.
bool RunFailed();

/// The end step of every road that ends the run, after the verdict of its
/// steps: every file the run still writes is closed (the scripts' files, the
/// template channel), standard output is checked, and then every whole file
/// takes its target's place or, when the run has failed, none does; in that
/// order, so that a loss in any of them still keeps every file. Taken once:
/// a later call only tells the verdict as it was then, which is the run's
/// status. Whether the run has failed.
bool SettleRun();
/// Whether SettleRun was taken.
bool OutputsSettled();
