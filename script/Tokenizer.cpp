// The tokenizer of script expressions: character access with the inline
// expansion hook, and the token read.

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/Letters.h"
#include "foundation/StackRoom.h"
#include "script/Expression.h"

namespace {

// Cuts an expression's working text into tokens, one for each call of Parse. Characters come
// through PeekChar and PopChar, which go through ExpandInplace while m_bInplace is set. Parse
// looks at the first character, hands over to the reader for that kind of token, and then skips
// the blanks behind it, so the next call starts on the next token. The readers gather their text
// in one growing buffer through StoreChar and report malformed input by throwing
// CExpressionException. RawTokens runs the same readers with expansion off and carries on after
// such an exception.
constexpr int kMaxDepth = 64;
constexpr int kTokenGrowth = 256;
constexpr int kTokenReserve = 16;
constexpr const char* kDelimiters = "!%&()*+,-./<=>[]^|";

// The cast matters: a char above 0x7F may be negative, which isdigit and isspace do not accept.
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool IsBlank(char c) { return c != 0 && std::isspace(static_cast<unsigned char>(c)) != 0; }

/// The second characters of the two-character names of the match variables:
/// grave accent, acute accent, '&' and '+'.
bool IsMatchVariableChar(char c)
{
  const auto u = static_cast<unsigned char>(c);
  return u == 0x60 || u == 0xB4 || u == '&' || u == '+';
}

}  // namespace

bool IsUmlaut(char c)
{
  // In Latin-1 these are the German umlauts and the sharp s; '~', '_' and '@' pass as well, so
  // names may hold them.
  switch (static_cast<unsigned char>(c)) {
    case 0xC4: case 0xD6: case 0xDC: case 0xE4: case 0xF6: case 0xFC: case 0xDF:
    case '~': case '_': case '@':
      return true;
    default:
      return false;
  }
}

bool IsNameChar(char c) { return IsLatin1Letter(c) || IsUmlaut(c); }

bool IsNamePart(char c) { return IsNameChar(c) || IsDigit(c); }

std::size_t QuotedEnd(const std::string& text, std::size_t begin)
{
  // A backslash takes the next character with it, so an escaped quote does not end the string: for
  // 'a\'b' from 0 the result is 6. Without a closing quote the end is the text's size.
  for (std::size_t i = begin + 1; i < text.size(); ++i) {
    if (text[i] == '\\') ++i;
    else if (text[i] == '\'') return i + 1;
  }
  return text.size();
}

