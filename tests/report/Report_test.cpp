#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/ConfigFile.h"
#include "report/Karte.h"
#include "report/Message.h"
#include "report/Report.h"
#include "report/TagTable.h"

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

}  // namespace
