// Report text is data: the meta lines of units that another report holds
// never run, nor those of a faction other than the player's, and names
// never run through inline expansion, while the hooks and the player's own
// texts work as before. Every run happens in a fresh directory, where a
// shell command that ran would leave its file MARKER.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "support/BuildTime.h"
#include "support/CraftedKeys.h"
#include "support/EditedFixture.h"
#include "support/PasswordHint.h"
#include "support/RunBinary.h"
#include "support/TempDir.h"

namespace {

const std::string kData = std::string(PRAVLIN_TEST_DATA) + "/template/reporttext";

/// What a quiet run with nothing to report says of own.cr and 334-42.cr,
/// the reports of faction 42, which hold no password.
const std::string kPasswordHint = PasswordHint("42");

using Replacements = LineReplacements;

/// Writes the fixture into the directory under the name given, each line
/// of a replacement replaced by its text. A fixture path of its own is
/// taken as it stands, a name from this folder.
void CopyInto(const TempDir& dir, const std::string& fixture, const std::string& name,
              const Replacements& replacements = {})
{
  dir.Write(name, EditedFixture(fixture.starts_with('/') ? fixture : kData + "/" + fixture, replacements));
}

BinaryRun RunIn(const TempDir& dir, std::vector<std::string> arguments)
{
  arguments.insert(arguments.begin(), {"--cfgpath", PRAVLIN_CONFIG_DIR});
  return RunProgram(arguments, dir.Path(""));
}

bool MarkerMade(const TempDir& dir) { return std::filesystem::exists(dir.Path("MARKER")); }

/// Standard error of a run that merged an ally's own report: the hint
/// is the player's alone.
const std::string kAllyWarning =
    "Warnung: Spieler ist Partei 42, die des ersten CRs ('-p' waehlt eine andere); die Metabefehle der Partei 17pd "
    "laufen nicht.\n" +
    kPasswordHint + "Es traten 1 Warnungen auf!\n\n";

struct COtherReportCase {
  const char* m_pcName;
  /// Made of ally.cr, and run under that name.
  Replacements m_coReport;
  /// Given before the other arguments.
  std::vector<std::string> m_csOptions;
  const char* m_pcExpected;
};

void PrintTo(const COtherReportCase& c, std::ostream* out) { *out << c.m_pcName; }

class OtherReport : public testing::TestWithParam<COtherReportCase> {};

// A unit of an ally's report, or of an older report of the faction, that
// claims the faction in a region off the player's map: "OnUnit" sees it,
// its meta line or private description does not run, and nothing of it
// shows.
TEST_P(OtherReport, RunsNoScriptOfItsUnits)
{
  const TempDir dir;
  CopyInto(dir, "seen.mc", "seen.mc");
  CopyInto(dir, "own.cr", "own.cr");
  CopyInto(dir, "ally.cr", "ally.cr", GetParam().m_coReport);
  std::vector<std::string> arguments = GetParam().m_csOptions;
  arguments.insert(arguments.end(), {"-q", "-i", "seen.mc", "own.cr", "ally.cr"});
  const BinaryRun run = RunIn(dir, arguments);
  EXPECT_EQ(run.m_nStatus, 0);
  EXPECT_EQ(run.m_sErr, kPasswordHint);
  EXPECT_FALSE(MarkerMade(dir));
  EXPECT_EQ(WithoutBuildTime(run.m_sOut), Contents(kData + "/" + GetParam().m_pcExpected));
}

const Replacements kOlderTurn = {{"334;Runde", "333;Runde"}, {"PARTEI 56641", "PARTEI 146"}};

const COtherReportCase kOtherReports[] = {
    {"ally", {}, {}, "ally.expected"},
    {"ally_restricted", {}, {"--restricted"}, "ally-restricted.expected"},
    {"older", kOlderTurn, {}, "ally.expected"},
    {"older_restricted", kOlderTurn, {"--restricted"}, "ally-restricted.expected"},
    // The own unit has no private description: nothing runs at all.
    {"private",
     {{"\"Fake\";Name", "\"Fake\";Name\n\"#message 'own:'+system('touch MARKER')\";privat"}},
     {"-pm"},
     "ally-pm.expected"},
};

template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& info)
{
  return info.param.m_pcName;
}

