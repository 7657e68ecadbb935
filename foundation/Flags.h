#pragma once
#include <set>

/// The feature numbers in force: options set most of them, the CR reader sets
/// and erases a few per report; nothing resets the set between CR files.
extern std::set<int> g_coFlags;

/// True when feature number n is set.
inline bool HasFlag(int n) { return g_coFlags.count(n) != 0; }
