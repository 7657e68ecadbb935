#pragma once
// The driver's view of every error and warning: counted for the summary,
// copied into the output-line array it belongs to.

/// Errors and warnings reported in this run.
extern int g_nNumErrors;
extern int g_nNumWarnings;

/// The error callback: context is the output-line array (CValArray*) or null.
void PravlinErrorMsg(void* context, const char* text);
