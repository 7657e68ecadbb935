#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/Debugger.h"
#include "script/Expression.h"
#include "script/Interpreter.h"
#include "support/Nested.h"
#include "support/ScriptRun.h"

namespace {

using Strings = std::vector<std::string>;

const std::string kAt = "test.cr(7) : ";
const std::string kAfterInfo = "; INFO: #after ist abgelaufen!";
const std::string kNextInfo = "; INFO: #next ist abgelaufen!";

struct Case {
  const char* line;
  Strings lines;
  /// The meta line afterwards; null when it stays as it was.
  const char* text;
  Strings placed;
};

void Check(const Case& c, CVariableMap& locals)
{
  const MetaLineRun run = RunMetaLine(c.line, locals);
  EXPECT_EQ(run.lines, c.lines) << c.line;
  EXPECT_EQ(run.text, c.text ? c.text : c.line) << c.line;
  EXPECT_EQ(g_placedMessages, c.placed) << c.line;
  EXPECT_TRUE(g_bareMessages.empty()) << c.line;
}

void Check(const Case& c)
{
  CVariableMap locals;
  Check(c, locals);
}

TEST(ControlCommand, IfAndElse)
{
  const Case cases[] = {
      {"// #if 1 { a } else { b }", {"a "}, nullptr, {}},
      {"// #if 0 { a } else { b } : c", {"b ", "c "}, nullptr, {}},
      {"// #if 0.5 { a } #else { b }", {"b "}, nullptr, {}},
      {"// #if '' { a } else { b }", {"b "}, nullptr, {}},
      {"// #if 'x' { a }", {"a "}, nullptr, {}},
      // A failed condition runs neither block.
      {"// #if 1/0 { a } else { b }", {}, nullptr, {kAt + "FEHLER: Ausdruck ungueltig '1/0': Division durch Null."}},
      {"// #if $nix { a }", {}, nullptr, {kAt + "FEHLER: Unbekannte Variable '$nix'!"}},
      // An error inside an operand fails the condition: no operator turns it into an answer.
      {"// #if 'a'-1==0 { a } else { b }", {}, nullptr,
       {kAt + "FEHLER: Ausdruck ungueltig ''a'-1==0': Strings koennen nicht in Subtraktionen verwendet werden."}},
      {"// #if 'x'+$nix=='x' { a } else { b }", {}, nullptr,
       {kAt + "FEHLER: Ausdruck ungueltig ''x'+$nix=='x'': Operation mit typlosem Operanden: '$nix' hat keinen Wert."}},
      {"// #if 1||$nix+0<100 { a } else { b }", {}, nullptr,
       {kAt + "FEHLER: Ausdruck ungueltig '1||$nix+0<100': Operation mit typlosem Operanden: '$nix' hat keinen Wert."}},
      {"// #if !('a'-1) { a } else { b }", {}, nullptr,
       {kAt + "FEHLER: Ausdruck ungueltig '!('a'-1)': Strings koennen nicht in Subtraktionen verwendet werden."}},
      // A typeless operand compares as false.
      {"// #if $nix<1 { a } else { b }", {"b "}, nullptr, {}},
      // A token that is no expression counts as true.
      {"// #if #x { a }", {"a "}, nullptr, {}},
      {"// #if 1 { #if 0 { x } else { y } }", {"y "}, nullptr, {}},
      {"// #if 1 a : b", {"b "}, nullptr, {kAt + "FEHLER: '{' zu Beginn eines Komandoblocks erwartet!"}},
      // Without its block the statement ends at the next ':', whatever the condition's value.
      {"// #if '' D : NACH", {"NACH "}, nullptr, {kAt + "FEHLER: '{' zu Beginn eines Komandoblocks erwartet!"}},
      {"// #if ':' D : NACH", {"NACH "}, nullptr, {kAt + "FEHLER: '{' zu Beginn eines Komandoblocks erwartet!"}},
      {"// #if '}' D : NACH", {"NACH "}, nullptr, {kAt + "FEHLER: '{' zu Beginn eines Komandoblocks erwartet!"}},
      {"// #forever '{' x : NACH", {"NACH "}, nullptr, {kAt + "FEHLER: '{' zu Beginn eines Komandoblocks erwartet!"}},
      {"// #if 0 { a } else b", {}, nullptr, {kAt + "FEHLER: '{' zu Beginn eines Komandoblocks erwartet!"}},
      // A block that nothing closes runs nothing.
      {"// #if 1 { a", {}, nullptr, {kAt + "FEHLER: '}' am Ende eines Komandoblocks erwartet!"}},
      {"// #if", {}, nullptr, {}},
  };
  for (const Case& c : cases) Check(c);
}

TEST(ControlCommand, ForeverRunsOnceAndOpensNoLoop)
{
  const Case cases[] = {
      {"// #forever { a } : b", {"a ", "b "}, nullptr, {}},
      {"// #forever { #break : a }", {"a "}, nullptr, {kAt + "FEHLER: #break ausserhalb von Schleifen benutzt!"}},
      {"// #continue", {}, nullptr, {kAt + "FEHLER: #continue ausserhalb von Schleifen benutzt!"}},
  };
  for (const Case& c : cases) Check(c);
}

TEST(ControlCommand, CountersInTheMetaLine)
{
  const Case cases[] = {
      {"// #after 1 { MACHE }", {kAfterInfo, "MACHE "}, "; #after 0 { MACHE }", {}},
      {"// #after 3 { MACHE }", {}, "// #after 2 { MACHE }", {}},
      // A count that cannot come round is named, and nothing changes.
      {"// #after 0 { x }", {}, nullptr, {kAt + "FEHLER: Zaehler von #after muss mindestens 1 sein, nicht 0!"}},
      {"// #after -2 { x }", {}, nullptr, {kAt + "FEHLER: Zaehler von #after muss mindestens 1 sein, nicht -2!"}},
      {"// #every 0 1 { x }", {}, nullptr, {kAt + "FEHLER: Periode von #every muss mindestens 1 sein, nicht 0!"}},
      {"// #every -2 1 { x }", {}, nullptr, {kAt + "FEHLER: Periode von #every muss mindestens 1 sein, nicht -2!"}},
      // Only the "//" that opens the line turns it into a comment.
      {"// a : #after 1 { x }", {"a ", kAfterInfo, "x "}, "// a : #after 0 { x }", {}},
      {"// #every 3 1 { x }", {"x "}, "// #every 3 3 { x }", {}},
      {"// #every 3 2 { x }", {}, "// #every 3 1 { x }", {}},
      {"// #every 3 0 { x }", {}, nullptr, {kAt + "FEHLER: Zaehler von #every muss mindestens 1 sein, nicht 0!"}},
      {"// #next 2 { x }", {"x "}, "// #next 1 { x }", {}},
      {"// #next 0 { x }", {kNextInfo}, "// #next 0 { x }", {}},
      // A counter that is missing or is no number is named; the line stays
      // as written and nothing of its block runs.
      {"// #after", {}, nullptr, {kAt + "FEHLER: #after ohne Zaehler: erwartet wird '#after <Zaehler> { ... }'!"}},
      {"// #after { LERNE Taktik } : NACH",
       {"NACH "},
       nullptr,
       {kAt + "FEHLER: #after ohne Zaehler: erwartet wird '#after <Zaehler> { ... }'!"}},
      {"// #every 3 { LERNE Ausdauer }",
       {},
       nullptr,
       {kAt + "FEHLER: #every ohne Zaehler: erwartet wird '#every <Periode> <Zaehler> { ... }'!"}},
      {"// #every { x } 1 { y }",
       {},
       nullptr,
       {kAt + "FEHLER: #every ohne Periode: erwartet wird '#every <Periode> <Zaehler> { ... }'!"}},
      {"// #next { ARBEITE }", {}, nullptr, {kAt + "FEHLER: #next ohne Zaehler: erwartet wird '#next <Zaehler> { ... }'!"}},
      {"// #next 'zwei' { x }", {}, nullptr, {kAt + "FEHLER: Zaehler von #next ist keine Zahl: 'zwei'!"}},
      {"// #every 'drei' 1 { x }", {}, nullptr, {kAt + "FEHLER: Periode von #every ist keine Zahl: 'drei'!"}},
      {"// #after '2' { x }", {}, "// #after 1 { x }", {}},
      {"// #after x=1 { x } : NACH",
       {"NACH "},
       nullptr,
       {kAt + "FEHLER: Ausdruck ungueltig 'x=1': Ein '=' in einer Bedingung weist nichts zu, verglichen wird mit "
              "'=='."}},
      // The comment after the statements stays as written.
      {"// #after 3 { LERNE Taktik }   ; Notiz: spaeter ", {}, "// #after 2 { LERNE Taktik } ; Notiz: spaeter ", {}},
      {"// #after 1 { x } ; Notiz", {kAfterInfo, "x "}, "; #after 0 { x } ; Notiz", {}},
      // A counter's block that lacks a brace neither runs nor counts: the
      // line stays for the player to mend, "//" and all.
      {"// #every 3 1 { ; jede dritte Runde }", {}, nullptr, {kAt + "FEHLER: '}' am Ende eines Komandoblocks erwartet!"}},
      {"//#after 1 { LERNE Taktik}", {}, nullptr, {kAt + "FEHLER: '}' am Ende eines Komandoblocks erwartet!"}},
      // The "}" stands alone: the statement it ends fails before it runs.
      {"//#after 1 {LERNE Taktik }", {}, nullptr, {kAt + "FEHLER: Unerwartetes '}' gefunden!"}},
      {"// #after 3 '' : NACH", {"NACH "}, nullptr, {kAt + "FEHLER: '{' zu Beginn eines Komandoblocks erwartet!"}},
      // A line with a separator error keeps what it holds, blanks and all,
      // but for the counters: its tokens may not be what the player meant.
      {"// #next 2 { x } y : z",
       {"x ", "z "},
       "// #next 1 { x } y : z",
       {kAt + "FEHLER: Fehlendes ':' als Befehlstrenner oder ueberzaehlige Parameter!"}},
      {"// #every 2 2 { } : }", {}, nullptr, {kAt + "FEHLER: Unerwartetes '}' gefunden!"}},
      {"// #after 1 { LERNE Taktik } extra",
       {kAfterInfo, "LERNE Taktik "},
       "; #after 0 { LERNE Taktik } extra",
       {kAt + "FEHLER: Fehlendes ':' als Befehlstrenner oder ueberzaehlige Parameter!"}},
      // An expiring "#after" keeps its words, whatever the blanks.
      {"//#after 1 { x } extra", {kAfterInfo, "x "}, ";#after 0 { x } extra",
       {kAt + "FEHLER: Fehlendes ':' als Befehlstrenner oder ueberzaehlige Parameter!"}},
      {"  //  #after 1   {  x }  extra ;  Notiz ",
       {kAfterInfo, "x "},
       "  ;  #after 0   {  x }  extra ;  Notiz ",
       {kAt + "FEHLER: Fehlendes ':' als Befehlstrenner oder ueberzaehlige Parameter!"}},
      {"// #every 3 1 { LERNE Taktik } extra",
       {"LERNE Taktik "},
       "// #every 3 3 { LERNE Taktik } extra",
       {kAt + "FEHLER: Fehlendes ':' als Befehlstrenner oder ueberzaehlige Parameter!"}},
      // The tokens left over are skipped with their block.
      {"// #after 1 { LERNE Taktik } #else { ARBEITE }",
       {kAfterInfo, "LERNE Taktik "},
       "; #after 0 { LERNE Taktik } #else { ARBEITE }",
       {kAt + "FEHLER: Fehlendes ':' als Befehlstrenner oder ueberzaehlige Parameter!"}},
      // A counter that fails counts nothing: the block is skipped and the
      // player's text stays as written.
      {"// #after $x+ { LERNE Taktik }",
       {},
       nullptr,
       {kAt + "FEHLER: Ausdruck ungueltig '$x+': Syntaktischer Fehler."}},
      {"// #next $x+ { x } : y", {"y "}, nullptr, {kAt + "FEHLER: Ausdruck ungueltig '$x+': Syntaktischer Fehler."}},
      {"// #every 2 $nix { x }", {}, nullptr, {kAt + "FEHLER: Unbekannte Variable '$nix'!"}},
  };
  for (const Case& c : cases) Check(c);
}

TEST(ControlCommand, CountersInVariables)
{
  CVariableMap locals;
  locals["$n"] = CValue(1);
  locals["$e"] = CValue(1);
  CExpression::m_coVars["$g"] = CValue(2);
  Check({"// #after $n { x }", {kAfterInfo, "x "}, nullptr, {}}, locals);
  Check({"// #next $g { x } : #every 5 $e { y }", {"x ", "y "}, nullptr, {}}, locals);
  EXPECT_EQ(locals["$n"].m_nValue, 0);
  EXPECT_EQ(locals["$e"].m_nValue, 5);
  EXPECT_EQ(CExpression::m_coVars["$g"].m_nValue, 1);
}

TEST(ControlCommand, ReturnAndAssertInAMetaLine)
{
  const Case cases[] = {
      {"// #return : a", {"a "}, nullptr, {kAt + "FEHLER: #return direkt im Zug verwendet!"}},
      {"// #return 5 : a", {"a "}, nullptr, {kAt + "FEHLER: #return <expr> ausserhalb von Funktionen benutzt!"}},
      {"// #assert 0", {}, nullptr, {kAt + "#assert fehlgeschlagen!"}},
      {"// #assert '' 'leer' : a", {"a "}, nullptr, {kAt + "#assert fehlgeschlagen: leer"}},
      {"// #assert 1 'gut' : a", {"a "}, nullptr, {}},
      {"// #assert 1/0", {}, nullptr, {kAt + "FEHLER: Ausdruck ungueltig '1/0': Division durch Null."}},
  };
  for (const Case& c : cases) Check(c);
}

// Line numbers of the procedures below matter for their messages.
const char* const kProcedures = R"(#proc Zaehle
{
  $i=0
  #while $i<5 {
    $i=$i+1
    #if $i==2 { #continue }
    #if $i==4 { #break }
    $i
  }
  ENDE $i
}
#proc Echt
{
  #while 1.5 { JA : #break }
  #while 0.5 { NEIN }
  #while 1/0 { NEIN }
  #while '3 Aepfel' { TEXT : #break }
}
#proc OhneBlock
{
  #while 1 x
  WEITER
}
#proc Literal
{
  #after 1 { A }
  #every 2 2 { B }
  #next 0 { C }
}
#proc Brich
{
  #break
}
#proc Schleife
{
  $i=0
  #while $i<2 {
    $i=$i+1
    #call Brich
  }
  $i
}
#proc Zurueck
{
  VOR
  #return
  NACH
}
#proc MitWert
{
  #return 5
  NACH
}
#proc Zaehlerfehler
{
  $w='abc' : $n=2
  #after $w { A }
  #every 2 $n=1 { B }
  $i=0
  #while $i<2 {
    #next 1/0 { C } : D
    $i=$i+1
  }
  E $n
}
)";

