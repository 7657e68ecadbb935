/*
 * Checks how the text of a script path becomes a chain of CObjectPart, and which stored variable a
 * path leads to. Limits are probed with generated text and a helper that turns a thrown exception
 * into its number. The other tests walk the parsed chain, or compare the container and reference
 * pointers with the addresses of the stored values. Globals are set before a path is parsed,
 * because names and indexes are computed during parsing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "script/Expression.h"
#include "support/Nested.h"
#include "support/ValueBuilders.h"

namespace {

// Returns 0 when parsing throws nothing. That does not prove a path was found: for a text that is
// no path, ParseObjectAccess returns null without throwing.
int ErrorCode(const std::string& text, int depth)
{
  try {
    CExpression::ParseObjectAccess(text, depth, nullptr);
  } catch (const CExpressionException& e) {
    return e.m_nCode;
  }
  return 0;
}

/// Paths nested in each other's index lists: $n[$n[...$n[0]...]].
std::string NestedPaths(int count) { return Nested("$n[", "0", "]", count); }

TEST(ObjectPath, EveryPathInAnIndexListIsOneLevelDeeper)
{
  const CValue zero(0);
  CExpression::SetGlobal("$n", &zero, false);
  EXPECT_EQ(ErrorCode(NestedPaths(63), 0), 0);
  EXPECT_EQ(ErrorCode(NestedPaths(64), 0), 10);
  // The starting depth counts towards the same limit: 60 + 3 = 63 passes, 60 + 4 = 64 fails.
  EXPECT_EQ(ErrorCode(NestedPaths(3), 60), 0);
  EXPECT_EQ(ErrorCode(NestedPaths(4), 60), 10);
  // Parentheses and operators add no level.
  EXPECT_EQ(ErrorCode("$n[((((((1))))))+" + NestedPaths(62) + "]", 0), 0);
}

// The accessors walk a path by recursion, step by step.
TEST(ObjectPath, APathTakesAHundredStepsAtMost)
{
  EXPECT_EQ(ErrorCode("x" + Nested(".a", "", "", 100), 0), 0);
  EXPECT_EQ(ErrorCode("x" + Nested(".a", "", "", 101), 0), 10);
  // A name and its index are two steps, so 50 pairs use up the 100 and the added [2] is one too
  // many. The leading x is not counted.
  EXPECT_EQ(ErrorCode("x" + Nested(".a[1]", "", "", 50), 0), 0);
  EXPECT_EQ(ErrorCode("x" + Nested(".a[1]", "", "", 50) + "[2]", 0), 10);
  EXPECT_EQ(ErrorCode("unit" + Nested(".Region[0,0].unit[0]", "", "", 10000) + ".Name", 0), 10);
}

TEST(ObjectPath, StepsTakeNamesIndexesAndComputedNames)
{
  const CValue name("farbe"), text("abc");
  CExpression::SetGlobal("$v", &name, false);
  CExpression::SetGlobal("$s", &text, false);
  std::shared_ptr<CObjectPart> path = CExpression::ParseObjectAccess("x.(1+2).$v['k'][4]", 0, nullptr);
  ASSERT_TRUE(path);
  EXPECT_EQ(path->m_sName, "x");
  EXPECT_EQ(path->m_cBracket, 0);
  CObjectPart* second = path->m_poNext;
  ASSERT_TRUE(second);
  EXPECT_EQ(second->m_sName, "3");
  CObjectPart* third = second->m_poNext;
  ASSERT_TRUE(third);
  EXPECT_EQ(third->m_sName, "farbe");
  EXPECT_EQ(third->m_cBracket, '[');
  // Indexes from separate brackets gather in one list of the same part.
  ASSERT_EQ(third->m_coIndex.size(), 2u);
  EXPECT_EQ(third->m_coIndex[0].AsString(false), "k");
  EXPECT_EQ(third->m_coIndex[1].m_nValue, 4);
  EXPECT_EQ(third->m_poNext, nullptr);

  // On a variable that is no container, two indexes are a path.
  path = CExpression::ParseObjectAccess("$s[1,2]", 0, nullptr);
  ASSERT_TRUE(path);
  EXPECT_EQ(path->m_sName, "$s");
  EXPECT_EQ(path->m_coIndex.size(), 2u);
  EXPECT_FALSE(CExpression::ParseObjectAccess("'x'", 0, nullptr));
  // An unknown variable as a step name is an error, not an empty name.
  EXPECT_EQ(ErrorCode("x.$nix", 0), 4);
}

TEST(ObjectPath, TheContainerIsTheInnermostOneReached)
{
  const CValue array = Array({CValue(1), Array({CValue(2), CValue(3)})});
  CExpression::SetGlobal("$a", &array, false);
  CValue* global = CExpression::GetGlobalRef("$a");
  CValue* container = nullptr;
  std::shared_ptr<CObjectPart> path = CExpression::ParseObjectAccess("$a[1]", 0, &container);
  EXPECT_EQ(container, global);
  ASSERT_EQ(path->m_coIndex.size(), 1u);
  // The last index stays in the path for the caller; those before it are followed to the inner
  // array.
  path = CExpression::ParseObjectAccess("$a[1][0]", 0, &container);
  EXPECT_EQ(container, &global->GetAt(CValue(1)));
  ASSERT_EQ(path->m_coIndex.size(), 1u);
  EXPECT_EQ(path->m_coIndex[0].m_nValue, 0);
  // Element 0 is the number 1, which cannot be indexed. Two indexes in one bracket fail with
  // another code on an array.
  EXPECT_EQ(ErrorCode("$a[0][0]", 0), 11);
  EXPECT_EQ(ErrorCode("$a[1,0]", 0), 6);
}

TEST(ObjectPath, GetObjectReferenceFindsTheStoredVariable)
{
  const CValue one(1), array = Array({CValue(1), Array({CValue(2)})});
  CExpression::SetConstant("$k", &one);
  CExpression::SetGlobal("$g", &one, false);
  CExpression::SetGlobal("$a", &array, false);
  CVariableMap locals;
  locals["$g"] = CValue(2);
  // A constant yields no reference, just as an unknown name does. For $g the local hides the
  // global until the locals are cleared.
  EXPECT_EQ(CExpression::GetObjectReference(locals, "$k"), nullptr);
  EXPECT_EQ(CExpression::GetObjectReference(locals, "$g"), &locals.at("$g"));
  locals.clear();
  EXPECT_EQ(CExpression::GetObjectReference(locals, "$g"), CExpression::GetGlobalRef("$g"));
  EXPECT_EQ(CExpression::GetObjectReference(locals, "$a[1]"), &CExpression::GetGlobalRef("$a")->GetAt(CValue(1)));
  EXPECT_EQ(CExpression::GetObjectReference(locals, "$nix"), nullptr);
  EXPECT_EQ(CExpression::GetObjectReference(locals, "g"), nullptr);
  try {
    CExpression::GetObjectReference(locals, "$a[0]");
    ADD_FAILURE() << "$a[0] is no container";
  } catch (const CExpressionException& e) {
    EXPECT_EQ(e.m_nCode, 11);
  }
}

}  // namespace
