#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ConfigFile.h"
#include "report/Karte.h"
#include "report/Message.h"
#include "report/Report.h"
#include "report/TagTable.h"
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
  EXPECT_EQ(CReport::m_cpoReports, (std::list<CReport*>{&report}));
}

TEST(Report, DeletedReportLeavesTheOthersInOrder)
{
  auto first = std::make_unique<CReport>("");
  auto second = std::make_unique<CReport>("");
  auto third = std::make_unique<CReport>("");

  second.reset();

  EXPECT_EQ(CReport::m_cpoReports, (std::list<CReport*>{first.get(), third.get()}));
}

TEST(Report, MessagesKeepTheirArrivalOrder)
{
  CReport report("");
  std::vector<CMessage*> added;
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

TEST_F(ReportsOfOneRun, GroupNamedInTwoReportsIsOneBlock)
{
  auto first = Read("a.cr", "100;Runde\nGRUPPE 3\n\"Alt\";name\n1;eins\n");
  auto second = Read("b.cr", "101;Runde\nGRUPPE 3\n\"Neu\";name\n2;zwei\n");

  ASSERT_EQ(CReport::m_cpoGruppen.size(), 1u);
  const CBlockBase& group = *CReport::m_cpoGruppen.at(3);
  EXPECT_EQ(group.GetValue("name", CValue()).AsString(false), "Neu");
  EXPECT_EQ(group.GetValue("eins", CValue()).m_nValue, 1);
  EXPECT_EQ(group.GetValue("zwei", CValue()).m_nValue, 2);
}

TEST_F(ReportsOfOneRun, SameFactionAndTurnKeepsTheFirstBlockForTheRun)
{
  auto first = Read("a.cr", "100;Runde\nPARTEI 45\n\"Blau\";Parteiname\n5;Punkte\n");
  auto second = Read("b.cr", "100;Runde\nPARTEI 45\n\"Blau\";Parteiname\n5;Punkte\n");

  ASSERT_NE(first->m_coParteien.at(45), second->m_coParteien.at(45));
  EXPECT_EQ(CReport::g_cpoParteiInfos.at(45), first->m_coParteien.at(45));
  EXPECT_EQ(first->m_nPartei, 45);
  EXPECT_EQ(second->m_nPartei, 45);

  auto blockOfFirst = first->m_coParteien.at(45);
  first.reset();
  EXPECT_EQ(CReport::g_cpoParteiInfos.at(45), blockOfFirst);  // still held for the run
}

TEST_F(ReportsOfOneRun, ReportWithoutMessageTypesKeepsFormatNone)
{
  auto report = Read("a.cr", "100;Runde\nREGION 0 0\n\"Ebene\";Terrain\n");

  EXPECT_TRUE(report->m_bReadOK);
  EXPECT_EQ(report->m_enMsgFormat, 0);
  EXPECT_EQ(report->m_poKarte->m_coRegions.size(), 1u);
}

}  // namespace
