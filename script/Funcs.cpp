/*
 * Holds the table of built-in script functions, the lookup by name and the numeric, bitwise and
 * type rows. FillFunctionMap indexes the table into a map of pointers, and FindFunction then looks
 * a name up there, so the map has to be filled first. Handlers share one signature: they read
 * their arguments by position and return a fresh CValue, with failures travelling back as error
 * values from FuncError instead of exceptions.
 */
#include "script/Funcs.h"

#include <climits>
#include <cmath>
#include <cstdlib>

#include "foundation/Numbers.h"
#include "foundation/RunState.h"
#include "script/ScriptFiles.h"

// The number in a row is its argument count. Handlers index the arguments without checking the
// size, so it must cover the highest index they read: FAntoi reads arguments[1] and needs 2. New
// rows go before the null row, which ends the loop in FillFunctionMap.
CExpression::FUNCTION Funcs[] = {
    {"LocalUnit", 1, false, FGetUnitOfRegion},
    {"and", 2, false, FAnd},
    {"or", 2, false, FOr},
    {"xor", 2, false, FXor},
    {"not", 1, false, FNot},
    {"abs", 1, false, FAbs},
    {"after", 2, false, FAfter},
    {"antoi", 2, false, FAntoi},
    {"before", 2, false, FBefore},
    {"ceil", 1, false, FCeil},
    {"change", 3, false, FChange},
    {"crop", 2, false, FCrop},
    {"equals", 2, false, FEquals},
    {"flatten", 1, false, FFlatten},
    {"float", 1, false, FFloat},
    {"floor", 1, false, FFloor},
    {"int", 1, false, FInt},
    {"isnothing", 1, false, FIsNothing},
    {"itoan", 2, false, FItoan},
    {"length", 1, false, FLength},
    {"match", 2, false, FMatch},
    {"random", 0, false, FRandom},
    {"sign", 1, false, FSign},
    {"sqrt", 1, false, FSqrt},
    {"substr", 3, false, FSubStr},
    {"time", 0, false, FTime},
    {"tolower", 1, false, FToLower},
    {"toupper", 1, false, FToUpper},
    {"typeof", 1, false, FTypeOf},
    {"xname", 2, false, FXName},
    {"open", 2, true, FOpen},
    {"close", 1, true, FClose},
    {"readline", 1, true, FReadLine},
    {"writeline", 2, true, FWriteLine},
    {"read", 1, true, FReadValue},
    {"write", 2, true, FWriteValue},
    {"status", 1, true, FStatus},
    {"statustext", 1, true, FStatusText},
    {"system", 1, true, FSystem},
    {"exp", 1, false, FExp},
    {"log", 1, false, FLog},
    {"log10", 1, false, FLog10},
    {nullptr, 0, false, nullptr},
};

// Points into Funcs and owns nothing.
std::map<std::string, CExpression::FUNCTION*> g_cpoFunctionMap;

namespace {

// Empty, as in a fresh process, and filled again from the table at its
// first use: a row that a run added is gone.
[[maybe_unused]] const bool kRunStateKept = KeepRunState(g_cpoFunctionMap);

// Base 0 is refused although strtol takes it, as it would then guess the base from the text's
// prefix.
bool IsBase(const CValue& base) { return base.m_nValue >= 2 && base.m_nValue <= 36; }

/// The real of the first argument, as the numeric rows read it.
double Real(const std::vector<CValue>& arguments) { return arguments[0].m_dValue; }

}  // namespace

CValue FuncError(const char* message)
{
  CValue error;
  error.Error(message);
  return error;
}

// A map with any entry is left alone, so repeated calls cost one check. If a name stood twice in
// the table, emplace would keep the earlier row.
void FillFunctionMap()
{
  if (!g_cpoFunctionMap.empty()) return;
  for (CExpression::FUNCTION* row = Funcs; row->m_pcName; ++row) g_cpoFunctionMap.emplace(row->m_pcName, row);
}

// Does not fill the map itself: before FillFunctionMap has run, the result is null even for names
// in the table.
const CExpression::FUNCTION* FindFunction(const std::string& name)
{
  auto found = g_cpoFunctionMap.find(name);
  return found == g_cpoFunctionMap.end() ? nullptr : found->second;
}

