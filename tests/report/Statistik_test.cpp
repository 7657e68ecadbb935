/*
 * Checks CReport::CalculateStatistics, which gathers trade with other factions, income and
 * expenses from a report's messages, texts and money flows. Trade is kept per faction and item in
 * m_coHandel, while money goes to the report's totals and to the regions. The first fixture builds
 * a small world by hand and fills the inputs before the calculation; the second reads whole report
 * files. A plus sign in the trade table means received, a minus sign given away.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <memory>
#include <string>

#include "report/Einheit.h"
#include "report/Karte.h"
#include "report/Message.h"
#include "report/Region.h"
#include "support/TempDir.h"
#include "support/SmallWorld.h"

namespace {

using Items = std::map<std::string, int>;
using Trade = std::map<int, Items>;

// The trade table is keyed by the partner's faction, so the own faction is not expected as a key.
constexpr int kOwn = 1;
constexpr int kOther = 7;

/// A report of the own faction 1 with units 10 and 11 (own) at 0,0 and
/// unit 20 (faction 7) at 1,0.
class Statistik : public SmallWorld {
protected:
  // Sets the own faction, which decides the sign of a transfer. Each call points m_home and
  // m_abroad at the regions of the newest report, so a test that builds several must finish with
  // one before making the next.
  CReport& World(int turn)
  {
    CReport& report = NewReport(turn);
    report.m_nPartei = kOwn;
    m_home = &NewRegion(report, 0, 0);
    m_abroad = &NewRegion(report, 1, 0);
    NewUnit(*m_home, 10, kOwn);
    NewUnit(*m_home, 11, kOwn);
    NewUnit(*m_abroad, 20, kOther);
    return report;
  }

  // The values are set one by one on a message made for the report's turn, which matters because
  // the meaning of a type depends on the turn.
  static void Message(CReport& report, std::map<std::string, CValue> values)
  {
    auto message = std::make_shared<CMessage>(report.m_nRunde);
    for (const auto& [name, value] : values) message->SetValue(name, value);
    report.AddMessage(message);
  }

public:
  // Copies the item counts out of the records into plain maps that can be compared in one step. It
  // is public because the fixture StatistikOfReports, which does not derive from this one, uses it
  // too.
  static Trade TradeOf(const CReport& report)
  {
    Trade trade;
    for (const auto& [faction, record] : report.m_coHandel) trade[faction] = record->m_coItems;
    return trade;
  }

protected:
  CRegion* m_home = nullptr;
  CRegion* m_abroad = nullptr;
};

TEST_F(Statistik, MessageTypesOfTransfersChangeAfterTurn226)
{
  // Both turns get the same five messages, and the turn alone decides which types count. In 226
  // these are 581 and 9386, giving Holz -50 and Silber +30; in 227 they are the other three,
  // giving Eisen +4, Silber -8 and Balsam +3.
  for (const int turn : {226, 227}) {
    CReport& report = World(turn);
    Message(report, {{"type", CValue(581)}, {"unit", CValue(10)}, {"target", CValue(20)},
                     {"resource", CValue("Holz")}, {"amount", CValue(50)}});
    Message(report, {{"type", CValue(5281483)}, {"unit", CValue(20)}, {"target", CValue(11)},
                     {"resource", CValue("Eisen")}, {"amount", CValue(4)}});
    Message(report, {{"type", CValue(9386)}, {"from", CValue(kOther)}, {"to", CValue(kOwn)}, {"amount", CValue(30)}});
    Message(report, {{"type", CValue(1682429624)}, {"from", CValue(kOwn)}, {"to", CValue(kOther)}, {"amount", CValue(8)}});
    Message(report, {{"type", CValue(1235024123)}, {"unit", CValue(20)}, {"target", CValue(10)},
                     {"resource", CValue("Balsam")}, {"amount", CValue(3)}});
    report.CalculateStatistics();
    if (turn == 226)
      EXPECT_EQ(TradeOf(report), (Trade{{kOther, {{"Holz", -50}, {"Silber", 30}}}}));
    else
      EXPECT_EQ(TradeOf(report), (Trade{{kOther, {{"Balsam", 3}, {"Eisen", 4}, {"Silber", -8}}}}));
  }
}

// The receiving faction's report holds a receive message, which names the
// giver and the receiver as the give message does; where both messages of one
// transfer stand, it counts once.
TEST_F(Statistik, ReceivedItemsCountOnceWhicheverMessageHoldsThem)
{
  const int give = 5281483;
  const int receive = 1235024123;
  CReport& report = World(300);
  // Builds give and receive messages alike, with unit as the giver and target as the receiver, so
  // that the two differ only in their type.
  auto transfer = [&report](int type, int giver, int receiver, const char* item, int amount) {
    Message(report, {{"type", CValue(type)}, {"unit", CValue(giver)}, {"target", CValue(receiver)},
                     {"resource", CValue(item)}, {"amount", CValue(amount)}});
  };
  transfer(receive, 20, 10, "Eisen", 14);   // received only
  transfer(receive, 20, 11, "Holz", 5);     // received before its give message
  transfer(give, 20, 11, "Holz", 5);
  // Two give messages and one receive message make two transfers of 2, hence -4: a receive message
  // pairs with a single give message. The Stein messages differ in amount, so they do not pair and
  // add up to 3 + 4 = 7.
  transfer(give, 10, 20, "Pferd", 2);       // given, and received
  transfer(receive, 10, 20, "Pferd", 2);
  transfer(give, 10, 20, "Pferd", 2);       // a second transfer of the same
  transfer(receive, 20, 10, "Stein", 3);    // another amount: another transfer
  transfer(give, 20, 10, "Stein", 4);
  transfer(receive, 10, 11, "Eisen", 9);    // within the faction
  report.CalculateStatistics();
  EXPECT_EQ(TradeOf(report), (Trade{{kOther, {{"Eisen", 14}, {"Holz", 5}, {"Pferd", -4}, {"Stein", 7}}}}));
}

TEST_F(Statistik, TransfersWithinOneFactionAndDefaults)
{
  CReport& report = World(300);
  const int transfer = 5281483;
  // Own to own, and two unknown units (both faction -1): nothing.
  Message(report, {{"type", CValue(transfer)}, {"unit", CValue(10)}, {"target", CValue(11)}, {"amount", CValue(5)}});
  // Two units that cannot be found have the same faction -1, so this counts as a transfer within
  // one faction.
  Message(report, {{"type", CValue(transfer)}, {"unit", CValue(98)}, {"target", CValue(99)}, {"amount", CValue(5)}});
  // Without a resource a transfer records the item "0"; an unknown giver counts as faction -1.
  Message(report, {{"type", CValue(transfer)}, {"unit", CValue(20)}, {"target", CValue(10)}, {"amount", CValue(2)}});
  // The own faction has no part in this transfer, yet it is recorded under the giver's faction
  // with a plus sign.
  Message(report, {{"type", CValue(transfer)}, {"unit", CValue(98)}, {"target", CValue(20)},
                   {"resource", CValue("Pferd")}, {"amount", CValue(3)}});
  // Type 17 is no transfer, so its amount of 9 must not appear.
  Message(report, {{"type", CValue(17)}, {"unit", CValue(20)}, {"target", CValue(10)}, {"amount", CValue(9)}});
  // A receive message without a resource is the give message's transfer.
  Message(report, {{"type", CValue(1235024123)}, {"unit", CValue(20)}, {"target", CValue(10)}, {"amount", CValue(2)}});
  report.CalculateStatistics();
  // Item "0" stands at 2 and not 4, because the receive message was paired with the give message
  // although both lack a resource.
  EXPECT_EQ(TradeOf(report), (Trade{{-1, {{"Pferd", 3}}}, {kOther, {{"0", 2}}}}));
}

TEST_F(Statistik, TradeTexts)
{
  CReport& report = World(300);
  // The number before each text is its section, and the texts of section 2 are searched for gifts,
  // payments and purchases. Units are found by the number in brackets, not by their name. The rows
  // with a remark each break one condition of the pattern or lack a known unit.
  report.m_coTextMessages = {
      {2, "Einheit A (10) gibt 50 Holz an Einheit B (20)."},
      {2, "Einheit B (20) gibt 30 Eisen an Einheit A (10)."},
      {2, "Einheit B (20) zahlte 200 Silber an Einheit C (11)."},
      {2, "Einheit A (10) gibt 7 Pferde an Einheit C (11)."},     // one faction
      {2, "Fremde (20) gibt 9 Holz an Einheit A (10)."},          // begins with 'F'
      {2, "Einheit X (98) gibt 5 Stein an Einheit B (20)."},      // unknown giver: faction -1
      {2, "Einheit X (98) gibt 5 Stein an Einheit Y (99)."},      // neither known
      {2, "Einheit A (10) gibt 5 Stein Einheit B (20)."},         // no " an "
      {2, "Einheit A (10) gibt 60 Eisen an die Bauern."},         // no receiver: faction -1
      {2, "Einheit A (10) kauft f\xFCr 120 Silber 3 Weihrauch."},
      {2, "Einheit B (20) kauft fuer 80 Silber 1 Balsam."},
      {2, "Einheit A (10) kauft fuer 15"},                        // nothing after the number
  };
  report.CalculateStatistics();
  // Faction -1 collects both the 5 Stein from the unknown giver and the 60 Eisen given to the
  // peasants. The latter are negative because the own faction gave them.
  EXPECT_EQ(TradeOf(report),
            (Trade{{-1, {{"Stein", 5}, {"Eisen", -60}}}, {kOther, {{"Holz", -50}, {"Eisen", 30}, {"Silber", 200}}}}));
  // Purchases count as expenses and leave the trade table alone. The total 120 + 80 includes the
  // buyer of the other faction, and each region bears the sum of the unit standing in it.
  EXPECT_EQ(report.m_nAusgaben, 200);
  EXPECT_EQ(m_home->m_nAusgaben, 120);
  EXPECT_EQ(m_abroad->m_nAusgaben, 80);
}

TEST_F(Statistik, IncomeAndPaymentTexts)
{
  CReport& report = World(300);
  // These sums from the messages are the starting values to which the amounts found in the texts
  // are added.
  report.m_nMsgEinnahmen = 1000;
  report.m_nMsgAusgaben = 400;
  // Section 3 holds income and section 1 payments. A dollar sign before the number is skipped. A
  // text without a number adds nothing, and neither does a payment that breaks off right after its
  // number.
  report.m_coTextMessages = {
      {3, "Einheit A (10) verdient 120 Silber."},
      {3, "Einheit B (20) treibt $35 Silber an Steuern ein."},
      {3, "Einheit A (10) verdient am Handel 40 Silber."},
      {3, "Einheit A (10) verdient etwas."},
      {3, "Einheit X (98) verdient 6 Silber."},  // counted, in no region
      {1, "Einheit A (10) bezahlt 25 Silber Unterhalt."},
      {1, "Einheit A (10) bezahlt 30"},  // ends after the number
      {1, "Einheit B (20) bezahlt $12 Silber."},
      {0, "Einheit A (10) verdient 500 Silber."},  // another section
  };
  report.CalculateStatistics();
  EXPECT_EQ(report.m_nEinnahmen, 1000 + 120 + 35 + 40 + 6);
  EXPECT_EQ(report.m_nAusgaben, 400 + 25 + 12);
  // 120 and 40 belong to unit 10. The 6 of the unknown unit 98 appear in the report's total only,
  // because there is no region to credit.
  EXPECT_EQ(m_home->m_nEinnahmen, 160);
  EXPECT_EQ(m_abroad->m_nEinnahmen, 35);
  EXPECT_EQ(m_home->m_nAusgaben, 25);
  EXPECT_EQ(m_abroad->m_nAusgaben, 12);
}

TEST_F(Statistik, MoneyFlowsGoToRegions)
{
  CReport& report = World(300);
  // The upkeep is set on the building itself, as the calculation takes it from there and not from
  // the money flow.
  NewBuilding(*m_abroad, "BURG 5\n\"Burg\";Typ\n").m_nUnterhalt = 30;
  // A flow finds its region through its unit or, without one, through its coordinates. A positive
  // amount is income and a negative one an expense. If the named building exists, its upkeep is
  // booked as an expense in place of the amount.
  report.m_coGeldfluss = {
      {.m_nUnit = 10, .m_nZ = -1, .m_nAmount = 100},                   // the unit's region
      {.m_nUnit = 0, .m_nZ = -1, .m_nAmount = 100},                    // no unit
      {.m_nUnit = 98, .m_nZ = -1, .m_nAmount = 100},                   // unknown unit
      {.m_nX = 1, .m_nY = 0, .m_nZ = 0, .m_nAmount = -40},             // by coordinates
      {.m_nBuilding = 5, .m_nX = 1, .m_nY = 0, .m_nZ = 0, .m_nAmount = 999},  // the building's upkeep
      {.m_nBuilding = 6, .m_nX = 1, .m_nY = 0, .m_nZ = 0, .m_nAmount = 7},    // no such building
      {.m_nX = 0, .m_nY = 0, .m_nZ = 0, .m_nAmount = 0},                // nothing
      {.m_nX = 5, .m_nY = 5, .m_nZ = 0, .m_nAmount = 50},               // not in the map
  };
  report.CalculateStatistics();
  EXPECT_EQ(m_home->m_nEinnahmen, 100);
  EXPECT_EQ(m_home->m_nAusgaben, 0);
  EXPECT_EQ(m_abroad->m_nEinnahmen, 7);
  // 40 from the negative flow and 30 for the upkeep of building 5; the 999 of that flow is
  // ignored. Building 6 does not exist, so its 7 counts as ordinary income above.
  EXPECT_EQ(m_abroad->m_nAusgaben, 70);
  // The lookup has to yield a region object even for this place outside the map, and its income
  // must have stayed at 0.
  EXPECT_EQ(report.m_poKarte->GetFromECords(5, 5, 0, false)->m_nEinnahmen, 0);
}

TEST_F(Statistik, IsComputedOnce)
{
  CReport& report = World(300);
  report.m_nMsgEinnahmen = 10;
  report.m_coTextMessages = {{3, "Einheit A (10) verdient 120 Silber."}};
  report.m_coGeldfluss = {{.m_nUnit = 10, .m_nZ = -1, .m_nAmount = 100}};
  Message(report, {{"type", CValue(1682429624)}, {"from", CValue(kOther)}, {"to", CValue(kOwn)}, {"amount", CValue(3)}});
  // A second pass over the same inputs would double the region's 220 to 440 and the silver to 6.
  report.CalculateStatistics();
  report.CalculateStatistics();
  // 10 from the messages and 120 from the text. The money flow of 100 reaches the region, where
  // 120 + 100 = 220, but not the report's total.
  EXPECT_EQ(report.m_nEinnahmen, 130);
  EXPECT_EQ(m_home->m_nEinnahmen, 220);
  EXPECT_EQ(TradeOf(report), (Trade{{kOther, {{"Silber", 3}}}}));
}

TEST_F(Statistik, InsertHandelAddsUp)
{
  CReport& report = NewReport(300);
  report.InsertHandel(4, 10, "Holz");
  report.InsertHandel(4, -3, "Holz");
  report.InsertHandel(4, 2, "Stein");
  // An amount of 0 still creates the faction and the item, so an entry in the table does not prove
  // that anything changed hands.
  report.InsertHandel(5, 0, "Holz");
  EXPECT_EQ(TradeOf(report), (Trade{{4, {{"Holz", 7}, {"Stein", 2}}}, {5, {{"Holz", 0}}}}));
}

/// Whole reports: read from their files, then the statistics.
class StatistikOfReports : public SmallWorld {
protected:
  // The fixture owns the reports through m_reports. The returned reference survives further calls,
  // since a growing vector moves the pointers and not the reports. A failed read is only an EXPECT
  // because ASSERT needs a function returning void.
  CReport& Read(const std::string& path)
  {
    m_reports.push_back(std::make_unique<CReport>(path));
    EXPECT_TRUE(m_reports.back()->m_bReadOK) << path;
    return *m_reports.back();
  }

  // Lists income and expenses of each region in map order, so two lists of the same report can be
  // compared element by element.
  static std::vector<int> RegionFigures(const CReport& report)
  {
    std::vector<int> figures;
    for (const auto& [key, region] : report.m_poKarte->m_coMap) {
      figures.push_back(region->m_nEinnahmen);
      figures.push_back(region->m_nAusgaben);
    }
    return figures;
  }
};

TEST_F(StatistikOfReports, TradeMessagesOfAReadReportByTurn)
{
  const std::string turn226 = Contents(std::string(PRAVLIN_TEST_DATA) + "/values/handel.cr");
  std::string turn227 = turn226;
  // The two files differ in the turn alone. If the marker were not in the file, find would return
  // npos and replace would throw, so the test cannot pass with two equal turns.
  turn227.replace(turn227.find("226;Runde"), 3, "227");
  CReport& old = Read(m_dir.Write("handel226.cr", turn226));
  CReport& current = Read(m_dir.Write("handel227.cr", turn227));
  old.CalculateStatistics();
  current.CalculateStatistics();
  EXPECT_EQ(Statistik::TradeOf(old), (Trade{{kOther, {{"Holz", -50}, {"Silber", 30}}}}));
  EXPECT_EQ(Statistik::TradeOf(current), (Trade{{kOther, {{"Eisen", 4}, {"Silber", -8}}}}));
}

// Money of messages and texts at the ends of the int range: the sums, the
// expense of a negated -2147483648 and the seats of a full building stay at
// the int's end instead of wrapping.
TEST_F(StatistikOfReports, HugeAmountsAndPersonsStayAtTheEndOfTheIntRange)
{
  // The two positive amounts of type 2097 already exceed INT_MAX together, and the text adds as
  // much again. Message 3 is an expense of 2147483648 once negated, one more than an int holds.
  CReport& report = Read(m_dir.Write("huge.cr",
                                     "VERSION 64\n200;Runde\nPARTEI 1\n\"Menschen\";Typ\n"
                                     "MESSAGE 1\n2097;type\n2147483647;amount\n10;unit\n"
                                     "MESSAGE 2\n2097;type\n2147483647;amount\n10;unit\n"
                                     "MESSAGE 3\n2097;type\n-2147483648;amount\n11;unit\n"
                                     "MESSAGE 4\n364;type\n2147483647;money\n11;unit\n"
                                     "EINKOMMEN\n\"Einheit A (10) verdient 2147483647 Silber.\"\n"
                                     "REGION 0 0\n\"Ebene\";Terrain\nBURG 5\n\"Burg\";Typ\n"
                                     "EINHEIT 10\n1;Partei\n2147483647;Anzahl\n5;Burg\n"
                                     "EINHEIT 11\n1;Partei\n2147483647;Anzahl\n5;Burg\n"
                                     "EINHEIT 12\n1;Partei\n1;Anzahl\n5;Burg\n"));
  report.CalculateStatistics();
  EXPECT_EQ(report.m_nMsgEinnahmen, INT_MAX);
  EXPECT_EQ(report.m_nMsgAusgaben, INT_MAX);
  EXPECT_EQ(report.m_nEinnahmen, INT_MAX);
  const CRegion& region = *report.m_poKarte->GetFromECords(0, 0, 0, false);
  EXPECT_EQ(region.m_nEinnahmen, INT_MAX);
  EXPECT_EQ(region.m_nAusgaben, INT_MAX);
  EXPECT_EQ(region.PersonsOf(1), INT_MAX);
  // Seats are counted through the building: unit 10 starts at 1, and unit 11 would start at 1 +
  // 2147483647, so it stays at INT_MAX, as does unit 12 behind it.
  std::vector<int> seats;
  for (const CEinheit* unit : region.m_coEinheitenVec) seats.push_back(unit->m_nPosition);
  EXPECT_EQ(seats, (std::vector<int>{1, INT_MAX, INT_MAX}));
}

TEST_F(StatistikOfReports, RealReportsOnceEach)
{
  for (const char* name : {"1000-demo.cr", "1234-bLa.cr", "334-42.cr", "drachensgrab-9.cr"}) {
    CReport& report = Read(std::string(PRAVLIN_REPORTS_DIR) + "/" + name);
    report.CalculateStatistics();
    // Taken as copies before the second call, so that the comparison below shows any figure that
    // call changed.
    const std::vector<int> figures = RegionFigures(report);
    const int income = report.m_nEinnahmen;
    const int expenses = report.m_nAusgaben;
    // The texts can only add to the sums from the messages, so the totals may equal them but not
    // fall below.
    EXPECT_GE(income, report.m_nMsgEinnahmen) << name;
    EXPECT_GE(expenses, report.m_nMsgAusgaben) << name;
    report.CalculateStatistics();
    EXPECT_EQ(RegionFigures(report), figures) << name;
    EXPECT_EQ(report.m_nEinnahmen, income) << name;
    EXPECT_EQ(report.m_nAusgaben, expenses) << name;
  }
  // The upkeep messages of the demo report reach the regions of their buildings.
  int upkeep = 0;
  // The demo report is the first name in the list above, so it is the front of m_reports.
  for (const auto& [key, region] : m_reports.front()->m_poKarte->m_coMap) upkeep += region->m_nAusgaben;
  EXPECT_GT(upkeep, 0);
}

}  // namespace
