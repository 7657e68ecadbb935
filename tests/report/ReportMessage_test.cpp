#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/ConfigFile.h"
#include "report/Message.h"
#include "report/ReportStream.h"
#include "support/ConfigFixture.h"
#include "support/StreamAt.h"

namespace {

class MessageTest : public ConfigFixture {
protected:
  MessageTest() { g_sConfigPathName = PRAVLIN_CONFIG_DIR "/.eressearc"; }

  /// The message of the MESSAGE block that text begins with.
  std::unique_ptr<CMessage> Read(const std::string& text, int key = 1)
  {
    StreamAt at(m_dir, text);
    return std::make_unique<CMessage>(at.m_stream, key);
  }
};

TEST_F(MessageTest, MessagesOfOneTurnArePooledInReadingOrder)
{
  auto first = Read("MESSAGE 1\n7;type\n", 300);
  auto other = Read("MESSAGE 2\n8;type\n", 301);
  auto second = std::make_unique<CMessage>(300);

  EXPECT_EQ(CMessage::Messages(300), 2);
  EXPECT_EQ(CMessage::Messages(301), 1);
  EXPECT_EQ(CMessage::Messages(299), 0);
  EXPECT_EQ(CMessage::FindMessage(300, 0), first.get());
  EXPECT_EQ(CMessage::FindMessage(300, 1), second.get());
  EXPECT_EQ(CMessage::FindMessage(301, 0), other.get());
  EXPECT_EQ(CMessage::FindMessage(300, -1), nullptr);
  EXPECT_EQ(CMessage::FindMessage(300, 2), nullptr);
  EXPECT_EQ(CMessage::FindMessage(299, 0), nullptr);
}

TEST_F(MessageTest, TheDestructorLeavesThePoolEntry)
{
  std::make_unique<CMessage>(5).reset();

  EXPECT_EQ(CMessage::Messages(5), 1);
}

TEST_F(MessageTest, AnEmptyMessageHasTheTypeNameAndNoValuesOrKeys)
{
  CMessage message(1);

  EXPECT_EQ(g_stringTable.Name(message.m_nNameID), "MESSAGE");
  EXPECT_TRUE(message.m_coValues.empty());
  for (const CValue* key : {&message.m_oKey1, &message.m_oKey2, &message.m_oKey3}) EXPECT_EQ(key->m_enType, VT_NON);
}

TEST_F(MessageTest, TheReaderStopsAtTheNextHeader)
{
  StreamAt at(m_dir, "MESSAGE 42\n170076;type\n\"Text\";rendered\nMESSAGE 43\n");
  CMessage message(at.m_stream, 1);

  EXPECT_EQ(message.m_oKey1.m_nValue, 42);
  EXPECT_EQ(message.GetValue("type", CValue()).m_nValue, 170076);
  EXPECT_EQ(at.m_stream.m_sValue, "MESSAGE");
  EXPECT_EQ(at.m_stream.m_coNumbers, std::vector<int>({43}));
}

struct CoordsCase {
  const char* name;
  const char* lines;
  int x, y, z;
};

class MessageCoordsTest : public MessageTest, public testing::WithParamInterface<CoordsCase> {};

TEST_P(MessageCoordsTest, CoordinatesComeFromNumbersOrFromText)
{
  auto message = Read(std::string("MESSAGE 1\n") + GetParam().lines);
  int x = -9, y = -9, z = -9;

  message->GetCoords("region", x, y, z);

  EXPECT_EQ(std::vector<int>({x, y, z}), std::vector<int>({GetParam().x, GetParam().y, GetParam().z}));
}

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
  message.SetValue("region:1", CValue(7));
  int x = 0, y = 0, z = 9;

  message.GetCoords("region", x, y, z);

  EXPECT_EQ(std::vector<int>({x, y, z}), std::vector<int>({5, 7, 0}));
}

TEST_F(MessageTest, RenderGivesTheServersText)
{
  EXPECT_EQ(Read("MESSAGE 1\n\"Ein Text.\";rendered\n")->Render(nullptr), "Ein Text.");
  EXPECT_EQ(Read("MESSAGE 2\n1;type\n")->Render(nullptr), "(MSG: kein Messagetyp und kein 'rendered')");
}

}  // namespace
