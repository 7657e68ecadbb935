/*
 * Fixes the rules by which script variables are stored and found, across the constants and globals
 * kept by CExpression itself and a local map that belongs to the caller. Globals are reached
 * through static calls, while reads and writes through the fixture's expression start in its
 * locals. The tests compare values and also addresses, since an equal value alone would not show
 * which map an entry sits in. The last test follows the count of held memory as entries come and
 * go.
 */
#include <gtest/gtest.h>

#include "script/Expression.h"
#include "support/ValueBuilders.h"

namespace {

const CValue kOne(1), kTwo(2), kThree(3);

// A member operation needs an expression with a local map.
class Variables : public testing::Test {
protected:
  Variables() { m_oExpression.m_pLocals = &m_coLocals; }

  // Declared ahead of the expression and so destroyed after it: the pointer set in the constructor
  // never outlives the map.
  CVariableMap m_coLocals;
  CExpression m_oExpression{"", "test.mc", 1};
};

TEST_F(Variables, AGlobalHidesAConstantOfTheSameName)
{
  CExpression::SetConstant("BUILDNUMBER", &kOne);
  EXPECT_EQ(CExpression::GetGlobal("BUILDNUMBER").m_nValue, 1);
  // The same address, so the reference leads into the map of constants and not to a copy.
  EXPECT_EQ(CExpression::GetGlobalRef("BUILDNUMBER"), &CExpression::m_coConsts["BUILDNUMBER"]);
  CExpression::SetGlobal("BUILDNUMBER", &kTwo, false);
  EXPECT_EQ(CExpression::GetGlobal("BUILDNUMBER").m_nValue, 2);
  // Constants are invisible to the reads of an expression.
  CValue out;
  EXPECT_FALSE(m_oExpression.GetValue("TOOLVERSION", &out));
  // Constants go along with the globals: if only the global were dropped, BUILDNUMBER would read 1
  // again.
  CExpression::ClearAllVars();
  EXPECT_EQ(CExpression::GetGlobal("BUILDNUMBER").m_enType, VT_NON);
  EXPECT_EQ(CExpression::GetGlobalRef("BUILDNUMBER"), nullptr);
}

TEST_F(Variables, WritingChangesALocalThenAnExistingGlobalThenMakesALocal)
{
  CExpression::SetGlobal("$g", &kOne, false);
  EXPECT_TRUE(m_oExpression.SetValue("$g", &kTwo, false));
  EXPECT_EQ(CExpression::GetGlobal("$g").m_nValue, 2);
  EXPECT_EQ(CExpression::GetLocalRef(m_coLocals, "$g"), nullptr);

  // The flag true forbids making a variable. No $neu exists, so the call fails and adds nothing;
  // with false the same call makes a local.
  EXPECT_FALSE(m_oExpression.SetValue("$neu", &kOne, true));
  EXPECT_TRUE(m_coLocals.empty());
  EXPECT_TRUE(m_oExpression.SetValue("$neu", &kOne, false));
  EXPECT_EQ(m_coLocals.at("$neu").m_nValue, 1);
  EXPECT_EQ(CExpression::GetGlobalRef("$neu"), nullptr);

  // With a local $g beside the global, the write stops at the local, which becomes 1 while the
  // global keeps its 2.
  m_coLocals["$g"] = kThree;
  EXPECT_TRUE(CExpression::SetValue(m_coLocals, "$g", &kOne, true));
  EXPECT_EQ(m_coLocals.at("$g").m_nValue, 1);
  EXPECT_EQ(CExpression::GetGlobal("$g").m_nValue, 2);

  // A constant is no target: the write succeeds, yet the constant still holds 1.
  CExpression::SetConstant("KONST", &kOne);
  EXPECT_TRUE(CExpression::SetValue(m_coLocals, "KONST", &kTwo, false));
  EXPECT_EQ(CExpression::m_coConsts.at("KONST").m_nValue, 1);

  // This expression has no local map, and without one the member write refuses even a global that
  // exists.
  CExpression bare("", "test.mc", 1);
  EXPECT_FALSE(bare.SetValue("$g", &kThree, false));
  EXPECT_EQ(CExpression::GetGlobal("$g").m_nValue, 2);
}

TEST_F(Variables, SetGlobalMakesAVariableOnlyWhenAllowed)
{
  EXPECT_FALSE(CExpression::SetGlobal("$g", &kOne, true));
  EXPECT_EQ(CExpression::GetGlobalRef("$g"), nullptr);
  EXPECT_TRUE(CExpression::SetGlobal("$g", &kOne, false));
  EXPECT_TRUE(CExpression::SetGlobal("$g", &kTwo, true));
  EXPECT_EQ(CExpression::GetGlobal("$g").m_nValue, 2);
  // The sigil is part of the name.
  EXPECT_EQ(CExpression::GetGlobalRef("g"), nullptr);
}

TEST_F(Variables, ReadsFindTheLocalFirst)
{
  CExpression::SetGlobal("$v", &kOne, false);
  m_coLocals["$v"] = kTwo;
  CValue out;
  EXPECT_TRUE(m_oExpression.GetValue("$v", &out));
  EXPECT_EQ(out.m_nValue, 2);
  EXPECT_EQ(m_oExpression.GetValueRef("$v"), &m_coLocals.at("$v"));
  EXPECT_FALSE(m_oExpression.GetValue("$nix", &out));
  // A failed read still fills the output, with an error value whose text names the variable.
  EXPECT_EQ(out.m_enType, VT_ERR);
  EXPECT_EQ(out.AsString(false), "Undeklarierte Variable '$nix' verwendet.");
  EXPECT_EQ(m_oExpression.GetValueRef("$nix"), nullptr);
}

TEST_F(Variables, OnlyAStoredArrayOrDictionaryIsAContainer)
{
  m_coLocals["$s"] = kOne;
  m_coLocals["$d"] = CValue(VT_DIC);
  // The flag true makes $r refer to $d instead of copying it. IsContainer refuses $r although a
  // dictionary lies behind it.
  m_coLocals.try_emplace("$r", m_coLocals["$d"], true);
  // Starts out non-null, so the null seen after the failed call must come from IsContainer.
  CValue* out = &m_coLocals["$s"];
  EXPECT_FALSE(m_oExpression.IsContainer("$s", &out));
  EXPECT_EQ(out, nullptr);
  EXPECT_TRUE(m_oExpression.IsContainer("$d", &out));
  EXPECT_EQ(out, &m_coLocals.at("$d"));
  EXPECT_FALSE(m_oExpression.IsContainer("$r", &out));
  EXPECT_FALSE(m_oExpression.IsContainer("$nix", nullptr));
}

TEST_F(Variables, AStoredReferenceIsWrittenThrough)
{
  CValue target(1);
  const CValue reference(target, true);
  CExpression::SetGlobal("$r", &reference, false);
  // The first call stored the reference itself; this one finds it and passes the 3 on to target.
  CExpression::SetGlobal("$r", &kThree, false);
  EXPECT_EQ(target.m_nValue, 3);
  EXPECT_EQ(CExpression::GetGlobal("$r").m_enType, VT_INT);
}

TEST_F(Variables, ClearVarErasesOnlyAGlobal)
{
  CExpression::SetConstant("$k", &kOne);
  EXPECT_FALSE(CExpression::ClearVar("$k"));
  EXPECT_EQ(CExpression::GetGlobal("$k").m_nValue, 1);
  // The global now covers the constant. Erasing it uncovers the constant's 1 again.
  CExpression::SetGlobal("$k", &kTwo, false);
  EXPECT_TRUE(CExpression::ClearVar("$k"));
  EXPECT_EQ(CExpression::GetGlobal("$k").m_nValue, 1);
}

// A variable counts with the bound of all values beyond its text (its
// entry holds at least a value), global or local, and gives it all back
// when it goes: many small variables reach the bound, and nothing stays
// counted after them.
TEST_F(Variables, AnEntryCountsWithAllValuesUntilItGoes)
{
  // Made before the counter is read, so its own share is in the starting figure and not in the
  // differences.
  const CValue text("abc");
  const std::int64_t before = CValue::m_nAllHeld;
  CExpression::SetGlobal("$neu", &text, false);
  // A lower bound: 3 for the characters of "abc" plus one value object; an entry may be charged
  // more.
  EXPECT_GE(CValue::m_nAllHeld - before, static_cast<std::int64_t>(3 + sizeof(CValue)));
  const std::int64_t withGlobal = CValue::m_nAllHeld;
  CExpression::SetValue(m_coLocals, "$lokal", &text, false);
  EXPECT_GE(CValue::m_nAllHeld - withGlobal, static_cast<std::int64_t>(3 + sizeof(CValue)));
  EXPECT_TRUE(CExpression::ClearVar("$neu"));
  m_coLocals.clear();
  EXPECT_EQ(CValue::m_nAllHeld, before);
  CExpression::SetGlobal("$neu", &text, false);
  CExpression::ClearAllVars();
  EXPECT_EQ(CValue::m_nAllHeld, before);
}

}  // namespace
