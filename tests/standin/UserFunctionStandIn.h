#pragma once
// Script functions that stand in for the interpreter in these tests.
//   "Echo": returns its one argument.
//   "Bracket": returns "<" + argument + ">".
//   "Empty": returns "".
//   "Broken": fails with the error value "kaputt".
//   "length": returns "eigene", in place of the built-in of that name.
// A test may define more in g_coStandInFunctions. Any other name is no function.

#include <functional>
#include <map>
#include <string>
#include <vector>

class CValue;

/// Name and first argument of every call, in order.
struct StandInCall {
  std::string name;
  std::string argument;
  bool operator==(const StandInCall&) const = default;
};
extern std::vector<StandInCall> g_coStandInCalls;

/// A function of a test: the arguments in, the "$RETURN" out; false for a failed call.
using StandInFunction = std::function<bool(std::vector<CValue>& arguments, CValue& result)>;
/// The functions a test defines, by name.
extern std::map<std::string, StandInFunction> g_coStandInFunctions;
