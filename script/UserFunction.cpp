#include "script/UserFunction.h"

#include <cstdlib>

#include "foundation/Value.h"
#include "script/CallFrame.h"
#include "script/Debugger.h"
#include "script/Funcs.h"
#include "script/Interpreter.h"
#include "script/ScriptBase.h"
#include "script/ScriptExceptions.h"

// Only these two functions live here: a program may bring its own
// definitions instead, and the linker then leaves this file out.

namespace {

/// The locals of a call: each argument as "#ARG1" and on, the parameters,
/// "#ARG0" and "$RETURN", and the call's entry of the call stack. False with
/// the error in result when the arguments do not fit the function. Apart
/// from the call itself, so that its temporaries stay off the stack of a
/// function that calls itself.
bool BindArguments(const std::string& name, const CMetaCommand& function, const std::vector<CValue>& arguments,
                   CVariableMap& locals, std::string& stack, CValue* result)
{
  // A variadic function takes its surplus arguments as "#call" does.
  const bool variadic = function.HeaderCount() < 0;
  const int parameters = std::abs(function.HeaderCount()) - 1;
  stack = "#func " + name;
  const int count = static_cast<int>(arguments.size());
  for (int i = 1; i <= count; ++i) {
    const CValue& argument = arguments[i - 1];
    locals["#ARG" + std::to_string(i)] = argument;
    stack += " " + argument.AsString(false);
    if (i <= parameters) {
      locals[function.ParameterName(i)] = argument;
    } else if (!variadic) {
      result->Error(
          ("Ueberzaehliges Argument '" + argument.AsString(false) + "' fuer Funktion '" + name + "'!").c_str());
      return false;
    }
  }
  locals["#ARG0"] = CValue(count);
  if (count < parameters) {
    result->Error(("Zu wenig Argumente fuer Funktion '" + name + "'!").c_str());
    return false;
  }
  locals["$RETURN"] = CValue();
  return true;
}

}  // namespace

bool DoUserFunction(const std::string& name, std::vector<CValue>& arguments, CValue* result)
{
  CMetaCommand* function = g_oScriptBase.FindProc(name);
  if (!function) {
    // The name of a built-in, or the message for a name that none bears.
    if (FindFunction(name)) return false;
    const std::string hint = g_oScriptBase.CaseHint(name);
    if (!hint.empty()) result->Error(("Unbekannte Funktion: " + name + "!" + hint).c_str());
    return false;
  }
  if (!function->m_bFunction) {
    result->Error(("Die Prozedur '#proc " + name + "' kann nicht als Funktion aufgerufen werden!").c_str());
    return false;
  }
  CVariableMap locals;
  std::string stack;
  if (!BindArguments(name, *function, arguments, locals, stack, result)) return false;
  const CSavedOutput saved;
  CMCI cursor;
  const CCallFrame frame(stack);
  const CCallStackEntry entry(std::move(stack));
  try {
    function->SubBlock(cursor, locals, true, nullptr, *_pcoCmd, std::abs(function->HeaderCount()) + 1);
  } catch (const CReturnException& returned) {
    locals["$RETURN"] = returned.m_oValue;
    StepOut(cursor);
  }
  *result = locals["$RETURN"];
  return true;
}

bool ExistUserFunction(const std::string& name)
{
  const CMetaCommand* function = g_oScriptBase.FindProc(name);
  return function && function->m_bFunction;
}
