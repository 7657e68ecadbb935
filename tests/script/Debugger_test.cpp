#include "script/Debugger.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "foundation/Flags.h"
#include "foundation/Output.h"
#include "foundation/RegExp.h"
#include "script/Expression.h"
#include "script/ScriptExceptions.h"
#include "support/ScriptRun.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"
#include "template/ErrorCallback.h"

namespace {

using Strings = std::vector<std::string>;

// Line 5 switches the debugger on; Q is called from line 8.
const char* const kScript = R"(#proc P
{
$a=1
$b=2
#trace 2
$a=$a+1
X $a
#call Q 5
Y
}
#proc Q $p
{
Z $p
}
)";

const std::string kSeparator = "----------------------------------------\n";
const std::string kAtLine6 = "\n" + kSeparator +
                             "File: <test>(6)\n"
                             "$a=$a+1\n"
                             "$a               (int): 1\n"
                             "$b               (int): 2\n"
                             "> ";

// Runs the hook P of the script in a pseudo-terminal with the debugger's
// input typed ahead; all that the terminal showed, and the hook's lines.
std::string Session(const std::string& input, const char* script = kScript,
                    const std::function<void()>& prepare = [] {})
{
  return RunInTerminal(
      24, 80,
      [&] {
        prepare();
        LoadScript(script);
        const std::vector<std::string> lines = RunHook("P");
        std::string shown = "[";
        for (const std::string& line : lines) shown += line + "|";
        COutput::TWrite("console", shown + "]\n");
      },
      input);
}

TEST(Debugger, HelpVariablesAndExpressions)
{
  const std::string help =
      "Metaskript-Debugger Befehlsliste:\n"
      "---------------------------------\n"
      "b [exp] Abbruchbedingungen anzeigen oder setzen\n"
      "bd n    Abbruchbedingung <n> loeschen\n"
      "e exp   Ausdruck <exp> auswerten und Ergebnis anzeigen\n"
      "g       Globals-Information auflisten\n"
      "l       Ohne Trace bis zum Verlassen des Kontextes fortfahren\n"
      "n [n]   Einen (bzw. <n>) Schritt(e) ausfuehren, Aufrufe ueberspringen\n"
      "q       Debugger beenden und ohne Trace fortfahren\n"
      "q!      Debugger beenden und weitere #trace ignorieren\n"
      "r       Ausfuehrung mit Trace fortsetzen\n"
      "s [n]   Einen (bzw. <n>) Schritt(e) in der Ausfuehrung fortsetzen\n"
      "v       Ausgeben des lokalen Kontextes\n"
      "w       Ausgeben des Call-Stacks\n";
  EXPECT_EQ(Session("?\nHELP\nxyz\n\n   \nv\ne $a*10\ne 'a b'\ne\ne 1/0\nq\n"),
            kAtLine6 + help + "> " + help + "> Unbekannter Befehl! (?=Hilfe)\n> > > " +
                "$a               (int): 1\n"
                "$b               (int): 2\n"
                "> Ergebnis         (int): 10\n"
                "> Ergebnis         (str): a b\n"
                "> Ausdruck fehlt!\n"
                "> Fehler in Ausdruck: Division durch Null.\n"
                "> [X 2 |Z 5 |Y |]\n");
}

TEST(Debugger, StepsAndStepsOverCalls)
{
  // s: line 6 runs, line 7 is shown; n 2: lines 8 and 9 of this activation
  // are shown, Q's line is not.
  EXPECT_EQ(Session("s\nw\nn 2\nq\n"),
            kAtLine6 + kSeparator +
                "File: <test>(7)\n"
                "X $a\n"
                "$a               (int): 2\n"
                "$b               (int): 2\n"
                "> 0:  #proc P\n"
                "> " +
                kSeparator +
                "File: <test>(8)\n"
                "#call Q 5\n"
                "$a               (int): 2\n"
                "$b               (int): 2\n" +
                kSeparator +
                "File: <test>(9)\n"
                "Y\n"
                "$a               (int): 2\n"
                "$b               (int): 2\n"
                "> [X 2 |Z 5 |Y |]\n");
}

TEST(Debugger, StepsIntoACallAndOutOfIt)
{
  EXPECT_EQ(Session("s 0\ns\ns\nw\nl\nq\n"),
            kAtLine6 + kSeparator +
                "File: <test>(7)\n"
                "X $a\n"
                "$a               (int): 2\n"
                "$b               (int): 2\n"
                "> " +
                kSeparator +
                "File: <test>(8)\n"
                "#call Q 5\n"
                "$a               (int): 2\n"
                "$b               (int): 2\n"
                "> " +
                kSeparator +
                "File: <test>(13)\n"
                "Z $p\n"
                "$p               (int): 5\n"
                "> 0:  #proc Q 5\n"
                "1:  #proc P\n"
                "> " +
                // Back in P after the call: the debugger stops again.
                kSeparator +
                "File: <test>(9)\n"
                "Y\n"
                "$a               (int): 2\n"
                "$b               (int): 2\n"
                "> [X 2 |Z 5 |Y |]\n");
}

