#pragma once
// Calls into the functions of the loaded scripts; the interpreter defines them.

#include <string>
#include <vector>

class CValue;

/// Runs the script function of that name with the arguments; its "$RETURN"
/// goes to result. False when there is no such function or it cannot be
/// called; result may then hold an error value.
bool DoUserFunction(const std::string& name, std::vector<CValue>& arguments, CValue* result);
/// Whether the loaded scripts define a function ("#func") of that name.
bool ExistUserFunction(const std::string& name);
