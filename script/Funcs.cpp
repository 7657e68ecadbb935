#include "script/Funcs.h"

#include <climits>
#include <cstdlib>

#include "foundation/Numbers.h"

CExpression::FUNCTION Funcs[] = {
    {"antoi", 2, false, FAntoi},
    {"itoan", 2, false, FItoan},
    {"length", 1, false, FLength},
    {nullptr, 0, false, nullptr},
};

std::map<std::string, CExpression::FUNCTION*> g_cpoFunctionMap;

namespace {

bool IsBase(const CValue& base) { return base.m_nValue >= 2 && base.m_nValue <= 36; }

CValue Failure(const char* message)
{
  CValue error;
  error.Error(message);
  return error;
}

}  // namespace

void FillFunctionMap()
{
  if (!g_cpoFunctionMap.empty()) return;
  for (CExpression::FUNCTION* row = Funcs; row->m_pcName; ++row) g_cpoFunctionMap.emplace(row->m_pcName, row);
}

const CExpression::FUNCTION* FindFunction(const std::string& name)
{
  auto found = g_cpoFunctionMap.find(name);
  return found == g_cpoFunctionMap.end() ? nullptr : found->second;
}

CValue FAntoi(CExpression*, std::vector<CValue>& arguments)
{
  if (!IsBase(arguments[1])) return Failure("Falsche Basis fuer 'antoi(val,base)'!");
  const long number = std::strtol(arguments[0].AsString(false).c_str(), nullptr, arguments[1].m_nValue);
  // Out of range, strtol gives the bound of its type; so does the integer.
  if (number > INT_MAX) return CValue(INT_MAX);
  if (number < INT_MIN) return CValue(INT_MIN);
  return CValue(static_cast<int>(number));
}

CValue FItoan(CExpression*, std::vector<CValue>& arguments)
{
  if (!IsBase(arguments[1])) return Failure("Falsche Basis fuer 'itoan(val,base)'!");
  return CValue(itoan(arguments[0].m_nValue, arguments[1].m_nValue));
}

CValue FLength(CExpression*, std::vector<CValue>& arguments)
{
  if (arguments[0].m_enType == VT_NON) return CValue(0);
  return CValue(static_cast<int>(arguments[0].AsString(false).size()));
}
