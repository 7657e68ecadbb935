// Whole templates of small reports that show the unit block: header lines
// with their hints, combat status names, comment lines and order lines.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/BuildTime.h"
#include "support/PasswordHint.h"
#include "support/RunBinary.h"
#include "support/TempDir.h"

namespace {

const std::string kData = std::string(PRAVLIN_TEST_DATA) + "/template/unit";
const std::string kConfig = PRAVLIN_CONFIG_DIR;

/// A configuration directory with the bundled files; a Verdanon player keeps
/// the same tables in the game's own file.
class ConfigDir {
public:
  ConfigDir()
  {
    m_dir.Write(".pravlinrc", Contents(kConfig + "/.pravlinrc"));
    m_dir.Write(".eressearc", Contents(kConfig + "/.eressearc"));
    m_dir.Write(".verdanonrc", Contents(kConfig + "/.pravlinrc"));
  }

  BinaryRun Run(std::vector<std::string> arguments, const std::string& dir = kData) const
  {
    arguments.insert(arguments.begin(), {"--cfgpath", m_dir.Path(""), "-q"});
    return RunProgram(arguments, dir);
  }

  TempDir m_dir;
};

struct GoldenCase {
  const char* m_pcName;
  std::vector<std::string> m_csArguments;
  const char* m_pcExpected;
  /// The player, whose report gives no password, and the overlay the hint names.
  const char* m_pcPlayer = "ya";
  const char* m_pcOverlay = ".eressea-user-rc";
};

void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.m_pcName; }

class UnitGolden : public testing::TestWithParam<GoldenCase> {};

TEST_P(UnitGolden, TemplateAsExpected)
{
  const ConfigDir config;
  const BinaryRun run = config.Run(GetParam().m_csArguments);
  EXPECT_EQ(run.m_nStatus, 0);
  EXPECT_EQ(run.m_sErr, PasswordHint(GetParam().m_pcPlayer, config.m_dir.Path(GetParam().m_pcOverlay)));
  EXPECT_EQ(WithoutBuildTime(run.m_sOut), Contents(kData + "/" + GetParam().m_pcExpected));
}

// units: building owner with upkeep and the other hints, group, hero,
// disguise, unaided, ship captains on land and at sea, every combat status.
// comments: descriptions, capacities, unit and region messages, material pool.
// talents: talent days against the previous turn, also for units without persons.
// fullcom: the CR's comments and orders follow the unit's '/' lines unless a
// script wrote for the unit.
// temp: the '/' lines of a TEMP block, a meta line among them, stay in their
// block, the new unit's; only the unit's own come first.
// huge: sums and changes of counts at the ends of the int range are printed
// whole, or at the int's end where an int keeps them.
// extreme: region and unit values at the ends of the int range, under every
// option that computes with them: workplaces, profit, capacities, balance.
INSTANTIATE_TEST_SUITE_P(
    Reports, UnitGolden,
    testing::Values(
        GoldenCase{"Extended", {"units.cr"}, "units.expected"},
        GoldenCase{"Short", {"-nrzv", "units.cr"}, "units-short.expected"},
        GoldenCase{"Comments",
                   {"-b", "--strip-duplicate-descr", "-l", "-n", "-m", "--no-battle-messages", "comments.cr"},
                   "comments.expected"},
        GoldenCase{"TalentDays", {"-td", "talents-99.cr", "talents.cr"}, "talents.expected"},
        GoldenCase{"FullComments", {"--fullcom", "fullcom.cr"}, "fullcom.expected"},
        GoldenCase{"TempBlocksUnderFullComments", {"--fullcom", "temp.cr"}, "temp-fullcom.expected"},
        GoldenCase{"HugeCounts", {"-td", "-up", "-m", "-hb", "huge-99.cr", "huge.cr"}, "huge.expected"},
        GoldenCase{"ExtremeCounts",
                   {"-b", "-g", "-hb", "-kl", "-kk", "-l", "-m", "-n", "-pb", "-si", "-sb", "-st", "-td", "-uv",
                    "extreme.cr"},
                   "extreme.expected"},
        GoldenCase{"RegionHeaders", {"regions.cr"}, "regions.expected"},
        GoldenCase{"PlainRegionHeaders", {"-nrzv", "regions.cr"}, "regions-plain.expected"},
        GoldenCase{"VerdanonHeaders", {"verdanon.cr"}, "verdanon.expected", "77", ".verdanon-user-rc"},
        GoldenCase{"PlainVerdanonHeaders", {"-nrzv", "verdanon.cr"}, "verdanon-plain.expected", "77",
                   ".verdanon-user-rc"}),
    [](const testing::TestParamInfo<GoldenCase>& info) { return std::string(info.param.m_pcName); });

