#pragma once
// One step of an object path such as "unit.talente[idx]".

#include <string>
#include <vector>

#include "foundation/Value.h"

/// A step of a parsed object path; each step owns the next one.
class CObjectPart {
public:
  CObjectPart() = default;
  /// Destroys the rest of the chain, then the index values and the name.
  ~CObjectPart();
  CObjectPart(const CObjectPart&) = delete;
  CObjectPart& operator=(const CObjectPart&) = delete;

  /// The name written in the path.
  std::string m_sName;
  /// The values of the bracketed index lists after the name, in order.
  std::vector<CValue> m_coIndex;
  /// The next step, owned; null at the end of the path.
  CObjectPart* m_poNext = nullptr;
  /// '[' once an index list was read, 0 otherwise.
  char m_cBracket = 0;
};
