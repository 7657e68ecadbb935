// Object paths: the token that names a variable, a container element or an
// attribute of the world model, such as "unit.talente[idx]" or "$a[1][2]".

#include <cstring>

#include "foundation/Flags.h"
#include "script/Expression.h"

namespace {

// Steps ('.' names and index lists) of one path: the accessors walk a path
// by recursion, one call or more per step.
constexpr int kMaxSteps = 100;

// Only these two kinds can be indexed further; ParseIndexList refuses them as an index,
// FindContainer demands them at each key.
bool IsContainerValue(const CValue& value) { return value.m_enType == VT_ARR || value.m_enType == VT_DIC; }

}  // namespace

// Builds the chain of steps in locals and stores the members only at the end. Indices of a
// container variable move from the head into place as long as more path follows. With reference
// set, the last index moves too, so that m_poVarRef ends at the container itself.
void CExpression::ParseObject(bool reference)
{
  auto head = std::make_shared<CObjectPart>();
  CObjectPart* step = head.get();
  m_poVarRef = nullptr;
  CContainerPlace place;
  CValue tokenValue;
  std::string variable;
  bool undeclared = false;

  Parse(true);
  const bool dataName = m_bDataToken;
  if (m_nTokenType == TT_VARIABLE) {
    variable = m_pcToken;
    if (HasFlag(kFlagVersion2) && variable == "$RETURN")
      Warn("Statt $RETURN wird ab Version 2.0 nur noch #return unterstuetzt!");
    // From here on, a non-empty place.m_sVariable marks the path as one that starts at a container
    // variable.
    if (IsContainer(variable.c_str(), nullptr)) {
      head->m_sName = variable;
      place.m_sVariable = variable;
    } else if (reference) {
      undeclared = !GetValueRef(variable.c_str());
    } else if (GetValueRef(variable.c_str())) {
      // Read where the path is used: a long text is copied once, not per token.
      head->m_sName = variable;
    } else {
      undeclared = true;
    }
  } else if (m_nTokenType == TT_NAME || m_nTokenType == TT_WORD) {
    head->m_sName = m_pcToken;
    tokenValue = CValue(m_pcToken);
    if (dataName) tokenValue.MarkData();
  }

  int steps = 0;
  for (char c = PeekChar(false, 0); c == '[' || c == '.'; c = PeekChar(false, 0)) {
    // The hundredth step still passes, the next one throws.
    if (++steps > kMaxSteps) throw CExpressionException(10);
    Parse(true);
    if (c == '.') {
      step->m_poNext = new CObjectPart;
      step = step->m_poNext;
      step->m_sName = ParseStepName();
      continue;
    }
    // The opening bracket is already taken; a second list on the same step appends to m_coIndex,
    // so [1][2] after a plain name reads like [1,2].
    ParseIndexList(step, !place.m_sVariable.empty());
    const char next = PeekChar(false, 0);
    // strchr also finds the closing null of its string, so the end of the text has to be ruled out
    // first.
    const bool goesOn = next != 0 && std::strchr("[.(", next);
    // Reading "$a[1][2]" moves 1 into m_coKeys, because '[' follows, and leaves 2 in the head. As
    // a reference, both move, and $a[1][2] must itself be a container.
    if (step == head.get() && !place.m_sVariable.empty() && step->m_coIndex.size() == 1 && (reference || goesOn)) {
      // The element becomes the container that the next index applies to.
      place.m_coKeys.push_back(step->m_coIndex[0]);
      step->m_coIndex.clear();
      // Called for its checks alone: a wrong key or an element that is no container throws before
      // the next step is parsed.
      FindContainer(place);
    }
  }

  // Parsing the steps has replaced the token, so the variable's name is put back.
  if (!variable.empty()) SetToken(variable);
  CValue* container = place.m_sVariable.empty() ? nullptr : FindContainer(place);
  // Keys already in place were checked by FindContainer; this covers the last index, which stayed
  // in the head.
  if (container && head->m_coIndex.size() == 1) RefuseTextIndex(*container, head->m_coIndex[0]);
  m_poContainer = container;
  m_poVarRef = container ? container : reference && !variable.empty() ? GetValueRef(variable.c_str()) : nullptr;
  m_oContainerPlace = std::move(place);
  m_poPath = std::move(head);
  m_oTokenValue = tokenValue;
  m_bDataName = dataName;
  // In strict mode an undeclared variable keeps its own token type instead of passing as a path.
  m_nTokenType = undeclared && m_bStrict ? TT_VARIABLE : TT_PATH;
  m_bValuelessPath = undeclared && !m_bStrict && m_pcsValueless && m_pcsValueless->count(variable);
}

