#pragma once
// The types of the cross-report databases of regions and units (the world holds them), and the quality order of region copies.

#include <map>
#include <set>

#include "report/Karte.h"

class CEinheit;
class CRegion;

/// Region copies of better quality first.
struct rqcmp {
  bool operator()(const CRegion* a, const CRegion* b) const;
};

/// The copies of one region, best first; one copy per quality.
using CRegionSet = std::set<CRegion*, rqcmp>;
/// Region copies by coordinates.
using CRegionDB = std::map<CRegionKey, CRegionSet>;
/// Units by number.
using CUnitDB = std::map<int, CEinheit*>;

/// The best copy at the coordinates, null when db has none.
CRegion* BestCopy(const CRegionDB& db, const CRegionKey& key);
/// The region carries an island name.
bool HasIslandName(const CRegion& region);
