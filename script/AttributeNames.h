#pragma once
// The attributes that a script reads but that no object of their kind can
// have: a typo such as "unit.Silbr", which would read 0 for every unit. Judged by name,
// over every program of the run, before the first pass.

#include <vector>

class CMetaCommand;
class CReport;

/// Over the definitions of the procedure table and the meta lines: warns
/// once per kind and name, when the scripts are loaded, of a literal
/// attribute of a unit, region, ship, building or faction that is none of
/// the names that kind knows: the accessor's, the tag table's, the items' of
/// the game data (for units also the talents' and races'), the values that
/// pravlin's own readers take from its block, the extra tags of the
/// configuration for its block, and the tags and sub-blocks of every object
/// of that kind in the reports (for units also their talents and items, for
/// regions their resources). The entry after "unit.talente", "region.PREISE"
/// and "region.Pool" is judged alike, against the talents, goods and items.
/// The value read stays as it is. The program's own definitions
/// ("<internal...>") are not judged.
void CheckAttributes(const std::vector<const CMetaCommand*>& metaLines, const std::vector<CReport*>& reports);
