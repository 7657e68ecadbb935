#pragma once
// The run of the program: start-up, options, reading the CR files, the
// databases, one template per faction of the newest round, the summary.

/// Clock ticks spent waiting for console input, left out of the timing lines.
extern long g_nTimeCorrection;
/// The group of the current template ("-gr"), -1 for none.
extern int g_nOnlyGroup;

class CReport;
class CTimeoutException;

/// Reports, where the messages go, that the report's file could not be read, and why.
void ReportReadFailure(const CReport& report);
/// Reports what makes the report's file no sound CR (no CR at all, or cut
/// short); false, with nothing said, for a sound one.
bool ReportFault(const CReport& report);
/// Loads the message renderers that every run has ("EMR_unit", ...) as the
/// script files "<internal:1>" to "<internal:12>".
void ImportMessageRenderers();
/// The run up to its first template: start-up, options, every CR file read,
/// the scripts loaded, the databases filled and the islands named.
void ReadAndMerge(int argc, const char* const* argv);
/// The whole run; ends the process.
[[noreturn]] void RunPravlin(int argc, const char* const* argv);
/// The end of a run whose process started on a stack too small for it:
/// start-up and the option words, so that the message goes where the run's
/// messages go, then status 1. Runs on a stack of its own.
[[noreturn]] void EndOnSmallStack(int argc, const char* const* argv);
/// Every road that ends the run ends here: the end step (SettleRun) settles
/// the outputs, then, after the Enter key under "-wait" (or the end of
/// standard input, which changes nothing), the channels close and the
/// process ends with the status; 1 in place of 0 when the run failed or a
/// message or standard output did not get all of its text.
[[noreturn]] void EXIT(int status);
/// Frees the global tables and closes the channels: at exit. A road that
/// did not pass the end step keeps every file.
void ExitHandler();
/// The message of a run past its time limit: the run has failed, and no
/// script runs from now on (the line filters are dropped).
void ReportTimeout(const CTimeoutException& timeout);
/// The break hook: the interpreter stops in its debugger at the next statement.
void MyBreak();
