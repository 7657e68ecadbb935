#pragma once
// The statement loop's shared state: the call stack and the output-line
// array that functions write to.

#include <string>
#include <utility>
#include <vector>

#include "script/MetaCommand.h"

/// One entry per running procedure or function call, innermost last.
extern std::vector<std::string> g_coCallStack;

/// A unit's meta line runs, outside every call: the calls it makes run for
/// the unit, as its hooks do.
extern bool g_bMetaLineRuns;

/// Pushes a call's entry on the call stack for its lifetime: a chain that
/// fails at a depth bound (CDepthException) leaves the stack as it found it.
class CCallStackEntry {
public:
  explicit CCallStackEntry(std::string entry) { g_coCallStack.push_back(std::move(entry)); }
  ~CCallStackEntry() { g_coCallStack.pop_back(); }
  CCallStackEntry(const CCallStackEntry&) = delete;
  CCallStackEntry& operator=(const CCallStackEntry&) = delete;
};

/// A call that a statement makes (a "#call", a function in an expression, a
/// less-than function of "#sort"), for its lifetime. A depth bound met while
/// one is open fails the whole chain (CDepthException); the statement that
/// made the outermost call catches it, where none is open.
class CStatementCall {
public:
  CStatementCall() { ++s_nOpen; }
  ~CStatementCall() { --s_nOpen; }
  CStatementCall(const CStatementCall&) = delete;
  CStatementCall& operator=(const CStatementCall&) = delete;
  static bool Open() { return s_nOpen > 0; }

private:
  static inline int s_nOpen = 0;
};

/// Calls nest at most this deep: a script that calls itself without end is
/// stopped before the program's stack runs out. Below kMaxNesting, which
/// every call counts in too.
constexpr std::size_t kMaxCallDepth = 500;

/// A call now would nest too deep: kMaxCallDepth calls run. Throws
/// CStackBoundException when the stack has no room for another first.
bool CallDepthReached();

/// Blocks and calls (of procedures and functions) together nest at most this
/// deep: a deeper block is skipped with an error before the program's stack
/// runs out. A level costs up to 2.6 KB of stack in the sanitizer build (a
/// less-than function of "#sort" that sorts again), so that these levels and
/// the expressions' own (CExpression) fit into a stack of 4 MB together.
constexpr int kMaxNesting = 600;

/// Puts _pcoCmd back when a call ends: the array the call was given may end
/// with it (the header hooks make one per call).
class CSavedOutput {
public:
  CSavedOutput() : m_poSaved(_pcoCmd) {}
  ~CSavedOutput() { _pcoCmd = m_poSaved; }
  CSavedOutput(const CSavedOutput&) = delete;
  CSavedOutput& operator=(const CSavedOutput&) = delete;

private:
  CValArray* m_poSaved;
};
