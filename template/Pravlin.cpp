// Filling the cross-report databases after all reports are read, and the
// spreading of island names over unnamed land.
#include "template/Pravlin.h"

#include <array>
#include <cstddef>
#include <utility>

#include "report/Einheit.h"
#include "report/Karte.h"
#include "report/Region.h"
#include "report/Report.h"
#include "report/World.h"

namespace {

/// Room in the databases for what the reports will offer them.
void ReserveOffers(const std::vector<CReport*>& reports)
{
  std::size_t regions = 0, units = 0;
  for (const CReport* report : reports) {
    for (const CRegion* region : report->m_poKarte->m_coRegions) {
      if (region->m_nTyp <= RT_SCHEMEN) ++regions;
      units += region->m_coEinheitenVec.size();
    }
  }
  World().m_coRDB.Reserve(regions);
  World().m_coEDB.Reserve(units);
}

}  // namespace

void CPravlin::InitDBS(int currentRound, std::vector<CReport*>& reports)
{
  World().SettleFactionInfos(reports);
  ReserveOffers(reports);
  for (CReport* report : reports) {
    CWorld::OfferRegions(World().m_coRDB, *report);
    for (const auto& [key, region] : report->m_poKarte->m_coMap)
      for (CEinheit* unit : region->m_coEinheitenVec) World().m_coEDB.Offer(unit);
  }
  World().KeepAges(currentRound, reports);
  World().m_coRDB.Seal();
  // A unit slot keeps its first copy unless a strictly better one comes.
  World().m_coEDB.Seal();
}

void CPravlin::Islandize(std::list<CRegion*>& queue, CRegionDB& db)
{
  // The order in which a name reaches its neighbours.
  static constexpr std::array<std::pair<int, int>, 6> kNeighbours{
      {{0, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, 0}, {-1, 1}}};

  while (!queue.empty()) {
    const CRegion* named = queue.front();
    const int name = named->m_nInselSID;
    if (HasIslandName(*named)) {
      const CRegionKey key{named->m_nX, named->m_nY, named->m_nZ};
      if (CRegion* best = BestCopy(db, key)) best->m_nInselSID = name;
      for (const auto& [dx, dy] : kNeighbours) {
        CRegion* next = BestCopy(db, key.Moved(dx, dy));
        if (!next || HasIslandName(*next) || !next->m_poTerrain->m_bLand) continue;
        next->m_nInselSID = name;
        queue.push_back(next);
      }
    }
    queue.pop_front();
  }
}
