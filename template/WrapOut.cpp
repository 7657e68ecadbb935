#include "template/WrapOut.h"

#include <cstdarg>
#include <string_view>
#include <vector>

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

/// Prints the shown text wrapped as WrapOut does; its lists stand at lists.
void WrapShown(const std::string& contPrefix, const std::string& shown, const std::vector<CListSpan>& lists,
               unsigned width, const std::string& firstPrefix, bool reportText)
{
  std::string_view rest = shown;
  const std::string* prefix = firstPrefix.empty() ? &contPrefix : &firstPrefix;
  // pravlin's own words for the checker stand at the start of a text; a
  // wrapped line begins wherever the width cut a quoted text, so it is
  // guarded as report text whatever its first line is.
  bool guarded = reportText;
  do {
    // A prefix as wide as the line still leaves room for one character.
    const unsigned room = width > prefix->size() ? width - static_cast<unsigned>(prefix->size()) : 1;
    const std::string piece = Wrap(rest, room, lists, shown.size() - rest.size());
    TemplateLine(*prefix + piece + "\n", guarded);
    prefix = &contPrefix;
    guarded = true;
  } while (!rest.empty());
}

}  // namespace

void CommentLine(const std::string& line) { COutput::TWrite(kTemplateTarget, line + "\n"); }

void WrapOut(const std::string& contPrefix, const std::string& text, unsigned width, const std::string& firstPrefix,
             bool reportText, CWrapAt at)
{
  // Shown before the wrapping, which then counts the characters as the
  // template shows them; the channel's guard finds them shown.
  const std::string shown = ShowControlBytes(text);
  std::vector<CListSpan> lists;
  if (at == CWrapAt::Entries) lists.push_back({0, shown.size()});
  WrapShown(contPrefix, shown, lists, width, firstPrefix, reportText);
}

void WrapOut(const std::string& contPrefix, const CLineParts& parts, unsigned width, const std::string& firstPrefix,
             bool reportText)
{
  std::string text;
  for (const CLinePart& part : parts) text += part.m_sText;
  // Each part is shown as it stands in the whole text; its lists stand
  // where the shown parts put them.
  std::string shown;
  std::vector<CListSpan> lists;
  std::size_t from = 0;
  for (const CLinePart& part : parts) {
    const std::size_t begin = shown.size();
    shown += ShowControlBytes(text, from, from + part.m_sText.size());
    from += part.m_sText.size();
    if (part.m_enAt == CWrapAt::Entries) lists.push_back({begin, shown.size()});
  }
  WrapShown(contPrefix, shown, lists, width, firstPrefix, reportText);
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
