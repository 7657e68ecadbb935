// The operands of script expressions: literals, parentheses, array literals,
// and the object paths that stand for variables, container elements,
// arguments, globals, world-model attributes, function calls, configuration
// objects or plain words.

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

#include <fmt/format.h>

#include "foundation/Flags.h"
#include "foundation/Utility.h"
#include "report/Block.h"
#include "script/AttributeNames.h"
#include "script/Expression.h"
#include "script/Funcs.h"
#include "script/Interpreter.h"
#include "script/Objects.h"
#include "script/UserFunction.h"

namespace {

/// The integer of an integer literal; one beyond the int range is cut to it.
int IntegerLiteral(const char* text)
{
  const double number = std::strtod(text, nullptr);
  return number >= INT_MAX ? INT_MAX : static_cast<int>(number);
}

/// The names of the path's steps as written, without their indexes.
std::string PathText(const CObjectPart& head)
{
  std::string text = head.m_sName;
  for (const CObjectPart* step = head.m_poNext; step; step = step->m_poNext) text += "." + step->m_sName;
  return text;
}

/// An index as a path shows it: a number as it reads, a text quoted.
std::string IndexText(const CValue& index)
{
  const CValue& v = index.Resolved();
  return "[" + (v.m_enType == VT_STR ? QuotedString(v.m_sValue) : v.AsString(false)) + "]";
}

/// The element of a container that a path names, with its indexes: the
/// element, not its variable, is what has no value.
std::string ElementText(const CExpression::CContainerPlace& place, const CObjectPart& head)
{
  std::string text = place.m_sVariable;
  for (const CValue& key : place.m_coKeys) text += IndexText(key);
  for (const CValue& index : head.m_coIndex) text += IndexText(index);
  return head.m_poNext ? text + "." + PathText(*head.m_poNext) : text;
}

void ThrowIfError(const CValue& value)
{
  if (value.m_enType == VT_ERR) throw CExpressionException(-1, value.m_sValue);
}

}  // namespace

void CExpression::Level6(CValue* value, CReference* target)
{
  CLevel nesting(m_nNesting, kMaxNesting);
  m_sOperandName.clear();
  switch (m_nTokenType) {
    case TT_STRING:
    case TT_WORD:
      *value = CValue(m_pcToken);
      if (m_bDataToken) value->MarkData();
      break;
    case TT_INTEGER:
      *value = CValue(IntegerLiteral(m_pcToken));
      break;
    case TT_REAL:
      *value = CValue(std::strtod(m_pcToken, nullptr));
      break;
    case TT_PATH: {
      // A read fails; the read of an assignment's target (target given) never does.
      if (m_bValuelessPath && !target)
        throw CExpressionException(-1, fmt::format(fmt::runtime(kValueless), m_pcToken) + ".");
      // Taken here: the read of the next token replaces the path. A
      // variable that exists nowhere has only the token's name.
      const std::string name = m_poPath->m_sName.empty() ? std::string(m_pcToken)
                               : m_poContainer                ? ElementText(m_oContainerPlace, *m_poPath)
                                                              : PathText(*m_poPath);
      PathValue(value, target);
      m_sOperandName = value->Resolved().m_enType == VT_NON ? name : std::string();
      return;
    }
    case TT_VARIABLE:
      GetValue(m_pcToken, value);
      throw CExpressionException(4);
    default:
      if (IsToken("(")) {
        Parenthesised(value);
        return;
      }
      if (IsToken("[")) {
        ArrayLiteral(value);
        return;
      }
      throw CExpressionException(1);
  }
  Parse(false);
}

void CExpression::Parenthesised(CValue* value)
{
  Parse(false);
  if (IsToken(")")) throw CExpressionException(7);
  Level1(value);
  if (!IsToken(")")) throw CExpressionException(2);
  Parse(false);
}

void CExpression::ArrayLiteral(CValue* value)
{
  CValue array(VT_ARR);
  Parse(false);
  while (!IsToken("]")) {
    CValue element;
    Level1(&element);
    array.SetAt(CValue(array.Size()), element);
    if (IsToken(","))
      Parse(false);
    else if (!IsToken("]"))
      throw CExpressionException(1);
  }
  *value = array;
  Parse(false);
}

