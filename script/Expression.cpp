// The evaluation of script expressions: the entry point with its result
// codes, the operator levels, the assignment and the inline expansion.

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "foundation/Flags.h"
#include "foundation/Message.h"
#include "foundation/RunState.h"
#include "script/Funcs.h"
#include "script/Interpreter.h"
#include "script/ScriptExceptions.h"

const char* const g_apcErrorText[15] = {
    "Ok.",
    "Syntaktischer Fehler.",
    "Klammerung Fehlerhaft.",
    "Division durch Null.",
    "Zugriff auf unbekannte Variable.",
    "Unbekannte Funktion.",
    "Falsche Anzahl von Parametern.",
    "Argument fehlt.",
    "Leerer Ausdruck.",
    "Value Fehler.",
    "Ueberlauf der Rekursionstiefe.",
    "Index oder Key ungueltig.",
    "Interner Fehler in Datenstruktur.",
    "Fehlerhafte Fliesskommazahl.",
    "Gesperrte Funktion im Restricted-Modus.",
};

bool CExpression::m_bAssign = false;
CExpression::CPlace CExpression::m_oPlace;
int CExpression::m_nNesting = 0;
int CExpression::m_nInplaceNesting = 0;

namespace {
// The nesting counts go back to 0 with the expressions that raised them.
[[maybe_unused]] const bool kRunStateKept = KeepRunState(CExpression::m_bAssign, CExpression::m_oPlace);
}  // namespace

namespace {

constexpr int kTokenBuffer = 20;
/// Inline expansions in one expression, those of its inner expressions
/// included: a text that expands to itself would repeat them forever.
constexpr int kMaxExpansions = 100;

/// Players of the game write '=' where they mean a comparison.
constexpr const char* kConditionAssignment = "Ein '=' in einer Bedingung weist nichts zu, verglichen wird mit '=='.";

void Fail(CValue* value, const std::string& message, int code)
{
  value->Error(message.c_str());
  throw CExpressionException(code);
}

bool IsTypeless(const CValue& value) { return value.Resolved().m_enType == VT_NON; }

bool IsNumber(const CValue& value) { return value.Resolved().m_enType == VT_INT || value.Resolved().m_enType == VT_FLT; }

/// An operand as a message shows it: a number as it reads, a text quoted and
/// a long one cut.
std::string ShownOperand(const CValue& value)
{
  constexpr std::size_t kShown = 40;
  const CValue& v = value.Resolved();
  if (v.m_enType != VT_STR) return v.AsString(false);
  return v.m_sValue.size() > kShown ? QuotedString(v.m_sValue.substr(0, kShown)) + "..." : QuotedString(v.m_sValue);
}

/// A number plus a text fails: the message names both and how a text is made of them.
void NameNumberPlusText(CValue* result, const std::string& number, const CValue& right)
{
  if (result->m_enType != VT_ERR || right.Resolved().m_enType != VT_STR) return;
  const std::string text = ShownOperand(right);
  result->Error(fmt::format("String kann nicht in numerischen Wert gewandelt werden: {} + {}. Ein Text entsteht, "
                            "wenn vorn ein Text steht: ''+{}+{}.",
                            number, text, number, text)
                    .c_str());
}

// The error value that the value is or holds as an element; null when none.
const CValue* HeldError(const CValue& value)
{
  const CValue& resolved = value.Resolved();
  if (resolved.m_enType == VT_ERR) return &resolved;
  if (resolved.m_enType != VT_ARR || !resolved.GetArray()) return nullptr;
  for (const CValue& element : *resolved.GetArray()) {
    if (element.Resolved().m_enType == VT_ERR) return &element.Resolved();
  }
  return nullptr;
}

}  // namespace

CExpressionException::CExpressionException(int code, std::string text) : m_nCode(code), m_sText(std::move(text)) {}

const char* CExpressionException::Text() const
{
  if (m_nCode == -1) return m_sText.c_str();
  return m_nCode >= 0 && m_nCode < static_cast<int>(std::size(g_apcErrorText)) ? g_apcErrorText[m_nCode] : "";
}

