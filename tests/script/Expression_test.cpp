/*
 * Runs script expressions through CExpression and checks the return code, the type and text of the
 * value, the messages and what stays in the variables. Most checks are rows of tables: a loop sets
 * up globals and locals afresh for a row, EvaluateText evaluates it, and the outcome is compared
 * with the row. Globals, constants, g_coFlags and the recorded messages are shared by the whole
 * program, so the table loop resets them before it evaluates. Locals belong to one row and are
 * passed by reference, which lets a second expression see what the first one assigned. The later
 * tests cover nesting depth and text marked by ReportText, which inline expansion must treat as
 * data.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "foundation/Flags.h"
#include "foundation/Message.h"
#include "script/Expression.h"
#include "support/MessageRecorder.h"
#include "support/Nested.h"
#include "support/ValueBuilders.h"

namespace {

// Flag number that a row puts into g_coFlags to get the warnings of "--version2"; the same text
// without it, such as "1 & 1", must give no message.
constexpr int kVersion2 = 44;

using Locals = std::vector<std::pair<std::string, CValue>>;

// Builds a dictionary value from name and value pairs. The order of the pairs matters to
// positional access: with x before y, "$d(1)" gives the key "y".
CValue Dict(const Locals& entries)
{
  CValue d(VT_DIC);
  for (const auto& [key, value] : entries) d.SetAt(CValue(key), value);
  return d;
}

// Selects the two switches EvaluateText hands to Evaluate. kStrict turns on the strict argument
// and leaves "$(" expansion on; kNoInplace only turns the expansion off, so "$(1+2)" is then taken
// as a call of a function named "$".
enum Mode { kPlain, kStrict, kNoInplace };

/// A value to look at after the evaluation, by a second expression.
struct After {
  // Null means there is no second look, which is what the empty braces at the end of a row give.
  const char* text = nullptr;
  ValueType type = VT_NON;
  const char* result = "";
};

// One row of the table. The rows are brace lists without field names, so adding or moving a field
// shifts the meaning of the values in every row.
struct Case {
  const char* text;
  // Copied into a fresh map for each run, so a row may assign to its locals without changing the
  // shared lists such as kContainers.
  Locals locals;
  CFlagSet flags;
  Mode mode;
  // 0 for success. Rows with another code expect an error value, whose message then stands in the
  // result field.
  int code;
  ValueType type;
  const char* result;
  // The complete list of expected messages in order; an empty list demands that none was reported,
  // so an unexpected warning fails the row.
  std::vector<std::string> messages;
  // Shows side effects the result cannot. "$d['x'] =" itself yields nothing, but "$d(0)" read
  // afterwards gives "y", which proves that the entry x was removed and y moved up.
  After after;
};

/// Every case starts from these globals and constants.
void DefineGlobals()
{
  // Variables outlive a single expression, and rows change them: "$gtext = 'neu'" would otherwise
  // leave its text behind for the rows that follow.
  CExpression::ClearAllVars();
  const CValue build(564), tool("1.7.4.1"), variable("Variable"), constant("Konstante"), global("global"),
      text("Text");
  CExpression::SetConstant("BUILDNUMBER", &build);
  CExpression::SetConstant("TOOLVERSION", &tool);
  // KONST is set both as a constant and as a global with different texts, so the row "KONST" can
  // tell which one is found first: it expects "Variable".
  CExpression::SetConstant("KONST", &constant);
  CExpression::SetGlobal("KONST", &variable, false);
  // Has the same name as a local in one row, where the global's text must win over "lokal".
  CExpression::SetGlobal("$schatten", &global, false);
  CExpression::SetGlobal("$gtext", &text, false);
}

struct Outcome {
  int code;
  CValue value;
};

// Evaluates one text and returns its code and value together. The caller keeps the locals, so
// calling it again with the same map continues from the state the last expression left; the match
// test depends on this.
Outcome EvaluateText(const char* text, CVariableMap& locals, Mode mode)
{
  // The file name and the number 3 reappear in the prefix that Warning builds; change them in both
  // places.
  CExpression expression(text, "test.mc", 3);
  Outcome outcome{0, CValue()};
  // A start value that shows whether Evaluate wrote to the variable at all.
  int assigned = -1;
  // The text goes in twice, once to the constructor and once here. The last two arguments are the
  // strict switch and the switch for inline expansion.
  outcome.code = expression.Evaluate(locals, text, &outcome.value, &assigned, mode == kStrict, mode != kNoInplace);
  // Checked on success only; after an error the table makes no demand on this output.
  if (outcome.code == 0) {
    EXPECT_NE(assigned, -1) << text;
  }
  return outcome;
}

// Builds the full message as the recorder receives it, including the position given in
// EvaluateText and the two closing line breaks, because messages are compared as whole strings.
std::string Warning(const char* text) { return std::string("test.mc(3) : Warnung: ") + text + "\n\n"; }

// Holds a number, a string and a nested array, so one value serves index, type and depth rows:
// "$a[1]" is "a" and "$a[2][0]" is 2. Objects in one source file are initialised in the order of
// their definitions, so this must stay above kContainers, which copies it.
const CValue kArray = Array({CValue(1), CValue("a"), Array({CValue(2)})});
const CValue kDict = Dict({{"x", CValue(1)}, {"y", CValue(2)}});
// Shared locals with one variable of each kind: array, dictionary, number and string. Rows that
// need an unsuitable container use the last two, as in "$n[1]" or "$s[1] = 5", and expect code 11.
const Locals kContainers = {{"$a", kArray}, {"$d", kDict}, {"$n", CValue(4)}, {"$s", CValue("abc")}};
/// A function called with one argument.
const Locals kFunction = {{"#ARG0", CValue(1)}, {"#ARG1", CValue(7)}};
/// A procedure run by "#call" with its two parameters $p1 and $p2.
const Locals kProcedure = {{"#ARG0", CValue(2)}, {"#ARG1", CValue(10)}, {"#ARG2", CValue(20)},
                           {"#REF0", CValue(2)},  {"#REF1", CValue("$p1")}, {"#REF2", CValue("$p2")},
                           {"$p1", CValue(11)},   {"$p2", CValue(21)}};

// Expected in strict mode both for reading $nix alone, with code 4, and for assigning to it, with
// code 1.
const char* const kUndeclared = "Undeklarierte Variable '$nix' verwendet.";

/// Paths nested in each other's index lists: $n[$n[...$n[0]...]].
const std::string k63Paths = Nested("$n[", "0", "]", 63);
// One level more than the deepest nesting that passes: 63 paths evaluate, 64 give code 10. Both
// strings must be defined above kCases and stay unchanged, since the table keeps the pointers from
// c_str().
const std::string k64Paths = Nested("$n[", "0", "]", 64);

// Some rows worth tracing: "2+3*4^2" is 2+3*16 = 50, "-2^2" is 4 because the sign binds first, and
// "1 | 0 & 0" is 0 because both operators work from left to right. In the escape row, \65 is A,
// \066 takes three decimal digits and gives B before the plain 9, and \300 keeps its low eight
// bits, 300-256 = 44, a comma. In "$a[0][1] = ($a = [])" the right side empties $a before the
// target is resolved, hence the index error.
const Case kCases[] = {
    // Variables and constants: a global or constant before a local, a
    // variable before a constant of the same name.
    {"BUILDNUMBER", {}, {}, kPlain, 0, VT_INT, "564", {}, {}},
    {"KONST", {}, {}, kPlain, 0, VT_STR, "Variable", {}, {}},
    {"$schatten", {{"$schatten", CValue("lokal")}}, {}, kPlain, 0, VT_STR, "global", {}, {}},
    {"$lokal", {{"$lokal", CValue(2.5)}}, {}, kPlain, 0, VT_FLT, "2.500", {}, {}},
    {"$nix", {}, {}, kPlain, 0, VT_NON, "", {}, {}},
    {"$nix", {}, {}, kStrict, 4, VT_ERR, kUndeclared, {}, {}},
    {"1 + $nix", {}, {}, kStrict, 4, VT_ERR, "Zugriff auf unbekannte Variable.", {}, {}},
    {"$nix = 1", {}, {}, kStrict, 1, VT_ERR, kUndeclared, {}, {}},
    {"$neu = 1", {}, {}, kPlain, 0, VT_INT, "1", {}, {"$neu", VT_INT, "1"}},
    {"$gtext = 'neu'", {}, {}, kStrict, 0, VT_STR, "neu", {}, {"$gtext", VT_STR, "neu"}},
    // An operation on a variable without a value names the variable.
    {"$nix + 1", {}, {}, kPlain, -1, VT_ERR, "Operation mit typlosem Operanden: '$nix' hat keinen Wert.", {}, {}},
    {"2 * $leer", {{"$leer", CValue()}}, {}, kPlain, -1, VT_ERR,
     "Operation mit typlosem Operanden: '$leer' hat keinen Wert.", {}, {}},
    {"1 + (2 ^ $nix)", {}, {}, kPlain, -1, VT_ERR, "Operation mit typlosem Operanden: '$nix' hat keinen Wert.", {},
     {}},
    {"-$nix", {}, {}, kPlain, -1, VT_ERR, "Operation mit typlosem Operanden: '$nix' hat keinen Wert.", {}, {}},
    {"$n + $nix", {{"$n", CValue(1)}}, {}, kPlain, -1, VT_ERR,
     "Operation mit typlosem Operanden: '$nix' hat keinen Wert.", {}, {}},
    // A comparison passes an error on, in a condition or not.
    {"'a' - 1 == 0", {}, {}, kPlain, -1, VT_ERR, "Strings koennen nicht in Subtraktionen verwendet werden.", {}, {}},

    // Tokens.
    {"  'a\\'b'  ", {}, {}, kPlain, 0, VT_STR, "a'b", {}, {}},
    {"'abc", {}, {}, kPlain, 1, VT_ERR, "Syntaktischer Fehler.", {}, {}},
    {"'x\\0y'", {}, {}, kPlain, 0, VT_STR, "x", {}, {}},
    {"'\\65\\0669\\300\\\\'", {}, {}, kPlain, 0, VT_STR, "AB9,\\", {}, {}},
    {"'$(1)'", {}, {}, kPlain, 0, VT_STR, "$(1)", {}, {}},
    {"''", {}, {}, kPlain, 0, VT_STR, "", {}, {}},
    {"", {}, {}, kPlain, 8, VT_ERR, "Leerer Ausdruck.", {}, {}},
    {"   ", {}, {}, kPlain, 8, VT_ERR, "Leerer Ausdruck.", {}, {}},
    {"2<=2", {}, {}, kPlain, 0, VT_INT, "1", {}, {}},
    {"2>=3", {}, {}, kPlain, 0, VT_INT, "0", {}, {}},
    {"1!=1", {}, {}, kPlain, 0, VT_INT, "0", {}, {}},
    {"2=<3", {}, {}, kPlain, 1, VT_ERR, "Zuweisung an einen Wert statt einer Referenz.", {}, {}},
    {"1.5.2", {}, {}, kPlain, 13, VT_ERR, "Fehlerhafte Fliesskommazahl.", {}, {}},
    {"3abc", {}, {}, kPlain, 0, VT_STR, "3abc", {}, {}},
    {"1e5", {}, {}, kPlain, 0, VT_STR, "1e5", {}, {}},
    {"abc12", {}, {}, kPlain, 0, VT_STR, "abc12", {}, {}},
    // The letters of names are those of Latin-1, whatever the locale.
    {"$caf\xE9 = 2", {}, {}, kPlain, 0, VT_INT, "2", {}, {"$caf\xE9", VT_INT, "2"}},
    {"3\xE9t\xE9", {}, {}, kPlain, 0, VT_STR, "3\xE9t\xE9", {}, {}},
    {"#", {}, {}, kPlain, 1, VT_ERR, "Syntaktischer Fehler.", {}, {}},
    {"$a [ 1 ]", kContainers, {}, kPlain, 0, VT_STR, "a", {}, {}},
    {"$a[[1]]", kContainers, {}, kPlain, 7, VT_ERR, "Argument fehlt.", {}, {}},
    {"$a[,1]", kContainers, {}, kPlain, 7, VT_ERR, "Argument fehlt.", {}, {}},
    {"$a[1,2]", kContainers, {}, kPlain, 6, VT_ERR, "Falsche Anzahl von Parametern.", {}, {}},
    {"$a[1", kContainers, {}, kPlain, 2, VT_ERR, "Klammerung Fehlerhaft.", {}, {}},
    {"$a[2][0]", kContainers, {}, kPlain, 0, VT_INT, "2", {}, {}},
    {"$a[0][0]", kContainers, {}, kPlain, 11, VT_ERR, "Index oder Key ungueltig.", {}, {}},
    {"$`", {{"$`", CValue("davor")}}, {}, kPlain, 0, VT_STR, "davor", {}, {}},
    {"$\xB4", {{"$\xB4", CValue("danach")}}, {}, kPlain, 0, VT_STR, "danach", {}, {}},
    {"$&+$+", {{"$&", CValue("ab")}, {"$+", CValue("c")}}, {}, kPlain, 0, VT_STR, "abc", {}, {}},
    {"$d.($k)", {{"$d", kDict}, {"$k", CValue("y")}}, {}, kPlain, 0, VT_DIC, "[2 Elements]", {}, {}},
    {"$d.$nix", kContainers, {}, kPlain, 4, VT_ERR, "Zugriff auf unbekannte Variable.", {}, {}},
    {"$d.()", kContainers, {}, kPlain, 7, VT_ERR, "Argument fehlt.", {}, {}},
    {k63Paths.c_str(), {{"$n", kDict}}, {}, kPlain, 0, VT_NON, "", {}, {}},
    {k64Paths.c_str(), {{"$n", kDict}}, {}, kPlain, 10, VT_ERR, "Ueberlauf der Rekursionstiefe.", {}, {}},

    // Precedence and the end of an expression.
    {"1 2", {}, {}, kPlain, 1, VT_ERR, "Syntaktischer Fehler.", {}, {}},
    {"1 )", {}, {}, kPlain, 0, VT_INT, "1", {}, {}},
    {"1 + 2 ) x", {}, {}, kPlain, 0, VT_INT, "3", {}, {}},
    {"(1 + 2 ) x", {}, {}, kPlain, 1, VT_ERR, "Syntaktischer Fehler.", {}, {}},
    {"2^3^2", {}, {}, kPlain, 0, VT_INT, "8", {}, {}},
    {"2+3*4^2", {}, {}, kPlain, 0, VT_INT, "50", {}, {}},
    {"-2^2", {}, {}, kPlain, 0, VT_INT, "4", {}, {}},
    {"1 < 2 == 1", {}, {}, kPlain, 0, VT_INT, "1", {}, {}},
    {"3 - 1 - 1", {}, {}, kPlain, 0, VT_INT, "1", {}, {}},
    {"7 % 4 * 2", {}, {}, kPlain, 0, VT_INT, "6", {}, {}},
    {"1 | 0 & 0", {}, {}, kPlain, 0, VT_INT, "0", {}, {}},
    {"(1 ! 2)", {}, {}, kPlain, 0, VT_INT, "1", {}, {}},
    {"--3", {}, {}, kPlain, 1, VT_ERR, "Syntaktischer Fehler.", {}, {}},
    {"!!1", {}, {}, kPlain, 1, VT_ERR, "Syntaktischer Fehler.", {}, {}},
    {"1 +", {}, {}, kPlain, 1, VT_ERR, "Syntaktischer Fehler.", {}, {}},
    {"1/0", {}, {}, kPlain, -1, VT_ERR, "Division durch Null.", {}, {}},
    {"1 + 5 % 0", {}, {}, kPlain, -1, VT_ERR, "Division durch Null.", {}, {}},
    {"'a' - 1 == 0", {}, {}, kPlain, -1, VT_ERR, "Strings koennen nicht in Subtraktionen verwendet werden.", {}, {}},
    {"'a' - 1", {}, {}, kPlain, -1, VT_ERR, "Strings koennen nicht in Subtraktionen verwendet werden.", {}, {}},
    {"!'x'", {}, {}, kPlain, 0, VT_STR, "!x", {}, {}},
    {"!0", {}, {}, kPlain, 0, VT_INT, "1", {}, {}},
    {"-'x'", {}, {}, kPlain, -1, VT_ERR, "Negierung eines Strings nicht moeglich.", {}, {}},
    {"0 & f()", {}, {}, kPlain, -1, VT_ERR, "Unbekannte Funktion: f", {}, {}},

    // Assignment targets.
    {"$a =", kContainers, {}, kPlain, 0, VT_NON, "", {}, {"$a.size", VT_INT, "0"}},
    {"$a[0] =", kContainers, {}, kPlain, 0, VT_NON, "", {}, {"$a[0]", VT_STR, "a"}},
    {"$d['x'] =", kContainers, {}, kPlain, 0, VT_NON, "", {}, {"$d(0)", VT_STR, "y"}},
    {"$n =", kContainers, {}, kPlain, 0, VT_NON, "", {}, {"$n", VT_NON, ""}},
    {"$a[3] = 'neu'", kContainers, {}, kPlain, 0, VT_STR, "neu", {}, {"$a", VT_ARR, "[1,a,[2],neu]"}},
    {"$a[2][1] = 3", kContainers, {}, kPlain, 0, VT_INT, "3", {}, {"$a[2]", VT_ARR, "[2,3]"}},
    {"$a[9] = 1", kContainers, {}, kPlain, 11, VT_ERR, "Falsche Indizierung im Behaelter '$a'.", {}, {}},
    {"$a = 5", kContainers, {}, kPlain, 9, VT_ERR, "Inkompatible Typen in Zuweisung.", {}, {}},
    {"$a = [7]", kContainers, {}, kPlain, 0, VT_ARR, "[7]", {}, {"$a", VT_ARR, "[7]"}},
    {"$gtext[1] = 5", {}, {}, kPlain, 11, VT_ERR, "Zuweisung ueber Behaelter/Objekt-Zugriff an Variable '$gtext'.",
     {}, {}},
    {"$s[1] = 5", kContainers, {}, kPlain, 11, VT_ERR, "Index oder Key ungueltig.", {}, {}},
    {"5 = 3", {}, {}, kPlain, 1, VT_ERR, "Zuweisung an einen Wert statt einer Referenz.", {}, {}},
    {"'x'='y'", {}, {}, kPlain, 1, VT_ERR, "Zuweisung an einen Wert statt einer Referenz.", {}, {}},
    {"x = 5", {}, {}, kPlain, 1, VT_ERR, "Fehlerhafte Zuweisung, 'x' ist kein gueltiges Zuweisungsziel.", {}, {}},
    {"x =", {}, {}, kStrict, 4, VT_ERR, "Zuweisung an undefinierte Variable 'x'.", {}, {}},
    {"x =", {}, {}, kPlain, 0, VT_NON, "", {}, {}},
    {"(x = 5)", {}, {}, kPlain, 1, VT_ERR, "Fehlerhafte Zuweisung, 'x' ist kein gueltiges Zuweisungsziel.", {}, {}},
    {"($x = 5) + 1", {}, {}, kPlain, 0, VT_INT, "6", {}, {"$x", VT_INT, "5"}},
    {"$x = $n = 3", kContainers, {}, kPlain, 0, VT_INT, "4", {}, {"$x", VT_INT, "4"}},
    {"$x = 1 == 1", {}, {}, kPlain, 0, VT_INT, "1", {}, {}},
    {"$a[0][1] = ($a = [])", {{"$a", Array({Array({CValue(1)})})}}, {}, kPlain, 11, VT_ERR,
     "Index oder Key ungueltig.", {}, {"$a", VT_ARR, "[]"}},

    // The arguments of a script function or procedure.
    {"ARG.SIZE", {}, {}, kPlain, 0, VT_INT, "0", {}, {}},
    {"ARG[0]", {}, {}, kPlain, 11, VT_ERR, "Index oder Key ungueltig.", {}, {}},
    {"ARG[0]", kFunction, {}, kPlain, 0, VT_INT, "7", {}, {}},
    {"ARG.size", kFunction, {}, kPlain, 0, VT_INT, "1", {}, {}},
    {"ARG[0].size", kFunction, {}, kPlain, 11, VT_ERR, "Index oder Key ungueltig.", {}, {}},
    {"ARG.x", kFunction, {}, kPlain, 11, VT_ERR, "Index oder Key ungueltig.", {}, {}},
    {"ARG[1] = 7", kFunction, {}, kPlain, 11, VT_ERR, "Index oder Key ungueltig.", {}, {}},
    {"ARG[0] = 8", kFunction, {}, kPlain, 0, VT_INT, "8", {}, {"ARG[0]", VT_INT, "8"}},
    {"ARG[1]", kProcedure, {}, kPlain, 0, VT_INT, "21", {}, {}},
    {"ARG[1] = 7", kProcedure, {}, kPlain, 0, VT_INT, "7", {}, {"$p2", VT_INT, "7"}},
    {"ARG[0]", {{"#ARG0", CValue(1)}}, {}, kPlain, 12, VT_ERR, "Interner Fehler in Datenstruktur.", {}, {}},

    // Literals and containers.
    {"[]", {}, {}, kPlain, 0, VT_ARR, "[]", {}, {}},
    {"[1, 'a', [2]]", {}, {}, kPlain, 0, VT_ARR, "[1,a,[2]]", {}, {}},
    {"[1,]", {}, {}, kPlain, 0, VT_ARR, "[1]", {}, {}},
    {"[']']", {}, {}, kPlain, 0, VT_ARR, "[]]", {}, {}},
    {"[1 2]", {}, {}, kPlain, 1, VT_ERR, "Syntaktischer Fehler.", {}, {}},
    {"()", {}, {}, kPlain, 7, VT_ERR, "Argument fehlt.", {}, {}},
    {"(1", {}, {}, kPlain, 2, VT_ERR, "Klammerung Fehlerhaft.", {}, {}},
    {"($x = 3)", {}, {}, kPlain, 0, VT_INT, "3", {}, {"$x", VT_INT, "3"}},
    {"007", {}, {}, kPlain, 0, VT_INT, "7", {}, {}},
    {"99999999999", {}, {}, kPlain, 0, VT_INT, "2147483647", {}, {}},
    {"TOOLVERSION", {}, {}, kPlain, 0, VT_STR, "1.7.4.1", {}, {}},
    {"2.50", {}, {}, kPlain, 0, VT_FLT, "2.500", {}, {}},
    {"$a.size", kContainers, {}, kPlain, 0, VT_INT, "3", {}, {}},
    {"$a.SIZE", kContainers, {}, kPlain, 0, VT_INT, "3", {}, {}},
    {"$a.size.x", kContainers, {}, kPlain, 0, VT_ARR, "[1,a,[2]]", {}, {}},
    {"$a(1)", kContainers, {}, kPlain, 0, VT_INT, "1", {}, {}},
    {"$a(5)", kContainers, {}, kPlain, 0, VT_NON, "", {}, {}},
    {"$a(1", kContainers, {}, kPlain, 1, VT_ERR, "Falsche Indizierung im Behaelter '$a'.", {}, {}},
    {"$a[5]", kContainers, {}, kPlain, 0, VT_NON, "", {}, {}},
    {"$a['x' - 1]", kContainers, {}, kPlain, -1, VT_ERR, "Strings koennen nicht in Subtraktionen verwendet werden.",
     {}, {}},
    {"$a[$a]", kContainers, {}, kPlain, 11, VT_ERR, "Index oder Key ungueltig.", {}, {}},
    {"$a['1']", kContainers, {}, kPlain, -1, VT_ERR, "Nichtnumerischer Wert als Index fuer Array benutzt!", {}, {}},
    {"$a['x']=3", kContainers, {}, kPlain, -1, VT_ERR, "Nichtnumerischer Wert als Index fuer Array benutzt!", {},
     {}},
    {"$d(1)", kContainers, {}, kPlain, 0, VT_STR, "y", {}, {}},
    {"$d['y']", kContainers, {}, kPlain, 0, VT_INT, "2", {}, {}},
    {"$n[1]", kContainers, {}, kPlain, 11, VT_ERR, "Index oder Key ungueltig.", {}, {}},
    {"Hallo", {}, {}, kPlain, 0, VT_STR, "Hallo", {}, {}},
    {"foo.bar", {}, {}, kPlain, -1, VT_ERR, "Zugriff auf nicht existierendes Object 'foo'!", {}, {}},

    // Calls.
    {"f(1)", {}, {}, kPlain, -1, VT_ERR, "Unbekannte Funktion: f", {}, {}},
    {"f(1,)", {}, {}, kPlain, 7, VT_ERR, "Argument fehlt.", {}, {}},
    {"f(1,,2)", {}, {}, kPlain, 7, VT_ERR, "Argument fehlt.", {}, {}},
    {"length('abc'", {}, {}, kPlain, 2, VT_ERR, "Klammerung Fehlerhaft.", {}, {}},
    {"length(1,2)", {}, {}, kPlain, 6, VT_ERR, "Falsche Anzahl von Parametern.", {}, {}},
    {"length('a' - 1)", {}, {}, kPlain, -1, VT_ERR, "Strings koennen nicht in Subtraktionen verwendet werden.", {}, {}},
    {"length($x = 'abc') + length($x)", {}, {}, kPlain, 0, VT_INT, "6", {}, {}},
    {"length(2.5)", {}, {}, kPlain, 0, VT_INT, "5", {}, {}},
    {"length([1,2,3])", {}, {}, kPlain, 0, VT_INT, "12", {}, {}},
    {"length($nix)", {}, {}, kPlain, 0, VT_INT, "0", {}, {}},
    {"length()", {}, {}, kPlain, 6, VT_ERR, "Falsche Anzahl von Parametern.", {}, {}},
    {"itoan(21, 36)", {}, {}, kPlain, 0, VT_STR, "L", {}, {}},
    {"itoan(-71, 36)", {}, {}, kPlain, 0, VT_STR, "-1z", {}, {}},
    {"itoan(5, 1)", {}, {}, kPlain, -1, VT_ERR, "Falsche Basis fuer 'itoan(val,base)'!", {}, {}},
    {"antoi('zz', 36)", {}, {}, kPlain, 0, VT_INT, "1295", {}, {}},
    {"antoi(' -12x', 10)", {}, {}, kPlain, 0, VT_INT, "-12", {}, {}},
    {"antoi('zzzzzzzzzzzz', 36)", {}, {}, kPlain, 0, VT_INT, "2147483647", {}, {}},
    {"antoi('1', 37)", {}, {}, kPlain, -1, VT_ERR, "Falsche Basis fuer 'antoi(val,base)'!", {}, {}},
    {"Length('x')", {}, {}, kPlain, -1, VT_ERR, "Unbekannte Funktion: Length", {}, {}},

    // Inline expansion.
    {"$(1+2)", {}, {}, kPlain, 0, VT_INT, "3", {}, {}},
    {"$(1+2) ", {}, {}, kPlain, 0, VT_INT, "3", {}, {}},
    {"$(1+2", {}, {}, kPlain, 1, VT_ERR, "Syntaktischer Fehler.", {}, {}},
    {"$(1/0)", {}, {}, kPlain, -1, VT_ERR, "Division durch Null.", {}, {}},
    {"$('a' - 1)", {}, {}, kPlain, -1, VT_ERR, "Strings koennen nicht in Subtraktionen verwendet werden.", {}, {}},
    {"ab$(1+1)c", {}, {}, kPlain, 0, VT_STR, "ab2c", {}, {}},
    {"$($v)+1", {{"$v", CValue("2*3")}}, {}, kPlain, 0, VT_INT, "7", {}, {}},
    {"$($v)", {{"$v", CValue("$($w)")}, {"$w", CValue(5)}}, {}, kPlain, 0, VT_INT, "5", {}, {}},
    {"$a$(2)", {{"$a2", CValue("zwei")}}, {}, kPlain, 0, VT_STR, "zwei", {}, {}},
    {"$x=$(2)", {}, {}, kPlain, 0, VT_INT, "2", {}, {"$x", VT_INT, "2"}},
    {"$($i = $i + 1)$($i = $i + 1)", {{"$i", CValue(0)}}, {}, kPlain, 0, VT_INT, "12", {}, {"$i", VT_INT, "2"}},
    {"$(1+2)", {}, {}, kNoInplace, -1, VT_ERR, "Unbekannte Funktion: $", {}, {}},
    {"$($v)", {{"$v", CValue("$($v)")}}, {}, kPlain, -1, VT_ERR,
     "Inplace-Ersetzung mit '$(' abgebrochen: sie wiederholt sich ohne Ende.", {}, {}},
    {"$($v)", {{"$v", CValue("a$($v)")}}, {}, kPlain, -1, VT_ERR,
     "Inplace-Ersetzung mit '$(' abgebrochen: sie wiederholt sich ohne Ende.", {}, {}},

    // The warnings of "--version2" never stop the evaluation.
    {"1 & 1", {}, {kVersion2}, kPlain, 0, VT_INT, "1",
     {Warning("Ab Version 2.0 wird statt & bzw. | nur noch && bzw. || akzeptiert!")}, {}},
    {"1 && 1 || 0", {}, {kVersion2}, kPlain, 0, VT_INT, "1", {}, {}},
    {"1 & 1", {}, {}, kPlain, 0, VT_INT, "1", {}, {}},
    {"$(1)", {}, {kVersion2}, kPlain, 0, VT_INT, "1", {Warning("Inplace wird ab Version 2.0 nicht mehr unterstuetzt!")},
     {}},
    {"$RETURN", {{"$RETURN", CValue(3)}}, {kVersion2}, kPlain, 0, VT_INT, "3",
     {Warning("Statt $RETURN wird ab Version 2.0 nur noch #return unterstuetzt!")}, {}},
};

// Runs the rows one after another with everything reset in between, so a row may be added, moved
// or removed without touching its neighbours. The expectations do not stop the loop; each prints
// the expression to identify its row.
TEST(Evaluate, GivesResultCodeValueAndMessages)
{
  // Sends reported messages to the recorder, which collects them in g_recordedMessages for the
  // comparison below.
  g_pfErrorFunc = RecordMessage;
  for (const Case& c : kCases) {
    DefineGlobals();
    // Replaces the whole set, so a flag from the previous row cannot cause warnings in this one.
    g_coFlags = c.flags;
    // Must come before the evaluation, or messages of earlier rows would count for this one.
    g_recordedMessages.clear();
    // The map is built outside EvaluateText because the second expression has to see the
    // assignments of the first.
    CVariableMap locals(c.locals.begin(), c.locals.end());
    const Outcome outcome = EvaluateText(c.text, locals, c.mode);
    EXPECT_EQ(outcome.code, c.code) << c.text;
    EXPECT_EQ(outcome.value.m_enType, c.type) << c.text;
    // Passing true writes out the elements of an array, as in "[1,a,[2]]"; a dictionary still
    // appears as a count, "[2 Elements]".
    EXPECT_EQ(outcome.value.AsString(true), c.result) << c.text;
    // Compared before the second expression runs, so messages from that one are not counted.
    EXPECT_EQ(g_recordedMessages, c.messages) << c.text;
    if (c.after.text) {
      // Uses the same locals and globals without a reset. For "$($i = $i + 1)$($i = $i + 1)" the
      // two expansions yield 1 and then 2, joined to 12, and this look finds $i at 2.
      const Outcome after = EvaluateText(c.after.text, locals, kPlain);
      EXPECT_EQ(after.value.m_enType, c.after.type) << c.text << " / " << c.after.text;
      EXPECT_EQ(after.value.AsString(true), c.after.result) << c.text << " / " << c.after.text;
    }
  }
}

// Pushes each nesting form far past the limit and expects the ordinary error of code 10 in place
// of an exhausted stack.
TEST(Evaluate, DeepNestingIsAnErrorNotACrash)
{
  struct Shape {
    const char* open;
    const char* close;
  };
  // Each form leads into the evaluator by another way: parentheses, array literals, call
  // arguments, a sign, inline expansion and a computed key. A depth limit missing from one of them
  // would show here.
  const Shape shapes[] = {{"(", ")"}, {"[", "]"}, {"length(", ")"}, {"-(", ")"}, {"$(", ")"}, {"$d.(", ")"}};
  for (const Shape& shape : shapes) {
    // Needed by the last shape, which reads $d at every level.
    CVariableMap locals{{"$d", CValue(VT_DIC)}};
    CValue result;
    int assigned = 0;
    // Twenty levels must still evaluate, so the limit cannot be met by refusing nesting
    // altogether.
    const std::string shallow = Nested(shape.open, "1", shape.close, 20);
    EXPECT_EQ(CExpression(shallow, "test.mc", 1).Evaluate(locals, shallow.c_str(), &result, &assigned, false, true), 0)
        << shallow << ": " << result.AsString(false);
    // Builds the opening part 100000 times, then 1, then as many closings; unlimited recursion
    // over this would be likely to overrun the stack.
    const std::string deep = Nested(shape.open, "1", shape.close, 100000);
    EXPECT_EQ(CExpression(deep, "test.mc", 1).Evaluate(locals, deep.c_str(), &result, &assigned, false, true), 10)
        << shape.open;
    // The value is reused from the shallow run, so this also proves that the failed run replaced
    // it with the error.
    EXPECT_EQ(result.AsString(false), "Ueberlauf der Rekursionstiefe.");
  }
}

// A row without locals, since all rows of the test share the set built in its loop.
struct InlineCase {
  const char* text;
  int code;
  ValueType type;
  const char* result;
};

// Report text that "$(" expands stands as a string, whatever it holds and
// however it was passed on: it is never read as an expression.
TEST(Evaluate, ReportTextNeverRunsInline)
{
  // The expected text shows whether the content was run. "$($sum)+1" must join "1+2" and 1 to
  // "1+21"; reading the report text as an expression would give 4. The unmarked "$own" holds the
  // same characters and does become 3. In "$v$($part)" the x only lengthens the name to $vx, which
  // holds 5.
  const InlineCase cases[] = {
      {"$($sum)", 0, VT_STR, "1+2"},
      {"$($call)", 0, VT_STR, "abs(-4)"},
      {"$($inner)", 0, VT_STR, "$(1+2)"},
      {"$($quotes)", 0, VT_STR, "a'b\\c"},
      {"$($number)", 0, VT_STR, "007"},
      {"$($sum)+1", 0, VT_STR, "1+21"},
      {"$($sum)=1", 1, VT_ERR, "Zuweisung an einen Wert statt einer Referenz."},
      {"$($x = $sum)", 0, VT_STR, "1+2"},
      {"$(''+$sum)", 0, VT_STR, "1+2"},
      {"$($sum+'')", 0, VT_STR, "1+2"},
      {"$(!$sum)", 0, VT_STR, "!1+2"},
      {"$($list[0])", 0, VT_STR, "1+2"},
      {"$($keys(0))", 0, VT_STR, "1+2"},
      {"$(substr($call,0,7))", 0, VT_STR, "abs(-4)"},
      {"$(tolower($call))", 0, VT_STR, "abs(-4)"},
      {"$(change($call,'x','y'))", 0, VT_STR, "abs(-4)"},
      {"$(crop($call,'a.*'))", 0, VT_STR, "abs(-4)"},
      {"$(before($sum,'2'))", 0, VT_STR, "1+"},
      {"$(after($sum,'1'))", 0, VT_STR, "+2"},
      // Joined to a name, report text of name characters lengthens it; any
      // other text cannot.
      {"$v$($part)", 0, VT_INT, "5"},
      {"$$($part)", 0, VT_INT, "6"},
      {"$v$($accent)", 0, VT_INT, "7"},
      {"$v$($sum)", 1, VT_ERR, "Syntaktischer Fehler."},
      // The player's own texts expand as before.
      {"$($own)", 0, VT_INT, "3"},
      {"$($name)", 0, VT_STR, "wert"},
  };
  for (const InlineCase& c : cases) {
    DefineGlobals();
    g_coFlags = CFlagSet();
    // Here the marked text is the key, not the value, so that "$($keys(0))" tests whether a key
    // read by position is still treated as report text.
    CValue keys(VT_DIC);
    keys.SetAt(ReportText("1+2"), 1);
    // Rebuilt for every row because rows write to it: "$($x = $sum)" overwrites $x, and the later
    // "$$($part)" needs the 6 in it.
    CVariableMap locals{{"$sum", ReportText("1+2")},  {"$call", ReportText("abs(-4)")},
                        {"$inner", ReportText("$(1+2)")}, {"$quotes", ReportText("a'b\\c")},
                        {"$number", ReportText("007")}, {"$list", Array({ReportText("1+2")})},
                        {"$keys", keys},                 {"$part", ReportText("x")},
                        {"$vx", CValue(5)},              {"$x", CValue(6)},
                        {"$accent", ReportText("\xE9")},  {"$v\xE9", CValue(7)},
                        {"$own", CValue("1+2")},         {"$a", CValue("wert")},
                        {"$name", CValue("$a")}};
    const Outcome outcome = EvaluateText(c.text, locals, kPlain);
    EXPECT_EQ(outcome.code, c.code) << c.text;
    EXPECT_EQ(outcome.value.m_enType, c.type) << c.text;
    EXPECT_EQ(outcome.value.AsString(false), c.result) << c.text;
  }
}

// Adds to text and result whether the value must still carry the mark of report text. There is no
// code field, as all rows must succeed.
struct MarkCase {
  const char* text;
  const char* result;
  bool data;
};

// What an expansion puts in for report text gives report text again,
// however often it is expanded; made of name characters only, it reads as a
// name, but never as a function.
TEST(Evaluate, ReportTextKeepsItsMarkThroughInlineExpansion)
{
  // The mark follows the characters, not the outcome of a lookup: "$($constant)*2" finds the
  // constant 564 by its name and gives a plain 1128, while "$($call)(-4)" stays the marked text
  // "abs" and calls nothing. "$($short)s(-4)" checks the same when only part of the name comes
  // from report text, and "$($empty)" that even an empty text keeps its mark.
  const MarkCase cases[] = {
      {"$($sum)", "1+2", true},
      {"$($($sum))", "1+2", true},
      {"$($($($sum)))+''", "1+2", true},
      {"$($x=$($sum))", "1+2", true},
      {"$($empty)", "", true},
      {"$($part)", "x", true},
      {"$($constant)*2", "1128", false},
      {"$($call)(-4)", "abs", true},
      {"$($short)s(-4)", "abs", true},
      {"$($own)", "3", false},
  };
  for (const MarkCase& c : cases) {
    DefineGlobals();
    CVariableMap locals{{"$sum", ReportText("1+2")},          {"$empty", ReportText("")},
                        {"$part", ReportText("x")},           {"$constant", ReportText("BUILDNUMBER")},
                        {"$call", ReportText("abs")},         {"$short", ReportText("ab")},
                        {"$own", CValue("1+2")}};
    const Outcome outcome = EvaluateText(c.text, locals, kPlain);
    EXPECT_EQ(outcome.code, 0) << c.text;
    EXPECT_EQ(outcome.value.AsString(false), c.result) << c.text;
    // The text alone cannot show this, since marked and plain strings may read the same.
    EXPECT_EQ(outcome.value.IsData(), c.data) << c.text;
  }
}

// Match results go through variables, so the mark has to pass from the matched text into "$&",
// "$1" and "$+". All calls share one map, and each match replaces what the last one stored.
TEST(Evaluate, MatchOfReportTextGivesReportText)
{
  DefineGlobals();
  CVariableMap locals{{"$sum", ReportText("1+2")}, {"$own", CValue("1+2")}};
  // The dot matches the plus sign, so "$&" becomes "1+2" and the group gives "2" for "$1" and
  // "$+". ASSERT ends the test here on failure, as the checks below would read variables that were
  // not set.
  ASSERT_EQ(EvaluateText("match($sum,'1.(2)')", locals, kPlain).value.m_nValue, 1);
  for (const char* text : {"$($&)", "$($1)", "$($+)"}) {
    const Outcome outcome = EvaluateText(text, locals, kPlain);
    // The type is the telling part: "$($1)" would be the number 2 if the group were read as an
    // expression, but must be a string.
    EXPECT_EQ(outcome.value.m_enType, VT_STR) << text;
  }
  EXPECT_EQ(EvaluateText("$($&)", locals, kPlain).value.AsString(false), "1+2");
  // The same characters without the mark overwrite "$&", and the expansion then calculates 3. This
  // shows that the mark comes from the matched text and not from match itself.
  ASSERT_EQ(EvaluateText("match($own,'1.2')", locals, kPlain).value.m_nValue, 1);
  EXPECT_EQ(EvaluateText("$($&)", locals, kPlain).value.AsString(false), "3");
}

}  // namespace
