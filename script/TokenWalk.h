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
