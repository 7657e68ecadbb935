#pragma once
// Steps over the raw tokens of a script text, as the checks of names walk
// them.

#include <cstddef>
#include <string_view>
#include <vector>

#include "script/Expression.h"

/// Whether the token is the delimiter text.
inline bool IsDelimiter(const CRawToken& token, std::string_view text)
{
  return token.m_nType == CExpression::TT_DELIMITER && token.m_sText == text;
}

/// The token after the one that closes the bracket open at k (the end when
/// none does); k itself when no bracket opens there.
inline std::size_t AfterBracket(const std::vector<CRawToken>& tokens, std::size_t k, std::string_view open,
                                std::string_view close)
{
  if (k >= tokens.size() || !IsDelimiter(tokens[k], open)) return k;
  int depth = 0;
  for (; k < tokens.size(); ++k) {
    if (IsDelimiter(tokens[k], open)) ++depth;
    else if (IsDelimiter(tokens[k], close) && --depth == 0) return k + 1;
  }
  return k;
}

/// For every token, what AfterBracket gives there, found in one walk over
/// the tokens: brackets nested in brackets cost no walk each.
class CBracketEnds {
public:
  explicit CBracketEnds(const std::vector<CRawToken>& tokens) : m_cnAfter(tokens.size())
  {
    std::vector<std::size_t> parentheses;
    std::vector<std::size_t> brackets;
    for (std::size_t k = 0; k < tokens.size(); ++k) {
      m_cnAfter[k] = k;
      Step(tokens, k, "(", ")", parentheses);
      Step(tokens, k, "[", "]", brackets);
    }
  }

  /// The token after the one that closes the parenthesis or bracket open at
  /// k (the end when none does); k itself when none opens there.
  std::size_t After(std::size_t k) const { return k < m_cnAfter.size() ? m_cnAfter[k] : k; }

private:
  void Step(const std::vector<CRawToken>& tokens, std::size_t k, std::string_view open, std::string_view close,
            std::vector<std::size_t>& opened)
  {
    if (IsDelimiter(tokens[k], open)) {
      m_cnAfter[k] = tokens.size();
      opened.push_back(k);
    } else if (IsDelimiter(tokens[k], close) && !opened.empty()) {
      m_cnAfter[opened.back()] = k + 1;
      opened.pop_back();
    }
  }

  std::vector<std::size_t> m_cnAfter;
};
