/*
 * Exercises report messages from a single parsed block up to a fully imported report. Short report
 * texts become streams, the streams become messages that a report collects under rising keys
 * together with marker entries, and a later attaching step hands those messages to units and
 * regions. Reading comes first because attaching works on what the report has collected. The
 * fixtures build on one another and set global configuration paths before a report or message is
 * made. Message counts per turn live in a static pool, so tests with exact counts need that pool
 * to hold nothing for their turn when they start.
 */
#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ConfigFile.h"
#include "report/Einheit.h"
#include "report/Karte.h"
#include "report/Message.h"
#include "report/Region.h"
#include "report/Report.h"
#include "report/TagTable.h"
#include "report/ReportStream.h"
#include "support/ConfigFixture.h"
#include "support/FileTestName.h"
#include "support/StreamAt.h"

namespace {

class MessageTest : public ConfigFixture {
protected:
  // The path is joined by literal concatenation, so the macro must expand to a string literal.
  MessageTest() { g_sConfigPathName = PRAVLIN_CONFIG_DIR "/.eressearc"; }

  /// The message of the MESSAGE block that text begins with.
  std::unique_ptr<CMessage> Read(const std::string& text, int key = 1)
  {
    // The stream dies when this helper returns while the message lives on, so a message has to
    // take all it needs from the stream in its constructor.
    StreamAt at(m_dir, text);
    return std::make_unique<CMessage>(at.m_stream, key);
  }
};

TEST_F(MessageTest, MessagesOfOneTurnArePooledInReadingOrder)
{
  // The second argument, not the number in the header, picks the pool: MESSAGE 1 is filed under
  // 300. A message built without a stream enters the same pool, as the second one for 300 shows.
  auto first = Read("MESSAGE 1\n7;type\n", 300);
  auto other = Read("MESSAGE 2\n8;type\n", 301);
  auto second = std::make_unique<CMessage>(300);

  EXPECT_EQ(CMessage::Messages(300), 2);
  EXPECT_EQ(CMessage::Messages(301), 1);
  EXPECT_EQ(CMessage::Messages(299), 0);
  EXPECT_EQ(CMessage::FindMessage(300, 0), first.get());
  EXPECT_EQ(CMessage::FindMessage(300, 1), second.get());
  EXPECT_EQ(CMessage::FindMessage(301, 0), other.get());
  // An index below zero, an index equal to the count and a turn without messages each give null.
  EXPECT_EQ(CMessage::FindMessage(300, -1), nullptr);
  EXPECT_EQ(CMessage::FindMessage(300, 2), nullptr);
  EXPECT_EQ(CMessage::FindMessage(299, 0), nullptr);
}

TEST_F(MessageTest, TheDestructorLeavesThePoolEntry)
{
  // The count stays 1 although the message is gone, so the pool's count tells how many messages
  // were made for a turn and not how many still live.
  std::make_unique<CMessage>(5).reset();

  EXPECT_EQ(CMessage::Messages(5), 1);
}

TEST_F(MessageTest, AnEmptyMessageHasTheTypeNameAndNoValuesOrKeys)
{
  CMessage message(1);

  EXPECT_EQ(g_stringTable.Name(message.m_nNameID), "MESSAGE");
  EXPECT_TRUE(message.m_coValues.empty());
  for (const CBlockKey* key : {&message.m_oKey1, &message.m_oKey2, &message.m_oKey3}) EXPECT_TRUE(key->IsAbsent());
}

TEST_F(MessageTest, TheReaderStopsAtTheNextHeader)
{
  // The constructor reads tag lines until it meets a header and leaves the stream standing on it,
  // name and numbers already parsed. A caller can therefore go on with MESSAGE 43 without reading
  // another line.
  StreamAt at(m_dir, "MESSAGE 42\n170076;type\n\"Text\";rendered\nMESSAGE 43\n");
  CMessage message(at.m_stream, 1);

  EXPECT_EQ(message.m_oKey1.Value().m_nValue, 42);
  EXPECT_EQ(message.GetValue("type", CValue()).m_nValue, 170076);
  EXPECT_EQ(at.m_stream.m_sValue, "MESSAGE");
  EXPECT_EQ(at.m_stream.m_coNumbers, std::vector<int>({43}));
}

// One form of the region tag: the lines that follow the message header and the coordinates
// expected from them. The name becomes part of the test name, so it has to be unique.
struct CoordsCase {
  const char* name;
  const char* lines;
  int x, y, z;
};

class MessageCoordsTest : public MessageTest, public testing::WithParamInterface<CoordsCase> {};

TEST_P(MessageCoordsTest, CoordinatesComeFromNumbersOrFromText)
{
  auto message = Read(std::string("MESSAGE 1\n") + GetParam().lines);
  // None of the cases expects -9, so a coordinate that GetCoords leaves unwritten makes the
  // comparison fail, also when the tag is missing.
  int x = -9, y = -9, z = -9;

  message->GetCoords("region", x, y, z);

  EXPECT_EQ(std::vector<int>({x, y, z}), std::vector<int>({GetParam().x, GetParam().y, GetParam().z}));
}

// Parts that are not given become 0, in numbers as in text: "12,-3" gives 12, -3, 0 and a lone 5
// gives 5, 0, 0. A missing tag gives three zeros, so zeros alone do not prove that a region was
// named.
INSTANTIATE_TEST_SUITE_P(Forms, MessageCoordsTest,
                         testing::Values(CoordsCase{"Numbers", "3 -4 1;region\n", 3, -4, 1},
                                         CoordsCase{"OneNumber", "5;region\n", 5, 0, 0},
                                         CoordsCase{"TextTwo", "\"12,-3\";region\n", 12, -3, 0},
                                         CoordsCase{"TextThree", "\"12,-3,2\";region\n", 12, -3, 2},
                                         CoordsCase{"TextNoComma", "\"7\";region\n", 7, 0, 0},
                                         CoordsCase{"EmptyText", "\"\";region\n", 0, 0, 0},
                                         CoordsCase{"Missing", "1;type\n", 0, 0, 0}),
                         [](const testing::TestParamInfo<CoordsCase>& info) { return std::string(info.param.name); });

TEST_F(MessageTest, CoordinatesOfAnIntegerWithSeparateParts)
{
  CMessage message(1);
  message.SetValue("region", CValue(5));
  // The second coordinate can stand under the tag name with ":1" appended. No third part is set,
  // so z has to fall from its starting 9 to 0.
  message.SetValue("region:1", CValue(7));
  int x = 0, y = 0, z = 9;

  message.GetCoords("region", x, y, z);

  EXPECT_EQ(std::vector<int>({x, y, z}), std::vector<int>({5, 7, 0}));
}

// The report side: battles, messages and their money, markers, attaching.

using Ints = std::vector<int>;

class ReportMessageTest : public MessageTest {
protected:
  ReportMessageTest()
  {
    // The report gets no file here, so the turn and the own faction are set by hand. Both steer
    // the results: the turn decides which types count as money and under which turn messages are
    // pooled, the faction decides which units are own.
    m_report = std::make_unique<CReport>("");
    m_report->m_nRunde = 300;
    m_report->m_nPartei = 5;
  }

