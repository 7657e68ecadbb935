#pragma once
// Conversion between the internal 8-bit text and the encodings met at the edges.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct CodePage;

/// Converts internal text in place to UTF-8 and returns it.
std::string& iso885915ToUtf8(std::string& text);
/// Converts UTF-8 in place to internal text and returns it; a character the
/// internal text lacks, and a malformed or cut-off sequence, become '?'.
std::string& Utf8toIso885915(std::string& text);
/// The same; lost is set when a character became '?'.
std::string& Utf8toIso885915(std::string& text, bool& lost);
/// Where in the UTF-8 text each character of its internal text begins, and
/// its end: the internal text's length plus one offsets.
std::vector<std::size_t> Utf8Offsets(const std::string& text);
/// A copy of the text, converted to UTF-8 when convert is set.
std::string iso2utf8(const std::string& text, bool convert);
/// Whether the whole text is well-formed UTF-8 and holds a byte above 127: a
/// file that names no encoding is then read as UTF-8, any other as Latin-1.
bool IsUtf8Text(const std::string& text);

/// Converts texts from one encoding to another, set up once from a pair of
/// names. UTF-8 is only converted to or from the internal text "iso-8859-1"
/// (where 0xA4 is the euro sign); single-byte code pages go through a byte table.
class CharacterMapper {
public:
  CharacterMapper(const char* from, const char* to);

  /// Sets up the conversion; names it cannot serve are reported and leave it inactive.
  void Init(const char* from, const char* to);
  /// The converted copy of the text.
  std::string Map(const std::string& text) const;
  /// The converted copy of an internal text whose characters that it lost
  /// ('?') are taken from original, the UTF-8 it was read from, where the
  /// target holds them; as Map gives it where it does not.
  std::string MapOriginal(const std::string& text, const std::string& original) const;

  /// "utf-8", "utf8" or a name of one of the code pages.
  static bool IsSupported(const std::string& name);

  bool m_bActive = false;
  bool m_bUTF8ToLatin = false;
  bool m_bLatinToUTF8 = false;
  /// Target byte (low byte) per source byte; null unless a byte table is set up.
  std::unique_ptr<std::uint16_t[]> m_pnByteMap;
  /// The target's code page when the byte table converts from the internal text.
  const CodePage* m_poTarget = nullptr;

private:
  /// Appends the converted internal character.
  void AppendMapped(std::string& out, char c) const;
};
