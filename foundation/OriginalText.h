#pragma once
// The UTF-8 that a text of the internal 8-bit set was read from: the
// characters beyond that set, which the text holds as '?', live on there.

#include <cstddef>
#include <string>
#include <vector>

/// A piece of a text made from a source text: the source's bytes from
/// m_nFrom to m_nTo, or, where m_nFrom is npos, a text of its own.
struct CTextPiece {
  std::size_t m_nFrom;
  std::size_t m_nTo;
  std::string m_sText;
};

/// The text that the pieces make of the source.
std::string Joined(const std::string& source, const std::vector<CTextPiece>& pieces);

/// An internal text's original, by the text's characters.
class COriginalText {
public:
  /// original: the UTF-8 that an internal text of length characters was read from.
  COriginalText(const std::string& original, std::size_t length);

  /// Whether the original has that many characters: only then does it spell the text.
  bool Spells() const { return m_bSpells; }
  /// The original of the text's characters from..to.
  std::string Slice(std::size_t from, std::size_t to) const;
  /// The text that the pieces make of the text, in UTF-8: its slices taken
  /// from the original, the pieces' own texts converted.
  std::string Joined(const std::vector<CTextPiece>& pieces) const;

private:
  std::string m_sOriginal;
  /// Where each character begins in the original, and its end.
  std::vector<std::size_t> m_cnOffsets;
  bool m_bSpells;
};