  /// Hands the battle and message blocks of the text to the report; any other
  /// header ends a battle and is passed over with its lines, as the import does.
  void Read(const std::string& text)
  {
    // This overload hides the Read of MessageTest, so in the derived fixtures Read fills the
    // report and returns nothing.
    StreamAt at(m_dir, text, "report.cr");
    CReportStream& stream = at.m_stream;
    // The state outlives the single blocks because a battle passes its coordinates on to the
    // messages that follow it.
    CReport::CBattleState battle;
    // Each branch has to move the stream forward, otherwise the loop would not end. The two block
    // readers stop on the next header themselves, so no extra line is read after them.
    while (!stream.m_bEOF) {
      // The flag is cleared before the block is dispatched. A new BATTLE clears it too, and
      // ReadBattleBlock then sets it again with the new coordinates.
      if (stream.m_enType == LT_BLOCK && stream.m_sValue != "MESSAGE") battle.m_bInside = false;
      if (stream.m_enType == LT_BLOCK && stream.m_sValue == "BATTLE")
        m_report->ReadBattleBlock(stream, battle);
      else if (stream.m_enType == LT_BLOCK && stream.m_sValue == "MESSAGE")
        m_report->ReadMessageBlock(stream, battle);
      else
        stream.PrepareLine();
    }
  }

  // Keys count up from 0 in reading order and include the markers. A key that does not exist
  // throws instead of adding an empty entry.
  CMessage& Message(unsigned key) { return *m_report->m_coMessages.at(key); }

