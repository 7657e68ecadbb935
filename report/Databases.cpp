// The cross-report databases and their cursors, and the quality of region and
// unit copies that decides which copy they keep.
#include "report/Databases.h"

#include <algorithm>
#include <climits>

#include "foundation/StringDB.h"
#include "report/Einheit.h"
#include "report/Region.h"
#include "report/Report.h"

CRegionDB g_coRDB;
std::map<int, CRegionDB> g_coRRegionDB;
std::map<CRegionKey, CUnitDB> g_coREDB;
CUnitDB g_coEDB;
std::map<int, CUnitDB> g_coREinheitenDB;
CRegionDB::iterator g_iRDB;
CUnitDB::iterator g_iEDB;
int g_nRDBIndex = -1;
int g_nEDBIndex = -1;

namespace {

/// A hundred per turn outweighs every bonus, so a newer copy always wins.
/// The turns apart are bounded so that the quality, bonus included, stays an
/// int whose last two digits are still the bonus.
int TurnQuality(int turn)
{
  constexpr long long kMost = INT_MAX / 100 - 1;
  return static_cast<int>(std::clamp(static_cast<long long>(turn) - CRegion::m_nCurrentRound, -kMost, kMost) * 100);
}

/// The unit belongs to the faction of the report that holds it.
bool IsOwnFactionCopy(const CEinheit& unit)
{
  const CRegion* region = unit.m_poRegion;
  if (!region || !region->m_poKarte || !region->m_poKarte->m_poReport) return false;
  return unit.m_nPartei == region->m_poKarte->m_poReport->m_nPartei;
}

}  // namespace

CRegion* BestCopy(const CRegionDB& db, const CRegionKey& key)
{
  auto entry = db.find(key);
  if (entry == db.end() || entry->second.empty()) return nullptr;
  return *entry->second.begin();
}

bool HasIslandName(const CRegion& region)
{
  static const int nNoName = CStringDB::Str2SID("");
  return region.m_nInselSID != nNoName;
}

bool rqcmp::operator()(const CRegion* a, const CRegion* b) const { return a->GetQuality() > b->GetQuality(); }

int CRegion::GetQuality() const
{
  int bonus = 0;
  if (!m_coEinheiten.empty())
    bonus = m_nLaen >= 0 ? 10 : m_nEisen >= 0 ? 8 : 5;
  else if (!m_sName.empty())
    bonus = 2;
  return TurnQuality(m_nRunde) + bonus;
}

int CEinheit::GetQuality() const
{
  int bonus = 0;
  if (IsOwnFactionCopy(*this))
    bonus = 10;
  else if (!m_coTalente.empty())
    bonus = 2;
  else if (m_nPartei >= 0)
    bonus = 1;
  return TurnQuality(m_poRegion ? m_poRegion->m_nRunde : 0) + bonus;
}