// A real report's unit with nine TEMP blocks: its own '//' lines come first,
// the one of TEMP de01 stays in its block, every other line in its order.
TEST(UnitBlock, FullcomKeepsEveryLineOfTheTempBlocksOfARealReport)
{
  const BinaryRun run =
      ConfigDir().Run({"--output-encoding", "utf-8", "--fullcom", "1234-bLa.cr"}, PRAVLIN_REPORTS_DIR);
  EXPECT_EQ(run.m_nStatus, 0);
  EXPECT_EQ(WithoutBuildTime(run.m_sOut), Contents(kData + "/bla-fullcom.expected"));
}

// The battle filter leaves the unit's messages alone; without it the
// region's battle message stands between its neighbours.
TEST(UnitBlock, BattleMessagesOfTheRegionWithoutTheFilter)
{
  const BinaryRun run = ConfigDir().Run({"-n", "comments.cr"});
  EXPECT_NE(run.m_sOut.find(" ; > In Weideland fand ein Kampf statt.\n ; > Die Angreifer siegten.\n"
                            " ; > Die Bauern feiern.\n"),
            std::string::npos)
      << run.m_sOut;
  EXPECT_NE(run.m_sOut.find("  ; > Reiter erhielt einen Treffer.\n"), std::string::npos);
}

/// The template from the turn line on, after the command line.
std::string Body(const std::string& text) { return text.substr(text.find("\n ; Zugpravlin")); }

TEST(UnitBlock, TalentDaysWithoutPreviousReportAreThoseOfTalents)
{
  const ConfigDir config;
  const BinaryRun days = config.Run({"-td", "talents.cr"});
  const BinaryRun talents = config.Run({"-t", "talents.cr"});
  ASSERT_EQ(days.m_nStatus, 0);
  EXPECT_EQ(Body(days.m_sOut), Body(talents.m_sOut));
  EXPECT_NE(talents.m_sOut.find("\n  ; Hiebwaffen 1 [90]\n"), std::string::npos) << talents.m_sOut;
}

// The faction overview enters factions without a name into the report's
// names; a unit disguised as such a faction later still gets its line.
TEST(UnitBlock, DisguiseAsAFactionWithoutName)
{
  const BinaryRun run = ConfigDir().Run({"-up", "disguise.cr"});
  EXPECT_EQ(run.m_nStatus, 0) << run.m_sErr;
  EXPECT_NE(run.m_sOut.find("\n  EINHEIT 2u;  Verkleidet [1,0$] vorne\n  ; Verkleidet als  (rr)\n"), std::string::npos)
      << run.m_sOut;
}

// "-sp" sorts by the private description, none first; "-pb" shows it. A
// description that a later line empties is none.
TEST(UnitBlock, PrivateDescriptionsSortAndShow)
{
  const ConfigDir config;
  const std::string report = "VERSION 66\n\"Eressea\";Spiel\n36;Basis\n100;Runde\n1;Zeitalter\nPARTEI 1234\n"
                             "\"gray\";Magiegebiet\nREGION 0 0\n\"Ebene\";Terrain\n"
                             "EINHEIT 100\n\"B\";Name\n1234;Partei\n\"b\";privat\n"
                             "EINHEIT 101\n\"Leer\";Name\n1234;Partei\n\"x\";privat\n\"\";privat\n"
                             "EINHEIT 102\n\"A\";Name\n1234;Partei\n\"a\";privat\n";
  const BinaryRun run = config.Run({"-sp", "-pb", config.m_dir.Write("privat.cr", report)});
  EXPECT_EQ(run.m_nStatus, 0) << run.m_sErr;
  EXPECT_NE(run.m_sOut.find("\n  EINHEIT 2t;  Leer [1,0$] aggressiv\n\n  EINHEIT 2u;  A [1,0$] aggressiv\n"
                            "  ; Privat: a\n\n  EINHEIT 2s;  B [1,0$] aggressiv\n  ; Privat: b\n"),
            std::string::npos)
      << run.m_sOut;
}

