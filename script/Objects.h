#pragma once
// The object names through which scripts read the world model.

#include <string>

#include "script/Expression.h"

/// The rows, closed by a row with a null name.
extern CExpression::OBJECTS Objects[];

/// The first row whose name IsEqual the name; null when there is none.
const CExpression::OBJECTS* FindObject(const std::string& name);
