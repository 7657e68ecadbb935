#pragma once
// The cross-report databases of regions and units, and the quality order of region copies.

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

// All point into the reports' regions and units and own nothing.

/// Every stored copy of every region.
extern CRegionDB g_coRDB;
/// The same by the age of the report a copy comes from.
extern std::map<int, CRegionDB> g_coRRegionDB;
/// Per coordinates every unit seen there.
extern std::map<CRegionKey, CUnitDB> g_coREDB;
/// The best copy of every unit.
extern CUnitDB g_coEDB;
/// The best copy of every unit per age.
extern std::map<int, CUnitDB> g_coREinheitenDB;
/// Cursors of the scripts' database accessor and their positions.
extern CRegionDB::iterator g_iRDB;
extern CUnitDB::iterator g_iEDB;
extern int g_nRDBIndex;
extern int g_nEDBIndex;

/// The best copy at the coordinates, null when db has none.
CRegion* BestCopy(const CRegionDB& db, const CRegionKey& key);
/// The region carries an island name.
bool HasIslandName(const CRegion& region);
