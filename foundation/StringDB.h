#pragma once
// Names interned to small ids, for the tags of block values.

#include <map>
#include <string>
#include <string_view>

#include "foundation/Spellings.h"

/// Ids of names under their Flatten key; ids are never reused or removed.
class CStringDB {
 public:
  /// Key (Flatten form) to id.
  static std::map<std::string, unsigned> m_coS2I;
  /// Id to the text under which it was first asked for.
  static std::map<unsigned, std::string> m_coI2S;

  /// The id of the name's key, from 1 in order of first use.
  static int Str2SID(std::string_view text);
  /// The first text of the id, or "unknown sid".
  static const std::string& SID2Str(int id);

 private:
  /// Texts as they were asked for to their id: the same few tag spellings
  /// come on most CR lines, so each is folded only once.
  static CSpellingTable<unsigned> m_coSpellings;
  /// The tables' registration as state of the run.
  static const bool m_bRunStateKept;
};
