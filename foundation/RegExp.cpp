#include "foundation/RegExp.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "foundation/StackRoom.h"
#include "foundation/Value.h"
#include "script/Debugger.h"

constinit const unsigned char* const CRegExp::m_pCharTables = pcre_ISO_8859_1_tables.data();

namespace {

// The library recurses on the stack once per repetition of a group; a search
// takes at most this much of it, so that it fits into a stack of 4 MB below
// the interpreter's deepest nesting, in the sanitizer build too.
constexpr unsigned long kStackBudget = 768 * 1024;
// Backtracking steps of one search: a pattern that would backtrack for ages
// stops within a fraction of a second.
constexpr unsigned long kMatchLimit = 10000000;

/// The limits of a search from here: the stack it may take is the budget,
/// or less where the stack has less room.
pcre_extra SearchLimits()
{
  // Asked without a pattern, the library answers with the negative size of
  // its stack frame, which depends on how it was built.
  static const int frame = std::max(-pcre_exec(nullptr, nullptr, nullptr, -999, -999, 0, nullptr, 0), 1);
  pcre_extra extra{};
  extra.flags = PCRE_EXTRA_MATCH_LIMIT | PCRE_EXTRA_MATCH_LIMIT_RECURSION;
  extra.match_limit = kMatchLimit;
  extra.match_limit_recursion = std::min<std::size_t>(kStackBudget, StackRoomLeft()) / static_cast<unsigned long>(frame);
  return extra;
}

// Text of pair i of the last match in the subject; empty when the match did not set it.
std::string PairText(const CRegExp& re, std::string_view subject, int i)
{
  if (i >= re.m_nResult || re.m_anOffsets[2 * i] < 0) return "";
  return std::string(subject.substr(re.m_anOffsets[2 * i], re.m_anOffsets[2 * i + 1] - re.m_anOffsets[2 * i]));
}

// The text a replacement is made for, as it stands when its match is found:
// the text before the match (all replacements made), the searched subject
// (the offsets of the match count in it) and the text after the match.
struct CReplaceSite {
  const std::string& m_sBefore;
  std::string_view m_sSubject;
  std::string_view m_sAfter;
};

// Replaces every match by make(re, site) and searches on behind the inserted
// text, so that a replacement is never searched again. Each search sees the
// text with the replacements before it made, as if it were changed in place;
// but the new text grows at its end and the rest of the old one is not moved,
// which keeps the work linear in the text however many matches it has. The
// search is given of the new text only what it may look back at: the
// pattern's longest look-behind and one character more, so that it never
// takes the cut for the start of the text.
template <typename MakeReplacement>
bool ReplaceAll(std::string& text, const std::string& pattern, MakeReplacement make)
{
  CRegExp re;
  if (!re.Prepare(pattern, 0)) return false;
  int lookBehind = 0;
  pcre_fullinfo(re.m_pPattern, nullptr, PCRE_INFO_MAXLOOKBEHIND, &lookBehind);
  const std::size_t keep = static_cast<std::size_t>(std::max(lookBehind, 0)) + 1;
  // The old text behind room for the end of the new one; what the searches
  // passed is taken by the end of the new text they are to see.
  std::string work(keep, '\0');
  work += text;
  std::size_t rest = keep;
  std::string changed;
  for (;;) {
    const std::size_t context = std::min(keep, changed.size());
    std::copy(changed.end() - static_cast<std::ptrdiff_t>(context), changed.end(),
              work.begin() + static_cast<std::ptrdiff_t>(rest - context));
    const std::string_view subject(work.data() + rest - context, work.size() - rest + context);
    if (!re.Find(subject, static_cast<int>(context))) break;
    CheckRuntimeWithin();
    const auto from = static_cast<std::size_t>(re.m_anOffsets[0]);
    const auto to = static_cast<std::size_t>(re.m_anOffsets[1]);
    // A match may begin before the search's start (\K in a look-behind):
    // that much of the new text is matched again.
    if (from < context) changed.resize(changed.size() - (context - from));
    else changed.append(subject.substr(context, from - context));
    const std::string replacement = make(re, CReplaceSite{changed, subject, subject.substr(to)});
    changed += replacement;
    // The text becomes a value: replacements longer than their matches make it grow.
    CValue::CheckValueBound(static_cast<std::int64_t>(changed.size() + subject.size() - to));
    rest = rest - context + to;
  }
  changed.append(work, rest);
  text = std::move(changed);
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

std::string PieceValue(const RulePiece& piece, const CRegExp& re, const CReplaceSite& site)
{
  const std::string_view text = site.m_sSubject;
  switch (piece.kind) {
    case RulePiece::kLiteral: return piece.literal;
    case RulePiece::kMatch: return PairText(re, text, 0);
    case RulePiece::kBefore: return site.m_sBefore;
    case RulePiece::kAfter: return std::string(site.m_sAfter);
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

bool CRegExp::Find(std::string_view text, int start)
{
  const bool bWide = !m_anWideOffsets.empty();
  int* offsets = bWide ? m_anWideOffsets.data() : m_anOffsets;
  const int count = bWide ? static_cast<int>(m_anWideOffsets.size()) : m_nOffsetCount;
  CheckStackRoom();
  const pcre_extra limits = SearchLimits();
  m_nResult = pcre_exec(m_pPattern, &limits, text.data(), static_cast<int>(text.size()), start,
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
  return ReplaceAll(text, pattern, [&](const CRegExp&, const CReplaceSite&) { return replacement; });
}

bool CRegExp::ReplaceCall(std::string& text, const std::string& pattern, void (*fn)(std::string&))
{
  return ReplaceAll(text, pattern, [&](const CRegExp& re, const CReplaceSite& site) {
    std::string match = PairText(re, site.m_sSubject, 0);
    fn(match);
    return match;
  });
}

bool CRegExp::RuledReplace(std::string& text, const std::string& pattern, const std::string& rule)
{
  const std::vector<RulePiece> pieces = ParseRule(rule);
  return ReplaceAll(text, pattern, [&](const CRegExp& re, const CReplaceSite& site) {
    std::string replacement;
    for (const RulePiece& piece : pieces) {
      replacement += PieceValue(piece, re, site);
      CValue::CheckValueBound(static_cast<std::int64_t>(replacement.size()));
    }
    return replacement;
  });
}
