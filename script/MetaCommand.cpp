#include "script/MetaCommand.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "foundation/Message.h"
#include "foundation/RunState.h"
#include "script/Debugger.h"
#include "script/Interpreter.h"
#include "script/ScriptExceptions.h"
#include "script/ScriptBase.h"

namespace {

// The array that functions write to before any statement has been read.
CValArray _dummy;

// '$' and a name: looked up directly instead of being evaluated.
bool IsVariable(const std::string& token)
{
  if (token.size() < 2 || token[0] != '$' || !IsNameChar(token[1])) return false;
  return std::all_of(token.begin() + 2, token.end(), IsNamePart);
}

// Tokens that are structure, never expressions.
bool IsStructure(const std::string& token)
{
  return token[0] == '/' || token[0] == '#' || token[0] == '{' || token[0] == '}' || token[0] == ':';
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

void TrimLeadingBlanks(std::string& text)
{
  std::size_t n = 0;
  while (n < text.size() && IsBlank(text[n])) ++n;
  text.erase(0, n);
}

// The end of the token at the start of text: the first blank, tab, ':' or
// ';' outside quotes. A backslash inside quotes makes the next character
// ordinary; an open quote runs to the end.
std::size_t TokenEnd(const std::string& text)
{
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '\\') ++i;
      else if (c == '\'') quoted = false;
    } else if (c == '\'') {
      quoted = true;
    } else if (IsBlank(c) || c == ':' || c == ';') {
      return i;
    }
  }
  return text.size();
}

// Nothing to tokenize: empty, or a comment.
bool IsRestEmpty(const std::string& text) { return text.empty() || text[0] == ';'; }

// A value whose making may have taken long: a container, which is copied
// whole, or a long text. A script that doubles one in a loop needs a look at
// the clock after each step, not after every 102nd statement.
bool MayHaveTakenLong(const CValue& value)
{
  constexpr std::size_t kLongText = 64 * 1024;
  const CValue& resolved = value.Resolved();
  return resolved.m_enType == VT_ARR || resolved.m_enType == VT_DIC || resolved.m_sValue.size() >= kLongText;
}

}  // namespace

const MetaToken MetaTokens[] = {
    {"#after", 0, &CMetaCommand::After, false},
    {"#array", 1, &CMetaCommand::Array, true},
    {"#assert", 2, &CMetaCommand::Assert, false},
    {"#break", 3, &CMetaCommand::Break, false},
    {"#call", 4, &CMetaCommand::CallProc, false},
    {"#config", 5, &CMetaCommand::Config, false},
    {"#continue", 6, &CMetaCommand::Continue, false},
    {"#debug", 7, &CMetaCommand::Debug, false},
    {"#default", 8, &CMetaCommand::Default, false},
    {"#dict", 9, &CMetaCommand::Dict, true},
    {"#error", 10, &CMetaCommand::Error, false},
    {"#every", 11, &CMetaCommand::Every, false},
    {"#forever", 12, &CMetaCommand::Forever, false},
    {"#if", 13, &CMetaCommand::If, false},
    {"#ifregion", 14, &CMetaCommand::IfRegion, false},
    {"#ifunit", 15, &CMetaCommand::IfUnit, false},
    {"#input", 16, &CMetaCommand::Input, true},
    {"#message", 17, &CMetaCommand::Message, false, true},
    {"#next", 18, &CMetaCommand::Next, false},
    {"#notrace", 19, &CMetaCommand::NoTrace, false},
    {"#return", 20, &CMetaCommand::Return, false, true},
    {"#sort", 21, &CMetaCommand::Sort, false},
    {"#table", 22, &CMetaCommand::Table, false},
    {"#tag", 23, &CMetaCommand::Tag, false},
    {"#trace", 24, &CMetaCommand::Trace, false},
    {"#var", 25, &CMetaCommand::Var, true},
    {"#warning", 26, &CMetaCommand::Warning, false},
    {"#while", 27, &CMetaCommand::While, false},
    {nullptr, -1, nullptr, false},
};

std::map<std::string, int> g_cnMetaTokens;

const MetaToken* FindMetaToken(const std::string& text)
{
  const auto found = g_cnMetaTokens.find(text);
  return found == g_cnMetaTokens.end() ? nullptr : &MetaTokens[found->second];
}

CValArray* _pcoCmd = &_dummy;
bool CMetaCommand::m_bForceDeclare = false;
int CMetaCommand::g_nTrace = 0;

