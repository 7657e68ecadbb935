#pragma once
// The grouping of a region's units by the building or ship they are in
// ("-sb"): a header where the container changes, the rest at the end.

#include <set>

class CBauwerk;
class CEinheit;
class CPravlin;
class CRegion;
class CSchiff;

/// Added to a ship number to tell it from a building number.
constexpr long long kShipOffset = 268435456;

/// The ship number plus kShipOffset on a ship, else the building number (0 for none).
long long ContainerKey(const CEinheit& unit);

class CContainerGroups {
public:
  CContainerGroups(CPravlin& writer, CRegion& region);

  /// Opens the unit's group when its container differs from the one shown last.
  void Enter(const CEinheit& unit);
  /// The buildings, then the ships, that got no header yet, in reading order.
  void Leftovers();

private:
  CPravlin& m_oWriter;
  CRegion& m_oRegion;
  std::set<const CBauwerk*> m_coShownBuildings;
  std::set<const CSchiff*> m_coShownShips;
  /// -1 before the first unit, so that it always opens a group.
  long long m_nShown = -1;
};
