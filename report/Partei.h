#pragma once
// A faction, alliance or group block of a report.

#include <map>

#include "report/Block.h"

class CPartei : public CBlockBase {
public:
  /// A block with the faction or group number as its key.
  explicit CPartei(int number);
  ~CPartei() override;

  /// Faction number to alliance status.
  std::map<int, int> m_coAllianzen;
};
