#pragma once
// The room left on the stack, for the recursions that script input drives:
// they stop with their depth message before the stack runs out, whatever
// limit the process was started under. Where the stack itself is the bound,
// before a script's own depth limit, the machine is too small for the run,
// which ends: no script mistake is taken for it.

#include <cstddef>

/// The stack has no room left for a level that the input asks for: ends the run.
class CStackBoundException {
public:
  /// The run's closing message, with the stack's size.
  const char* Message() const;
};

/// Throws CStackBoundException when the stack has no more room than a level
/// of such a recursion and the report of its end may need. The room follows
/// the stack limit (getrlimit(RLIMIT_STACK)) the process was started under.
void CheckStackRoom();
/// Whether a recursion at depth has reached its own limit, which its caller
/// reports with its own message; below it, another level needs room on the
/// stack (CheckStackRoom). So a script's own depth keeps its message, and a
/// small stack ends the run.
inline bool DepthReached(long long depth, long long limit)
{
  if (depth >= limit) return true;
  CheckStackRoom();
  return false;
}
/// The bytes of stack left above the room that CheckStackRoom keeps free.
std::size_t StackRoomLeft();
/// Whether the stack leaves the run the room that its work needs beside the
/// recursions; else the run ends at once with CStackBoundException's message.
bool StackLargeEnough();
