// Every test of a test program starts as in a fresh process: the run's state
// put back by the one reset that the library and the tests register their
// state with, and a world of its own. So all of them can run in one process,
// in any order.
#include <gtest/gtest.h>

#include <memory>

#include "foundation/RunState.h"
#include "report/World.h"

namespace {

class WorldPerTest : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override
  {
    ResetRunState();
    m_poWorld = std::make_unique<CWorld>();
  }
  void OnTestEnd(const testing::TestInfo&) override { m_poWorld.reset(); }

  std::unique_ptr<CWorld> m_poWorld;
};

const bool kRegistered = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new WorldPerTest);
  return true;
}();

}  // namespace
