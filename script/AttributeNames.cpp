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
#include "script/TokenWalk.h"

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

/// The items of the game data.
void ItemKeys(std::set<std::string>& keys)
{
  CGegenstandsInfo::Lookup("");
  for (const auto& [item, info] : g_coGInfo) keys.insert(EqualityKey(item));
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

/// The talents that a unit reads by name: those the races' bonuses name and
/// those of the reports' units.
void TalentKeys(const CReport& report, std::set<std::string>& keys)
{
  for (const auto& [key, region] : report.m_poKarte->m_coMap)
    for (const CEinheit* unit : region->m_coEinheitenVec)
      for (const CTalent& talent : unit->m_coTalente) keys.insert(EqualityKey(talent.m_sName));
}

/// The goods whose prices the reports' regions name.
void PriceKeys(const CReport& report, std::set<std::string>& keys)
{
  for (const auto& [key, region] : report.m_poKarte->m_coMap)
    for (const auto& [name, price] : region->m_coPreise) keys.insert(EqualityKey(name));
}

/// The items that the reports' units hold, which a region's pool sums.
void PoolKeys(const CReport& report, std::set<std::string>& keys)
{
  for (const auto& [key, region] : report.m_poKarte->m_coMap)
    for (const CEinheit* unit : region->m_coEinheitenVec)
      for (const auto& [item, count] : unit->m_coGegenstaende) keys.insert(EqualityKey(item));
}

/// An object of the scripts whose attributes fall back to the 0 of an
/// absent tag. Its words are those of the object table whose accessor it
/// has; ownNames are the values that pravlin's own readers take from its
/// block.
struct CObjectKind {
  const char* name;
  CValue (*access)(CObjectPart* path);
  bool (*isAccessorName)(const std::string& name);
  const char* blockType;
  bool gameNames;
  void (*reportKeys)(const CReport& report, std::set<std::string>& keys);
  std::vector<const char*> ownNames;
};

const CObjectKind kKinds[] = {
    {"unit", DoUnit, IsUnitAccessorName, "EINHEIT", true, UnitKeys, {}},
    {"region", DoRegion, IsRegionAccessorName, "REGION", false, RegionKeys, {}},
    {"ship", DoShip, IsShipAccessorName, "SCHIFF", false, ShipKeys, {}},
    {"building", DoBuilding, IsBuildingAccessorName, "BURG", false, BuildingKeys, {}},
    // The template's head and the faction reader take these; a report has
    // them in the faction block of its own faction only.
    {"partei", DoPartei, IsFactionAccessorName, "PARTEI", false, FactionKeys,
     {"heroes", "max_heroes", "Punkte", "Punktedurchschnitt", "Rekrutierungskosten", "Magiegebiet", "Passwort",
      "Runde", "banner", "age", "Optionen", "email", "locale"}},
};

/// An attribute of a kind that names one of a list: a talent, a good, an
/// item. The names of the list are known besides Size.
struct CListKind {
  std::size_t kind;
  const char* word;
  const char* name;
  /// Whether the items of the game data name the list's entries.
  bool items;
  void (*reportKeys)(const CReport& report, std::set<std::string>& keys);
};

const CListKind kLists[] = {
    {0, "talente", "unit.talente", false, TalentKeys},
    {1, "PREISE", "region.PREISE", true, PriceKeys},
    {1, "Pool", "region.Pool", true, PoolKeys},
};

/// The EqualityKey forms of the names the game data and the configuration
/// give the kind: the tag table and the items for every kind, the races and
/// their talents where the kind has them.
std::set<std::string> ConfiguredNames(const CObjectKind& kind)
{
  std::set<std::string> keys;
  for (const auto& [tag, id] : g_coTags) keys.insert(EqualityKey(tag));
  ItemKeys(keys);
  for (const char* name : kind.ownNames) keys.insert(EqualityKey(name));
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

/// The names a list knows from the game data and the configuration: its
/// size, the items or the talents that the races' bonuses name.
std::set<std::string> ConfiguredNames(const CListKind& list)
{
  std::set<std::string> keys{EqualityKey("Size")};
  if (list.items) {
    ItemKeys(keys);
    return keys;
  }
  CRasse::Lookup("");
  for (const auto& [race, info] : g_coRaceInfo) TagKeys(info, keys);
  return keys;
}

/// A literal name: an identifier, one that runs on into digits too, and no
/// expansion touches it.
bool IsLiteralName(const std::vector<CRawToken>& tokens, std::size_t k)
{
  if (k >= tokens.size()) return false;
  const CRawToken& token = tokens[k];
  const bool name = token.m_nType == CExpression::TT_NAME ||
                    (token.m_nType == CExpression::TT_WORD && IsNameChar(token.m_sText[0]));
  const bool built = k + 1 < tokens.size() && tokens[k + 1].m_nBegin == token.m_nEnd &&
                     tokens[k + 1].m_nType == CExpression::TT_VARIABLE;
  return name && !built;
}

/// Whether the name is one of the object table's words for the kind.
bool IsObjectWord(const std::string& name, const CObjectKind& kind)
{
  const CExpression::OBJECTS* row = FindObject(name);
  return row && row->m_pfAccess == kind.access;
}

class CAttributeCheck {
public:
  /// Notes each attribute of an object of the kinds that the token reads:
  /// an object word, its index list, '.' and a literal name. The object
  /// stands first or after a '.' with an index (region.unit.size is a list).
  void Token(const CMetaCommand& program, std::size_t position)
  {
    const std::vector<CRawToken> tokens = CExpression::RawTokens(program.m_coTokens[position]);
    const CBracketEnds ends(tokens);
    for (std::size_t j = 0; j < tokens.size(); ++j) {
      if (tokens[j].m_nType != CExpression::TT_NAME) continue;
      const bool nested = j > 0 && IsDelimiter(tokens[j - 1], ".");
      const std::size_t dot = ends.After(j + 1);
      if ((nested && dot == j + 1) || dot >= tokens.size() || !IsDelimiter(tokens[dot], ".")) continue;
      if (!IsLiteralName(tokens, dot + 1)) continue;
      for (std::size_t kind = 0; kind < std::size(kKinds); ++kind) {
        if (!IsObjectWord(tokens[j].m_sText, kKinds[kind])) continue;
        const std::string& attribute = tokens[dot + 1].m_sText;
        Note(program, position, kind, attribute);
        NoteListEntry(program, position, kind, tokens, dot + 1);
      }
    }
  }

  void Program(const CMetaCommand& program)
  {
    if (program.m_sFile.starts_with("<internal")) return;
    for (std::size_t i = 0; i < program.m_coTokens.size(); ++i)
      if (program.m_coTokens[i][0] != '#' && program.m_coTokens[i][0] != '/') Token(program, i);
  }

  /// Warns of the first read of each unknown name of each kind and list.
  void Report(const std::vector<std::set<std::string>>& known) const
  {
    std::set<std::pair<std::size_t, std::string>> warned;
    for (const auto& [file, line, kind, name] : m_coReads) {
      const std::string key = EqualityKey(name);
      const bool list = kind >= std::size(kKinds);
      if (known[kind].count(key) || (!list && kKinds[kind].isAccessorName(name)) || !warned.emplace(kind, key).second)
        continue;
      const char* of = list ? kLists[kind - std::size(kKinds)].name : kKinds[kind].name;
      ErrorMessage(nullptr, FormatMsg("%s(%d) : Warnung: '%s' ist kein bekanntes Attribut von %s!", file.c_str(),
                                      line, name.c_str(), of));
    }
  }

private:
  void Note(const CMetaCommand& program, std::size_t position, std::size_t kind, const std::string& name)
  {
    m_coReads.emplace(program.m_sFile, program.m_cnLines[position], kind, name);
  }

  /// The entry after a list attribute without an index: "unit.talente.Hiebwaffen".
  void NoteListEntry(const CMetaCommand& program, std::size_t position, std::size_t kind,
                     const std::vector<CRawToken>& tokens, std::size_t attribute)
  {
    const std::size_t dot = attribute + 1;
    if (dot >= tokens.size() || !IsDelimiter(tokens[dot], ".") || !IsLiteralName(tokens, dot + 1)) return;
    // A step after the entry makes it something else: the accessor tells.
    const std::size_t after = AfterBracket(tokens, dot + 2, "[", "]");
    if (after < tokens.size() && IsDelimiter(tokens[after], ".")) return;
    for (std::size_t list = 0; list < std::size(kLists); ++list)
      if (kLists[list].kind == kind && IsEqual(tokens[attribute].m_sText, kLists[list].word))
        Note(program, position, std::size(kKinds) + list, tokens[dot + 1].m_sText);
  }

  /// Each attribute read, once per file, line and kind (the lists after
  /// the kinds), in file and line order.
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
  for (const CListKind& list : kLists) {
    known.push_back(ConfiguredNames(list));
    for (const CReport* report : reports) list.reportKeys(*report, known.back());
  }
  check.Report(known);
}
