#include "script/Interpreter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/UserFunction.h"
#include "support/ScriptRun.h"
#include "support/ValueBuilders.h"

namespace {

using Strings = std::vector<std::string>;

using Case = MetaLineCase;

void Check(const Case& c) { CheckMetaLine(c); }

const std::string kAt = "test.cr(7) : ";

TEST(StatementLoop, OrderLines)
{
  const Case cases[] = {
      {"// MACHE Schwert", {"MACHE Schwert "}, {}, {}},
      {"// 'a|b' 2.7 x", {"a\"b 2 x "}, {}, {}},
      {"// a '' b", {"a  b "}, {}, {}},
      {"// X { a : b } Y", {"X { a : b } Y "}, {}, {}},
      {"// a : b", {"a ", "b "}, {}, {}},
      {"// a::b", {"a ", "b "}, {}, {}},
      {"// $x=3 : $x $x", {"3 3 "}, {}, {}},
      {"// GIB 1/0 x", {"; GIB 1/0 x "}, {kAt + "FEHLER: Ausdruck ungueltig '1/0': Division durch Null."}, {}},
      {"// 1/0 x : y", {"y "}, {kAt + "FEHLER: Ausdruck ungueltig '1/0': Division durch Null."}, {}},
      {"// GIB $nix", {"GIB $nix "}, {kAt + "FEHLER: Unbekannte Variable '$nix'!"}, {}},
  };
  for (const Case& c : cases) Check(c);
}

TEST(StatementLoop, StructureErrors)
{
  const Case cases[] = {
      {"// } a", {}, {kAt + "FEHLER: Unerwartetes '}' gefunden!"}, {}},
      {"// #foo a : b", {"b "}, {}, {kAt + "FEHLER: '#foo' ist kein gueltiger Befehl!"}},
      {"// #include x : b",
       {"b "},
       {},
       {kAt + "FEHLER: '#include' Ist nicht innerhalb von Bloecken erlaubt! Vermutlich fehlt davor ein "
              "schliessendes '}'."}},
      {"// { a : b", {"b "}, {}, {kAt + "FEHLER: Unerwarteter Beginn eines Befehlsblocks!"}},
      {"// #if 1 { a } x : b",
       {"a ", "b "},
       {kAt + "FEHLER: Fehlendes ':' als Befehlstrenner oder ueberzaehlige Parameter!"},
       {}},
      // The command reported already: the rest is skipped silently.
      {"// #break x : b", {"b "}, {kAt + "FEHLER: #break ausserhalb von Schleifen benutzt!"}, {}},
  };
  for (const Case& c : cases) Check(c);
}

// Report text that a token gives is shown in the order line: it never
// becomes a command, a block or a statement separator.
TEST(StatementLoop, ReportTextIsNeverStructure)
{
  const Case cases[] = {
      {"// $t 1 { a }", {"#if 1 { a } "}, {}, {}},
      {"// $t 0 { a } : b", {"#if 0 { a } ", "b "}, {}, {}},
      {"// $t x : b", {"#if x ", "b "}, {}, {}},
      {"// x $brace y : b", {"x } y ", "b "}, {}, {}},
      {"// x $colon y", {"x : y "}, {}, {}},
      {"// $brace y", {"} y "}, {}, {}},
  };
  for (const Case& c : cases) {
    CVariableMap locals{{"$t", ReportText("#if")}, {"$brace", ReportText("}")}, {"$colon", ReportText(":")}};
    const MetaLineRun run = RunMetaLine(c.line, locals);
    EXPECT_EQ(run.lines, c.lines) << c.line;
    EXPECT_EQ(g_placedMessages, c.placed) << c.line;
    EXPECT_EQ(g_bareMessages, c.bare) << c.line;
  }
}

TEST(StatementLoop, EveryStatementCounts)
{
  const int before = g_nStepCount;
  RunMetaLine("// a : b : #if 1 { c : d }");
  EXPECT_EQ(g_nStepCount - before, 5);
}

const char* const kHooks = R"(#proc OnUnit
{
  ZEILE
  #return
  NIE
}
#func Funktion $a
{
  ALS PROZEDUR $a
}
#func Zeile
{
  AUS
  #return 'f'
}
)";

TEST(HookCall, RunsTheDefinitionIntoTheArray)
{
  ASSERT_TRUE(LoadScript(kHooks));
  EXPECT_EQ(RunHook("OnUnit"), Strings{"ZEILE "});
  // A function runs like a procedure, without arguments.
  EXPECT_EQ(RunHook("Funktion"), Strings{"ALS PROZEDUR $a "});
  CValArray out;
  EXPECT_FALSE(CMetaCommand::Call("Fehlt", out));
  EXPECT_TRUE(g_coCallStack.empty());
}

TEST(HookCall, ProcExistsOnlyForProcedures)
{
  ASSERT_TRUE(LoadScript(kHooks));
  EXPECT_TRUE(CMetaCommand::ProcExists("OnUnit"));
  EXPECT_FALSE(CMetaCommand::ProcExists("Funktion"));
  EXPECT_FALSE(CMetaCommand::ProcExists("Fehlt"));
}

TEST(HookCall, OutputArrayOfTheCallerIsBackAfterTheCall)
{
  ASSERT_TRUE(LoadScript(kHooks));
  CValArray* const before = _pcoCmd;
  {
    CValArray header;
    CMetaCommand::Call("OnUnit", header);
  }
  EXPECT_EQ(_pcoCmd, before);
  // A function called from outside any statement writes to that array.
  std::vector<CValue> none;
  CValue result;
  EXPECT_TRUE(DoUserFunction("Zeile", none, &result));
  EXPECT_EQ(_pcoCmd, before);
  EXPECT_EQ(Lines(*before).back(), "AUS ");
}

TEST(HookCall, FunctionInAnOrderLineWritesToItsArray)
{
  ASSERT_TRUE(LoadScript(kHooks));
  EXPECT_EQ(RunMetaLine("// X Zeile() Y").lines, (Strings{"AUS ", "X f Y "}));
}

}  // namespace