/// What the game's order checker reads of a unit's hints after the silver.
struct CheckerHints {
  long upkeep = 0;
  bool freeOfUpkeep = false;
  long ship = -1;  // -1: no ship
  bool captain = false;

  bool operator==(const CheckerHints&) const = default;
};

void PrintTo(const CheckerHints& h, std::ostream* os)
{
  *os << "U" << h.upkeep << (h.freeOfUpkeep ? " I" : "") << (h.captain ? " S" : " s") << h.ship;
}

/// The checker's reading rule: after the silver an optional ",U" and a
/// number, then an optional ",I", then an optional ",s" or ",S" directly
/// followed by the ship's number in base 36.
CheckerHints ReadAsChecker(const std::string& header)
{
  CheckerHints hints;
  const char* at = header.c_str() + header.find("$") + 1;
  char* end = nullptr;
  if (std::string_view(at).starts_with(",U")) {
    hints.upkeep = std::strtol(at + 2, &end, 10);
    at = end;
  }
  if (std::string_view(at).starts_with(",I")) {
    hints.freeOfUpkeep = true;
    at += 2;
  }
  if (std::string_view(at).starts_with(",s") || std::string_view(at).starts_with(",S")) {
    hints.captain = at[1] == 'S';
    hints.ship = std::strtol(at + 2, &end, 36);
  }
  return hints;
}

TEST(CheckerHints, ReadingRuleOfTheChecker)
{
  const std::pair<const char*, CheckerHints> cases[] = {
      {"[1,90$,U100,I,S4vaa]", {100, true, 4 * 36 * 36 * 36 + 31 * 36 * 36 + 10 * 36 + 10, true}},
      {"[1,90$,s25,B:k(1/12)]", {0, false, 77, false}},
      {"[1,90$]", {}},
      // The order of old: the ship reads as ship 0, the rest not at all.
      {"[1,90$,S:4vaa,I,U100]", {0, false, 0, true}},
      {"[1,90$,I,U100]", {0, true, -1, false}},
  };
  for (const auto& [header, hints] : cases) EXPECT_EQ(ReadAsChecker(header), hints) << header;
}

// The hints of every unit of a small report, as the checker reads them: a
// building owner's upkeep, a captain and a passenger, an undead captain who
// owns a building, a ship the region does not hold.
TEST(CheckerHints, UnitHeadersReadAsMeant)
{
  const BinaryRun run = ConfigDir().Run({"hints.cr"});
  ASSERT_EQ(run.m_nStatus, 0) << run.m_sErr;
  const std::pair<const char*, CheckerHints> units[] = {
      {"2s", {300, false, -1, false}},  {"2t", {0, true, 30, true}},  {"2u", {0, false, 30, false}},
      {"2v", {300, true, 31, true}},    {"2w", {0, false, 77, false}}, {"2x", {}},
  };
  for (const auto& [number, hints] : units) {
    const std::size_t at = run.m_sOut.find("\n  EINHEIT " + std::string(number) + ";");
    ASSERT_NE(at, std::string::npos) << number << run.m_sOut;
    const std::string header = run.m_sOut.substr(at + 1, run.m_sOut.find('\n', at + 1) - at - 1);
    EXPECT_EQ(ReadAsChecker(header), hints) << header;
  }
}

struct StatusCase {
  int m_nVersion;
  int m_nStatus;
  bool m_bChapter;
  const char* m_pcName;
};

void PrintTo(const StatusCase& c, std::ostream* os) {
  *os << "version " << c.m_nVersion << ", status " << c.m_nStatus << (c.m_bChapter ? ", chapter" : "");
}

class CombatStatus : public testing::TestWithParam<StatusCase> {};

// Reports up to version 56 number the statuses from "vorne"; a chapter
// "Kampfstatus" of the user's game file names a number its own way.
TEST_P(CombatStatus, NameInTheHeader)
{
  const StatusCase& c = GetParam();
  const ConfigDir config;
  if (c.m_bChapter) config.m_dir.Write(".eressea-user-rc", "[Kampfstatus]\n\"Zuschauer\", 4\n");
  const std::string report = "VERSION " + std::to_string(c.m_nVersion) +
                             "\n\"Eressea\";Spiel\n36;Basis\n100;Runde\n1;Zeitalter\nPARTEI 1234\n\"gray\";Magiegebiet\n"
                             "REGION 0 0\n\"Ebene\";Terrain\nEINHEIT 100\n\"K\";Name\n1234;Partei\n" +
                             std::to_string(c.m_nStatus) + ";Kampfstatus\n";
  const BinaryRun run = config.Run({config.m_dir.Write("status.cr", report)});
  EXPECT_EQ(run.m_nStatus, 0) << run.m_sErr;
  EXPECT_NE(run.m_sOut.find("\n  EINHEIT 2s;  K [1,0$] " + std::string(c.m_pcName) + "\n"), std::string::npos)
      << run.m_sOut;
}

