/*
 * Builds reports, either with no input or from short texts written to a temporary folder, and
 * checks the state they leave in themselves and in the shared World(). The first tests pass an
 * empty name to look at defaults, the list of live reports and message storage without parsing
 * anything. The later ones read two reports side by side that use the same faction, group or
 * alliance numbers, so a value leaking from one into the other shows up as a wrong name or number.
 * The config path is global state and has to be set before a report is constructed.
 */
#include <gtest/gtest.h>

#include <list>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/ConfigFile.h"
#include "report/Einheit.h"
#include "report/Karte.h"
#include "report/Message.h"
#include "report/Partei.h"
#include "report/Report.h"
#include "report/TagTable.h"
#include "report/World.h"
#include "support/TempDir.h"

namespace {

TEST(Report, EmptyFileNameReadsNothingAndJoinsTheLiveReports)
{
  g_sConfigPathName = "/nowhere/.pravlinrc";
  CReport report("");

  EXPECT_FALSE(report.m_bReadOK);
  EXPECT_FALSE(report.m_bGameSet);
  EXPECT_EQ(report.m_nVersion, 36);
  EXPECT_EQ(report.m_sSpiel, "Eressea");
  EXPECT_EQ(report.m_sKonfiguration, "Standard");
  EXPECT_EQ(report.m_nEBase, 10);
  EXPECT_EQ(report.m_nPBase, 10);
  EXPECT_EQ(report.m_nBBase, 10);
  EXPECT_EQ(report.m_nRunde, 0);
  EXPECT_EQ(report.m_nZeitalter, 1);
  EXPECT_EQ(report.m_nPartei, -1);
  EXPECT_EQ(report.m_nPunkte, -1);
  EXPECT_EQ(report.m_enMsgFormat, 0);
  EXPECT_TRUE(report.m_coValues.empty());
  EXPECT_TRUE(report.m_poKarte->m_coMap.empty());
  EXPECT_EQ(report.m_sFileName, "");
  EXPECT_EQ(g_sConfigFile, "/nowhere/.pravlinrc");
  EXPECT_FALSE(g_coTags.empty());
  // Comparing the whole list also demands that reports of earlier tests have left it on
  // destruction.
  EXPECT_EQ(World().m_cpoReports, (std::list<CReport*>{&report}));
}

TEST(Report, DeletedReportLeavesTheOthersInOrder)
{
  auto first = std::make_unique<CReport>("");
  auto second = std::make_unique<CReport>("");
  auto third = std::make_unique<CReport>("");

  // Removing the middle one leaves a neighbour on each side, so both the removal and the order of
  // the rest are checked.
  second.reset();

  EXPECT_EQ(World().m_cpoReports, (std::list<CReport*>{first.get(), third.get()}));
}

TEST(Report, MessagesKeepTheirArrivalOrder)
{
  CReport report("");
  std::vector<CMessage*> added;
  // The turns repeat and go down, so keys taken from them would collide or reorder: the messages
  // must sit at 0, 1 and 2 by arrival.
  for (int turn : {5, 3, 5}) {
    auto message = std::make_shared<CMessage>(turn);
    added.push_back(message.get());
    report.AddMessage(message);
  }

  ASSERT_EQ(report.m_coMessages.size(), 3u);
  for (unsigned key = 0; key < 3; ++key) EXPECT_EQ(report.m_coMessages.at(key).get(), added[key]);
}

class ReportsOfOneRun : public testing::Test {
protected:
  ReportsOfOneRun() { g_sConfigPathName = std::string(PRAVLIN_CONFIG_DIR) + "/.pravlinrc"; }

  std::unique_ptr<CReport> Read(const std::string& name, const std::string& text)
  {
    return std::make_unique<CReport>(m_dir.Write(name, "VERSION 64\n\"Eressea\";Spiel\n" + text));
  }

