// The script passes end to end: where the lines of each hook land in the
// template, what every pass sees, meta lines rewritten in the orders, and
// the header and filter functions of the scripts.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "support/BuildTime.h"
#include "support/EditedFixture.h"
#include "support/PasswordHint.h"
#include "support/RunBinary.h"
#include "support/TempDir.h"

namespace {

const std::string kHooks = std::string(PRAVLIN_TEST_DATA) + "/template/hooks";

struct CHookCase {
  /// The expected template is this name with ".expected".
  const char* m_pcName;
  std::vector<std::string> m_csArguments;
};

void PrintTo(const CHookCase& hookCase, std::ostream* out) { *out << hookCase.m_pcName; }

class HookRunner : public testing::TestWithParam<CHookCase> {};

TEST_P(HookRunner, WritesTheWholeTemplate)
{
  std::vector<std::string> arguments{"--cfgpath", PRAVLIN_CONFIG_DIR, "-q"};
  arguments.insert(arguments.end(), GetParam().m_csArguments.begin(), GetParam().m_csArguments.end());
  const BinaryRun run = RunProgram(arguments, kHooks);
  EXPECT_EQ(run.m_nStatus, 0);
  EXPECT_EQ(WithoutBuildTime(run.m_sOut), Contents(kHooks + "/" + GetParam().m_pcName + ".expected"));
}

const CHookCase kCases[] = {
    // Every hook adds its letter to a trail that the tail shows: the walk
    // goes by coordinates, enters only regions with an own unit that is no
    // traitor, and runs "OnBuilding" and "OnShip" right after "OnRegion".
    // The older report's regions get no hooks.
    {"walk", {"-i", "walk.mc", "walk99.cr", "walk.cr"}},
    // Every region of the own report is entered, and of the older report
    // only the one with a "visibility".
    {"walk-fullregs", {"--fullregs", "-i", "walk.mc", "walk99.cr", "walk.cr"}},
    // One pass, although the script moves "$PASSNUM" on; "$MINPASSES" is
    // not set.
    {"passes-mi0", {"-mi", "0", "-i", "passes.mc", "-i", "jump.mc", "passes.cr"}},
    // Three passes; the meta line runs in the first only, the unit's lines
    // grow in each.
    {"passes-mi3", {"-mi", "3", "-i", "passes.mc", "passes.cr"}},
    // The pass that the script asks for follows, and then the run ends.
    {"passes-jump", {"-mi", "1", "-i", "passes.mc", "-i", "jump.mc", "passes.cr"}},
    // Counters and reference arguments written back into the orders.
    {"metalines", {"-i", "metalines.mc", "metalines.cr"}},
    // A unit's whole array takes arrays only, refusing a text or a number
    // with the run going on; a function's own line stays after the line it
    // gives; meta lines with a syntax error keep their text but for the
    // counters.
    {"assign", {"-i", "assign.mc", "assign.cr"}},
    // Written back into the unit's comment lines instead; a rewrite that
    // only normalises blanks is not, and an indented meta line is a
    // comment line like the others, rewritten in place.
    {"metalines-fullcom", {"--fullcom", "-i", "metalines.mc", "metalines.cr"}},
    // The region's header lines replace its header, wage, description and
    // balance; the unit's replace its header and comment lines. Lines that
    // are no "REGION" or "EINHEIT" line of their own region or unit, and no
    // lines at all, get pravlin's own header line before them.
    {"headers", {"-b", "-hb", "-m", "-t", "-g", "-i", "headers.mc", "headers.cr"}},
    // Header lines that read the region's and the unit's values.
    {"worldheaders", {"-b", "-hb", "-m", "-t", "-g", "-i", "worldheaders.mc", "headers.cr"}},
    // Every line of the template passes the filter, the tail included.
    {"filter", {"-i", "filter.mc", "passes.cr"}},
    // The private description runs instead of the meta lines and is given
    // back as a continued order.
    {"privat", {"-pm", "-wc", "120", "privat.cr"}},
    // The order that keeps the description is no line of the script: a
    // description that writes nothing keeps the unit's orders; a plain note
    // is an order line, and it and a counter that ran out replace them; a
    // "//" before no meta-command opens a comment order, as in a script file.
    {"privat-notiz", {"-pm", "privat-notiz.cr"}},
    // The description's quotes and backslashes are escaped as the server
    // reads them, a wrapped line never ends inside an escape; a mistake
    // names the unit; "//" before a meta-command is a meta line's.
    {"privat-zeichen", {"-pm", "-wc", "200", "privat-zeichen.cr"}},
    // A script saved in UTF-8 without a mark: its umlauts reach the orders,
    // in the template's Latin-1 and, asked for, in UTF-8 after the mark.
    {"kaufe", {"-i", "kaufe.mc", "passes.cr"}},
    {"kaufe-utf8", {"--output-encoding", "utf-8", "-i", "kaufe.mc", "passes.cr"}},
    // A UTF-8 CR's orders, comments and meta lines keep their characters
    // beyond Latin-1 where the template holds them: all in UTF-8, the
    // quotation marks and dashes but not the Ł in windows-1252, none in
    // Latin-1 (which a UTF-8 CR's template is only when asked for); a rewritten counter or argument changes only itself, also in
    // a long order of "#default" that is cut; a line whose block lacks a
    // brace keeps its counter.
    {"gruss-utf8", {"--output-encoding", "utf-8", "-i", "metalines.mc", "gruss.cr"}},
    {"gruss-cp1252", {"--output-encoding", "windows-1252", "-i", "metalines.mc", "gruss.cr"}},
    {"gruss", {"--output-encoding", "iso-8859-1", "-i", "metalines.mc", "gruss.cr"}},
    // The first faction's hooks enter the second report's copy of a region
    // its own report lacks; what they write there stays out of the second
    // faction's template.
    {"leak", {"--fullregs", "-i", "leak.mc", "leak121.cr", "leak122.cr"}},
};

std::string CaseName(const testing::TestParamInfo<CHookCase>& info)
{
  std::string name = info.param.m_pcName;
  for (char& c : name) {
    if (c == '-') c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Templates, HookRunner, testing::ValuesIn(kCases), CaseName);

// The system's own notices in a unit's lines (a failed "#assert", a syntax
// error, a counter that ran out) keep the unit's CR orders, with and
// without "--fullcom"; the template goes to a file.
class Notices : public testing::TestWithParam<CHookCase> {};

TEST_P(Notices, KeepTheCrOrders)
{
  const TempDir dir;
  dir.Write("notices.cr", Contents(kHooks + "/notices.cr"));
  std::vector<std::string> arguments{"--cfgpath", PRAVLIN_CONFIG_DIR, "-q"};
  arguments.insert(arguments.end(), GetParam().m_csArguments.begin(), GetParam().m_csArguments.end());
  const BinaryRun run = RunProgram(arguments, dir.Path(""));
  EXPECT_EQ(run.m_nStatus, 0);
  EXPECT_EQ(WithoutBuildTime(Contents(dir.Path("t.zug"))),
            Contents(kHooks + "/" + GetParam().m_pcName + ".expected"));
}

const CHookCase kNoticeCases[] = {
    {"notices", {"-o", "t.zug", "notices.cr"}},
    {"notices-fullcom", {"--fullcom", "-o", "t.zug", "notices.cr"}},
};

INSTANTIATE_TEST_SUITE_P(Templates, Notices, testing::ValuesIn(kNoticeCases), CaseName);

// The hooks that make the template's frame (a unit's or a region's header,
// the line filter) cannot take it away: where they fail or leave the frame
// line out, the template written with "-o" keeps pravlin's own header line
// and every order, the cause named once per run.
const std::string kFrames = std::string(PRAVLIN_TEST_DATA) + "/template/frames";

class FrameHooks : public testing::TestWithParam<CHookCase> {};

TEST_P(FrameHooks, KeepTheFrameAndTheOrders)
{
  const TempDir dir;
  for (const auto& entry : std::filesystem::directory_iterator(kFrames)) {
    if (entry.path().extension() == ".mc" || entry.path().extension() == ".cr")
      dir.Write(entry.path().filename().string(), Contents(entry.path().string()));
  }
  std::vector<std::string> arguments{"--cfgpath", PRAVLIN_CONFIG_DIR, "-q"};
  arguments.insert(arguments.end(), GetParam().m_csArguments.begin(), GetParam().m_csArguments.end());
  const BinaryRun run = RunProgram(arguments, dir.Path(""));
  EXPECT_EQ(run.m_nStatus, 0);
  const std::string expected = kFrames + "/" + GetParam().m_pcName;
  EXPECT_EQ(WithoutBuildTime(Contents(dir.Path("t.zug"))), Contents(expected + ".expected"));
  EXPECT_EQ(run.m_sErr, Contents(expected + ".err"));
}

const CHookCase kFrameCases[] = {
    // Both header hooks fail at an attribute typo: pravlin's header first,
    // then what the hooks wrote, for the region and for each unit.
    {"kopf-tippfehler", {"-i", "kopf-tippfehler.mc", "-o", "t.zug", "zwei.cr"}},
    // A header that writes only a note for the first unit and nothing for
    // the second: each gets pravlin's header, the cause is named once.
    {"kopf-notiz", {"-i", "kopf-notiz.mc", "-o", "t.zug", "zwei.cr"}},
    // A header that calls itself until the calls nest too deep.
    {"kopf-rekursiv", {"-i", "kopf-rekursiv.mc", "-o", "t.zug", "zwei.cr"}},
    // Header lines that are the frame as the server reads it: nothing added.
    {"kopf-richtig", {"-i", "kopf-richtig.mc", "-o", "t.zug", "zwei.cr"}},
    // The filter's value is an error ("#return 1/0"), a variable without a
    // value, nothing on one path, a number: the filter is switched off at
    // the first line and the template is written whole, unfiltered.
    {"filter-null", {"-i", "filter-null.mc", "-o", "t.zug", "zwei.cr"}},
    {"filter-tippfehler", {"-i", "filter-tippfehler.mc", "-o", "t.zug", "zwei.cr"}},
    {"filter-pfad", {"-i", "filter-pfad.mc", "-o", "t.zug", "zwei.cr"}},
    {"filter-zahl", {"-i", "filter-zahl.mc", "-o", "t.zug", "zwei.cr"}},
    // The lines the filter gave before it failed stay as it gave them.
    {"filter-spaeter", {"-i", "filter-spaeter.mc", "-o", "t.zug", "zwei.cr"}},
};

INSTANTIATE_TEST_SUITE_P(Templates, FrameHooks, testing::ValuesIn(kFrameCases), CaseName);

// A script's mistakes on the demo report: the failed statement ends, the
// run goes on with the next one, the mistake is reported (a repeated
// message a bounded number of times), and no unit loses its orders.
const std::string kMistakes = std::string(PRAVLIN_TEST_DATA) + "/template/mistakes";
const std::string kDemo = std::filesystem::path(PRAVLIN_CONFIG_DIR).parent_path().string() + "/examples/demo.cr";

/// A directory with the demo report, a report whose unit fwpq has the order
/// "ARBEITE", one whose unit xda9 has "LERNE Taktik", one with both and a
/// meta line of xda9 that fails, and the mistakes' fixtures.
void WriteMistakes(const TempDir& dir)
{
  dir.Write("demo.cr", Contents(kDemo));
  const std::string report = std::string(PRAVLIN_TEST_DATA) + "/reports/334-42.cr";
  const std::string fwpq = "1286929;weight\n\"ersch\xC3\xB6pft\";hp\nCOMMANDS";
  const std::string xda9 = "1686929;weight\n\"ersch\xC3\xB6pft\";hp\nCOMMANDS";
  dir.Write("334-42.cr", EditedFixture(report, {{fwpq, fwpq + "\n\"ARBEITE\""}}));
  dir.Write("taktik.cr", EditedFixture(report, {{xda9, xda9 + "\n\"LERNE Taktik\""}}));
  dir.Write("nachricht.cr",
            EditedFixture(report, {{fwpq, fwpq + "\n\"ARBEITE\""},
                                   {xda9, xda9 + "\n\"LERNE Taktik\"\n\"// #message 'Silber '+$foo\""}}));
  for (const auto& entry : std::filesystem::directory_iterator(kMistakes)) {
    if (entry.path().extension() != ".expected" && entry.path().extension() != ".err")
      dir.Write(entry.path().filename().string(), Contents(entry.path().string()));
  }
}

/// The orders of the unit in the CR text.
std::vector<std::string> CommandsOf(const std::string& cr, const std::string& unit)
{
  std::vector<std::string> orders;
  const std::size_t block = cr.find("EINHEIT " + unit + "\n");
  std::size_t line = cr.find("COMMANDS\n", block);
  if (block == std::string::npos || line == std::string::npos) return orders;
  for (line += 9; line < cr.size() && cr[line] == '"';) {
    const std::size_t end = cr.find('\n', line);
    orders.push_back(cr.substr(line, end - line));
    line = end + 1;
  }
  return orders;
}

class Mistakes : public testing::TestWithParam<CHookCase> {};

TEST_P(Mistakes, CostNothingButTheirStatement)
{
  const TempDir dir;
  WriteMistakes(dir);
  std::vector<std::string> arguments{"--cfgpath", PRAVLIN_CONFIG_DIR, "-q"};
  arguments.insert(arguments.end(), GetParam().m_csArguments.begin(), GetParam().m_csArguments.end());
  const BinaryRun run = RunProgram(arguments, dir.Path(""));
  EXPECT_EQ(run.m_nStatus, 0);
  const std::string expected = kMistakes + "/" + GetParam().m_pcName;
  EXPECT_EQ(WithoutBuildTime(run.m_sOut), Contents(expected + ".expected"));
  EXPECT_EQ(run.m_sErr, WithConfigDir(Contents(expected + ".err")));
}

const CHookCase kMistakeCases[] = {
    // A condition with blanks in a loop: the loop ends, one message a pass.
    {"schleife", {"-i", "schleife.mc", "demo.cr"}},
    // The same message 25 times per unit: 10 shown, then its count.
    {"wiederholt", {"-i", "wiederholt.mc", "demo.cr"}},
    // Meta lines without a blank after "//": counted down and written back,
    // or reported as with a blank.
    {"meta", {"meta.cr"}},
    // A loop in a meta line is refused: it runs neither its condition nor
    // its block, the line goes on after it, and the unit keeps its orders
    // unless the line writes some after the loop.
    {"schleifenzeile", {"schleifenzeile.cr"}},
    // Counters that are missing, no number, an assignment or fail, and
    // blocks without a brace: reported beside the unit, which keeps its
    // orders, and the meta line stays as it stood; an "#after" that expires
    // after a separator error keeps its words.
    {"zaehler", {"zaehler.cr"}},
    // A line that failed is a comment, no script line.
    {"leerzeichen", {"-i", "leerzeichen.mc", "demo.cr"}},
    // An error value is no line of the unit's output.
    {"personen", {"-i", "personen.mc", "demo.cr"}},
    {"personen-fullcom", {"--fullcom", "-i", "personen0.mc", "demo.cr"}},
    // A condition that fails, or assigns, runs no block: no order the
    // player did not write, and fwpq keeps "ARBEITE".
    {"bedingung", {"-i", "bedingung.mc", "334-42.cr"}},
    // A line whose word fails is a comment; the unit keeps its orders.
    {"woerter", {"-i", "woerter.mc", "demo.cr"}},
    // A misspelt variable that nothing gives a value: a warning at load,
    // and every condition that reads it fails; xda9 keeps "LERNE Taktik".
    {"tippfehler", {"-i", "tippfehler.mc", "taktik.cr"}},
    // A "#message", a meta line's "#message" and an assignment to the
    // output that fail: xda9 and fwpq keep their orders.
    {"nachricht", {"-i", "nachricht.mc", "nachricht.cr"}},
};

INSTANTIATE_TEST_SUITE_P(Demo, Mistakes, testing::ValuesIn(kMistakeCases), CaseName);

// A script that cannot be loaded ends the run before any template, as every
// failed run ends: status 1, the count of errors, and that no template was
// written.
class LoadMistakes : public testing::TestWithParam<CHookCase> {};

TEST_P(LoadMistakes, FailTheRun)
{
  const TempDir dir;
  WriteMistakes(dir);
  std::vector<std::string> arguments{"--cfgpath", PRAVLIN_CONFIG_DIR, "-q"};
  arguments.insert(arguments.end(), GetParam().m_csArguments.begin(), GetParam().m_csArguments.end());
  const BinaryRun run = RunProgram(arguments, dir.Path(""));
  EXPECT_EQ(run.m_nStatus, 1);
  EXPECT_EQ(run.m_sOut, "");
  EXPECT_EQ(run.m_sErr, Contents(kMistakes + "/" + GetParam().m_pcName + ".err"));
}

const CHookCase kLoadMistakeCases[] = {
    // A '}' after the definition: reported at its own line.
    {"klammer", {"-i", "klammer.mc", "taktik.cr"}},
    // "} }" closes the body and one more: the definition is lost.
    {"zweimal", {"-i", "zweimal.mc", "taktik.cr"}},
    // A file cut short inside its definition, or inside a text there: the
    // body never closes, as for any script that fails to load.
    {"abgeschnitten", {"-i", "abgeschnitten.mc", "taktik.cr"}},
    {"zeichenkette", {"-i", "zeichenkette.mc", "taktik.cr"}},
};

INSTANTIATE_TEST_SUITE_P(Scripts, LoadMistakes, testing::ValuesIn(kLoadMistakeCases), CaseName);

// With the timing lines on, the message starts a line of its own.
TEST(LoadMistake, StandsOnALineOfItsOwn)
{
  const TempDir dir;
  WriteMistakes(dir);
  const BinaryRun run = RunProgram({"--cfgpath", PRAVLIN_CONFIG_DIR, "-i", "klammer.mc", "taktik.cr"}, dir.Path(""));
  EXPECT_EQ(run.m_nStatus, 1);
  EXPECT_NE(run.m_sErr.find("importiere 'klammer.mc'...\nklammer.mc(7) : FEHLER: Unerwartete Zeichen: }\n"),
            std::string::npos)
      << run.m_sErr;
}

// The CR that "-cr" writes holds the same orders as the template.
TEST(MistakesCr, KeepTheOrdersAndTheRewrittenMetaLine)
{
  const TempDir dir;
  WriteMistakes(dir);
  const std::string output = dir.Path("neu.cr");
  RunProgram({"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "-cr", "-o", output, "meta.cr"}, dir.Path(""));
  EXPECT_EQ(CommandsOf(Contents(output), "2130"),
            (std::vector<std::string>{"\"// #after 1 { LERNE Taktik }\"", "\"UNTERHALTE\"", "\"// Wache am Tor\""}));
  EXPECT_EQ(CommandsOf(Contents(output), "2131"),
            (std::vector<std::string>{"\"//#afer 3 { LERNE Taktik }\"", "\"LERNE Bogenschiessen\""}));
  RunProgram({"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "-cr", "-o", output, "zaehler.cr"}, dir.Path(""));
  const std::string rewritten = Contents(output);
  EXPECT_EQ(CommandsOf(rewritten, "742238"),
            (std::vector<std::string>{"\"// #after { LERNE Taktik }\"", "\"ARBEITE\"",
                                      "\"; zaehler.cr(454) : FEHLER: #after ohne Zaehler: erwartet wird '#after "
                                      "<Zaehler> { ... }'!\""}));
  EXPECT_EQ(CommandsOf(rewritten, "1405421").at(0), "\"//#after 1 { LERNE Taktik}\"");
  EXPECT_EQ(CommandsOf(rewritten, "608167").at(0), "\";#after 0 { LERNE Taktik } extra\"");
  RunProgram({"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "-cr", "-i", "personen.mc", "-o", output, "demo.cr"},
             dir.Path(""));
  const std::vector<std::string> orders = CommandsOf(Contents(output), "2130");
  ASSERT_EQ(orders.size(), 3U);
  EXPECT_EQ(orders[0], "\"UNTERHALTE\"");
  EXPECT_EQ(orders[1], "\"// Wache am Tor\"");
  EXPECT_TRUE(orders[2].starts_with("\"; personen.mc(4) : FEHLER: ")) << orders[2];
}

// The same lines reach the orders of the CR that "-cr" writes, in the
// characters of the CR.
class HookRunnerCr : public testing::TestWithParam<CHookCase> {};

TEST_P(HookRunnerCr, WritesTheLinesIntoTheOrders)
{
  const TempDir dir;
  const std::string output = dir.Path("neu.cr");
  std::vector<std::string> arguments{"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "-cr", "-o", output};
  arguments.insert(arguments.end(), GetParam().m_csArguments.begin(), GetParam().m_csArguments.end());
  const BinaryRun run = RunProgram(arguments, kHooks);
  EXPECT_EQ(run.m_nStatus, 0) << run.m_sErr;
  EXPECT_EQ(Contents(output), Contents(kHooks + "/" + GetParam().m_pcName + ".expected"));
}

const CHookCase kCrCases[] = {
    {"assign-cr", {"-i", "assign.mc", "assign.cr"}},
    {"gruss-cr", {"-i", "metalines.mc", "gruss.cr"}},
};

INSTANTIATE_TEST_SUITE_P(Templates, HookRunnerCr, testing::ValuesIn(kCrCases), CaseName);

}  // namespace