TEST(ControlCommand, WhileWithBreakAndContinue)
{
  ASSERT_TRUE(LoadScript(kProcedures));
  RecordScriptMessages();
  EXPECT_EQ(RunHook("Zaehle"), (Strings{"1 ", "3 ", "ENDE 4 "}));
  EXPECT_EQ(RunHook("Echt"), (Strings{"JA ", "TEXT "}));
  EXPECT_EQ(g_placedMessages, Strings{"<test>(16) : FEHLER: Ausdruck ungueltig '1/0': Division durch Null."});
}

TEST(ControlCommand, WhileWithoutBlockDoesNotRepeatForever)
{
  ASSERT_TRUE(LoadScript(kProcedures));
  RecordScriptMessages();
  EXPECT_EQ(RunHook("OhneBlock"), Strings{"WEITER "});
  EXPECT_EQ(g_placedMessages, Strings{"<test>(21) : FEHLER: '{' zu Beginn eines Komandoblocks erwartet!"});
}

// A loop in a meta line is refused as its message says: neither its
// condition nor its block runs, and the line goes on after it.
TEST(ControlCommand, WhileInAMetaLineIsRefused)
{
  const std::string refused = kAt + "FEHLER: #while ist nur in Prozeduren erlaubt!";
  CVariableMap locals;
  locals["$i"] = CValue(0);
  Check({"// #while $i<2 { $i=$i+1 : $i }", {}, nullptr, {refused}}, locals);
  Check({"// #if 1 { $x=0 } : #while $x<3 { ARBEITE : $x=$x+1 } : NACH", {"NACH "}, nullptr, {refused}}, locals);
  Check({"// #while 1 { #if 0 { } }", {}, nullptr, {refused}}, locals);
  Check({"// #if 1 { #while $i<2 { $i=$i+1 } : IN } : NACH", {"IN ", "NACH "}, nullptr, {refused}}, locals);
  EXPECT_EQ(locals["$i"].m_nValue, 0);
}

