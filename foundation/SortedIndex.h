#pragma once
// A lookup by key that is filled once and then only read.
//
// The objects of a region (its units, its resources) are filed while the
// region is read and looked up afterwards. A map spends a node of 48 bytes
// and more on every entry; this index appends plain pairs and sorts them
// when it is first read after a change, once for a region that is read whole.

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

template <typename Key, typename T>
class CSortedIndex {
public:
  using value_type = std::pair<Key, T*>;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  /// Files the object under its key; where the key is filed already, the
  /// first object filed keeps it, as in a map that emplace fills.
  void emplace(Key key, T* object)
  {
    m_coEntries.emplace_back(std::move(key), object);
    m_bSorted = false;
  }

  /// Sorts the entries now and gives back the room their growth left.
  void Compact() const { Sorted(); }

  /// The entries in key order.
  const_iterator begin() const { return Sorted().begin(); }
  const_iterator end() const { return Sorted().end(); }
  std::size_t size() const { return Sorted().size(); }
  bool empty() const { return m_coEntries.empty(); }
  template <typename K>
  const_iterator find(const K& key) const
  {
    const std::vector<value_type>& entries = Sorted();
    const auto at = std::lower_bound(entries.begin(), entries.end(), key,
                                     [](const value_type& entry, const K& k) { return entry.first < k; });
    return at != entries.end() && at->first == key ? at : entries.end();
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
  /// The entries sorted by key, the first filed of each key kept.
  const std::vector<value_type>& Sorted() const
  {
    if (m_bSorted) return m_coEntries;
    std::stable_sort(m_coEntries.begin(), m_coEntries.end(),
                     [](const value_type& a, const value_type& b) { return a.first < b.first; });
    const auto last = std::unique(m_coEntries.begin(), m_coEntries.end(),
                                  [](const value_type& a, const value_type& b) { return a.first == b.first; });
    m_coEntries.erase(last, m_coEntries.end());
    m_coEntries.shrink_to_fit();
    m_bSorted = true;
    return m_coEntries;
  }

  mutable std::vector<value_type> m_coEntries;
  mutable bool m_bSorted = true;
};
