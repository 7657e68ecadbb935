#pragma once
// Loading a game-data table from its chapter of the game's configuration file.

#include <map>
#include <set>
#include <string>

#include "foundation/ConfigFile.h"
#include "foundation/Utility.h"
#include "report/Report.h"

/// The chapters read so far, each as the file's name, a line break and the
/// chapter's name.
extern std::set<std::string> g_csReadChapters;

/// True the first time the chapter is asked for from the file g_sConfigFile
/// names. The tables only ever grow, so reading a chapter again adds nothing.
bool FirstReadOfChapter(const char* chapter);

/// Hands every line of the chapter of the file g_sConfigFile names to
/// store(file, n), n from 1, up to the first line that cannot be fetched.
/// A missing file or chapter is reported, once: a lookup that finds its
/// table empty does not read the file again.
template <typename Store>
void ForEachGameDataLine(const char* chapter, Store store)
{
  if (!FirstReadOfChapter(chapter)) return;
  CConfigFile file(g_sConfigFile);
  for (unsigned int n = 1; file.FetchLine(chapter, n, true); ++n) store(file, n);
}

/// Reads the chapter into the table: each line becomes make(file) under
/// DeUmlaut of its field 0, and the first line of a name wins.
template <typename Record, typename Make>
void LoadGameDataChapter(std::map<std::string, Record>& table, const char* chapter, Make make)
{
  ForEachGameDataLine(chapter, [&table, &make](const CConfigFile& file, unsigned int) {
    table.try_emplace(DeUmlaut(file.GetString(0)), make(file));
  });
}