TEST(Debugger, BreakConditions)
{
  EXPECT_EQ(Session("b\nb $a==2\nb $b>5\nb\nbd 0\nbd 3\nbd\nb x y\nbd 2\nq\nbd 1\nq\n"),
            kAtLine6 +
                "> Als 1. Abbruchbedingung gesetzt.\n"
                "> Als 2. Abbruchbedingung gesetzt.\n"
                ">  1: $a==2\n"
                " 2: $b>5\n"
                "> Ungueltige Nummer fuer Abbruchbedingung!\n"
                "> Ungueltige Nummer fuer Abbruchbedingung!\n"
                "> Falsche Parameterzahl!\n"
                "> Zu viele Parameter!\n"
                "> Abbruchbedingung aus Liste geloescht.\n"
                "> " +
                // Line 6 made $a 2: the condition stops the run at line 7.
                kSeparator +
                "File: <test>(7)\n"
                "X $a\n"
                "Ausnahme duch Abbruchbedingung 1: $a==2\n"
                "$a               (int): 2\n"
                "$b               (int): 2\n"
                "> Abbruchbedingung aus Liste geloescht.\n"
                "> [X 2 |Z 5 |Y |]\n");
}

TEST(Debugger, GlobalsThenTheSameStatementAgain)
{
  EXPECT_EQ(Session("g\nr\n", kScript, [] { CExpression::m_coVars["$welt"] = CValue("rund"); }),
            kAtLine6 +
                "$welt            (str): rund\n"
                "> " +
                // r: every further statement is traced.
                kSeparator + "File: <test>(7)\nX $a\n$a               (int): 2\n$b               (int): 2\n" +
                kSeparator + "File: <test>(8)\n#call Q 5\n$a               (int): 2\n$b               (int): 2\n" +
                kSeparator + "File: <test>(13)\nZ $p\n$p               (int): 5\n" + kSeparator +
                "File: <test>(9)\nY\n$a               (int): 2\n$b               (int): 2\n"
                "[X 2 |Z 5 |Y |]\n");
}

TEST(Debugger, QuitForGoodIgnoresLaterTrace)
{
  const char* script = "#proc P\n{\n#trace 2\nA\n#trace 2\nB\n}\n";
  EXPECT_EQ(Session("q!\n", script), "\n" + kSeparator + "File: <test>(4)\nA\n> [A |B |]\n");
}

// Standard input away from the terminal is as good as its end: the
// debugger asks nothing and ends.
TEST(Debugger, EndOfInputLeavesTheDebugger)
{
  const std::string shown = Session("", kScript, [] { dup2(open("/dev/null", O_RDONLY), 0); });
  std::string expected = kAtLine6;
  expected.erase(expected.size() - 2);  // no prompt
  EXPECT_EQ(shown, expected + "Ende der Eingabe, der Debugger wird beendet.\n[X 2 |Z 5 |Y |]\n");
}

TEST(Debugger, AnErrorStopsTheRunUnderOptionEt)
{
  const char* script = "#proc P\n{\nA\n$x=1/0\nB\n}\n";
  const std::string shown = Session("q\n", script, [] {
    g_pfErrorFunc = PravlinErrorMsg;
    g_coFlags.insert(32);
  });
  EXPECT_EQ(shown,
            "<test>(4) : FEHLER: Ausdruck ungueltig '$x=1/0': Division durch Null.\n"
            "\n" +
                kSeparator + "File: <test>(5)\nB\n> [A |; <test>(4) : FEHLER: Ausdruck ungueltig '$x=1/0': Division durch "
                             "Null.\n|B |]\n");
}

TEST(Trace, BlocksOfAProcedureAndOfAMetaLine)
{
  const TempDir dir;
  const std::string console = dir.Path("console.txt");
  COutput::SetTarget("console", new COutput(console, true));
  const std::string cr = dir.Write("meta.cr", "EINHEIT 7\nCOMMANDS\n\"// #trace 1 : $c=3 : C $c\"\n");
  ASSERT_TRUE(LoadScript("#proc P\n{\n#trace 1\nA\n#notrace\nB\n}\n"));
  RunHook("P");
  CMetaCommand line("// #trace 1 : $c=3 : C $c", 3, false, false);
  line.m_sFile = cr;
  CValArray out;
  CMCI cursor;
  CVariableMap locals;
  line.RunScript(cursor, locals, nullptr, out, 0);
  CMetaCommand lost("// #trace 1 : D", 4, false, false);
  lost.m_sFile = dir.Path("fehlt.cr");
  CVariableMap none;
  CMCI other;
  lost.RunScript(other, none, nullptr, out, 0);
  // Still tracing: both statements of the program without its file.
  const std::string missing = kSeparator + "File: " + dir.Path("fehlt.cr") + "(4)\nAuf die Datei '" +
                              dir.Path("fehlt.cr") + "' kann nicht zugegriffen werden!\n";
  EXPECT_EQ(Contents(console), "\n" + kSeparator + "File: <test>(4)\nA\n" + kSeparator +
                                   "File: <test>(5)\n#notrace\n" + kSeparator + "File: " + cr + "(3)\n" +
                                   "\"// #trace 1 : $c=3 : C $c\"\n" + kSeparator + "File: " + cr + "(3)\n" +
                                   "\"// #trace 1 : $c=3 : C $c\"\n$c               (int): 3\n" +
                                   missing + missing);
}

