#pragma once
// The "$" names that a script reads but that no statement can give a value:
// a typo such as "$mindset" for "$mindest". Judged by name, over every
// program of the run, before the first pass.

#include <set>
#include <string>
#include <vector>

class CMetaCommand;

/// Over the definitions of the procedure table and the meta lines: warns
/// of each read of such a name with its file and line and returns the
/// names, for the interpreter to fail a read of one that exists nowhere.
/// A target that "$(...)" builds at run time may be any name that its
/// literal parts allow; those names are never judged. The program's own
/// definitions ("<internal...>") give names but are not warned of.
std::set<std::string> CheckValuelessNames(const std::vector<const CMetaCommand*>& metaLines);
