// The stores of script values: global variables, constants, and the locals
// of the running procedure or function, which the interpreter owns.

#include <fmt/format.h>

#include "script/Expression.h"

#include "foundation/RunState.h"

CVariableMap CExpression::m_coVars;
CVariableMap CExpression::m_coConsts;

namespace {
// The initializer is run for its effect, handing ClearAllVars over during static initialization;
// the constant itself is not read here.
[[maybe_unused]] const bool kRunStateKept = RegisterRunState(CExpression::ClearAllVars);
}  // namespace

namespace {

// The pointer leads into the map itself, so callers change the entry in place; it must not be kept
// past ClearVar or ClearAllVars.
CValue* Find(CVariableMap& map, const char* name)
{
  auto found = map.find(name);
  return found == map.end() ? nullptr : &found->second;
}

/// Overwrites the entry, which writes through a stored reference, or makes
/// one with a copy that keeps a reference a reference.
void Store(CVariableMap& map, const char* name, const CValue* value)
{
  if (CValue* entry = Find(map, name))
    *entry = *value;
  else
    map.try_emplace(name, *value, false);
}

}  // namespace

void CExpression::SetConstant(const char* name, const CValue* value) { Store(m_coConsts, name, value); }

bool CExpression::SetGlobal(const char* name, const CValue* value, bool onlyExisting)
{
  // A constant of that name does not count as existing, since just m_coVars is searched.
  if (onlyExisting && !Find(m_coVars, name)) return false;
  Store(m_coVars, name, value);
  return true;
}

// An unknown name yields a default CValue without an error, where GetValue reports one.
CValue CExpression::GetGlobal(const char* name)
{
  CValue result;
  if (const CValue* stored = GetGlobalRef(name)) result = *stored;
  return result;
}

CValue* CExpression::GetGlobalRef(const char* name)
{
  CValue* global = Find(m_coVars, name);
  return global ? global : Find(m_coConsts, name);
}

CValue* CExpression::GetLocalRef(CVariableMap& locals, const char* name) { return Find(locals, name); }

bool CExpression::SetValue(CVariableMap& locals, const char* name, const CValue* value, bool onlyExisting)
{
  // A local is overwritten before a global, and a name found in neither becomes a new local, so
  // this never creates a global.
  CValue* entry = Find(locals, name);
  if (!entry) entry = Find(m_coVars, name);
  if (entry) {
    *entry = *value;
    return true;
  }
  if (onlyExisting) return false;
  locals.try_emplace(name, *value, false);
  return true;
}

bool CExpression::SetValue(const char* name, const CValue* value, bool onlyExisting)
{
  // With m_pLocals null the result is false, and even an existing global stays unwritten.
  return m_pLocals && SetValue(*m_pLocals, name, value, onlyExisting);
}

bool CExpression::GetValue(const char* name, CValue* out)
{
  if (const CValue* stored = GetValueRef(name)) {
    *out = *stored;
    return true;
  }
  out->Error(fmt::format("Undeklarierte Variable '{}' verwendet.", name).c_str());
  return false;
}

CValue* CExpression::GetValueRef(const char* name)
{
  CValue* local = m_pLocals ? Find(*m_pLocals, name) : nullptr;
  // Constants are not searched here, unlike in GetGlobalRef, so GetValue reports a name that
  // exists just as a constant as undeclared.
  return local ? local : Find(m_coVars, name);
}

bool CExpression::IsContainer(const char* name, CValue** out)
{
  // Cleared first, so that a given out is null whenever the result is false.
  if (out) *out = nullptr;
  CValue* stored = GetValueRef(name);
  if (!stored || (stored->m_enType != VT_ARR && stored->m_enType != VT_DIC)) return false;
  if (out) *out = stored;
  return true;
}

bool CExpression::ClearVar(const char* name) { return m_coVars.erase(name) != 0; }

void CExpression::ClearAllVars()
{
  m_coVars.clear();
  m_coConsts.clear();
}