TEST(Trace, RestrictedModeRefusesTheTrace)
{
  g_coFlags.insert(52);
  const MetaLineRun run = RunMetaLine("// #trace 2 : x");
  EXPECT_EQ(run.lines, Strings{"x "});
  EXPECT_EQ(g_placedMessages, Strings{"test.cr(7) : FEHLER: #trace ist im Restricted-Modus deaktiviert!"});
  EXPECT_EQ(CMetaCommand::g_nTrace, 0);
}

TEST(Trace, WithoutAConsoleNothingIsTraced)
{
  g_coFlags.insert(35);
  const MetaLineRun run = RunMetaLine("// #trace 2 : x : y");
  EXPECT_EQ(run.lines, (Strings{"x ", "y "}));
  EXPECT_EQ(CMetaCommand::g_nTrace, 2);
}

TEST(RunTimeLimit, EndlessLoopEndsWithTheTimeout)
{
  ASSERT_TRUE(LoadScript("#proc P\n{\n#while 1\n{\n}\n}\n"));
  g_nLimitRuntime = 1;
  // The limit is wall time; what the loop may cost is bounded in processor
  // time, which a loaded machine does not stretch.
  const std::clock_t start = std::clock();
  int seconds = -1;
  try {
    RunHook("P");
  } catch (const CTimeoutException& timeout) {
    seconds = timeout.m_nSeconds;
  }
  EXPECT_GE(seconds, 2);
  EXPECT_LT(std::clock() - start, 30 * CLOCKS_PER_SEC);
}

// Between two of the statement loop's looks at the clock, one statement
// may double a long text or copy a container, a name may be drawn a
// thousand times and a text have a million matches replaced: these look at
// the clock at once.
TEST(RunTimeLimit, LongTextsContainersAndNamesLookAtTheClockAtOnce)
{
  const CValue large(std::string(64 * 1024, 'x'));
  CExpression::SetGlobal("$gross", &large, false);
  ASSERT_TRUE(LoadScript("#proc Kurz\n{\n$t=substr($gross,0,65535)\n}\n#proc Lang\n{\n$t=$gross\n}\n"
                         "#proc Liste\n{\n$t=[1]\n}\n#proc Name\n{\n$t=xname('[a|b]',1)\n}\n"
                         "#proc Ersetzen\n{\n$t=change('abc','b','x')\n}\n"));
  g_nLimitRuntime = 1;
  g_nStartTime = std::time(nullptr) - 10;
  const std::pair<const char*, bool> cases[] = {
      {"Kurz", false}, {"Lang", true}, {"Liste", true}, {"Name", true}, {"Ersetzen", true}, {"Kurz", false},
  };
  for (const auto& [hook, stops] : cases) {
    bool timedOut = false;
    try {
      RunHook(hook);
    } catch (const CTimeoutException&) {
      timedOut = true;
    }
    EXPECT_EQ(timedOut, stops) << hook;
  }
}

// The limit counts from the first statement: work before it (a pattern
// replaced while the configuration is read) neither starts the clock nor
// stops at it.
TEST(RunTimeLimit, WorkBeforeTheFirstStatementLeavesTheClockAlone)
{
  g_nLimitRuntime = 1;
  std::string text = "abc";
  EXPECT_TRUE(CRegExp::Replace(text, "b", "x"));
  CheckRuntimeWithin();
  EXPECT_EQ(g_nStartTime, 0);
  EXPECT_FALSE(RuntimePassed());
}

// Loading the scripts is script work: the limit holds while they load. The
// databases built after it are not: the clock stands then, and goes on with
// the seconds it had.
TEST(RunTimeLimit, HoldsWhileTheScriptsLoadAndStandsAfterwards)
{
  g_nLimitRuntime = 1;
  StartRuntimeClock();
  g_nStartTime -= 10;
  EXPECT_THROW(LoadScript("#const A 1\n#const B 2\n"), CTimeoutException);
  PauseRuntimeClock();
  EXPECT_EQ(g_nStartTime, 0);
  EXPECT_NO_THROW(CheckRuntimeWithin());
  StartRuntimeClock();
  EXPECT_TRUE(RuntimePassed());
}

}  // namespace