std::string QuotedString(const std::string& text)
{
  std::string quoted = "'";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\' || c == '\'') {
      quoted += '\\';
      quoted += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      char escaped[5];
      // Three digits, padded with zeros, because ParseString takes up to three: a line feed before
      // a 5 becomes \0105 and reads back as byte 10 and '5', while \105 would be one byte.
      std::snprintf(escaped, sizeof escaped, "\\%03d", byte);
      quoted += escaped;
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

char CExpression::CharAt(int pos) const
{
  return pos >= 0 && pos < static_cast<int>(m_sWork.size()) ? m_sWork[pos] : 0;
}

void CExpression::SetPosition(int pos)
{
  m_nPos = pos;
  // The pointer goes into m_sWork's own buffer, so it has to be set anew whenever that text
  // changes.
  m_pcScan = m_sWork.c_str() + pos;
}

char CExpression::PeekChar(bool noExpand, int offset)
{
  if (m_bInplace) return ExpandInplace(offset, noExpand);
  return CharAt(m_nPos + offset);
}

char CExpression::PopChar(bool noExpand)
{
  const char c = PeekChar(noExpand, 0);
  // At the end the position stays put, and further calls give 0 again.
  if (m_nPos < static_cast<int>(m_sWork.size())) SetPosition(m_nPos + 1);
  return c;
}

CExpression::CLevel::CLevel(int& counter, int limit) : m_rnCounter(counter)
{
  // Thrown before the counter goes up: a constructor that throws gets no destructor call to bring
  // it down again.
  if (DepthReached(m_rnCounter, limit)) throw CExpressionException(10);
  ++m_rnCounter;
}

void CExpression::StoreChar(char c)
{
  // Leaves room for the character and its closing zero. With a size of 256, the 241st character
  // makes it 512.
  if (m_nTokenLength + kTokenReserve >= m_nTokenSize) {
    char* grown = static_cast<char*>(std::realloc(m_pcToken, m_nTokenSize + kTokenGrowth));
    if (!grown) throw CExpressionException(12);
    m_pcToken = grown;
    m_nTokenSize += kTokenGrowth;
  }
  m_pcToken[m_nTokenLength++] = c;
  m_pcToken[m_nTokenLength] = 0;
}

void CExpression::ClearToken()
{
  m_nTokenLength = 0;
  m_pcToken[0] = 0;
}

void CExpression::SetToken(const std::string& text)
{
  ClearToken();
  for (char c : text) StoreChar(c);
}

void CExpression::SkipBlanks(bool noExpand)
{
  while (IsBlank(PeekChar(noExpand, 0))) PopChar(noExpand);
}

void CExpression::Parse(bool raw)
{
  CLevel depth(m_nDepth, kMaxDepth);
  m_nTokenType = 0;
  m_poContainer = nullptr;
  m_poPath.reset();
  m_oTokenValue = CValue();
  ClearToken();
  SkipBlanks(false);
  const char c = PeekChar(false, 0);
  const int start = m_nPos;
  if (c == 0) {
    m_nTokenType = TT_DELIMITER;
  } else if (c == '\'') {
    ParseString();
  } else if (std::strchr(kDelimiters, c)) {
    // strchr also finds the terminating zero, so the end of the text must be handled before this
    // test.
    ParseDelimiter();
  } else if (IsDigit(c)) {
    ParseNumber();
  } else if (c == '$' || IsNameChar(c)) {
    if (raw)
      ParseName();
    else
      ParseObject(false);
  } else {
    // Stored before the throw, so the token holds the offending character.
    StoreChar(PopChar(false));
    throw CExpressionException(1);
  }
  // Taken before the blanks are skipped, so the range ends with the token itself.
  m_nTokenEnd = m_nPos;
  m_bDataToken = HoldsData(start, m_nTokenEnd);
  // Without expanding: a "$(" after the token is expanded by the read that
  // takes it, once, and not by an inline expression that stops before it.
  SkipBlanks(true);
}

std::vector<CRawToken> CExpression::RawTokens(const std::string& text)
{
  CExpression expression(text, "<internal>", 0);
  expression.m_bInplace = false;
  std::vector<CRawToken> tokens;
  expression.SkipBlanks(true);
  while (expression.m_nPos < static_cast<int>(text.size())) {
    const int begin = expression.m_nPos;
    // Type 0 marks a piece that is no token. "1.2.3" throws at its second point and yields "1"
    // with type 0, then the delimiter ".", then the real "2.3".
    int type = 0;
    try {
      expression.Parse(true);
      type = expression.m_nTokenType;
    } catch (const CExpressionException&) {
      // What starts no token is taken as one character, an open string as
      // the rest of the text; the walk goes on.
      expression.SetPosition(text[begin] == '\'' ? static_cast<int>(text.size()) : begin + 1);
      expression.m_nTokenEnd = expression.m_nPos;
      expression.SkipBlanks(true);
    }
    const auto from = static_cast<std::size_t>(begin);
    const auto to = static_cast<std::size_t>(expression.m_nTokenEnd);
    // A string token carries its unescaped content without quotes, while from and to still span it
    // as written.
    tokens.push_back({type, type == 0 ? text.substr(from, to - from) : std::string(expression.m_pcToken), from, to});
  }
  return tokens;
}

void CExpression::ParseString()
{
  m_nTokenType = TT_STRING;
  PopChar(true);
  for (;;) {
    char c = PopChar(true);
    if (c == 0) throw CExpressionException(1);
    if (c == '\'') return;
    if (c == '\\') {
      c = PopChar(true);
      if (c == 0) throw CExpressionException(1);
      // Any other character after the backslash stands for itself: \n is the letter n.
      if (IsDigit(c)) {
        // Up to three decimal digits give the byte of that value.
        int code = c - '0';
        for (int digits = 1; digits < 3 && IsDigit(PeekChar(true, 0)); ++digits)
          code = code * 10 + (PopChar(true) - '0');
        // Values above 255 wrap around: \300 gives 300 - 256 = 44, a comma.
        c = static_cast<char>(code % 256);
      }
    }
    StoreChar(c);
  }
}

void CExpression::ParseDelimiter()
{
  m_nTokenType = TT_DELIMITER;
  const char c = PopChar(false);
  StoreChar(c);
  // Only where a second character may follow: past a ')' an inline
  // expression ends and must not look further.
  const bool comparison = std::strchr("<=>!", c) != nullptr;
  if (!comparison && c != '&' && c != '|') return;
  const char next = PeekChar(false, 0);
  // Comparisons pair only with '=', while '&' and '|' pair only with themselves: "<=" and "&&" are
  // one token, "<>" is two.
  if (comparison ? next == '=' : next == c) StoreChar(PopChar(false));
}

void CExpression::ParseNumber()
{
  m_nTokenType = TT_INTEGER;
  for (char c = PeekChar(false, 0); IsDigit(c) || c == '.'; c = PeekChar(false, 0)) {
    if (c == '.') {
      if (m_nTokenType == TT_REAL) throw CExpressionException(13);
      m_nTokenType = TT_REAL;
    }
    StoreChar(PopChar(false));
  }
  // There is no exponent form: "1.5e3" becomes a word, not a real.
  if (IsLatin1Letter(PeekChar(false, 0))) RunOnAsWord();
}

void CExpression::ParseName()
{
  if (PeekChar(false, 0) == '$') {
    m_nTokenType = TT_VARIABLE;
    StoreChar(PopChar(false));
    if (IsMatchVariableChar(PeekChar(false, 0))) {
      StoreChar(PopChar(false));
      return;
    }
    while (IsNamePart(PeekChar(false, 0))) StoreChar(PopChar(false));
    return;
  }
  m_nTokenType = TT_NAME;
  while (IsNameChar(PeekChar(false, 0))) StoreChar(PopChar(false));
  // Unlike a variable, a plain name holds no digits: "abc1" turns into a word.
  if (IsDigit(PeekChar(false, 0))) RunOnAsWord();
}

void CExpression::RunOnAsWord()
{
  // Text gathered so far stays in the buffer; only the type changes, and the rest is appended.
  m_nTokenType = TT_WORD;
  while (IsLatin1Letter(PeekChar(false, 0)) || IsDigit(PeekChar(false, 0))) StoreChar(PopChar(false));
}
