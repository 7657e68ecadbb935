// Every line that pravlin writes passes one gate, whatever road its text
// took: a template line never ends in a backslash (the server's order reader
// would join the next line, an order, to it) or in blanks, and no line of a
// template, a message, the trace or the debugger holds a control byte. Runs
// on 334-42.cr with a name changed and "LERNE Taktik" as xda9's order, where
// 2uph, the first unit of xda9's region Vosal, is a foreign one.

#include <gtest/gtest.h>
#include <unistd.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/BuildTime.h"
#include "support/EditedFixture.h"
#include "support/RunBinary.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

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

/// The first control character of the Latin-1 text (UTF-8 after a
/// byte-order mark): U+0000 to U+001F but tab and line feed, U+007F, U+0080
/// to U+009F; npos for none.
std::size_t ControlAt(const std::string& text)
{
  const bool utf8 = text.starts_with("\xEF\xBB\xBF");
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    if ((c < 0x20 && c != '\t' && c != '\n') || c == 0x7F) return i;
    if (utf8 ? c == 0xC2 && next >= 0x80 && next <= 0x9F : c >= 0x80 && c <= 0x9F) return i;
  }
  return std::string::npos;
}

/// No line of the template ends in blanks, nor in a backslash but for
/// pravlin's continuation of an order, whose next line is indented further.
void ExpectTemplateLines(const std::string& text)
{
  std::istringstream in(text);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.empty()) continue;
    EXPECT_NE(line.back(), ' ') << "line " << i + 1 << ": " << line;
    EXPECT_NE(line.back(), '\t') << "line " << i + 1 << ": " << line;
    const bool continued = i + 1 < lines.size() && lines[i + 1].starts_with("        ");
    if (!continued) {
      EXPECT_NE(line.back(), '\\') << "line " << i + 1 << ": " << line;
    }
  }
  EXPECT_EQ(ControlAt(text), std::string::npos) << text;
}

struct CGateCase {
  const char* m_pcName;
  LineReplacements m_coReport;
  /// The script given with "-i".
  const char* m_pcScript;
  std::vector<std::string> m_csOptions;
  /// Lines that the template holds just so.
  std::string m_sShown;
};

void PrintTo(const CGateCase& c, std::ostream* out) { *out << c.m_pcName; }

class TemplateGate : public testing::TestWithParam<CGateCase> {};

TEST_P(TemplateGate, GuardsEveryLine)
{
  const TempDir dir;
  const CGateCase& c = GetParam();
  LineReplacements edits = c.m_coReport;
  edits.push_back(kLearns);
  dir.Write("334-42.cr", EditedFixture(kReport, edits));
  dir.Write("gate.mc", c.m_pcScript);
  std::vector<std::string> arguments = {"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "-i", "gate.mc"};
  arguments.insert(arguments.end(), c.m_csOptions.begin(), c.m_csOptions.end());
  arguments.push_back("334-42.cr");
  const BinaryRun run = RunProgram(arguments, dir.Path(""));
  EXPECT_EQ(run.m_nStatus, 0);
  EXPECT_EQ(run.m_sErr, "");
  EXPECT_NE(run.m_sOut.find(c.m_sShown), std::string::npos) << run.m_sOut;
  ExpectTemplateLines(run.m_sOut);
}

const char* const kSeenScript =
    "#proc OnUnit\n{\n  #if unit.Nummer=='xda9' {\n    '// Gesehen: '+region.unit[0].Name\n    #default\n  }\n}\n";
const char* const kHeaderScript =
    "#proc CreateRegionHeader\n{\n  'REGION' 'aus' 'Skript'\n  '; in '+region.Name\n}\n"
    "#proc CreateUnitHeader\n{\n  'EINHEIT' unit.Nummer\n  '; in '+region.Name\n}\n";
const char* const kRenameScript =
    "#proc OnUnit\n{\n  #if unit.Nummer=='xda9' {\n    'BENENNE EINHEIT '+unit[2uph].Name\n  }\n}\n";
const char* const kEmptyLineScript =
    "#proc OnUnit\n{\n  #if unit.Nummer=='xda9' {\n    '; weiterziehen'\n    ''\n    #default\n  }\n}\n";

std::string Vosal(const std::string& name) { return "\"Vosal" + name + "\";Name"; }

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
     " REGION aus Skript\n ; in Vosal\\|\n  EINHEIT xda9\n"},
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
     std::string("ERESSEA 42 \"ge") + kShownEscapes + "heim\"\n"},
    // The blank after each word of a script line ends no line.
    {"EmptyScriptLine", {}, kEmptyLineScript, {}, "    ; weiterziehen\n\n    LERNE Taktik\n"},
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
  EXPECT_EQ(ControlAt(run.m_sErr), std::string::npos) << run.m_sErr;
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
  EXPECT_EQ(ControlAt(withoutLineEnds), std::string::npos) << shown;
}

const CTraceCase kTraces[] = {
    {"Trace", 1, ""},
    {"DebuggerListing", 2, "v\nq\n"},
};

std::string TraceName(const testing::TestParamInfo<CTraceCase>& info) { return info.param.m_pcName; }

INSTANTIATE_TEST_SUITE_P(Terminal, TraceGate, testing::ValuesIn(kTraces), TraceName);

}  // namespace
