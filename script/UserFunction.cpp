#include "script/UserFunction.h"

// No scripts are loaded yet: there is no function of any name. Kept alone in
// its file, so that a program may bring its own definitions instead.

bool DoUserFunction(const std::string&, std::vector<CValue>&, CValue*) { return false; }

bool ExistUserFunction(const std::string&) { return false; }
