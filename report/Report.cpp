// The report's statics and the world model's globals, and a report's construction and destruction.
#include "report/Report.h"

#include "foundation/ConfigFile.h"
#include "report/Karte.h"

std::string g_sConfigFile;
int g_nMaxVersion = 0;
bool g_bIsRealBuildingType = true;

std::list<CReport*> CReport::m_cpoReports;
int CReport::m_nMaxRound = 0;
std::map<int, std::shared_ptr<CBlockBase>> CReport::m_cpoGruppen;
std::map<int, std::shared_ptr<CBlockBase>> CReport::g_cpoParteiInfos;
std::string CReport::m_sDefaultPassword;

CReport::CReport(const std::string& fileName)
    : CBlockBase("CReport", ""),
      m_poKarte(new CKarte(this)),
      m_sFileName(fileName),
      m_coParteinamen{{0, "-Monster"}, {-1, "-parteigetarnt"}}
{
  g_sConfigFile = GetConfigFileName();
  m_cpoReports.push_back(this);
}

CReport::~CReport()
{
  m_cpoReports.remove(this);
  for (auto& entry : m_coHandel) delete entry.second;
  m_coHandel.clear();
  delete m_poKarte;
}