namespace {
// A statement leaves _pcoCmd at its own array, which ends with it: a run
// starts at the array for what comes before any statement, empty.
[[maybe_unused]] const bool kRunStateKept =
    KeepRunState(CMetaCommand::m_bForceDeclare, CMetaCommand::g_nTrace, _pcoCmd, _dummy);
}  // namespace

CMetaCommand::CMetaCommand(std::string text, int line, bool isFunction, bool refVarArgs)
    : m_bFunction(isFunction), m_bRefVarArgs(refVarArgs)
{
  AddScript(std::move(text), line);
  if (g_cnMetaTokens.empty()) {
    for (const MetaToken* row = MetaTokens; row->m_pcName; ++row) g_cnMetaTokens[row->m_pcName] = row->m_nId;
  }
}

int CMetaCommand::AddScript(std::string text, int line)
{
  if (text.find("$(") != std::string::npos) m_bInplace = true;
  // A line break ends a statement.
  if (!m_coTokens.empty() && m_coTokens.back() != ":" && m_coTokens.back() != "{") {
    m_coTokens.push_back(":");
    m_cnLines.push_back(line);
    m_cnColumns.push_back(std::string::npos);
  }
  // Only the front of the text is erased: what is left starts at this column.
  const std::size_t size = text.size();
  const auto column = [&text, size] { return size - text.size(); };
  TrimLeadingBlanks(text);
  int balance = 0;
  while (!IsRestEmpty(text)) {
    const std::size_t end = TokenEnd(text);
    if (end > 0) {
      std::string token = text.substr(0, end);
      std::size_t at = column();
      // The marker of a meta line is a token of its own, also where no blank
      // follows it: "//#after" is "//" and "#after".
      if (m_coTokens.empty() && token.size() > 2 && token.starts_with("//#")) {
        m_coTokens.push_back("//");
        m_cnLines.push_back(line);
        m_cnColumns.push_back(at);
        token.erase(0, 2);
        at += 2;
      }
      // No separator before a block or an "else".
      if ((token == "else" || token == "#else" || token == "{" || token == "}") && !m_coTokens.empty() &&
          m_coTokens.back() == ":") {
        m_coTokens.pop_back();
        m_cnLines.pop_back();
        m_cnColumns.pop_back();
      }
      if (token == "{") ++balance;
      if (token == "}") --balance;
      m_coTokens.push_back(token);
      m_cnLines.push_back(line);
      m_cnColumns.push_back(at);
    }
    text.erase(0, end);
    if (!text.empty() && text[0] == ':') {
      m_coTokens.push_back(":");
      m_cnLines.push_back(line);
      m_cnColumns.push_back(column());
      text.erase(0, 1);
    }
    TrimLeadingBlanks(text);
  }
  m_sComment = text;
  return balance;
}

std::string CMetaCommand::AsString() const
{
  std::string text;
  for (const std::string& token : m_coTokens) text += token + " ";
  return text;
}

std::string CMetaCommand::Rewritten() const
{
  // No blank after the last token: the template shows none.
  std::string text = AsString();
  if (!m_sComment.empty()) return text + m_sComment;
  if (!text.empty()) text.pop_back();
  return text;
}

std::string CMetaCommand::WithCounters(const std::string& line) const { return Joined(line, CounterPieces(line)); }

std::vector<CTextPiece> CMetaCommand::CounterPieces(const std::string& line) const
{
  std::vector<CTextPiece> pieces;
  std::size_t kept = 0;
  for (const std::size_t position : m_coCounterTokens) {
    const std::size_t column = m_cnColumns[position];
    if (column >= line.size() || column < kept) continue;
    pieces.push_back({kept, column, {}});
    pieces.push_back({std::string::npos, 0, m_coTokens[position]});
    kept = column + TokenEnd(line.substr(column));
    // A token split off without a blank ("//" of "//#after") ends where the next begins.
    const std::size_t next = position + 1;
    if (next < m_cnColumns.size() && m_cnColumns[next] > column) kept = std::min(kept, m_cnColumns[next]);
  }
  pieces.push_back({kept, line.size(), {}});
  return pieces;
}

