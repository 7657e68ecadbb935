/*
 * Checks the arithmetic, logical and comparison operators of CValue over its kinds: typeless,
 * error, integer, real, string, array and dictionary. The arithmetic tests send two operands and
 * an operator character through Apply, turn the result into a short text with Outcome and match it
 * against a grid or table. The same grids are run with plain operands and with references, and
 * supply the operators for typeless and failed ones. Later tests look at the real and the integer
 * number a value stores, and run relations through Evaluate.
 */
#include "foundation/Value.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>
#include <vector>

#include "support/ValueBuilders.h"

namespace {

CValue Dictionary()
{
  CValue d(VT_DIC);
  d.SetAt(CValue("k"), 1);
  return d;
}

// '^' stands for the power and goes to Pow, not to the exclusive or of C++. An unknown character
// fails the test and yields a typeless value, so the caller can go on.
CValue Apply(CValue const& l, char op, CValue const& r)
{
  switch (op) {
    case '+': return l + r;
    case '-': return l - r;
    case '*': return l * r;
    case '/': return l / r;
    case '%': return l % r;
    case '^': return l.Pow(r);
  }
  ADD_FAILURE() << "unknown operator " << op;
  return CValue();
}

// Kind letter (by ValueType number) and text, e.g. "I:3" or "E:Division durch Null.".
std::string Outcome(CValue const& v) { return std::string(1, "NEIRSXAD"[v.m_enType]) + ":" + v.AsString(false); }

const char kArr[] = "A:[1 Elements]";
const char kDic[] = "D:[1 Elements]";
const char kTypeless[] = "E:Operation mit typlosem Operanden.";
const char kZero[] = "E:Division durch Null.";
const char kNum[] = "E:String kann nicht in numerischen Wert gewandelt werden.";
const char kSub[] = "E:Strings koennen nicht in Subtraktionen verwendet werden.";
const char kMul[] = "E:Strings koennen nicht in Multiplikationen verwendet werden.";
const char kDiv[] = "E:Strings koennen nicht in Divisionen verwendet werden.";
// The two modulo texts differ in their last word. The first appears when the right operand is a
// string, the second when a string on the left meets a real; a string on the left with an integer
// gets the division text.
const char kMod1[] = "E:Strings koennen nicht in Modulooperation verwendet werden.";
const char kMod2[] = "E:Strings koennen nicht in Modulooperationen verwendet werden.";

// Rows (left) and columns (right): 7, 2.5, "ab", the array [1], a dictionary of one entry.
std::vector<CValue> KindOperands() { return {7, 2.5, "ab", Array({1}), Dictionary()}; }

using Grid = std::array<std::array<const char*, 5>, 5>;

struct OperatorGrid {
  char op;
  Grid outcomes;
};

// The left operand decides the kind of the result. An integer on the left uses the integer part of
// a real on the right: 7 - 2.5 is 7 - 2 = 5, and 7 * 2.5 is 14. An array or dictionary on the
// right leaves the left operand as it is; on the left it comes back unchanged, except that a
// string on the right is an error for every operator but +.
const OperatorGrid kGrids[] = {
    {'+',
     {{{"I:14", "I:9", kNum, "I:7", "I:7"},
       {"R:9.500", "R:5.000", kNum, "R:2.500", "R:2.500"},
       {"S:ab7", "S:ab2.500", "S:abab", "S:ab", "S:ab"},
       {kArr, kArr, kArr, kArr, kArr},
       {kDic, kDic, kDic, kDic, kDic}}}},
    {'-',
     {{{"I:0", "I:5", kSub, "I:7", "I:7"},
       {"R:-4.500", "R:0.000", kSub, "R:2.500", "R:2.500"},
       {kSub, kSub, kSub, "S:ab", "S:ab"},
       {kArr, kArr, kSub, kArr, kArr},
       {kDic, kDic, kSub, kDic, kDic}}}},
    {'*',
     {{{"I:49", "I:14", kMul, "I:7", "I:7"},
       {"R:17.500", "R:6.250", kMul, "R:2.500", "R:2.500"},
       {kMul, kMul, kMul, "S:ab", "S:ab"},
       {kArr, kArr, kMul, kArr, kArr},
       {kDic, kDic, kMul, kDic, kDic}}}},
    {'/',
     {{{"I:1", "I:3", kDiv, "I:7", "I:7"},
       {"R:0.357", "R:1.000", kDiv, "R:2.500", "R:2.500"},
       {kDiv, kDiv, kDiv, "S:ab", "S:ab"},
       {kArr, kArr, kDiv, kArr, kArr},
       {kDic, kDic, kDiv, kDic, kDic}}}},
    {'%',
     {{{"I:0", "I:1", kMod1, "I:7", "I:7"},
       {"R:2.000", "R:0.000", kMod1, "R:2.500", "R:2.500"},
       {kDiv, kMod2, kMod1, "S:ab", "S:ab"},
       {kArr, kArr, kMod1, kArr, kArr},
       {kDic, kDic, kMod1, kDic, kDic}}}},
    {'^',
     {{{"I:823543", "I:49", kMul, "I:7", "I:7"},
       {"R:610.352", "R:9.882", kMul, "R:2.500", "R:2.500"},
       {kMul, kMul, kMul, "S:ab", "S:ab"},
       {kArr, kArr, kMul, kArr, kArr},
       {kDic, kDic, kMul, kDic, kDic}}}},
};

TEST(ValueOperators, EveryOperatorOverEveryPairOfKinds)
{
  const std::vector<CValue> operands = KindOperands();
  for (OperatorGrid const& grid : kGrids)
    for (std::size_t i = 0; i < operands.size(); ++i)
      for (std::size_t j = 0; j < operands.size(); ++j)
        EXPECT_EQ(Outcome(Apply(operands[i], grid.op, operands[j])), grid.outcomes[i][j])
            << operands[i].AsString(false) << ' ' << grid.op << ' ' << operands[j].AsString(false);
}

TEST(ValueOperators, ReferenceOperandsActOnTheirTargetsAndStayUnchanged)
{
  std::vector<CValue> operands = KindOperands();
  for (OperatorGrid const& grid : kGrids)
    for (std::size_t i = 0; i < operands.size(); ++i)
      for (std::size_t j = 0; j < operands.size(); ++j) {
        EXPECT_EQ(Outcome(Apply(CReference(operands[i]), grid.op, CReference(operands[j]))), grid.outcomes[i][j]);
        // The comparison is with a freshly built set, since a changed target would otherwise spoil
        // the pairs that follow.
        EXPECT_EQ(operands[i].AsString(true), KindOperands()[i].AsString(true));
      }
}

// A typeless operand on either side wins over everything, even over an error on the other side. An
// error wins over the remaining kinds.
TEST(ValueOperators, TypelessAndErrorOperandsComeFirst)
{
  const std::vector<CValue> others = {CValue(), Failed("rechts"), 7, 2.5, "ab", Array({1}), Dictionary()};
  for (OperatorGrid const& grid : kGrids)
    for (CValue const& other : others) {
      EXPECT_EQ(Outcome(Apply(CValue(), grid.op, other)), kTypeless) << grid.op;
      EXPECT_EQ(Outcome(Apply(other, grid.op, CValue())), kTypeless) << grid.op;
      const std::string leftError = other.m_enType == VT_NON ? kTypeless : "E:links";
      const std::string rightError = other.m_enType == VT_NON ? kTypeless : "E:rechts";
      // Two different errors meet only here, and the text of the right one is reported.
      EXPECT_EQ(Outcome(Apply(Failed("links"), grid.op, other)), other.m_enType == VT_ERR ? "E:rechts" : leftError);
      EXPECT_EQ(Outcome(Apply(other, grid.op, Failed("rechts"))), rightError);
    }
}

struct Case {
  CValue left;
  char op;
  CValue right;
  const char* outcome;
};

TEST(ValueOperators, EdgeCases)
{
  // Integer parts decide here: 5 / 0.5 divides by 0, and 5.9 % 2 is 5 % 2 = 1 even as a real. A
  // real just below a whole number counts as that number, so 7 / 2.999995 is 7 / 3 = 2. Between
  // reals, a divisor of 0.000001 already counts as zero. Integer products wrap, 65536 * 65536 to
  // 0, whereas a power too large for an int gives the smallest int.
  const Case cases[] = {
      {7, '/', 2, "I:3"},
      {7.0, '/', 2, "R:3.500"},
      {7, '/', 2.0, "I:3"},
      {-7, '/', 2, "I:-3"},
      {7, '/', 2.999995, "I:2"},
      {7, '%', -3, "I:1"},
      {-7, '%', 3, "I:-1"},
      {5, '/', 0.5, kZero},
      {5, '%', 0.5, kZero},
      {5, '/', 0, kZero},
      {5.0, '/', 0, kZero},
      {5.0, '/', 0.000001, kZero},
      {5.0, '%', 0.5, kZero},
      {5.0, '/', 0.5, "R:10.000"},
      {5.5, '%', 2.5, "R:1.000"},
      {5.9, '%', 2, "R:1.000"},
      {2, '^', 0.5, "I:1"},
      {2.0, '^', 0.5, "R:1.414"},
      {2, '^', -1, "I:0"},
      {1, '^', -1, "I:1"},
      {-1, '^', -1, "I:-1"},
      {2.5, '^', 2, "R:6.250"},
      {2.5, '^', 2.0, "R:6.250"},
      {10, '^', 10, "I:-2147483648"},
      {"a", '+', 1, "S:a1"},
      {"a", '+', 1.5, "S:a1.500"},
      {1, '+', "a", kNum},
      {"a", '-', 1, kSub},
      {1e40, '*', 1e40, "R:1.#INF"},
      {-1e40, '*', 1e40, "R:-1.#INF"},
      {1e50, '-', -1e50, "R:1.#INF"},
      {1e50, '+', 1e50, "R:1.#INF"},
      {Array({1, 2}), '+', 3, "A:[2 Elements]"},
      {Array({1, 2}), '-', "x", kSub},
      {Array({1, 2}), '+', "x", "A:[2 Elements]"},
      {Failed("links"), '+', Failed("rechts"), "E:rechts"},
      {Failed("links"), '/', 0, "E:links"},
      // 32-bit wrap-around instead of a trap
      {INT_MIN, '/', -1, "I:-2147483648"},
      {INT_MIN, '%', -1, "I:0"},
      {INT_MAX, '+', 1, "I:-2147483648"},
      {INT_MIN, '-', 1, "I:2147483647"},
      {INT_MIN, '*', -1, "I:-2147483648"},
      {65536, '*', 65536, "I:0"},
      {1e30, '%', 7, "R:-2.000"},  // the dividend's integer part is -2147483648
  };
  for (Case const& c : cases)
    EXPECT_EQ(Outcome(Apply(c.left, c.op, c.right)), c.outcome)
        << c.left.AsString(false) << ' ' << c.op << ' ' << c.right.AsString(false);
}

// stored is the real number a value holds and intPart the integer kept beside it; the two can
// differ widely once the real no longer fits an int.
struct RealPart {
  CValue result;
  double stored;
  int intPart;
};

TEST(ValueOperators, RealResultsCarryTheirIntegerPart)
{
  // Products, quotients and powers beyond 1e50 are cut to 1e50 with the largest int beside it, or
  // to -1e50 with the smallest. A difference is not cut and stays 2e50. A real too large for an
  // int that was not cut, such as 1e50 * 1, has the smallest int as its integer part.
  const RealPart cases[] = {
      {CValue(1e40) * CValue(1e40), 1e50, INT_MAX},
      {CValue(-1e40) * CValue(1e40), -1e50, INT_MIN},
      {CValue(1e50) - CValue(-1e50), 2e50, INT_MIN},
      {CValue(1e50) * CValue(1), 1e50, INT_MIN},
      {CValue(1e47) / CValue(0.0001), 1e50, INT_MAX},
      {CValue(10.0).Pow(CValue(400)), 1e50, INT_MAX},
      {CValue(8.999995) + CValue(0), 8.999995, 9},
      {CValue(-8.999995) * CValue(1), -8.999995, -9},
      {CValue(5.5) % CValue(2.5), 1, 1},
  };
  for (RealPart const& c : cases) {
    EXPECT_EQ(c.result.m_enType, VT_FLT);
    EXPECT_DOUBLE_EQ(c.result.m_dValue, c.stored);
    EXPECT_EQ(c.result.m_nValue, c.intPart) << c.stored;
  }
  // An integer result carries its real number as well.
  const CValue seven = CValue(14) / CValue(2);
  EXPECT_EQ(seven.m_dValue, 7.0);
}

TEST(ValueOperators, PowerWithoutARealValueIsNotANumber)
{
  // 1.0 / 3 is no exact third, and a negative base with a broken exponent has no real power, so
  // the result is not -2.
  const CValue root = CValue(-8.0).Pow(CValue(1.0 / 3));
  EXPECT_EQ(root.m_enType, VT_FLT);
  EXPECT_EQ(root.m_nValue, INT_MIN);
  // The text is only searched for "nan", as a sign may stand before it.
  EXPECT_NE(root.AsString(false).find("nan"), std::string::npos);
}

// Negating the smallest int wraps back to itself. Arrays and dictionaries get the same error text
// as strings.
TEST(ValueOperators, Negation)
{
  const std::pair<CValue, const char*> cases[] = {
      {CValue(), kTypeless},
      {Failed("kaputt"), "E:kaputt"},
      {5, "I:-5"},
      {2.5, "R:-2.500"},
      {INT_MIN, "I:-2147483648"},
      {"a", "E:Negierung eines Strings nicht moeglich."},
      {Array({1}), "E:Negierung eines Strings nicht moeglich."},
      {Dictionary(), "E:Negierung eines Strings nicht moeglich."},
  };
  for (auto const& [operand, outcome] : cases) EXPECT_EQ(Outcome(-operand), outcome);
  const CValue negated = -CValue(2.7);
  // The integer part is cut toward zero: -2.7 gives -2, not -3.
  EXPECT_EQ(negated.m_nValue, -2);
  EXPECT_EQ(negated.m_dValue, -2.7);
}

struct Relation {
  CValue left;
  std::string op;
  CValue right;
  bool expected;
};

// The && and || used here are CValue's own: 1 || typeless is false, which the built-in operator
// could not give. Both operands are therefore evaluated. For "!" the right operand is ignored.
bool Evaluate(Relation const& c)
{
  if (c.op == "&&") return c.left && c.right;
  if (c.op == "||") return c.left || c.right;
  if (c.op == "!") return !c.left;
  if (c.op == "==") return c.left == c.right;
  if (c.op == "<") return c.left < c.right;
  if (c.op == ">") return c.left > c.right;
  if (c.op == "<=") return c.left <= c.right;
  if (c.op == ">=") return c.left >= c.right;
  ADD_FAILURE() << "unknown operator " << c.op;
  return false;
}

TEST(ValueOperators, LogicalOperatorsAndComparisons)
{
  // A number is true by its integer part, so 0.5 is false; a string is true unless empty, so "0"
  // is true; an array counts as false. A typeless or failed operand makes every relation false,
  // even "!" and a comparison with its like. With a string on one side the texts are compared: 10
  // < "9" holds because 1 comes before 9, and 1.5 differs from "1.5" because it prints as 1.500.
  // Equality of numbers allows a small difference that grows with their size, but <= does not.
  const Relation cases[] = {
      {0.5, "&&", 1, false},
      {1.2, "&&", 1, true},
      {"0", "&&", 1, true},
      {"", "||", 0, false},
      {"", "||", 0.5, false},
      {"", "||", "x", true},
      {1, "&&", Failed("e"), false},
      {Failed("e"), "||", 1, false},
      {1, "||", CValue(), false},
      {Array({1}), "||", 1, true},
      {Array({1}), "&&", 1, false},
      {"", "!", {}, true},
      {Array({1}), "!", {}, true},
      {Failed("e"), "!", {}, false},
      {CValue(), "!", {}, false},
      {0.9, "!", {}, true},
      {10, "<", "9", true},
      {10, "<", 9.5, false},
      {1, "==", 1.0000001, true},
      {1, "==", 1.00001, false},
      {1000000, "==", 1000000.5, true},
      {1000000, "==", 1000002, false},
      {0, "==", 0.0000005, true},
      {10, "==", "10", true},
      {1.5, "==", "1.5", false},
      {1.5, "==", "1.500", true},
      {CValue(), "==", CValue(), false},
      {Failed("e"), "==", Failed("e"), false},
      {Failed("e"), "<", 1, false},
      {1, ">=", CValue(), false},
      {Array({1}), "==", Array({1}), false},
      {Array({1}), "==", "[1 Elements]", true},
      {Array({1}), "<", 2, false},
      {"a", "<", "ab", true},
      {"ab", "<", "b", true},
      {"\xe4", ">", "z", true},
      {"b", ">=", "b", true},
      {"b", "<=", "a", false},
      {2, "<=", 2, true},
      {2.0000001, "<=", 2, false},
      {3, ">=", 2.5, true},
      {2, ">", 3, false},
  };
  for (Relation const& c : cases)
    EXPECT_EQ(Evaluate(c), c.expected) << c.left.AsString(false) << ' ' << c.op << ' ' << c.right.AsString(false);
}

TEST(ValueOperators, ComparisonsSeeThroughReferences)
{
  // Both targets are named variables because a reference needs a value that outlives it. The
  // second comparison sets the integer 5 against the text "5".
  CValue five(5), text("5");
  EXPECT_TRUE(CReference(five) == CValue(5));
  EXPECT_TRUE(CValue(5) == CReference(text));
  EXPECT_TRUE(CReference(five) && CReference(text));
  EXPECT_FALSE(!CReference(five));
}

}  // namespace
