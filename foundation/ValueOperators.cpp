// The script operators on values. Integer arithmetic runs in 64 bits and
// wraps to 32, so no operand pair traps or overflows.

#include <array>
#include <climits>
#include <cmath>
#include <cstdint>

#include "foundation/Value.h"

namespace {

constexpr char kTypeless[] = "Operation mit typlosem Operanden.";
constexpr char kDivisionByZero[] = "Division durch Null.";
constexpr char kNotNumeric[] = "String kann nicht in numerischen Wert gewandelt werden.";
constexpr char kSubtraction[] = "Strings koennen nicht in Subtraktionen verwendet werden.";
constexpr char kMultiplication[] = "Strings koennen nicht in Multiplikationen verwendet werden.";
constexpr char kDivision[] = "Strings koennen nicht in Divisionen verwendet werden.";
constexpr char kModulo[] = "Strings koennen nicht in Modulooperation verwendet werden.";
constexpr char kModulos[] = "Strings koennen nicht in Modulooperationen verwendet werden.";
constexpr char kNegation[] = "Negierung eines Strings nicht moeglich.";
constexpr double kSmallestDivisor = 1e-5;
constexpr double kEqualityTolerance = 1e-6;

// Row and column of the operator tables.
enum Operand { kInt, kReal, kString, kContainer };

// Expects a resolved value that is neither typeless nor an error: those kinds would fall into the
// default and pass for containers. Arithmetic and SumAppends both sort them out first.
Operand OperandOf(CValue const& v)
{
  switch (v.m_enType) {
    case VT_INT: return kInt;
    case VT_FLT: return kReal;
    case VT_STR: return kString;
    default: return kContainer;
  }
}

// What an operator makes of one pair of operand kinds.
struct Cell {
  enum Action { kUnchanged, kNumeric, kConcat, kFail } action;
  char const* text = nullptr;
};
using Table = std::array<std::array<Cell, 4>, 4>;

constexpr Cell U{Cell::kUnchanged};
constexpr Cell N{Cell::kNumeric};
constexpr Cell S{Cell::kConcat};
constexpr Cell E(char const* text) { return {Cell::kFail, text}; }

// - * / ^: strings fail, a container leaves the left operand as it is,
// except that a string on the right fails even then.
constexpr Table StringsFail(char const* e)
{
  return {{{N, N, E(e), U}, {N, N, E(e), U}, {E(e), E(e), E(e), U}, {U, U, E(e), U}}};
}

// The row is the left operand, the column the right. A sum is not symmetric: "a" + 1 joins the
// texts, while 1 + "a" fails. A container on either side leaves the left operand, except that a
// number plus a container also yields just the number.
constexpr Table kAddTable{{{N, N, E(kNotNumeric), U}, {N, N, E(kNotNumeric), U}, {S, S, S, U}, {U, U, U, U}}};
constexpr Table kSubTable = StringsFail(kSubtraction);
constexpr Table kMulTable = StringsFail(kMultiplication);
constexpr Table kDivTable = StringsFail(kDivision);
// Written out instead of built by StringsFail, because a string on the left picks a different
// message for each kind on the right.
constexpr Table kModTable{{{N, N, E(kModulo), U},
                           {N, N, E(kModulo), U},
                           {E(kDivision), E(kModulos), E(kModulo), U},
                           {U, U, E(kModulo), U}}};

CValue Failure(char const* text)
{
  CValue v;
  v.Error(text);
  return v;
}

bool IsInt(CValue const& v) { return v.m_enType == VT_INT; }

// A right operand as integer: a real counts by its nudged integer part.
int IntOperand(CValue const& r) { return IsInt(r) ? r.m_nValue : CValue::Nudged(r.m_dValue); }

double RealOperand(CValue const& r) { return IsInt(r) ? r.m_nValue : r.m_dValue; }

// Keeps the low 32 bits: 2147483647 + 1 is 2147483648 in 64 bits and comes out as -2147483648. The
// product of two 32-bit integers still fits in 64 bits, so callers need no check of their own.
CValue WrappedInt(std::int64_t x) { return CValue(static_cast<int>(x)); }

CValue RealResult(double x, bool limit)
{
  // The zero only sets the kind. Passing x to the constructor would limit every result and
  // truncate the integer part, where operators nudge it: 2.999995 must carry 3 here, not 2.
  CValue v(0.0);
  v.m_dValue = limit ? CValue::Limited(x) : x;
  // A result cut down to the limit carries the integer part of its side.
  if (std::fabs(v.m_dValue) < std::fabs(x))
    v.m_nValue = x > 0 ? INT_MAX : INT_MIN;
  else
    v.m_nValue = CValue::Nudged(x);
  return v;
}

// The numeric cells: both operands are integers or reals.

CValue Add(CValue const& l, CValue const& r)
{
  // The left operand decides the kind of the result: 1 + 2.5 takes 2 from the right and gives the
  // integer 3, while 2.5 + 1 gives the real 3.5. The other numeric functions follow the same rule.
  if (IsInt(l)) return WrappedInt(std::int64_t{l.m_nValue} + IntOperand(r));
  return RealResult(l.m_dValue + RealOperand(r), true);
}

CValue Subtract(CValue const& l, CValue const& r)
{
  if (IsInt(l)) return WrappedInt(std::int64_t{l.m_nValue} - IntOperand(r));
  // A difference is not limited, unlike the other real results: 1e50 minus -1e50 stays 2e50.
  return RealResult(l.m_dValue - RealOperand(r), false);
}

CValue Multiply(CValue const& l, CValue const& r)
{
  if (IsInt(l)) return WrappedInt(std::int64_t{l.m_nValue} * IntOperand(r));
  return RealResult(l.m_dValue * RealOperand(r), true);
}

CValue Divide(CValue const& l, CValue const& r)
{
  if (IsInt(l)) {
    // The divisor is reduced to an integer before the test for zero, so 7 / 0.5 fails, while 7.0 /
    // 0.5 gives 14.0.
    const int divisor = IntOperand(r);
    if (divisor == 0) return Failure(kDivisionByZero);
    // Divided in 64 bits because -2147483648 / -1 has no 32-bit result and could trap; here the
    // quotient wraps back to -2147483648.
    return WrappedInt(std::int64_t{l.m_nValue} / divisor);
  }
  if (IsInt(r) ? r.m_nValue == 0 : std::fabs(r.m_dValue) < kSmallestDivisor) return Failure(kDivisionByZero);
  return RealResult(l.m_dValue / RealOperand(r), true);
}

// A real remainder is taken of the plainly truncated operands and stays a real.
CValue Remainder(CValue const& l, CValue const& r)
{
  const bool bReal = !IsInt(l);
  const std::int64_t dividend = bReal ? CValue::Truncated(l.m_dValue) : l.m_nValue;
  // A real dividend truncates a real divisor, an integer one nudges it: 8.0 % 2.999995 is 8 % 2 =
  // 0.0, but 8 % 2.999995 is 8 % 3 = 2.
  const std::int64_t divisor = bReal && !IsInt(r) ? CValue::Truncated(r.m_dValue) : IntOperand(r);
  if (divisor == 0) return Failure(kDivisionByZero);
  // The rest takes the sign of the dividend: -7 % 3 is -1.
  const std::int64_t rest = dividend % divisor;
  return bReal ? CValue(static_cast<double>(rest)) : WrappedInt(rest);
}

CValue Power(CValue const& l, CValue const& r)
{
  // The power is computed as a double and does not wrap: 2 ^ 33 gives -2147483648, as Truncated
  // does for anything beyond 32 bits, and 2 ^ -1 is 0.5 and gives 0.
  if (IsInt(l)) return CValue(CValue::Truncated(std::pow(double(l.m_nValue), double(IntOperand(r)))));
  return RealResult(std::pow(l.m_dValue, RealOperand(r)), true);
}

using Numeric = CValue (*)(CValue const&, CValue const&);

CValue Arithmetic(CValue const& left, CValue const& right, Table const& table, Numeric numeric)
{
  CValue const& l = left.Resolved();
  CValue const& r = right.Resolved();
  // The order of these tests settles which failure is seen: a typeless operand outranks an error,
  // and of two errors the right one is passed on. Past them the table sees only numbers, strings
  // and containers.
  if (l.m_enType == VT_NON || r.m_enType == VT_NON) return Failure(kTypeless);
  if (r.m_enType == VT_ERR) return Failure(r.m_sValue.c_str());
  if (l.m_enType == VT_ERR) return l;
  Cell const& cell = table[OperandOf(l)][OperandOf(r)];
  switch (cell.action) {
    case Cell::kNumeric: return numeric(l, r);
    case Cell::kConcat: {
      // Bounded before the text is made: doubling a text makes it large fast.
      const std::string right = r.AsString(false);
      const auto bytes = static_cast<std::int64_t>(l.m_sValue.size() + right.size());
      CValue::CheckValueBound(bytes);
      CValue::Admit(bytes);
      CValue text(l.m_sValue + right);
      text.m_bData = l.m_bData || r.m_bData;
      return text;
    }
    case Cell::kFail: return Failure(cell.text);
    case Cell::kUnchanged: break;
  }
  // A copy of the left operand, reached when a container is involved: 5 * array gives 5, and array
  // + 1 gives the array without a new element.
  return l;
}

// Resolved operand that carries a value at all.
bool IsValid(CValue const& v) { return v.m_enType != VT_NON && v.m_enType != VT_ERR; }

// A real counts by its stored integer part, a container is false.
bool Truth(CValue const& v) { return v.m_enType == VT_STR ? !v.m_sValue.empty() : v.m_nValue != 0; }

bool IsNumber(CValue const& v) { return v.m_enType == VT_INT || v.m_enType == VT_FLT; }

bool NearlyEqual(double a, double b)
{
  // The absolute test comes first and covers values near zero; it also ensures that the larger
  // magnitude is not zero in the division below. Large numbers are compared relatively, integers
  // too: 2000000 and 2000001 differ by about 5e-7 of their size and count as equal.
  const double difference = a - b;
  if (std::fabs(difference) < kEqualityTolerance) return true;
  const double larger = std::fabs(a) >= std::fabs(b) ? a : b;
  return std::fabs(difference / larger) <= kEqualityTolerance;
}

// Texts when either side is a string (bytes unsigned, a prefix first),
// numbers when both are numbers, false for everything else.
template <class TextRelation, class NumberRelation>
bool Compare(CValue const& left, CValue const& right, TextRelation texts, NumberRelation numbers)
{
  CValue const& l = left.Resolved();
  CValue const& r = right.Resolved();
  // An error or typeless operand makes every comparison false, even == with itself, so a false <
  // does not imply >=.
  if (!IsValid(l) || !IsValid(r)) return false;
  // One string is enough to compare as texts: 10 < "9" holds, because '1' sorts before '9'.
  if (l.m_enType == VT_STR || r.m_enType == VT_STR) return texts(l.AsString(false).compare(r.AsString(false)));
  if (IsNumber(l) && IsNumber(r)) return numbers(l.m_dValue, r.m_dValue);
  return false;
}

}  // namespace

