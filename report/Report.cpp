// The report's statics, a report's construction
// and destruction, and its messages in arrival order.
#include "report/Report.h"

#include "foundation/ConfigFile.h"
#include "foundation/RunState.h"
#include "report/Karte.h"
#include "report/Message.h"
#include "report/Region.h"
#include "report/TagTable.h"
#include "report/World.h"

// Brings a report to life and takes it down again: construction sets the configuration file name
// and the tag table before importing, and destruction leaves the world before freeing what the
// report owns.
std::string g_sConfigFile;
std::string CReport::m_sDefaultPassword;

namespace {
// Must stay below both strings: statics of one file are initialised in order of definition.
[[maybe_unused]] const bool kRunStateKept = KeepRunState(g_sConfigFile, CReport::m_sDefaultPassword);
}  // namespace

bool ReportHas(const CReport* report, int feature) { return report && report->m_coFlags.count(feature) != 0; }

CReport::CReport(const std::string& fileName, bool keepInput)
    : CBlockBase(""),
      m_poKarte(new CKarte(this)),
      m_sFileName(fileName),
      m_nMoveX(CRegion::m_nMoveX),
      m_nMoveY(CRegion::m_nMoveY),
      m_coParteinamen{{0, "-Monster"}, {-1, "-parteigetarnt"}}
{
  g_sConfigFile = GetConfigFileName();
  if (g_coTags.empty()) InitTags();
  if (!fileName.empty()) Import(fileName, keepInput);
  // Comes after the import, so an exception there leaves no dangling pointer in the list.
  World().m_cpoReports.push_back(this);
}

CReport::~CReport()
{
  World().DropReport(this);
  for (auto& entry : m_coHandel) delete entry.second;
  m_coHandel.clear();
  delete m_poKarte;
}

void CReport::AddMessage(std::shared_ptr<CMessage> message)
{
  // The size is a free key only while nothing is erased: with keys 0 to 2 the next is 3, but
  // without key 0 it would be 2, and emplace would drop the message.
  const auto key = static_cast<unsigned>(m_coMessages.size());
  message->m_poReport = this;
  m_coMessages.emplace(key, std::move(message));
}