TEST(ControlCommand, LiteralCountersInAProcedureCannotBeKept)
{
  ASSERT_TRUE(LoadScript(kProcedures));
  RecordScriptMessages();
  EXPECT_EQ(RunHook("Literal"), (Strings{kAfterInfo, "A ", kNextInfo}));
  // Reported at the line of the token read last: the separator or "}" after the block.
  EXPECT_EQ(g_placedMessages, (Strings{"<test>(27) : FEHLER: In Prozeduren sind fuer #after nur Variable erlaubt!",
                                       "<test>(28) : FEHLER: In Prozeduren sind fuer #every nur Variable erlaubt!",
                                       "<test>(29) : FEHLER: In Prozeduren sind fuer #next nur Variable erlaubt!"}));
}

// A counter that is no number, an assignment or fails skips its statement
// and block, at the top of a procedure and in a loop; nothing is assigned.
TEST(ControlCommand, FailedCountersSkipTheirStatementInAProcedure)
{
  ASSERT_TRUE(LoadScript(kProcedures));
  RecordScriptMessages();
  EXPECT_EQ(RunHook("Zaehlerfehler"), (Strings{"D ", "D ", "E 2 "}));
  const std::string assign =
      "FEHLER: Ausdruck ungueltig '$n=1': Ein '=' in einer Bedingung weist nichts zu, verglichen wird mit '=='.";
  EXPECT_EQ(g_placedMessages, (Strings{"<test>(57) : FEHLER: Zaehler von #after ist keine Zahl: 'abc'!",
                                       "<test>(58) : " + assign,
                                       "<test>(61) : FEHLER: Ausdruck ungueltig '1/0': Division durch Null.",
                                       "<test>(61) : FEHLER: Ausdruck ungueltig '1/0': Division durch Null."}));
}