// Level1a leaves the token behind the value as the current one: "]" ends the list, "," asks for
// another value, and anything else throws. If the path starts at a container variable, no step may
// hold more than one index at a time.
void CExpression::ParseIndexList(CObjectPart* step, bool container)
{
  step->m_cBracket = '[';
  if (PeekChar(false, 0) == '[') throw CExpressionException(7);
  for (;;) {
    Parse(false);
    if (IsToken(",")) throw CExpressionException(7);
    CValue index;
    Level1a(&index);
    if (IsContainerValue(index)) throw CExpressionException(11);
    step->m_coIndex.push_back(index);
    if (container && step->m_coIndex.size() > 1) throw CExpressionException(6);
    if (IsToken("]")) return;
    if (!IsToken(",")) throw CExpressionException(2);
  }
}

// The name after a '.' is the token itself, the value of a variable, or the value of an expression
// in parentheses. Empty parentheses and a variable without a value throw.
std::string CExpression::ParseStepName()
{
  Parse(true);
  if (IsToken("(")) {
    Parse(false);
    if (IsToken(")")) throw CExpressionException(7);
    CValue name;
    Level1a(&name);
    if (!IsToken(")")) throw CExpressionException(2);
    return name.AsString(false);
  }
  if (m_nTokenType == TT_VARIABLE) {
    CValue value;
    if (!GetValue(m_pcToken, &value)) throw CExpressionException(4);
    return value.AsString(false);
  }
  return m_pcToken;
}

void CExpression::RefuseTextIndex(const CValue& container, const CValue& index)
{
  // An array would read or overwrite element 0 in its place.
  const CValue& key = index.Resolved();
  if (container.m_enType == VT_ARR && key.m_enType != VT_INT && key.m_enType != VT_FLT)
    throw CExpressionException(-1, "Nichtnumerischer Wert als Index fuer Array benutzt!");
}

// Starts at the variable and goes down one key at a time, checking each level. The result points
// into the stored values and is not a copy.
CValue* CExpression::FindContainer(const CContainerPlace& place)
{
  CValue* container = nullptr;
  if (!IsContainer(place.m_sVariable.c_str(), &container)) throw CExpressionException(11);
  for (const CValue& key : place.m_coKeys) {
    RefuseTextIndex(*container, key);
    CValue& element = container->GetAt(key);
    if (!IsContainerValue(element)) throw CExpressionException(11);
    container = &element;
  }
  return container;
}

std::shared_ptr<CObjectPart> CExpression::ParseObjectAccess(const std::string& text, int depth, CValue** container)
{
  CExpression expression(text, "<internal>", 0);
  CVariableMap locals;
  expression.m_nDepth = depth;
  expression.m_pLocals = &locals;
  expression.Parse(false);
  if (container) *container = expression.m_poContainer;
  return expression.m_poPath;
}

// Null when the text starts with no variable.
CValue* CExpression::GetObjectReference(CVariableMap& locals, const std::string& text)
{
  CExpression expression(text, "<internal>", 0);
  expression.m_pLocals = &locals;
  expression.ParseObject(true);
  return expression.m_poVarRef;
}
