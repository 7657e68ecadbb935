// The cross-report databases and their cursors, and the quality of region and
// unit copies that decides which copy they keep.
#include "report/Databases.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <stdexcept>
#include <utility>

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
  if (empty()) {
    m_poWord = region;
    return;
  }
  const auto at = std::lower_bound(begin(), end(), region, rqcmp());
  if (at != end() && !rqcmp()(region, *at)) return;
  const auto place = at - begin();
  std::vector<CRegion*>* more = More();
  if (!more) {
    more = new std::vector<CRegion*>(1, m_poWord);
    m_poWord = reinterpret_cast<CRegion*>(reinterpret_cast<std::uintptr_t>(more) + 1);
  }
  more->insert(more->begin() + place, region);
}

void CRegionSet::Absorb(CRegionSet&& later)
{
  for (CRegion* region : later) insert(region);
}

void CUnitDB::Offer(CEinheit* unit) { CSortedDB::Offer(unit->m_nNummer) = unit; }

void CUnitDB::Absorb(CUnitDB&& later) { m_coEntries.insert(m_coEntries.end(), later.begin(), later.end()); }

namespace {

/// The later of two entries of a key joins the first.
template <typename Value>
void Merge(Value& first, Value&& later)
{
  first.Absorb(std::move(later));
}

/// Of two copies of a unit the later stays only if it is strictly better.
void Merge(CEinheit*& first, CEinheit*&& later)
{
  if (later->GetQuality() > first->GetQuality()) first = later;
}

}  // namespace

template <typename Key, typename Value>
void CSortedDB<Key, Value>::Seal()
{
  // Stable: the entries of one key merge in the order they were offered. The
  // regions of one report come in key order already, and the sort's buffer
  // would be the run's largest allocation at the time.
  const auto byKey = [](const value_type& a, const value_type& b) { return a.first < b.first; };
  if (!std::is_sorted(m_coEntries.begin(), m_coEntries.end(), byKey))
    std::stable_sort(m_coEntries.begin(), m_coEntries.end(), byKey);
  auto kept = m_coEntries.begin();
  for (auto entry = m_coEntries.begin(); entry != m_coEntries.end(); ++entry) {
    if (entry == kept) continue;
    if (entry->first == kept->first)
      Merge(kept->second, std::move(entry->second));
    else if (++kept != entry)
      *kept = std::move(*entry);
  }
  if (kept != m_coEntries.end()) m_coEntries.erase(kept + 1, m_coEntries.end());
  m_coEntries.shrink_to_fit();
}

template <typename Key, typename Value>
typename CSortedDB<Key, Value>::iterator CSortedDB<Key, Value>::find(const Key& key)
{
  auto at = std::lower_bound(m_coEntries.begin(), m_coEntries.end(), key,
                             [](const value_type& entry, const Key& k) { return entry.first < k; });
  return at != m_coEntries.end() && at->first == key ? at : m_coEntries.end();
}

template <typename Key, typename Value>
typename CSortedDB<Key, Value>::const_iterator CSortedDB<Key, Value>::find(const Key& key) const
{
  return const_cast<CSortedDB*>(this)->find(key);
}

template <typename Key, typename Value>
const Value& CSortedDB<Key, Value>::at(const Key& key) const
{
  const auto found = find(key);
  if (found == end()) throw std::out_of_range("CSortedDB::at");
  return found->second;
}

template <typename Key, typename Value>
void CSortedDB<Key, Value>::erase(const Key& key)
{
  const auto found = find(key);
  if (found != end()) m_coEntries.erase(found);
}

template class CSortedDB<CRegionKey, CRegionSet>;
template class CSortedDB<int, CEinheit*>;
template class CSortedDB<CRegionKey, CUnitDB>;

CRegion* BestCopy(const CRegionDB& db, const CRegionKey& key)
{
  auto entry = db.find(key);
  if (entry == db.end() || entry->second.empty()) return nullptr;
  return *entry->second.begin();
}

bool HasIslandName(const CRegion& region)
{
  // Not kept in a static: the ids are the run's.
  return region.m_nInselSID != CStringDB::Str2SID("");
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
