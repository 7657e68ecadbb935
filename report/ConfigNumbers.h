#pragma once
// Numbers in configuration chapters whose reader does not fix their type.

#include <string>

#include "foundation/ConfigFile.h"
#include "foundation/Value.h"

class CBlockBase;

/// How far a number may lie from a whole number and still count as one.
constexpr double kConfigTolerance = 0.00001;

/// Field i as the integer when its integer and real readings differ by at
/// most kConfigTolerance, else as the real. An integer beyond the int range stays a
/// real, which keeps its size.
CValue ConfigNumber(const CConfigFile& file, unsigned int i);

/// Whether a field's text begins like a number: '+', '-' or a digit.
bool IsNumeric(const std::string& text);

/// Stores the named numbers from field p on (a number, then its name) on the
/// block and returns the field after them.
unsigned int ReadNamedNumbers(const CConfigFile& file, unsigned int p, CBlockBase& into);
