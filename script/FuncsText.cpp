// The text rows of the built-in functions, and those that search with a
// regular expression.

#include <algorithm>

#include "foundation/Letters.h"
#include "foundation/RegExp.h"
#include "foundation/Utility.h"
#include "script/Funcs.h"

namespace {

std::string Text(const CValue& value) { return value.AsString(false); }

/// The text of pair i of the last match, never beyond the searched text.
std::string Pair(const CRegExp& re, const std::string& text, int i)
{
  const int from = re.m_anOffsets[2 * i];
  const int to = std::min(re.m_anOffsets[2 * i + 1], static_cast<int>(text.size()));
  if (from < 0 || from > to) return "";
  return text.substr(from, to - from);
}

/// The error value of a search that stopped at the bounds of the regular
/// expressions: it would have gone too deep for the stack or taken too long.
CValue TooComplexError(const char* signature)
{
  return FuncError(("Regulaerer Ausdruck zu aufwendig fuer '" + std::string(signature) + "'!").c_str());
}

/// The first match of the pattern in the text; errors of the pattern are
/// the row's own texts, named by its signature.
class CFirstMatch {
public:
  CFirstMatch(const std::string& text, const std::string& pattern) : m_sText(text)
  {
    m_bEmpty = pattern.empty();
    m_bCompiled = !m_bEmpty && m_oRegExp.Prepare(pattern, 0);
    m_bFound = m_bCompiled && m_oRegExp.Find(m_sText, 0);
  }

  /// The row's error value when the pattern is empty, broken or too complex for the text.
  CValue Failure(const char* signature) const
  {
    if (m_bEmpty) return FuncError(("Leerer regulaerer Ausdruck fuer '" + std::string(signature) + "'!").c_str());
    if (m_bCompiled) return TooComplexError(signature);
    return FuncError(("Fehlerhafter regulaerer Ausdruck fuer '" + std::string(signature) + "'!").c_str());
  }

  /// Whether the search stopped at the bounds of the regular expressions.
  bool TooComplex() const { return m_oRegExp.TooComplex(); }
  bool Usable() const { return m_bCompiled && !TooComplex(); }
  bool Found() const { return m_bFound; }
  std::string Match() const { return m_bFound ? Pair(m_oRegExp, m_sText, 0) : ""; }
  std::string Before() const { return m_bFound ? m_sText.substr(0, m_oRegExp.m_anOffsets[0]) : m_sText; }
  std::string After() const { return m_bFound ? m_sText.substr(m_oRegExp.m_anOffsets[1]) : ""; }
  /// The pairs the match reports: the match and its groups up to the highest set.
  int Pairs() const { return m_bFound ? m_oRegExp.m_nResult : 0; }
  std::string Group(int i) const { return Pair(m_oRegExp, m_sText, i); }

private:
  std::string m_sText;
  CRegExp m_oRegExp;
  bool m_bEmpty;
  bool m_bCompiled;
  bool m_bFound;
};

CValue MappedText(const CValue& value, char (*map)(char))
{
  std::string text = Text(value);
  for (char& c : text) c = map(c);
  return CValue(text);
}

/// Stores a part of the searched text, report text when that was.
void Store(CExpression* expression, const std::string& name, const std::string& text, bool data)
{
  CValue value(text);
  value.m_bData = data;
  expression->SetValue(name.c_str(), &value, false);
}

}  // namespace

CValue FLength(CExpression*, std::vector<CValue>& arguments)
{
  if (arguments[0].m_enType == VT_NON) return CValue(0);
  return CValue(static_cast<int>(Text(arguments[0]).size()));
}

CValue FFlatten(CExpression*, std::vector<CValue>& arguments) { return CValue(Flatten(Text(arguments[0]))); }

CValue FEquals(CExpression*, std::vector<CValue>& arguments)
{
  return CValue(IsEqual(Text(arguments[0]).c_str(), Text(arguments[1]).c_str()) ? 1 : 0);
}

CValue FToLower(CExpression*, std::vector<CValue>& arguments) { return MappedText(arguments[0], Latin1ToLower); }

CValue FToUpper(CExpression*, std::vector<CValue>& arguments) { return MappedText(arguments[0], Latin1ToUpper); }

CValue FSubStr(CExpression*, std::vector<CValue>& arguments)
{
  const std::string text = Text(arguments[0]);
  const long length = static_cast<long>(text.size());
  long pos = arguments[1].m_nValue;
  long num = arguments[2].m_nValue;
  if (pos < 0) pos = std::max(0L, length + pos);
  if (num < 0) num = std::max(0L, length + num);
  if (pos >= length) return CValue("");
  return CValue(text.substr(static_cast<std::size_t>(pos), static_cast<std::size_t>(num)));
}

CValue FMatch(CExpression* expression, std::vector<CValue>& arguments)
{
  const CFirstMatch match(Text(arguments[0]), Text(arguments[1]));
  if (Text(arguments[1]).empty() || match.TooComplex()) return match.Failure("match(val,regx)");
  if (!match.Usable()) return CValue(0);
  const bool data = arguments[0].IsData();
  Store(expression, "$&", match.Match(), data);
  Store(expression, "$`", match.Found() ? match.Before() : "", data);
  Store(expression, "$\xB4", match.Found() ? match.After() : Text(arguments[0]), data);
  Store(expression, "$+", match.Found() ? match.Group(match.Pairs() - 1) : "", data);
  for (int i = 1; i < match.Pairs(); ++i) Store(expression, "$" + std::to_string(i), match.Group(i), data);
  return CValue(match.Found() ? 1 : 0);
}

CValue FBefore(CExpression*, std::vector<CValue>& arguments)
{
  const CFirstMatch match(Text(arguments[0]), Text(arguments[1]));
  return match.Usable() ? CValue(match.Before()) : match.Failure("before(val,regx)");
}

CValue FAfter(CExpression*, std::vector<CValue>& arguments)
{
  const CFirstMatch match(Text(arguments[0]), Text(arguments[1]));
  return match.Usable() ? CValue(match.After()) : match.Failure("after(val,regx)");
}

CValue FCrop(CExpression*, std::vector<CValue>& arguments)
{
  const CFirstMatch match(Text(arguments[0]), Text(arguments[1]));
  return match.Usable() ? CValue(match.Match()) : match.Failure("crop(val,regx)");
}

CValue FChange(CExpression*, std::vector<CValue>& arguments)
{
  const std::string pattern = Text(arguments[1]);
  std::string text = Text(arguments[0]);
  if (pattern.empty()) return FuncError("Leerer regulaerer Ausdruck fuer 'change(val,regx,rep)'!");
  if (!CRegExp::RuledReplace(text, pattern, Text(arguments[2]))) {
    if (CRegExp(pattern).m_pPattern) return TooComplexError("change(val,regx,rep)");
    return FuncError("Fehlerhafter regulaerer Ausdruck fuer 'change(val,regx,rep)'!");
  }
  return CValue(text);
}