INSTANTIATE_TEST_SUITE_P(Numbers, CombatStatus,
                         testing::Values(StatusCase{66, 0, false, "aggressiv"}, StatusCase{66, 4, false, "k\xE4mpft nicht"},
                                         StatusCase{45, 0, false, "vorne"}, StatusCase{45, 2, false, "k\xE4mpft nicht"},
                                         StatusCase{45, 4, false, "unbekannt"}, StatusCase{45, -1, false, "unbekannt"},
                                         StatusCase{66, 4, true, "Zuschauer"}, StatusCase{45, 4, true, "Zuschauer"},
                                         StatusCase{66, 1, true, "vorne"}));

// A unit may carry any number of talents, items, spells or combat spells
// (any report an ally sends may hold such a unit): each list is written
// whole, wrapped between its entries, in time that grows with its entries,
// not with their square. Processor time, so that the load of the machine does not decide;
// the slack covers the start of the program.
struct ListCase {
  const char* m_pcName;
  const char* m_pcOption;
  /// The lines of the unit's entry n, and the text the list shows for it.
  std::string (*m_fnLines)(int);
  std::string (*m_fnShown)(int);
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.m_pcName; }

class LongList : public testing::TestWithParam<ListCase> {};

std::string LongListReport(const ListCase& c, int entries)
{
  std::string report = "VERSION 66\n\"Eressea\";Spiel\n36;Basis\n100;Runde\n1;Zeitalter\nPARTEI 1234\n"
                       "\"gray\";Magiegebiet\nREGION 0 0\n\"Ebene\";Terrain\nEINHEIT 100\n\"K\";Name\n1234;Partei\n"
                       "1;Anzahl\n";
  for (int n = 0; n < entries; ++n) report += c.m_fnLines(n);
  return report;
}

TEST_P(LongList, GrowsInProportionToItsEntries)
{
  const ConfigDir config;
  const auto seconds = [&](int entries) {
    const std::string name = "liste-" + std::to_string(entries) + ".cr";
    const BinaryRun run = config.Run({GetParam().m_pcOption, config.m_dir.Write(name, LongListReport(GetParam(), entries))});
    EXPECT_EQ(run.m_nStatus, 0) << run.m_sErr;
    EXPECT_NE(run.m_sOut.find(GetParam().m_fnShown(entries - 1)), std::string::npos) << entries;
    return run.m_dCpuSeconds;
  };
  const double small = seconds(100000);
  const double large = seconds(300000);
  EXPECT_LT(large, 5 * small + 1.0) << small << " s for 100,000 entries";
}

INSTANTIATE_TEST_SUITE_P(
    Entries, LongList,
    testing::Values(
        ListCase{"Items", "-g",
                 [](int n) { return std::string(n == 0 ? "GEGENSTAENDE\n" : "") + "1;Ding" + std::to_string(n) + "\n"; },
                 [](int n) { return " 1 Ding" + std::to_string(n); }},
        ListCase{"Talents", "-t",
                 [](int n) { return std::string(n == 0 ? "TALENTE\n" : "") + "30 1;Kunst" + std::to_string(n) + "\n"; },
                 [](int n) { return "Kunst" + std::to_string(n) + " "; }},
        ListCase{"Spells", "-t",
                 [](int n) { return std::string(n == 0 ? "SPRUECHE\n" : "") + "\"Spruch" + std::to_string(n) + "\"\n"; },
                 [](int n) { return " Spruch" + std::to_string(n); }},
        ListCase{"CombatSpells", "-t",
                 [](int n) { return "KAMPFZAUBER " + std::to_string(n) + "\n\"Zauber" + std::to_string(n) + "\";name\n1;level\n"; },
                 [](int n) { return " Zauber" + std::to_string(n) + " 1"; }}),
    testing::PrintToStringParamName());

}  // namespace
