#include "script/AttributeNames.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/Message.h"
#include "foundation/Utility.h"
#include "report/Bauwerk.h"
#include "report/Einheit.h"
#include "report/GameData.h"
#include "report/Karte.h"
#include "report/Region.h"
#include "report/Report.h"
#include "report/Schiff.h"
#include "report/TagTable.h"
#include "script/Expression.h"
#include "script/MetaCommand.h"
#include "script/Objects.h"
#include "script/ScriptBase.h"

namespace {

/// The EqualityKey forms of the block's value names.
void TagKeys(const CBlockBase& block, std::set<std::string>& keys)
{
  std::string name;
  for (int i = 0;; ++i) {
    block.GetValue(i, name);
    if (name.empty()) return;
    keys.insert(EqualityKey(name));
  }
}

/// The block's value names and the types of its sub-blocks.
void BlockKeys(const CBlockBase& block, std::set<std::string>& keys)
{
  TagKeys(block, keys);
  for (const auto& [type, blocks] : block.m_coBlocks) keys.insert(EqualityKey(g_stringTable.Name(type)));
}

/// A unit also reads its talents and items by name.
void UnitKeys(const CReport& report, std::set<std::string>& keys)
{
  for (const auto& [key, region] : report.m_poKarte->m_coMap)
    for (const CEinheit* unit : region->m_coEinheitenVec) {
      BlockKeys(*unit, keys);
      for (const CTalent& talent : unit->m_coTalente) keys.insert(EqualityKey(talent.m_sName));
      for (const auto& [item, count] : unit->m_coGegenstaende) keys.insert(EqualityKey(item));
    }
}

/// A region also reads its resources by name.
void RegionKeys(const CReport& report, std::set<std::string>& keys)
{
  for (const auto& [key, region] : report.m_poKarte->m_coMap) {
    BlockKeys(*region, keys);
    for (const auto& [name, resource] : region->m_coResources) keys.insert(EqualityKey(name));
  }
}

/// The objects of every region's list.
template <typename Object>
void ContainedKeys(const CReport& report, const std::unique_ptr<std::vector<Object*>> CRegion::*list,
                   std::set<std::string>& keys)
{
  for (const auto& [key, region] : report.m_poKarte->m_coMap)
    if (region->*list)
      for (const Object* object : *(region->*list)) BlockKeys(*object, keys);
}

void ShipKeys(const CReport& report, std::set<std::string>& keys)
{
  ContainedKeys(report, &CRegion::m_pcoSchiffeVec, keys);
}

void BuildingKeys(const CReport& report, std::set<std::string>& keys)
{
  ContainedKeys(report, &CRegion::m_pcoBauwerkeVec, keys);
}

void FactionKeys(const CReport& report, std::set<std::string>& keys)
{
  using Factions = std::map<int, std::shared_ptr<CBlockBase>>;
  for (const Factions* factions : {&report.m_coParteien, static_cast<const Factions*>(&CReport::g_cpoParteiInfos)})
    for (const auto& [number, faction] : *factions)
      if (faction) BlockKeys(*faction, keys);
}

/// An object of the scripts whose attributes fall back to the 0 of an
/// absent tag.
struct CObjectKind {
  const char* name;
  std::vector<const char*> words;
  bool (*isAccessorName)(const std::string& name);
  const char* blockType;
  bool gameNames;
  void (*reportKeys)(const CReport& report, std::set<std::string>& keys);
};

const CObjectKind kKinds[] = {
    {"unit", {"unit", "einheit"}, IsUnitAccessorName, "EINHEIT", true, UnitKeys},
    {"region", {"region"}, IsRegionAccessorName, "REGION", false, RegionKeys},
    {"ship", {"ship", "schiff"}, IsShipAccessorName, "SCHIFF", false, ShipKeys},
    {"building", {"building", "burg"}, IsBuildingAccessorName, "BURG", false, BuildingKeys},
    {"partei", {"partei"}, IsFactionAccessorName, "PARTEI", false, FactionKeys},
};

/// The EqualityKey forms of the names the game data and the configuration
/// give the kind: the tag table and the items for every kind, the races and
/// their talents where the kind has them.
std::set<std::string> ConfiguredNames(const CObjectKind& kind)
{
  std::set<std::string> keys;
  for (const auto& [tag, id] : g_coTags) keys.insert(EqualityKey(tag));
  CGegenstandsInfo::Lookup("");
  for (const auto& [item, info] : g_coGInfo) keys.insert(EqualityKey(item));
  if (kind.gameNames) {
    CRasse::Lookup("");
    for (const auto& [race, info] : g_coRaceInfo) {
      keys.insert(EqualityKey(race));
      // A race's talent bonuses are named by their talents.
      TagKeys(info, keys);
    }
  }
  if (const auto extra = AdditionalTag::m_coAdditionalTags.find(Flatten(kind.blockType));
      extra != AdditionalTag::m_coAdditionalTags.end())
    for (const std::string& tag : extra->second) keys.insert(EqualityKey(tag));
  return keys;
}

/// Where the attribute after the kind's object whose name ends at end
/// begins; npos when the word is no such object or no attribute follows.
/// The object is one of the kind's words that no longer name or variable
/// goes on before; after a '.' only an index makes it one object
/// (region.unit.size is a list).
std::size_t AttributeAfter(const std::string& text, std::size_t end, const CObjectKind& kind)
{
  bool nested = false;
  bool found = false;
  for (const char* object : kind.words) {
    const std::size_t length = std::char_traits<char>::length(object);
    if (end < length || !IsEqual(text.substr(end - length, length), object)) continue;
    const std::size_t begin = end - length;
    found = begin == 0 || (!IsNamePart(text[begin - 1]) && text[begin - 1] != '$');
    nested = begin > 0 && text[begin - 1] == '.';
  }
  if (!found) return std::string::npos;
  std::size_t i = end;
  if (i < text.size() && text[i] == '[') {
    int depth = 0;
    for (; i < text.size(); ++i) {
      if (text[i] == '\'') i = QuotedEnd(text, i) - 1;
      else if (text[i] == '[') ++depth;
      else if (text[i] == ']' && --depth == 0) break;
    }
    ++i;
  } else if (nested) {
    return std::string::npos;
  }
  return i < text.size() && text[i] == '.' ? i + 1 : std::string::npos;
}

class CAttributeCheck {
public:
  /// Notes each attribute of an object of the kinds that the token reads.
  void Token(const CMetaCommand& program, std::size_t position)
  {
    const std::string& text = program.m_coTokens[position];
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\'') {
        i = QuotedEnd(text, i) - 1;
        continue;
      }
      if (!IsNameChar(text[i])) continue;
      for (std::size_t kind = 0; kind < std::size(kKinds); ++kind) {
        const std::size_t begin = AttributeAfter(text, i + 1, kKinds[kind]);
        if (begin == std::string::npos || begin >= text.size() || !IsNameChar(text[begin])) continue;
        std::size_t end = begin + 1;
        while (end < text.size() && IsNamePart(text[end])) ++end;
        // A name that an expansion continues is made at run time.
        if (text.compare(end, 2, "$(") != 0)
          m_coReads.emplace(program.m_sFile, program.m_cnLines[position], kind, text.substr(begin, end - begin));
      }
    }
  }

  void Program(const CMetaCommand& program)
  {
    if (program.m_sFile.starts_with("<internal")) return;
    for (std::size_t i = 0; i < program.m_coTokens.size(); ++i) Token(program, i);
  }

  /// Warns of the first read of each unknown name of each kind.
  void Report(const std::vector<std::set<std::string>>& known) const
  {
    std::set<std::pair<std::size_t, std::string>> warned;
    for (const auto& [file, line, kind, name] : m_coReads) {
      const std::string key = EqualityKey(name);
      if (known[kind].count(key) || kKinds[kind].isAccessorName(name) || !warned.emplace(kind, key).second) continue;
      ErrorMessage(nullptr, FormatMsg("%s(%d) : Warnung: '%s' ist kein bekanntes Attribut von %s!", file.c_str(),
                                      line, name.c_str(), kKinds[kind].name));
    }
  }

private:
  /// Each attribute read, once per file, line and kind, in file and line order.
  std::set<std::tuple<std::string, int, std::size_t, std::string>> m_coReads;
};

}  // namespace

void CheckAttributes(const std::vector<const CMetaCommand*>& metaLines, const std::vector<CReport*>& reports)
{
  CAttributeCheck check;
  for (const auto& [name, program] : g_oScriptBase.m_cpoProcs) check.Program(*program);
  for (const CMetaCommand* line : metaLines) check.Program(*line);
  std::vector<std::set<std::string>> known;
  for (const CObjectKind& kind : kKinds) {
    known.push_back(ConfiguredNames(kind));
    for (const CReport* report : reports) kind.reportKeys(*report, known.back());
  }
  check.Report(known);
}
