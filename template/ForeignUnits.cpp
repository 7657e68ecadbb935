// The lines of foreign units, and of the units that only other reports of the
// turn saw in a region.
#include <algorithm>
#include <map>
#include <string>

#include "foundation/ConfigFile.h"
#include "foundation/Flags.h"
#include "foundation/Letters.h"
#include "foundation/Numbers.h"
#include "foundation/Output.h"
#include "foundation/RunState.h"
#include "foundation/Utility.h"
#include "report/Databases.h"
#include "report/Einheit.h"
#include "report/GameData.h"
#include "report/Region.h"
#include "report/Report.h"
#include "report/World.h"
#include "script/CurrentObjects.h"
#include "template/DescriptionFilter.h"
#include "template/Options.h"
#include "template/Pravlin.h"
#include "template/WrapOut.h"

namespace {

constexpr int kOwnNewest = 10;     // quality of an own unit seen this turn

/// Container names for silver amounts, by the smallest amount they name.
std::map<long, std::string> coSilverMasks;
bool bReadSilverMask = true;

[[maybe_unused]] const bool kRunStateKept = KeepRunState(coSilverMasks, bReadSilverMask);

// Fills the table on the first call and does nothing after that. Column 1 holds the smallest
// amount, column 0 the name; of two rows with the same amount the later one wins.
void ReadSilverMasks()
{
  if (!bReadSilverMask) return;
  // Cleared before the read, so a configuration without such rows is not searched again for each
  // unit.
  bReadSilverMask = false;
  CConfigFile config(g_sConfigPathName);
  for (unsigned row = 1; config.FetchLine("SilverMasks", row, false); ++row) {
    // The amount is divided by the threshold.
    if (config.GetLong(1) > 0) coSilverMasks[config.GetLong(1)] = config.GetString(0);
  }
}

// Compares coordinates, not region pointers, because callers pass regions of units found through
// different reports.
bool SamePlace(const CRegion& a, const CRegion& b) { return a.m_nX == b.m_nX && a.m_nY == b.m_nY && a.m_nZ == b.m_nZ; }

/// The faction's name with its mark, "#" when the report knows none.
std::string FactionName(int faction)
{
  const auto& names = g_poCurrentReport->m_coParteinamen;
  const auto found = names.find(faction);
  // An empty name becomes "#" as well, so the result has at least one character: callers take
  // name[0] as the mark and substr(1) as the bare name.
  return found == names.end() || found->second.empty() ? std::string("#") : found->second;
}

/// A blank when this report's copy of the unit is at least as good and the
/// unit shows itself as what it is, else '!'.
char State(const CEinheit& unit, const std::string& name)
{
  const CEinheit* copy = g_poCurrentReport->SearchUnit(unit.m_nNummer, false);
  const int quality = unit.GetQuality();
  if (!copy || quality == 0 || unit.m_nVerraeter != 0) return '!';
  // With quality 10 against a copy of 5 the result is '!', but under the mark '+' any copy of
  // non-zero quality is enough for the blank.
  return quality <= copy->GetQuality() || (name[0] == '+' && copy->GetQuality() != 0) ? ' ' : '!';
}

/// The race for one person: the configuration's singular, after a prefix with
/// a small first letter ("Schneewolf"). A race the configuration lacks loses
/// its plural's end: "Elfen" two characters, "Zwerge" and "Katzen" one.
std::string Singular(const CEinheit& unit, bool trueRace)
{
  const std::string& bare = trueRace ? unit.m_sWahrerTyp.Get() : unit.m_sTyp;
  const std::string singular = CRasse::Singular(bare);
  if (!singular.empty()) {
    const std::string prefix = unit.TypPrefix();
    return prefix.empty() ? singular : prefix + Latin1ToLower(singular[0]) + singular.substr(1);
  }
  std::string race = unit.PrefixedTyp(trueRace);
  // Tested on the race without its prefix, as a prefix would hide the first letter; the cut itself
  // is made on the prefixed name. The 'K' keeps "Katzen" from losing two characters.
  const bool plainN = !bare.empty() && bare.back() == 'n' && bare[0] != 'K';
  // The min keeps the position from wrapping below zero, where erase would throw: an empty race
  // stays empty.
  race.erase(race.size() - std::min<std::size_t>(plainN ? 2 : 1, race.size()));
  return race;
}

// The true race, where known, takes the place of the shown one. Only a count of exactly 1 takes
// the singular: "1 Elf", but "3 Elfen".
std::string Persons(const CEinheit& unit)
{
  const bool trueRace = !unit.m_sWahrerTyp.empty();
  const std::string race = unit.m_nAnzahl == 1 ? Singular(unit, trueRace) : unit.PrefixedTyp(trueRace);
  return std::to_string(unit.m_nAnzahl) + " " + race;
}

// A region without a name goes by its terrain, so m_poTerrain must be set for those. The z
// coordinate is not printed.
std::string Origin(const CRegion& from)
{
  const std::string& name = from.m_sName.empty() ? from.m_poTerrain->m_sName : from.m_sName;
  return ", aus " + name + " (" + std::to_string(from.m_nX) + "," + std::to_string(from.m_nY) + ")";
}

/// The silver as others see it: the amount only for own units of this turn.
std::string Silver(const CEinheit& unit)
{
  if (unit.m_nSilber == 0) return "";
  if (unit.GetQuality() == kOwnNewest) return std::to_string(unit.m_nSilber) + " Silber";
  if (coSilverMasks.empty()) return unit.m_nSilber < 5000 ? " Silberbeutel" : " Silberkassette";
  // The largest container that the amount fills.
  auto mask = coSilverMasks.upper_bound(unit.m_nSilber);
  // upper_bound finds the first threshold above the amount, so an amount below the smallest
  // threshold has no name and gives no text.
  if (mask == coSilverMasks.begin()) return "";
  --mask;
  // With thresholds 100 and 5000, an amount of 12000 steps back to 5000 and gives "2" and that
  // name; exactly 5000 gives "1".
  return std::to_string(unit.m_nSilber / mask->first) + mask->second;
}

std::string Goods(const CEinheit& unit)
{
  std::string goods = Silver(unit);
  for (const auto& [name, count] : unit.m_coGegenstaende) {
    // Silver() has already dealt with the silver; an item entry would print its count past the
    // masking done there.
    if (IsEqual(name, "Silber")) continue;
    goods += (goods.empty() ? "" : ", ") + std::to_string(count) + " " + name.Get();
  }
  return goods;
}

// Each entry is the name, the level and the days per person in brackets: level 3 with 180 days
// ends in "3[180]".
std::string Talents(const CEinheit& unit)
{
  std::string talents;
  for (const CTalent& talent : unit.m_coTalente) {
    const int days = DaysPerPerson(talent.m_nPunkte, unit.m_nAnzahl);
    talents += (talents.empty() ? "" : ", ") + talent.m_sName.Get() + " " + std::to_string(talent.m_nStufe) + "[" +
               std::to_string(days) + "]";
  }
  return talents;
}

/// Words, then a list whose entries each stay on one line.
void AddList(CLineParts& parts, std::string words, std::string list)
{
  parts.push_back({std::move(words)});
  parts.push_back({std::move(list), CWrapAt::Entries});
}

void AddDetails(CLineParts& parts, const CEinheit& unit)
{
  if (unit.m_nSilber != 0 || !unit.m_coGegenstaende.empty()) AddList(parts, ", hat: ", Goods(unit));
  if (!unit.m_coTalente.empty()) AddList(parts, ", Talente: ", Talents(unit));
  if (!unit.m_sBeschr.empty()) parts.push_back({"; " + FilteredDescription(unit.m_sBeschr, 59)});
}

// Collects the whole line as parts that WrapOut breaks later. The name must still carry its mark,
// which is cut off here; before may be null, and then no origin is given.
CLineParts LineText(const CEinheit& unit, const std::string& name, const CEinheit* before)
{
  const CReport& report = *g_poCurrentReport;
  std::string text = unit.m_sName + " (" + itoan(unit.m_nNummer, report.m_nEBase) + ")";
  // A negative number means that no faction is shown, so neither name nor number is printed.
  if (unit.m_nPartei < 0) {
    text += ", parteigetarnt";
  } else {
    text += std::string(", ") + (unit.m_nVerraeter ? "getarnt als " : "") + name.substr(1) + " (" +
            itoan(unit.m_nPartei, report.m_nPBase) + ")";
  }
  if (unit.m_nVerraeter) text += ", Verr\xE4ter";
  const std::string group = unit.Gruppe();
  if (!group.empty()) text += ", Mitglied in " + group;
  CLineParts parts{{std::move(text)}};
  if (!unit.m_sTyp.empty()) AddList(parts, ", ", Persons(unit));
  if (before && !SamePlace(*before->m_poRegion, *unit.m_poRegion)) parts.push_back({Origin(*before->m_poRegion)});
  // Has to run before AddDetails: while the table is empty, Silver() falls back to its two fixed
  // names.
  ReadSilverMasks();
  if (HasFlag(kFlagDetails)) AddDetails(parts, unit);
  return parts;
}

}  // namespace