TEST(ControlCommand, LoopDepthBelongsToTheActivation)
{
  ASSERT_TRUE(LoadScript(kProcedures));
  RecordScriptMessages();
  EXPECT_EQ(RunHook("Schleife"), Strings{"2 "});
  const std::string error = "<test>(32) : FEHLER: #break ausserhalb von Schleifen benutzt!";
  EXPECT_EQ(g_placedMessages, (Strings{error, error}));
}

TEST(ControlCommand, ReturnInAProcedure)
{
  ASSERT_TRUE(LoadScript(kProcedures));
  RecordScriptMessages();
  EXPECT_EQ(RunHook("Zurueck"), Strings{"VOR "});
  EXPECT_EQ(RunHook("MitWert"), Strings{"NACH "});
  EXPECT_EQ(g_placedMessages, Strings{"<test>(51) : FEHLER: #return <expr> ausserhalb von Funktionen benutzt!"});
  EXPECT_TRUE(g_coCallStack.empty());
}

const char* const kCallees = R"(#proc Setze &$n
{
  $n=4
}
#proc Wert $n
{
  $n=4
}
#proc Text &$s
{
  $s='a\'b\\c:d;e f\10'
}
#proc Liste &$l
{
  $l=[1,2,3]
}
#proc Eins $a
{
  $a ARG[1] ARG.SIZE
}
#proc Zwei $a &$b
{
  $a $b
}
#proc Alle &...
{
  ARG[0]=7
}
#proc Rest $a ...
{
  ARG[1]=7
}
#func Funktion
{
}
)";

