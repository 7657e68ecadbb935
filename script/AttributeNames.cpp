#include "script/AttributeNames.h"

#include <set>
#include <string>
#include <tuple>

#include "foundation/Message.h"
#include "foundation/Utility.h"
#include "report/Einheit.h"
#include "report/GameData.h"
#include "report/Karte.h"
#include "report/Region.h"
#include "report/Report.h"
#include "report/TagTable.h"
#include "script/Expression.h"
#include "script/MetaCommand.h"
#include "script/Objects.h"
#include "script/ScriptBase.h"

namespace {

const char* const kUnitObjects[] = {"unit", "einheit"};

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

/// The EqualityKey forms of the names the game data and the configuration give.
std::set<std::string> ConfiguredNames()
{
  std::set<std::string> keys;
  for (const auto& [tag, id] : g_coTags) keys.insert(EqualityKey(tag));
  CGegenstandsInfo::Lookup("");
  for (const auto& [item, info] : g_coGInfo) keys.insert(EqualityKey(item));
  CRasse::Lookup("");
  for (const auto& [race, info] : g_coRaceInfo) {
    keys.insert(EqualityKey(race));
    // A race's talent bonuses are named by their talents.
    TagKeys(info, keys);
  }
  if (const auto extra = AdditionalTag::m_coAdditionalTags.find(Flatten("EINHEIT"));
      extra != AdditionalTag::m_coAdditionalTags.end())
    for (const std::string& tag : extra->second) keys.insert(EqualityKey(tag));
  return keys;
}

/// The names every unit of the reports gives: its tags, sub-blocks,
/// talents and items.
void ReportNames(const std::vector<CReport*>& reports, std::set<std::string>& keys)
{
  for (const CReport* report : reports)
    for (const auto& [key, region] : report->m_poKarte->m_coMap)
      for (const CEinheit* unit : region->m_coEinheitenVec) {
        TagKeys(*unit, keys);
        for (const auto& [type, blocks] : unit->m_coBlocks) keys.insert(EqualityKey(g_stringTable.Name(type)));
        for (const CTalent& talent : unit->m_coTalente) keys.insert(EqualityKey(talent.m_sName));
        for (const auto& [item, count] : unit->m_coGegenstaende) keys.insert(EqualityKey(item));
      }
}

/// Where the attribute after the unit object whose name ends at end begins;
/// npos when the word is no unit object or no attribute follows. The object
/// is one of kUnitObjects that no longer name or variable goes on before;
/// after a '.' only an index makes it one unit (region.unit.size is a list).
std::size_t AttributeAfter(const std::string& text, std::size_t end)
{
  bool nested = false;
  bool found = false;
  for (const char* object : kUnitObjects) {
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
  /// Notes each attribute of a unit object that the token reads.
  void Token(const CMetaCommand& program, std::size_t position)
  {
    const std::string& text = program.m_coTokens[position];
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\'') {
        i = QuotedEnd(text, i) - 1;
        continue;
      }
      if (!IsNameChar(text[i])) continue;
      const std::size_t begin = AttributeAfter(text, i + 1);
      if (begin == std::string::npos || begin >= text.size() || !IsNameChar(text[begin])) continue;
      std::size_t end = begin + 1;
      while (end < text.size() && IsNamePart(text[end])) ++end;
      // A name that an expansion continues is made at run time.
      if (text.compare(end, 2, "$(") != 0)
        m_coReads.emplace(program.m_sFile, program.m_cnLines[position], text.substr(begin, end - begin));
    }
  }

  void Program(const CMetaCommand& program)
  {
    if (program.m_sFile.starts_with("<internal")) return;
    for (std::size_t i = 0; i < program.m_coTokens.size(); ++i) Token(program, i);
  }

  /// Warns of the first read of each unknown name.
  void Report(const std::set<std::string>& known) const
  {
    std::set<std::string> warned;
    for (const auto& [file, line, name] : m_coReads) {
      const std::string key = EqualityKey(name);
      if (known.count(key) || IsUnitAccessorName(name) || !warned.insert(key).second) continue;
      ErrorMessage(nullptr, FormatMsg("%s(%d) : Warnung: '%s' ist kein bekanntes Attribut von unit!", file.c_str(),
                                      line, name.c_str()));
    }
  }

private:
  /// Each attribute read, once per file and line, in file and line order.
  std::set<std::tuple<std::string, int, std::string>> m_coReads;
};

}  // namespace

void CheckUnitAttributes(const std::vector<const CMetaCommand*>& metaLines, const std::vector<CReport*>& reports)
{
  CAttributeCheck check;
  for (const auto& [name, program] : g_oScriptBase.m_cpoProcs) check.Program(*program);
  for (const CMetaCommand* line : metaLines) check.Program(*line);
  std::set<std::string> known = ConfiguredNames();
  ReportNames(reports, known);
  check.Report(known);
}