INSTANTIATE_TEST_SUITE_P(Templates, OtherReport, testing::ValuesIn(kOtherReports), CaseName<COtherReportCase>);

/// The template without its line of the call, which names the files.
std::string WithoutCall(const std::string& text)
{
  return std::regex_replace(WithoutBuildTime(text), std::regex(" ; Aufruf: [^\n]*\n"), "");
}

TEST(OtherReport, LeavesARealTemplateAsItWas)
{
  const TempDir dir;
  dir.Write("334-42.cr", Contents(std::string(PRAVLIN_REPORTS_DIR) + "/334-42.cr"));
  CopyInto(dir, "ally.cr", "ally.cr");
  const BinaryRun alone = RunIn(dir, {"-q", "-p", "42", "334-42.cr"});
  const BinaryRun merged = RunIn(dir, {"-q", "-p", "42", "334-42.cr", "ally.cr"});
  ASSERT_EQ(alone.m_nStatus, 0);
  EXPECT_EQ(merged.m_nStatus, 0);
  EXPECT_EQ(merged.m_sErr, alone.m_sErr);
  EXPECT_FALSE(MarkerMade(dir));
  EXPECT_EQ(WithoutCall(merged.m_sOut), WithoutCall(alone.m_sOut));
}

struct CAllyCase {
  const char* m_pcName;
  /// Made of ally-own.cr: the line that makes it the ally's own report.
  Replacements m_coReport;
  /// The ally's template.
  const char* m_pcExpected;
  /// Given before the other arguments.
  std::vector<std::string> m_csOptions;
};

void PrintTo(const CAllyCase& c, std::ostream* out) { *out << c.m_pcName; }

class AllysOwnReport : public testing::TestWithParam<CAllyCase> {};

// An ally's own report gets its template after the player's, and shows its
// unit's meta line as it stands; the run says who the player is.
TEST_P(AllysOwnReport, GetsATemplateWhereNothingRuns)
{
  const TempDir dir;
  CopyInto(dir, std::string(PRAVLIN_REPORTS_DIR) + "/334-42.cr", "334-42.cr");
  CopyInto(dir, "ally-own.cr", "ally.cr", GetParam().m_coReport);
  std::vector<std::string> arguments = GetParam().m_csOptions;
  arguments.insert(arguments.end(), {"-q", "334-42.cr"});
  const BinaryRun alone = RunIn(dir, arguments);
  arguments.push_back("ally.cr");
  const BinaryRun merged = RunIn(dir, arguments);
  ASSERT_EQ(alone.m_nStatus, 0);
  EXPECT_EQ(merged.m_nStatus, 0);
  EXPECT_EQ(merged.m_sErr, kAllyWarning);
  EXPECT_FALSE(MarkerMade(dir));
  EXPECT_EQ(WithoutCall(merged.m_sOut), WithoutCall(alone.m_sOut) + Contents(kData + "/" + GetParam().m_pcExpected));
}

const CAllyCase kAllies[] = {
    {"magic", {}, "ally-own.expected", {}},
    {"password", {{"\"gray\";Magiegebiet", "\"geheim\";Passwort"}}, "ally-own-password.expected", {}},
    {"score", {{"\"gray\";Magiegebiet", "1234;Punkte"}}, "ally-own.expected", {}},
    {"private",
     {{"\"Spion\";Name", "\"Spion\";Name\n\"#message 'privat:'+system('touch MARKER')\";privat"}},
     "ally-own.expected",
     {"-pm"}},
};