TEST(ControlCommand, CallWritesReferenceParametersBack)
{
  ASSERT_TRUE(LoadScript(kCallees));
  const Case cases[] = {
      {"// #call Setze 5", {}, "// #call Setze 4", {}},
      {"// #call Setze 5 ; Notiz", {}, "// #call Setze 4 ; Notiz", {}},
      {"// #call Wert 5", {}, "// #call Wert 5", {}},
      {"// #call Liste 0", {}, "// #call Liste '[3 Elements]'", {}},
      {"// #call Alle 1 2", {}, "// #call Alle 7 2", {}},
      {"// #call Rest 1 2", {}, "// #call Rest 1 2", {}},
      {"// #call Text 'x'", {}, "// #call Text 'a\\'b\\\\c:d;e f\\010'", {}},
      // After a syntax error only a counter changes the line.
      {"// #after 3 { x } y : #call Setze 5",
       {},
       "// #after 2 { x } y : #call Setze 5",
       {kAt + "FEHLER: Fehlendes ':' als Befehlstrenner oder ueberzaehlige Parameter!"}},
  };
  for (const Case& c : cases) Check(c);
}

TEST(ControlCommand, WrittenBackTextReadsBackAsTheValue)
{
  ASSERT_TRUE(LoadScript(kCallees));
  const std::string text = RunMetaLine("// #call Text 'x'").text;
  const MetaLineRun again = RunMetaLine("// GIB " + text.substr(std::string("// #call Text ").size()));
  EXPECT_EQ(again.lines, Strings{"GIB a'b\\c:d;e f\n "});
}

