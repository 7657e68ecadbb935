#include "foundation/TemplateLine.h"

#include <string_view>

#include "foundation/ControlBytes.h"
#include "foundation/Utility.h"

namespace {

/// Stands behind a backslash that would end a line.
constexpr const char* kContinuationStop = "|";

/// A word of the line that a reader of orders would obey: where it stands
/// (npos for none) and what stops it.
struct CReaderWord {
  std::size_t m_nAt;
  const char* m_pcStop;
};

CReaderWord ReaderWordAt(std::string_view line)
{
  const std::size_t mark = MetaMarkAt(line);
  if (mark != std::string::npos) return {mark, kReportMetaStop};
  return {CheckerWordAt(line), kCheckerWordStop};
}

}  // namespace

std::vector<CTextPiece> TemplateLinePieces(const std::string& text, std::size_t from, std::size_t to,
                                           CLineOrigin origin)
{
  std::size_t end = to;
  while (end > from && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
  std::vector<CTextPiece> pieces;
  const CReaderWord word = origin.m_bReportText ? ReaderWordAt(std::string_view(text).substr(from, end - from))
                                                 : CReaderWord{std::string::npos, nullptr};
  if (word.m_nAt != std::string::npos) {
    AppendShownPieces(text, from, from + word.m_nAt, pieces);
    pieces.push_back({std::string::npos, 0, word.m_pcStop});
    from += word.m_nAt;
  }
  AppendShownPieces(text, from, end, pieces);
  if (end > from && text[end - 1] == '\\' && !origin.m_bContinued) {
    pieces.push_back({std::string::npos, 0, kContinuationStop});
  }
  return pieces;
}