INSTANTIATE_TEST_SUITE_P(Templates, AllysOwnReport, testing::ValuesIn(kAllies), CaseName<CAllyCase>);

const std::string kMerge = std::string(PRAVLIN_REPORTS_DIR) + "/latin1-and-merge/";

struct CPlayerCase {
  const char* m_pcName;
  /// Given before the other arguments.
  std::vector<std::string> m_csOptions;
  const char* m_pcExpected;
  std::string m_sErr;
};

void PrintTo(const CPlayerCase& c, std::ostream* out) { *out << c.m_pcName; }

class Player : public testing::TestWithParam<CPlayerCase> {};

// Two factions' reports of one turn, the second with a counter in a meta
// line: only the player's counts down, while the hooks run for both.
TEST_P(Player, AloneRunsHisMetaLines)
{
  const TempDir dir;
  CopyInto(dir, "seen.mc", "seen.mc");
  CopyInto(dir, kMerge + "tc007_550-bsp.cr", "bsp.cr");
  CopyInto(dir, kMerge + "tc007_550-foo.cr", "foo.cr",
           {{"\"ARBEITEN\"", "\"// #after 2 { LERNE Tarnung }\"\n\"ARBEITEN\""}});
  std::vector<std::string> arguments = GetParam().m_csOptions;
  arguments.insert(arguments.end(), {"-q", "-i", "seen.mc", "bsp.cr", "foo.cr"});
  const BinaryRun run = RunIn(dir, arguments);
  EXPECT_EQ(run.m_nStatus, 0);
  EXPECT_EQ(run.m_sErr, GetParam().m_sErr);
  EXPECT_EQ(WithoutBuildTime(run.m_sOut), Contents(kData + "/" + GetParam().m_pcExpected));
}

const CPlayerCase kPlayers[] = {
    {"first_report",
     {},
     "player-bsp.expected",
     "Warnung: Spieler ist Partei bsp, die des ersten CRs ('-p' waehlt eine andere); die Metabefehle der Partei ya "
     "laufen nicht.\n" +
         PasswordHint("bsp") + "Es traten 1 Warnungen auf!\n\n"},
    {"chosen", {"-p", "ya"}, "player-ya.expected", PasswordHint("ya")},
};

INSTANTIATE_TEST_SUITE_P(Templates, Player, testing::ValuesIn(kPlayers), CaseName<CPlayerCase>);

struct CRivalCase {
  const char* m_pcName;
  /// Made of the first report.
  Replacements m_coSecond;
  std::string m_sErr;
  /// What the first report is made of, besides.
  Replacements m_coFirst = {};
};

void PrintTo(const CRivalCase& c, std::ostream* out) { *out << c.m_pcName; }

class RivalReports : public testing::TestWithParam<CRivalCase> {};

// Two reports that claim the faction's turn: the first named is taken, the
// template's head names it, and one that differs is warned about.
TEST_P(RivalReports, TheFirstNamedIsTaken)
{
  const TempDir dir;
  CopyInto(dir, kMerge + "tc007_550-bsp.cr", "bsp.cr", GetParam().m_coFirst);
  CopyInto(dir, kMerge + "tc007_550-bsp.cr", "zweiter.cr", GetParam().m_coSecond);
  const BinaryRun alone = RunIn(dir, {"-q", "bsp.cr"});
  const BinaryRun run = RunIn(dir, {"-q", "bsp.cr", "zweiter.cr"});
  ASSERT_EQ(alone.m_nStatus, 0);
  EXPECT_EQ(run.m_nStatus, 0);
  EXPECT_EQ(run.m_sErr, GetParam().m_sErr);
  const std::string note = " ; Einheiten, Befehle und Passwort der Partei bsp aus 'bsp.cr' (Runde 550)\n";
  std::string taken = WithoutCall(run.m_sOut);
  const std::size_t at = taken.find(note);
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(taken.erase(at, note.size()), WithoutCall(alone.m_sOut));
}

