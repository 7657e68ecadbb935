// The region block: set-up, unit order, separator and header lines, and the
// region's own units.
#include <algorithm>
#include <cstdlib>
#include <map>

#include "foundation/Flags.h"
#include "foundation/Numbers.h"
#include "foundation/Output.h"
#include "foundation/RunState.h"
#include "foundation/StringDB.h"
#include "foundation/Utility.h"
#include "report/Databases.h"
#include "report/Einheit.h"
#include "report/InselName.h"
#include "report/Region.h"
#include "report/Report.h"
#include "report/World.h"
#include "script/CurrentObjects.h"
#include "script/MetaCommand.h"
#include "template/ContainerGroups.h"
#include "template/Driver.h"
#include "template/Options.h"
#include "template/Pravlin.h"
#include "template/RegionComments.h"
#include "template/RegionTable.h"
#include "template/WrapOut.h"

// Regionspravlin empties this set at the start of each region block, so that its entries last for
// one region only.
std::set<std::string> g_csDupDescrFilter;

namespace {
// Only the call in the initialiser matters; the constant itself is not read. It has to stand below
// the set, because objects of one source file are initialised in the order of their definitions.
[[maybe_unused]] const bool kRunStateKept = KeepRunState(g_csDupDescrFilter);
}  // namespace

