#pragma once
// The room left on the stack, for the recursions that script input drives:
// they stop with their depth message before the stack runs out, whatever
// limit the process was started under.

/// Whether the stack has no more room than a level of such a recursion and
/// the report of its end may need. The room follows the stack limit
/// (getrlimit(RLIMIT_STACK)) the process was started under.
bool StackNearlyFull();
