#pragma once
// The types of the cross-report databases of regions and units (the world holds them), and the quality order of region copies.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "report/Karte.h"

class CEinheit;
class CRegion;

/// Region copies of better quality first.
struct rqcmp {
  bool operator()(const CRegion* a, const CRegion* b) const;
};

/// The copies of one region, best first; one copy per quality. Most regions
/// have one copy, which the set holds inline; only more copies take an array.
/// The set is one word: the copy, or the array marked by its lowest bit.
class CRegionSet {
public:
  using const_iterator = CRegion* const*;
  using const_reverse_iterator = std::reverse_iterator<const_iterator>;

  CRegionSet() = default;
  CRegionSet(CRegionSet&& other) noexcept : m_poWord(std::exchange(other.m_poWord, nullptr)) {}
  CRegionSet& operator=(CRegionSet&& other) noexcept
  {
    std::swap(m_poWord, other.m_poWord);
    return *this;
  }
  ~CRegionSet() { delete More(); }

  /// Adds the copy unless one of the same quality is there.
  void insert(CRegion* region);
  /// Adds the later set's copies in their order, as insert would one by one.
  void Absorb(CRegionSet&& later);

  const_iterator begin() const
  {
    const std::vector<CRegion*>* more = More();
    return more ? more->data() : &m_poWord;
  }
  const_iterator end() const { return begin() + size(); }
  const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
  const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
  std::size_t size() const
  {
    const std::vector<CRegion*>* more = More();
    return more ? more->size() : (m_poWord ? 1 : 0);
  }
  bool empty() const { return !m_poWord; }

private:
  /// The array of the copies, null while the set holds one copy or none.
  std::vector<CRegion*>* More() const
  {
    const auto word = reinterpret_cast<std::uintptr_t>(m_poWord);
    return (word & 1) != 0 ? reinterpret_cast<std::vector<CRegion*>*>(word - 1) : nullptr;
  }

  /// The only copy (a pointer, whose lowest bit is clear), or the array's
  /// address plus one, never read as a region.
  CRegion* m_poWord = nullptr;
};

/// Entries by key, one per key: a sorted array read as an ordered map. The
/// entries are offered while the databases fill, several of a key alike, and
/// Seal sorts them once and merges the later entries of a key into its first
/// in the order offered. An array entry takes a third to a half of a map
/// node, and every region and unit sits in several such databases.
template <typename Key, typename Value>
class CSortedDB {
public:
  using value_type = std::pair<Key, Value>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  /// A new entry of the key; it counts once Seal has run.
  Value& Offer(const Key& key) { return m_coEntries.emplace_back(key, Value()).second; }
  /// Sorts the entries by key and merges each key's into its first.
  void Seal();
  /// Room for that many offers more: an array that doubles while it fills
  /// holds up to twice its entries, and the old and the new array at once.
  void Reserve(std::size_t offers) { m_coEntries.reserve(m_coEntries.size() + offers); }

  iterator begin() { return m_coEntries.begin(); }
  iterator end() { return m_coEntries.end(); }
  const_iterator begin() const { return m_coEntries.begin(); }
  const_iterator end() const { return m_coEntries.end(); }
  std::size_t size() const { return m_coEntries.size(); }
  bool empty() const { return m_coEntries.empty(); }
  iterator find(const Key& key);
  const_iterator find(const Key& key) const;
  std::size_t count(const Key& key) const { return find(key) == end() ? 0 : 1; }
  /// The entry of the key; throws std::out_of_range when there is none.
  const Value& at(const Key& key) const;
  void erase(const Key& key);

protected:
  std::vector<value_type> m_coEntries;
};

/// Region copies by coordinates.
using CRegionDB = CSortedDB<CRegionKey, CRegionSet>;

/// Units by number, one copy per number: Seal keeps per number the first
/// copy of the best quality.
class CUnitDB : public CSortedDB<int, CEinheit*> {
public:
  /// Adds a copy; it counts once Seal has run.
  void Offer(CEinheit* unit);
  /// Adds the later database's copies, still to be sealed, after this one's.
  void Absorb(CUnitDB&& later);
};

/// Units by the coordinates of their region's copy.
using CRegionUnitDB = CSortedDB<CRegionKey, CUnitDB>;

/// The best copy at the coordinates, null when db has none.
CRegion* BestCopy(const CRegionDB& db, const CRegionKey& key);
/// The region carries an island name.
bool HasIslandName(const CRegion& region);
