#pragma once
// What the statement loop looks at before every statement: the debugger's
// break conditions, the run-time limit and the trace with the console
// debugger.

#include <ctime>
#include <string>
#include <vector>

class CMCI;

/// Script run-time limit in seconds, 0 for none ("--limit-runtime").
extern int g_nLimitRuntime;
/// Calendar time at which the scripts began under a limit, less the seconds
/// they took before the clock was paused; 0 while the clock stands.
extern std::time_t g_nStartTime;
/// Debugger "n": only statements read through this cursor are traced and counted.
extern CMCI* g_poStepOver;
/// Debugger "l": when the activation of this cursor returns to a "#call", or
/// its function ends through "#return", the debugger stops again.
extern CMCI* g_poStepOut;
/// The expressions of the debugger command "b".
extern std::vector<std::string> g_coBreakConditions;
/// 1-based number of the break condition that fired; 0 when none has fired
/// since the last trace showed it.
extern int g_nBreakCondition;
/// Debugger "q!": later "#trace" commands leave the trace mode alone.
extern bool g_bNoMoreBreaks;

/// Whether the run-time limit has passed: more whole seconds than it allows
/// since the first limited statement.
bool RuntimePassed();
/// Counts a step and, on every 102nd, reads the clock: throws
/// CTimeoutException when the run-time limit is passed. For each statement
/// and each round of a loop, which may run no statement.
void CheckRuntime();
/// Reads the clock at once and throws CTimeoutException when the run-time
/// limit is passed: for the built-ins and statements that may run long
/// between two of the statement loop's looks at the clock.
void CheckRuntimeNow();
/// The same from inside a piece of work that may run long (a built-in, a
/// file being read, a large growth of a value), which may also run before
/// the scripts: while the clock stands nothing is looked at.
void CheckRuntimeWithin();

/// Starts the clock of the run-time limit, or lets it go on from the
/// seconds it had when it was paused.
void StartRuntimeClock();
/// Stops the clock while the run does no script work (between the loading of
/// the scripts and their first statement); it keeps the seconds it had.
void PauseRuntimeClock();

/// Trace modes of CMetaCommand::g_nTrace.
constexpr int kTraceOff = 0;
constexpr int kTraceOn = 1;
constexpr int kTraceDebugger = 2;

/// Stops the debugger at its next statement when cursor is the step-out
/// mark: its activation returns now.
void StepOut(const CMCI& cursor);
