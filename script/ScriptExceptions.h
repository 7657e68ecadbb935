#pragma once
// The exceptions that leave a loop, a procedure or the whole script run.

#include "foundation/Value.h"

/// "#break": leaves the enclosing "#while".
class CBreakException {};

/// "#continue": goes on with the next pass of the enclosing "#while".
class CContinueException {};

/// "#return": ends the procedure or function with its value.
class CReturnException {
public:
  explicit CReturnException(CValue value) : m_oValue(std::move(value)) {}

  CValue m_oValue;
};

/// The script run-time limit was passed; the driver stops the templates.
class CTimeoutException {
public:
  explicit CTimeoutException(int seconds) : m_nSeconds(seconds) {}

  /// Run time in seconds since the first limited statement.
  int m_nSeconds;
};
