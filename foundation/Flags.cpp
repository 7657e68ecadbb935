#include "foundation/Flags.h"

CFlagSet g_coFlags;