CExpression::CExpression(std::string text, const char* file, int line)
    : m_sText(std::move(text)),
      m_sWork(m_sText),
      m_pcScan(m_sWork.c_str()),
      m_nPos(0),
      m_bStrict(false),
      m_bInplace(true),
      m_nDepth(0),
      m_nTokenType(0),
      m_nTokenSize(kTokenBuffer),
      m_pcToken(static_cast<char*>(std::malloc(kTokenBuffer))),
      m_nLine(line),
      m_pcFile(file),
      m_poContainer(nullptr),
      m_poVarRef(nullptr),
      m_pLocals(nullptr),
      m_nTokenLength(0),
      m_nTokenEnd(0),
      m_pnExpansions(&m_nExpansions),
      m_nExpansions(0)
{
  if (!m_pcToken) throw std::bad_alloc();
  m_pcToken[0] = 0;
  FillFunctionMap();
}

CExpression::~CExpression() { std::free(m_pcToken); }

bool CExpression::IsToken(const char* text) const
{
  return m_nTokenType == TT_DELIMITER && std::strcmp(m_pcToken, text) == 0;
}

char CExpression::Operator() const { return m_nTokenType == TT_DELIMITER ? m_pcToken[0] : 0; }

void CExpression::Warn(const char* text) const
{
  ErrorMessage(nullptr, FormatMsg("%s(%d) : Warnung: %s\n", m_pcFile, m_nLine, text));
}

int CExpression::Evaluate(CVariableMap& locals, const char* text, CValue* result, int* assigned, bool strict,
                          bool inplace)
{
  m_pLocals = &locals;
  m_bStrict = strict;
  m_bInplace = inplace;
  m_poStatementResult = m_bStatement ? result : nullptr;
  m_sText = text;
  m_sWork = m_sText;
  m_coDataSpans.clear();
  SetPosition(0);
  // However it ends, an evaluation leaves the flag as it found it: false
  // between evaluations, set for an outer one whose assignment target is
  // being read (an inline expansion or a script function inside it).
  struct CAssignFlag {
    bool m_bOuter;
    ~CAssignFlag() { m_bAssign = m_bOuter; }
  } const restore{m_bAssign};
  try {
    *result = CValue();
    Parse(false);
    if (m_nTokenType != TT_STRING && m_pcToken[0] == 0) throw CExpressionException(8);
    m_bAssign = false;
    const bool assignment = Level1(result);
    if (result->m_enType == VT_ERR) return 9;
    // Evaluation stops at the first token that no level takes.
    if (m_nTokenType != TT_DELIMITER) throw CExpressionException(1);
    if (assigned) *assigned = assignment ? 1 : 0;
    return 0;
  } catch (const CExpressionException& error) {
    if (result->m_enType != VT_ERR)
      result->Error(error.Text());
    return error.m_nCode;
  } catch (const CDepthException&) {
    // Inside a call the chain fails on; outside all, this expression is the
    // one that made the outermost call.
    if (CStatementCall::Open()) throw;
    result->Error(g_apcErrorText[kDepthCode]);
    m_bReported = true;
    return kDepthCode;
  }
}

bool CExpression::Level1(CValue* value)
{
  if (!IsAssignment()) {
    Level1a(value);
    return false;
  }
  if (m_bCondition) throw CExpressionException(-1, kConditionAssignment);
  if (m_nTokenType == TT_VARIABLE) Fail(value, fmt::format("Undeklarierte Variable '{}' verwendet.", m_pcToken), 1);
  if (m_nTokenType != TT_PATH) Fail(value, "Zuweisung an einen Wert statt einer Referenz.", 1);
  Assign(value);
  return true;
}

