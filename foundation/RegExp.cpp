#include "foundation/RegExp.h"

#include <algorithm>
#include <cstdint>

#include "foundation/Value.h"

constinit const unsigned char* const CRegExp::m_pCharTables = pcre_ISO_8859_1_tables.data();

namespace {

// The library recurses on the stack once per repetition of a group; a search
// takes at most this much of it, so that it fits into a stack of 4 MB below
// the interpreter's deepest nesting, in the sanitizer build too.
constexpr unsigned long kStackBudget = 768 * 1024;
// Backtracking steps of one search: a pattern that would backtrack for ages
// stops within a fraction of a second.
constexpr unsigned long kMatchLimit = 10000000;

const pcre_extra* SearchLimits()
{
  static const pcre_extra limits = [] {
    pcre_extra extra{};
    // Asked without a pattern, the library answers with the negative size of
    // its stack frame, which depends on how it was built.
    const int frame = -pcre_exec(nullptr, nullptr, nullptr, -999, -999, 0, nullptr, 0);
    extra.flags = PCRE_EXTRA_MATCH_LIMIT | PCRE_EXTRA_MATCH_LIMIT_RECURSION;
    extra.match_limit = kMatchLimit;
    extra.match_limit_recursion = kStackBudget / static_cast<unsigned long>(std::max(frame, 1));
    return extra;
  }();
  return &limits;
}

// Text of pair i of the last match; empty when the match did not set it.
std::string PairText(const CRegExp& re, const std::string& text, int i)
{
  if (i >= re.m_nResult || re.m_anOffsets[2 * i] < 0) return "";
  return text.substr(re.m_anOffsets[2 * i], re.m_anOffsets[2 * i + 1] - re.m_anOffsets[2 * i]);
}

// Replaces every match by make(re, text) and searches on behind the inserted
// text, so that a replacement is never searched again.
template <typename MakeReplacement>
bool ReplaceAll(std::string& text, const std::string& pattern, MakeReplacement make)
{
  CRegExp re;
  if (!re.Prepare(pattern, 0)) return false;
  int start = 0;
  while (re.Find(text, start)) {
    const int from = re.m_anOffsets[0];
    const std::string replacement = make(re, text);
    text.replace(from, re.m_anOffsets[1] - from, replacement);
    // The text becomes a value: replacements longer than their matches make it grow.
    CValue::CheckValueBound(static_cast<std::int64_t>(text.size()));
    start = from + static_cast<int>(replacement.size());
  }
  return !re.TooComplex();
}

// One piece of a replacement rule: literal text, or a token whose value comes from the match.
struct RulePiece {
  enum Kind { kLiteral, kMatch, kBefore, kAfter, kLastGroup, kGroup } kind;
  std::string literal;
  int group = 0;
};

// Group numbers above this name no pair a match can set.
constexpr int kGroupCap = 1000;

std::vector<RulePiece> ParseRule(const std::string& rule)
{
  std::vector<RulePiece> pieces;
  std::string literal;
  auto token = [&](RulePiece::Kind kind, int group) {
    if (!literal.empty()) pieces.push_back({RulePiece::kLiteral, literal});
    literal.clear();
    pieces.push_back({kind, "", group});
  };
  for (std::size_t i = 0; i < rule.size(); ++i) {
    const char next = i + 1 < rule.size() ? rule[i + 1] : '\0';
    if (rule[i] != '$' || (i > 0 && rule[i - 1] == '\\')) {
      literal += rule[i];
    } else if (next == '&' || next == '`' || next == '\'' || next == '+') {
      token(next == '&' ? RulePiece::kMatch
            : next == '`' ? RulePiece::kBefore
            : next == '\'' ? RulePiece::kAfter
                           : RulePiece::kLastGroup,
            0);
      ++i;
    } else if (next >= '0' && next <= '9') {
      std::size_t end = i + 1;
      int group = 0;
      for (; end < rule.size() && rule[end] >= '0' && rule[end] <= '9'; ++end)
        group = std::min(group * 10 + (rule[end] - '0'), kGroupCap);
      token(next == '0' ? RulePiece::kMatch : RulePiece::kGroup, group);
      i = end - 1;
    } else {
      literal += rule[i];
    }
  }
  if (!literal.empty()) pieces.push_back({RulePiece::kLiteral, literal});
  return pieces;
}

std::string PieceValue(const RulePiece& piece, const CRegExp& re, const std::string& text)
{
  switch (piece.kind) {
    case RulePiece::kLiteral: return piece.literal;
    case RulePiece::kMatch: return PairText(re, text, 0);
    case RulePiece::kBefore: return text.substr(0, re.m_anOffsets[0]);
    case RulePiece::kAfter: return text.substr(re.m_anOffsets[1]);
    case RulePiece::kLastGroup: {
      int i = re.m_nResult - 1;
      while (i > 0 && re.m_anOffsets[2 * i] < 0) --i;  // only below the cap can a pair be unset
      return PairText(re, text, i);
    }
    case RulePiece::kGroup: return PairText(re, text, piece.group);
  }
  return "";
}

}  // namespace

