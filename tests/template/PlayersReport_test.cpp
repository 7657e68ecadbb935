// Who the player is when the reports of a run disagree: the player's faction
// takes its template from its report of the newest turn, or the run ends
// before any template; the template and the progress name the report taken,
// a password that the faction's reports give differently is warned of, and
// a template that goes out without one names the overlay looked in.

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
#include "support/TextLines.h"

namespace {

const std::string kData = std::string(PRAVLIN_TEST_DATA) + "/template/player";
const std::string kPlayer = std::string(PRAVLIN_REPORTS_DIR) + "/334-42.cr";
const std::string kAlly = std::string(PRAVLIN_TEST_DATA) + "/template/reporttext/ally-own.cr";

BinaryRun RunIn(const TempDir& dir, std::vector<std::string> arguments)
{
  arguments.insert(arguments.begin(), {"--cfgpath", PRAVLIN_CONFIG_DIR});
  return RunProgram(arguments, dir.Path(""));
}

struct CNewerTurnCase {
  const char* m_pcName;
  /// The turn of the ally's own report.
  const char* m_pcAllyTurn;
  /// The ally's report is named before the player's.
  bool m_bAllyFirst;
  /// Given before the other arguments.
  std::vector<std::string> m_csOptions;
  const char* m_pcMessage;
};

void PrintTo(const CNewerTurnCase& c, std::ostream* out) { *out << c.m_pcName; }

class NewerTurn : public testing::TestWithParam<CNewerTurnCase> {};

const char* const kAllyNewer =
    "FEHLER: Partei 42 aus '334-42.cr' (Runde 334) bekommt keinen Zugpravlin, denn 'ally.cr' der Partei 17pd ist aus "
    "der neueren Runde 999; '-p' waehlt die Partei, deren Zugpravlin geschrieben wird!\n\n";

// The faction of the first report (or of "-p") has only older reports than
// another one: no template at all is written, not even into "-o"'s file.
TEST_P(NewerTurn, KeepsThePlayerFromHisTemplateAndEndsTheRun)
{
  const TempDir dir;
  dir.Write("334-42.cr", Contents(kPlayer));
  dir.Write("ally.cr", EditedFixture(kAlly, {{"334;Runde", GetParam().m_pcAllyTurn}}));
  std::vector<std::string> arguments = GetParam().m_csOptions;
  arguments.insert(arguments.end(), {"-q", "-o", "zug.txt"});
  if (GetParam().m_bAllyFirst) {
    arguments.insert(arguments.end(), {"ally.cr", "334-42.cr"});
  } else {
    arguments.insert(arguments.end(), {"334-42.cr", "ally.cr"});
  }
  const BinaryRun run = RunIn(dir, arguments);
  EXPECT_EQ(run.m_nStatus, 1);
  // With "-o" the messages go to standard output.
  EXPECT_EQ(run.m_sOut, GetParam().m_pcMessage);
  EXPECT_EQ(run.m_sErr, "");
  EXPECT_FALSE(std::filesystem::exists(dir.Path("zug.txt")));
}

const CNewerTurnCase kNewerTurns[] = {
    {"ally_newer", "999;Runde", false, {}, kAllyNewer},
    // A run that chose with "-p" is not told to choose.
    {"ally_newer_player_chosen",
     "999;Runde",
     false,
     {"-p", "42"},
     "FEHLER: Partei 42 aus '334-42.cr' (Runde 334) bekommt keinen Zugpravlin, denn 'ally.cr' der Partei 17pd ist aus "
     "der neueren Runde 999!\n\n"},
    {"ally_older_named_first",
     "333;Runde",
     true,
     {},
     "FEHLER: Partei 17pd aus 'ally.cr' (Runde 333) bekommt keinen Zugpravlin, denn '334-42.cr' der Partei 42 ist aus "
     "der neueren Runde 334; '-p' waehlt die Partei, deren Zugpravlin geschrieben wird!\n\n"},
};

std::string CaseName(const testing::TestParamInfo<CNewerTurnCase>& info) { return info.param.m_pcName; }

INSTANTIATE_TEST_SUITE_P(Players, NewerTurn, testing::ValuesIn(kNewerTurns), CaseName);

// "-p" names the faction of the newest report: its template alone is written.
TEST(NewerTurn, ChosenFactionGetsItsTemplate)
{
  const TempDir dir;
  dir.Write("334-42.cr", Contents(kPlayer));
  dir.Write("ally.cr", EditedFixture(kAlly, {{"334;Runde", "333;Runde"}}));
  const BinaryRun player = RunIn(dir, {"-q", "--output-encoding", "iso-8859-1", "-p", "42", "ally.cr", "334-42.cr"});
  EXPECT_EQ(player.m_nStatus, 0);
  // Neither report gives a password: the hint names the chosen faction.
  EXPECT_EQ(player.m_sErr, PasswordHint("42"));
  EXPECT_EQ(player.m_sOut.rfind("ERESSEA 42 \"\"\n", 0), 0u);
  EXPECT_EQ(player.m_sOut.find("17pd"), std::string::npos);

  dir.Write("ally.cr", EditedFixture(kAlly, {{"334;Runde", "999;Runde"}}));
  const BinaryRun ally = RunIn(dir, {"-q", "--output-encoding", "iso-8859-1", "-p", "17pd", "334-42.cr", "ally.cr"});
  EXPECT_EQ(ally.m_nStatus, 0);
  EXPECT_EQ(ally.m_sErr, PasswordHint("17pd"));
  EXPECT_EQ(ally.m_sOut.rfind("ERESSEA 17pd \"\"\n", 0), 0u);
}

const char* const kNewerPassword =
    "Warnung: Die Reports der Partei 42 sind beim Passwort uneins: 'forged.cr' (Runde 335) hat eines, '334-42.cr' "
    "(Runde 334) keines; genommen wird das der neuesten Runde.\n";

// A report of a newer turn that claims the player's faction replaces his
// units, orders and password, and runs its meta lines as his; the head of
// the template and the progress name it, and the warning comes before the
// first template.
TEST(ForgedReport, IsTakenAndNamed)
{
  const TempDir dir;
  dir.Write("334-42.cr", Contents(kPlayer));
  dir.Write("forged.cr", Contents(kData + "/forged.cr"));
  const BinaryRun run = RunIn(dir, {"-q", "--output-encoding", "iso-8859-1", "334-42.cr", "forged.cr"});
  EXPECT_EQ(run.m_nStatus, 0);
  EXPECT_EQ(run.m_sErr, std::string(kNewerPassword) + "Es traten 1 Warnungen auf!\n\n");
  EXPECT_EQ(WithoutBuildTime(run.m_sOut), Contents(kData + "/forged.expected"));

  const BinaryRun progress = RunIn(dir, {"334-42.cr", "forged.cr"});
  EXPECT_EQ(progress.m_nStatus, 0);
  const std::string trace = WithoutTimings(progress.m_sErr);
  EXPECT_NE(trace.find("lese '334-42.cr'... (S sek.), Partei 42.\n"
                       "lese 'forged.cr'... (S sek.), wieder Partei 42.\n"
                       "Aktuelle Runde: 335\n"
                       "Regions- und Einheitendatenbanken werden aufgebaut... (S sek.)\n"
                       "Einheiten, Befehle und Passwort der Partei 42 aus 'forged.cr' (Runde 335)\n" +
                       std::string(kNewerPassword) + "erzeuge Zugpravlin(n)..."),
            std::string::npos)
      << trace;
}

struct CPasswordCase {
  const char* m_pcName;
  /// Made of forged.cr and of 334-42.cr.
  LineReplacements m_coNewer;
  LineReplacements m_coOlder;
  /// Given before the other arguments.
  std::vector<std::string> m_csOptions;
  const char* m_pcOrderLine;
  /// The warning, empty where there is none.
  const char* m_pcWarning;
};

void PrintTo(const CPasswordCase& c, std::ostream* out) { *out << c.m_pcName; }

class PlayersPassword : public testing::TestWithParam<CPasswordCase> {};

TEST_P(PlayersPassword, IsThatOfTheNewestTurnOrOfTheOption)
{
  const TempDir dir;
  dir.Write("334-42.cr", EditedFixture(kPlayer, GetParam().m_coOlder));
  dir.Write("forged.cr", EditedFixture(kData + "/forged.cr", GetParam().m_coNewer));
  std::vector<std::string> arguments = GetParam().m_csOptions;
  arguments.insert(arguments.end(), {"-q", "334-42.cr", "forged.cr"});
  const BinaryRun run = RunIn(dir, arguments);
  EXPECT_EQ(run.m_nStatus, 0);
  const std::string warning = GetParam().m_pcWarning;
  // A template that goes out without a password gets the hint, which is
  // neither counted nor a warning.
  const std::string orderLine = GetParam().m_pcOrderLine;
  const std::string hint = orderLine == "ERESSEA 42 \"\"\n" ? PasswordHint("42") : "";
  EXPECT_EQ(run.m_sErr, warning.empty() ? hint : warning + hint + "Es traten 1 Warnungen auf!\n\n");
  const std::string out = WithoutByteOrderMark(run.m_sOut);
  EXPECT_EQ(out.substr(0, out.find('\n') + 1), orderLine);
}

const LineReplacements kNoPassword = {{"\"gestohlen\";Passwort", "\"gray\";Magiegebiet"}};
const LineReplacements kOlderPassword = {{"PARTEI 146", "PARTEI 146\n\"alt\";Passwort"}};

const CPasswordCase kPasswords[] = {
    {"newer_gives_one", {}, {}, {}, "ERESSEA 42 \"gestohlen\"\n", kNewerPassword},
    {"option_given",
     {},
     {},
     {"-pw", "geheim"},
     "ERESSEA 42 \"geheim\"\n",
     "Warnung: Die Reports der Partei 42 sind beim Passwort uneins: 'forged.cr' (Runde 335) hat eines, '334-42.cr' "
     "(Runde 334) keines; genommen wird das von '-pw'.\n"},
    {"older_gives_one",
     kNoPassword,
     kOlderPassword,
     {},
     "ERESSEA 42 \"\"\n",
     "Warnung: Die Reports der Partei 42 sind beim Passwort uneins: 'forged.cr' (Runde 335) hat keines, '334-42.cr' "
     "(Runde 334) eines; genommen wird das der neuesten Runde.\n"},
    {"another",
     {},
     kOlderPassword,
     {},
     "ERESSEA 42 \"gestohlen\"\n",
     "Warnung: Die Reports der Partei 42 sind beim Passwort uneins: 'forged.cr' (Runde 335) hat eines, '334-42.cr' "
     "(Runde 334) ein anderes; genommen wird das der neuesten Runde.\n"},
    {"same", {}, {{"PARTEI 146", "PARTEI 146\n\"gestohlen\";Passwort"}}, {}, "ERESSEA 42 \"gestohlen\"\n", ""},
    // Neither report gives one: "-pw" fills it in, as for a single report.
    {"none", kNoPassword, {}, {"-pw", "geheim"}, "ERESSEA 42 \"geheim\"\n", ""},
};

std::string PasswordCaseName(const testing::TestParamInfo<CPasswordCase>& info) { return info.param.m_pcName; }

INSTANTIATE_TEST_SUITE_P(Players, PlayersPassword, testing::ValuesIn(kPasswords), PasswordCaseName);


/// The hint where the overlay exists but gives the faction no password.
std::string EmptyOverlayHint(const std::string& faction, const std::string& overlay)
{
  return "Hinweis: Der Zugpravlin der Partei " + faction +
         " geht ohne Passwort hinaus: der Report nennt keines, '-pw' auch nicht, und in '" + overlay +
         "' steht im Kapitel [Options] weder 'Passwort" + faction + "=' noch 'Passwort='.\n";
}

struct CPasswordHintCase {
  const char* m_pcName;
  /// The overlay beside the configuration files; none where null.
  const char* m_pcOverlay;
  /// Made of 334-42.cr.
  LineReplacements m_coReport;
  /// Given before the reports.
  std::vector<std::string> m_csOptions;
  /// The ally's report is read after the player's.
  bool m_bAlly;
  /// The order lines that open the templates, in their order.
  std::vector<std::string> m_csOrderLines;
  /// The messages, of the overlay's path.
  std::string (*m_pfnMessages)(const std::string& overlay);
};

void PrintTo(const CPasswordHintCase& c, std::ostream* out) { *out << c.m_pcName; }

class PasswordHintRun : public testing::TestWithParam<CPasswordHintCase> {};

// The player's template that goes out without a password says where pravlin
// looked for one; any password, and a run that writes no template, give no hint.
TEST_P(PasswordHintRun, NamesTheOverlayWherePravlinLooked)
{
  const CPasswordHintCase& c = GetParam();
  const TempDir config;
  for (const auto& entry : std::filesystem::directory_iterator(PRAVLIN_CONFIG_DIR)) {
    if (entry.is_regular_file()) config.Write(entry.path().filename().string(), Contents(entry.path().string()));
  }
  if (c.m_pcOverlay) config.Write(".eressea-user-rc", c.m_pcOverlay);
  const TempDir dir;
  std::vector<std::string> arguments = {"--cfgpath", config.Path(""), "-q"};
  arguments.insert(arguments.end(), c.m_csOptions.begin(), c.m_csOptions.end());
  arguments.push_back(dir.Write("334-42.cr", EditedFixture(kPlayer, c.m_coReport)));
  if (c.m_bAlly) arguments.push_back(dir.Write("ally.cr", Contents(kAlly)));
  const BinaryRun run = RunProgram(arguments, dir.Path(""));
  EXPECT_EQ(run.m_nStatus, 0);
  EXPECT_EQ(run.m_sErr, c.m_pfnMessages(config.Path(".eressea-user-rc")));
  EXPECT_EQ(LinesStartingWith(WithoutByteOrderMark(run.m_sOut), "ERESSEA "), c.m_csOrderLines);
}

std::string NoMessages(const std::string&) { return ""; }
std::string MissingOverlay(const std::string& overlay) { return PasswordHint("42", overlay); }
std::string OverlayWithoutPassword(const std::string& overlay) { return EmptyOverlayHint("42", overlay); }
/// The ally's report holds meta lines, which do not run: a warning before the hint.
std::string WithAlly(const std::string& overlay)
{
  return "Warnung: Spieler ist Partei 42, die des ersten CRs ('-p' waehlt eine andere); die Metabefehle der Partei "
         "17pd laufen nicht.\n" +
         PasswordHint("42", overlay) + "Es traten 1 Warnungen auf!\n\n";
}

const char* const kNoPasswordLine = "ERESSEA 42 \"\"";
const char* const kPasswordLine = "ERESSEA 42 \"geheim\"";

const CPasswordHintCase kPasswordHints[] = {
    {"overlay_missing", nullptr, {}, {}, false, {kNoPasswordLine}, MissingOverlay},
    // The ally's password is not the player's.
    {"overlay_without_password",
     "[Options]\nPasswort17pd=\"fremd\"\n",
     {},
     {},
     false,
     {kNoPasswordLine},
     OverlayWithoutPassword},
    {"numbered_in_overlay", "[Options]\nPasswort42=\"geheim\"\n", {}, {}, false, {kPasswordLine}, NoMessages},
    {"unnumbered_in_overlay", "[Options]\nPasswort=geheim\n", {}, {}, false, {kPasswordLine}, NoMessages},
    {"option", nullptr, {}, {"-pw", "geheim"}, false, {kPasswordLine}, NoMessages},
    {"report", nullptr, {{"PARTEI 146", "PARTEI 146\n\"geheim\";Passwort"}}, {}, false, {kPasswordLine}, NoMessages},
    // The ally's template, which goes out without one as well, is no concern of the player's.
    {"ally", nullptr, {}, {}, true, {kNoPasswordLine, "ERESSEA 17pd \"\""}, WithAlly},
    {"rewritten_report", nullptr, {}, {"-cr"}, false, {}, NoMessages},
};

std::string PasswordHintName(const testing::TestParamInfo<CPasswordHintCase>& info) { return info.param.m_pcName; }

INSTANTIATE_TEST_SUITE_P(Players, PasswordHintRun, testing::ValuesIn(kPasswordHints), PasswordHintName);

}  // namespace