// Works on bits, not truth values: and(6, 3) gives 2, and and(1, 2) gives 0 although both are
// nonzero.
CValue FAnd(CExpression*, std::vector<CValue>& arguments) { return CValue(arguments[0].m_nValue & arguments[1].m_nValue); }

CValue FOr(CExpression*, std::vector<CValue>& arguments) { return CValue(arguments[0].m_nValue | arguments[1].m_nValue); }

CValue FXor(CExpression*, std::vector<CValue>& arguments) { return CValue(arguments[0].m_nValue ^ arguments[1].m_nValue); }

// Flips every bit, so not(0) is -1 and not(1) is -2, which is still nonzero.
CValue FNot(CExpression*, std::vector<CValue>& arguments) { return CValue(~arguments[0].m_nValue); }

CValue FAbs(CExpression*, std::vector<CValue>& arguments) { return CValue(std::fabs(Real(arguments))); }

// NaN fails both comparisons and gives 0.
CValue FSign(CExpression*, std::vector<CValue>& arguments)
{
  const double x = Real(arguments);
  return CValue(x < 0 ? -1 : x > 0 ? 1 : 0);
}

// Rounds upwards, also below zero: -2.5 becomes -2, where FFloor gives -3.
CValue FCeil(CExpression*, std::vector<CValue>& arguments) { return CValue(CValue::Truncated(std::ceil(Real(arguments)))); }

CValue FFloor(CExpression*, std::vector<CValue>& arguments)
{
  return CValue(CValue::Truncated(std::floor(Real(arguments))));
}

CValue FFloat(CExpression*, std::vector<CValue>& arguments) { return CValue(Real(arguments)); }

CValue FInt(CExpression*, std::vector<CValue>& arguments) { return CValue(arguments[0].m_nValue); }

CValue FSqrt(CExpression*, std::vector<CValue>& arguments)
{
  // Negated so that NaN, which fails every comparison, is refused as well; 0 passes.
  if (!(Real(arguments) >= 0)) return FuncError("Negativer Parameter fuer 'sqrt(val)'!");
  return CValue(std::sqrt(Real(arguments)));
}

CValue FExp(CExpression*, std::vector<CValue>& arguments) { return CValue(std::exp(Real(arguments))); }

CValue FLog(CExpression*, std::vector<CValue>& arguments)
{
  // Unlike sqrt, 0 is refused too, since its logarithm would be minus infinity.
  if (!(Real(arguments) > 0)) return FuncError("Negativer Parameter fuer 'log(val)'!");
  return CValue(std::log(Real(arguments)));
}

CValue FLog10(CExpression*, std::vector<CValue>& arguments)
{
  if (!(Real(arguments) > 0)) return FuncError("Negativer Parameter fuer 'log10(val)'!");
  return CValue(std::log10(Real(arguments)));
}

CValue FAntoi(CExpression*, std::vector<CValue>& arguments)
{
  if (!IsBase(arguments[1])) return FuncError("Falsche Basis fuer 'antoi(val,base)'!");
  // Reading stops at the first character that is no digit of the base: "12x" in base 10 gives 12,
  // and a text without leading digits gives 0.
  const long number = std::strtol(arguments[0].AsString(false).c_str(), nullptr, arguments[1].m_nValue);
  // Out of range, strtol gives the bound of its type; so does the integer.
  if (number > INT_MAX) return CValue(INT_MAX);
  if (number < INT_MIN) return CValue(INT_MIN);
  // Both bounds are checked by now, so the cast loses nothing.
  return CValue(static_cast<int>(number));
}

CValue FItoan(CExpression*, std::vector<CValue>& arguments)
{
  if (!IsBase(arguments[1])) return FuncError("Falsche Basis fuer 'itoan(val,base)'!");
  return CValue(itoan(arguments[0].m_nValue, arguments[1].m_nValue));
}

// Scripts see the enumerator's number, so reordering the VT_ values changes their results.
CValue FTypeOf(CExpression*, std::vector<CValue>& arguments) { return CValue(static_cast<int>(arguments[0].m_enType)); }

// Tests the type alone, never the content.
CValue FIsNothing(CExpression*, std::vector<CValue>& arguments) { return CValue(arguments[0].m_enType == VT_NON ? 1 : 0); }