bool CExpression::AppendInPlace(const std::string& name, const CObjectPart* head, CValue* value)
{
  // Copying the whole text for every piece makes a text built piece by piece
  // cost the square of its length. Only where nothing can tell the
  // difference: a statement's own value nobody reads, the text is read and
  // written at one place, and the pieces call nothing ('(') that could change it.
  const CObjectPart* source = m_poPath.get();
  CValue* stored = GetValueRef(name.c_str());
  const CValue* global = GetGlobalRef(name.c_str());
  const CValue* read = global && global->Resolved().m_enType != VT_NON ? global : stored;
  const bool plain = value == m_poStatementResult && name.starts_with('$') && head->m_coIndex.empty() &&
                     !head->m_poNext && m_nTokenType == TT_PATH && !m_poContainer && source &&
                     source->m_sName == name && source->m_coIndex.empty() && !source->m_poNext;
  // The text must be the first operand of a "+": "$s*2+..." multiplies it first.
  const char next = PeekChar(false, 0);
  if (!plain || !stored || read != stored || stored->Resolved().m_enType != VT_STR || (next != '+' && next != 0) ||
      m_sWork.find('(', m_nPos) != std::string::npos) {
    Level1a(value);
    return false;
  }
  Parse(false);
  // Each piece with the name of the variable it read, for the message of one without a value.
  std::vector<std::pair<CValue, std::string>> pieces;
  bool appends = true;
  while (Operator() == '+') {
    Parse(false);
    CValue piece;
    Level3(&piece);
    appends = appends && stored->SumAppends(piece);
    pieces.emplace_back(std::move(piece), std::exchange(m_sOperandName, {}));
  }
  if (appends && m_nTokenType == TT_DELIMITER && m_pcToken[0] == 0) {
    for (const auto& [piece, name] : pieces) stored->AppendSum(piece);
    return true;
  }
  *value = *stored;
  for (const auto& [piece, name] : pieces) {
    const bool leftTypeless = IsTypeless(*value);
    *value = *value + piece;
    m_sOperandName = name;
    NameTypeless(value, leftTypeless, {}, piece);
    RefuseError(*value);
  }
  Level2Rest(value);
  Level1bRest(value);
  Level1aRest(value);
  return false;
}

bool CExpression::IsAssignment() { return PeekChar(false, 0) == '=' && PeekChar(false, 1) != '='; }

void CExpression::RefuseError(const CValue& operand) const
{
  const CValue& resolved = operand.Resolved();
  if (resolved.m_enType == VT_ERR) throw CExpressionException(-1, resolved.m_sValue);
}

void CExpression::NameTypeless(CValue* result, bool leftTypeless, const std::string& leftName, const CValue& right)
{
  const std::string& name = leftTypeless ? leftName : m_sOperandName;
  const bool typeless = leftTypeless || IsTypeless(right);
  if (typeless && result->m_enType == VT_ERR && !name.empty())
    result->Error(fmt::format("Operation mit typlosem Operanden: '{}' hat keinen Wert.", name).c_str());
  m_sOperandName.clear();
}

void CExpression::Level1a(CValue* value)
{
  Level1b(value);
  Level1aRest(value);
}

void CExpression::Level1aRest(CValue* value)
{
  for (char op = Operator(); op == '&' || op == '|'; op = Operator()) {
    if (m_pcToken[1] == 0 && HasFlag(kFlagVersion2))
      Warn("Ab Version 2.0 wird statt & bzw. | nur noch && bzw. || akzeptiert!");
    Parse(false);
    CValue right;
    Level1b(&right);
    *value = CValue(op == '&' ? (*value && right) : (*value || right));
  }
}

void CExpression::Level1b(CValue* value)
{
  Level2(value);
  Level1bRest(value);
}

void CExpression::Level1bRest(CValue* value)
{
  for (char op = Operator(); op && std::strchr("<>=!", op); op = Operator()) {
    const std::string name = m_pcToken;
    if (name == "=" && m_bCondition) throw CExpressionException(-1, kConditionAssignment);
    Parse(false);
    CValue right;
    Level2(&right);
    // A lone "=" or "!" takes its right operand and drops it.
    if (name == "<") *value = CValue(*value < right);
    if (name == "<=") *value = CValue(*value <= right);
    if (name == ">") *value = CValue(*value > right);
    if (name == ">=") *value = CValue(*value >= right);
    if (name == "==") *value = CValue(*value == right);
    if (name == "!=") *value = CValue(!(*value == right));
  }
}

void CExpression::Level2(CValue* value)
{
  Level3(value);
  Level2Rest(value);
}

void CExpression::Level2Rest(CValue* value)
{
  for (char op = Operator(); op == '+' || op == '-'; op = Operator()) {
    const std::string leftName = std::exchange(m_sOperandName, {});
    Parse(false);
    CValue right;
    Level3(&right);
    const bool leftTypeless = IsTypeless(*value);
    const std::string number = op == '+' && IsNumber(*value) ? ShownOperand(*value) : std::string();
    *value = op == '+' ? *value + right : *value - right;
    if (!number.empty()) NameNumberPlusText(value, number, right);
    NameTypeless(value, leftTypeless, leftName, right);
    RefuseError(*value);
  }
}