void CPravlin::FremdEinheiten(CEinheit* unit, CReport* previous)
{
  const CEinheit* before = previous ? previous->SearchUnit(unit->m_nNummer, false) : nullptr;
  // Under kFlagNewOnly a unit counts as known only if the previous report has it in the same place
  // and under the same faction; without a previous report every unit is written.
  if (HasFlag(kFlagNewOnly) && before && SamePlace(*before->m_poRegion, *unit->m_poRegion) &&
      before->m_nPartei == unit->m_nPartei) {
    return;
  }
  COutput::TPrintf(kTemplateTarget, "\n");
  const std::string name = FactionName(unit->m_nPartei);
  // The prefix is six characters wide, like the "  ;   " passed to WrapOut: faction 0 shows '-',
  // others their mark, and then comes the result of State().
  const std::string prefix = std::string("  ; ") + (unit->m_nPartei == 0 ? '-' : name[0]) + State(*unit, name);
  WrapOut("  ;   ", LineText(*unit, name, before), static_cast<unsigned>(g_nLineSize), prefix);
}

// Lists units that the database holds for this region but the current report lacks.
void CPravlin::ShowInvisibles(CRegion* region, CRegion*, CReport* previous)
{
  const CRegionUnitDB& byRegion = World().UnitsByRegion();
  const auto seen = byRegion.find({region->m_nX, region->m_nY, region->m_nZ});
  const auto& byAge = World().UnitsByAge();
  const auto newest = byAge.find(0);
  if (seen == byRegion.end() || newest == byAge.end()) return;
  bool first = true;
  for (const auto& [number, unit] : seen->second) {
    if (unit->m_nPartei == m_nPartei || g_poCurrentReport->SearchUnit(number, false)) continue;
    const auto best = newest->second.find(number);
    // The newest round must have the unit in this same region; one that it lacks or places
    // elsewhere is left out.
    if (best == newest->second.end() || !SamePlace(*best->second->m_poRegion, *region)) continue;
    if (first) COutput::TWrite(kTemplateTarget, std::string(kUnitSeparator) + " ; Unsichtbare oder getarnte fremde Einheiten:\n");
    first = false;
    FremdEinheiten(unit, previous);
  }
}

