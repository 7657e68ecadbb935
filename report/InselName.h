#pragma once
// Island names as the report that holds a copy spells them. The name table
// of the tags keeps the first spelling of a folded name for the whole run,
// so an ally's "SILBER~WALD" would rename the player's "Silberwald"; island
// names are kept spelt as read, each spelling a name of its own.

#include <string>

/// The id of the spelling, from 1 in order of first use; 0 for no name.
int InselNameId(const std::string& name);
/// The spelling of an id that InselNameId gave; "" for 0.
const std::string& InselName(int id);
