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

/// One line of the template; a line that may be report text is guarded as such.
void TemplateLine(const std::string& line, bool reportText)
{
  COutput* out = COutput::Target(kTemplateTarget);
  if (reportText) return out->WriteReportText(line, nullptr);
  out->Write(line);
}

}  // namespace

void CommentLine(const std::string& line) { COutput::TWrite(kTemplateTarget, line + "\n"); }

void WrapOut(const std::string& contPrefix, const std::string& text, unsigned width, const std::string& firstPrefix,
             bool reportText, CWrapAt at)
{
  // Shown before the wrapping, which then counts the characters as the
  // template shows them; the channel's guard finds them shown.
  const std::string shown = ShowControlBytes(text);
  std::string_view rest = shown;
  const std::string* prefix = firstPrefix.empty() ? &contPrefix : &firstPrefix;
  // pravlin's own words for the checker stand at the start of a text; a
  // wrapped line begins wherever the width cut a quoted text, so it is
  // guarded as report text whatever its first line is.
  bool guarded = reportText;
  do {
    // A prefix as wide as the line still leaves room for one character.
    const unsigned room = width > prefix->size() ? width - static_cast<unsigned>(prefix->size()) : 1;
    const std::string piece = Wrap(rest, room, at);
    TemplateLine(*prefix + piece + "\n", guarded);
    prefix = &contPrefix;
    guarded = true;
  } while (!rest.empty());
}

void PrintfWhole(const char* format, ...)
{
  std::string text;
  va_list args;
  va_start(args, format);
  AppendPrintf(text, std::string::npos, format, args);
  va_end(args);
  COutput::TWrite(kTemplateTarget, text);
}

void WriteCommentLines(const CValArray& lines, const std::string& prefix)
{
  for (int i = 0; i < lines.Size(); ++i) {
    const CValue line = lines.GetAt(CValue(i));
    if (line.Size() == 0) {
      COutput::TPrintf(kTemplateTarget, "\n");
      continue;
    }
    const std::string text = line.AsString(true);
    if (text[0] != ';') continue;
    // A bare ";" carries no text: it gives a line of the prefix alone. A
    // script's own words stay its own (an option line in the head).
    WrapOut(prefix, text.size() > 2 ? text.substr(2) : std::string(), static_cast<unsigned>(g_nLineSize), "",
            line.IsData());
  }
}

void WriteHeaderLines(const CValArray& lines, const std::string& indent)
{
  for (int i = 0; i < lines.Size(); ++i) {
    const CValue& line = lines.GetAt(CValue(i));
    TemplateLine(indent + ShowControlBytes(line.AsString(false)) + "\n", line.IsData());
  }
}
