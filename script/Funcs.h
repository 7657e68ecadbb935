#pragma once
// The built-in functions of script expressions, found by their exact name.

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

/// antoi(val, base): the text read as a number in the base, as strtol does.
CValue FAntoi(CExpression* expression, std::vector<CValue>& arguments);
/// itoan(val, base): the integer written in the base.
CValue FItoan(CExpression* expression, std::vector<CValue>& arguments);
/// length(val): the length of the text; 0 for a typeless value.
CValue FLength(CExpression* expression, std::vector<CValue>& arguments);