void CExpression::Level3(CValue* value)
{
  Level4(value);
  for (char op = Operator(); op && std::strchr("*/%", op); op = Operator()) {
    const std::string leftName = std::exchange(m_sOperandName, {});
    Parse(false);
    CValue right;
    Level4(&right);
    const bool leftTypeless = IsTypeless(*value);
    if (op == '*') {
      *value = *value * right;
    } else {
      *value = op == '/' ? *value / right : *value % right;
    }
    NameTypeless(value, leftTypeless, leftName, right);
    RefuseError(*value);
  }
}

void CExpression::Level4(CValue* value)
{
  Level5(value);
  if (Operator() != '^') return;
  const std::string leftName = std::exchange(m_sOperandName, {});
  Parse(false);
  CValue right;
  Level5(&right);
  const bool leftTypeless = IsTypeless(*value);
  *value = value->Pow(right);
  NameTypeless(value, leftTypeless, leftName, right);
  RefuseError(*value);
}

void CExpression::Level5(CValue* value)
{
  const char op = Operator();
  if (op != '-' && op != '+' && op != '!') {
    Level6(value, nullptr);
    RefuseError(*value);
    return;
  }
  Parse(false);
  Level6(value, nullptr);
  RefuseError(*value);
  if (op == '-') {
    const bool typeless = IsTypeless(*value);
    *value = -*value;
    NameTypeless(value, typeless, m_sOperandName, CValue(0));
    RefuseError(*value);
  }
  if (op == '!') *value = value->m_enType == VT_STR ? CValue("!") + *value : CValue(!*value);
}

void CExpression::Assign(CValue* value)
{
  const std::string name = m_pcToken;
  const bool container = m_poContainer != nullptr;
  const CContainerPlace place = m_oContainerPlace;
  const std::shared_ptr<CObjectPart> path = m_poPath;
  // Marks the read of the target: an object path only names its row then.
  CValue noPlace;
  CReference target(noPlace);
  CValue scratch;
  m_poTargetObject = nullptr;
  m_bAssign = true;
  Level6(&scratch, &target);
  m_bAssign = false;
  const OBJECTS* const object = m_poTargetObject;
  Parse(false);
  CObjectPart* head = path.get();
  if (m_nTokenType == TT_DELIMITER && m_pcToken[0] == 0) {
    // Nothing after "=": empty the container, remove the element, or make
    // the variable typeless.
    if (container) {
      CValue* found = FindContainer(place);
      if (head->m_coIndex.empty())
        found->Clear();
      else
        found->Remove(head->m_coIndex[0]);
      return;
    }
    const CValue nothing;
    if (!SetValue(name.c_str(), &nothing, m_bStrict))
      Fail(value, fmt::format("Zuweisung an undefinierte Variable '{}'.", name), 4);
    return;
  }
  // The place first: what the right side appends to it stays after the value.
  const CPlace objectPlace = object ? NamePlace(value, head, *object) : CPlace();
  if (container || object) {
    Level1a(value);
  } else if (AppendInPlace(name, head, value)) {
    return;
  }
  if (container) {
    CValue* found = FindContainer(place);
    if (!head->m_coIndex.empty()) {
      if (!found->SetAt(head->m_coIndex[0], *value))
        Fail(value, fmt::format("Falsche Indizierung im Behaelter '{}'.", head->m_sName), 11);
    } else if (found->m_enType == value->m_enType) {
      *found = *value;
    } else {
      Fail(value, kIncompatibleTypes, 9);
    }
  } else if (m_pLocals && head->m_sName == "ARG") {
    if (!SetValue(ArgumentEntry(head).c_str(), value, false)) throw CExpressionException(12);
  } else if (object || !name.starts_with('$')) {
    if (!objectPlace)
      Fail(value, fmt::format("Fehlerhafte Zuweisung, '{}' ist kein gueltiges Zuweisungsziel.", name), 1);
    // An error is the statement's own, never a line of the unit's output.
    if (const CValue* error = HeldError(*value)) Fail(value, std::string(error->m_sValue), 9);
    if (const char* refused = objectPlace(*value)) Fail(value, refused, 9);
  } else if (!head->m_coIndex.empty() || head->m_poNext) {
    Fail(value, fmt::format("Zuweisung ueber Behaelter/Objekt-Zugriff an Variable '{}'.", name), 11);
  } else if (!SetValue(name.c_str(), value, m_bStrict)) {
    Fail(value, fmt::format("Zuweisung an undefinierte Variable '{}'.", name), 4);
  }
}

