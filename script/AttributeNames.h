#pragma once
// The unit attributes that a script reads but that no unit can have: a typo
// such as "unit.Silbr", which would read 0 for every unit. Judged by name,
// over every program of the run, before the first pass.

#include <vector>

class CMetaCommand;
class CReport;

/// Over the definitions of the procedure table and the meta lines: warns
/// once per name, at its first read, of an attribute of "unit" or "einheit"
/// that is none of the names a unit knows: the accessor's, the tag table's,
/// the items', talents' and races' of the game data, the extra tags of the
/// configuration, and the tags, sub-blocks, talents and items of every unit
/// of the reports. The value read stays as it is. The program's own
/// definitions ("<internal...>") are not judged.
void CheckUnitAttributes(const std::vector<const CMetaCommand*>& metaLines, const std::vector<CReport*>& reports);
