// The world in force, and the rules of precedence between the reports' copies
// of one faction.
#include "report/World.h"

#include <algorithm>
#include <utility>

#include "foundation/Numbers.h"
#include "report/Einheit.h"
#include "report/Karte.h"
#include "report/Partei.h"
#include "report/Region.h"
#include "report/Report.h"
#include "script/CurrentObjects.h"

namespace {

CWorld* g_poWorld = nullptr;

/// How far a report's block of the faction ranks: its own block before any
/// other's, then the newer turn; the earlier read wins a tie.
struct CFactionRank {
  bool m_bOwn = false;
  int m_nRunde = 0;
  bool operator>(const CFactionRank& other) const
  {
    return m_bOwn != other.m_bOwn ? m_bOwn : m_nRunde > other.m_nRunde;
  }
};

/// The objects the scripts work on point into the reports of the world.
void ForgetCurrentObjects()
{
  g_poCurrentReport = nullptr;
  g_poCurrentRegion = nullptr;
  g_poCurrentUnit = nullptr;
  g_poCurrentShip = nullptr;
  g_poCurrentBuilding = nullptr;
  g_poKarte = nullptr;
}

}  // namespace

CWorld::CWorld() : m_poPrevious(g_poWorld) { g_poWorld = this; }

CWorld::~CWorld()
{
  ForgetCurrentObjects();
  g_poWorld = m_poPrevious;
}

CWorld& World()
{
  if (g_poWorld) return *g_poWorld;
  // What runs before any owner made a world (a report read at start-up) still has one.
  static CWorld* const first = new CWorld();
  return *first;
}

void CWorld::DropReport(const CReport* report)
{
  m_cpoReports.remove_if([report](const CReport* live) { return live == report; });
  m_oMaterialPool = CMaterialPool();
}

int CWorld::NewestRound() const
{
  int newest = 0;
  for (const CReport* report : m_cpoReports)
    if (report->m_nPartei > 0) newest = std::max(newest, report->m_nRunde);
  return newest;
}

int CWorld::MaxVersion() const
{
  int highest = 0;
  for (const CReport* report : m_cpoReports) highest = std::max(highest, report->m_nVersion);
  return highest;
}

void CWorld::SettleFactionInfos(const std::vector<CReport*>& reports)
{
  m_cpoParteiInfos.clear();
  std::map<int, CFactionRank> ranks;
  for (const CReport* report : reports) {
    for (const auto& [number, block] : report->m_coParteien) {
      if (!report->m_cnFactionBlocks.contains(number)) continue;  // an address entry only
      const CFactionRank rank{number == report->m_nPartei, report->m_nRunde};
      auto [held, added] = ranks.try_emplace(number, rank);
      if (!added && !(rank > held->second)) continue;
      held->second = rank;
      m_cpoParteiInfos[number] = block;
    }
  }
}

bool CWorld::IsPlayersCopy(const CRegion* region) const
{
  return m_poSpielerReport && region && region->m_poKarte && region->m_poKarte->m_poReport == m_poSpielerReport;
}

bool CWorld::IsPlayersOwnRegion(const CRegion& region) const
{
  if (!IsPlayersCopy(&region)) return false;
  return std::any_of(region.m_coEinheitenVec.begin(), region.m_coEinheitenVec.end(),
                     [this](const CEinheit* unit) { return IsPlayersOwnUnit(*unit); });
}

bool CWorld::IsPlayersOwnUnit(const CEinheit& unit) const
{
  // A traitor wears the player's faction without being one of its units.
  return IsPlayersCopy(unit.m_poRegion) && unit.m_nPartei == m_poSpielerReport->m_nPartei && unit.m_nVerraeter == 0;
}

bool CWorld::NamesIslandBefore(const CRegion& copy, const CRegion& other) const
{
  const bool players = IsPlayersCopy(&copy);
  if (players != IsPlayersCopy(&other)) return players;
  return std::min(copy.m_nRunde, m_nLatestTurn) > std::min(other.m_nRunde, m_nLatestTurn);
}

int CWorld::Age(int currentRound, const CReport& report)
{
  // A report's turn is its own number: the difference is wide and clamped.
  return ClampedInt(static_cast<long long>(currentRound) - report.m_nRunde);
}

void CWorld::OfferRegions(CRegionDB& db, const CReport& report)
{
  for (const auto& [key, region] : report.m_poKarte->m_coMap)
    if (region->m_nTyp <= RT_SCHEMEN) db.Offer(key).insert(region);
}

void CWorld::KeepAges(int currentRound, const std::vector<CReport*>& reports)
{
  m_cpoAgedReports = reports;
  m_nAgesRound = currentRound;
  m_nLatestTurn = currentRound;
  m_nAgesQualityRound = m_nCurrentRound;
  m_coRRegionDB.reset();
  m_coREDB.reset();
  m_coREinheitenDB.reset();
}

template <typename Build>
void CWorld::AsBuilt(Build build)
{
  // The copies rank as they did when the other databases were built.
  const int round = std::exchange(m_nCurrentRound, m_nAgesQualityRound);
  build();
  m_nCurrentRound = round;
}

const std::map<int, CRegionDB>& CWorld::RegionsByAge()
{
  if (m_coRRegionDB) return *m_coRRegionDB;
  AsBuilt([this] {
    m_coRRegionDB.emplace();
    for (const CReport* report : m_cpoAgedReports) OfferRegions((*m_coRRegionDB)[Age(m_nAgesRound, *report)], *report);
    for (auto& [age, regions] : *m_coRRegionDB) regions.Seal();
    // An age holds a database only where a region entered it.
    std::erase_if(*m_coRRegionDB, [](const auto& entry) { return entry.second.empty(); });
  });
  return *m_coRRegionDB;
}

const std::map<int, CUnitDB>& CWorld::UnitsByAge()
{
  if (m_coREinheitenDB) return *m_coREinheitenDB;
  AsBuilt([this] {
    m_coREinheitenDB.emplace();
    for (const CReport* report : m_cpoAgedReports) {
      const int age = Age(m_nAgesRound, *report);
      for (const auto& [key, region] : report->m_poKarte->m_coMap)
        for (CEinheit* unit : region->m_coEinheitenVec) (*m_coREinheitenDB)[age].Offer(unit);
    }
    for (auto& [age, units] : *m_coREinheitenDB) units.Seal();
  });
  return *m_coREinheitenDB;
}

const CRegionUnitDB& CWorld::UnitsByRegion()
{
  if (m_coREDB) return *m_coREDB;
  AsBuilt([this] {
    m_coREDB.emplace();
    for (const CReport* report : m_cpoAgedReports) {
      for (const auto& [key, region] : report->m_poKarte->m_coMap) {
        // A region without units gets no entry.
        if (region->m_coEinheitenVec.empty()) continue;
        CUnitDB& here = m_coREDB->Offer(key);
        for (CEinheit* unit : region->m_coEinheitenVec) here.Offer(unit);
      }
    }
    m_coREDB->Seal();
    for (auto& [key, units] : *m_coREDB) units.Seal();
  });
  return *m_coREDB;
}
