#pragma once
// Which CR blocks nest in which, as the chapter "CRHierarchy" of the
// configuration file says, with the extra tags of each block type.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/Hash.h"
#include "foundation/Spellings.h"

class CConfigFile;

/// The keys, tags and allowed sub-blocks of one block type.
class CHierarchyInfo {
public:
  /// An entry with the name, no keys or children, and the tags that the
  /// chapter "CRTags" of the file lists for the name.
  CHierarchyInfo(CConfigFile& file, const std::string& name);

  /// Appends a folded key name; a name given twice keeps its later position.
  void AddKey(const std::string& key);

  std::string m_sName;
  bool m_bFlag = false;
  std::vector<std::string> m_coKeys;
  std::map<std::string, int> m_coKeyPositions;
  std::set<std::string> m_coChildren;  // folded block type names
  std::set<std::string> m_coTags;      // as written
};

/// The block hierarchy: loaded on first use, once for the whole run.
class CHierarchy {
public:
  /// Reads the chapter "CRHierarchy" of the file into m_coHInfos.
  static void Init(const std::string& configFile);
  /// Whether a block of type child may stand inside a block of type parent;
  /// both names are folded.
  static bool IsChild(const std::string& parent, const std::string& child);
  /// The entry of a block type; a type without a hierarchy line gets one
  /// built from its "CRTags" lines, and an empty one when it has none.
  static std::shared_ptr<CHierarchyInfo> Lookup(const std::string& name);
  /// Releases every entry; the hierarchy is not loaded again afterwards.
  /// Called by the exit handler.
  static void Free();

  static bool m_bInitialized;
  /// Folded block type name to its entry, which may be empty.
  static std::map<std::string, std::shared_ptr<CHierarchyInfo>> m_coHInfos;

private:
  /// The answers of IsChild by parent and child as written (PairKey): a CR
  /// asks the same few pairs for every block it reads.
  static CSpellingTable<bool> m_coChildAnswers;
};
