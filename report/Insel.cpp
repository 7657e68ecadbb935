// Islands over the merged world: island keys of the best copies, the island
// key of any coordinates, the queue of named regions, and the region order.
#include <algorithm>
#include <cstddef>
#include <string>
#include <unordered_set>
#include <vector>

#include "foundation/StringDB.h"
#include "report/Databases.h"
#include "report/InselName.h"
#include "report/Karte.h"
#include "report/Region.h"
#include "report/RegionSorter.h"
#include "report/World.h"

void CKarte::FillIslandQueue(std::list<CRegion*>& queue)
{
  for (const auto& [key, region] : m_coMap)
    if (HasIslandName(*region)) queue.push_back(region);
}

namespace {

/// The best copy of the database's entry at that position, null when it has none.
CRegion* BestAt(const CRegionDB& db, std::size_t position)
{
  const CRegionSet& copies = db.begin()[static_cast<std::ptrdiff_t>(position)].second;
  return copies.empty() ? nullptr : *copies.begin();
}

/// The position of the key's entry in the database, npos when it has none.
std::size_t PositionOf(const CRegionDB& db, const CRegionKey& key)
{
  const auto entry = db.find(key);
  return entry == db.end() ? std::string::npos : static_cast<std::size_t>(entry - db.begin());
}

/// Gives every land region of the component at start the smallest key found
/// in it or on a neighbour off land: what spreading the smallest key from
/// neighbour to neighbour until nothing changes ends with. The walk marks
/// the database's entries by position: the database is the world's one list
/// of coordinates, sorted, so no table of its own is needed.
void KeyComponent(const CRegionDB& db, std::vector<char>& walked, std::size_t start, std::vector<CRegion*>& members)
{
  std::vector<std::size_t> open{start};
  walked[start] = 1;
  members.clear();
  CRegionKey smallest = BestAt(db, start)->m_oIsland;
  while (!open.empty()) {
    const std::size_t position = open.back();
    open.pop_back();
    CRegion* region = BestAt(db, position);
    members.push_back(region);
    const CRegionKey key = db.begin()[static_cast<std::ptrdiff_t>(position)].first;
    for (const auto& [dx, dy] : kHexSteps) {
      const std::size_t next = PositionOf(db, key.Moved(dx, dy));
      CRegion* neighbour = next == std::string::npos ? nullptr : BestAt(db, next);
      if (!neighbour) continue;
      smallest = std::min(smallest, neighbour->m_oIsland);
      if (walked[next] || !neighbour->m_poTerrain->m_bLand) continue;
      walked[next] = 1;
      open.push_back(next);
    }
  }
  for (CRegion* member : members) member->m_oIsland = smallest;
}

}  // namespace

int CKarte::Islandize()
{
  const CRegionDB& db = World().m_coRDB;
  std::vector<char> walked(db.size(), 0);
  std::vector<CRegion*> members;
  for (std::size_t position = 0; position < db.size(); ++position) {
    const CRegion* best = BestAt(db, position);
    if (best && !walked[position] && best->m_poTerrain->m_bLand) KeyComponent(db, walked, position, members);
  }
  std::unordered_set<CRegionKey, CRegionKeyHash> islands;
  for (std::size_t position = 0; position < db.size(); ++position)
    if (const CRegion* best = BestAt(db, position)) islands.insert(best->m_oIsland);
  islands.erase(CRegionKey::NoIsland());
  return static_cast<int>(islands.size());
}

CRegionKey CKarte::GetIsland(int x, int y, int z)
{
  const CRegion* best = BestCopy(World().m_coRDB, {x, y, z});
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
  return InselName(a->m_nInselSID) < InselName(b->m_nInselSID);
}