std::string CExpression::ArgumentEntry(const CObjectPart* head)
{
  if (head->m_coIndex.size() != 1) throw CExpressionException(11);
  const int i = head->m_coIndex[0].m_nValue;
  if (i < 0 || i >= ArgumentCount("#ARG0")) throw CExpressionException(11);
  const std::string number = std::to_string(i + 1);
  if (i >= ArgumentCount("#REF0")) return "#ARG" + number;
  // A procedure's parameter: its entry names the local that holds it.
  CValue local;
  if (!GetValue(("#REF" + number).c_str(), &local)) throw CExpressionException(12);
  return local.AsString(false);
}

int CExpression::ArgumentCount(const char* name)
{
  CValue count;
  return GetValue(name, &count) ? count.m_nValue : 0;
}

char CExpression::ExpandInplace(int offset, bool noExpand)
{
  const int pos = m_nPos + (offset > 0 ? offset : 0);
  while (!noExpand && pos + 3 <= static_cast<int>(m_sWork.size()) && m_sWork.compare(pos, 2, "$(") == 0) ExpandAt(pos);
  return CharAt(pos);
}

void CExpression::ExpandAt(int pos)
{
  if (++*m_pnExpansions > kMaxExpansions)
    throw CExpressionException(-1, "Inplace-Ersetzung mit '$(' abgebrochen: sie wiederholt sich ohne Ende.");
  if (HasFlag(kFlagVersion2)) Warn("Inplace wird ab Version 2.0 nicht mehr unterstuetzt!");
  CLevel inplace(m_nInplaceNesting, kMaxInplaceNesting);
  CLevel nesting(m_nNesting, kMaxNesting);
  const std::string rest = m_sWork.substr(pos + 2);
  CExpression inner(rest, m_pcFile, m_nLine);
  inner.m_pnExpansions = m_pnExpansions;
  inner.m_pcsValueless = m_pcsValueless;
  inner.m_pcsUnheld = m_pcsUnheld;
  CVariableMap none;
  CValue value;
  int assigned = 0;
  const int code = inner.Evaluate(m_pLocals ? *m_pLocals : none, rest.c_str(), &value, &assigned, m_bStrict, true);
  if (inner.m_bReported) throw CDepthException();
  if (code != 0) throw CExpressionException(code, code == -1 ? value.m_sValue : std::string());
  if (!inner.IsToken(")")) throw CExpressionException(1);
  // The inner text up to its ')', less what its own expansions added.
  const int consumed = inner.m_nTokenEnd - static_cast<int>(inner.m_sWork.size() - inner.m_sText.size());
  const int end = pos + 2 + consumed;
  ReplaceWork(pos, end, InlineText(value, pos, end), value.IsData());
  SetPosition(m_nPos);
}

std::string CExpression::InlineText(const CValue& value, int begin, int end) const
{
  const std::string text = value.AsString(false);
  if (!value.IsData() || value.Resolved().m_enType != VT_STR) return text;
  const bool joined = IsNamePart(CharAt(begin - 1)) || CharAt(begin - 1) == '$' || IsNamePart(CharAt(end));
  const bool name = joined ? std::all_of(text.begin(), text.end(), IsNamePart)
                           : !text.empty() && std::all_of(text.begin(), text.end(), IsNameChar);
  return name ? text : QuotedString(text);
}

void CExpression::ReplaceWork(int begin, int end, const std::string& text, bool data)
{
  m_sWork.replace(begin, end - begin, text);
  const int moved = static_cast<int>(text.size()) - (end - begin);
  for (auto& [from, to] : m_coDataSpans) {
    if (from < end) continue;
    from += moved;
    to += moved;
  }
  if (data) m_coDataSpans.emplace_back(begin, begin + static_cast<int>(text.size()));
}

bool CExpression::HoldsData(int begin, int end) const
{
  return std::any_of(m_coDataSpans.begin(), m_coDataSpans.end(),
                     [begin, end](const std::pair<int, int>& span) { return span.first < end && begin < span.second; });
}
