/*
 * Calls script functions along the different ways into them: directly through DoUserFunction, from
 * expressions in a meta line, from a procedure run as a hook, and as the filter of an output
 * channel. The fixture loads one script text that the tests share. They check the returned value
 * or error value, the messages, and that the global call stack is empty again once a call is over,
 * whether it succeeded or not.
 */
#include "script/UserFunction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Output.h"
#include "foundation/RunState.h"
#include "script/Interpreter.h"
#include "support/ScriptRun.h"
#include "support/TempDir.h"

namespace {

using Strings = std::vector<std::string>;

const char* const kFunctions = R"(#func Summe $a $b
{
  #return $a+$b
}
#func Leer
{
}
#func Zuweisung $x
{
  $RETURN=$x*2
}
#func Viele $a ...
{
  $RETURN=ARG.SIZE*10+ARG[2]
}
#proc Prozedur
{
}
#func Innen $a $b
{
  #assert 0
  #return ARG.SIZE
}
#proc Aussen $x
{
  $y=Innen($x,'b')
  $y
}
#func Filter $zeile
{
  #return '<'+$zeile+'>'
}
#proc ZuWenig
{
  #message 'F1='+Summe(1)
  Summe(1)
}
)";

class UserFunction : public testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(LoadScript(kFunctions)); }

  // Takes the arguments by value, so the call works on its own vector and the constant case tables
  // stay as they are.
  static bool Run(const std::string& name, std::vector<CValue> arguments, CValue& result)
  {
    return DoUserFunction(name, arguments, &result);
  }
};

TEST_F(UserFunction, ReturnsItsValue)
{
  CValue result;
  EXPECT_TRUE(Run("Summe", {CValue(1), CValue(2)}, result));
  EXPECT_EQ(result.m_nValue, 3);
  EXPECT_TRUE(Run("Zuweisung", {CValue(21)}, result));
  EXPECT_EQ(result.m_nValue, 42);
  // Neither "#return" nor "$RETURN": an empty value.
  EXPECT_TRUE(Run("Leer", {}, result));
  // The result still held 42 from the call before; a function without a value must clear it, not
  // leave it.
  EXPECT_EQ(result.m_enType, VT_NON);
  EXPECT_TRUE(g_coCallStack.empty());
}

TEST_F(UserFunction, WrongCallsGiveErrorValues)
{
  struct Case {
    const char* name;
    std::vector<CValue> arguments;
    const char* error;
  };
  const Case cases[] = {
      {"Summe", {CValue(1), CValue(2), CValue("drei")}, "Ueberzaehliges Argument 'drei' fuer Funktion 'Summe'!"},
      {"Summe", {CValue(1)}, "Zu wenig Argumente fuer Funktion 'Summe'!"},
      {"Prozedur", {}, "Die Prozedur '#proc Prozedur' kann nicht als Funktion aufgerufen werden!"},
  };
  for (const Case& c : cases) {
    CValue result;
    EXPECT_FALSE(Run(c.name, c.arguments, result)) << c.error;
    EXPECT_EQ(result.m_enType, VT_ERR) << c.error;
    EXPECT_EQ(result.AsString(false), c.error);
  }
  // An unknown name also returns false but leaves the result alone, which sets it apart from a
  // function that exists and was called wrongly: that one gives a VT_ERR value.
  CValue untouched(7);
  EXPECT_FALSE(Run("Unbekannt", {CValue(1)}, untouched));
  EXPECT_EQ(untouched.m_nValue, 7);
  EXPECT_TRUE(g_coCallStack.empty());
}

// The reason a function cannot run is the message, wherever its call stands.
TEST_F(UserFunction, WrongCallIsReportedWithItsReason)
{
  RecordScriptMessages();
  RunHook("ZuWenig");
  // Both lines are reported, so the first failure does not end the procedure. Each message quotes
  // its whole expression, not just the failing call.
  EXPECT_EQ(g_placedMessages,
            (Strings{"<test>(35) : FEHLER: Ausdruck ungueltig ''F1='+Summe(1)': Zu wenig Argumente fuer Funktion "
                     "'Summe'!",
                     "<test>(36) : FEHLER: Ausdruck ungueltig 'Summe(1)': Zu wenig Argumente fuer Funktion 'Summe'!"}));
}

