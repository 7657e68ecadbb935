#include "script/AttributeNames.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <fmt/format.h>

#include "foundation/Message.h"
#include "foundation/Utility.h"
#include "report/Bauwerk.h"
#include "report/Einheit.h"
#include "report/GameData.h"
#include "report/Karte.h"
#include "report/Message.h"
#include "report/Region.h"
#include "report/Report.h"
#include "report/Resource.h"
#include "report/Schiff.h"
#include "report/TagTable.h"
#include "report/World.h"
#include "script/Expression.h"
#include "script/MetaCommand.h"
#include "script/ObjectPart.h"
#include "script/Objects.h"
#include "script/ScriptBase.h"
#include "script/TokenWalk.h"

namespace {

using Keys = std::set<std::string>;
using Reports = std::vector<CReport*>;

/// The EqualityKey forms of the block's value names.
void TagKeys(const CBlockBase& block, Keys& keys)
{
  std::string name;
  for (int i = 0;; ++i) {
    block.GetValue(i, name);
    if (name.empty()) return;
    keys.insert(EqualityKey(name));
  }
}

/// The block's value names and the types of its sub-blocks.
void BlockKeys(const CBlockBase& block, Keys& keys)
{
  TagKeys(block, keys);
  for (const auto& [type, blocks] : block.m_coBlocks) keys.insert(EqualityKey(g_stringTable.Name(type)));
}

void TableTags(Keys& keys)
{
  for (const auto& [tag, id] : g_coTags) keys.insert(EqualityKey(tag));
}

void ItemKeys(Keys& keys)
{
  CGegenstandsInfo::Lookup("");
  for (const auto& [item, info] : g_coGInfo) keys.insert(EqualityKey(item));
}

void RaceKeys(Keys& keys)
{
  CRasse::Lookup("");
  for (const auto& [race, info] : g_coRaceInfo) keys.insert(EqualityKey(race));
}

/// The talents that the races' bonuses name.
void BonusTalentKeys(Keys& keys)
{
  CRasse::Lookup("");
  for (const auto& [race, info] : g_coRaceInfo) TagKeys(info, keys);
}

/// The extra tags that the configuration allows for the block type.
void AdditionalKeys(const char* blockType, Keys& keys)
{
  const auto extra = AdditionalTag::m_coAdditionalTags.find(Flatten(blockType));
  if (extra == AdditionalTag::m_coAdditionalTags.end()) return;
  for (const std::string& tag : extra->second) keys.insert(EqualityKey(tag));
}

void AddNames(std::initializer_list<const char*> names, Keys& keys)
{
  for (const char* name : names) keys.insert(EqualityKey(name));
}

/// The names that every kind of the world model knows: the tag table, the
/// items, and the configuration's extra tags for its block.
void ObjectNames(const char* blockType, Keys& keys)
{
  TableTags(keys);
  ItemKeys(keys);
  AdditionalKeys(blockType, keys);
}

template <typename Visit>
void EachRegion(const Reports& reports, Visit visit)
{
  for (const CReport* report : reports)
    for (const auto& [key, region] : report->m_poKarte->m_coMap) visit(*region);
}

template <typename Visit>
void EachUnit(const Reports& reports, Visit visit)
{
  EachRegion(reports, [&visit](const CRegion& region) {
    for (const CEinheit* unit : region.m_coEinheitenVec) visit(*unit);
  });
}

void TalentNamesOf(const CEinheit& unit, Keys& keys)
{
  for (const CTalent& talent : unit.m_coTalente) keys.insert(EqualityKey(talent.m_sName.Get()));
}

void ItemNamesOf(const CEinheit& unit, Keys& keys)
{
  for (const auto& [item, count] : unit.m_coGegenstaende) keys.insert(EqualityKey(item.Get()));
}

/// A unit also reads its talents, items and races by name.
void UnitNames(const Reports& reports, Keys& keys)
{
  ObjectNames("EINHEIT", keys);
  RaceKeys(keys);
  BonusTalentKeys(keys);
  EachUnit(reports, [&keys](const CEinheit& unit) {
    BlockKeys(unit, keys);
    TalentNamesOf(unit, keys);
    ItemNamesOf(unit, keys);
  });
}

/// A region also reads its resources by name.
void RegionNames(const Reports& reports, Keys& keys)
{
  ObjectNames("REGION", keys);
  EachRegion(reports, [&keys](const CRegion& region) {
    BlockKeys(region, keys);
    for (const auto& [id, resource] : region.m_coResources)
      keys.insert(EqualityKey(CRegion::m_oResourceNames.Name(id)));
  });
}

template <typename List>
void ContainedNames(const Reports& reports, List CRegion::*list, Keys& keys)
{
  EachRegion(reports, [list, &keys](const CRegion& region) {
    for (const CBlockBase* object : region.*list) BlockKeys(*object, keys);
  });
}

void ShipNames(const Reports& reports, Keys& keys)
{
  ObjectNames("SCHIFF", keys);
  ContainedNames(reports, &CRegion::m_coSchiffeVec, keys);
}

void BuildingNames(const Reports& reports, Keys& keys)
{
  ObjectNames("BURG", keys);
  ContainedNames(reports, &CRegion::m_coBauwerkeVec, keys);
}

/// The factions of each report and those of the run, each table walked once.
void FactionNames(const Reports& reports, Keys& keys)
{
  ObjectNames("PARTEI", keys);
  // The template's head and the faction reader take these; a report has
  // them in the faction block of its own faction only.
  AddNames({"heroes", "max_heroes", "Punkte", "Punktedurchschnitt", "Rekrutierungskosten", "Magiegebiet", "Passwort",
            "Runde", "banner", "age", "Optionen", "email", "locale"},
           keys);
  const auto walk = [&keys](const std::map<int, std::shared_ptr<CBlockBase>>& factions) {
    for (const auto& [number, faction] : factions)
      if (faction) BlockKeys(*faction, keys);
  };
  for (const CReport* report : reports) walk(report->m_coParteien);
  walk(World().m_cpoParteiInfos);
}

/// The report's own lists and values, and its header block's tags.
void ReportNames(const Reports& reports, Keys& keys)
{
  ObjectNames("VERSION", keys);
  AddNames({"REGION", "PARTEI", "GRUPPE", "OPTIONEN", "MESSAGE", "UNIT", "EINHEIT", "Runde", "Partei",
            "Rekrutierungskosten", "Personen", "Spiel"},
           keys);
  for (const CReport* report : reports) BlockKeys(*report, keys);
}

/// The talents that a unit reads by name after "talente".
void TalentNames(const Reports& reports, Keys& keys)
{
  AddNames({"Size"}, keys);
  BonusTalentKeys(keys);
  EachUnit(reports, [&keys](const CEinheit& unit) { TalentNamesOf(unit, keys); });
}

/// The goods whose prices the reports' regions name.
void PriceNames(const Reports& reports, Keys& keys)
{
  AddNames({"Size"}, keys);
  ItemKeys(keys);
  EachRegion(reports, [&keys](const CRegion& region) {
    for (const CRegion::CPreis& price : region.m_coPreise) keys.insert(EqualityKey(price.Name()));
  });
}

/// The items that the reports' units hold, which a region's pool sums.
void PoolNames(const Reports& reports, Keys& keys)
{
  AddNames({"Size"}, keys);
  ItemKeys(keys);
  EachUnit(reports, [&keys](const CEinheit& unit) { ItemNamesOf(unit, keys); });
}

/// The tags and types of the block's sub-blocks, at every depth.
void SubBlockKeys(const CBlockBase& block, Keys& keys)
{
  for (const auto& [type, blocks] : block.m_coBlocks)
    for (const auto& [id, sub] : blocks) {
      BlockKeys(*sub, keys);
      SubBlockKeys(*sub, keys);
    }
}

/// The levels below a unit's value: a talent's days or level, the size of
/// a sub-block, and what the reports' units hold in their sub-blocks.
void UnitPartNames(const Reports& reports, Keys& keys)
{
  AddNames({"Tage", "Stufe", "Size"}, keys);
  EachUnit(reports, [&keys](const CEinheit& unit) { SubBlockKeys(unit, keys); });
}

/// A group's number, its alliances and the tags of the reports' groups.
void GroupNames(const Reports& reports, Keys& keys)
{
  ObjectNames("GRUPPE", keys);
  AddNames({"nummer", "allianz"}, keys);
  for (const CReport* report : reports)
    for (const auto& [number, group] : report->m_cpoGruppen)
      if (group) {
        BlockKeys(*group, keys);
        SubBlockKeys(*group, keys);
      }
}

/// A message's rendering, its section and the tags of the regions' messages.
void MessageNames(const Reports& reports, Keys& keys)
{
  TableTags(keys);
  AddNames({"rendered", "section"}, keys);
  EachRegion(reports, [&keys](const CRegion& region) {
    for (const auto& message : region.m_coMessages) BlockKeys(*message, keys);
  });
}

/// An entry of a list of texts is a text: nothing stands below it.
void NoNames(const Reports&, Keys&) {}

/// A list of texts answers its size only.
void SizeName(const Reports&, Keys& keys) { AddNames({"Size"}, keys); }

/// A unit's capacity and what is left of it, walking or riding.
void CapacityNames(const Reports&, Keys& keys) { AddNames({"gehen", "reiten"}, keys); }

/// The values that a CR's resource carries, and those of the reports' resources.
void ResourceNames(const Reports& reports, Keys& keys)
{
  TableTags(keys);
  AddNames({"type", "number", "skill"}, keys);
  EachRegion(reports, [&keys](const CRegion& region) {
    for (const CResource* resource : region.m_coResourcesVec) BlockKeys(*resource, keys);
  });
}

template <typename Info>
void ColumnNames(const std::map<std::string, Info>& table, Keys& keys)
{
  TableTags(keys);
  for (const auto& [name, info] : table) TagKeys(info, keys);
}

void ItemColumns(const Reports&, Keys& keys)
{
  CGegenstandsInfo::Lookup("");
  ColumnNames(g_coGInfo, keys);
}

void RaceColumns(const Reports&, Keys& keys)
{
  CRasse::Lookup("");
  ColumnNames(g_coRaceInfo, keys);
}

void ItemEntries(const Reports&, Keys& keys) { ItemKeys(keys); }
void RaceEntries(const Reports&, Keys& keys) { RaceKeys(keys); }

/// A table of names that a level of a path reads: its name in the warning
/// and how its known names are made, once per run and only when a script
/// reads it.
struct CTable {
  const char* name;
  void (*known)(const Reports& reports, Keys& keys);
  /// Whether it names entries (an index) rather than attributes.
  bool entries = false;
};

enum Table : std::size_t {
  kUnit, kRegion, kShip, kBuilding, kFaction, kReport, kThings, kRaces, kThingEntries, kRaceEntries,
  kTalents, kPrices, kPool, kUnitEffects, kRegionEffects, kShipEffects, kBuildingEffects, kResource,
  kUnitCommands, kUnitMessages, kCapacity, kFreeCapacity, kPassages, kShipPassages,
  kUnitParts, kUnitGroup, kReportGroup, kRegionMessage, kUnitEffect, kRegionEffect, kShipEffect, kBuildingEffect,
  kUnitCommand, kUnitMessage, kPassage, kShipPassage,
};

const CTable kTables[] = {
    {"unit", UnitNames},
    {"region", RegionNames},
    {"ship", ShipNames},
    {"building", BuildingNames},
    {"partei", FactionNames},
    {"report", ReportNames},
    {"things", ItemColumns},
    {"races", RaceColumns},
    {"things", ItemEntries, true},
    {"races", RaceEntries, true},
    {"unit.talente", TalentNames},
    {"region.PREISE", PriceNames},
    {"region.Pool", PoolNames},
    {"unit.EFFECTS", SizeName},
    {"region.EFFECTS", SizeName},
    {"ship.EFFECTS", SizeName},
    {"building.EFFECTS", SizeName},
    {"region.RESOURCE[]", ResourceNames},
    {"unit.COMMANDS", SizeName},
    {"unit.EINHEITSBOTSCHAFTEN", SizeName},
    {"unit.kap", CapacityNames},
    {"unit.frei", CapacityNames},
    {"region.DURCHREISE", SizeName},
    {"region.DURCHSCHIFFUNG", SizeName},
    {"unit", UnitPartNames},
    {"unit.GRUPPE", GroupNames},
    {"report.GRUPPE[]", GroupNames},
    {"region.MESSAGE[]", MessageNames},
    {"unit.EFFECTS[]", NoNames},
    {"region.EFFECTS[]", NoNames},
    {"ship.EFFECTS[]", NoNames},
    {"building.EFFECTS[]", NoNames},
    {"unit.COMMANDS[]", NoNames},
    {"unit.EINHEITSBOTSCHAFTEN[]", NoNames},
    {"region.DURCHREISE[]", NoNames},
    {"region.DURCHSCHIFFUNG[]", NoNames},
};

/// An object of the scripts whose attributes fall back to the 0 of an
/// absent tag; its words are those of the object table whose accessor it
/// has. An object that stands after a '.' is one with an index
/// (region.unit.size is a list).
struct CObjectKind {
  CValue (*access)(CObjectPart* path);
  Table attributes;
  /// Names the accessor answers itself; null when the table holds them.
  bool (*isAccessorName)(const std::string& name);
  /// The table of its lone index's names, or attributes when it has none.
  Table entries;
  /// The table of the levels below a value that no accessor answers, or
  /// attributes when they are not judged.
  Table parts;
};

const CObjectKind kKinds[] = {
    {DoUnit, kUnit, IsUnitAccessorName, kUnit, kUnitParts},
    {DoRegion, kRegion, IsRegionAccessorName, kRegion, kRegion},
    {DoShip, kShip, IsShipAccessorName, kShip, kShip},
    {DoBuilding, kBuilding, IsBuildingAccessorName, kBuilding, kBuilding},
    {DoPartei, kFaction, IsFactionAccessorName, kFaction, kFaction},
    {DoReport, kReport, nullptr, kReport, kReport},
    {DoThings, kThings, nullptr, kThingEntries, kThings},
    {DoRaces, kRaces, nullptr, kRaceEntries, kRaces},
};

/// An attribute of a kind whose next level names one of a list: a talent,
/// a good, an item, a resource's value, or only the list's size. With
/// last, the entry ends the path (an index aside).
struct CSubList {
  Table kind;
  const char* word;
  bool indexed;
  bool last;
  Table table;
};

const CSubList kSubLists[] = {
    {kUnit, "talente", false, true, kTalents},        {kRegion, "PREISE", false, true, kPrices},
    {kRegion, "Pool", false, true, kPool},            {kUnit, "EFFECTS", false, true, kUnitEffects},
    {kRegion, "EFFECTS", false, true, kRegionEffects}, {kShip, "EFFECTS", false, true, kShipEffects},
    {kBuilding, "EFFECTS", false, true, kBuildingEffects}, {kRegion, "RESOURCE", true, true, kResource},
    {kUnit, "COMMANDS", false, true, kUnitCommands},  {kUnit, "EINHEITSBOTSCHAFTEN", false, true, kUnitMessages},
    {kUnit, "kap", false, true, kCapacity},           {kUnit, "frei", false, true, kFreeCapacity},
    {kRegion, "DURCHREISE", false, true, kPassages},  {kRegion, "DURCHSCHIFFUNG", false, true, kShipPassages},
    {kUnit, "GRUPPE", false, false, kUnitGroup},      {kReport, "GRUPPE", true, false, kReportGroup},
    {kRegion, "MESSAGE", true, false, kRegionMessage}, {kUnit, "EFFECTS", true, false, kUnitEffect},
    {kRegion, "EFFECTS", true, false, kRegionEffect}, {kShip, "EFFECTS", true, false, kShipEffect},
    {kBuilding, "EFFECTS", true, false, kBuildingEffect}, {kUnit, "COMMANDS", true, false, kUnitCommand},
    {kUnit, "EINHEITSBOTSCHAFTEN", true, false, kUnitMessage}, {kRegion, "DURCHREISE", true, false, kPassage},
    {kRegion, "DURCHSCHIFFUNG", true, false, kShipPassage},
};

/// A level of a path as written: its name, whether that is literal (no
/// expansion touches it), whether an index list follows, and the text of a
/// lone index that names something.
struct CStep {
  std::string name;
  bool literal = true;
  bool indexed = false;
  std::string index;
};

/// A name that a table judges, with the table: a static one, or the
/// configuration table of the path's head.
struct CJudged {
  std::size_t table;
  std::string configTable;
  std::string name;
  /// The path that the name stands below, for a table that judges the
  /// levels below many values; empty for the others.
  std::string below = {};
};

/// Where the warning says the name was looked for.
std::string TableName(const CJudged& judged, const std::string& head)
{
  if (!judged.below.empty()) return judged.below;
  return judged.configTable.empty() ? kTables[judged.table].name : head;
}

const CObjectKind* KindOf(const std::string& name)
{
  const CExpression::OBJECTS* row = FindObject(name);
  if (!row) return nullptr;
  for (const CObjectKind& kind : kKinds)
    if (row->m_pfAccess == kind.access) return &kind;
  return nullptr;
}

/// The level below attribute j+1 of the kind at level j: an entry of the
/// attribute's list, or else below a value that no accessor answers, each
/// literal level down.
void JudgeBelow(const CObjectKind& kind, const std::vector<CStep>& steps, std::size_t j, std::vector<CJudged>& judged)
{
  const auto literalAt = [&steps](std::size_t i) { return i < steps.size() && steps[i].literal; };
  const CStep& attribute = steps[j + 1];
  for (const CSubList& list : kSubLists) {
    if (list.kind != kind.attributes || !IsEqual(attribute.name, list.word) || list.indexed != attribute.indexed) continue;
    if (literalAt(j + 2) && (!list.last || j + 3 == steps.size())) judged.push_back({list.table, {}, steps[j + 2].name});
    return;
  }
  if (kind.parts == kind.attributes || KindOf(attribute.name)) return;
  if (kind.isAccessorName && kind.isAccessorName(attribute.name)) return;
  const std::string below = steps[j].name + "." + attribute.name;
  for (std::size_t k = j + 2; literalAt(k); ++k) judged.push_back({kind.parts, {}, steps[k].name, below});
}

/// The names of the path that a table judges, level by level.
std::vector<CJudged> Judged(const std::vector<CStep>& steps)
{
  std::vector<CJudged> judged;
  const auto literalAt = [&steps](std::size_t i) { return i < steps.size() && steps[i].literal; };
  for (std::size_t j = 0; j < steps.size(); ++j) {
    const CObjectKind* kind = KindOf(steps[j].name);
    if (!kind) {
      // A configuration table: a word with a row index and a column.
      if (j == 0 && steps[0].indexed && literalAt(1)) judged.push_back({0, EqualityKey(steps[0].name), steps[1].name});
      continue;
    }
    if (j > 0 && !steps[j].indexed) continue;
    if (kind->entries != kind->attributes && !steps[j].index.empty())
      judged.push_back({kind->entries, {}, steps[j].index});
    if (!literalAt(j + 1)) continue;
    judged.push_back({kind->attributes, {}, steps[j + 1].name});
    JudgeBelow(*kind, steps, j, judged);
  }
  return judged;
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

/// The levels of the path that begins at token k, as far as their names
/// are written out.
std::vector<CStep> PathAt(const std::vector<CRawToken>& tokens, const CBracketEnds& ends, std::size_t k)
{
  std::vector<CStep> steps;
  for (;;) {
    CStep step;
    step.name = tokens[k].m_sText;
    step.literal = IsLiteralName(tokens, k);
    std::size_t next = k + 1;
    while (next < tokens.size() && IsDelimiter(tokens[next], "[")) {
      const std::size_t close = ends.After(next);
      const bool lone = !step.indexed && close == next + 3 &&
                        (IsLiteralName(tokens, next + 1) || tokens[next + 1].m_nType == CExpression::TT_STRING);
      step.index = lone ? tokens[next + 1].m_sText : std::string();
      step.indexed = true;
      next = close;
    }
    steps.push_back(step);
    if (!step.literal || next + 1 >= tokens.size() || !IsDelimiter(tokens[next], ".")) return steps;
    k = next + 1;
  }
}

/// A literal argument of a meta-command: a lone name or quoted text.
bool IsLiteralArgument(const std::string& token, std::string& text)
{
  const std::vector<CRawToken> tokens = CExpression::RawTokens(token);
  if (tokens.size() != 1 || !(IsLiteralName(tokens, 0) || tokens[0].m_nType == CExpression::TT_STRING)) return false;
  text = tokens[0].m_sText;
  return true;
}

/// The columns of the configuration tables that the scripts' "#config"
/// lines make: known where every such line is written out and reads its
/// table in rows, with the titles given.
class CConfigTables {
public:
  void Command(const CMetaCommand& program, std::size_t i)
  {
    std::vector<std::string> words;
    bool literal = true;
    for (std::size_t k = i + 1; k < program.m_coTokens.size() && !EndsArguments(program.m_coTokens[k]); ++k) {
      std::string text;
      literal = literal && IsLiteralArgument(program.m_coTokens[k], text);
      words.push_back(text);
    }
    if (words.empty() || words[0].empty()) {
      m_bAllKnown = false;
      return;
    }
    Columns& table = m_coTables[EqualityKey(words[0])];
    std::size_t mode = 1;
    if (mode < words.size() && IsEqual(words[mode], "FILE")) mode += 2;
    if (!literal || mode >= words.size() || !IsEqual(words[mode], "TABH")) {
      table.known = false;
      return;
    }
    table.names.insert(EqualityKey("Name"));
    for (std::size_t k = mode + 1; k < words.size(); ++k) table.names.insert(EqualityKey(words[k]));
  }

  /// The table's known columns; null when the scripts may make others.
  const Keys* Known(const std::string& table) const
  {
    const auto found = m_coTables.find(table);
    return m_bAllKnown && found != m_coTables.end() && found->second.known ? &found->second.names : nullptr;
  }

private:
  static bool EndsArguments(const std::string& token)
  {
    return token == ":" || token == "{" || token == "}" || token[0] == '#' || token[0] == '/';
  }

  struct Columns {
    bool known = true;
    Keys names;
  };
  std::map<std::string, Columns> m_coTables;
  /// A table whose name is made at run time may be any.
  bool m_bAllKnown = true;
};

/// The text that names the name and where it was looked for.
std::string UnheldText(const CJudged& judged, const std::string& table)
{
  const char* what = judged.configTable.empty() && kTables[judged.table].entries ? "bekannter Eintrag"
                                                                                 : "bekanntes Attribut";
  return fmt::format("'{}' ist kein {} von {}", judged.name, what, table);
}

/// The key of a judged name among the unheld ones.
std::string UnheldKey(const CJudged& judged)
{
  const std::string table = judged.configTable.empty() ? std::to_string(judged.table) : "#" + judged.configTable;
  return table + "\n" + EqualityKey(judged.name);
}

class CAttributeCheck {
public:
  void Program(const CMetaCommand& program)
  {
    if (program.m_sFile.starts_with("<internal")) return;
    for (std::size_t i = 0; i < program.m_coTokens.size(); ++i) {
      const std::string& token = program.m_coTokens[i];
      if (IsEqual(token, "#config")) m_oConfig.Command(program, i);
      if (token[0] != '#' && token[0] != '/') Token(program, i);
    }
  }

  /// Warns of the first read of each name that no object of its table can
  /// hold, and returns the keys of those names.
  std::set<std::string> Report(const Reports& reports)
  {
    std::set<std::string> unheld;
    for (const auto& [file, line, table, judged] : m_coReads) {
      if (!Unheld(judged, reports) || !unheld.insert(UnheldKey(judged)).second) continue;
      ErrorMessage(nullptr,
                   FormatMsg("%s(%d) : Warnung: %s!", file.c_str(), line, UnheldText(judged, table).c_str()));
    }
    return unheld;
  }

private:
  /// Notes the judged names of each path that begins in the token.
  void Token(const CMetaCommand& program, std::size_t position)
  {
    const std::vector<CRawToken> tokens = CExpression::RawTokens(program.m_coTokens[position]);
    const CBracketEnds ends(tokens);
    for (std::size_t j = 0; j < tokens.size(); ++j) {
      if (tokens[j].m_nType != CExpression::TT_NAME || (j > 0 && IsDelimiter(tokens[j - 1], "."))) continue;
      const std::vector<CStep> steps = PathAt(tokens, ends, j);
      for (const CJudged& judged : Judged(steps)) {
        m_coReads.insert(CRead{program.m_sFile, program.m_cnLines[position], TableName(judged, steps[0].name), judged});
      }
    }
  }

  bool Unheld(const CJudged& judged, const Reports& reports)
  {
    const Keys* known = nullptr;
    if (!judged.configTable.empty()) {
      known = m_oConfig.Known(judged.configTable);
      if (!known) return false;
    } else {
      const std::size_t t = judged.table;
      for (const CObjectKind& kind : kKinds)
        if (kind.attributes == t && kind.isAccessorName && kind.isAccessorName(judged.name)) return false;
      auto [built, fresh] = m_coKnown.try_emplace(t);
      if (fresh) kTables[t].known(reports, built->second);
      known = &built->second;
    }
    return !known->count(EqualityKey(judged.name));
  }

  struct CRead {
    std::string file;
    int line;
    std::string table;
    CJudged judged;
    bool operator<(const CRead& other) const
    {
      return std::tie(file, line, judged.table, judged.configTable, judged.name) <
             std::tie(other.file, other.line, other.judged.table, other.judged.configTable, other.judged.name);
    }
  };

  /// Each name read, once per file, line and table, in file and line order.
  std::set<CRead> m_coReads;
  CConfigTables m_oConfig;
  /// The known names of each table that a script reads.
  std::map<std::size_t, Keys> m_coKnown;
};

/// The levels of a path as the interpreter has read it.
std::vector<CStep> PathSteps(const CObjectPart& head)
{
  std::vector<CStep> steps;
  for (const CObjectPart* part = &head; part; part = part->m_poNext) {
    CStep step;
    step.name = part->m_sName;
    step.indexed = part->m_cBracket != 0;
    if (part->m_coIndex.size() == 1 && part->m_coIndex[0].m_enType != VT_INT) step.index = part->m_coIndex[0].AsString(false);
    steps.push_back(step);
  }
  return steps;
}

}  // namespace

std::set<std::string> CheckAttributes(const std::vector<const CMetaCommand*>& metaLines, const Reports& reports)
{
  CAttributeCheck check;
  for (const auto& [name, program] : g_oScriptBase.m_cpoProcs) check.Program(*program);
  for (const CMetaCommand* line : metaLines) check.Program(*line);
  return check.Report(reports);
}

std::string UnheldName(const CObjectPart& head, const std::set<std::string>& unheld)
{
  const std::vector<CStep> steps = PathSteps(head);
  for (const CJudged& judged : Judged(steps)) {
    if (!unheld.count(UnheldKey(judged))) continue;
    return UnheldText(judged, TableName(judged, head.m_sName));
  }
  return {};
}