CValue CValue::operator+(CValue const& right) const { return Arithmetic(*this, right, kAddTable, Add); }

bool CValue::SumAppends(CValue const& right) const
{
  CValue const& l = Resolved();
  CValue const& r = right.Resolved();
  if (l.m_enType != VT_STR || r.m_enType == VT_NON || r.m_enType == VT_ERR) return false;
  // Asks the same table as operator+, so both agree on when texts are joined. A container on the
  // right is no append, since the sum would leave the text unchanged.
  return kAddTable[OperandOf(l)][OperandOf(r)].action == Cell::kConcat;
}

void CValue::AppendSum(CValue const& right)
{
  CValue& l = Resolved();
  CValue const& r = right.Resolved();
  // Taken as a separate text before the target grows, since right may resolve to the same value,
  // as in s + s.
  const std::string text = r.AsString(false);
  const auto added = static_cast<std::int64_t>(text.size());
  // Both bounds are tested before anything changes, so an exception leaves the text and the total
  // as they were. Only the added bytes are admitted, as the present text is already counted.
  CheckValueBound(static_cast<std::int64_t>(l.m_sValue.size()) + added);
  Admit(added);
  l.m_sValue += text;
  // Admit only tests; text that grows in place has to be added to the total here.
  m_nAllHeld += added;
  l.m_bData = l.m_bData || r.m_bData;
  l.m_nValue = 0;
  l.m_dValue = 0;
  // The sum is a new text: it is no notice, no continued line, no number of the system's.
  l.m_bNotice = false;
  l.m_bContinued = false;
  l.m_bNumberText = false;
}

