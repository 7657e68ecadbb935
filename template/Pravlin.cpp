// Filling the cross-report databases after all reports are read, and the
// spreading of island names over unnamed land.
#include "template/Pravlin.h"

#include <array>
#include <cstddef>
#include <unordered_set>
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

  // Each best copy takes the name of the copy that ranks first among those
  // that name its island; of equal rank the first in the queue.
  queue.sort([](const CRegion* a, const CRegion* b) { return World().NamesIslandBefore(*a, *b); });
  std::unordered_set<const CRegion*> named;
  std::list<CRegion*> spread;
  for (const CRegion* copy : queue) {
    if (!HasIslandName(*copy)) continue;
    CRegion* best = BestCopy(db, {copy->m_nX, copy->m_nY, copy->m_nZ});
    if (!best || !named.insert(best).second) continue;
    best->m_nInselSID = copy->m_nInselSID;
    spread.push_back(best);
  }
  queue.clear();
  // The names then spread breadth-first over the unnamed land, the first to
  // arrive claiming a region.
  while (!spread.empty()) {
    const CRegion* from = spread.front();
    const CRegionKey key{from->m_nX, from->m_nY, from->m_nZ};
    for (const auto& [dx, dy] : kNeighbours) {
      CRegion* next = BestCopy(db, key.Moved(dx, dy));
      if (!next || HasIslandName(*next) || !next->m_poTerrain->m_bLand) continue;
      next->m_nInselSID = from->m_nInselSID;
      spread.push_back(next);
    }
    spread.pop_front();
  }
}
