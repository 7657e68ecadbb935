#include "script/Expression.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "foundation/Value.h"

namespace {

constexpr int kMaxDepth = 64;
constexpr const char* kDelimiters = "!%&()*+,-./<=>[]^|";

// Error codes of the expression language.
constexpr int kSyntaxError = 1;
constexpr int kBracketError = 2;
constexpr int kMissingArgument = 7;
constexpr int kDepthOverflow = 10;
constexpr int kRealError = 13;

// Byte-wise, never through the locale: the ASCII letters and the letters of Latin-1.
bool IsLetter(unsigned char c)
{
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

bool IsNameStart(char c) { return IsLetter(static_cast<unsigned char>(c)) || IsUmlaut(c); }

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

CExpressionException::CExpressionException(int code, std::string text) : m_nCode(code), m_sText(std::move(text))
{
}

bool IsUmlaut(char c)
{
  switch (static_cast<unsigned char>(c)) {
    case 0xC4: case 0xD6: case 0xDC: case 0xE4: case 0xF6: case 0xFC: case 0xDF:
    case '~': case '_': case '@':
      return true;
    default:
      return false;
  }
}

CExpression::CExpression(const std::string& text, int depth) : m_sText(text), m_nDepth(depth) {}

std::shared_ptr<CObjectPart> CExpression::ParseObjectAccess(const std::string& text, int depth,
                                                            CValue** container)
{
  CExpression expression(text, depth);
  std::shared_ptr<CObjectPart> path = expression.ParseOperand();
  // No script containers exist yet, so no operand names one.
  if (container) *container = nullptr;
  return path;
}

std::shared_ptr<CObjectPart> CExpression::ParseOperand()
{
  Enter();
  SkipBlanks();
  const char c = Peek();
  if (c != '$' && !IsNameStart(c)) {
    // Not a path: the token is read only for its syntax errors.
    if (c == '\'') {
      ++m_nPos;
      ReadString();
    } else if (IsDigit(c)) {
      ReadNumberText();
    } else if (c != '\0' && !std::strchr(kDelimiters, c)) {
      throw CExpressionException(kSyntaxError);
    }
    Leave();
    return nullptr;
  }
  // The tokens inside a path are read one level deeper.
  Enter();
  auto path = std::make_shared<CObjectPart>();
  // No script variables exist yet: an unknown variable leaves the name empty.
  if (c == '$')
    ReadVariableName();
  else
    path->m_sName = ReadName();
  SkipBlanks();
  ParseSteps(*path);
  Leave();
  Leave();
  return path;
}

void CExpression::ParseSteps(CObjectPart& first)
{
  CObjectPart* current = &first;
  for (;;) {
    const char c = Peek();
    if (c == '[') {
      ++m_nPos;
      current->m_cBracket = '[';
      ParseIndexList(*current);
    } else if (c == '.') {
      ++m_nPos;
      current->m_poNext = new CObjectPart;
      current = current->m_poNext;
      current->m_sName = ParseStepName();
    } else {
      return;
    }
    SkipBlanks();
  }
}

void CExpression::ParseIndexList(CObjectPart& part)
{
  SkipBlanks();
  if (Peek() == '[') throw CExpressionException(kMissingArgument);
  for (;;) {
    part.m_coIndex.push_back(ParseLiteral());
    SkipBlanks();
    const char c = Peek();
    if (c == ']') {
      ++m_nPos;
      return;
    }
    if (c != ',') throw CExpressionException(kBracketError);
    ++m_nPos;
    SkipBlanks();
  }
}

std::string CExpression::ParseStepName()
{
  SkipBlanks();
  const char c = Peek();
  if (IsNameStart(c)) return ReadName();
  if (IsDigit(c)) return ReadNumberText();
  if (c == '\'') {
    ++m_nPos;
    return ReadString();
  }
  if (c == '\0') return std::string();
  throw CExpressionException(kSyntaxError);
}

CValue CExpression::ParseLiteral()
{
  const char c = Peek();
  if (c == ',') throw CExpressionException(kMissingArgument);
  if (c == '\'') {
    ++m_nPos;
    return CValue(ReadString());
  }
  if (c == '-') {
    ++m_nPos;
    SkipBlanks();
    if (!IsDigit(Peek())) throw CExpressionException(kSyntaxError);
    return -NumberValue(ReadNumberText());
  }
  if (IsDigit(c)) return NumberValue(ReadNumberText());
  throw CExpressionException(kSyntaxError);
}

std::string CExpression::ReadName()
{
  const std::size_t start = m_nPos;
  while (IsNameStart(Peek())) ++m_nPos;
  // A digit makes it a word, which runs on over letters and digits only.
  if (IsDigit(Peek()))
    while (IsLetter(Peek()) || IsDigit(Peek())) ++m_nPos;
  return m_sText.substr(start, m_nPos - start);
}

void CExpression::ReadVariableName()
{
  ++m_nPos;  // the '$'
  const unsigned char c = Peek();
  // The two-character names of the match variables.
  if (c == '`' || c == 0xB4 || c == '&' || c == '+') {
    ++m_nPos;
    return;
  }
  while (IsNameStart(Peek()) || IsDigit(Peek())) ++m_nPos;
}

std::string CExpression::ReadString()
{
  std::string text;
  for (;;) {
    if (m_nPos >= m_sText.size()) throw CExpressionException(kSyntaxError);
    char c = m_sText[m_nPos++];
    if (c == '\'') break;
    if (c == '\\') {
      if (m_nPos >= m_sText.size()) throw CExpressionException(kSyntaxError);
      if (IsDigit(Peek())) {
        // Up to three decimal digits give the byte of that value.
        int code = 0;
        for (int digits = 0; digits < 3 && IsDigit(Peek()); ++digits) code = code * 10 + (m_sText[m_nPos++] - '0');
        c = static_cast<char>(code % 256);
      } else {
        c = m_sText[m_nPos++];
      }
    }
    text += c;
  }
  // The token is a C text: an escaped NUL ends it.
  return text.substr(0, text.find('\0'));
}

std::string CExpression::ReadNumberText()
{
  const std::size_t start = m_nPos;
  bool dot = false;
  for (char c = Peek(); IsDigit(c) || c == '.'; c = Peek()) {
    if (c == '.') {
      if (dot) throw CExpressionException(kRealError);
      dot = true;
    }
    ++m_nPos;
  }
  if (IsLetter(Peek()))
    while (IsLetter(Peek()) || IsDigit(Peek())) ++m_nPos;
  return m_sText.substr(start, m_nPos - start);
}

CValue CExpression::NumberValue(const std::string& text)
{
  // A number that runs on into letters is a word, not a literal.
  if (text.find_first_not_of("0123456789.") != std::string::npos) throw CExpressionException(kSyntaxError);
  if (text.find('.') != std::string::npos) return CValue(std::strtod(text.c_str(), nullptr));
  errno = 0;
  const long n = std::strtol(text.c_str(), nullptr, 10);
  if (errno == ERANGE || n > INT_MAX) return CValue(INT_MAX);
  return CValue(static_cast<int>(n));
}

void CExpression::Enter()
{
  if (++m_nDepth > kMaxDepth) throw CExpressionException(kDepthOverflow);
}

void CExpression::SkipBlanks()
{
  while (IsBlank(Peek())) ++m_nPos;
}