/// Two name lines of a unit that the string hash of the standard library,
/// whose seed anyone can read, cannot tell apart.
std::vector<std::string> NameLinesOfOneStringHash()
{
  const std::string tag = "\";Name";
  std::vector<std::string> lines;
  for (const std::string& name : crafted::WordsOfOneStringHash(2, 16 + tag.size(), "\"")) lines.push_back(name + tag);
  return lines;
}

const std::string kRivalWarning =
    "Warnung: 'bsp.cr' und 'zweiter.cr' sind verschiedene Reports der Partei bsp aus Runde 550; genommen wird "
    "'bsp.cr'.\n";

const CRivalCase kRivals[] = {
    {"same", {}, PasswordHint("bsp")},
    // The same lines, one of them ended as another system ends it.
    {"other_line_end", {{"\"Seefahrer\";Name", "\"Seefahrer\";Name\r"}}, PasswordHint("bsp")},
    {"different",
     {{"\"Seefahrer\";Name", "\"Faelscher\";Name"}},
     kRivalWarning + PasswordHint("bsp") + "Es traten 1 Warnungen auf!\n\n"},
    // A forger who knows the string hash of the standard library makes a report meet it.
    {"different_of_one_string_hash",
     {{"\"Seefahrer\";Name", NameLinesOfOneStringHash()[1]}},
     kRivalWarning + PasswordHint("bsp") + "Es traten 1 Warnungen auf!\n\n",
     {{"\"Seefahrer\";Name", NameLinesOfOneStringHash()[0]}}},
};

INSTANTIATE_TEST_SUITE_P(Templates, RivalReports, testing::ValuesIn(kRivals), CaseName<CRivalCase>);

struct CPipedRivalCase {
  const char* m_pcName;
  std::vector<std::string> m_coOptions;
  std::string m_sErr;
};

void PrintTo(const CPipedRivalCase& c, std::ostream* out) { *out << c.m_pcName; }

class PipedRival : public testing::TestWithParam<CPipedRivalCase> {};

// The player's report once more from a pipe: its bytes cannot be read again
// to compare them, so it counts as another report, unless the run kept them
// for the CR it writes.
TEST_P(PipedRival, IsTheSameOnlyByItsKeptBytes)
{
  const TempDir dir;
  CopyInto(dir, kMerge + "tc007_550-bsp.cr", "bsp.cr");
  std::vector<std::string> arguments{"--cfgpath", PRAVLIN_CONFIG_DIR};
  arguments.insert(arguments.end(), GetParam().m_coOptions.begin(), GetParam().m_coOptions.end());
  arguments.push_back("bsp.cr");
  const BinaryRun run = RunProgramOnPipe(arguments, dir.Path("bsp.cr"), dir.Path(""));
  EXPECT_EQ(run.m_nStatus, 0);
  EXPECT_EQ(run.m_sErr, GetParam().m_sErr);
}

const CPipedRivalCase kPipedRivals[] = {
    {"template",
     {"-q"},
     "Warnung: 'bsp.cr' und '/dev/stdin' sind verschiedene Reports der Partei bsp aus Runde 550; genommen wird "
     "'bsp.cr'.\n" +
         PasswordHint("bsp") + "Es traten 1 Warnungen auf!\n\n"},
    {"rewritten_cr", {"-q", "-cr", "-o", "neu.cr"}, ""},
};

INSTANTIATE_TEST_SUITE_P(Templates, PipedRival, testing::ValuesIn(kPipedRivals), CaseName<CPipedRivalCase>);

struct CNamesCase {
  const char* m_pcScript;
  const char* m_pcExpected;
};

void PrintTo(const CNamesCase& c, std::ostream* out) { *out << c.m_pcScript; }

class ReportNames : public testing::TestWithParam<CNamesCase> {};

