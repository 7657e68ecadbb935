#pragma once
// The single-byte code pages that script files may name, as Unicode code points.

#include <cstdint>

struct CodePage {
  /// Alternation of the accepted names, matched whole and without case; null ends the table.
  const char* m_pcPattern;
  /// The code point of each byte value.
  std::uint16_t m_anCodes[256];
};

inline constexpr int kCodePages = 7;
/// ISO-8859-1, ISO-8859-15, windows-1252, IBM437, IBM850, Mac OS Roman, end row.
extern const CodePage CodePageArray[kCodePages];

/// The first row whose pattern the whole name matches, or null.
const CodePage* FindCodePage(const char* name);
