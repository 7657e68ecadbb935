#pragma once
// The names that a script reads but that nothing of their kind can hold: a
// typo such as "unit.Silbr", which would read 0 for every unit. Judged by
// name, over every program of the run, before the first pass; a read of
// such a name fails its statement.

#include <set>
#include <string>
#include <vector>

class CMetaCommand;
class CObjectPart;
class CReport;

/// Over the definitions of the procedure table and the meta lines: warns
/// once per table and name, when the scripts are loaded, of each literal
/// name of a path level that a table of the run judges and that none of
/// its names is, and returns those names for UnheldName. Judged are the
/// attributes of a unit, region, ship, building, faction and report (the
/// accessor's names, the tag table's, the items' of the game data, for
/// units also the talents' and races', the values that pravlin's own
/// readers take from the block, the configuration's extra tags for its
/// block, and the tags and sub-blocks of every such object of the reports,
/// for units also their talents and items, for regions their resources);
/// the entry after "unit.talente", "region.PREISE" and "region.Pool" (a
/// talent, good or item), after "EFFECTS", "unit.COMMANDS",
/// "unit.EINHEITSBOTSCHAFTEN", "region.DURCHREISE" and
/// "region.DURCHSCHIFFUNG" (their size), after "unit.kap" and "unit.frei"
/// ("gehen" or "reiten") and after
/// "region.RESOURCE[...]" (a resource's values); the entry and the value of
/// "things[...]" and "races[...]"; and the column of a configuration table
/// that the scripts' "#config ... TABH ..." lines make, where every such
/// line is written out. A table is built only when a script reads it. The
/// program's own definitions ("<internal...>") are not judged.
std::set<std::string> CheckAttributes(const std::vector<const CMetaCommand*>& metaLines,
                                      const std::vector<CReport*>& reports);

/// The error text for reading the path when one of its names is among the
/// unheld ones; empty when none is.
std::string UnheldName(const CObjectPart& head, const std::set<std::string>& unheld);
