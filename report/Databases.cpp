// The cross-report databases and their cursors, and the quality of region and
// unit copies that decides which copy they keep.
#include "report/Databases.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

#include "foundation/StringDB.h"
#include "report/Einheit.h"
#include "report/Region.h"
#include "report/Report.h"
#include "report/World.h"


namespace {

/// A hundred per turn outweighs every bonus, so a newer copy always wins.
/// The turns apart are bounded so that the quality, bonus included, stays an
/// int whose last two digits are still the bonus.
int TurnQuality(int turn)
{
  constexpr long long kMost = INT_MAX / 100 - 1;
  return static_cast<int>(std::clamp(static_cast<long long>(turn) - World().m_nCurrentRound, -kMost, kMost) * 100);
}

/// The unit belongs to the faction of the report that holds it.
bool IsOwnFactionCopy(const CEinheit& unit)
{
  const CRegion* region = unit.m_poRegion;
  if (!region || !region->m_poKarte || !region->m_poKarte->m_poReport) return false;
  return unit.m_nPartei == region->m_poKarte->m_poReport->m_nPartei;
}

}  // namespace

void CRegionSet::insert(CRegion* region)
{
  const auto at = std::lower_bound(m_coCopies.begin(), m_coCopies.end(), region, rqcmp());
  if (at != m_coCopies.end() && !rqcmp()(region, *at)) return;
  m_coCopies.insert(at, region);
}

void CUnitDB::Offer(CEinheit* unit) { m_coUnits.emplace_back(unit->m_nNummer, unit); }

void CUnitDB::Seal()
{
  // Stable: among copies of one number the order of the offers decides ties.
  std::stable_sort(m_coUnits.begin(), m_coUnits.end(),
                   [](const value_type& a, const value_type& b) { return a.first < b.first; });
  auto kept = m_coUnits.begin();
  for (auto copy = m_coUnits.begin(); copy != m_coUnits.end();) {
    value_type best = *copy;
    int quality = best.second->GetQuality();
    for (++copy; copy != m_coUnits.end() && copy->first == best.first; ++copy) {
      const int other = copy->second->GetQuality();
      if (other > quality) {
        best = *copy;
        quality = other;
      }
    }
    *kept++ = best;
  }
  m_coUnits.erase(kept, m_coUnits.end());
  m_coUnits.shrink_to_fit();
}

CUnitDB::iterator CUnitDB::find(int number)
{
  auto at = std::lower_bound(m_coUnits.begin(), m_coUnits.end(), number,
                             [](const value_type& entry, int n) { return entry.first < n; });
  return at != m_coUnits.end() && at->first == number ? at : m_coUnits.end();
}

CUnitDB::const_iterator CUnitDB::find(int number) const
{
  return const_cast<CUnitDB*>(this)->find(number);
}

CEinheit* CUnitDB::at(int number) const
{
  const auto found = find(number);
  if (found == end()) throw std::out_of_range("CUnitDB::at");
  return found->second;
}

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
  // What the copy really holds: a copy without a terrain knows no ores,
  // whatever the reader set them to. Each step outweighs all below it.
  const bool terrain = m_poTerrain && !m_poTerrain->m_sName.empty();
  int bonus = 0;
  if (World().IsPlayersOwnRegion(*this)) bonus += 40;
  if (!m_coEinheiten.empty()) bonus += 20;
  if (terrain) bonus += 8 + (m_nLaen >= 0 ? 4 : 0) + (m_nEisen >= 0 ? 2 : 0);
  if (!m_sName.empty()) bonus += 1;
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