TEST(ControlCommand, CallWritesIntoVariablesGivenAsArguments)
{
  ASSERT_TRUE(LoadScript(kCallees));
  CVariableMap locals;
  locals["$g"] = CValue(1);
  Check({"// #call Setze $g", {}, "// #call Setze $g", {}}, locals);
  EXPECT_EQ(locals["$g"].m_nValue, 4);
}

// A message names the line of the call, not the line of the token after it.
TEST(ControlCommand, CallMessagesNameTheLineOfTheCall)
{
  ASSERT_TRUE(LoadScript("#proc Ruft\n{\n  #call Gibtsnicht 1\n  NACH\n  #if 1 {\n    #call Zwei 1\n  }\n}\n"
                         "#proc Zwei $a $b\n{\n}\n"));
  RecordScriptMessages();
  EXPECT_EQ(RunHook("Ruft"), Strings{"NACH "});
  EXPECT_EQ(g_placedMessages, (Strings{"<test>(3) : FEHLER: Unbekannte Prozedur 'Gibtsnicht'!",
                                       "<test>(6) : Warnung: Zu wenig Argumente fuer Prozedur 'Zwei'!"}));
}

TEST(ControlCommand, CallArgumentCountsAndWrongNames)
{
  ASSERT_TRUE(LoadScript(kCallees));
  const Case cases[] = {
      {"// #call Eins 1 9 8",
       {"1 9 3 "},
       "// #call Eins 1 9 8",
       {kAt + "Warnung: Ueberzaehliges Argument '9' fuer Prozedur 'Eins'!",
        kAt + "Warnung: Ueberzaehliges Argument '8' fuer Prozedur 'Eins'!"}},
      {"// #call Zwei 1", {"1 0 "}, "// #call Zwei 1", {kAt + "Warnung: Zu wenig Argumente fuer Prozedur 'Zwei'!"}},
      // No warning for a procedure with extra arguments; $a is 0 and there is no ARG[1].
      {"// #call Rest", {}, "// #call Rest", {"<test>(31) : FEHLER: Ausdruck ungueltig 'ARG[1]=7': Index oder Key ungueltig."}},
      {"// #call Unbekannt 1", {}, nullptr, {kAt + "FEHLER: Unbekannte Prozedur 'Unbekannt'!"}},
      {"// #call Funktion",
       {},
       nullptr,
       {kAt + "FEHLER: Funktion '#func Funktion' kann nicht mit #call aufgerufen werden!"}},
  };
  for (const Case& c : cases) Check(c);
  EXPECT_TRUE(g_coCallStack.empty());
}

