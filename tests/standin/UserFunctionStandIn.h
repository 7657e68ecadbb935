#pragma once
// Script functions that stand in for the interpreter in these tests.
//   "Echo": returns its one argument.
//   "Bracket": returns "<" + argument + ">".
//   "Empty": returns "".
//   "Broken": fails with the error value "kaputt".
//   "length": returns "eigene", in place of the built-in of that name.
// Any other name is no function.

#include <string>
#include <vector>

/// Name and first argument of every call, in order.
struct StandInCall {
  std::string name;
  std::string argument;
  bool operator==(const StandInCall&) const = default;
};
extern std::vector<StandInCall> g_coStandInCalls;
