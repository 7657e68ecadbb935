#include "script/Interpreter.h"

#include <gtest/gtest.h>

#include <algorithm>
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
      {"// 1/0 x : y", {"; 1/0 x ", "y "}, {kAt + "FEHLER: Ausdruck ungueltig '1/0': Division durch Null."}, {}},
      {"// 1/0 : y", {"y "}, {kAt + "FEHLER: Ausdruck ungueltig '1/0': Division durch Null."}, {}},
      {"// GIB $nix", {"; GIB $nix "}, {kAt + "FEHLER: Unbekannte Variable '$nix'!"}, {}},
  };
  for (const Case& c : cases) Check(c);
}

// The message of a failed expression shows what "$(...)" expanded it to:
// the name that was looked up.
TEST(StatementLoop, FailedExpansionShowsTheExpandedName)
{
  RunMetaLine("// $r='Zwerge' : $p=3 : #message $p*Unterhalt_$($r)");
  EXPECT_EQ(g_placedMessages, Strings{kAt + "FEHLER: Ausdruck ungueltig '$p*Unterhalt_$($r)', erweitert "
                                             "'$p*Unterhalt_Zwerge': Strings koennen nicht in Multiplikationen "
                                             "verwendet werden."});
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
      // A mistyped command's block is skipped with it: no follow-on error
      // for its closing brace.
      {"// #afer 3 { LERNE Taktik }", {}, {}, {kAt + "FEHLER: '#afer' ist kein gueltiger Befehl!"}},
      {"// #foo { a { b } c } : d", {"d "}, {}, {kAt + "FEHLER: '#foo' ist kein gueltiger Befehl!"}},
      {"// #if 1 { a } x { y } : b",
       {"a ", "b "},
       {kAt + "FEHLER: Fehlendes ':' als Befehlstrenner oder ueberzaehlige Parameter!"},
       {}},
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

// A line that failed stays as a comment; like a message it is no line of
// the scripts, so it costs the unit none of its orders.
TEST(StatementLoop, FailedOrderLineIsANotice)
{
  RecordScriptMessages();
  CMetaCommand program("// GIB 1/0 x : MACHE 1 + Holz : GIB $nix 5", 7, false, false);
  CValArray out;
  CMCI cursor;
  CVariableMap locals;
  program.RunScript(cursor, locals, nullptr, out, 0);
  EXPECT_EQ(Lines(out), (Strings{"; GIB 1/0 x ", "; MACHE 1 + Holz ", "; GIB $nix 5 "}));
  EXPECT_FALSE(out.HasScriptLines());
  EXPECT_FALSE(out.m_bModified);
}

// A statement that failed, whatever its command, leaves its text and its
// message as comments, no line of the scripts; one that works writes one.
TEST(StatementLoop, FailedStatementLeavesOnlyNotices)
{
  struct Case {
    const char* line;
    Strings lines;
    std::vector<bool> notices;
  };
  const Case cases[] = {
      {"// #message 'Silber '+$foo", {"; 'Silber '+$foo"}, {true}},
      {"// #message 'Silber '+1", {"; Silber 1"}, {false}},
      {"// #message 'a' : #message 'b'+$foo : #message 'c'", {"; a", "; 'b'+$foo", "; c"}, {false, true, false}},
  };
  for (const Case& c : cases) {
    RecordScriptMessages();
    CMetaCommand program(c.line, 7, false, false);
    CValArray out;
    CMCI cursor;
    CVariableMap locals;
    program.RunScript(cursor, locals, nullptr, out, 0);
    EXPECT_EQ(Lines(out), c.lines) << c.line;
    std::vector<bool> notices;
    for (const CValue& line : *out.GetArray()) notices.push_back(line.m_bNotice);
    EXPECT_EQ(notices, c.notices) << c.line;
    EXPECT_EQ(out.m_bModified, !std::all_of(notices.begin(), notices.end(), [](bool n) { return n; })) << c.line;
  }
}

// "//" and the first command are one meta line however the blanks stand
// between them.
TEST(StatementLoop, MetaLineWithoutBlankAfterItsMarker)
{
  const Case cases[] = {
      {"//#after 2 { LERNE Taktik }", {}, {}, {}},
      {"//#after 1 { LERNE Taktik }", {"; INFO: #after ist abgelaufen!", "LERNE Taktik "}, {}, {}},
      {"//#afer 3 { LERNE Taktik }", {}, {}, {kAt + "FEHLER: '#afer' ist kein gueltiger Befehl!"}},
      {"//#TODO", {}, {}, {kAt + "FEHLER: '#TODO' ist kein gueltiger Befehl!"}},
  };
  for (const Case& c : cases) Check(c);
  EXPECT_EQ(RunMetaLine("//#after 2 { LERNE Taktik }").text, "// #after 1 { LERNE Taktik }");
  EXPECT_EQ(RunMetaLine("//#after 1 { LERNE Taktik }").text, "; #after 0 { LERNE Taktik }");
  EXPECT_EQ(RunMetaLine("//#afer 3 { LERNE Taktik }").text, "//#afer 3 { LERNE Taktik }");
}

const char* const kNoBlock = "FEHLER: '{' zu Beginn eines Komandoblocks erwartet!";

// Where a statement stands ('@') in a procedure, the lines the procedure
// then gives after the statement's own, and how often the statement runs.
struct Frame {
  const char* body;
  Strings lines;
  std::size_t runs;
};

// A statement, its message on each run and the lines it gives on each run.
struct Statement {
  const char* text;
  std::string message;
  Strings lines;
};

// Runs each statement in each frame, every pair as a procedure of its own
// in which $n is 5 before the frame; once per test.
void CheckInFrames(const std::vector<Frame>& frames, const std::vector<Statement>& statements)
{
  std::string script;
  struct Expected {
    std::string name;
    std::string message;
    Strings lines;
    const Frame* frame;
  };
  std::vector<Expected> expected;
  for (const Frame& frame : frames) {
    for (const Statement& statement : statements) {
      const std::string name = "P" + std::to_string(expected.size());
      std::string body = frame.body;
      const std::size_t at = body.find('@');
      body.replace(at, 1, statement.text);
      script += "#proc " + name + "\n{\n  $n=5\n";
      const auto line =
          std::count(script.begin(), script.end(), '\n') + std::count(body.begin(), body.begin() + at, '\n') + 1;
      script += body + "}\n";
      Strings lines;
      for (std::size_t run = 0; run < frame.runs; ++run) lines.insert(lines.end(), statement.lines.begin(), statement.lines.end());
      lines.insert(lines.end(), frame.lines.begin(), frame.lines.end());
      expected.push_back({name, "<test>(" + std::to_string(line) + ") : " + statement.message, lines, &frame});
    }
  }
  ASSERT_TRUE(LoadScript(script));
  for (const Expected& e : expected) {
    RecordScriptMessages();
    EXPECT_EQ(RunHook(e.name), e.lines) << e.message << "\n" << e.frame->body;
    EXPECT_EQ(g_placedMessages, Strings(e.frame->runs, e.message)) << e.frame->body;
    EXPECT_TRUE(g_bareMessages.empty()) << e.message;
  }
}

// Runs each statement in a meta line before "NACH $n", with $n 5; the meta
// line stays as it was.
void CheckInMetaLine(const std::vector<Statement>& statements)
{
  for (const Statement& statement : statements) {
    CVariableMap locals{{"$n", CValue(5)}};
    const std::string line = std::string("// ") + statement.text + " : NACH $n";
    const MetaLineRun run = RunMetaLine(line, locals);
    Strings lines = statement.lines;
    lines.push_back("NACH 5 ");
    EXPECT_EQ(run.lines, lines) << line;
    EXPECT_EQ(run.text, line);
    EXPECT_EQ(g_placedMessages, Strings{kAt + statement.message}) << line;
    EXPECT_TRUE(g_bareMessages.empty()) << line;
  }
}

// A statement that fails ends where it ends, the blocks that belong to it
// skipped whole, wherever it stands: the statements after it run, and each
// run of it gives one message.
// A text that a statement appends to grows where it stands; whatever the
// right side holds, the variable ends as the same sum assigned to another
// variable ends, and a sum that fails assigns nothing to either.
TEST(StatementLoop, AppendingToATextGivesWhatTheSumGives)
{
  const char* const sides[] = {
      "$s+'cd'+3",   "$s+$s",      "$s+1.5",       "$s+'c'-'x'",  "$s+'c'=='abc'", "$s+'c'&&0",
      "$s+'x'*2",    "$s+$nix",    "$s+[1]",       "$s+'c'+$nix", "$s+length($s)", "$s",
      "$s+'a'+'b'",  "$s+(1+2)",   "$s+$s+$s",     "$s+'c'-1+'d'", "$s*2+'c'",     "$s^2",
      "$s-1",
  };
  for (const char* start : {"'ab'", "''", "5"}) {
    for (const char* side : sides) {
      CVariableMap locals;
      RunMetaLine(std::string("// $s=") + start + " : $t=" + side, locals);
      const bool failed = !locals.count("$t");
      RunMetaLine(std::string("// $s=") + start + " : $s=" + side, locals);
      const CValue& appended = locals["$s"];
      CVariableMap before;
      RunMetaLine(std::string("// $t=") + start, before);
      const CValue& assigned = failed ? before["$t"] : locals["$t"];
      EXPECT_EQ(appended.m_enType, assigned.m_enType) << start << " " << side;
      EXPECT_EQ(appended.AsString(false), assigned.AsString(false)) << start << " " << side;
    }
  }
}

TEST(StatementLoop, FailedStatementEndsWithItsBlocks)
{
  const std::vector<Frame> frames = {
      {"  @\n  NACH\n", {"NACH "}, 1},
      {"  $i=0\n  #while $i<3 {\n    @\n    $i=$i+1\n  }\n  NACH $i\n", {"NACH 3 "}, 3},
      {"  #if 1 {\n    #forever {\n      @\n      INNEN\n    }\n    MITTE\n  }\n  NACH\n",
       {"INNEN ", "MITTE ", "NACH "},
       1},
  };
  CheckInFrames(frames, {
                            {"#if 1 && 1 { DRIN }", kNoBlock, {}},
                            {"#while $n < 3 { DRIN }", kNoBlock, {}},
                            {"#after $n - 1 { DRIN }", kNoBlock, {}},
                            {"#every 3 $n - 1 { DRIN }", kNoBlock, {}},
                            {"#if 0 { DRIN } else $n { DRIN }", kNoBlock, {}},
                            {"#after $n+ { DRIN }", "FEHLER: Ausdruck ungueltig '$n+': Syntaktischer Fehler.", {}},
                            {"#every 3 $n+ { DRIN }", "FEHLER: Ausdruck ungueltig '$n+': Syntaktischer Fehler.", {}},
                        });
}

// The frames print $n at their end: a condition assigns nothing.
const std::vector<Frame> kConditionFrames = {
    {"  @\n  NACH $n\n", {"NACH 5 "}, 1},
    {"  $i=0\n  #while $i<3 {\n    @\n    $i=$i+1\n  }\n  NACH $n $i\n", {"NACH 5 3 "}, 3},
};

const std::string kCompares = "Ein '=' in einer Bedingung weist nichts zu, verglichen wird mit '=='.";

// A condition that fails to evaluate, or holds a '=', is no answer, true
// or false: the statement ends with all its blocks, nothing is assigned,
// and the run goes on after it.
TEST(StatementLoop, FailedConditionRunsNoBlock)
{
  const std::vector<Statement> conditions = {
      {"#if 1/0 { DRIN } else { SONST }", "FEHLER: Ausdruck ungueltig '1/0': Division durch Null.", {}},
      {"#if $nix { DRIN } #else { SONST }", "FEHLER: Unbekannte Variable '$nix'!", {}},
      {"#if $n=7 { DRIN } else { SONST }", "FEHLER: Ausdruck ungueltig '$n=7': " + kCompares, {}},
      {"#if $n=0 { DRIN } else { SONST }", "FEHLER: Ausdruck ungueltig '$n=0': " + kCompares, {}},
      {"#if $n>1&&$n=7 { DRIN }", "FEHLER: Ausdruck ungueltig '$n>1&&$n=7': " + kCompares, {}},
      {"#if ($n=7) { DRIN }", "FEHLER: Ausdruck ungueltig '($n=7)': " + kCompares, {}},
      {"#ifunit $nix { DRIN } else { SONST }", "FEHLER: Unbekannte Variable '$nix'!", {}},
      {"#ifregion $n=7 { DRIN } else { SONST }", "FEHLER: Ausdruck ungueltig '$n=7': " + kCompares, {}},
  };
  CheckInMetaLine(conditions);
  std::vector<Statement> statements = conditions;
  statements.push_back({"#while 1/0 { DRIN }", "FEHLER: Ausdruck ungueltig '1/0': Division durch Null.", {}});
  statements.push_back({"#while $n=7 { DRIN }", "FEHLER: Ausdruck ungueltig '$n=7': " + kCompares, {}});
  CheckInFrames(kConditionFrames, statements);
}

// A line whose word fails (an unknown variable, an error, an expansion
// that fails) is a comment beside its message, wherever it stands.
TEST(StatementLoop, FailedWordMakesTheLineAComment)
{
  const std::string division = "FEHLER: Ausdruck ungueltig '1/0': Division durch Null.";
  const std::vector<Statement> lines = {
      {"GIB $empfaenger 100 Silber", "FEHLER: Unbekannte Variable '$empfaenger'!", {"; GIB $empfaenger 100 Silber "}},
      {"$empfaenger GIB", "FEHLER: Unbekannte Variable '$empfaenger'!", {"; $empfaenger GIB "}},
      {"MACHE 1/0 Holz", division, {"; MACHE 1/0 Holz "}},
      {"1/0 Holz", division, {"; 1/0 Holz "}},
      {"MACHE $(1/0) Holz", "FEHLER: Ausdruck ungueltig '$(1/0)': Division durch Null.", {"; MACHE $(1/0) Holz "}},
      // A word alone is a failed statement: its message only.
      {"$empfaenger", "FEHLER: Unbekannte Variable '$empfaenger'!", {}},
  };
  CheckInFrames(kConditionFrames, lines);
  CheckInMetaLine(lines);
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
  EXPECT_EQ(RunHook("Funktion"), Strings{"; ALS PROZEDUR $a "});
  CValArray out;
  EXPECT_FALSE(CMetaCommand::Call("Fehlt", out));
  EXPECT_TRUE(g_coCallStack.empty());
}

// A block that nothing closes is reported where the text ends, with the
// line where it opened.
// A body that the end of the file leaves open, as a file cut short does, is
// not loaded: the message names the line of the '{' as the interpreter does.
TEST(HookCall, UnclosedBlockNamesTheLineItOpened)
{
  RecordScriptMessages();
  EXPECT_FALSE(LoadScript("#proc OnInit\n{\n  #if 1 {\n    a\n}\n"));
  EXPECT_EQ(g_bareMessages, (Strings{"<test>(5) : FEHLER: '}' am Ende eines Komandoblocks erwartet! Offen seit "
                                     "Zeile 2."}));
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

namespace {

const char* const kRuleScript = R"(#proc P $x
{
  LERNE Taktik
}
#func Talent
{
  #return 'Taktik'
}
#func Schreibt
{
  AUS
}
#func Nichts $w
{
  #return $w
}
#proc Schleife $w
{
  $i=0
  #while $i<2&&$w { LERNE Taktik : $i=$i+1 }
}
)";

// A meta line, what it must give and how it stands afterwards.
struct RuleCase {
  std::string line;
  Strings lines;
  std::string text;
};

// The statements of a meta line that a failing part ('@') must fail.
const char* const kFailingKinds[] = {
    "LERNE @",
    "#call P @",
    "#if @ { LERNE Taktik } else { ARBEITE }",
    "#if 0 { LERNE Taktik } else { LERNE @ }",
    "#every 2 @ { LERNE Taktik }",
    "#every @ 1 { LERNE Taktik }",
    "#after @ { LERNE Taktik }",
    "#after 1 { LERNE @ }",
    "#every 3 1 { LERNE @ }",
    "#call Schleife @",
    "LERNE Nichts(@)",
    "#tag EINHEIT Notiz @",
    "$x=@ : #if 1 { LERNE $x }",
    "#message @",
    "#warning @",
    "#error @",
    "#table LEFT @",
};

// The ways to fail and the text their message names. A name without a
// value may be passed on (to a function, to a variable) and fails where its
// emptiness is used: "hat keinen Wert" names that place.
struct Way {
  const char* text;
  const char* cause;
  bool passedOn = false;
};
const Way kWays[] = {
    {"1/0", "Division durch Null."},
    {"$nix", "'$nix'", true},
    {"1+$nix*2", "'$nix' hat keinen Wert"},
    {"$n_$('x')", "Unbekannte Variable '$n_x'!", true},
    {"'a'*2+Talent()", "Strings koennen nicht in Multiplikationen verwendet werden."},
    {"$liste[1]", "Unbekannte Variable '$liste'!"},
};

// Whatever a meta line's statement fails by, it writes no order and runs
// nothing it governs: the unit keeps its orders, a counter keeps its count,
// and the message names the cause where it stands.
TEST(FailureRule, AFailedStatementRunsNothing)
{
  ASSERT_TRUE(LoadScript(kRuleScript));
  for (const char* kind : kFailingKinds) {
    for (const Way& way : kWays) {
      std::string line = std::string("// ") + kind;
      line.replace(line.find('@'), 1, way.text);
      const MetaLineRun run = RunMetaLine(line);
      EXPECT_FALSE(run.scriptLines) << line;
      EXPECT_EQ(run.text, line);
      ASSERT_FALSE(g_placedMessages.empty()) << line;
      const bool named = std::any_of(g_placedMessages.begin(), g_placedMessages.end(), [&](const std::string& m) {
        return m.find(way.cause) != std::string::npos ||
               (way.passedOn && m.find("hat keinen Wert!") != std::string::npos);
      });
      EXPECT_TRUE(named) << line << "\n" << g_placedMessages.front();
      EXPECT_TRUE(g_placedMessages.front().starts_with("test.cr(7) : ") ||
                  g_placedMessages.front().starts_with("<test>("))
          << line << "\n" << g_placedMessages.front();
    }
  }
}

// A brace that is missing or stands alone fails the statement it belongs
// to before any part of it runs.
TEST(FailureRule, BrokenBracesRunNothing)
{
  const std::string unclosed = kAt + "FEHLER: '}' am Ende eines Komandoblocks erwartet!";
  const std::string stray = kAt + "FEHLER: Unerwartetes '}' gefunden!";
  const std::string noBlock = kAt + kNoBlock;
  const MetaLineCase cases[] = {
      {"// #if 1 { LERNE Taktik", {}, {unclosed}, {}},
      {"// #if 1 { LERNE Taktik } else { ARBEITE", {}, {unclosed}, {}},
      {"// #if 0 { LERNE Taktik } else { ARBEITE", {}, {unclosed}, {}},
      {"// #if 1 { LERNE Taktik } }", {}, {stray}, {}},
      {"// #if 1 { LERNE Taktik } else", {}, {noBlock}, {}},
      {"// #every 1 1 { LERNE Taktik } }", {}, {stray}, {}},
      {"// #after 1 { LERNE Taktik", {}, {unclosed}, {}},
      {"// LERNE Taktik : #if 1 { ARBEITE } }", {"LERNE Taktik "}, {stray}, {}},
  };
  for (const MetaLineCase& c : cases) {
    const MetaLineRun run = RunMetaLine(c.line);
    EXPECT_EQ(run.lines, c.lines) << c.line;
    EXPECT_EQ(run.text, c.line);
    EXPECT_EQ(g_placedMessages, c.placed) << c.line;
  }
}

// A command whose argument failed does not go on with what was left of it:
// no message of the script's, no cell of a table, no prompt.
TEST(FailureRule, AFailedArgumentGivesOnlyItsMessage)
{
  const std::string division = kAt + "FEHLER: Ausdruck ungueltig '1/0': Division durch Null.";
  const MetaLineCase cases[] = {
      {"// #warning 1/0", {}, {division}, {}},
      {"// #error 1/0", {}, {division}, {}},
      {"// #table LEFT 1/0 : #table 1/0 : #table DUMP", {}, {division, division}, {}},
      {"// #input 1/0 $x", {}, {division}, {}},
      // Only the statement ends: the next one of its block runs.
      {"// #if 1 { #error 1/0 : LERNE Taktik }", {"LERNE Taktik "}, {division}, {}},
  };
  for (const MetaLineCase& c : cases) CheckMetaLine(c);
}

// Beside the failures: the same statements written right give the orders
// meant, with no message.
TEST(FailureRule, CorrectStatementsGiveTheirOrders)
{
  ASSERT_TRUE(LoadScript(kRuleScript));
  const RuleCase cases[] = {
      {"// LERNE Taktik", {"LERNE Taktik "}, "// LERNE Taktik"},
      {"// #call P 1", {"LERNE Taktik "}, "// #call P 1"},
      {"// #if 1 { LERNE Taktik } else { ARBEITE }", {"LERNE Taktik "}, "// #if 1 { LERNE Taktik } else { ARBEITE }"},
      {"// #if 0 { LERNE Taktik } else { ARBEITE }", {"ARBEITE "}, "// #if 0 { LERNE Taktik } else { ARBEITE }"},
      {"// #after 1 { LERNE Taktik }", {"; INFO: #after ist abgelaufen!", "LERNE Taktik "},
       "; #after 0 { LERNE Taktik }"},
      {"// #every 2 1 { LERNE Taktik }", {"LERNE Taktik "}, "// #every 2 2 { LERNE Taktik }"},
      {"// #every 2 2 { LERNE Taktik }", {}, "// #every 2 1 { LERNE Taktik }"},
      {"// #call Schleife 1", {"LERNE Taktik ", "LERNE Taktik "}, "// #call Schleife 1"},
      {"// LERNE Talent()", {"LERNE Taktik "}, "// LERNE Talent()"},
      {"// $x='Taktik' : #if 1 { LERNE $x }", {"LERNE Taktik "}, "// $x='Taktik' : #if 1 { LERNE $x }"},
      {"// $n_x=3 : LERNE $n_$('x')", {"LERNE 3 "}, "// $n_x=3 : LERNE $n_$('x')"},
      // A function read for what it writes gives no value: the next statement runs.
      {"// #if 1 { Schreibt() : LERNE Taktik }", {"AUS ", "LERNE Taktik "},
       "// #if 1 { Schreibt() : LERNE Taktik }"},
  };
  for (const RuleCase& c : cases) {
    const MetaLineRun run = RunMetaLine(c.line);
    EXPECT_EQ(run.lines, c.lines) << c.line;
    EXPECT_EQ(run.text, c.text) << c.line;
    EXPECT_TRUE(g_placedMessages.empty()) << c.line << "\n" << g_placedMessages.front();
    EXPECT_TRUE(g_bareMessages.empty()) << c.line << "\n" << g_bareMessages.front();
  }
}

// A script that calls itself twice per level, directly, through "#call" or
// through the less-than function of a "#sort" that sorts again, fails its
// outermost statement once, with one depth message, and the run goes on.
TEST(FailureRule, RecursionEndsByItself)
{
  ASSERT_TRUE(LoadScript(R"(#func F $n
{
  #return F($n+1)+F($n+1)
}
#proc R
{
  #call R
  #call R
}
#func Kl $a $i $j
{
  $y=[3,1,2]
  #sort $y Kl
  #return 1
}
)"));
  for (const char* line : {"// $x=F(1) : #if 1 { LERNE Taktik }", "// #call R : #if 1 { LERNE Taktik }",
                           "// $y=[3,1,2] : #sort $y Kl : #if 1 { LERNE Taktik }"}) {
    const MetaLineRun run = RunMetaLine(line);
    EXPECT_EQ(run.lines.back(), "LERNE Taktik ") << line;
    EXPECT_EQ(g_placedMessages.size(), 1u) << line;
    EXPECT_TRUE(g_bareMessages.empty()) << line;
    EXPECT_TRUE(g_coCallStack.empty()) << line;
  }
}

}  // namespace
