// Filling the cross-report databases after all reports are read, and the
// spreading of island names over unnamed land.
#include "template/Pravlin.h"

#include <array>
#include <cstddef>
#include <map>
#include <utility>

#include "report/Einheit.h"
#include "report/Karte.h"
#include "report/Region.h"
#include "report/Report.h"
#include "report/World.h"

namespace {

void AddUnits(CRegion* region, const CRegionKey& key, int age)
{
  // A region without units gets no entry: what no unit fills would cost an
  // entry for every region of every report.
  if (region->m_coEinheitenVec.empty()) return;
  CUnitDB& here = World().m_coREDB.Offer(key);
  for (CEinheit* unit : region->m_coEinheitenVec) {
    here.Offer(unit);
    World().m_coEDB.Offer(unit);
    World().m_coREinheitenDB[age].Offer(unit);
  }
}

/// Room in the databases for what the reports will offer them.
void ReserveOffers(int currentRound, const std::vector<CReport*>& reports)
{
  std::size_t regions = 0, occupied = 0, units = 0;
  std::map<int, std::size_t> unitsByAge;
  for (const CReport* report : reports) {
    std::size_t here = 0;
    for (const CRegion* region : report->m_poKarte->m_coRegions) {
      if (region->m_nTyp <= RT_SCHEMEN) ++regions;
      if (!region->m_coEinheitenVec.empty()) ++occupied;
      here += region->m_coEinheitenVec.size();
    }
    units += here;
    unitsByAge[CWorld::Age(currentRound, *report)] += here;
  }
  World().m_coRDB.Reserve(regions);
  World().m_coREDB.Reserve(occupied);
  World().m_coEDB.Reserve(units);
  for (const auto& [age, count] : unitsByAge)
    if (count != 0) World().m_coREinheitenDB[age].Reserve(count);
}

}  // namespace

void CPravlin::InitDBS(int currentRound, std::vector<CReport*>& reports)
{
  World().SettleFactionInfos(reports);
  ReserveOffers(currentRound, reports);
  for (CReport* report : reports) {
    CWorld::OfferRegions(World().m_coRDB, *report);
    const int age = CWorld::Age(currentRound, *report);
    for (const auto& [key, region] : report->m_poKarte->m_coMap) AddUnits(region, key, age);
  }
  World().KeepAges(currentRound, reports);
  World().m_coRDB.Seal();
  World().m_coREDB.Seal();
  // A unit slot keeps its first copy unless a strictly better one comes.
  World().m_coEDB.Seal();
  for (auto& [age, units] : World().m_coREinheitenDB) units.Seal();
  for (auto& [key, units] : World().m_coREDB) units.Seal();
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
