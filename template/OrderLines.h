#pragma once
// The order lines of a unit block: the template lists them, and the rewritten
// CR writes them as the unit's orders.

#include <functional>
#include <string>

class CEinheit;

/// One order line of a unit block.
struct COrderLine {
  const std::string& m_sText;
  /// A line of the output-line array: a script's, or under "--fullcom" one
  /// of the CR's '/' lines; else one of the unit's CR orders.
  bool m_bOutput;
  /// The CR order (its index in the order array) whose text the line holds
  /// unless a script changed it; -1 for none.
  int m_nOrder;
  /// An output line that pravlin continues on the next (CValue::m_bContinued).
  bool m_bContinued;
  /// A line whose meta-command form may be report text (CValue::m_bData).
  bool m_bReportText;
};

/// Calls line with each order line of the unit's block, in order. The CR
/// orders that the scripts' lines replace are blanked in the order array
/// (as every later template and the rewritten CR see them) and not given.
void ForEachOrderLine(CEinheit& unit, const std::function<void(const COrderLine&)>& line);
