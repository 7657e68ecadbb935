// Islands over the merged world: island keys of the best copies, the island
// key of any coordinates, the queue of named regions, and the region order.
#include <array>
#include <set>
#include <utility>

#include "foundation/StringDB.h"
#include "report/Databases.h"
#include "report/Karte.h"
#include "report/Region.h"
#include "report/RegionSorter.h"

void CKarte::FillIslandQueue(std::list<CRegion*>& queue)
{
  for (auto& entry : m_coMap)
    if (HasIslandName(*entry.second)) queue.push_back(entry.second);
}

namespace {

/// One pass of the smallest key over land; true when some key changed.
bool SpreadSmallestKeys()
{
  static constexpr std::array<std::pair<int, int>, 6> kNeighbours{
      {{-1, 1}, {0, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, 0}}};
  bool changed = false;
  for (auto& entry : g_coRDB) {
    CRegion* best = BestCopy(g_coRDB, entry.first);
    if (!best || !best->m_poTerrain->m_bLand) continue;
    CRegionKey smallest = best->m_oIsland;
    for (const auto& [dx, dy] : kNeighbours) {
      // Neighbours off land keep the no-island key, which is never the smaller.
      if (const CRegion* next = BestCopy(g_coRDB, entry.first.Moved(dx, dy)))
        smallest = std::min(smallest, next->m_oIsland);
    }
    if (smallest == best->m_oIsland) continue;
    best->m_oIsland = smallest;
    changed = true;
  }
  return changed;
}

}  // namespace

int CKarte::Islandize()
{
  while (SpreadSmallestKeys()) {
  }
  std::set<CRegionKey> islands;
  for (auto& entry : g_coRDB)
    if (const CRegion* best = BestCopy(g_coRDB, entry.first)) islands.insert(best->m_oIsland);
  islands.erase(CRegionKey::NoIsland());
  return static_cast<int>(islands.size());
}

CRegionKey CKarte::GetIsland(int x, int y, int z)
{
  const CRegion* best = BestCopy(g_coRDB, {x, y, z});
  return best ? best->m_oIsland : CRegionKey::NoIsland();
}

bool CRegionSorter::operator()(const CRegion* a, const CRegion* b) const
{
  if (m_nIslandMode == 0) return a->m_nIndex < b->m_nIndex;

  const CRegionKey ka = CKarte::GetIsland(a->m_nX, a->m_nY, a->m_nZ);
  const CRegionKey kb = CKarte::GetIsland(b->m_nX, b->m_nY, b->m_nZ);
  if (ka != kb) return ka < kb;

  // Within an island the unnamed regions are all alike and come first, so a
  // stable sort keeps their order; named ones go by name, then reading index.
  const bool aNamed = HasIslandName(*a);
  const bool bNamed = HasIslandName(*b);
  if (!aNamed || !bNamed) return !aNamed && bNamed;
  if (a->m_nInselSID == b->m_nInselSID) return a->m_nIndex < b->m_nIndex;
  return CStringDB::SID2Str(a->m_nInselSID) < CStringDB::SID2Str(b->m_nInselSID);
}