std::vector<CTextPiece> CMetaCommand::RewrittenPieces(const std::string& line) const
{
  if (m_bSyntaxError) return CounterPieces(line);
  if (!m_bRewrite) return {{0, line.size(), {}}};
  // As Rewritten: the tokens each followed by one blank, then the comment;
  // no blank after the last token when there is no comment.
  std::vector<CTextPiece> pieces;
  for (std::size_t i = 0; i < m_coTokens.size(); ++i) {
    const std::string& token = m_coTokens[i];
    const std::size_t column = m_cnColumns[i];
    if (column < line.size() && line.compare(column, token.size(), token) == 0) {
      pieces.push_back({column, column + token.size(), {}});
    } else {
      pieces.push_back({std::string::npos, 0, token});
    }
    if (i + 1 < m_coTokens.size() || !m_sComment.empty()) pieces.push_back({std::string::npos, 0, " "});
  }
  if (line.ends_with(m_sComment)) {
    pieces.push_back({line.size() - m_sComment.size(), line.size(), {}});
  } else {
    pieces.push_back({std::string::npos, 0, m_sComment});
  }
  return pieces;
}

int CMetaCommand::HeaderCount() const { return static_cast<int>(std::strtol(m_coTokens[0].c_str(), nullptr, 10)); }

std::string CMetaCommand::ParameterName(int i) const
{
  const std::string& token = m_coTokens[i + 1];
  return token[0] == '&' ? token.substr(1) : token;
}

bool CMetaCommand::ReadAsWritten(CMCI& cursor) const
{
  cursor.m_poRef.reset();
  cursor.m_poTarget = nullptr;
  cursor.m_oValue = CValue();
  cursor.m_bFailed = false;
  cursor.m_bPastEnd = cursor.m_nPos < 0 || static_cast<std::size_t>(cursor.m_nPos) >= m_coTokens.size();
  if (cursor.m_bPastEnd) {
    cursor.m_sText.clear();
    return false;
  }
  cursor.m_nLine = m_cnLines[cursor.m_nPos];
  cursor.m_sToken = m_coTokens[cursor.m_nPos];
  cursor.m_sText = cursor.m_sToken;
  ++cursor.m_nPos;
  return true;
}

bool CMetaCommand::TokenFollows(const CMCI& cursor) const
{
  return cursor.m_nPos >= 0 && static_cast<std::size_t>(cursor.m_nPos) < m_coTokens.size();
}

bool CMetaCommand::ArgumentFollows(const CMCI& cursor) const
{
  return TokenFollows(cursor) && m_coTokens[cursor.m_nPos] != ":" && m_coTokens[cursor.m_nPos] != "}";
}

void CMetaCommand::ReadNext(CMCI& cursor, CVariableMap& locals, CValArray& out)
{
  Parse(cursor, locals, out, false, true);
}

bool CMetaCommand::ReadArgument(CMCI& cursor, CVariableMap& locals, CValArray& out)
{
  if (ArgumentFollows(cursor)) {
    ReadNext(cursor, locals, out);
    return true;
  }
  cursor.m_sText.clear();
  cursor.m_oValue = CValue();
  return false;
}

bool CMetaCommand::Parse(CMCI& cursor, CVariableMap& locals, CValArray& out, bool allowAssign, bool evaluate)
{
  _pcoCmd = &out;
  if (!ReadAsWritten(cursor)) return false;
  const bool result = ReadToken(cursor, locals, out, allowAssign, evaluate);
  // Every argument of every command passes here: one that failed ends its statement.
  if (cursor.m_bFailed && cursor.m_bGoverning) throw CStatementFailed();
  return result;
}

bool CMetaCommand::ReadToken(CMCI& cursor, CVariableMap& locals, CValArray& out, bool allowAssign, bool evaluate)
{
  if (IsVariable(cursor.m_sToken)) {
    ReadVariable(cursor, locals, out, evaluate);
    return false;
  }
  if (IsStructure(cursor.m_sToken)) return false;
  if (evaluate) return EvaluateToken(cursor, locals, out, allowAssign);
  FindPlace(cursor, locals, out);
  return false;
}

void CMetaCommand::ReadVariable(CMCI& cursor, CVariableMap& locals, CValArray& out, bool evaluate)
{
  auto found = locals.find(cursor.m_sToken);
  if (found == locals.end()) {
    found = CExpression::m_coVars.find(cursor.m_sToken);
    if (found == CExpression::m_coVars.end()) {
      if (evaluate) UnknownVariable(cursor, out, cursor.m_sToken);
      return;
    }
  }
  cursor.m_poTarget = &found->second;
  cursor.m_poRef = std::make_unique<CReference>(found->second);
  if (!evaluate) return;
  cursor.m_sText = found->second.AsString(false);
  cursor.m_oValue = found->second;
  // An error value that a variable holds is no answer either.
  if (cursor.m_oValue.Resolved().m_enType == VT_ERR) ReportFailed(cursor, out, cursor.m_oValue.Resolved().c_str());
}

