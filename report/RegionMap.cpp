// The table of a map's regions by coordinates and its walk in key order.
#include <algorithm>
#include <stdexcept>

#include "report/Karte.h"
#include "report/Region.h"

namespace {

CRegionKey KeyOf(const CRegion& region) { return {region.m_nX, region.m_nY, region.m_nZ}; }

/// The table's first size: room for the few regions of a small report.
constexpr std::size_t kFirstSlots = 16;

}  // namespace

CRegionMap::value_type CRegionMap::const_iterator::operator*() const { return {KeyOf(**m_itAt), *m_itAt}; }

CRegionMap::~CRegionMap()
{
  for (CRegion* region : m_bSealed ? m_coSorted : m_coSlots) delete region;
}

CRegion* CRegionMap::Find(const CRegionKey& key) const
{
  if (m_nSize == 0) return nullptr;
  if (!m_bSealed) return m_coSlots[SlotOf(key, HashOf(key))];
  const auto at = std::lower_bound(m_coSorted.begin(), m_coSorted.end(), key,
                                   [](const CRegion* region, const CRegionKey& k) { return KeyOf(*region) < k; });
  return at != m_coSorted.end() && KeyOf(**at) == key ? *at : nullptr;
}

void CRegionMap::Seal()
{
  Sorted();
  std::vector<CRegion*>().swap(m_coSlots);
  std::vector<std::uint32_t>().swap(m_coHashes);
  m_bSealed = true;
}

void CRegionMap::Unseal()
{
  m_bSealed = false;
  std::size_t size = kFirstSlots;
  while (m_nSize * 4 > size * 3) size *= 2;
  m_coSlots.assign(size, nullptr);
  m_coHashes.assign(size, 0);
  for (CRegion* region : m_coSorted) {
    const CRegionKey key = KeyOf(*region);
    const std::uint32_t hash = HashOf(key);
    const std::size_t slot = SlotOf(key, hash);
    m_coSlots[slot] = region;
    m_coHashes[slot] = hash;
  }
}

CRegion* CRegionMap::at(const CRegionKey& key) const
{
  CRegion* region = Find(key);
  if (!region) throw std::out_of_range("CRegionMap::at");
  return region;
}

void CRegionMap::Put(CRegion* region)
{
  if (m_bSealed) Unseal();
  // The walk's array would hold the region replaced, or miss the one added.
  std::vector<CRegion*>().swap(m_coSorted);
  if ((m_nSize + 1) * 4 > m_coSlots.size() * 3) Grow();
  const CRegionKey key = KeyOf(*region);
  const std::uint32_t hash = HashOf(key);
  const std::size_t slot = SlotOf(key, hash);
  if (!m_coSlots[slot]) ++m_nSize;
  m_coSlots[slot] = region;
  m_coHashes[slot] = hash;
}

std::size_t CRegionMap::SlotOf(const CRegionKey& key, std::uint32_t hash) const
{
  // Linear probing; the run's hash spreads even coordinates a report chose.
  const std::size_t mask = m_coSlots.size() - 1;
  std::size_t slot = hash & mask;
  while (m_coSlots[slot] && (m_coHashes[slot] != hash || KeyOf(*m_coSlots[slot]) != key)) slot = (slot + 1) & mask;
  return slot;
}

void CRegionMap::Grow()
{
  const std::size_t size = std::max(kFirstSlots, 2 * m_coSlots.size());
  std::vector<CRegion*> regions(size);
  std::vector<std::uint32_t> hashes(size);
  regions.swap(m_coSlots);
  hashes.swap(m_coHashes);
  // Each key is in the table once: its free slot is found by the hash alone.
  const std::size_t mask = size - 1;
  for (std::size_t i = 0; i < regions.size(); ++i) {
    if (!regions[i]) continue;
    std::size_t slot = hashes[i] & mask;
    while (m_coSlots[slot]) slot = (slot + 1) & mask;
    m_coSlots[slot] = regions[i];
    m_coHashes[slot] = hashes[i];
  }
}

const std::vector<CRegion*>& CRegionMap::Sorted() const
{
  if (m_coSorted.size() == m_nSize) return m_coSorted;
  m_coSorted.reserve(m_nSize);
  for (CRegion* region : m_coSlots)
    if (region) m_coSorted.push_back(region);
  std::sort(m_coSorted.begin(), m_coSorted.end(),
            [](const CRegion* a, const CRegion* b) { return KeyOf(*a) < KeyOf(*b); });
  return m_coSorted;
}
