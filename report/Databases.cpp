// The cross-report databases and their cursors.
#include "report/Databases.h"

CRegionDB g_coRDB;
std::map<int, CRegionDB> g_coRRegionDB;
std::map<CRegionKey, CUnitDB> g_coREDB;
CUnitDB g_coEDB;
std::map<int, CUnitDB> g_coREinheitenDB;
CRegionDB::iterator g_iRDB;
CUnitDB::iterator g_iEDB;
int g_nRDBIndex = -1;
int g_nEDBIndex = -1;
