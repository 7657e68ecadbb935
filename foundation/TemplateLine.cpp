#include "foundation/TemplateLine.h"

#include <string_view>

#include "foundation/ControlBytes.h"
#include "foundation/Utility.h"

namespace {

/// Stands behind a backslash that would end a line.
constexpr const char* kContinuationStop = "|";

/// Where a word of the line stands that a reader of orders would obey.
std::size_t ReportWordAt(std::string_view line)
{
  const std::size_t mark = MetaMarkAt(line);
  return mark != std::string::npos ? mark : CheckerWordAt(line);
}

}  // namespace

std::vector<CTextPiece> TemplateLinePieces(const std::string& text, std::size_t from, std::size_t to,
                                           CLineOrigin origin)
{
  std::size_t end = to;
  while (end > from && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
  std::vector<CTextPiece> pieces;
  const std::size_t stop = origin.m_bReportText ? ReportWordAt(std::string_view(text).substr(from, end - from))
                                                 : std::string::npos;
  if (stop != std::string::npos) {
    AppendShownPieces(text, from, from + stop, pieces);
    pieces.push_back({std::string::npos, 0, kReportWordStop});
    from += stop;
  }
  AppendShownPieces(text, from, end, pieces);
  if (end > from && text[end - 1] == '\\' && !origin.m_bContinued) {
    pieces.push_back({std::string::npos, 0, kContinuationStop});
  }
  return pieces;
}
