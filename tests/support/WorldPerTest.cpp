// Every test of a test program starts in a world of its own and with no
// recorded message, so that all of them can run in one process.
#include <gtest/gtest.h>

#include <memory>

#include "report/World.h"
#include "support/MessageRecorder.h"

namespace {

class WorldPerTest : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override
  {
    g_recordedMessages.clear();
    m_world = std::make_unique<CWorld>();
  }
  void OnTestEnd(const testing::TestInfo&) override
  {
    m_world.reset();
    g_recordedMessages.clear();
  }

  std::unique_ptr<CWorld> m_world;
};

const bool kRegistered = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new WorldPerTest);
  return true;
}();

}  // namespace
