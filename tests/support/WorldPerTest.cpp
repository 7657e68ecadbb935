// Every test of a test program starts in a world of its own, with the
// configuration not yet loaded, the run's settings as they were before the
// first test and no recorded message, so that all of them can run in one
// process.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "foundation/ConfigFile.h"
#include "foundation/Flags.h"
#include "foundation/Message.h"
#include "foundation/Value.h"
#include "report/Block.h"
#include "report/GameData.h"
#include "report/GameDataChapter.h"
#include "report/Hierarchy.h"
#include "report/Karte.h"
#include "report/Message.h"
#include "report/Region.h"
#include "report/Report.h"
#include "report/Schiff.h"
#include "report/TagTable.h"
#include "report/World.h"
#include "support/MessageRecorder.h"

namespace {

/// Settings a test may change, each put back to the value it had when the
/// object was made.
class CStartSettings {
public:
  CStartSettings()
  {
    Keep(g_sConfigPathName);
    Keep(g_sConfigFile);
    Keep(g_LastConfigFileName);
    Keep(g_sLastMissingChapter);
    Keep(g_bConfigurationHintGiven);
    Keep(g_sSrcFile);
    Keep(g_nSrcLine);
    Keep(g_pfErrorFunc);
    Keep(g_nStepCount);
    Keep(g_nLastErrorStep);
    Keep(g_coFlags);
    Keep(g_nContainerLimit);
    Keep(CReport::m_sDefaultPassword);
    Keep(CRegion::m_nMoveX);
    Keep(CRegion::m_nMoveY);
    Keep(CRegion::m_oJobsFloor);
    Keep(CKarte::m_bWMap);
    Keep(CKarte::m_nWLeft);
    Keep(CKarte::m_nWRight);
    Keep(CKarte::m_nWTop);
    Keep(CKarte::m_nWBottom);
    Keep(CMessage::m_bForceRender);
  }

  void Restore() const
  {
    for (const auto& restore : m_cpfRestores) restore();
  }

private:
  template <typename T>
  void Keep(T& setting)
  {
    m_cpfRestores.push_back([&setting, start = setting] { setting = start; });
  }

  std::vector<std::function<void()>> m_cpfRestores;
};

/// The program loads each table of the configuration once, at its first
/// use, and keeps it for the run; a test loads them from its own files.
void ForgetConfiguration()
{
  CHierarchy::Free();
  CHierarchy::m_bInitialized = false;
  AdditionalTag::m_coAdditionalTags.clear();
  CBlockBase::g_poConfigObjects.reset();
  g_csReadChapters.clear();
  g_coGInfo.clear();
  g_coRaceInfo.clear();
  g_coBurgInfo.clear();
  g_coBuildingInfo.clear();
  CRegion::m_coTerrains.clear();
  CRegion::m_coRImpacts.clear();
  CSchiff::m_coShips.clear();
}

class WorldPerTest : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override
  {
    if (!m_poStart) m_poStart = std::make_unique<CStartSettings>();
    m_poStart->Restore();
    ForgetConfiguration();
    g_recordedMessages.clear();
    m_poWorld = std::make_unique<CWorld>();
  }
  void OnTestEnd(const testing::TestInfo&) override
  {
    m_poWorld.reset();
    g_recordedMessages.clear();
  }

  std::unique_ptr<CStartSettings> m_poStart;
  std::unique_ptr<CWorld> m_poWorld;
};

const bool kRegistered = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new WorldPerTest);
  return true;
}();

}  // namespace
