#pragma once
// The one road of every error and warning, and the texts for the console and the trace.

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

/// Reports an error or warning made by FormatMsg and frees it in every case:
/// "-wall" drops warnings, "-wfirst" repeated texts; the rest goes to the
/// callback and to the channel "stderr", its control bytes shown (ShowControlBytes).
/// context is the output-line array (CValArray*) the message belongs to, or null.
void ErrorMessage(void* context, const char* text);
/// Writes a text made by FormatMsg to the channel "console", unless no
/// standard stream is a console (flag 35), and frees it.
void ConsoleMessage(const char* text);
/// Writes a text made by FormatMsg to the channel "trace" and frees it.
void TraceMessage(const char* text);

/// The start value of g_pfErrorFunc: does nothing.
void Default(void* context, const char* text);
void SetBreakHandler(void (*handler)());
