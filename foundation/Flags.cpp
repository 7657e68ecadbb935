#include "foundation/Flags.h"

std::set<int> g_coFlags;
