#pragma once
// Loading a game-data table from its chapter of the game's configuration file.

#include <map>
#include <string>

#include "foundation/ConfigFile.h"
#include "foundation/Utility.h"
#include "report/Report.h"

/// Reads the chapter of the file g_sConfigFile names into the table: each line
/// becomes make(file) under DeUmlaut of its field 0, and the first line of a
/// name wins. A missing file or chapter is reported.
template <typename Record, typename Make>
void LoadGameDataChapter(std::map<std::string, Record>& table, const char* chapter, Make make)
{
  CConfigFile file(g_sConfigFile);
  for (unsigned int n = 1; file.FetchLine(chapter, n, true); ++n)
    table.try_emplace(DeUmlaut(file.GetString(0)), make(file));
}