TEST_P(ReportNames, ShowAsTheyStandThroughInlineExpansion)
{
  const TempDir dir;
  for (const char* file : {"own.cr", "wert.txt"}) CopyInto(dir, file, file);
  CopyInto(dir, GetParam().m_pcScript, GetParam().m_pcScript);
  const BinaryRun run = RunIn(dir, {"-q", "-i", GetParam().m_pcScript, "own.cr"});
  EXPECT_EQ(run.m_nStatus, 0);
  EXPECT_EQ(run.m_sErr, kPasswordHint);
  EXPECT_FALSE(MarkerMade(dir));
  EXPECT_EQ(WithoutBuildTime(run.m_sOut), Contents(kData + "/" + GetParam().m_pcExpected));
}

const CNamesCase kNames[] = {
    // Names built into a line through "$(", directly, through a variable
    // and a concatenation, one of them beginning with "$(" itself; the
    // player's own texts, from the script, a file and a process, still
    // expand.
    {"names.mc", "names.expected"},
    // The output filter is given the template's lines, which show report
    // text.
    {"filter.mc", "filter.expected"},
};

INSTANTIATE_TEST_SUITE_P(Templates, ReportNames, testing::ValuesIn(kNames));

// A game without its configuration file is reported; its name from the
// report is text all the same.
TEST(ReportNames, TheGameStandsAsItIsNamed)
{
  const TempDir dir;
  CopyInto(dir, "own.cr", "game.cr", {{"\"Eressea\";Spiel", "\"abs(-4)\";Spiel"}});
  CopyInto(dir, "game.mc", "game.mc");
  const BinaryRun run = RunIn(dir, {"-q", "--output-encoding", "iso-8859-1", "-i", "game.mc", "game.cr"});
  EXPECT_EQ(run.m_nStatus, 0);
  EXPECT_EQ(WithoutBuildTime(run.m_sOut), Contents(kData + "/game.expected"));
}

struct CExpansionCase {
  const char* m_pcName;
  /// The name of unit 2uph, as the report writes it.
  const char* m_pcReport;
  /// The name as the template shows it.
  const char* m_pcShown;
};

void PrintTo(const CExpansionCase& c, std::ostream* out) { *out << c.m_pcName; }

class ExpandedName : public testing::TestWithParam<CExpansionCase> {};

// Unit 2uph of a real report, renamed: its name stands as written wherever
// an expansion puts it; the numbers that the program writes itself and a
// race name that names a constant still read as script.
TEST_P(ExpandedName, StandsAsWrittenWhereverItGoes)
{
  const TempDir dir;
  const std::string report = std::string("\"") + GetParam().m_pcReport + "\";Name";
  CopyInto(dir, std::string(PRAVLIN_REPORTS_DIR) + "/334-42.cr", "334-42.cr", {{"\"Einheit 2uph\";Name", report}});
  CopyInto(dir, "expansion.mc", "expansion.mc");
  const BinaryRun run = RunIn(dir, {"-q", "-i", "expansion.mc", "334-42.cr"});
  EXPECT_EQ(run.m_nStatus, 0);
  EXPECT_EQ(run.m_sErr, kPasswordHint);
  EXPECT_FALSE(MarkerMade(dir));
  std::string expected = Contents(kData + "/expansion.expected");
  const std::string placeholder = "@NAME@";
  for (std::size_t at = expected.find(placeholder); at != std::string::npos; at = expected.find(placeholder, at))
    expected.replace(at, placeholder.size(), GetParam().m_pcShown);
  EXPECT_EQ(WithoutBuildTime(run.m_sOut), expected);
}

const CExpansionCase kExpandedNames[] = {
    {"call", "system('touch MARKER')", "system('touch MARKER')"},
    {"closing_brace", "}", "}"},
    {"opening_brace", "{", "{"},
    {"command", "#warning", "#warning"},
};

INSTANTIATE_TEST_SUITE_P(Templates, ExpandedName, testing::ValuesIn(kExpandedNames), CaseName<CExpansionCase>);

}  // namespace