namespace {

/// Persons of each faction, summed wide.
using CPersons = std::map<int, long long>;

CPersons PersonsPerFaction(const CRegion* region)
{
  CPersons persons;
  // An unknown region gives an empty map, so the caller finds no earlier count for any faction.
  if (!region) return persons;
  for (const CEinheit* unit : region->m_coEinheitenVec) persons[unit->m_nPartei] += unit->m_nAnzahl;
  return persons;
}

/// ", hat: " and the faction's items, with their changes under "-td".
std::string PoolText(CRegion& region, CRegion* previous, int faction, bool compare)
{
  std::map<std::string, int> pool, before;
  region.AddMaterialpool(faction, pool, true);
  // Without an earlier region the map stays empty, and each item below counts as 0 before.
  if (previous) previous->AddMaterialpool(faction, before, true);
  const std::map<std::string, std::string> names = region.ItemNames(faction);
  std::string text;
  // Walks the present pool only: an item that the faction had earlier and has no longer is not
  // mentioned.
  for (const auto& [key, count] : pool) {
    text += text.empty() ? ", hat: " : ", ";
    auto old = before.find(key);
    const int earlier = old == before.end() ? 0 : old->second;
    // at() throws for an unknown key, so ItemNames must give a name for each item that
    // AddMaterialpool collects for the same faction.
    const std::string& name = names.at(key);
    text += compare && count != earlier ? std::to_string(count) + "(" + SignedChange(count, earlier) + ") " + name
                                        : std::to_string(count) + " " + name;
  }
  return text;
}

void FactionOverview(CRegion& region, CRegion* previous, const CPersons& persons, int own)
{
  // With a single faction present there is nobody to set beside it, so the heading is left out as
  // well.
  if (persons.size() <= 1) return;
  COutput::TWrite(kTemplateTarget, kUnitSeparator);
  // The literal is split because a hex escape takes in all hex digits that follow it, and the "b"
  // would be read as one.
  COutput::TPrintf(kTemplateTarget, " ; Partei\xFC" "bersicht:\n");
  const bool compare = HasFlag(kFlagTalentDiff) && previous;
  // When nothing is compared the map is empty, so the lookups below fail and no change is printed.
  const CPersons earlier = compare ? PersonsPerFaction(previous) : CPersons();
  for (const auto& [faction, count] : persons) {
    if (faction == own) continue;
    COutput::TPrintf(kTemplateTarget, "\n");
    std::string name = g_poCurrentReport->m_coParteinamen[faction];
    if (name.empty()) name = "#";
    const std::string prefix = std::string("  ; ") + (faction == 0 ? '-' : name[0]);
    // A negative number stands for disguised units, which are shown without a name or number.
    std::string text = faction < 0 ? std::string(" parteigetarnt")
                                   : " " + name.substr(1) + " (" + itoan(faction, g_poCurrentReport->m_nPBase) + ")";
    const char* unit = count == 1 ? " Person" : " Personen";
    auto old = earlier.find(faction);
    text += ", " + std::to_string(count);
    // A faction that was not in the region earlier gets no change at its person count, rather than
    // a change from 0.
    if (old != earlier.end() && old->second != count) text += "(" + SignedChange(count, old->second) + ")";
    text += unit;
    if (HasFlag(kFlagMaterialPool)) {
      text += PoolText(region, old != earlier.end() ? previous : nullptr, faction, HasFlag(kFlagTalentDiff));
    }
    WrapOut("  ;   ", text, static_cast<unsigned>(g_nLineSize), prefix, true, CWrapAt::Entries);
  }
}

/// The wage for ECheck: since VERSION 66 the CR's "Lohn" is the peasants'
/// wage, and the faction's units earn less.
int EcheckWage(const CRegion& region, int faction)
{
  const CReport& report = *g_poCurrentReport;
  // Older reports use the region's wage directly, with 10 in place of a missing one: 12 stays 12,
  // and 0 becomes 10. From version 66 on the wage depends on the race in the faction's block.
  if (report.m_nVersion < 66) return region.m_nLohn == 0 ? 10 : region.m_nLohn;
  const auto block = report.m_coParteien.find(faction);
  const std::string race =
      block == report.m_coParteien.end() ? "" : block->second->GetValue("Typ", CValue("")).AsString(false);
  return region.UnitWage(race);
}

bool IsVerdanon() { return IsEqual(g_poCurrentReport->m_sSpiel, "Verdanon"); }

/// The coordinates as the header line gives them: z only outside the main plane.
std::string Coordinates(const CRegion& region)
{
  // For example 3, -2 in plane 0 gives "3,-2", and in plane 1 "3,-2,1".
  std::string coords = std::to_string(region.m_nX) + "," + std::to_string(region.m_nY);
  if (region.m_nZ != 0) coords += "," + std::to_string(region.m_nZ);
  return coords;
}

/// The region's "REGION" line; in "Verdanon" the header is a comment, which
/// no script must write.
CFrame RegionFrame(const CRegion& region)
{
  if (IsVerdanon()) return {nullptr, "Region " + Coordinates(region), "Region"};
  // The lambda copies the three numbers, so the frame does not depend on the region object staying
  // alive.
  const int x = region.m_nX, y = region.m_nY, z = region.m_nZ;
  return {[x, y, z](const std::string& line) { return IsRegionFrame(line, x, y, z); },
          "REGION " + Coordinates(region), "Region"};
}

void HeaderLine(const CRegion& region, int faction)
{
  const bool verdanon = IsVerdanon();
  const char* type = region.GetRegionTypeName().c_str();
  const char* label = region.m_sName.empty() ? type : region.m_sName.c_str();
  // A region without a name gets no blank of its own before the bracket.
  const std::string name = region.m_sName.empty() ? std::string() : region.m_sName + " ";
  const int persons = region.PersonsOf(faction);
  const int silver = region.SilverOf(faction);
  // The world's best copy is used for the island only; name, persons and silver come from the
  // region at hand. If the world has no copy, the region's own island is taken.
  const CRegion* best = BestCopy(World().m_coRDB, {region.m_nX, region.m_nY, region.m_nZ});
  const std::string island = InselName((best ? *best : region).m_nInselSID);
  const std::string isle = island.empty() ? std::string() : "[" + island + "]";
  const std::string coords = Coordinates(region);
  if (!HasFlag(kFlagExtended)) {
    if (verdanon) {
      PrintfWhole(" ; %s (%s)\n", label, coords.c_str());
    } else {
      PrintfWhole(" REGION %s ; %s\n", coords.c_str(), label);
    }
  } else if (region.m_nTyp == RT_SPEZIAL) {
    // A special region is written without its coordinates, even in the REGION line.
    PrintfWhole("%s Astralebene (%s, %d Personen, %d$ Silber)\n", verdanon ? " ;" : " REGION;", type,
                     persons, silver);
  } else if (verdanon) {
    PrintfWhole(" ; %s(%s) (%s, %d Personen, %d$ Silber) %s\n", name.c_str(), coords.c_str(), type, persons,
                silver, isle.c_str());
  } else {
    PrintfWhole(" REGION %s ; %s(%s, %d Personen, %d$ Silber) %s\n", coords.c_str(), name.c_str(), type, persons,
                silver, isle.c_str());
  }
  if (!verdanon) COutput::TPrintf(kTemplateTarget, " ; ECheck Lohn %d\n", EcheckWage(region, faction));
}

}  // namespace