void CPravlin::ForeignUnitList(CRegion& region, CReport* previousReport)
{
  // Quiet or sorted-in output ends the whole list, ShowInvisibles included; otherwise one of the
  // two flags for foreign units or details is enough.
  if (HasFlag(kFlagQuiet) || HasFlag(kFlagSortedIn) || !(HasFlag(kFlagForeign) || HasFlag(kFlagDetails))) return;
  bool first = true;
  for (CEinheit* unit : region.m_coEinheitenVec) {
    const CEinheit* before = previousReport ? previousReport->SearchUnit(unit->m_nNummer, false) : nullptr;
    // Covers each case in which FremdEinheiten would return without output, so the heading below
    // is not written for a unit that then stays out.
    if (HasFlag(kFlagNewOnly) && before && SamePlace(*before->m_poRegion, *unit->m_poRegion)) continue;
    if (unit->m_nPartei == m_nPartei) continue;
    if (first) {
      COutput::TWrite(kTemplateTarget, std::string(kUnitSeparator) +
                                           (HasFlag(kFlagNewOnly) ? " ; Neue fremde Einheiten:\n" : " ; Fremde Einheiten:\n"));
    }
    first = false;
    FremdEinheiten(unit, previousReport);
  }
  // Runs even when the loop wrote nothing, and brings its own heading.
  ShowInvisibles(&region, nullptr, previousReport);
}
