/*
 * Runs the script commands #table, #message, #error, #warning, #debug and #input on single "//"
 * lines and compares the output lines and placed messages with exact texts. Table-driven tests
 * hand their cases to CheckMetaLine; the #input tests call RunMetaLine with their own variable
 * map, so that they can look at the variables afterwards. The commands also depend on process-wide
 * state: option flags, named output targets, open script files and descriptor 0. A test therefore
 * sets this state up before it runs the line, and reads files and variables after it.
 */
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/Flags.h"
#include "foundation/Output.h"
#include "script/ScriptFiles.h"
#include "support/ScriptRun.h"
#include "support/TempDir.h"

namespace {

using Strings = std::vector<std::string>;

// Prefix of a placed message: the program's file name and line number. The test that builds its
// own CMetaCommand passes the same 7 and "test.cr".
const std::string kAt = "test.cr(7) : ";

struct Case {
  const char* line;
  Strings lines;
  // Expected messages in the order they are placed, each with its position in front; empty means
  // that the line must run without a report.
  Strings placed;
};

void Check(const Case& c) { CheckMetaLine({c.line, c.lines, c.placed, {}}); }

TEST(Table, RowsOfCellsAndTheirDump)
{
  // A column is as wide as its widest cell, with one blank between columns; texts stand left and
  // numbers right. 'Axt' is padded to the 7 of 'Schwert', then come the blank and 12, which gives
  // "; Axt     12". In the second table 2.5 is shown as 2.50, so 10 gets two blanks in front.
  const Case cases[] = {
      {"// #table 'Schwert' : #table 5 : #table NEXT : #table 'Axt' : #table 12 : #table DUMP",
       {"; Schwert  5", "; Axt     12"},
       {}},
      // The dump emptied the table.
      {"// #table DUMP", {}, {}},
      {"// #table 2.5 : #table 'a' : #table next : #table 10 : #table 'bcd' : #table dump",
       {"; 2.50 a  ", ";   10 bcd"},
       {}},
      {"// #var $v : #table RIGHT 'r' : #table CENTER 'z' : #table LEFT $v : #table NEXT : #table 'abc' : "
       "#table 'def' : #table 3 : #table DUMP",
       {";   r  z ???", "; abc def   3"},
       {}},
      {"// #table 'a' : #table CLEAR : #table 'b' : #table DUMP", {"; b"}, {}},
      // Without option -d the table is only emptied.
      {"// #table 'a' : #table DEBUG : #table DUMP", {}, {}},
      {"// #table : x", {"x "}, {}},
      {"// #table 'a' : #table DUMP 3 : #table DUMP",
       {},
       {kAt + "FEHLER: Ungueltiges Datei-Handle fuer #table DUMP verwendet!"}},
  };
  for (const Case& c : cases) Check(c);
}

// A unit's orders take a marked line as report text wherever it stands; a
// table's line is marked when one of its cells is a report's text.
TEST(Table, DumpKeepsTheMarkOfReportText)
{
  CValue name("ECHECK NOWARN");
  // The mark belongs to the value, not to its text, so it has to be set before the value is copied
  // into the variable map.
  name.MarkData();
  CVariableMap locals{{"$n", name}};
  RecordScriptMessages();
  CMetaCommand program("// #table $n : #table 1 : #table NEXT : #table 'eigen' : #table 2.5 : #table DUMP", 7, false,
                       false);
  program.m_sFile = "test.cr";
  CValArray out;
  CMCI cursor;
  std::string text;
  program.RunScript(cursor, locals, &text, out, 0);
  // The first column is 13 wide from "ECHECK NOWARN", the second 4 from "2.50"; the 1 thus follows
  // the separating blank and three blanks of padding.
  EXPECT_EQ(Lines(out), (Strings{"; ECHECK NOWARN    1", "; eigen         2.50"}));
  // An ASSERT, because the next checks read rows 0 and 1.
  ASSERT_EQ(out.Size(), 2);
  EXPECT_TRUE(out.GetAt(CValue(0)).IsData());
  EXPECT_FALSE(out.GetAt(CValue(1)).IsData());
}

TEST(Table, DumpToAScriptFile)
{
  const TempDir dir;
  const std::string path = dir.Path("tabelle.txt");
  g_coOpenFiles[1] = FileInfo{path, "", std::fopen(path.c_str(), "w"), 0, 1};
  // An entry whose stream is null is a known handle without an open file; DUMP must report it as
  // invalid instead of writing.
  g_coOpenFiles[2] = FileInfo{path, "", nullptr, 0, 1};  // closed
  Check({"// #table 'a' : #table 1 : #table DUMP 1 : #table 'b' : #table DUMP 2", {},
         {kAt + "FEHLER: Ungueltiges Datei-Handle fuer #table DUMP verwendet!"}});
  // A dump to a file has no "; " in front, unlike one to the output. The test does not close the
  // stream before it reads the file, so the text must have reached it when the run returns.
  EXPECT_EQ(Contents(path), "a 1\n");
}

TEST(Table, DumpThatCannotBeWrittenIsReported)
{
  // /dev/full can be opened but fails when data is really written. Since stdio buffers, the fault
  // shows up only once the stream is flushed. Handle 2 fails differently: its stream was opened
  // for reading, hence "Bad file descriptor".
  g_coOpenFiles[1] = FileInfo{"/dev/full", "", std::fopen("/dev/full", "w"), 0, 1};
  g_coOpenFiles[2] = FileInfo{"/dev/null", "", std::fopen("/dev/null", "r"), 0, 0};
  Check({"// #table 'a' : #table DUMP 1 : #table 'b' : #table DUMP 2",
         {},
         {kAt + "FEHLER: #table DUMP konnte nicht in die Datei schreiben: No space left on device",
          kAt + "FEHLER: #table DUMP konnte nicht in die Datei schreiben: Bad file descriptor"}});
}

TEST(Table, DebugWritesToTheDebugChannelUnderOptionD)
{
  const TempDir dir;
  const std::string path = dir.Path("debug.txt");
  COutput::SetTarget("debug", new COutput(path, true));
  g_coFlags.insert(29);
  // DEBUG empties the table after writing it, so the DUMP that follows yields no line.
  Check({"// #table 'x' : #table 22 : #table DEBUG : #table DUMP", {}, {}});
  EXPECT_EQ(Contents(path), "x 22\n");
}

TEST(MessageCommand, LinesAndReports)
{
  const Case cases[] = {
      {"// #message : #message 'Hallo Welt' : #message", {"", "; Hallo Welt", ""}, {}},
      {"// #message 1+2 x : y", {"; 3", "y "}, {kAt + "FEHLER: Fehlendes ':' als Befehlstrenner oder ueberzaehlige Parameter!"}},
      {"// #error 'kaputt' : x", {"x "}, {kAt + "FEHLER: kaputt"}},
      {"// #warning 'Achtung'", {}, {kAt + "Warnung: Achtung"}},
      {"// #error", {}, {kAt + "FEHLER: Keine Fehlermeldung fuer #error!"}},
      {"// #warning : x", {"x "}, {kAt + "FEHLER: Keine Fehlermeldung fuer #warning!"}},
      // After an error the rest is skipped silently, after a warning not.
      {"// #error 'a' b : x", {"x "}, {kAt + "FEHLER: a"}},
      {"// #warning 'a' b : x",
       {"x "},
       {kAt + "Warnung: a", kAt + "FEHLER: Fehlendes ':' als Befehlstrenner oder ueberzaehlige Parameter!"}},
  };
  for (const Case& c : cases) Check(c);
}

TEST(DebugCommand, WritesOnlyUnderItsOptions)
{
  const TempDir dir;
  const std::string debug = dir.Path("debug.txt");
  const std::string console = dir.Path("console.txt");
  COutput::SetTarget("debug", new COutput(debug, true));
  COutput::SetTarget("console", new COutput(console, true));
  // The same commands run first without the flags: both targets are set, so empty files show that
  // the options alone hold the text back.
  Check({"// #debug 'eins' : #debug progress 'zwei'", {}, {}});
  EXPECT_EQ(Contents(debug), "");
  EXPECT_EQ(Contents(console), "");
  g_coFlags.insert(29);
  g_coFlags.insert(30);
  Check({"// #debug 'eins' : #debug progress 'zwei' : #debug 1+1", {}, {}});
  EXPECT_EQ(Contents(debug), "eins\n2\n");
  // Progress text starts with a carriage return and has no line end, so the next one overwrites it
  // on a terminal.
  EXPECT_EQ(Contents(console), "\rzwei");
}

// Standard input is a terminal with the text typed ahead: "#input" reads
// from a terminal only. Its other end stays open for the test's process.
void TypeAhead(const std::string& text)
{
  int typing = -1;
  int terminal = -1;
  // A failing ASSERT leaves only this helper, not the test that called it.
  ASSERT_EQ(openpty(&typing, &terminal, nullptr, nullptr, nullptr), 0);
  ASSERT_EQ(write(typing, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  // Descriptor 0 becomes a second reference to the terminal, so the first can be closed. The other
  // end is not closed, because that would hang up the terminal and the typed text could no longer
  // be read reliably.
  dup2(terminal, 0);
  close(terminal);
}

// A pipe is no terminal: "#input" reads nothing from it and says so.
TEST(InputCommand, WithoutATerminalToReadTheVariableGetsAnEmptyText)
{
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  // Data is waiting in the pipe, so the empty result comes from the refusal and not from an end of
  // input.
  ASSERT_EQ(write(ends[1], "x\n", 2), 2);
  dup2(ends[0], 0);
  CVariableMap locals;
  RunMetaLine("// #input 'Wie?' $a", locals);
  EXPECT_EQ(g_placedMessages, Strings{kAt + "FEHLER: #input ohne Terminal an der Standardeingabe verwendet!"});
  EXPECT_EQ(locals["$a"].AsString(false), "");
}

TEST(InputCommand, ReadsALineIntoTheVariable)
{
  const TempDir dir;
  const std::string console = dir.Path("console.txt");
  COutput::SetTarget("console", new COutput(console, true));
  // Three lines for three commands: the last, empty one answers the bare #input, which waits for
  // the enter key.
  TypeAhead("Antwort\nzweite\n\n");
  CVariableMap locals;
  RunMetaLine("// #var $a : #input 'Wie?' $a : #input 'Und?' $neu : #input", locals);
  EXPECT_TRUE(g_placedMessages.empty());
  // The line end typed by the user stays part of the value.
  EXPECT_EQ(locals["$a"].AsString(false), "Antwort\n");
  EXPECT_EQ(locals["$neu"].AsString(false), "zweite\n");
  EXPECT_EQ(Contents(console), "\nWie?\n\nUnd?\n\n[Weiter mit der Eingabetaste]\n");
}

TEST(InputCommand, StrictDeclarationRefusesANewVariable)
{
  TypeAhead("x\n");
  CMetaCommand::m_bForceDeclare = true;
  CVariableMap locals;
  RunMetaLine("// #input 'Wie?' $neu", locals);
  EXPECT_EQ(g_placedMessages, Strings{kAt + "FEHLER: Undefinierte Variable '$neu' als Ziel fuer #input verwendet!"});
  // Uses count because operator[] would itself create the entry.
  EXPECT_EQ(locals.count("$neu"), 0u);
}

TEST(InputCommand, WithoutAConsoleTheVariableGetsAnEmptyText)
{
  g_coFlags.insert(35);
  CVariableMap locals;
  locals["$a"] = CValue(5);
  RunMetaLine("// #input 'Wie?' $a : x", locals);
  EXPECT_EQ(g_placedMessages, Strings{kAt + "FEHLER: #input bei umgeleiteten Ausgabekanaelen verwendet!"});
  // The old value 5 does not survive: the refusal still assigns, and the variable changes from a
  // number to an empty text.
  EXPECT_EQ(locals["$a"].m_enType, VT_STR);
  EXPECT_EQ(locals["$a"].AsString(false), "");
}

TEST(InputCommand, RestrictedModeNeitherAsksNorReads)
{
  const TempDir dir;
  const std::string console = dir.Path("console.txt");
  COutput::SetTarget("console", new COutput(console, true));
  // With a terminal and typed text at hand, the restricted mode is the one reason left for the
  // refusal.
  TypeAhead("x\n");
  g_coFlags.insert(52);
  CVariableMap locals;
  locals["$a"] = CValue(5);
  const MetaLineRun run = RunMetaLine("// #input 'Wie?' $a : y", locals);
  EXPECT_EQ(run.lines, Strings{"y "});
  EXPECT_EQ(g_placedMessages, Strings{kAt + "FEHLER: #input ist im Restricted-Modus deaktiviert!"});
  // Here the variable keeps its value, unlike in the refusals for a missing terminal or redirected
  // output.
  EXPECT_EQ(locals["$a"].AsString(false), "5");
  EXPECT_EQ(Contents(console), "");
}

}  // namespace
