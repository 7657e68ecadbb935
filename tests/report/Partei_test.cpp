/*
 * Checks how faction, alliance, group and address blocks of a report become its own faction, its
 * table of marked names and its faction objects. Most tests pass block text through Read, which
 * hands each block to a report handler and carries one faction state along, so that an alliance
 * block reaches the faction or group before it. Later tests give several reports to
 * World().SettleFactionInfos and look at which report's block it picks for a faction. The last
 * ones import whole files through the CReport constructor. In the name table "+" marks friends and
 * "-" the others.
 */
#include "report/Partei.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/ConfigFile.h"
#include "report/Report.h"
#include "report/ReportStream.h"
#include "report/World.h"
#include "support/ConfigFixture.h"
#include "support/StreamAt.h"

namespace {

using Names = std::map<int, std::string>;
using Strings = std::vector<std::string>;

class ParteiTest : public ConfigFixture {
protected:
  ParteiTest()
  {
    g_sConfigPathName = PRAVLIN_CONFIG_DIR "/.eressearc";
    // Made in the constructor body, so that the configuration path is already set when the report
    // is created; a plain member would be built before it.
    m_report = std::make_unique<CReport>("");
  }

  /// Hands every block of the text to the report's faction handlers, as the
  /// import does with one faction state.
  void Read(CReport& report, const std::string& text)
  {
    StreamAt at(m_dir, text);
    CReportStream& stream = at.m_stream;
    // One state serves the whole text. With a new one per block an alliance could not be assigned
    // to the faction or group read before it.
    CReport::CFactionState state;
    while (!stream.m_bEOF) {
      // The loop relies on each handler consuming its block and stopping at the next header or the
      // end. If one stops elsewhere, this ASSERT leaves Read and names the line.
      ASSERT_EQ(stream.m_enType, LT_BLOCK) << "line " << stream.m_nLine;
      // Copied, because the stream's value changes as soon as a handler reads on.
      const std::string header = stream.m_sValue;
      if (header == "PARTEI" || header == "ALLIANZ")
        report.ReadFactionBlock(stream, state);
      else if (header == "GRUPPE")
        report.ReadGroupBlock(stream, state);
      else
        report.ReadAddressBlock(stream);
    }
  }

  void Read(const std::string& text) { Read(*m_report, text); }

  // The report keeps its factions through a base type, hence the cast. at() throws for a number
  // without a block, so a missing faction fails the test instead of being created by the lookup.
  CPartei& Block(int number) { return *static_cast<CPartei*>(m_report->m_coParteien.at(number).get()); }

