#include "foundation/Message.h"

#include <cstdarg>
#include <cstdio>
#include <set>
#include <string>

#include "foundation/Flags.h"
#include "foundation/RegExp.h"

ErrorFunc g_pfErrorFunc = Default;
int g_nStepCount = 0;
int g_nLastErrorStep = -1;

namespace {

constexpr int kMessageSize = 4096;
constexpr int kFlagNoWarnings = 39;   // "-wall"
constexpr int kFlagFirstOnly = 46;    // "-wfirst"

std::set<std::string>& ErrMsgPool()
{
  static std::set<std::string> coErrMsgPool;
  return coErrMsgPool;
}

}  // namespace

void Default(void*, const char*) {}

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
    std::string line = std::string(text) + "\n";
    if (!(HasFlag(kFlagFirstOnly) && ErrMsgPool().count(line))) {
      g_pfErrorFunc(context, line.c_str());
      ErrMsgPool().insert(line);
      std::fputs(line.c_str(), stderr);
    }
    if (!bWarning) g_nLastErrorStep = g_nStepCount;
  }
  delete[] text;
}
