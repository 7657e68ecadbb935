#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Flags.h"
#include "script/Funcs.h"

namespace {

int g_nCalls = 0;

CValue Count(CExpression*, std::vector<CValue>&)
{
  ++g_nCalls;
  return CValue(g_nCalls);
}

int Evaluate(const char* text, CValue& result)
{
  CVariableMap locals;
  int assigned = 0;
  return CExpression(text, "test.mc", 1).Evaluate(locals, text, &result, &assigned, false, true);
}

TEST(Funcs, TheIndexHoldsEveryRowByItsExactName)
{
  CExpression first("", "test.mc", 1);
  int rows = 0;
  for (const CExpression::FUNCTION* row = Funcs; row->m_pcName; ++row, ++rows)
    EXPECT_EQ(FindFunction(row->m_pcName), row) << row->m_pcName;
  EXPECT_EQ(g_cpoFunctionMap.size(), static_cast<std::size_t>(rows));
  EXPECT_EQ(FindFunction("LENGTH"), nullptr);
  EXPECT_EQ(FindFunction("length "), nullptr);
}

TEST(Funcs, ARestrictedRowIsRefusedUnderRestrictedMode)
{
  CExpression first("", "test.mc", 1);
  static CExpression::FUNCTION row{"zaehle", 0, true, Count};
  g_cpoFunctionMap[row.m_pcName] = &row;
  CValue result;
  EXPECT_EQ(Evaluate("zaehle()", result), 0);
  EXPECT_EQ(result.m_nValue, 1);
  g_coFlags.insert(52);
  EXPECT_EQ(Evaluate("zaehle()", result), 14);
  EXPECT_EQ(result.AsString(false), "Gesperrte Funktion im Restricted-Modus.");
  EXPECT_EQ(Evaluate("zaehle(1)", result), 6);
  EXPECT_EQ(g_nCalls, 1);
}

}  // namespace
