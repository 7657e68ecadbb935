#include "template/WrapOut.h"

#include <cstdarg>
#include <string_view>

#include "foundation/ControlBytes.h"
#include "foundation/Output.h"
#include "foundation/PrintfFormat.h"
#include "foundation/Utility.h"
#include "foundation/Value.h"
#include "template/Options.h"

namespace {

/// Stands behind a backslash that would end a comment line.
constexpr char kContinuationStop = '|';

/// Writes the line, its control bytes already shown, with its line end.
void WriteShownLine(std::string line)
{
  const std::size_t last = line.find_last_not_of(" \t");
  if (last != std::string::npos && line[last] == '\\') {
    line.erase(last + 1);
    line += kContinuationStop;
  }
  line += '\n';
  COutput::TWrite("pravlin", line);
}

}  // namespace

void CommentLine(const std::string& line) { WriteShownLine(ShowControlBytes(line)); }

void WrapOut(const std::string& contPrefix, const std::string& text, unsigned width, const std::string& firstPrefix)
{
  // Shown before the wrapping, which then counts the characters as they stand.
  const std::string shown = ShowControlBytes(text);
  std::string_view rest = shown;
  const std::string* prefix = firstPrefix.empty() ? &contPrefix : &firstPrefix;
  do {
    // A prefix as wide as the line still leaves room for one character.
    const unsigned room = width > prefix->size() ? width - static_cast<unsigned>(prefix->size()) : 1;
    const std::string piece = Wrap(rest, room);
    WriteShownLine(*prefix + piece);
    prefix = &contPrefix;
  } while (!rest.empty());
}

void PrintfWhole(const char* format, ...)
{
  std::string text;
  va_list args;
  va_start(args, format);
  AppendPrintf(text, std::string::npos, format, args);
  va_end(args);
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    CommentLine(text.substr(start, end - start));
  }
  if (start < text.size()) CommentLine(text.substr(start));
}

void WriteCommentLines(const CValArray& lines, const std::string& prefix)
{
  for (int i = 0; i < lines.Size(); ++i) {
    const CValue line = lines.GetAt(CValue(i));
    if (line.Size() == 0) {
      COutput::TPrintf("pravlin", "\n");
      continue;
    }
    const std::string text = line.AsString(true);
    if (text[0] != ';') continue;
    // A bare ";" carries no text: it gives a line of the prefix alone.
    WrapOut(prefix, text.size() > 2 ? text.substr(2) : std::string(), static_cast<unsigned>(g_nLineSize), "");
  }
}