void CExpression::PathValue(CValue* value, CReference* target)
{
  // Held here: the reads below replace the expression's path.
  const std::shared_ptr<CObjectPart> path = m_poPath;
  CObjectPart* head = path.get();
  const bool steps = !head->m_coIndex.empty() || head->m_poNext;
  if (m_poContainer) {
    ContainerValue(value, head);
    return;
  }
  if (head->m_sName == "ARG") {
    ArgumentValue(value, head);
  } else if (target && !steps && head->m_sName.starts_with('$')) {
    // An assignment's target variable is written, not read.
  } else if (const CValue* global = GetGlobalRef(head->m_sName.c_str());
             global && global->Resolved().m_enType != VT_NON) {
    // A global or constant wins over a local of the same name.
    *value = *global;
  } else if (const OBJECTS* row = steps ? FindObject(head->m_sName) : nullptr) {
    if (!target) FailUnheld(*head);
    ObjectValue(value, target, head, *row);
  } else if (steps && head->m_sName.starts_with('$')) {
    throw CExpressionException(11);
  } else if (steps && head->m_sName.empty()) {
    // A variable that exists nowhere, with an index or an attribute.
    throw CExpressionException(-1, fmt::format("Unbekannte Variable '{}'!", m_pcToken));
  } else if (PeekChar(false, 0) == '(' && !m_bDataName) {
    // A name of report text is never called: it gives its text below.
    CallFunction(value, m_pcToken);
    return;
  } else if (!steps) {
    if (!head->m_sName.starts_with('$') || !GetValue(head->m_sName.c_str(), value)) *value = m_oTokenValue;
  } else {
    if (!target) FailUnheld(*head);
    *value = CBlockBase::GetValue(CBlockBase::g_poConfigObjects, head, CValue(0));
    ThrowIfError(*value);
  }
  Parse(false);
}

void CExpression::FailUnheld(const CObjectPart& head) const
{
  if (!m_pcsUnheld || m_pcsUnheld->empty()) return;
  if (const std::string unheld = UnheldName(head, *m_pcsUnheld); !unheld.empty())
    throw CExpressionException(-1, unheld + ".");
}

void CExpression::ContainerValue(CValue* value, CObjectPart* head)
{
  CValue* container = m_poContainer;
  const CObjectPart* second = head->m_poNext;
  if (head->m_coIndex.size() == 1) {
    *value = container->GetAt(head->m_coIndex[0]);
    if (value->m_enType == VT_ERR) throw CExpressionException(9);
  } else if (second && IsEqual(second->m_sName, "size") && !second->m_poNext) {
    *value = CValue(container->Size());
  } else if (PeekChar(false, 0) == '(') {
    // "(n)": the n-th key.
    const CContainerPlace place = m_oContainerPlace;
    Parse(false);
    Parse(false);
    CValue n;
    Level1a(&n);
    if (!IsToken(")")) {
      value->Error(fmt::format("Falsche Indizierung im Behaelter '{}'.", head->m_sName).c_str());
      throw CExpressionException(1);
    }
    *value = FindContainer(place)->GetNth(n.m_nValue);
  } else {
    *value = *container;
  }
  Parse(false);
}

void CExpression::ArgumentValue(CValue* value, const CObjectPart* head)
{
  if (head->m_poNext) {
    if (!head->m_coIndex.empty() || !IsEqual(head->m_poNext->m_sName, "SIZE")) throw CExpressionException(11);
    if (!GetValue("#ARG0", value)) *value = CValue(0);
    return;
  }
  CValue argument;
  if (!GetValue(ArgumentEntry(head).c_str(), &argument)) throw CExpressionException(12);
  *value = argument;
}

void CExpression::ObjectValue(CValue* value, CReference* target, CObjectPart* head, const OBJECTS& row)
{
  if (target) {
    // The accessor names the place once a right side is known to follow.
    m_poTargetObject = &row;
    return;
  }
  *value = row.m_pfAccess(head);
  ThrowIfError(*value);
  // Whatever the world model holds came from a report.
  value->MarkData();
}

CExpression::CPlace CExpression::NamePlace(CValue* value, CObjectPart* head, const OBJECTS& row)
{
  m_oPlace = nullptr;
  m_bAssign = true;
  const CValue answer = row.m_pfAccess(head);
  m_bAssign = false;
  if (answer.m_enType == VT_ERR) {
    *value = answer;
    throw CExpressionException(-1, answer.m_sValue);
  }
  return std::exchange(m_oPlace, nullptr);
}

void CExpression::CallFunction(CValue* value, const std::string& name)
{
  Parse(false);
  std::vector<CValue> arguments;
  ParseArguments(arguments);
  Parse(false);
  // A script function of the name comes first. One that cannot run leaves
  // the reason as an error value: the message wherever the call stands.
  *value = CValue();
  {
    const CStatementCall call;
    if (DoUserFunction(name, arguments, value)) return;
  }
  const FUNCTION* row = FindFunction(name);
  if (!row) {
    throw CExpressionException(-1, value->m_enType == VT_ERR ? value->m_sValue : "Unbekannte Funktion: " + name);
  }
  if (row->m_nArgs != static_cast<int>(arguments.size())) throw CExpressionException(6);
  if (row->m_bRestricted && HasFlag(kFlagRestricted)) throw CExpressionException(14);
  *value = row->m_pfFunction(this, arguments);
  ThrowIfError(*value);
  // A text made from report text is report text too.
  if (std::any_of(arguments.begin(), arguments.end(), [](const CValue& a) { return a.IsData(); })) value->MarkData();
}

void CExpression::ParseArguments(std::vector<CValue>& arguments)
{
  Parse(false);
  if (IsToken(")")) return;
  for (;;) {
    arguments.emplace_back();
    Level1(&arguments.back());
    ThrowIfError(arguments.back());
    if (IsToken(")")) return;
    if (!IsToken(",")) throw CExpressionException(2);
    Parse(false);
    if (IsToken(")") || IsToken(",")) throw CExpressionException(7);
  }
}
