#include "foundation/Message.h"

#include <cstdarg>
#include <cstdio>
#include <set>
#include <string>

#include "foundation/ControlBytes.h"
#include "foundation/Flags.h"
#include "foundation/Output.h"
#include "foundation/RegExp.h"

ErrorFunc g_pfErrorFunc = Default;
int g_nStepCount = 0;
int g_nLastErrorStep = -1;
void (*g_pfHandler)() = nullptr;

namespace {

constexpr int kMessageSize = 4096;

// Every line passed on, with or without "-wfirst". At namespace scope, so
// that it outlives the exit handler, which may still report.
std::set<std::string> coErrMsgPool;

}  // namespace

void Default(void*, const char*) {}

void SetBreakHandler(void (*handler)()) { g_pfHandler = handler; }

char* FormatMsg(const char* format, ...)
{
  char* buffer = new char[kMessageSize];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, kMessageSize, format, args);  // cuts what does not fit
  va_end(args);
  return buffer;
}

void ErrorMessage(void* context, const char* text)
{
  const bool bWarning = CRegExp::Match(text, "(?i)(Warnung|Warning):");
  if (!(bWarning && HasFlag(kFlagNoWarnings))) {
    // A message may quote a report's text: its control bytes are shown, not sent to the terminal.
    std::string line = ShowControlBytes(text) + "\n";
    if (!(HasFlag(kFlagFirstOnly) && coErrMsgPool.count(line))) {
      g_pfErrorFunc(context, line.c_str());
      coErrMsgPool.insert(line);
      COutput::Target("stderr")->Write(line);
    }
    if (!bWarning) g_nLastErrorStep = g_nStepCount;
  }
  delete[] text;
}

void ConsoleMessage(const char* text)
{
  if (!HasFlag(kFlagNoConsole)) COutput::Target("console")->Write(text);
  delete[] text;
}

void TraceMessage(const char* text)
{
  COutput::Target("trace")->Write(text);
  delete[] text;
}
