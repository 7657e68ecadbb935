#pragma once
// The one road of every error and warning, and the texts for the console and the trace.

#include <string>

using ErrorFunc = void (*)(void* context, const char* text);

/// The exchangeable error callback; starts as Default, the driver installs its own.
extern ErrorFunc g_pfErrorFunc;
/// Statements executed by the interpreter.
extern int g_nStepCount;
/// g_nStepCount at the last message that was no warning (-1: none yet).
extern int g_nLastErrorStep;
/// Set by SetBreakHandler; nothing in the system invokes it.
extern void (*g_pfHandler)();

/// printf-style formatting into a new 4,096-byte buffer that the message
/// functions free; a longer text is cut at 4,095 characters.
char* FormatMsg(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// A message that comes again and again (a script's mistake in a loop) is
/// shown this often on the channel "stderr" and beside its unit, then
/// counted: no mistake fills a disk.
constexpr long long kMaxShownRepeats = 10;

/// Reports an error or warning made by FormatMsg and frees it in every case:
/// "-wall" drops warnings, "-wfirst" repeated texts; the rest goes to the
/// callback and, up to kMaxShownRepeats times per text, to the channel "stderr"
/// (whose guard shows its control bytes).
/// context is the output-line array (CValArray*) the message belongs to, or null.
void ErrorMessage(void* context, const char* text);
/// The line that says how often the message text (without its line feed) came.
std::string RepeatedMessage(const std::string& text, long long count);
/// Writes to the channel "stderr", in the order they passed the bound, how
/// often the messages came that were shown no more.
void ReportRepeatedMessages();
/// Writes a text made by FormatMsg to the channel "console", unless no
/// standard stream is a console (flag 35), and frees it.
void ConsoleMessage(const char* text);
/// Writes a text made by FormatMsg to the channel "trace" and frees it.
void TraceMessage(const char* text);

/// The start value of g_pfErrorFunc: does nothing.
void Default(void* context, const char* text);
void SetBreakHandler(void (*handler)());
