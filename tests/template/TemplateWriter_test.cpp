// Whole templates of the real reports: every own unit with its orders.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/BuildTime.h"
#include "support/EditedFixture.h"
#include "support/HostileReports.h"
#include "support/RunBinary.h"
#include "support/TempDir.h"

namespace {

const std::string kShared = PRAVLIN_REPORTS_DIR;
const std::string kData = std::string(PRAVLIN_TEST_DATA) + "/template";

// Hooks fill the head, unit, region-end and tail arrays; a meta line's order
// replaces the CR's plain orders, not a TEMP block, which gets its "ENDE"
// before the script's order; script orders are cut at "-wc".
TEST(TemplateWriter, WholeTemplateOfASmallReport)
{
  const BinaryRun run = RunProgram(
      {"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "-t", "-g", "-b", "-wc", "40", "-i", "golden.mc", "golden.cr"}, kData);
  EXPECT_EQ(run.m_nStatus, 0);
  EXPECT_EQ(WithoutBuildTime(run.m_sOut), Contents(kData + "/golden.expected"));
}

/// The own units' order lines of a CR, read without the program: the first
/// PARTEI block is the own faction.
struct COwnOrders {
  int m_nUnits = 0;
  std::vector<std::string> m_csOrders;

  explicit COwnOrders(const std::string& path)
  {
    std::ifstream in(path);
    std::string line, own, block;
    bool ownUnit = false;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty() && line[0] != '"' && line.find(';') == std::string::npos) {
        block = line.substr(0, line.find(' '));
        if (block == "PARTEI" && own.empty()) own = line.substr(7);
        if (block == "EINHEIT") ownUnit = false;
        continue;
      }
      if (block == "EINHEIT" && line == own + ";Partei") {
        ownUnit = true;
        ++m_nUnits;
      }
      // As the template shows it: unescaped, in its report's encoding, which the template takes.
      std::string order, tag;
      if (block == "COMMANDS" && ownUnit && ReadTextLine(line, order, tag)) m_csOrders.push_back(order);
    }
  }
};

// Plain template: short region and unit headers, the closing empty line,
// CR orders kept under "-rc", and the faction overview.
TEST(TemplateWriter, PlainTemplateWithKeptOrdersAndFactionOverview)
{
  const BinaryRun run =
      RunProgram({"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "-nrzv", "-rc", "-up", "-p", "3d", "faction121.cr"}, kData);
  EXPECT_EQ(run.m_nStatus, 0);
  EXPECT_EQ(WithoutBuildTime(run.m_sOut), Contents(kData + "/plain.expected"));
}

// Five persons of a race with upkeep 10 and 50 silver, no income or expenses.
TEST(TemplateWriter, BalanceOfTheFactionAndOfTheRegion)
{
  const BinaryRun run = RunProgram({"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "-hb", "golden.cr"}, kData);
  EXPECT_NE(run.m_sOut.find("\n ; Wirtschaftsbilanz:\n ; Gesamteinkommen:        0 Silber\n"
                            " ; Gesamtausgaben:        50 Silber\n ; Gesamtverm\xF6gen:        50 Silber\n"),
            std::string::npos)
      << run.m_sOut;
  EXPECT_NE(run.m_sOut.find(" ; ECheck Lohn 11\n ; Nahrungskosten:      50 Silber\n"), std::string::npos);
}

// An own faction without a name trades with faction -2, whose name is the
// own faction's as stored: empty, so there is no mark to drop.
TEST(TemplateWriter, TradeWithAnUnnamedFactionInTheBalance)
{
  const BinaryRun run = RunProgram({"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "-hb", "balance-unnamed.cr"}, kData);
  EXPECT_EQ(run.m_nStatus, 0);
  EXPECT_NE(run.m_sOut.find("\n ; Warenaustausch:\n ; (-2): -7 Silber\n"), std::string::npos) << run.m_sOut;
}

// Items another faction gave arrive as "receive" messages; a transfer that
// both a give and a receive message hold counts once.
TEST(TemplateWriter, ReceivedItemsInTheBalance)
{
  const BinaryRun run = RunProgram({"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "-hb", "balance-received.cr"}, kData);
  EXPECT_EQ(run.m_nStatus, 0);
  EXPECT_NE(run.m_sOut.find("\n ; Warenaustausch:\n ; Tiefenzwerge(k): +14 Eisen, -5 Holz, -2510 Silber\n"),
            std::string::npos)
      << run.m_sOut;
}

// A trade line wraps its faction's name at blanks and its items only
// between them: "-2510" stays with "Silber".
TEST(TemplateWriter, TradeLineWrapsBetweenItems)
{
  const BinaryRun run =
      RunProgram({"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "-hb", "-w", "45", "balance-received.cr"}, kData);
  EXPECT_EQ(run.m_nStatus, 0);
  EXPECT_NE(run.m_sOut.find("\n ; Warenaustausch:\n ; Tiefenzwerge(k): +14 Eisen, -5 Holz,\n ;        -2510 Silber\n"),
            std::string::npos)
      << run.m_sOut;
}

// Orders and copied lines longer than one formatted text (about 4,090
// characters) are written whole, each with its line end; script orders are
// still cut at the order width, into pieces longer than such a text (and,
// as every line a script writes, end with a blank).
TEST(TemplateWriter, LongLinesAreWrittenWhole)
{
  const TempDir dir;
  const std::string order = "LERNE " + std::string(5000, 'x');
  const std::string comment = "// " + std::string(5000, 'y');
  dir.Write("a.cr", "VERSION 66\n100;Runde\nPARTEI 10\n\"Menschen\";Typ\n\"gray\";Magiegebiet\nREGION 0 0\n"
                    "\"Ebene\";Terrain\nEINHEIT 7\n10;Partei\n1;Anzahl\n\"Menschen\";Typ\nCOMMANDS\n\"" +
                        order + "\"\n\"" + comment + "\"\n\"ARBEITE\"\n");
  const BinaryRun plain = RunProgram({"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "a.cr"}, dir.Path(""));
  EXPECT_EQ(plain.m_nStatus, 0);
  EXPECT_NE(plain.m_sOut.find("\n    " + order + "\n    " + comment + "\n    ARBEITE\n"), std::string::npos);

  const std::string scripted = "GIB " + std::string(6000, 'z');
  const std::string note = "; " + std::string(5000, 'k');
  dir.Write("long.mc", "#proc EndUnit\n{\n  " + scripted + "\n  '" + note + "'\n}\n");
  const BinaryRun script = RunProgram(
      {"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "-w", "6000", "-wc", "5000", "-i", "long.mc", "a.cr"}, dir.Path(""));
  EXPECT_EQ(script.m_nStatus, 0);
  EXPECT_NE(script.m_sOut.find("\n    " + comment + "\n    " + scripted.substr(0, 4994) + "\\\n        " +
                               scripted.substr(4994) + "\n    " + note + "\n"),
            std::string::npos);
}

int Count(const std::string& text, const std::string& part)
{
  int count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Two factions' reports of one turn share a region: only one copy is the best,
// yet the player's meta line runs and lands in his template, whichever
// faction he is; the other's template keeps its meta line as it stands.
TEST(TemplateWriter, ThePlayersMetaLinesRunInASharedRegion)
{
  for (const char* player : {"3d", "3e"}) {
    const BinaryRun run = RunProgram(
        {"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "-p", player, "faction121.cr", "faction122.cr"}, kData);
    EXPECT_EQ(run.m_nStatus, 0);
    EXPECT_EQ(Count(run.m_sOut, "\n NAECHSTER\n"), 1) << player;
    EXPECT_EQ(Count(run.m_sOut, "\n    ARBEITE\n"), 1) << player;
  }
  const BinaryRun both = RunProgram({"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "faction121.cr", "faction122.cr"}, kData);
  EXPECT_EQ(Count(both.m_sOut, "\n NAECHSTER\n"), 2);
  EXPECT_EQ(Count(both.m_sOut, "\n    ARBEITE\n"), 1);
  EXPECT_NE(both.m_sErr.find("die Metabefehle der Partei 3e laufen nicht."), std::string::npos) << both.m_sErr;
}

class SharedReport : public testing::TestWithParam<const char*> {};

TEST_P(SharedReport, ListsEveryOwnUnitWithItsOrders)
{
  const std::string path = kShared + "/" + GetParam();
  const BinaryRun run = RunProgram({"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", path}, kShared);
  EXPECT_EQ(run.m_nStatus, 0);
  const COwnOrders own(path);
  EXPECT_EQ(Count(run.m_sOut, "\n  EINHEIT "), own.m_nUnits);
  for (const std::string& order : own.m_csOrders) {
    // The template drops the blanks at a line's end.
    std::string line = "    " + order;
    line.erase(line.find_last_not_of(" \t") + 1);
    EXPECT_NE(run.m_sOut.find("\n" + line + "\n"), std::string::npos) << order;
  }
}

INSTANTIATE_TEST_SUITE_P(Reports, SharedReport,
                         testing::Values("1000-demo.cr", "1234-bLa.cr", "334-42.cr", "drachensgrab-9.cr",
                                         "latin1-and-merge/tc001_550-bsp.cr", "latin1-and-merge/tc006_550-expl.cr",
                                         "latin1-and-merge/tc007_550-bsp.cr", "latin1-and-merge/tc007_550-foo.cr",
                                         "latin1-and-merge/tc007_551-bsp.cr",
                                         "latin1-and-merge/tc007_merged_550-bsp_550-foo_551-bsp.cr",
                                         "latin1-and-merge/tc009_125_Eiskappe.cr",
                                         "latin1-and-merge/tc009_127_Eiskappe.cr"));

// Without its header's reportowner, another client's report names no faction
// as its own.
TEST(SharedReport, ReportsWithoutOwnFactionWriteNothing)
{
  const TempDir dir;
  for (const char* name : {"tc009_125_Eiskappe.cr", "tc009_127_Eiskappe.cr"}) {
    dir.Write(name, EditedFixture(kShared + "/latin1-and-merge/" + name, {{"\"E3 BEFEHLE\";mailcmd\n1339731;reportowner", "\"E3 BEFEHLE\";mailcmd"}}));
    const BinaryRun run = RunProgram({"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", name}, dir.Path(""));
    EXPECT_EQ(run.m_nStatus, 1);
    EXPECT_EQ(run.m_sOut, "");
  }
}

}  // namespace
