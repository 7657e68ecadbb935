#pragma once
// A lookup by key that is filled once and then only read.
//
// The objects of a region (its units, its resources, its buildings) are
// filed while the region is read and looked up afterwards. A map spends a
// node of 48 bytes and more on every entry; this index appends plain pairs
// and sorts them when it is first read after a change, once for a region
// that is read whole. It takes sixteen bytes itself: its room is the count
// rounded up to a power of two, so no capacity is kept.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <stdexcept>
#include <utility>

template <typename Key, typename T>
class CSortedIndex {
public:
  using value_type = std::pair<Key, T*>;
  using const_iterator = const value_type*;

  CSortedIndex() = default;
  CSortedIndex(const CSortedIndex&) = delete;
  CSortedIndex& operator=(const CSortedIndex&) = delete;
  ~CSortedIndex() { delete[] m_pEntries; }

  /// Files the object under its key; where the key is filed already, the
  /// first object filed keeps it, as in a map that emplace fills.
  void emplace(Key key, T* object)
  {
    // Keys that come in ascending order keep the entries sorted.
    m_bSorted = m_bSorted && (m_nSize == 0 || m_pEntries[m_nSize - 1].first < key);
    if (m_nSize == 0 || std::has_single_bit(m_nSize)) Resize(m_nSize == 0 ? 1 : 2 * m_nSize);
    m_pEntries[m_nSize++] = value_type(key, object);
  }

  /// Sorts the entries now and gives back the room their growth left.
  void Compact() const { Sorted(); }

  /// The entries in key order.
  const_iterator begin() const { return Sorted(); }
  const_iterator end() const { return Sorted() + m_nSize; }
  std::size_t size() const
  {
    Sorted();
    return m_nSize;
  }
  bool empty() const { return m_nSize == 0; }
  template <typename K>
  const_iterator find(const K& key) const
  {
    const value_type* first = Sorted();
    const value_type* last = first + m_nSize;
    const value_type* at =
        std::lower_bound(first, last, key, [](const value_type& entry, const K& k) { return entry.first < k; });
    return at != last && at->first == key ? at : last;
  }
  /// The object of the key; throws std::out_of_range when there is none.
  template <typename K>
  T* at(const K& key) const
  {
    const auto found = find(key);
    if (found == end()) throw std::out_of_range("CSortedIndex::at");
    return found->second;
  }
  template <typename K>
  std::size_t count(const K& key) const
  {
    return find(key) == end() ? 0 : 1;
  }

private:
  /// Moves the entries into room for that many.
  void Resize(std::uint32_t room) const
  {
    auto* entries = new value_type[room];
    std::copy(m_pEntries, m_pEntries + m_nSize, entries);
    delete[] m_pEntries;
    m_pEntries = entries;
  }

  /// The entries sorted by key, the first filed of each key kept.
  const value_type* Sorted() const
  {
    if (m_bSorted) return m_pEntries;
    value_type* last = m_pEntries + m_nSize;
    std::stable_sort(m_pEntries, last, [](const value_type& a, const value_type& b) { return a.first < b.first; });
    last = std::unique(m_pEntries, last, [](const value_type& a, const value_type& b) { return a.first == b.first; });
    const auto kept = static_cast<std::uint32_t>(last - m_pEntries);
    // The room stays the power of two at or above the count.
    if (std::bit_ceil(kept) != std::bit_ceil(m_nSize)) {
      m_nSize = kept;
      Resize(std::bit_ceil(kept));
    }
    m_nSize = kept;
    m_bSorted = true;
    return m_pEntries;
  }

  mutable value_type* m_pEntries = nullptr;
  mutable std::uint32_t m_nSize = 0;
  mutable std::uint32_t m_bSorted = true;
};