  static Ints Coords(const CMessage& message)
  {
    int x = 0, y = 0, z = 0;
    message.GetCoords("region", x, y, z);
    return {x, y, z};
  }

  std::unique_ptr<CReport> m_report;
};

int Integer(const CBlockBase& block, const char* name) { return block.GetValue(name, CValue()).m_nValue; }

TEST_F(ReportMessageTest, MessagesOfABattleTakeItsCoordinatesUntilAnotherHeader)
{
  // The battle itself takes key 0 as a marker of type -1, so MESSAGE 1 to 4 get the keys 1 to 4.
  // MESSAGE 3 keeps its own region 9,9, and PARTEI ends the battle before MESSAGE 4.
  Read("BATTLE 3 4\nMESSAGE 1\n\"Angriff\";rendered\nMESSAGE 2\n\"Treffer\";rendered\n"
       "MESSAGE 3\n\"9,9\";region\nPARTEI 5\nMESSAGE 4\n\"danach\";rendered\n");

  ASSERT_EQ(m_report->m_coMessages.size(), 5u);
  EXPECT_EQ(Integer(Message(0), "type"), -1);
  EXPECT_EQ(Coords(Message(0)), Ints({3, 4, 0}));
  EXPECT_EQ(Coords(Message(1)), Ints({3, 4, 0}));
  EXPECT_EQ(Coords(Message(2)), Ints({3, 4, 0}));
  EXPECT_EQ(Coords(Message(3)), Ints({9, 9, 0}));
  // The value type is checked because GetCoords would give 0, 0, 0 for a missing region as well as
  // for a real one at the origin.
  EXPECT_EQ(Message(4).GetValue("region", CValue()).m_enType, VT_NON);
  // The battle's marker is none of the turn's messages.
  EXPECT_EQ(CMessage::Messages(300), 4);
}

TEST_F(ReportMessageTest, BattleDetailsAreSkippedAndTheBattlesMessagesRead)
{
  // The lines under BATTLESPEC must not end up in a message, and the third number of the battle
  // header has to arrive as z.
  Read("BATTLE 3 4 1\nBATTLESPEC\n1;runde\n\"x\";y\nMESSAGE 7\n\"Angriff\";rendered\n");

  ASSERT_EQ(m_report->m_coMessages.size(), 2u);
  EXPECT_EQ(Coords(Message(0)), Ints({3, 4, 1}));
  EXPECT_EQ(Message(1).m_oKey1.Value().m_nValue, 7);
  EXPECT_EQ(Coords(Message(1)), Ints({3, 4, 1}));
}

// A header placed after a battle and whether the skip has to stop there. The header also serves as
// the test name.
struct StopCase {
  const char* header;
  bool stops;
};

class BattleStopTest : public ReportMessageTest, public testing::WithParamInterface<StopCase> {};

// Only details of the battle are skipped: every block the top level reads
// stays for it, so that no region after a battle is lost.
TEST_P(BattleStopTest, TheSkipStopsAtEveryBlockOfTheTopLevel)
{
  StreamAt at(m_dir, std::string("BATTLE 1 2 0\n\"x\";y\n") + GetParam().header + "\n\"z\";w\nREGION 9 9 0\n");
  CReport::CBattleState battle;

  m_report->ReadBattleBlock(at.m_stream, battle);

  EXPECT_EQ(at.m_stream.m_sValue, GetParam().stops ? GetParam().header : "REGION");
  EXPECT_EQ(at.m_stream.m_nLine, GetParam().stops ? 3 : 5);
  EXPECT_TRUE(battle.m_bInside);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, BattleStopTest,
    testing::Values(StopCase{"MESSAGE", true}, StopCase{"REGION", true}, StopCase{"DURCHREISEREGION", true},
                    StopCase{"SPEZIALREGION", true}, StopCase{"BATTLE", true}, StopCase{"PARTEI", true},
                    StopCase{"ALLIANZ", true}, StopCase{"GRUPPE", true}, StopCase{"ADRESSEN", true},
                    StopCase{"MELDUNGEN", true}, StopCase{"HANDEL", true}, StopCase{"VERSION", true},
                    StopCase{"OPTIONEN", true}, StopCase{"ISLAND", true}, StopCase{"MESSAGETYPE", true},
                    StopCase{"ZAUBER", true}, StopCase{"BATTLESPEC", false}, StopCase{"KAMPFDETAILS", false}),
    [](const testing::TestParamInfo<StopCase>& info) { return std::string(info.param.header); });

TEST_F(ReportMessageTest, ABattleAtTheEndOfTheFileEndsTheStream)
{
  StreamAt at(m_dir, "BATTLE 1 2\nBATTLESPEC\n");
  CReport::CBattleState battle;

  m_report->ReadBattleBlock(at.m_stream, battle);

  EXPECT_TRUE(at.m_stream.m_bEOF);
  // The header gives two numbers, so z is 0. The coordinates are kept although the skip ran to the
  // end of the file.
  EXPECT_EQ(std::vector<int>({battle.m_nX, battle.m_nY, battle.m_nZ}), std::vector<int>({1, 2, 0}));
}

// One money message with the turn and own faction it is read under. The expected amount is signed:
// positive for income, negative for expenses.
struct MoneyCase {
  const char* name;
  int turn;
  int own;
  const char* lines;
  int amount;  // 0: no record
};

class MoneyTest : public ReportMessageTest, public testing::WithParamInterface<MoneyCase> {};

TEST_P(MoneyTest, MoneyMessagesBecomeIncomeOrExpenses)
{
  const MoneyCase& c = GetParam();
  // Both must be set before Read, because the money is booked while the message is read and not
  // afterwards.
  m_report->m_nRunde = c.turn;
  m_report->m_nPartei = c.own;

  Read(std::string("MESSAGE 1\n") + c.lines + "\"3,4\";region\n");

  if (c.amount == 0) {
    EXPECT_TRUE(m_report->m_coGeldfluss.empty());
  } else {
    ASSERT_EQ(m_report->m_coGeldfluss.size(), 1u);
    EXPECT_EQ(m_report->m_coGeldfluss.front().m_nAmount, c.amount);
  }
  // Records carry a sign but both totals are kept positive: an amount of -30 adds 30 to the
  // expenses and leaves the income at 0.
  EXPECT_EQ(m_report->m_nMsgEinnahmen, c.amount > 0 ? c.amount : 0);
  EXPECT_EQ(m_report->m_nMsgAusgaben, c.amount < 0 ? -c.amount : 0);
  // The message itself is kept whether or not its type counted as money.
  EXPECT_EQ(m_report->m_coMessages.size(), 1u);
}

// The same type number counts in some turns and not in others: 170076 is ignored in turn 226 and
// booked from the 227 case on, while -1376149197 counts in 227 and gives way to 771334452 in 228.
// For gifts the from tag sets the sign: 50 from faction 5, the own one, is -50, and from faction 6
// it is 50.
INSTANTIATE_TEST_SUITE_P(
    Turns, MoneyTest,
    testing::Values(MoneyCase{"T200Upkeep", 200, 5, "364;type\n30;money\n", -30},
                    MoneyCase{"T200NoOwnFaction", 200, -1, "364;type\n30;money\n", -30},
                    MoneyCase{"T226Earned", 226, 5, "2097;type\n20;amount\n", 20},
                    MoneyCase{"T226GivenByOwn", 226, 5, "9386;type\n15;amount\n5;from\n", -15},
                    MoneyCase{"T226GivenByOther", 226, 5, "9386;type\n15;amount\n6;from\n", 15},
                    MoneyCase{"T226Cost", 226, 5, "24543;type\n7;cost\n", -7},
                    MoneyCase{"T226NewType", 226, 5, "170076;type\n30;money\n", 0},
                    MoneyCase{"T227Upkeep", 227, 5, "170076;type\n30;money\n", -30},
                    MoneyCase{"T227Cost", 227, 5, "443066738;type\n8;cost\n", -8},
                    MoneyCase{"T227GivenByOther", 227, 5, "1682429624;type\n12;amount\n6;from\n", 12},
                    MoneyCase{"T227Earned", 227, 5, "-1376149197;type\n9;amount\n", 9},
                    MoneyCase{"T227OldType", 227, 5, "364;type\n30;money\n", 0},
                    MoneyCase{"T227LaterType", 227, 5, "771334452;type\n9;amount\n", 0},
                    MoneyCase{"T228Earned", 228, 5, "771334452;type\n9;amount\n", 9},
                    MoneyCase{"T228EarlierType", 228, 5, "-1376149197;type\n9;amount\n", 0},
                    MoneyCase{"T300GivenByOwn", 300, 5, "1682429624;type\n50;amount\n5;from\n", -50},
                    MoneyCase{"T300GivenByOther", 300, 5, "1682429624;type\n50;amount\n6;from\n", 50},
                    MoneyCase{"T300Upkeep", 300, 5, "170076;type\n30;money\n", -30},
                    MoneyCase{"T300OtherType", 300, 5, "12345;type\n30;money\n", 0}),
    [](const testing::TestParamInfo<MoneyCase>& info) { return std::string(info.param.name); });

TEST_F(ReportMessageTest, MoneyTotalsAndFlowsCollectEveryMessage)
{
  Read("MESSAGE 1\n170076;type\n30;money\n7;unit\n3 4 1;region\n"
       "MESSAGE 2\n771334452;type\n100;amount\n8;unit\n12;building\n\"5,7\";region\n"
       "MESSAGE 3\n443066738;type\n25;cost\n"
       "MESSAGE 4\n1682429624;type\n40;amount\n6;from\n\"9\";region\n");

  // Income is 100 + 40 and expenses are 30 + 25.
  EXPECT_EQ(m_report->m_nMsgEinnahmen, 140);
  EXPECT_EQ(m_report->m_nMsgAusgaben, 55);
  std::vector<Ints> flows;
  for (const CMoneyFlow& flow : m_report->m_coGeldfluss)
    flows.push_back({flow.m_nUnit, flow.m_nBuilding, flow.m_nX, flow.m_nY, flow.m_nZ, flow.m_nAmount});
  // Each row is unit, building, x, y, z and amount, with 0 for a missing unit or building. The z
  // of a flow differs from GetCoords: it is -1 when there is no region or the text has no comma,
  // as in "9", but 0 for "5,7".
  EXPECT_EQ(flows, std::vector<Ints>({{7, 0, 3, 4, 1, -30},
                                      {8, 12, 5, 7, 0, 100},
                                      {0, 0, 0, 0, -1, -25},
                                      {0, 0, 9, 0, -1, 40}}));
}

TEST_F(ReportMessageTest, MessagesAreKeptInArrivalOrderAfterTheMarkers)
{
  Read("MESSAGE 10\n1;type\nBATTLE 1 1 0\nMESSAGE 11\n2;type\n");
  m_report->AddRegionMarker();

  std::vector<unsigned> keys;
  Ints types;
  for (const auto& [key, message] : m_report->m_coMessages) {
    keys.push_back(key);
    types.push_back(Integer(*message, "type"));
  }
  // Messages and markers share one run of keys, so a marker holds its place between the messages:
  // the battle gets key 1 and the region marker, of type -2, comes last with key 3.
  EXPECT_EQ(keys, std::vector<unsigned>({0, 1, 2, 3}));
  EXPECT_EQ(types, Ints({1, -1, 2, -2}));
  EXPECT_TRUE(m_report->m_coMessages.at(3)->GetValue("region", CValue()).m_enType == VT_NON);
}

class MarkerTypeTest : public ReportMessageTest, public testing::WithParamInterface<int> {};

TEST_P(MarkerTypeTest, MarkerTextsFollowTheFormOfTheMessageTypes)
{
  const bool newer = GetParam() == 2;
  m_report->m_enMsgFormat = GetParam();
  // A text already stored under -1 has to be replaced, since -1 and -2 belong to the markers.
  m_report->m_coMessageTypes[-1] = "aus dem CR";

  m_report->SetMarkerTypes();

  // Format 2 wants the text in quotes with the $region function, while formats 0 and 1 use the
  // plain text with {region}.
  EXPECT_EQ(m_report->m_coMessageTypes[-1],
            newer ? "\"In $region($region) fand ein Kampf statt.\"" : "In {region} fand ein Kampf statt.");
  EXPECT_EQ(m_report->m_coMessageTypes[-2],
            newer ? "\"Ende der globalen Nachrichten.\"" : "Ende der globalen Nachrichten.");
  EXPECT_EQ(m_report->m_coMessageSections[-1], "battle");
  EXPECT_EQ(m_report->m_coMessageSections[-2], "dummy");
}

INSTANTIATE_TEST_SUITE_P(Forms, MarkerTypeTest, testing::Values(0, 1, 2));

// Units and regions stand in the report as the region reader files them.
class AttachTest : public ReportMessageTest {
protected:
  AttachTest()
  {
    g_sConfigFile = g_sConfigPathName;
    InitTags();
    m_region = new CRegion("Ebene", 1, 2, 0, 300);
    m_region->m_poKarte = m_report->m_poKarte;
    m_report->m_poKarte->m_coMap.Put(m_region);
    // Units 10 and 11 belong to the report's faction 5 and unit 20 to a foreign one. The region
    // must exist by now, because AddUnit files each unit in it.
    AddUnit(10, 5);
    AddUnit(11, 5);
    AddUnit(20, 6);
    // Every map of the process shares the unknown region and what earlier
    // reports attached to it.
    Unknown().m_oSeldom.Free();
  }

