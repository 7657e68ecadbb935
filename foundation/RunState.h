#pragma once
// What a run changes of the program's own state besides its reports: the
// settings its options and scripts set, the tables it loads from the
// configuration, its counters and caches. Each owner registers, beside that
// state, how a fresh process has it; ResetRunState() puts all of it back in
// one step, so that the tests of one process each start where a fresh
// process would, in any order. A new piece of run-wide state joins where it
// is defined, with its own registration.

#include <functional>

/// Puts one owner's state back to a fresh process's.
using RunStateReset = std::function<void()>;

/// Registers the reset of one owner's state; true, for the initializer of a
/// namespace-scope constant beside the state.
bool RegisterRunState(RunStateReset reset);

/// Registers each object to be put back to the value it holds now: at
/// static initialisation, after its definition in the same file, that is a
/// fresh process's value.
template <typename... T>
bool KeepRunState(T&... state)
{
  (RegisterRunState([&state, start = state] { state = start; }), ...);
  return true;
}

/// Puts every registered piece of state back, in the order of registration.
void ResetRunState();