CValue CValue::operator-(CValue const& right) const { return Arithmetic(*this, right, kSubTable, Subtract); }

CValue CValue::operator*(CValue const& right) const { return Arithmetic(*this, right, kMulTable, Multiply); }

CValue CValue::operator/(CValue const& right) const { return Arithmetic(*this, right, kDivTable, Divide); }

CValue CValue::operator%(CValue const& right) const { return Arithmetic(*this, right, kModTable, Remainder); }

// Shares the table of *, so a string operand fails with the message for multiplications.
CValue CValue::Pow(CValue const& right) const { return Arithmetic(*this, right, kMulTable, Power); }

CValue CValue::operator-() const
{
  CValue const& v = Resolved();
  switch (v.m_enType) {
    case VT_NON: return Failure(kTypeless);
    case VT_ERR: return v;
    case VT_INT:
    case VT_FLT: {
      CValue result(v);
      // Widened first, since negating -2147483648 overflows in 32 bits. Both number fields must
      // change: comparisons read m_dValue, Truth reads m_nValue.
      result.m_nValue = static_cast<int>(-std::int64_t{v.m_nValue});
      result.m_dValue = -v.m_dValue;
      return result;
    }
    // Containers end here as well as strings, whereas the binary operators hand a container on the
    // left back unchanged unless a string on the right makes them fail.
    default: return Failure(kNegation);
  }
}