  TempDir m_dir;
};

TEST_F(ReportsOfOneRun, AGroupNamedInTwoReportsIsEachReportsOwn)
{
  auto first = Read("a.cr", "100;Runde\nGRUPPE 3\n\"Alt\";name\n1;eins\n");
  auto second = Read("b.cr", "101;Runde\nGRUPPE 3\n\"Neu\";name\n2;zwei\n");

  // A 0 stands for a tag the group must not have: GetValue then returns the default CValue(0).
  // Were the groups merged, the first would show zwei as 2.
  for (const auto& [report, name, eins, zwei] :
       {std::tuple{first.get(), "Alt", 1, 0}, std::tuple{second.get(), "Neu", 0, 2}}) {
    ASSERT_EQ(report->m_cpoGruppen.size(), 1u);
    const CBlockBase& group = *report->m_cpoGruppen.at(3);
    EXPECT_EQ(group.GetValue("name", CValue()).AsString(false), name);
    EXPECT_EQ(group.GetValue("eins", CValue(0)).m_nValue, eins);
    EXPECT_EQ(group.GetValue("zwei", CValue(0)).m_nValue, zwei);
  }
}

TEST_F(ReportsOfOneRun, SameFactionAndTurnKeepsTheFirstBlockForTheRun)
{
  auto first = Read("a.cr", "100;Runde\nPARTEI 45\n\"Blau\";Parteiname\n5;Punkte\n");
  auto second = Read("b.cr", "100;Runde\nPARTEI 45\n\"Blau\";Parteiname\n5;Punkte\n");

  // The blocks have equal content, so only their addresses can tell which one World() keeps.
  ASSERT_NE(first->m_coParteien.at(45), second->m_coParteien.at(45));
  World().SettleFactionInfos({first.get(), second.get()});
  EXPECT_EQ(World().m_cpoParteiInfos.at(45), first->m_coParteien.at(45));
  EXPECT_EQ(first->m_nPartei, 45);
  EXPECT_EQ(second->m_nPartei, 45);

  // Fetched before the reset, as first can't be asked for it afterwards.
  auto blockOfFirst = first->m_coParteien.at(45);
  first.reset();
  EXPECT_EQ(World().m_cpoParteiInfos.at(45), blockOfFirst);  // still held for the run
}

TEST_F(ReportsOfOneRun, ReportWithoutMessageTypesKeepsFormatNone)
{
  auto report = Read("a.cr", "100;Runde\nREGION 0 0\n\"Ebene\";Terrain\n");

  EXPECT_TRUE(report->m_bReadOK);
  EXPECT_EQ(report->m_enMsgFormat, 0);
  EXPECT_EQ(report->m_poKarte->m_coRegions.size(), 1u);
}

}  // namespace

namespace {

// The parameter is true when the ally's report is read first.
class GroupsOfTheirReport : public ReportsOfOneRun, public testing::WithParamInterface<bool> {};

// An ally's group of the same number changes nothing of the player's units.
TEST_P(GroupsOfTheirReport, AUnitsGroupIsThatOfItsOwnReportInEitherOrder)
{
  // Both texts share group 18676 and alliance 179576 but differ in group name and status, 58 here
  // and 0 for the ally, so either mix-up is visible.
  const std::string player = "1174;Runde\nPARTEI 490010\n\"geheim\";Passwort\nGRUPPE 18676\n\"Kein Geld\";name\n"
                             "ALLIANZ 179576\n58;status\nREGION 0 0\n\"Ebene\";Terrain\nEINHEIT 1\n"
                             "490010;Partei\n18676;gruppe\n1;Anzahl\n";
  const std::string ally = "1174;Runde\nPARTEI 77\n\"x\";Passwort\nGRUPPE 18676\n\"Evil Group\";name\nALLIANZ 179576\n"
                           "0;status\nREGION 0 0\n\"Ebene\";Terrain\nEINHEIT 2\n77;Partei\n18676;gruppe\n1;Anzahl\n";
  std::unique_ptr<CReport> first = Read("a.cr", GetParam() ? ally : player);
  std::unique_ptr<CReport> second = Read("b.cr", GetParam() ? player : ally);
  const CReport& own = *(GetParam() ? second : first);
  const CReport& other = *(GetParam() ? first : second);

  const CEinheit& unit = *own.m_coEinheiten.at(1);
  EXPECT_EQ(unit.Gruppe(), "Kein Geld");
  // ALLIANZ follows GRUPPE in the text, so the entry is expected in the group's own map. The cast
  // is unchecked and relies on groups being CPartei objects.
  EXPECT_EQ(static_cast<const CPartei&>(*unit.GetGruppe()).m_coAllianzen, (std::map<int, int>{{179576, 58}}));
  EXPECT_EQ(other.m_coEinheiten.at(2)->Gruppe(), "Evil Group");
}

INSTANTIATE_TEST_SUITE_P(Report, GroupsOfTheirReport, testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "AllyFirst" : "AllyLast"); });

}  // namespace
