#include "foundation/TemplateLine.h"

#include "foundation/ControlBytes.h"

namespace {

/// Stands behind a backslash that would end a line.
constexpr const char* kContinuationStop = "|";

}  // namespace

std::vector<CTextPiece> TemplateLinePieces(const std::string& text, std::size_t from, std::size_t to, bool continued)
{
  std::size_t end = to;
  while (end > from && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
  std::vector<CTextPiece> pieces;
  AppendShownPieces(text, from, end, pieces);
  if (end > from && text[end - 1] == '\\' && !continued) pieces.push_back({std::string::npos, 0, kContinuationStop});
  return pieces;
}