void CPravlin::RegionHead(CRegion& region, const CRegion* previous)
{
  // The ruled separator belongs to the extended template; the plain one gets a single empty line.
  COutput::TPrintf(kTemplateTarget, HasFlag(kFlagExtended)
                                  ? "\n; --------------------------------------------------------------\n\n"
                                  : "\n");
  if (CMetaCommand::ProcExists("CreateRegionHeader")) {
    CValArray header;
    // A script that supplies the header replaces the table and the description as well. HeaderLine
    // is still written first when the script's lines do not bring the region's frame themselves.
    if (m_oFrameHooks.NeedsOwnFrame("CreateRegionHeader", header, RegionFrame(region))) HeaderLine(region, m_nPartei);
    WriteHeaderLines(header, " ");
  } else {
    HeaderLine(region, m_nPartei);
    if (region.m_nTyp != RT_SPEZIAL && HasFlag(kFlagInformation)) RegionInformation(region, previous);
    RegionDescriptionLines(region, m_nPartei);
  }
  RegionCommentLines(region, m_nPartei);
}

void CPravlin::UnitSection(CEinheit& unit, CReport* previousReport)
{
  // An own unit marked as a traitor does not count as own here, so it is shown only where foreign
  // units are sorted in.
  const bool own = unit.m_nPartei == m_nPartei && unit.m_nVerraeter == 0;
  // A negative g_nOnlyGroup means that no group was chosen, and all own units pass.
  if (own && (g_nOnlyGroup < 0 || unit.m_nGruppe == g_nOnlyGroup)) {
    Einheitenpravlin(&unit, previousReport);
  } else if (own || HasFlag(kFlagSortedIn)) {
    // An own unit outside the chosen group shows as a foreign one.
    FremdEinheiten(&unit, previousReport);
  }
}

void CPravlin::Regionspravlin(CRegion* region, CRegion* previous, CReport* previousReport)
{
  g_csDupDescrFilter.clear();
  g_poCurrentRegion = m_poRegion = region;
  if (HasFlag(kFlagSortBuildings) || HasFlag(kFlagSortTalents) || HasFlag(kFlagSortPrivate)) {
    // Sorts the region's own vector in place, so whatever walks the units afterwards sees the new
    // order. Being stable, the sort leaves units that compare equal in their former order.
    if (std::vector<CEinheit*>* units = region->m_coEinheitenVec.Existing())
      std::stable_sort(units->begin(), units->end(), CEinheitenSorter());
  }
  CPersons persons;
  CContainerGroups groups(*this, *region);
  // The header is written on reaching the first unit, so a region without units gets none.
  bool headerWritten = false;
  for (CEinheit* unit : region->m_coEinheitenVec) {
    // Counted before the quiet check, because the faction overview below needs the persons even
    // when the units themselves are not written.
    persons[unit->m_nPartei] += unit->m_nAnzahl;
    if (!headerWritten) RegionHead(*region, previous);
    headerWritten = true;
    if (HasFlag(kFlagQuiet)) continue;
    // Must come before the unit is written, so that the group's lines stand above it.
    if (HasFlag(kFlagSortBuildings)) groups.Enter(*unit);
    UnitSection(*unit, previousReport);
  }
  if (HasFlag(kFlagSortedIn)) ShowInvisibles(region, previous, previousReport);
  // Comes after the loop, once every unit of the region has had its turn to enter a group.
  if (HasFlag(kFlagSortBuildings)) groups.Leftovers();
  ForeignUnitList(*region, previousReport);
  if (HasFlag(kFlagOverview)) FactionOverview(*region, previous, persons, m_nPartei);
  WriteCommentLines(region->m_coEndOutput, " ; ");
}