  std::unique_ptr<CReport> m_report;
};

// A line missing from the block falls back to an empty CValue.
std::string Text(const CBlockBase& block, const char* name) { return block.GetValue(name, CValue()).AsString(false); }

// Eleven lines; tests that append blocks count on that for the line number of a warning. The
// password makes 123 the own faction, and 45 follows as its ally.
const char* const kOwnAndAlly =
    "PARTEI 123\n\"geheim\";Passwort\n\"Rot\";Parteiname\n5;Rekrutierungskosten\n40;Anzahl Personen\n"
    "900;Punkte\n450;Punktedurchschnitt\n\"Gwyrrd\";Magiegebiet\n"
    "ALLIANZ 45\n\"Blau\";Parteiname\n21;status\n";

TEST_F(ParteiTest, TheBlockWithThePasswordIsTheOwnFactionAndItsAlliesAreRecorded)
{
  m_report->m_nRunde = 300;

  Read(kOwnAndAlly);

  EXPECT_EQ(m_report->m_nPartei, 123);
  EXPECT_EQ(m_report->m_sPasswort, "geheim");
  EXPECT_EQ(m_report->m_sParteiname, "Rot");
  EXPECT_EQ(m_report->m_nRekrutierungskosten, 5);
  EXPECT_EQ(m_report->m_nPersonen, 40);
  EXPECT_EQ(m_report->m_nPunkte, 900);
  EXPECT_EQ(m_report->m_nPunkteDurchschnitt, 450);
  // The block has no turn line, and the turn set beforehand must stay as it was.
  EXPECT_EQ(m_report->m_nRunde, 300);
  // The password earns 123 its plus, the alliance with the own faction earns it for 45.
  EXPECT_EQ(m_report->m_coParteinamen[123], "+Rot");
  EXPECT_EQ(m_report->m_coParteinamen[45], "+Blau");
  // The ally's status is stored under its number in the own faction's alliance map.
  EXPECT_EQ(Block(123).m_coAllianzen, (std::map<int, int>{{45, 21}}));
  EXPECT_TRUE(g_recordedMessages.empty());
}

TEST_F(ParteiTest, NewBlocksCarryTheirNumberAndTurnAndKeepTheirLines)
{
  m_report->m_nRunde = 300;

  Read(kOwnAndAlly);

  EXPECT_EQ(Block(123).GetValue("Nummer", CValue()).m_nValue, 123);
  // Taken from the report's turn, since the text above contains no Runde line.
  EXPECT_EQ(Block(123).GetValue("Runde", CValue()).m_nValue, 300);
  EXPECT_EQ(Text(Block(123), "Parteiname"), "Rot");
  EXPECT_EQ(Block(45).GetValue("status", CValue()).m_nValue, 21);
  World().SettleFactionInfos({m_report.get()});
  // Compares pointers: the world shares the report's own object. No report here belongs to 45, so
  // the block that mentions it is used.
  EXPECT_EQ(World().m_cpoParteiInfos.at(45), m_report->m_coParteien.at(45));
}

TEST_F(ParteiTest, AFurtherAuthorisedFactionIsWarnedAboutOnceAndIgnored)
{
  // Faction numbers in warnings follow this base, so 77 is reported as 25, which is 2 * 36 + 5.
  m_report->m_nPBase = 36;

  Read(std::string(kOwnAndAlly) + "PARTEI 77\n500;Punktedurchschnitt\n\"x\";Passwort\n\"Gruen\";Parteiname\n");

  EXPECT_EQ(g_recordedMessages,
            Strings({m_dir.Path("block.cr") + "(13) : Warnung: Mehr als eine authorisierte Partei! Ignoriere 25\n"}));
  EXPECT_EQ(m_report->m_nPartei, 123);
  EXPECT_EQ(m_report->m_sPasswort, "geheim");
  EXPECT_EQ(m_report->m_sParteiname, "Rot");
  EXPECT_EQ(m_report->m_nPunkteDurchschnitt, 450);
  // Its password line still marks the faction as a friend.
  EXPECT_EQ(m_report->m_coParteinamen[77], "+Gruen");
}

TEST_F(ParteiTest, AFurtherFactionWithOnlyAnAverageScoreKeepsTheMinusMark)
{
  Read(std::string(kOwnAndAlly) + "PARTEI 77\n500;Punktedurchschnitt\n\"Gruen\";Parteiname\n");

  // An average score is enough for the warning, but only a password turns the mark into a plus.
  EXPECT_EQ(g_recordedMessages.size(), 1u);
  EXPECT_EQ(m_report->m_coParteinamen[77], "-Gruen");
}

// The own faction already has a block when its PARTEI header comes (from an
// address entry or an alliance), and so has the foreign faction that shows
// the marks of an authorised one afterwards.
TEST_F(ParteiTest, AnOwnBlockThatAlreadyExistedStaysTheOwnFactionAgainstAForeignOne)
{
  Read("ADRESSEN\n123;Partei\n\"Rot\";Parteiname\n77;Partei\n\"Gruen\";Parteiname\n"
       "PARTEI 123\n\"geheim\";Passwort\n\"Rot\";Parteiname\n"
       "PARTEI 77\n\"fremd\";Passwort\n100;Punktedurchschnitt\n\"Gruen\";Parteiname\n");

  EXPECT_EQ(m_report->m_nPartei, 123);
  EXPECT_EQ(m_report->m_sPasswort, "geheim");
  EXPECT_EQ(m_report->m_sParteiname, "Rot");
  EXPECT_EQ(g_recordedMessages,
            Strings({m_dir.Path("block.cr") + "(10) : Warnung: Mehr als eine authorisierte Partei! Ignoriere 77\n"}));
}

TEST_F(ParteiTest, TheWarningNeverShowsThePassword)
{
  Read("PARTEI 1\n\"erstes\";Passwort\nPARTEI 2\n\"zweites\";Passwort\n");

  // ASSERT guards the access to the first element below.
  ASSERT_EQ(g_recordedMessages.size(), 1u);
  EXPECT_EQ(g_recordedMessages[0].find("zweites"), std::string::npos);
  EXPECT_EQ(g_recordedMessages[0].find("erstes"), std::string::npos);
}

TEST_F(ParteiTest, AFactionWithoutAuthorisationLeavesTheOwnFieldsAlone)
{
  Read("PARTEI 9\n\"Nachbar\";Parteiname\n3;Rekrutierungskosten\n");

  // -1 stands for no own faction and for an unknown score, while the recruitment cost starts at 0
  // and must not take the 3 from the neighbour's block.
  EXPECT_EQ(m_report->m_nPartei, -1);
  EXPECT_EQ(m_report->m_nRekrutierungskosten, 0);
  EXPECT_EQ(m_report->m_nPunkte, -1);
  EXPECT_EQ(m_report->m_coParteinamen[9], "-Nachbar");
}

TEST_F(ParteiTest, TheTurnOfTheBlockCountsOnlyWhenTheReportHasNone)
{
  // The report starts without a turn, so the 77 is taken over; the second report already has 80
  // and keeps it.
  Read("PARTEI 1\n\"p\";Passwort\n77;Runde\n");
  EXPECT_EQ(m_report->m_nRunde, 77);

  auto later = std::make_unique<CReport>("");
  later->m_nRunde = 80;
  Read(*later, "PARTEI 1\n\"p\";Passwort\n77;Runde\n");
  EXPECT_EQ(later->m_nRunde, 80);
}

TEST_F(ParteiTest, AddressEntriesNameFactionsWithoutReplacingAFriend)
{
  // Both names are set in advance: a plus entry must resist the address list, a minus entry is
  // replaced by the newer name.
  m_report->m_coParteinamen[45] = "+Blau";
  m_report->m_coParteinamen[46] = "-Alt";

  Read("ADRESSEN\n45;Partei\n\"Blau neu\";Parteiname\n46;Partei\n\"Neu\";Parteiname\n\"a@b\";email\n"
       "ALLIIERTE\n47;Partei\n\"Freund\";Parteiname\n");

  EXPECT_EQ(m_report->m_coParteinamen[45], "+Blau");
  EXPECT_EQ(m_report->m_coParteinamen[46], "-Neu");
  // The ALLIIERTE list names friends, so its entries get the plus straight away.
  EXPECT_EQ(m_report->m_coParteinamen[47], "+Freund");
  // Each line lands on the entry before it: the Partei line of 46 on 45.
  EXPECT_EQ(Block(45).GetValue("Partei", CValue()).m_nValue, 46);
  EXPECT_EQ(Text(Block(46), "email"), "a@b");
  EXPECT_EQ(Block(47).GetValue("Nummer", CValue()).m_nValue, 47);
  World().SettleFactionInfos({m_report.get()});
  // Address entries do have blocks in the report, but these alone do not supply the world's
  // information on a faction.
  EXPECT_TRUE(World().m_cpoParteiInfos.empty());
}

TEST_F(ParteiTest, AlliancesAfterAGroupBelongToTheGroup)
{
  Read("PARTEI 123\n\"geheim\";Passwort\nGRUPPE 3\n\"Spaeher\";name\nALLIANZ 45\n\"Blau\";Parteiname\n1;status\n");

  const auto& group = static_cast<CPartei&>(*m_report->m_cpoGruppen.at(3));
  EXPECT_EQ(group.m_coAllianzen, (std::map<int, int>{{45, 1}}));
  EXPECT_EQ(Text(group, "name"), "Spaeher");
  // The group block comes between the faction and the alliance, so the status belongs to group 3
  // alone. It must appear neither in the faction's map nor as a line of 45's own block, although
  // 45 still gets its name and the plus.
  EXPECT_TRUE(Block(123).m_coAllianzen.empty());
  EXPECT_EQ(Block(45).GetValue("status", CValue()).m_enType, VT_NON);
  EXPECT_EQ(m_report->m_coParteinamen[45], "+Blau");
  EXPECT_EQ(m_report->m_nPartei, 123);
}

// The alliance map is the report's own: a newer report beside it changes nothing of it.
TEST_F(ParteiTest, AnOlderReportKeepsItsOwnAllianceMap)
{
  CReport newer("");
  Read(newer, "PARTEI 123\n\"geheim\";Passwort\nALLIANZ 45\n7;status\n");
  newer.m_nRunde = 301;
  m_report->m_nRunde = 300;

  // Read after the newer report, with a status of 21 against its 7 for the same ally, so a map
  // shared between the two would be noticed.
  Read(kOwnAndAlly);

  EXPECT_EQ(Block(123).m_coAllianzen, (std::map<int, int>{{45, 21}}));
}

// The player's own block, whatever another report says of the faction.
struct FactionInfoCase {
  // Becomes part of the test's name, so it has to consist of letters, digits or underscores.
  const char* name;
  // Block text in the ally's report that speaks of the player's faction.
  const char* ally;
};

void PrintTo(const FactionInfoCase& c, std::ostream* out) { *out << c.name; }

// The bool says whether the ally's report is handed over first.
class OwnFactionInfo : public ParteiTest, public testing::WithParamInterface<std::tuple<FactionInfoCase, bool>> {};

TEST_P(OwnFactionInfo, ComesFromTheFactionsOwnNewestBlockInEitherOrder)
{
  // The player's and the ally's reports have the same turn, 1174, so the turn alone can't decide
  // between them: the report whose own faction is 490010 must win, and among such reports the
  // newer one wins over 1173.
  const auto& [c, allyFirst] = GetParam();
  CReport older("");
  older.m_nRunde = 1173;
  Read(older, "PARTEI 490010\n\"alt\";Passwort\n\"Alt\";Parteiname\n");
  CReport player("");
  player.m_nRunde = 1174;
  Read(player, "PARTEI 490010\n\"geheim\";Passwort\n\"Trolle\";Typ\nALLIANZ 99\n59;status\n");
  CReport ally("");
  ally.m_nRunde = 1174;
  Read(ally, std::string("PARTEI 77\n\"x\";Passwort\n") + c.ally + "ALLIANZ 98\n\"Fremde\";Parteiname\n");
  ASSERT_EQ(player.m_nPartei, 490010);
  // In the second case the ally's report holds a further block with a password. The first
  // authorised faction stays the own one, so this report still belongs to 77.
  ASSERT_EQ(ally.m_nPartei, 77);

  World().SettleFactionInfos(allyFirst ? std::vector<CReport*>{&ally, &older, &player}
                                       : std::vector<CReport*>{&older, &player, &ally});
  const auto& infos = World().m_cpoParteiInfos;
  EXPECT_EQ(infos.at(490010), player.m_coParteien.at(490010));
  EXPECT_EQ(Text(*infos.at(490010), "Typ"), "Trolle");
  // A status of 59 shows that the player's block was used; the ally's version of faction 99
  // carries a 0.
  EXPECT_EQ(static_cast<const CPartei&>(*infos.at(490010)).m_coAllianzen, (std::map<int, int>{{99, 59}}));
  EXPECT_EQ(infos.at(77), ally.m_coParteien.at(77));
  // What no own block holds comes from the report that mentions it.
  EXPECT_EQ(infos.at(98), ally.m_coParteien.at(98));
}

INSTANTIATE_TEST_SUITE_P(
    AllyReports, OwnFactionInfo,
    testing::Combine(testing::Values(FactionInfoCase{"Alliance", "ALLIANZ 490010\n\"Nebeltrolle\";Parteiname\n0;status\n"},
                                     FactionInfoCase{"ForgedBlock", "PARTEI 490010\n\"forged\";Passwort\n\"Elfen\";Typ\n"
                                                                    "ALLIANZ 99\n0;status\n"}),
                     testing::Bool()),
    [](const auto& info) {
      // Joins case and order, for example AllianceAllyFirst, so that the four combinations get
      // distinct names.
      return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "AllyFirst" : "AllyLast");
    });

