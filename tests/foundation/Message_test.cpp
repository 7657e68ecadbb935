#include "foundation/Flags.h"
#include "foundation/Message.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> g_received;
void Record(void*, const char* text) { g_received.push_back(text); }

TEST(ErrorMessage, PassesLineToCallbackAndCountsErrors)
{
  g_pfErrorFunc = Record;
  g_nStepCount = 7;
  ErrorMessage(nullptr, FormatMsg("FEHLER: %s", "kaputt"));
  ASSERT_EQ(g_received.size(), 1u);
  EXPECT_EQ(g_received[0], "FEHLER: kaputt\n");
  EXPECT_EQ(g_nLastErrorStep, 7);
}

TEST(ErrorMessage, WallDropsWarningsEntirely)
{
  g_pfErrorFunc = Record;
  g_coFlags.insert(39);
  ErrorMessage(nullptr, FormatMsg("x.s(3) : Warnung: %d", 1));
  ErrorMessage(nullptr, FormatMsg("some warning: lower case"));
  EXPECT_TRUE(g_received.empty());
  EXPECT_EQ(g_nLastErrorStep, -1);
}

TEST(ErrorMessage, WfirstReportsOnceButCountsTwice)
{
  g_pfErrorFunc = Record;
  g_coFlags.insert(46);
  g_nStepCount = 1;
  ErrorMessage(nullptr, FormatMsg("FEHLER: doppelt"));
  g_nStepCount = 2;
  ErrorMessage(nullptr, FormatMsg("FEHLER: doppelt"));
  EXPECT_EQ(g_received.size(), 1u);
  EXPECT_EQ(g_nLastErrorStep, 2);
}

TEST(FormatMsg, CutsOverlongTextInsideItsBuffer)
{
  std::string big(5000, 'x');
  char* text = FormatMsg("%s", big.c_str());
  EXPECT_EQ(std::string(text).size(), 4095u);
  delete[] text;
}

}  // namespace