CRegExp::CRegExp(const std::string& pattern, int options)
{
  if (!pattern.empty()) Prepare(pattern, options);
}

CRegExp::~CRegExp() { pcre_free(m_pPattern); }

bool CRegExp::Prepare(const std::string& pattern, int options)
{
  m_nResult = 0;
  if (m_pPattern && pattern == m_sPattern) return true;
  m_sError.clear();
  pcre_free(m_pPattern);
  m_pPattern = nullptr;
  m_anWideOffsets.clear();
  const char* error = nullptr;
  int errorOffset = 0;
  m_pPattern = pcre_compile(pattern.c_str(), options, &error, &errorOffset, m_pCharTables);
  if (!m_pPattern) {
    m_sError = error;
    return false;
  }
  m_sPattern = pattern;
  int groups = 0;
  pcre_fullinfo(m_pPattern, nullptr, PCRE_INFO_CAPTURECOUNT, &groups);
  if (groups + 1 > kMaxPairs) m_anWideOffsets.resize(3 * (groups + 1));
  return true;
}

bool CRegExp::Find(const std::string& text, int start)
{
  const bool bWide = !m_anWideOffsets.empty();
  int* offsets = bWide ? m_anWideOffsets.data() : m_anOffsets;
  const int count = bWide ? static_cast<int>(m_anWideOffsets.size()) : m_nOffsetCount;
  m_nResult = pcre_exec(m_pPattern, SearchLimits(), text.data(), static_cast<int>(text.size()), start,
                        PCRE_NOTEMPTY, offsets, count);
  if (bWide) {
    std::copy_n(offsets, 2 * kMaxPairs, m_anOffsets);
    m_nResult = std::min(m_nResult, kMaxPairs);
  }
  // \K inside a lookahead can end a match before its start; callers cut texts
  // with these offsets, so such a match does not count.
  if (m_nResult > 0 && m_anOffsets[1] < m_anOffsets[0]) m_nResult = PCRE_ERROR_NOMATCH;
  return m_nResult > 0;
}

bool CRegExp::TooComplex() const
{
  return m_nResult == PCRE_ERROR_MATCHLIMIT || m_nResult == PCRE_ERROR_RECURSIONLIMIT;
}

bool CRegExp::Match(const std::string& text, const std::string& pattern)
{
  CRegExp re;
  return re.Prepare(pattern, 0) && re.Find(text, 0);
}

bool CRegExp::Replace(std::string& text, const std::string& pattern, const std::string& replacement)
{
  return ReplaceAll(text, pattern, [&](const CRegExp&, const std::string&) { return replacement; });
}

bool CRegExp::ReplaceCall(std::string& text, const std::string& pattern, void (*fn)(std::string&))
{
  return ReplaceAll(text, pattern, [&](const CRegExp& re, const std::string& subject) {
    std::string match = PairText(re, subject, 0);
    fn(match);
    return match;
  });
}

bool CRegExp::RuledReplace(std::string& text, const std::string& pattern, const std::string& rule)
{
  const std::vector<RulePiece> pieces = ParseRule(rule);
  return ReplaceAll(text, pattern, [&](const CRegExp& re, const std::string& subject) {
    std::string replacement;
    for (const RulePiece& piece : pieces) {
      replacement += PieceValue(piece, re, subject);
      CValue::CheckValueBound(static_cast<std::int64_t>(replacement.size()));
    }
    return replacement;
  });
}