class ParteiInfoTest : public ParteiTest, public testing::WithParamInterface<bool> {};

TEST_P(ParteiInfoTest, TheNewestReportsBlockIsTheFactionsInfo)
{
  std::vector<int> turns = {100, 101};
  // With the parameter true the newer report stands first, turns {101, 100}, otherwise last.
  if (GetParam()) std::swap(turns[0], turns[1]);
  std::vector<std::unique_ptr<CReport>> reports;
  for (int turn : turns) {
    reports.push_back(std::make_unique<CReport>(""));
    reports.back()->m_nRunde = turn;
    Read(*reports.back(), "PARTEI 45\n\"Blau\";Parteiname\n");
  }
  World().SettleFactionInfos({reports[0].get(), reports[1].get()});

  // Index 0 or 1, whichever holds turn 101. Since neither report has an own faction, the turn is
  // what decides.
  const CReport& newest = *reports[GetParam() ? 0 : 1];
  EXPECT_EQ(World().m_cpoParteiInfos.at(45), newest.m_coParteien.at(45));
}

INSTANTIATE_TEST_SUITE_P(ReadingOrder, ParteiInfoTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "NewerFirst" : "OlderFirst");
                         });

}  // namespace

namespace {

// The faction blocks of real reports, as the import hands them over.
TEST_F(ParteiTest, TheFactionsOfARealReport)
{
  // This test imports a whole file and not single blocks, so the configuration file is set as
  // well, before the report is constructed.
  g_sConfigFile = g_sConfigPathName;
  CReport report(PRAVLIN_REPORTS_DIR "/1000-demo.cr");

  EXPECT_EQ(report.m_nPartei, 625488);
  EXPECT_EQ(report.m_sParteiname, "Paulas Crew");
  EXPECT_EQ(report.m_nRekrutierungskosten, 40);
  EXPECT_EQ(report.m_nPersonen, 398);
  EXPECT_EQ(report.m_nRunde, 1000);
  // The own block has no password: its name keeps the minus mark.
  EXPECT_EQ(report.m_coParteinamen,
            (Names{{-1, "-parteigetarnt"}, {0, "-Monster"}, {20318, "-Andere"}, {625488, "-Paulas Crew"},
                   {1096862, "+Freunde"}}));
  EXPECT_EQ(static_cast<CPartei&>(*report.m_coParteien.at(625488)).m_coAllianzen,
            (std::map<int, int>{{1096862, 59}}));
  // Fewer blocks than names: the table above has five entries, so a name can be known without a
  // faction block.
  EXPECT_EQ(report.m_coParteien.size(), 3u);
  EXPECT_EQ(g_recordedMessages, Strings());
}

TEST_F(ParteiTest, EveryRealReportHasItsOwnFaction)
{
  g_sConfigFile = g_sConfigPathName;
  const std::vector<std::pair<const char*, int>> reports = {
      {"334-42.cr", 146}, {"1234-bLa.cr", 15022}, {"drachensgrab-9.cr", 1045107}};
  for (const auto& [file, faction] : reports) {
    CReport report(PRAVLIN_REPORTS_DIR "/" + std::string(file));
    // Prints the file's name on failure, as the loop runs over several reports.
    EXPECT_EQ(report.m_nPartei, faction) << file;
  }
}

struct OwnerCase {
  const char* m_pcName;
  /// Header lines after the turn.
  const char* m_pcHeader;
  // The expected own faction, -1 for none.
  int m_nOwn;
};

void PrintTo(const OwnerCase& c, std::ostream* out) { *out << c.m_pcName; }

class ReportOwner : public ConfigFixture, public testing::WithParamInterface<OwnerCase> {};

// Two faction blocks without any mark of the own faction, as another client
// writes them: the header's reportowner names the own one.
TEST_P(ReportOwner, NamesTheOwnFactionOfAReportWithoutMarks)
{
  g_sConfigPathName = g_sConfigFile = PRAVLIN_CONFIG_DIR "/.eressearc";
  // Neither faction block has a password or an average score, so nothing in the blocks themselves
  // marks one of them as the own faction.
  const std::string text = std::string("VERSION 66\n\"Eressea\";Spiel\n36;Basis\n300;Runde\n") +
                           GetParam().m_pcHeader +
                           "PARTEI 12\n\"Rot\";Parteiname\n\"Menschen\";Typ\n"
                           "PARTEI 13\n\"Blau\";Parteiname\n";
  CReport report(m_dir.Write("owner.cr", text));
  // The header's number counts only if a block for it exists: 12 and 13 are taken, 99 gives -1
  // just like a missing line, and no case may record a warning.
  EXPECT_EQ(report.m_nPartei, GetParam().m_nOwn);
  EXPECT_EQ(g_recordedMessages, Strings());
}

INSTANTIATE_TEST_SUITE_P(Headers, ReportOwner,
                         testing::Values(OwnerCase{"First", "12;reportowner\n", 12},
                                         OwnerCase{"Second", "13;reportowner\n", 13},
                                         OwnerCase{"WithoutBlock", "99;reportowner\n", -1},
                                         OwnerCase{"None", "", -1}),
                         [](const testing::TestParamInfo<OwnerCase>& info) { return info.param.m_pcName; });

}  // namespace
