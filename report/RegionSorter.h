#pragma once
// The order of regions in a template: by reading index, or island by island.

class CRegion;

class CRegionSorter {
public:
  explicit CRegionSorter(int islandMode) : m_nIslandMode(islandMode) {}
  virtual ~CRegionSorter() = default;

  /// a comes before b.
  bool operator()(const CRegion* a, const CRegion* b) const;

  /// 0 reading order, else island order.
  int m_nIslandMode;
};
