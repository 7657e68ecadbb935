/*
 * Rebuilds a text from slices of a source and inserted pieces, either byte for byte or in UTF-8,
 * where character positions are first turned into byte offsets.
 */
#include "foundation/OriginalText.h"

#include <algorithm>

#include "foundation/CharacterMapper.h"

namespace {

/// The pieces joined: slice spells the source's bytes, own a piece's own text.
template <typename Slice, typename Own>
std::string JoinPieces(const std::vector<CTextPiece>& pieces, Slice slice, Own own)
{
  std::string text;
  for (const CTextPiece& piece : pieces) {
    text += piece.m_nFrom == std::string::npos ? own(piece.m_sText) : slice(piece.m_nFrom, piece.m_nTo);
  }
  return text;
}

}  // namespace

std::string Joined(const std::string& source, const std::vector<CTextPiece>& pieces)
{
  return JoinPieces(
      pieces, [&source](std::size_t from, std::size_t to) { return source.substr(from, to - from); },
      [](const std::string& own) { return own; });
}

// m_bSpells reads m_cnOffsets, so the members must stay declared in that order.
COriginalText::COriginalText(const std::string& original, std::size_t length)
    : m_sOriginal(original), m_cnOffsets(Utf8Offsets(original)), m_bSpells(m_cnOffsets.size() == length + 1)
{
}

std::string COriginalText::Slice(std::size_t from, std::size_t to) const
{
  // The last offset is the end, not a character. For "a–b" the offsets are 0, 1, 4, 5, so Slice(1,
  // 2) takes the dash's three bytes.
  const std::size_t end = m_cnOffsets.size() - 1;
  from = std::min(from, end);
  // A reversed range or one past the end gives an empty text.
  to = std::min(std::max(from, to), end);
  return m_sOriginal.substr(m_cnOffsets[from], m_cnOffsets[to] - m_cnOffsets[from]);
}

std::string COriginalText::Joined(const std::vector<CTextPiece>& pieces) const
{
  return JoinPieces(
      pieces, [this](std::size_t from, std::size_t to) { return Slice(from, to); },
      [](const std::string& own) { return iso2utf8(own, true); });
}
