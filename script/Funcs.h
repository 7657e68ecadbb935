#pragma once
// The built-in functions of script expressions, found by their exact name.
// The file and process rows are in ScriptFiles.h.

#include <map>
#include <string>
#include <vector>

#include "script/Expression.h"

/// The rows, closed by a row with a null name.
extern CExpression::FUNCTION Funcs[];
/// The rows by name.
extern std::map<std::string, CExpression::FUNCTION*> g_cpoFunctionMap;

/// Fills g_cpoFunctionMap from Funcs while it is empty.
void FillFunctionMap();
/// The row of the name, compared with case; null when there is none.
const CExpression::FUNCTION* FindFunction(const std::string& name);

/// An error value with the message: how every row reports a failure.
CValue FuncError(const char* message);

// Numbers, bits and kinds.
CValue FAnd(CExpression* expression, std::vector<CValue>& arguments);
CValue FOr(CExpression* expression, std::vector<CValue>& arguments);
CValue FXor(CExpression* expression, std::vector<CValue>& arguments);
CValue FNot(CExpression* expression, std::vector<CValue>& arguments);
CValue FAbs(CExpression* expression, std::vector<CValue>& arguments);
CValue FSign(CExpression* expression, std::vector<CValue>& arguments);
CValue FCeil(CExpression* expression, std::vector<CValue>& arguments);
CValue FFloor(CExpression* expression, std::vector<CValue>& arguments);
CValue FFloat(CExpression* expression, std::vector<CValue>& arguments);
CValue FInt(CExpression* expression, std::vector<CValue>& arguments);
/// sqrt(val): an error value below 0.
CValue FSqrt(CExpression* expression, std::vector<CValue>& arguments);
CValue FExp(CExpression* expression, std::vector<CValue>& arguments);
/// log(val), log10(val): an error value for 0 and below.
CValue FLog(CExpression* expression, std::vector<CValue>& arguments);
CValue FLog10(CExpression* expression, std::vector<CValue>& arguments);
/// antoi(val, base): the text read as a number in the base, as strtol does.
CValue FAntoi(CExpression* expression, std::vector<CValue>& arguments);
/// itoan(val, base): the integer written in the base.
CValue FItoan(CExpression* expression, std::vector<CValue>& arguments);
/// typeof(val): the number of the value's kind.
CValue FTypeOf(CExpression* expression, std::vector<CValue>& arguments);
CValue FIsNothing(CExpression* expression, std::vector<CValue>& arguments);

// Texts and patterns.
/// length(val): the length of the text; 0 for a typeless value.
CValue FLength(CExpression* expression, std::vector<CValue>& arguments);
CValue FFlatten(CExpression* expression, std::vector<CValue>& arguments);
CValue FEquals(CExpression* expression, std::vector<CValue>& arguments);
CValue FToLower(CExpression* expression, std::vector<CValue>& arguments);
CValue FToUpper(CExpression* expression, std::vector<CValue>& arguments);
/// substr(val, pos, num): negative pos and num count from the end.
CValue FSubStr(CExpression* expression, std::vector<CValue>& arguments);
/// match(val, regx): 1 or 0; leaves the match, the texts before and after it, the last group and
/// each group in the caller's variables.
CValue FMatch(CExpression* expression, std::vector<CValue>& arguments);
CValue FBefore(CExpression* expression, std::vector<CValue>& arguments);
CValue FAfter(CExpression* expression, std::vector<CValue>& arguments);
CValue FCrop(CExpression* expression, std::vector<CValue>& arguments);
/// change(val, regx, rep): every match replaced by the rule rep.
CValue FChange(CExpression* expression, std::vector<CValue>& arguments);

// The world model, chance and time.
/// LocalUnit(idx): the number of a unit of the current region, as text.
CValue FGetUnitOfRegion(CExpression* expression, std::vector<CValue>& arguments);
CValue FRandom(CExpression* expression, std::vector<CValue>& arguments);
/// time(): processor milliseconds, without the time spent at the console.
CValue FTime(CExpression* expression, std::vector<CValue>& arguments);
/// xname(rne, maxrep): a random name from the rule that is no unit's or region's name yet.
CValue FXName(CExpression* expression, std::vector<CValue>& arguments);
