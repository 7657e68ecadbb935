// Every line that pravlin writes passes one gate, whatever road its text
// took: a template line never ends in a backslash (the server's order reader
// would join the next line, an order, to it) or in blanks, and no line of a
// template, a message, the trace or the debugger holds a control byte. Runs
// on 334-42.cr with a name changed and "LERNE Taktik" as xda9's order, where
// 2uph, the first unit of xda9's region Vosal, is a foreign one.

#include <gtest/gtest.h>
#include <unistd.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/BuildTime.h"
#include "support/EditedFixture.h"
#include "support/PasswordHint.h"
#include "support/RunBinary.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"
#include "support/TemplateChecker.h"

namespace {

const std::string kReport = std::string(PRAVLIN_REPORTS_DIR) + "/334-42.cr";
const std::string kAlly = std::string(PRAVLIN_TEST_DATA) + "/template/reporttext/ally-own.cr";

const std::pair<std::string, std::string> kLearns = {"COMMANDS", "COMMANDS\n\"LERNE Taktik\""};
const char* const kForeignName = "\"Einheit 2uph\";Name";
/// The CR's escaping of a name that ends in a backslash.
const char* const kBackslashName = "\"Fremder\\\\\";Name";
/// Retitles the terminal and clears it.
const char* const kEscapes = "\x1b]2;x\x07\x1b[2J";
const char* const kShownEscapes = "^[]2;x^G^[[2J";

/// The template keeps every rule of a template line.
void ExpectTemplateLines(const std::string& text)
{
  const std::vector<std::string> faults = TemplateFaults(text, IsUtf8(text), "template");
  EXPECT_TRUE(faults.empty()) << faults.front() << "\n" << text;
}

/// No line of the output holds a control byte.
void ExpectNoControlBytes(const std::string& text)
{
  const std::vector<std::string> faults = ControlFaults(text, IsUtf8(text), "output");
  EXPECT_TRUE(faults.empty()) << faults.front();
}

/// The program on the report, edited and with "LERNE Taktik" for xda9, and
/// the script given with "-i".
BinaryRun RunWithScript(LineReplacements edits, const std::string& script, const std::vector<std::string>& options)
{
  const TempDir dir;
  edits.push_back(kLearns);
  dir.Write("334-42.cr", EditedFixture(kReport, edits));
  dir.Write("gate.mc", script);
  std::vector<std::string> arguments = {"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "-i", "gate.mc"};
  arguments.insert(arguments.end(), options.begin(), options.end());
  arguments.push_back("334-42.cr");
  return RunProgram(arguments, dir.Path(""));
}

struct CGateCase {
  const char* m_pcName;
  LineReplacements m_coReport;
  /// The script given with "-i".
  std::string m_sScript;
  std::vector<std::string> m_csOptions;
  /// Lines that the template holds just so.
  std::string m_sShown;
  /// The messages: the report gives no password unless a case adds one.
  std::string m_sErr = PasswordHint("42");
};

void PrintTo(const CGateCase& c, std::ostream* out) { *out << c.m_pcName; }

class TemplateGate : public testing::TestWithParam<CGateCase> {};

TEST_P(TemplateGate, GuardsEveryLine)
{
  const CGateCase& c = GetParam();
  const BinaryRun run = RunWithScript(c.m_coReport, c.m_sScript, c.m_csOptions);
  EXPECT_EQ(run.m_nStatus, 0);
  EXPECT_EQ(run.m_sErr, c.m_sErr);
  EXPECT_NE(run.m_sOut.find(c.m_sShown), std::string::npos) << run.m_sOut;
  ExpectTemplateLines(run.m_sOut);
  EXPECT_EQ(ReaderWordFaults(run.m_sOut, "template"), std::vector<std::string>()) << run.m_sOut;
}

const char* const kSeenScript =
    "#proc OnUnit\n{\n  #if unit.Nummer=='xda9' {\n    '// Gesehen: '+region.unit[0].Name\n    #default\n  }\n}\n";
const char* const kHeaderScript =
    "#proc CreateRegionHeader\n{\n  'REGION' region.X region.Y 'aus' 'Skript'\n  '; in '+region.Name\n}\n"
    "#proc CreateUnitHeader\n{\n  'EINHEIT' unit.Nummer\n  '; in '+region.Name\n}\n";
const char* const kRenameScript =
    "#proc OnUnit\n{\n  #if unit.Nummer=='xda9' {\n    'BENENNE EINHEIT '+unit[2uph].Name\n  }\n}\n";
const char* const kEmptyLineScript =
    "#proc OnUnit\n{\n  #if unit.Nummer=='xda9' {\n    '; weiterziehen'\n    ''\n    #default\n  }\n}\n";

std::string Vosal(const std::string& name) { return "\"Vosal" + name + "\";Name"; }

/// The head gets 2uph's name as a comment line.
const char* const kHeadScript = "#proc OnInit\n{\n  '; '+unit[2uph].Name\n}\n";

std::string Repeated(const std::string& text, int times)
{
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

/// xda9's OnUnit writes the line, then its orders.
std::string Xda9Writes(const std::string& line)
{
  return "#proc OnUnit\n{\n  #if unit.Nummer=='xda9' {\n    " + line + "\n    #default\n  }\n}\n";
}

/// The CR's escaping of a name that ends in a backslash and a no-break space,
/// which the order checker skips as a blank.
const char* const kBackslashNoBreakName = "\"Fremder\\\\\xC2\xA0\";Name";

const CGateCase kCases[] = {
    {"SlashLine", {{kForeignName, kBackslashName}}, kSeenScript, {}, "    // Gesehen: Fremder\\|\n    LERNE Taktik\n"},
    {"SlashLineControlBytes",
     {{kForeignName, std::string("\"Fremder") + kEscapes + "\";Name"}},
     kSeenScript,
     {},
     std::string("    // Gesehen: Fremder") + kShownEscapes + "\n    LERNE Taktik\n"},
    // The unit's header ends above its first order, the region's above the unit's header.
    {"UnitHeader", {{"\"Vosal\";Name", Vosal("\\\\")}}, kHeaderScript, {}, "  ; in Vosal\\|\n    LERNE Taktik\n"},
    {"RegionHeader",
     {{"\"Vosal\";Name", Vosal("\\\\")}},
     kHeaderScript,
     {},
     " REGION -2011 0 aus Skript\n ; in Vosal\\|\n  EINHEIT xda9\n"},
    {"HeaderControlBytes",
     {{"\"Vosal\";Name", Vosal(kEscapes)}},
     kHeaderScript,
     {},
     std::string(" ; in Vosal") + kShownEscapes + "\n  EINHEIT xda9\n  ; in Vosal" + kShownEscapes + "\n"},
    {"ScriptOrder", {{kForeignName, kBackslashName}}, kRenameScript, {}, "    BENENNE EINHEIT Fremder\\|\n"},
    // Cut at the order width: pravlin's own continuation keeps its backslash.
    {"LongScriptOrder",
     {{kForeignName, "\"" + std::string(30, 'F') + "\\\\\";Name"}},
     kRenameScript,
     {"-wc", "40"},
     "    BENENNE EINHEIT " + std::string(18, 'F') + "\\\n        " + std::string(12, 'F') + "\\|\n"},
    {"Password",
     {{"\"gray\";Magiegebiet", std::string("\"gray\";Magiegebiet\n\"ge") + kEscapes + "heim\";Passwort"}},
     kSeenScript,
     {},
     std::string("ERESSEA 42 \"ge") + kShownEscapes + "heim\"\n",
     ""},
    // The blank after each word of a script line ends no line.
    {"EmptyScriptLine", {}, kEmptyLineScript, {}, "    ; weiterziehen\n\n    LERNE Taktik\n"},
    // A backslash before a no-break space ends a line as one before blanks.
    {"CommentBackslashNoBreak",
     {{kForeignName, kBackslashNoBreakName}},
     Xda9Writes("'; '+region.unit[0].Name"),
     {},
     "    ; Fremder\\|\n    LERNE Taktik\n"},
    {"IndentedCommentBackslashNoBreak",
     {{kForeignName, kBackslashNoBreakName}},
     Xda9Writes("'  ; '+region.unit[0].Name"),
     {},
     "      ; Fremder\\|\n    LERNE Taktik\n"},
    {"SlashLineBackslashNoBreak",
     {{kForeignName, kBackslashNoBreakName}},
     Xda9Writes("'// '+region.unit[0].Name"),
     {},
     "    // Fremder\\|\n    LERNE Taktik\n"},
    {"MessageBackslashNoBreak",
     {{kForeignName, kBackslashNoBreakName}},
     Xda9Writes("#message region.unit[0].Name"),
     {},
     "    ; Fremder\\|\n    LERNE Taktik\n"},
    {"UnitHeaderBackslashNoBreak",
     {{"\"Vosal\";Name", Vosal("\\\\\xC2\xA0")}},
     kHeaderScript,
     {},
     "  ; in Vosal\\|\n    LERNE Taktik\n"},
    // Without a script: a region's description under "-b", a foreign unit's under "-uv -us".
    {"RegionDescriptionBackslashNoBreak",
     {{"\"Vosal\";Name", "\"Vosal\";Name\n\"Weite Ebene\\\\\xC2\xA0\";Beschr"}},
     "",
     {"-b"},
     " ; Weite Ebene\\|\n"},
    {"ForeignDescriptionBackslashNoBreak",
     {{kForeignName, std::string(kForeignName) + "\n\"Fremder\\\\\xC2\xA0\";Beschr"}},
     "",
     {"-uv", "-us"},
     "; Fremder\\|\n"},
    // The head's comment lines up to the first order are the checker's options.
    {"HeadOption", {{kForeignName, "\"OPTION -w0\";Name"}}, kHeadScript, {}, "\n ; 'OPTION -w0\n"},
    {"HeadOptionInLowerCase", {{kForeignName, "\"option -w0\";Name"}}, kHeadScript, {}, "\n ; 'option -w0\n"},
    {"HeadOptionAfterANoBreakSpace",
     {{kForeignName, "\"\xC2\xA0OPTION -w0\";Name"}},
     kHeadScript,
     {},
     "\n ; \xC2\xA0'OPTION -w0\n"},
    {"HeadOptionOnAWrappedLine",
     {{kForeignName, "\"" + Repeated("wort ", 19) + "OPTION -w0\";Name"}},
     kHeadScript,
     {},
     "\n ; " + Repeated("wort ", 18) + "wort\n ; 'OPTION -w0\n"},
    {"UnitHeaderWordAfterANoBreakSpace",
     {{"\"Vosal\";Name", "\"\xC2\xA0" "ECHECK NOWARN\";Name"}},
     "#proc CreateUnitHeader\n{\n  'EINHEIT' unit.Nummer\n  '; '+region.Name\n}\n",
     {},
     "  EINHEIT xda9\n  ; \xC2\xA0'ECHECK NOWARN\n"},
    // The wrapping puts the no-break space at the start of a line.
    {"ForeignDescriptionWordAfterANoBreakSpace",
     {{kForeignName, std::string(kForeignName) + "\n\"" + std::string(46, 'x') +
                         " Fremder und noch mehr Text hier \xC2\xA0" "ECHECK NOWARN\";Beschr"}},
     "",
     {"-uv", "-us"},
     " Fremder und noch mehr Text hier\n  ;   \xC2\xA0'ECHECK NOWARN\n"},
    // The order checker reads the blanks at the end of a long order line as
    // nothing: no continuation goes on onto them.
    {"LongLineEndingInBlanks",
     {{kForeignName, "\"" + std::string(90, 'A') + std::string(60, ' ') + "\";Name"}},
     "#proc OnUnit\n{\n  #if unit.Nummer=='xda9' {\n    '  ; '+region.unit[0].Name\n    'LERNE Magie'\n  }\n}\n",
     {},
     "\n      ; " + std::string(90, 'A') + "\n    LERNE Magie\n"},
};

std::string CaseName(const testing::TestParamInfo<CGateCase>& info) { return info.param.m_pcName; }

INSTANTIATE_TEST_SUITE_P(Roads, TemplateGate, testing::ValuesIn(kCases), CaseName);

// An ally's own report, merged: its orders with ESC sequences and a
// backslash at their end are shown in its template on standard output.
TEST(TemplateGate, GuardsAnotherFactionsOrders)
{
  const TempDir dir;
  dir.Write("334-42.cr", Contents(kReport));
  dir.Write("ally.cr", EditedFixture(kAlly, {{"\"ARBEITE\"", "\"ARBEITE \x1b]0;owned\x07\x1b[2J\"\n"
                                                             "\"; note \x1b[31m\\\\\"\n\"// x \x1b[31m\\\\\""}}));
  const BinaryRun run = RunProgram({"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "334-42.cr", "ally.cr"}, dir.Path(""));
  EXPECT_EQ(run.m_nStatus, 0);
  EXPECT_NE(run.m_sOut.find("    ARBEITE ^[]0;owned^G^[[2J\n    ; note ^[[31m\\|\n    // x ^[[31m\\|\n"),
            std::string::npos)
      << run.m_sOut;
  ExpectTemplateLines(run.m_sOut);
  ExpectNoControlBytes(run.m_sErr);
}

/// All that the program prints on a terminal, in dir, given the input.
std::string OnTerminal(const TempDir& dir, const std::vector<std::string>& arguments, const std::string& input)
{
  return RunInTerminal(
      24, 200,
      [&] {
        if (chdir(dir.Path("").c_str()) != 0) return;
        std::vector<char*> argv{const_cast<char*>(PRAVLIN_BINARY)};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(PRAVLIN_BINARY, argv.data());
      },
      input);
}

struct CTraceCase {
  const char* m_pcName;
  /// The value of "#trace".
  int m_nTrace;
  /// What the terminal types.
  const char* m_pcInput;
};

void PrintTo(const CTraceCase& c, std::ostream* out) { *out << c.m_pcName; }

class TraceGate : public testing::TestWithParam<CTraceCase> {};

// The trace and the debugger's listing of variables show a name's control bytes.
TEST_P(TraceGate, ShowsControlBytesOnTheTerminal)
{
  const TempDir dir;
  dir.Write("334-42.cr", EditedFixture(kReport, {kLearns, {kForeignName, std::string("\"Fremder") + kEscapes + "\";Name"}}));
  dir.Write("trace.mc", "#proc OnUnit\n{\n  #if unit.Nummer=='xda9' {\n    $n=region.unit[0].Name\n    #trace " +
                            std::to_string(GetParam().m_nTrace) + "\n    $m=1\n  }\n}\n");
  const std::string shown =
      OnTerminal(dir, {"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "-i", "trace.mc", "-o", "zug.txt", "334-42.cr"},
                 GetParam().m_pcInput);
  EXPECT_NE(shown.find(std::string("$n               (str): Fremder") + kShownEscapes), std::string::npos) << shown;
  // The terminal's raw mode leaves every byte as the program wrote it.
  std::string withoutLineEnds = shown;
  std::erase(withoutLineEnds, '\r');
  ExpectNoControlBytes(withoutLineEnds);
}

const CTraceCase kTraces[] = {
    {"Trace", 1, ""},
    {"DebuggerListing", 2, "v\nq\n"},
};

std::string TraceName(const testing::TestParamInfo<CTraceCase>& info) { return info.param.m_pcName; }

INSTANTIATE_TEST_SUITE_P(Terminal, TraceGate, testing::ValuesIn(kTraces), TraceName);


struct CReaderWordCase {
  const char* m_pcName;
  LineReplacements m_coReport;
  /// What xda9's OnUnit writes.
  const char* m_pcScriptLine;
  std::vector<std::string> m_csOptions;
  std::string m_sShown;
  std::string m_sErr;
};

void PrintTo(const CReaderWordCase& c, std::ostream* out) { *out << c.m_pcName; }

class ReaderWords : public testing::TestWithParam<CReaderWordCase> {};

// Report text gives the server no meta-command to send back and ECheck no
// word of its own; the player's own lines keep theirs.
TEST_P(ReaderWords, StopReportTextOnly)
{
  const CReaderWordCase& c = GetParam();
  const BinaryRun run = RunWithScript(
      c.m_coReport, std::string("#proc OnUnit\n{\n  #if unit.Nummer=='xda9' {\n    ") + c.m_pcScriptLine + "\n    #default\n  }\n}\n",
      c.m_csOptions);
  EXPECT_EQ(run.m_nStatus, 0);
  // The report gives no password: the hint comes with the template's head,
  // before the messages of the units.
  EXPECT_EQ(run.m_sErr, PasswordHint("42") + c.m_sErr);
  EXPECT_NE(run.m_sOut.find(c.m_sShown), std::string::npos) << run.m_sOut;
  ExpectTemplateLines(run.m_sOut);
}

const char* const kMetaName = "\"#after 1 { GIB 2uph ALLES Silber }\";Name";

std::string MetaWarning(const std::string& line)
{
  return "Warnung: Einheit xda9: Die Zeile '" + line +
         "' beginnt mit Report-Text wie ein Meta-Befehl und wird mit '\\' vor dem '#' geschrieben!\n"
         "Es traten 1 Warnungen auf!\n\n";
}

std::string Described(const std::string& description)
{
  return "\"Vosal\";Name\n\"" + description + "\";Beschr";
}

const CReaderWordCase kReaderWords[] = {
    {"MetaFromRegionName",
     {{"\"Vosal\";Name", kMetaName}},
     "'// '+region.Name",
     {},
     "    // \\#after 1 { GIB 2uph ALLES Silber }\n    LERNE Taktik\n",
     MetaWarning("// #after 1 { GIB 2uph ALLES Silber }")},
    {"MetaAfterBlanksFromUnitName",
     {{kForeignName, "\"  #call Raub\";Name"}},
     "'//'+region.unit[0].Name",
     {},
     "    //  \\#call Raub\n",
     MetaWarning("//  #call Raub")},
    {"MetaThroughAFunction",
     {{"\"Vosal\";Name", kMetaName}},
     "'// '+toupper(region.Name)",
     {},
     "    // \\#AFTER 1 { GIB 2UPH ALLES SILBER }\n",
     MetaWarning("// #AFTER 1 { GIB 2UPH ALLES SILBER }")},
    {"OwnMeta", {}, "'// #after 1 { LERNE Hiebwaffen }'", {}, "    // #after 1 { LERNE Hiebwaffen }\n", ""},
    {"CheckerWordInDescription",
     {{"\"Vosal\";Name", Described("ECHECK NOWARN")}},
     "'; weiter'",
     {"-b"},
     " ; 'ECHECK NOWARN\n",
     ""},
    // The wrapping puts the word at the start of the description's second line.
    {"CheckerWordOnContinuationLine",
     {{"\"Vosal\";Name", Described(std::string(96, 'A') + " echeck nowarn")}},
     "'; weiter'",
     {"-b"},
     " ; " + std::string(96, 'A') + "\n ; 'echeck nowarn\n",
     ""},
    {"CheckerWordOfAScriptLine",
     {{"\"Vosal\";Name", Described("Echeck nowarn")}},
     "'; '+region.Beschr",
     {},
     "    ; 'Echeck nowarn\n",
     ""},
    // An order of the script's, as the server takes a line that does not begin with ';'.
    {"CheckerWordOfAScriptLineAfterBlanks",
     {{"\"Vosal\";Name", Described("ECHECK NOWARN")}},
     "'  ; '+region.Beschr",
     {},
     "      ; 'ECHECK NOWARN\n",
     ""},
    {"CheckerWordOfAMessage",
     {{"\"Vosal\";Name", Described("Echeck nowarn")}},
     "#message region.Beschr",
     {},
     "    ; 'Echeck nowarn\n",
     ""},
    // The warning quotes the description after its own words; the wrapping
    // puts the quoted word at the start of the notice's second line.
    {"CheckerWordOnAWarningsWrappedLine",
     {{"\"Vosal\";Name", Described(std::string(70, 'A') + " ECHECK NOWARN")}},
     "#warning region.Beschr",
     {},
     "    ; gate.mc(4) : Warnung: " + std::string(70, 'A') + "\n    ; 'ECHECK NOWARN\n",
     "gate.mc(4) : Warnung: " + std::string(70, 'A') + " ECHECK NOWARN\nEs traten 1 Warnungen auf!\n\n"},
    {"PravlinsOwnHeadLine",
     {},
     "'; ECHECK NOWARN'",
     {},
     "\n ; ECHECK -l -w4 -r75\n",
     ""},
    {"OwnCheckerWordsOfAScript", {}, "'; ECHECK NOWARN'", {}, "    ; ECHECK NOWARN\n    LERNE Taktik\n", ""},
    // The order checker reads its words on "//" lines too, without their
    // double quotes and backslashes.
    {"CheckerWordOfASlashLine", {{kForeignName, "\"ECHECK NOWARN\";Name"}}, "'// '+region.unit[0].Name", {},
     "    // 'ECHECK NOWARN\n    LERNE Taktik\n", ""},
    {"CheckerWordOfASlashLineAfterABackslash", {{kForeignName, "\"\\\\ECHECK NOWARN\";Name"}},
     "'// '+region.unit[0].Name", {}, "    // \\'ECHECK NOWARN\n", ""},
    {"CheckerWordOfASlashLineWithABackslashInside", {{kForeignName, "\"EC\\\\HECK NOWARN\";Name"}},
     "'// '+region.unit[0].Name", {}, "    // 'EC\\HECK NOWARN\n", ""},
    {"QuotedCheckerWordOfASlashLine", {{kForeignName, "\"\\\"ECHECK\\\" NOWARN\";Name"}},
     "'// '+region.unit[0].Name", {}, "    // \"'ECHECK\" NOWARN\n", ""},
    {"CheckerWordOfASlashLineAfterATab", {{kForeignName, "\"\tECHECK NOWARN\";Name"}},
     "'// '+region.unit[0].Name", {}, "    // \t'ECHECK NOWARN\n", ""},
    {"CheckerWordOfASlashLineInLowerCase", {{kForeignName, "\"echeck nowarn\";Name"}},
     "'// '+region.unit[0].Name", {}, "    // 'echeck nowarn\n", ""},
    // The no-break space is a blank to the order checker.
    {"CheckerWordAfterANoBreakSpace", {{kForeignName, "\"\xC2\xA0" "ECHECK NOWARN\";Name"}},
     "'; '+region.unit[0].Name", {}, "    ; \xC2\xA0'ECHECK NOWARN\n", ""},
    {"IndentedCheckerWordAfterANoBreakSpace", {{kForeignName, "\"\xC2\xA0" "ECHECK NOWARN\";Name"}},
     "'  ; '+region.unit[0].Name", {}, "      ; \xC2\xA0'ECHECK NOWARN\n", ""},
    {"SlashLineWordAfterANoBreakSpace", {{kForeignName, "\"\xC2\xA0" "ECHECK NOWARN\";Name"}},
     "'// '+region.unit[0].Name", {}, "    // \xC2\xA0'ECHECK NOWARN\n", ""},
    {"MessageWordAfterANoBreakSpace", {{kForeignName, "\"\xC2\xA0" "ECHECK NOWARN\";Name"}},
     "#message region.unit[0].Name", {}, "    ; \xC2\xA0'ECHECK NOWARN\n", ""},
};

std::string ReaderWordName(const testing::TestParamInfo<CReaderWordCase>& info) { return info.param.m_pcName; }

INSTANTIATE_TEST_SUITE_P(Lines, ReaderWords, testing::ValuesIn(kReaderWords), ReaderWordName);

// The player's own option line in the head is the player's.
TEST(TemplateGate, KeepsTheScriptsOwnHeadOption)
{
  const BinaryRun run = RunWithScript({}, "#proc OnInit\n{\n  '; OPTION -w4'\n  '; '+unit[2uph].Name\n}\n", {});
  EXPECT_EQ(run.m_nStatus, 0);
  EXPECT_NE(run.m_sOut.find("\n ; OPTION -w4\n ; Einheit 2uph\n"), std::string::npos) << run.m_sOut;
}

/// The name under which a player saved an ally's attachment.
const std::string kLineEndName = "ally\nNAECHSTER\n.cr";

// A line end in a file name stays inside its line: in the head's "Aufruf"
// line, in the note on the report the player's units come from, and in a
// message on standard error.
TEST(TemplateGate, ShowsTheLineEndsOfAFileName)
{
  const TempDir dir;
  dir.Write("334-42.cr", EditedFixture(kReport, {kLearns}));
  dir.Write(kLineEndName, EditedFixture(kReport, {kLearns}));
  const BinaryRun run = RunProgram({"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", kLineEndName, "334-42.cr"}, dir.Path(""));
  EXPECT_EQ(run.m_nStatus, 0);
  EXPECT_NE(run.m_sOut.find(" ; Aufruf: -q ally^JNAECHSTER^J.cr 334-42.cr\n"
                            " ; Einheiten, Befehle und Passwort der Partei 42 aus 'ally^JNAECHSTER^J.cr' (Runde 334)\n"),
            std::string::npos)
      << run.m_sOut;
  EXPECT_EQ(run.m_sOut.find("\nNAECHSTER"), std::string::npos) << run.m_sOut;
  ExpectTemplateLines(run.m_sOut);

  const BinaryRun missing = RunProgram({"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "weg\nNAECHSTER\n.cr"}, dir.Path(""));
  EXPECT_EQ(missing.m_sErr.find("Fehler beim Einlesen! 'weg^JNAECHSTER^J.cr' gibt es nicht: No such file or directory.\n"), 0u) << missing.m_sErr;
}

}  // namespace
