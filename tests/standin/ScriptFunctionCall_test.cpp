#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/Expression.h"
#include "standin/UserFunctionStandIn.h"

namespace {

struct Case {
  const char* text;
  int code;
  const char* result;
  std::vector<StandInCall> calls;
};

TEST(ScriptFunctionCall, ComesBeforeTheBuiltInsAndIsAlwaysEvaluated)
{
  const Case cases[] = {
      {"Echo('x')", 0, "x", {{"Echo", "x"}}},
      {"Echo(1+1) + 1", 0, "21", {{"Echo", "2"}}},  // a text, so + joins
      {"0 & Echo(1)", 0, "0", {{"Echo", "1"}}},
      {"length('abc')", 0, "eigene", {{"length", "abc"}}},
      {"itoan(5, 2)", 0, "101", {}},
      // A script function that cannot run and no built-in of the name: the
      // error value it left is the one reported, wherever the call stands.
      {"Broken(1)", -1, "kaputt", {{"Broken", "1"}}},
      {"1 + Broken(1)", -1, "kaputt", {{"Broken", "1"}}},
      {"'F1=' + Broken(1) + 'x'", -1, "kaputt", {{"Broken", "1"}}},
      {"Echo(1/0)", -1, "Division durch Null.", {}},
  };
  for (const Case& c : cases) {
    g_coStandInCalls.clear();
    CVariableMap locals;
    CValue result;
    int assigned = 0;
    EXPECT_EQ(CExpression(c.text, "test.mc", 1).Evaluate(locals, c.text, &result, &assigned, false, true), c.code)
        << c.text;
    EXPECT_EQ(result.AsString(false), c.result) << c.text;
    EXPECT_EQ(g_coStandInCalls, c.calls) << c.text;
  }
}

}  // namespace
