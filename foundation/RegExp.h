#pragma once
// Perl-compatible patterns over the internal 8-bit text, with Latin-1 character tables.

#include <pcre.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

/// The library's four character tables for the internal text: lower case,
/// case flip, class bitmaps and character types.
extern const std::array<unsigned char, 1088> pcre_ISO_8859_1_tables;

class CRegExp {
public:
  explicit CRegExp(const std::string& pattern = "", int options = 0);
  ~CRegExp();
  CRegExp(const CRegExp&) = delete;
  CRegExp& operator=(const CRegExp&) = delete;

  /// Compiles the pattern unless it is the one held already (options are not compared).
  bool Prepare(const std::string& pattern, int options);
  /// Searches for a non-empty match at or after the byte offset start,
  /// within the bounds of the library's match and recursion limits.
  bool Find(std::string_view text, int start);
  /// Whether the last search stopped at those limits: it would have gone
  /// too deep for the stack or taken too long.
  bool TooComplex() const;

  /// Whether the pattern, compiled without options, matches somewhere in the
  /// text; a search too complex finds nothing.
  static bool Match(const std::string& text, const std::string& pattern);
  /// Replaces every match by the literal replacement; false when the pattern
  /// does not compile or a search was too complex (the matches before it are replaced).
  static bool Replace(std::string& text, const std::string& pattern, const std::string& replacement);
  /// Replaces every match by what fn makes of a copy of it.
  static bool ReplaceCall(std::string& text, const std::string& pattern, void (*fn)(std::string&));
  /// Replaces every match by the rule with $&, $`, $', $+ and $n filled in.
  static bool RuledReplace(std::string& text, const std::string& pattern, const std::string& rule);

  static constexpr int kMaxPairs = 32;

  std::string m_sPattern;
  std::string m_sError;
  pcre* m_pPattern = nullptr;
  int m_nResult = 0;
  int m_anOffsets[3 * kMaxPairs] = {};
  int m_nOffsetCount = 3 * kMaxPairs;

  static const unsigned char* const m_pCharTables;

private:
  // Offset vector for patterns with more groups than m_anOffsets holds, so that
  // a match through a high group still counts; empty otherwise.
  std::vector<int> m_anWideOffsets;
};
