#pragma once
// The one road of every error and warning, and the system's access to the console.

using ErrorFunc = void (*)(void* context, const char* text);

/// The exchangeable error callback; starts as Default, the driver installs its own.
extern ErrorFunc g_pfErrorFunc;
/// Statements executed by the interpreter.
extern int g_nStepCount;
/// g_nStepCount at the last message that was no warning (-1: none yet).
extern int g_nLastErrorStep;

/// printf-style formatting into a new 4,096-byte buffer that the message functions free.
char* FormatMsg(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Reports an error or warning made by FormatMsg and frees it in every case.
/// context is the output-line array (CValArray*) the message belongs to, or null.
void ErrorMessage(void* context, const char* text);

/// The start value of g_pfErrorFunc: does nothing.
void Default(void* context, const char* text);
