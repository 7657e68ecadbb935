#pragma once
// The statement loop's shared state: the call stack and the output-line
// array that functions write to.

#include <string>
#include <vector>

#include "script/MetaCommand.h"

/// One entry per running procedure or function call, innermost last.
extern std::vector<std::string> g_coCallStack;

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
