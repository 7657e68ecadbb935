// Islands over the merged world: island keys of the best copies, the island
// key of any coordinates, the queue of named regions, and the region order.
#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "foundation/StringDB.h"
#include "report/Databases.h"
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

/// A best copy and whether its land component has been walked.
struct CIslandNode {
  CRegion* m_poRegion;
  bool m_bWalked = false;
};
using CIslandNodes = std::unordered_map<CRegionKey, CIslandNode, CRegionKeyHash>;

/// Gives every land region of the component at start the smallest key found
/// in it or on a neighbour off land: what spreading the smallest key from
/// neighbour to neighbour until nothing changes ends with.
void KeyComponent(CIslandNodes& nodes, CIslandNodes::iterator start, std::vector<CRegion*>& members)
{
  std::vector<CRegionKey> open{start->first};
  start->second.m_bWalked = true;
  members.clear();
  CRegionKey smallest = start->second.m_poRegion->m_oIsland;
  while (!open.empty()) {
    const CRegionKey key = open.back();
    open.pop_back();
    members.push_back(nodes.find(key)->second.m_poRegion);
    for (const auto& [dx, dy] : kHexSteps) {
      const auto next = nodes.find(key.Moved(dx, dy));
      if (next == nodes.end()) continue;
      CIslandNode& node = next->second;
      smallest = std::min(smallest, node.m_poRegion->m_oIsland);
      if (node.m_bWalked || !node.m_poRegion->m_poTerrain->m_bLand) continue;
      node.m_bWalked = true;
      open.push_back(next->first);
    }
  }
  for (CRegion* member : members) member->m_oIsland = smallest;
}

}  // namespace

int CKarte::Islandize()
{
  CIslandNodes nodes;
  nodes.reserve(World().m_coRDB.size());
  for (auto& entry : World().m_coRDB)
    if (CRegion* best = BestCopy(World().m_coRDB, entry.first)) nodes.emplace(entry.first, CIslandNode{best});
  std::vector<CRegion*> members;
  for (auto it = nodes.begin(); it != nodes.end(); ++it) {
    if (!it->second.m_bWalked && it->second.m_poRegion->m_poTerrain->m_bLand) KeyComponent(nodes, it, members);
  }
  std::unordered_set<CRegionKey, CRegionKeyHash> islands;
  for (const auto& entry : nodes) islands.insert(entry.second.m_poRegion->m_oIsland);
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
  return CStringDB::SID2Str(a->m_nInselSID) < CStringDB::SID2Str(b->m_nInselSID);
}
