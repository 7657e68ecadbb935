/*
 * Imports script files, streams and in-memory pseudo files into the global script base and checks
 * the resulting programs, constants, variables and messages. The fixture first starts message
 * recording and writes a configuration file whose path section leads to the test data; a test then
 * imports by plain name, looks up procedures and compares the recorded messages word for word.
 * Definitions, globals and messages are shared state that builds up over the imports within a
 * test, which the tests on duplicates, redeclared variables and repeated imports rely on. Faults
 * fall into two groups: some are reported while the import goes on and returns true, others stop
 * it and return false.
 */
#include "script/ScriptBase.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "script/Expression.h"
#include "script/HookNames.h"
#include "foundation/ConfigFile.h"
#include "foundation/Flags.h"
#include "support/ScriptRun.h"
#include "support/TempDir.h"

namespace {

using Strings = std::vector<std::string>;

// The trailing slash is needed: file names are appended directly, here and in the expected m_sFile
// values.
const std::string kDir = PRAVLIN_TEST_DATA "/scripts/";

// The fixtures are found through the configured path, included ones too.
class ScriptFile : public testing::Test {
protected:
  void SetUp() override
  {
    RecordScriptMessages();
    // The path is written in quotes on a line of its own below the section name. This has to
    // happen before the first Import by plain name, since the fixtures are found through it.
    g_sConfigPathName = m_oDir.Write(".pravlinrc", "[Path]\n\"" + kDir + "\"\n");
  }

  static bool Import(const std::string& name) { return g_oScriptBase.Import(name); }
  // Gives null for a name that is not defined, which the tests use to show that a definition was
  // not taken over.
  static const CMetaCommand* Proc(const std::string& name) { return g_oScriptBase.FindProc(name); }
  // Dereferences the result of Proc without a check, so the name must be defined; a test that
  // expects a missing procedure compares Proc with nullptr instead.
  static Strings Tokens(const std::string& name) { return Proc(name)->m_coTokens; }
  /// The message with the fixture's path in front.
  static std::string At(const std::string& file, const std::string& rest) { return kDir + file + rest; }