  void AddUnit(int number, int faction)
  {
    StreamAt at(m_dir, "EINHEIT " + std::to_string(number) + "\n" + std::to_string(faction) + ";Partei\n", "unit.cr");
    auto* unit = new CEinheit(at.m_stream, m_region);
    // The same pointer goes into the region's map, the region's vector and the report's map, so a
    // message attached through one of them is seen through the others.
    m_region->m_coEinheiten.emplace(number, unit);
    m_region->m_coEinheitenVec.push_back(unit);
    m_report->m_coEinheiten[number] = unit;
  }

  CEinheit& Unit(int number) { return *m_report->m_coEinheiten.at(number); }
  // No region of these tests lies at 99, 99, 99, so the lookup falls back to the shared unknown
  // region.
  CRegion& Unknown() { return *m_report->m_poKarte->GetFromECords(99, 99, 99, false); }
  static bool Used(const CMessage& message) { return message.GetValue("_used", CValue()).m_nValue == 1; }

  CRegion* m_region;
};

TEST_F(AttachTest, MessagesGoToTheOwnUnitsTheyNameElseToTheirRegions)
{
  // MESSAGE 1 to 5 get keys 0 to 4, the battle 5 and the region marker 6. An own unit takes
  // precedence over the region, so message 0 does not reach the region it names. Message 2 names a
  // foreign unit and goes to its region, and message 3 has no region either and goes nowhere.
  Read("MESSAGE 1\n10;unit\n1 2 0;region\n"
       "MESSAGE 2\n10;unit\n10;target\n11;teacher\n20;student\n"
       "MESSAGE 3\n20;unit\n\"1,2\";region\n"
       "MESSAGE 4\n20;unit\n"
       "MESSAGE 5\n\"1,2,0\";start\n1 2 0;end\n"
       "BATTLE 7 7 7\n");
  m_report->AddRegionMarker();

  m_report->AttachMessages();

  auto& messages = m_report->m_coMessages;
  // A message is attached once for each tag that names the unit, so message 1 stands twice on unit
  // 10, as unit and as target. The same holds for a region that is both start and end.
  EXPECT_EQ(Unit(10).m_coMessages, (std::list<std::shared_ptr<CMessage>>{messages[0], messages[1], messages[1]}));
  EXPECT_EQ(Unit(11).m_coMessages, (std::list<std::shared_ptr<CMessage>>{messages[1]}));
  EXPECT_TRUE(Unit(20).m_coMessages.empty());
  EXPECT_EQ(m_region->m_coMessages, (std::list<std::shared_ptr<CMessage>>{messages[2], messages[4], messages[4]}));
  EXPECT_EQ(Unknown().m_coMessages, (std::list<std::shared_ptr<CMessage>>{messages[5]}));
  std::vector<bool> used;
  for (const auto& [key, message] : messages) used.push_back(Used(*message));
  // The mark follows the attaching, also when it ends at the unknown region as for the battle at
  // 7, 7, 7. Message 3 and the region marker found no place and stay unmarked.
  EXPECT_EQ(used, std::vector<bool>({true, true, true, false, true, true, false}));
}

TEST_F(AttachTest, AReportWithoutOwnFactionHasNoOwnUnits)
{
  m_report->m_nPartei = -1;
  // This unit's faction equals the report's -1, so comparing the two numbers would make it an own
  // unit. The value -1 has to be taken as no faction at all.
  AddUnit(30, -1);
  Read("MESSAGE 1\n30;unit\n");
  m_report->m_coTextMessages.push_back({0, "Die Einheit Alt (30) verliert 5 Silber."});

  m_report->AttachMessages();
  m_report->AttachTextMessages();

  EXPECT_TRUE(Unit(30).m_coMessages.empty());
  EXPECT_TRUE(Unit(30).m_coBotschaften.empty());
}

TEST_F(AttachTest, TextMessagesGoToTheOwnUnitsTheyNameElseToTheirRegion)
{
  // The numbers in brackets decide the place: one number is tried as a unit, two or three as
  // coordinates. The third text names unit 10 twice but is stored there once, unlike a message
  // with two tags.
  const std::vector<std::string> texts = {
      "Die Einheit Alt (10) verliert 5 Silber.",
      "Alt (10) gibt Bert (11) 5 Silber.",
      "Alt (10) lehrt Alt (10).",
      "Fremd (20) kommt in Ebene (1,2) an.",
      "In Wald (9,9,9) regnet es.",
      "Nichts (20) geschieht.",
  };
  for (const std::string& text : texts) m_report->m_coTextMessages.push_back({0, text});

  m_report->AttachTextMessages();

  EXPECT_EQ(Unit(10).m_coBotschaften, std::vector<std::string>({texts[0], texts[1], texts[2]}));
  EXPECT_EQ(Unit(11).m_coBotschaften, std::vector<std::string>({texts[1]}));
  EXPECT_TRUE(Unit(20).m_coBotschaften.empty());
  EXPECT_EQ(m_region->m_coTexte, std::list<std::string>({texts[3]}));
  // Texts are attached in order, so finding the fifth at the end also shows that the sixth, which
  // names a foreign unit and no region, was not put here.
  EXPECT_EQ(Unknown().m_coTexte.back(), texts[4]);
}

}  // namespace