bool CMetaCommand::EvaluateToken(CMCI& cursor, CVariableMap& locals, CValArray& out, bool allowAssign)
{
  CExpression expression(cursor.m_sToken, m_sFile.c_str(), cursor.m_nLine);
  expression.m_pcsValueless = &g_oScriptBase.m_csValueless;
  expression.m_pcsUnheld = &g_oScriptBase.m_csUnheld;
  expression.m_bCondition = cursor.m_bCondition;
  expression.m_bStatement = allowAssign;
  int assigned = 0;
  const int code =
      expression.Evaluate(locals, cursor.m_sToken.c_str(), &cursor.m_oValue, &assigned, m_bForceDeclare, m_bInplace);
  if (code != 0) {
    if (expression.m_bReported) {
      cursor.m_bFailed = true;
      return true;
    }
    // The names that "$(...)" made are what was looked up; a text that grew long tells no name.
    constexpr std::size_t kShownExpansion = 160;
    const std::string& work = expression.m_sWork;
    const bool shown = work != cursor.m_sToken && work.size() <= kShownExpansion;
    ReportFailed(cursor, out, cursor.m_oValue.c_str(), shown ? ", erweitert '" + work + "'" : std::string());
    // Met by a call inside a call: the whole chain fails, with this message only.
    if (code == CExpression::kDepthCode && CStatementCall::Open()) throw CDepthException();
    return true;
  }
  if (MayHaveTakenLong(cursor.m_oValue)) CheckRuntimeNow();
  // A name that "$(...)" built is read as the plain name is: one that
  // exists nowhere fails the token.
  const std::string& built = expression.m_sWork;
  if (m_bInplace && built != cursor.m_sToken && IsVariable(built) && cursor.m_oValue.m_enType == VT_NON &&
      !locals.count(built) && !CExpression::GetGlobalRef(built.c_str())) {
    UnknownVariable(cursor, out, built);
    return true;
  }
  if (assigned && allowAssign) {
    // Nobody reads an assignment's text: a frame would keep a long one's
    // buffer for as long as it runs, beside the values.
    std::string().swap(cursor.m_sText);
    return true;
  }
  cursor.m_sText = cursor.m_oValue.AsString(false);
  if (!assigned) return false;
  ErrorMessage(&out, FormatMsg("%s(%d) : FEHLER: Zuweisung in Anweisung oder Ausdruck verwendet!", m_sFile.c_str(),
                               cursor.m_nLine));
  return false;
}

void CMetaCommand::FindPlace(CMCI& cursor, CVariableMap& locals, CValArray& out)
{
  CValue* place = nullptr;
  try {
    place = CExpression::GetObjectReference(locals, cursor.m_sToken);
  } catch (const CExpressionException& error) {
    // A path that cannot be read names no place; the caller says what it missed.
    ReportInvalid(cursor, out, error);
    return;
  }
  if (!place) return;
  cursor.m_poTarget = place;
  cursor.m_poRef = std::make_unique<CReference>(*place);
}

void CMetaCommand::ReportInvalid(CMCI& cursor, CValArray& out, const CExpressionException& error) const
{
  ReportFailed(cursor, out, error.Text());
}

void CMetaCommand::UnknownVariable(CMCI& cursor, CValArray& out, const std::string& name) const
{
  ErrorMessage(&out, FormatMsg("%s(%d) : FEHLER: Unbekannte Variable '%s'!", m_sFile.c_str(), cursor.m_nLine,
                               name.c_str()));
  cursor.m_bFailed = true;
}

void CMetaCommand::ReportFailed(CMCI& cursor, CValArray& out, const char* error, const std::string& expanded) const
{
  ErrorMessage(&out, FormatMsg("%s(%d) : FEHLER: Ausdruck ungueltig '%s'%s: %s", m_sFile.c_str(), cursor.m_nLine,
                               cursor.m_sToken.c_str(), expanded.c_str(), error));
  cursor.m_bFailed = true;
}
