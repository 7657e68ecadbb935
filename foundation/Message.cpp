#include "foundation/Message.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "foundation/Flags.h"
#include "foundation/LineOriginals.h"
#include "foundation/Output.h"
#include "foundation/PrintfFormat.h"
#include "foundation/RegExp.h"
#include "foundation/RunState.h"

ErrorFunc g_pfErrorFunc = Default;
int g_nStepCount = 0;
int g_nLastErrorStep = -1;
void (*g_pfHandler)() = nullptr;

namespace {

constexpr int kMessageSize = 4096;

// Every line passed on, with or without "-wfirst", and how often. At
// namespace scope, so that it outlives the exit handler, which may still report.
std::map<std::string, long long> coErrMsgPool;
// The lines shown no more, in the order they passed the bound.
std::vector<std::string> coRepeated;

[[maybe_unused]] const bool kRunStateKept = KeepRunState(g_pfErrorFunc, g_nStepCount, g_nLastErrorStep, g_pfHandler, coErrMsgPool, coRepeated);

// A message that quotes a script line shows the characters that the line lost to the internal set.
void WriteMessage(const std::string& line)
{
  const std::string original = MessageOriginal(line);
  if (original.empty()) return COutput::Target("stderr")->Write(line);
  COutput::Target("stderr")->WriteOriginal(line, original);
}

}  // namespace

void Default(void*, const char*) {}

void SetBreakHandler(void (*handler)()) { g_pfHandler = handler; }

char* FormatMsg(const char* format, ...)
{
  std::string text;
  va_list args;
  va_start(args, format);
  AppendPrintf(text, kMessageSize - 1, format, args);  // cuts what does not fit
  va_end(args);
  char* buffer = new char[text.size() + 1];
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return buffer;
}

void ErrorMessage(void* context, const char* text)
{
  const bool bWarning = CRegExp::Match(text, "(?i)(Warnung|Warning):");
  if (!(bWarning && HasFlag(kFlagNoWarnings))) {
    // A message may quote a report's text: the channel shows its control bytes.
    std::string line = std::string(text) + "\n";
    long long& count = coErrMsgPool[line];
    if (!(HasFlag(kFlagFirstOnly) && count > 0)) {
      g_pfErrorFunc(context, line.c_str());
      if (++count <= kMaxShownRepeats) WriteMessage(line);
      else if (count == kMaxShownRepeats + 1) coRepeated.push_back(line);
    }
    if (!bWarning) g_nLastErrorStep = g_nStepCount;
  }
  delete[] text;
}

std::string RepeatedMessage(const std::string& text, long long count)
{
  return text + " (diese Meldung kam " + std::to_string(count) + " mal)";
}

void ReportRepeatedMessages()
{
  for (const std::string& line : coRepeated) {
    COutput::Target("stderr")->Write(RepeatedMessage(line.substr(0, line.size() - 1), coErrMsgPool[line]) + "\n");
  }
  coRepeated.clear();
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
