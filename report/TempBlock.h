#pragma once
// The TEMP blocks of a unit's orders: from "MACHE TEMP" to its "ENDE", the
// lines the server gives the new unit.

#include <string>

/// Follows a unit's orders in their order and tells which of them stand in a
/// TEMP block, its opening and closing lines included.
class CTempBlock {
public:
  /// Whether the order, the unit's next, stands in a TEMP block.
  bool Holds(const std::string& order);
  /// Whether the last order given stands in a block that is not closed yet.
  bool IsOpen() const { return m_bOpen; }

private:
  bool m_bOpen = false;
};