TEST(ControlCommand, EndlessCallsAreStopped)
{
  ASSERT_TRUE(LoadScript("#proc Selbst $n\n{\n  $m=$n+1\n  #call Selbst $m\n  $n\n}\n"));
  const MetaLineRun run = RunMetaLine("// #call Selbst 1");
  // The depth fails the whole chain: no call gets to its line after the call.
  EXPECT_TRUE(run.lines.empty());
  EXPECT_EQ(g_placedMessages,
            Strings{"<test>(4) : FEHLER: Zu tief verschachtelte Aufrufe, '#call Selbst' wird nicht ausgefuehrt!"});
  EXPECT_TRUE(g_coCallStack.empty());
}

// A loop whose block cannot run at the nesting limit ends: nothing would
// change what its condition reads.
TEST(ControlCommand, LoopWhoseBlockIsSkippedEnds)
{
  // Should it loop on, the limit ends it.
  g_nLimitRuntime = 1;
  const std::string deep = Nested("#if 1 {\n", "$i=0\n#while $i<1 { $i=$i+1 }\nNACH $i", "\n}", kMaxNesting - 1);
  ASSERT_TRUE(LoadScript("#proc Tief\n{\n" + deep + "\n}\n"));
  RecordScriptMessages();
  EXPECT_EQ(RunHook("Tief"), Strings{"NACH 0 "});
  EXPECT_EQ(g_placedMessages, Strings{"<test>(" + std::to_string(kMaxNesting + 3) +
                                      ") : FEHLER: Zu tief verschachtelte Bloecke und Aufrufe, der Block wird "
                                      "uebersprungen!"});
}

TEST(ControlCommand, DeepBlocksAndCallsAreStoppedTogether)
{
  // Either would run the stack out: a procedure that calls itself from deep
  // blocks, below the call limit, and blocks nested in one procedure.
  const std::string recursive = Nested("#if 1 { ", "#if $n>0 { #call Tief $n-1 }", " }", 60);
  const std::string deep = Nested("#if 1 {\n", "X", "\n}", 50000);
  ASSERT_TRUE(LoadScript("#proc Tief $n\n{\n  " + recursive + "\n}\n#proc Aufrufe\n{\n  #call Tief 900 : NACH\n}\n" +
                         "#proc Bloecke\n{\n" + deep + "\nNACH\n}\n"));
  const std::string message = " : FEHLER: Zu tief verschachtelte Bloecke und Aufrufe, der Block wird uebersprungen!";
  RecordScriptMessages();
  EXPECT_EQ(RunHook("Aufrufe"), Strings{"NACH "});
  EXPECT_EQ(g_placedMessages, Strings{"<test>(3)" + message});
  EXPECT_TRUE(g_coCallStack.empty());
  // The hook's body is the first level; the "#if" on line 10 + n opens level n + 1.
  RecordScriptMessages();
  EXPECT_EQ(RunHook("Bloecke"), Strings{"NACH "});
  EXPECT_EQ(g_placedMessages, Strings{"<test>(" + std::to_string(kMaxNesting + 10) + ")" + message});
}

}  // namespace