TEST_F(UserFunction, VariadicFunctionTakesItsSurplusArguments)
{
  CValue result;
  EXPECT_TRUE(Run("Viele", {CValue(1), CValue(2), CValue(3)}, result));
  // ARG counts from zero and includes the named $a: three arguments give 3*10, and ARG[2] is the
  // third one, 3.
  EXPECT_EQ(result.m_nValue, 33);
}

TEST_F(UserFunction, ExistsOnlyForFunctions)
{
  EXPECT_TRUE(ExistUserFunction("Summe"));
  EXPECT_FALSE(ExistUserFunction("Prozedur"));
  EXPECT_FALSE(ExistUserFunction("Unbekannt"));
}

std::vector<Strings> g_coStacks;
// The constant exists only for the call that initialises it; it has to follow g_coStacks, as the
// variables of a file are initialised in their order.
[[maybe_unused]] const bool kStacksKept = KeepRunState(g_coStacks);
// Copies the stack at the moment of the error, because its entries are gone once the calls return.
void RecordStack(void*, const char*) { g_coStacks.push_back(g_coCallStack); }

TEST_F(UserFunction, CallStackHoldsEveryActiveCall)
{
  g_pfErrorFunc = RecordStack;
  CVariableMap locals;
  CMetaCommand program("// #call Aussen 1", 7, false, false);
  CValArray out;
  CMCI cursor;
  program.RunScript(cursor, locals, nullptr, out, 0);
  // The failing "#assert 0" in Innen triggers the one recording, with the outermost call first and
  // the arguments as values: $x appears as 1. Innen then goes on and returns its argument count,
  // the 2 in the output.
  EXPECT_EQ(g_coStacks, std::vector<Strings>{(Strings{"#proc Aussen 1", "#func Innen 1 b"})});
  EXPECT_EQ(Lines(out), Strings{"2 "});
  EXPECT_TRUE(g_coCallStack.empty());
}

TEST_F(UserFunction, ExpressionsCallScriptFunctions)
{
  // The same "+" adds numbers and joins texts, so one function gives 3 and ab.
  EXPECT_EQ(RunMetaLine("// Summe(1,2) Summe('a','b')").lines, Strings{"3 ab "});
}

/// What the channel "pravlin" prints of the text through that filter.
std::string Filtered(const std::string& function, const char* text)
{
  TempDir dir;
  const std::string path = dir.Path("vorlage.txt");
  COutput::SetTarget("pravlin", new COutput(path, CFileMode::Kept, COutputGuard::TemplateLines));
  COutput::SetFilter("pravlin", function);
  COutput::TWrite("pravlin", text);
  // Released, with the unfinished line that the template's guard holds.
  COutput::SetTarget("pravlin", new COutput(stdout, CStreamMode::Direct, COutputGuard::TemplateLines));
  return Contents(path);
}

TEST_F(UserFunction, OutputFilterRunsThroughTheInterpreter)
{
  // The filter gets each line with its newline, so the closing ">" lands at the start of the next
  // line. The last one stays an unfinished line until the target is released.
  EXPECT_EQ(Filtered("Filter", "a\nb\n"), "<a\n><b\n>");
}

TEST_F(UserFunction, ProcedureAsOutputFilterIsSwitchedOff)
{
  RecordScriptMessages();
  // The line on which the filter fails is not lost, and the single message shows that the second
  // line no longer goes through it.
  EXPECT_EQ(Filtered("Prozedur", "a\nb\n"), "a\nb\n");
  EXPECT_EQ(g_bareMessages, Strings{"FEHLER: Fehler in Ausgabefilter 'Prozedur', Filter wird abgeschaltet: Die "
                                    "Prozedur '#proc Prozedur' kann nicht als Funktion aufgerufen werden!"});
}

}  // namespace
