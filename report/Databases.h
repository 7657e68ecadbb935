#pragma once
// The types of the cross-report databases of regions and units (the world holds them), and the quality order of region copies.

#include <cstddef>
#include <map>
#include <utility>
#include <vector>

#include "report/Karte.h"

class CEinheit;
class CRegion;

/// Region copies of better quality first.
struct rqcmp {
  bool operator()(const CRegion* a, const CRegion* b) const;
};

/// The copies of one region, best first; one copy per quality: a sorted
/// array read as an ordered set. Most regions have one copy, which an array
/// holds in a third of the bytes of a set.
class CRegionSet {
public:
  using const_iterator = std::vector<CRegion*>::const_iterator;
  using const_reverse_iterator = std::vector<CRegion*>::const_reverse_iterator;

  /// Adds the copy unless one of the same quality is there.
  void insert(CRegion* region);

  const_iterator begin() const { return m_coCopies.begin(); }
  const_iterator end() const { return m_coCopies.end(); }
  const_reverse_iterator rbegin() const { return m_coCopies.rbegin(); }
  const_reverse_iterator rend() const { return m_coCopies.rend(); }
  std::size_t size() const { return m_coCopies.size(); }
  bool empty() const { return m_coCopies.empty(); }

private:
  std::vector<CRegion*> m_coCopies;
};
/// Region copies by coordinates.
using CRegionDB = std::map<CRegionKey, CRegionSet>;
/// Units by number, one copy per number: a sorted array read as an ordered
/// map. The copies are offered while the databases fill and sorted once by
/// Seal, which keeps per number the first copy of the best quality; an
/// array entry takes a third of a map node, and every unit sits in several
/// such databases.
class CUnitDB {
public:
  using value_type = std::pair<int, CEinheit*>;
  using iterator = std::vector<value_type>::iterator;
  using const_iterator = std::vector<value_type>::const_iterator;

  /// Adds a copy; it counts once Seal has run.
  void Offer(CEinheit* unit);
  /// Sorts the copies by number and keeps the best of each.
  void Seal();

  iterator begin() { return m_coUnits.begin(); }
  iterator end() { return m_coUnits.end(); }
  const_iterator begin() const { return m_coUnits.begin(); }
  const_iterator end() const { return m_coUnits.end(); }
  std::size_t size() const { return m_coUnits.size(); }
  bool empty() const { return m_coUnits.empty(); }
  void clear() { m_coUnits.clear(); }
  iterator find(int number);
  const_iterator find(int number) const;
  std::size_t count(int number) const { return find(number) == end() ? 0 : 1; }
  /// The unit of the number; throws std::out_of_range when there is none.
  CEinheit* at(int number) const;

private:
  std::vector<value_type> m_coUnits;
};

/// The best copy at the coordinates, null when db has none.
CRegion* BestCopy(const CRegionDB& db, const CRegionKey& key);
/// The region carries an island name.
bool HasIslandName(const CRegion& region);