  // Holds the configuration file, so it must live as long as a test imports by plain name.
  TempDir m_oDir;
};

TEST_F(ScriptFile, DefinitionBecomesAProgramWithItsHeader)
{
  EXPECT_TRUE(Import("definition.mc"));
  // The tokens start with a number, the name and any parameters, then "{". The number is one more
  // than the count of parameters, here 1 for none. So in a definition without parameters index 3
  // is the first token of the body, which other tests rely on.
  EXPECT_EQ(Tokens("Foo"), (Strings{"1", "Foo", "{", "x", "}"}));
  EXPECT_EQ(Proc("Foo")->m_cnLines, (std::vector<int>{1, 1, 2, 3, 4}));
  EXPECT_EQ(Proc("Foo")->m_sFile, kDir + "definition.mc");
  EXPECT_FALSE(Proc("Foo")->m_bFunction);
  EXPECT_TRUE(g_bareMessages.empty());
}

TEST_F(ScriptFile, BraceOnTheHeaderLineDoesNotOpenTheBody)
{
  EXPECT_FALSE(Import("brace_on_header.mc"));
  EXPECT_EQ(Tokens("Foo"), (Strings{"1", "Foo", "{", "x"}));
  EXPECT_EQ(g_bareMessages, Strings{At("brace_on_header.mc", "(3) : FEHLER: Unerwartete Zeichen: }")});
  EXPECT_EQ(CExpression::GetGlobal("NIE").m_enType, VT_NON);
}

TEST_F(ScriptFile, BlankLineBeforeTheBraceEndsTheDefinition)
{
  EXPECT_FALSE(Import("blank_before_brace.mc"));
  // No program at all is left here, unlike with the brace on the header line.
  EXPECT_EQ(Proc("Foo"), nullptr);
  EXPECT_EQ(g_bareMessages, Strings{At("blank_before_brace.mc", "(3) : FEHLER: Unerwartete Zeichen: {")});
}

TEST_F(ScriptFile, ContinuationLinesAndCommentsInTheBody)
{
  EXPECT_TRUE(Import("continuation.mc"));
  // Lines of the body are joined by ':' tokens. A ';' inside quotes does not start a comment, even
  // after an escaped quote within the text.
  EXPECT_EQ(Tokens("Kette"),
            (Strings{"1", "Kette", "{", "abc", "def", ":", "$s='x;y'", ":", "$t='it\\'s; so'", "}"}));
  EXPECT_EQ(Proc("Kette")->m_cnLines, (std::vector<int>{1, 1, 2, 4, 4, 5, 5, 6, 6, 7}));
  // The last line ends with a backslash: it is dropped.
  EXPECT_EQ(CExpression::GetGlobal("LETZTE").m_enType, VT_NON);
  EXPECT_TRUE(g_bareMessages.empty());
}

TEST_F(ScriptFile, Constants)
{
  // A faulty #const line is reported but does not stop the import, so the result is true in spite
  // of the two messages below.
  EXPECT_TRUE(Import("const.mc"));
  EXPECT_EQ(CExpression::GetGlobal("MAXLEN").m_nValue, 10);
  EXPECT_EQ(CExpression::GetGlobal("DOPPELT").m_nValue, 20);
  EXPECT_EQ(CExpression::GetGlobal("SATZ").AsString(false), "a b");
  // A constant may hold an error value, which differs from VT_NON, the result for a name without a
  // constant.
  EXPECT_EQ(CExpression::GetGlobal("KAPUTT").m_enType, VT_ERR);
  // The top level cuts at every ';', quoted or not.
  EXPECT_EQ(CExpression::GetGlobal("GESCHNITTEN").AsString(false), "a");
  EXPECT_EQ(CExpression::GetGlobal("ZWEI").m_enType, VT_NON);
  EXPECT_EQ(g_bareMessages,
            (Strings{At("const.mc", "(3) : FEHLER: Falsche Anzahl von Argumenten fuer '#const <name> <value>'!"),
                     At("const.mc", "(4) : FEHLER: Ungueltiger Bezeichner '$X' fuer '#const <name> <value>'!")}));
}

TEST_F(ScriptFile, GlobalDeclarations)
{
  EXPECT_TRUE(Import("var.mc"));
  // The globals outlive an import: the second file meets the '$a' of the first and gets the same
  // message as a repetition within one file.
  EXPECT_TRUE(Import("var_again.mc"));
  EXPECT_EQ(CExpression::m_coVars.at("$a").m_enType, VT_NON);
  EXPECT_EQ(CExpression::m_coVars.at("$b").m_enType, VT_NON);
  EXPECT_EQ(CExpression::m_coVars.at("$liste").m_enType, VT_ARR);
  EXPECT_EQ(CExpression::m_coVars.at("$tabelle").m_enType, VT_DIC);
  // The faulty name without '$' must not leave an entry. Using count here, and at above, keeps the
  // checks from creating the entries they ask for.
  EXPECT_EQ(CExpression::m_coVars.count("a"), 0u);
  const std::string exists = " : FEHLER: Im globalen Kontext existiert bereits ein Bezeichner '$a'!";
  EXPECT_EQ(g_bareMessages, (Strings{At("var.mc", "(4) : FEHLER: 'a' ist kein gueltiger Bezeichner!"),
                                     At("var.mc", "(5) : FEHLER: '' ist kein gueltiger Bezeichner!"),
                                     At("var.mc", "(6)" + exists), At("var_again.mc", "(1)" + exists)}));
}

TEST_F(ScriptFile, EncodingLineConvertsTheLinesAfterIt)
{
  EXPECT_TRUE(Import("encoding.mc"));
  // C3 84 is the UTF-8 form of a capital A umlaut, C4 its single byte in Latin-1. Before the
  // #encoding line the two bytes are kept as they are, after it they become one.
  EXPECT_EQ(Tokens("Vorher")[3], "\xC3\x84");
  EXPECT_EQ(Tokens("Nachher")[3], "\xC4pfel");
  EXPECT_EQ(Tokens("Nachher")[4], "\xA4");
  EXPECT_EQ(Tokens("Dos")[3], "\xC4");
  // An unknown encoding is reported and skipped; the import still succeeds.
  EXPECT_EQ(g_bareMessages,
            Strings{At("encoding.mc", "(5) : FEHLER: Encoding 'klingonisch' wird nicht unterstuetzt!")});
}

TEST_F(ScriptFile, ByteOrderMarkMeansUtf8)
{
  EXPECT_TRUE(Import("bom.mc"));
  EXPECT_EQ(Tokens("Bom"), (Strings{"1", "Bom", "{", "\xC4", "}"}));
}

// UTF-8 without a mark, as editors write it: the whole file decides, and an
// "#encoding" line still switches from where it stands.
TEST_F(ScriptFile, AFileInUtf8IsReadAsUtf8WithoutAMark)
{
  EXPECT_TRUE(Import("utf8.mc"));
  EXPECT_EQ(Tokens("Vorher")[3], "\xC4pfel");
  // The reverse of the file with an #encoding line alone: here the start is converted, and after
  // the switch the two bytes stay two characters.
  EXPECT_EQ(Tokens("Nachher")[3], "\xC3\x84pfel");
  EXPECT_TRUE(g_bareMessages.empty());
}

TEST_F(ScriptFile, HeaderMarksAndTheirFaults)
{
  EXPECT_TRUE(Import("headers.mc"));
  // A negative number marks a definition with "...", while its size still counts the parameters
  // plus one. Prozedur below has $a and &$b, hence -3.
  EXPECT_EQ(Tokens("Variadisch")[0], "-2");
  EXPECT_TRUE(Proc("Variadisch")->m_bFunction);
  EXPECT_EQ(Tokens("Referenz")[0], "3");
  EXPECT_EQ(Tokens("AlleReferenz"), (Strings{"-1", "AlleReferenz", "{", "}"}));
  EXPECT_EQ(Tokens("Prozedur"), (Strings{"-3", "Prozedur", "$a", "&$b", "{", "}"}));
  // The flag concerns the variable arguments alone: the reference parameter &$b does not set it.
  EXPECT_FALSE(Proc("Prozedur")->m_bRefVarArgs);
  EXPECT_EQ(Tokens("Referenzen")[0], "-1");
  EXPECT_TRUE(Proc("Referenzen")->m_bRefVarArgs);
  EXPECT_EQ(Proc("Abgeschnitten"), nullptr);
  const std::string reference = " : FEHLER: Funktionen koennen nicht mit Referenzparametern arbeiten!";
  const std::string dots = " : FEHLER: Es wurde '...' ohne #proc verwendet!";
  EXPECT_EQ(g_bareMessages, (Strings{At("headers.mc", "(1)" + dots), At("headers.mc", "(4)" + reference),
                                     At("headers.mc", "(7)" + reference), At("headers.mc", "(7)" + dots)}));
}

TEST_F(ScriptFile, DuplicateDefinitionsWarnAndTheLastOneWins)
{
  // Defined first through a pseudo file, so that a script can replace it. The expected messages do
  // not mention EMR_unit: replacing such a definition gives no warning, unlike replacing Foo.
  EXPECT_TRUE(g_oScriptBase.Import("<internal:1>", "#func EMR_unit\n{\n  intern\n}\n"));
  EXPECT_TRUE(Import("dup_a.mc"));
  EXPECT_TRUE(Import("dup_b.mc"));
  EXPECT_EQ(Tokens("Foo"), (Strings{"1", "Foo", "{", "drei", "}"}));
  // The later definition replaces the kind as well: Foo was a procedure and is now a function.
  EXPECT_TRUE(Proc("Foo")->m_bFunction);
  EXPECT_EQ(Tokens("EMR_unit")[3], "eigene");
  const std::string a = kDir + "dup_a.mc";
  EXPECT_EQ(g_bareMessages,
            (Strings{At("dup_a.mc", "(4) : Warnung: Mehrfache Definition der Prozedur Foo in Datei '" + a +
                                        "', die letzte wird verwendet!"),
                     At("dup_b.mc", "(1) : Warnung: Mehrfache Definition der Prozedur Foo in Datei '" + a + "' und '" +
                                        kDir + "dup_b.mc', die letzte wird verwendet!")}));
}

TEST_F(ScriptFile, UnknownDirectiveStopsTheImport)
{
  EXPECT_FALSE(Import("unknown.mc"));
  // What stood before the faulty line stays defined; the import is not rolled back.
  EXPECT_NE(Proc("Gut"), nullptr);
  EXPECT_EQ(Proc("Nie"), nullptr);
  EXPECT_EQ(g_bareMessages, Strings{At("unknown.mc", "(4) : FEHLER: Unbekannter oder ausserhalb von Funktionen "
                                                     "oder Prozeduren unerlaubter Befehl '#foo'!")});
}

// A script is read whole or refused, as a report is: a NUL byte, which would
// cut its line there, refuses the whole file with the file and the line,
// also in a procedure before which others were good, and in an included file.
TEST_F(ScriptFile, ANulByteRefusesTheFile)
{
  using namespace std::string_literals;
  // The s suffix keeps the NUL and the text after it; a plain literal converted to a string would
  // end at the NUL.
  std::istringstream nul("#proc VorDemNull\n{\n}\n#proc NachDemNull\n{\n  #message 'a\0b'\n}\n"s);
  EXPECT_FALSE(g_oScriptBase.Import(nul, "nul.mc"));
  // Unlike with other faults, even the good definition before the faulty line is not taken over.
  EXPECT_EQ(Proc("VorDemNull"), nullptr);
  EXPECT_EQ(Proc("NachDemNull"), nullptr);
  EXPECT_EQ(g_bareMessages, Strings{"nul.mc(6) : FEHLER: Die Zeile enthaelt ein Nullbyte, die Skriptdatei wird nicht "
                                    "geladen!"});
  g_bareMessages.clear();
  const std::string included = m_oDir.Write("teil.mc", "#proc Teil\n{\n  '\0'\n}\n"s);
  std::istringstream including("#include " + included + "\n");
  EXPECT_FALSE(g_oScriptBase.Import(including, "ganz.mc"));
  EXPECT_EQ(g_bareMessages.front(), included + "(3) : FEHLER: Die Zeile enthaelt ein Nullbyte, die Skriptdatei wird "
                                               "nicht geladen!");
}

// A definition that cannot be loaded is the file's fault: the import stops.
TEST_F(ScriptFile, SurplusBraceStopsTheImport)
{
  EXPECT_FALSE(Import("surplus.mc"));
  EXPECT_EQ(Proc("Zuviel"), nullptr);
  EXPECT_EQ(Proc("Danach"), nullptr);
  EXPECT_EQ(g_bareMessages, Strings{At("surplus.mc", "(3) : FEHLER: Ein ueberzaehliges '}' gefunden!")});
}

// A '}' too many inside a body ends the definition early: the line after
// it fails at the top level, and the message names the '}'.
TEST_F(ScriptFile, ExtraBraceIsReportedAtItsLine)
{
  const std::string text = "#proc OnInit\n{\n  #if 1 { '; a' } }\n  #message 'x'\n}\n";
  std::istringstream extra(text);
  EXPECT_FALSE(g_oScriptBase.Import(extra, "extra.mc"));
  EXPECT_EQ(g_bareMessages, Strings{"extra.mc(3) : FEHLER: Ein ueberzaehliges '}' gefunden!"});
  // A line that the rest of the file does not close stays its own fault.
  g_bareMessages.clear();
  std::istringstream junk("#proc A\n{\n}\nmessage 'x'\n");
  EXPECT_FALSE(g_oScriptBase.Import(junk, "junk.mc"));
  EXPECT_EQ(g_bareMessages, Strings{"junk.mc(4) : FEHLER: Unerwartete Zeichen: message 'x'"});
  // A '}' of its own after a body is the surplus one.
  g_bareMessages.clear();
  std::istringstream brace("#proc B\n{\n}\n\n}\n");
  EXPECT_FALSE(g_oScriptBase.Import(brace, "brace.mc"));
  EXPECT_EQ(g_bareMessages, Strings{"brace.mc(5) : FEHLER: Unerwartete Zeichen: }"});
}

// A definition whose name is a hook's but for case or one character is
// warned of, unless the hook is defined too; a call that misses a name
// only by case names the definition.
TEST_F(ScriptFile, NamesThatNearlyMatchAHook)
{
  const std::string text = "#proc onunit\n{\n}\n#proc OnUnits\n{\n}\n#proc OnInit2\n{\n}\n#proc OnInit\n{\n}\n"
                           "#func outputlinefilter $z\n{\n}\n#proc Zaehle\n{\n}\n";
  std::istringstream in(text);
  ASSERT_TRUE(g_oScriptBase.Import(in, "nah.mc"));
  WarnNearHookNames(g_oScriptBase);
  const std::string never = " : Warnung: '";
  EXPECT_EQ(g_bareMessages, (Strings{"nah.mc(1)" + never + "#proc onunit' wird nie aufgerufen: der Hook heisst 'OnUnit'!",
                                     "nah.mc(4)" + never + "#proc OnUnits' wird nie aufgerufen: der Hook heisst 'OnUnit'!",
                                     "nah.mc(13)" + never +
                                         "#func outputlinefilter' wird nie aufgerufen: der Hook heisst 'OutputLineFilter'!"}));
  // The hint begins with a blank so that it can be appended to a message. It is empty when the
  // names differ by more than case, as with "zaehlen".
  EXPECT_EQ(g_oScriptBase.CaseHint("zaehle"), " Gemeint ist wohl '#proc Zaehle'?");
  EXPECT_EQ(g_oScriptBase.CaseHint("zaehlen"), "");
}

// Each misspelt hook gets one warning, naming the nearest hook; a name
// further from every hook gets none.
struct NearHookCase {
  const char* name;
  // The hook that the warning must name, or an empty text if no warning is expected.
  const char* hook;
};

// Adds the parameter to the fixture, so that each name runs in a test of its own with its own
// import.
class NearHook : public ScriptFile, public testing::WithParamInterface<NearHookCase> {};

TEST_P(NearHook, NamesTheNearestHookOnce)
{
  std::istringstream in(std::string("#proc ") + GetParam().name + "\n{\n}\n");
  ASSERT_TRUE(g_oScriptBase.Import(in, "nah.mc"));
  WarnNearHookNames(g_oScriptBase);
  Strings expected;
  if (*GetParam().hook)
    expected.push_back(std::string("nah.mc(1) : Warnung: '#proc ") + GetParam().name +
                       "' wird nie aufgerufen: der Hook heisst '" + GetParam().hook + "'!");
  EXPECT_EQ(g_bareMessages, expected);
}

// Two neighbouring letters swapped count as one slip, as do one letter missing, added or doubled
// and a difference in case. OnUtni has its t moved by two places, and OnUntiX has a swap and an
// added letter; both are too far away.
const NearHookCase kNearHooks[] = {
    {"OnUnti", "OnUnit"},   {"EndUnti", "EndUnit"}, {"OnRgeion", "OnRegion"}, {"EndRegoin", "EndRegion"},
    {"OnIint", "OnInit"},   {"OnShpi", "OnShip"},   {"Onunit", "OnUnit"},     {"On_Unit", "OnUnit"},
    {"OnUnt", "OnUnit"},    {"nOUnit", "OnUnit"},   {"OnUnitt", "OnUnit"},    {"OnUtni", ""},
    {"OnUntiX", ""},        {"Helfer", ""},
};

// The misspelt name becomes part of the test's name, so it must be unique in the table.
INSTANTIATE_TEST_SUITE_P(Names, NearHook, testing::ValuesIn(kNearHooks),
                         [](const testing::TestParamInfo<NearHookCase>& info) { return std::string(info.param.name); });

TEST_F(ScriptFile, FileThatCannotBeOpened)
{
  EXPECT_FALSE(Import("gibt_es_nicht.mc"));
  // There is no line to point to, so the message has no position in front.
  EXPECT_EQ(g_bareMessages,
            Strings{"Auf die Skript-Datei 'gibt_es_nicht.mc' kann nicht zugegriffen werden: No such file or directory!"});
}

TEST_F(ScriptFile, PseudoFilesAreKeptAndImportedUpToANulByte)
{
  // The length is given because the text holds a NUL: 12 characters, the NUL and 12 more make 25,
  // and the 26th is the literal's own terminator. It must be adapted when the text changes.
  const std::string text("#proc N\n{\n}\n\0#proc M\n{\n}\n", 26);
  EXPECT_TRUE(g_oScriptBase.Import("<internal:2>", text));
  // The name is the key of a pseudo file: a second text under it is refused whole, so X stays
  // undefined.
  EXPECT_FALSE(g_oScriptBase.Import("<internal:2>", "#proc X\n{\n}\n"));
  EXPECT_NE(Proc("N"), nullptr);
  EXPECT_EQ(Proc("M"), nullptr);
  EXPECT_EQ(Proc("X"), nullptr);
  // The full text is kept, with the part behind the NUL that the import did not read.
  EXPECT_EQ(g_pseudoFiles.at("<internal:2>"), text);
  EXPECT_EQ(g_bareMessages, Strings{"Import of pseudo file with duplicate name '<internal:2>'!"});
}

TEST_F(ScriptFile, ChainOfFiles)
{
  EXPECT_TRUE(Import("include_chain.mc"));
  for (const char* name : {"Erste", "Mitte", "Ende", "Letzte"}) EXPECT_NE(Proc(name), nullptr) << name;
  // A definition records the file it stands in, not the one whose import was started.
  EXPECT_EQ(Proc("Ende")->m_sFile, kDir + "include_last.mc");
  EXPECT_TRUE(g_bareMessages.empty());
}

TEST_F(ScriptFile, MissingFileStopsTheIncludingImport)
{
  EXPECT_FALSE(Import("include_missing.mc"));
  EXPECT_NE(Proc("Davor"), nullptr);
  EXPECT_EQ(Proc("Danach"), nullptr);
  EXPECT_EQ(g_bareMessages, Strings{"Auf die Skript-Datei 'fehlt.mc' kann nicht zugegriffen werden: No such file or directory!"});
}

TEST_F(ScriptFile, FileBeingImportedIsRefused)
{
  const std::string refused = " wird bereits eingelesen und kann nicht noch einmal eingebunden werden!";
  EXPECT_FALSE(Import("include_self.mc"));
  EXPECT_NE(Proc("Selbst"), nullptr);
  EXPECT_EQ(Proc("Danach"), nullptr);
  EXPECT_FALSE(Import("include_cycle_a.mc"));
  EXPECT_NE(Proc("B"), nullptr);
  EXPECT_EQ(Proc("NachB"), nullptr);
  // The cycle is noticed in the second file, so the message points to its #include. The failure
  // then passes on to the first file, which stops before NachB.
  EXPECT_EQ(g_bareMessages,
            (Strings{At("include_self.mc", "(4) : FEHLER: Die Skript-Datei '" + kDir + "include_self.mc'" + refused),
                     At("include_cycle_b.mc",
                        "(4) : FEHLER: Die Skript-Datei '" + kDir + "include_cycle_a.mc'" + refused)}));
  // Once its import has ended a file may be imported again.
  g_bareMessages.clear();
  EXPECT_FALSE(Import("include_self.mc"));
  // Two messages instead of the earlier one: Selbst is still defined and is now defined again,
  // which gives a warning before the file's #include of itself is refused.
  EXPECT_EQ(g_bareMessages.size(), 2u);
}

TEST_F(ScriptFile, RestrictedModeIncludesOnlyNamesWithoutAPath)
{
  g_coFlags.insert(52);
  // A plain name is still found through the configured path.
  EXPECT_TRUE(Import("include_chain.mc"));
  EXPECT_NE(Proc("Ende"), nullptr);
  const std::string refused = "(2) : FEHLER: #include darf im Restricted-Modus nur ohne Pfad benutzt werden!";
  // A slash, a backslash and a colon each make the name a path.
  for (const char* name : {"/etc/x.mc", "sub\\x.mc", "c:x.mc"}) {
    // Starts the recording afresh, so that the round can expect exactly one message.
    RecordScriptMessages();
    EXPECT_FALSE(g_oScriptBase.Import(std::string("<") + name + ">", std::string("; Kopf\n#include ") + name +
                                                                        "\n#proc Danach\n{\n}\n"))
        << name;
    EXPECT_EQ(g_bareMessages, Strings{std::string("<") + name + ">" + refused});
    EXPECT_EQ(Proc("Danach"), nullptr);
  }
}

}  // namespace
