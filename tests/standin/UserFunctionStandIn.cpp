/*
 * Answers the program's lookups and calls of script functions with a few fixed functions and those
 * a test registers. A call of a known name is noted before it runs, so failed calls appear in the
 * list too.
 */
#include "standin/UserFunctionStandIn.h"

#include "foundation/RunState.h"
#include "foundation/Value.h"
#include "script/UserFunction.h"

std::vector<StandInCall> g_coStandInCalls;
std::map<std::string, StandInFunction> g_coStandInFunctions;

namespace {
// A test's functions may capture its fixture: no later test may call them.
[[maybe_unused]] const bool kRunStateKept = KeepRunState(g_coStandInCalls, g_coStandInFunctions);
}  // namespace

bool ExistUserFunction(const std::string& name)
{
  return name == "Echo" || name == "Bracket" || name == "Empty" || name == "Broken" || name == "length" ||
         g_coStandInFunctions.count(name) != 0;
}

bool DoUserFunction(const std::string& name, std::vector<CValue>& arguments, CValue* result)
{
  // An unknown name is not noted and leaves the result untouched.
  if (!ExistUserFunction(name)) return false;
  const std::string argument = arguments.empty() ? "" : arguments[0].AsString(false);
  g_coStandInCalls.push_back({name, argument});
  const auto defined = g_coStandInFunctions.find(name);
  // Looked up before the fixed names, so a test can put its own function in place of "Echo", for
  // example.
  if (defined != g_coStandInFunctions.end()) return defined->second(arguments, *result);
  if (name == "Broken") {
    result->Error("kaputt");
    return false;
  }
  if (name == "length") {
    *result = CValue("eigene");
    return true;
  }
  *result = CValue(name == "Echo" ? argument : name == "Bracket" ? "<" + argument + ">" : "");
  return true;
}