namespace {

// Whole reports: the import reads them and attaches their messages.

using MessageList = std::list<std::shared_ptr<CMessage>>;

// For reports imported whole by the CReport constructor. The base constructor has already set the
// path that is copied here, and both are in place before a test creates its report.
class ImportedMessagesTest : public MessageTest {
protected:
  ImportedMessagesTest() { g_sConfigFile = g_sConfigPathName; }
};

// Holds the awkward orders in one report: messages ahead of the unit they name, a spell block
// between a battle and a message, and a battle whose details run straight into the first REGION.
const char* const kBattleReport =
    "VERSION 64\n\"Eressea\";Spiel\n300;Runde\n36;Basis\n"
    "PARTEI 5\n\"pw\";Passwort\n\"Rot\";Parteiname\n"
    "MESSAGE 100\n771334452;type\n40;amount\n10;unit\n"
    "MELDUNGEN\n\"Alt (a) verliert 5 Silber.\"\n\"In Wald (3,4) regnet es.\"\n"
    "BATTLE 1 2 0\nBATTLESPEC\n1;runde\n\"Alt\";name\nMESSAGE 101\n\"Alt greift an.\";rendered\n"
    "ZAUBER 7\n\"Blitz\";name\nMESSAGE 102\n\"Ohne Ort.\";rendered\n"
    "BATTLE 3 4 0\nBATTLESPEC\nREGION 1 2 0\n\"Ebene\";Terrain\n\"Heide\";Name\n"
    "EINHEIT 10\n\"Alt\";Name\n5;Partei\n"
    "MESSAGE 103\n\"Es regnet.\";rendered\n"
    "REGION 3 4 0\n\"Wald\";Terrain\nEINHEIT 20\n6;Partei\n";

TEST_F(ImportedMessagesTest, ABattleWithDetailsLosesNoRegionAndItsMessagesFindTheirPlaces)
{
  CReport report(m_dir.Write("battle.cr", kBattleReport));

  ASSERT_TRUE(report.m_bReadOK);
  // Two regions show that skipping the details of the second battle did not swallow the region
  // header after them.
  EXPECT_EQ(report.m_poKarte->m_coMap.size(), 2u);
  ASSERT_EQ(report.m_coEinheiten.size(), 2u);
  const auto& m = report.m_coMessages;
  // Four messages, two battle markers and one region marker. The region marker has key 5, between
  // the last battle and MESSAGE 103, which is the first message inside a region.
  ASSERT_EQ(m.size(), 7u);
  Ints types;
  for (const auto& [key, message] : m) types.push_back(message->GetValue("type", CValue(0)).m_nValue);
  EXPECT_EQ(types, Ints({771334452, -1, 0, 0, -1, -2, 0}));

  CRegion* heide = report.m_poKarte->GetFromECords(1, 2, 0, false);
  EXPECT_EQ(heide->m_sName, "Heide");
  // Message 0 is read long before unit 10, so attaching can start only after the units have been
  // read.
  EXPECT_EQ(report.m_coEinheiten.at(10)->m_coMessages, MessageList({m.at(0)}));
  // Key 1 is the battle marker and key 2 the message that took the battle's coordinates. Key 6 has
  // no region tag and is placed by the region block it stands in.
  EXPECT_EQ(heide->m_coMessages, MessageList({m.at(1), m.at(2), m.at(6)}));
  EXPECT_EQ(report.m_poKarte->GetFromECords(3, 4, 0, false)->m_coMessages, MessageList({m.at(4)}));
  // The message after the spell block is no longer the battle's.
  EXPECT_EQ(m.at(3)->GetValue("region", CValue()).m_enType, VT_NON);
  // A message without a place gets no mark at all, rather than a mark of 0.
  EXPECT_EQ(m.at(3)->GetValue("_used", CValue()).m_enType, VT_NON);
  EXPECT_EQ(m.at(5)->GetValue("_used", CValue()).m_enType, VT_NON);

  // With base 36 in the report header the "a" in the text is unit 10.
  EXPECT_EQ(report.m_coEinheiten.at(10)->m_coBotschaften, std::vector<std::string>({"Alt (a) verliert 5 Silber."}));
  EXPECT_EQ(report.m_poKarte->GetFromECords(3, 4, 0, false)->m_coTexte,
            std::list<std::string>({"In Wald (3,4) regnet es."}));
  EXPECT_EQ(report.m_nMsgEinnahmen, 40);
  EXPECT_EQ(report.m_coMessageSections.at(-1), "battle");
  EXPECT_EQ(g_recordedMessages, std::vector<std::string>());
}

// Expected totals for one report file. The columns for units and regions count attachments, not
// messages, so their sum can exceed the used ones: the first report has 284 + 26 = 310 places for
// 300 messages.
struct RealCounts {
  const char* file;
  std::size_t messages;  // with the battle and region markers
  int used;
  std::size_t onUnits;
  std::size_t onRegions;
  std::size_t flows;
  int income;
  int expenses;
};

class RealMessagesTest : public ImportedMessagesTest, public testing::WithParamInterface<RealCounts> {};

TEST_P(RealMessagesTest, MessagesOfARealReportAreAttachedAndCounted)
{
  const RealCounts& c = GetParam();
  CReport report(PRAVLIN_REPORTS_DIR "/" + std::string(c.file));

  std::size_t onUnits = 0, onRegions = 0;
  for (const auto& [number, unit] : report.m_coEinheiten) onUnits += unit->m_coMessages.size();
  for (const auto& [key, region] : report.m_poKarte->m_coMap) onRegions += region->m_coMessages.size();
  int used = 0;
  // The mark is 1 or missing, and missing counts as 0, so the sum is the number of messages that
  // found at least one place.
  for (const auto& [key, message] : report.m_coMessages) used += message->GetValue("_used", CValue(0)).m_nValue;

  EXPECT_EQ(report.m_coMessages.size(), c.messages);
  EXPECT_EQ(used, c.used);
  EXPECT_EQ(onUnits, c.onUnits);
  EXPECT_EQ(onRegions, c.onRegions);
  EXPECT_EQ(report.m_coGeldfluss.size(), c.flows);
  EXPECT_EQ(report.m_nMsgEinnahmen, c.income);
  EXPECT_EQ(report.m_nMsgAusgaben, c.expenses);
}

// Counted from the files: MESSAGE blocks, the own units they name (unit,
// target, teacher, student), the money types of the report's turn.
INSTANTIATE_TEST_SUITE_P(Reports, RealMessagesTest,
                         testing::Values(RealCounts{"1000-demo.cr", 303, 300, 284, 26, 187, 1920, 120},
                                         RealCounts{"334-42.cr", 50, 48, 16, 32, 0, 0, 0},
                                         RealCounts{"1234-bLa.cr", 5, 1, 1, 0, 1, 10, 0},
                                         RealCounts{"drachensgrab-9.cr", 21, 20, 20, 0, 0, 0, 0}),
                         [](const testing::TestParamInfo<RealCounts>& info) { return FileTestName(info.param.file); });

}  // namespace
