#pragma once
// The exceptions that leave a loop, a procedure or the whole script run.

#include <string>
#include <utility>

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

/// A chain of calls met a depth bound (reported where it was met): every
/// call of the chain fails, up to the statement that made the outermost,
/// which fails as a whole. So a script that calls itself twice per level
/// ends in time proportional to the depth, with one message.
class CDepthException {};

/// An argument of a command failed (reported where it failed): the
/// statement ends there and runs nothing it governs.
class CStatementFailed {};

/// The passes went past their bound, as a script keeps setting $PASSNUM
/// back; like a time-out, the driver stops the templates.
class CPassBoundException {};

/// The script run-time limit was passed; the driver stops the templates.
class CTimeoutException {
public:
  CTimeoutException(int seconds, std::string place) : m_nSeconds(seconds), m_sPlace(std::move(place)) {}

  /// Run time in seconds since the first limited statement.
  int m_nSeconds;
  /// Where the run stopped: the script file and line, and the unit; empty when unknown.
  std::string m_sPlace;
};