bool CValue::operator&&(CValue const& right) const
{
  CValue const& l = Resolved();
  CValue const& r = right.Resolved();
  // An overloaded && does not short-circuit: the right operand is evaluated even when the left is
  // false.
  return IsValid(l) && IsValid(r) && Truth(l) && Truth(r);
}

bool CValue::operator||(CValue const& right) const
{
  CValue const& l = Resolved();
  CValue const& r = right.Resolved();
  // Both sides must carry a value: a true left operand with a typeless or error right one still
  // gives false.
  return IsValid(l) && IsValid(r) && (Truth(l) || Truth(r));
}

// False for typeless and error values too, so a false result does not prove the operand true.
bool CValue::operator!() const { return IsValid(Resolved()) && !Truth(Resolved()); }

bool CValue::operator==(CValue const& right) const
{
  return Compare(*this, right, [](int c) { return c == 0; }, NearlyEqual);
}

bool CValue::operator<(CValue const& right) const
{
  return Compare(*this, right, [](int c) { return c < 0; }, [](double a, double b) { return a < b; });
}

bool CValue::operator>(CValue const& right) const
{
  return Compare(*this, right, [](int c) { return c > 0; }, [](double a, double b) { return a > b; });
}

bool CValue::operator<=(CValue const& right) const
{
  // The ordering relations are exact while == has a tolerance: for 1.0 and 1.0000001 both == and <
  // hold, and >= does not.
  return Compare(*this, right, [](int c) { return c <= 0; }, [](double a, double b) { return a <= b; });
}

bool CValue::operator>=(CValue const& right) const
{
  return Compare(*this, right, [](int c) { return c >= 0; }, [](double a, double b) { return a >= b; });
}
