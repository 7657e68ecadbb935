// The unit block: hints, header line and the comment lines about an own unit.
#include <map>
#include <string>
#include <string_view>

#include "foundation/ConfigFile.h"
#include "foundation/Flags.h"
#include "foundation/Numbers.h"
#include "foundation/Output.h"
#include "foundation/RunState.h"
#include "foundation/Utility.h"
#include "report/Bauwerk.h"
#include "report/Einheit.h"
#include "report/GameData.h"
#include "report/Message.h"
#include "report/Region.h"
#include "report/Report.h"
#include "report/Schiff.h"
#include "script/CurrentObjects.h"
#include "script/MetaCommand.h"
#include "template/DescriptionFilter.h"
#include "template/FrameLines.h"
#include "template/Options.h"
#include "template/Pravlin.h"
#include "template/WrapOut.h"

namespace {

// Combat status number to the name that the configuration gives it; KampfStatus fills it on its
// first call.
std::map<int, std::string> csKampfStatiMap;
bool bReadKampfStati = false;

// The map and its flag go together: a flag left true over an emptied map would keep KampfStatus
// from reading the names again.
[[maybe_unused]] const bool kRunStateKept = KeepRunState(csKampfStatiMap, bReadKampfStati);

// With the first prefix empty, WrapOut puts "  ; " before the first line as well as before the
// wrapped ones.
void Comment(const std::string& text) { WrapOut("  ; ", text, static_cast<unsigned>(g_nLineSize), ""); }

/// A comment that lists entries ("Stangenwaffen 3 [180]", "2 Schwert"): each stays on one line.
void ListComment(const std::string& text)
{
  WrapOut("  ; ", text, static_cast<unsigned>(g_nLineSize), "", true, CWrapAt::Entries);
}

/// Appends item to the comma-separated list in place: a unit may carry
/// hundreds of thousands of entries, and a copy of the list per entry
/// would make the line quadratic.
void Join(std::string& list, std::string_view item)
{
  if (!list.empty()) list += ", ";
  list += item;
}

// A name from the configuration wins over the built-in ones. Without one, the report's flag picks
// the table, and the same number can mean different things: 2 is "hinten" in the newer table but
// "kämpft nicht" in the older. A number outside the table gives "unbekannt". A configured name is
// returned as a pointer into the map, so it lasts no longer than its entry stays unchanged.
const char* KampfStatus(int status, const CReport* report)
{
  if (!bReadKampfStati) {
    // Set before the reading, so that a configuration without such rows is not opened again for
    // the next unit.
    bReadKampfStati = true;
    CConfigFile config(g_sConfigPathName);
    // Rows count from 1 until a fetch fails. Column 1 holds the number and column 0 the name; a
    // later row with the same number replaces the earlier one.
    for (unsigned row = 1; config.FetchLine("Kampfstatus", row, false); ++row) {
      csKampfStatiMap[static_cast<int>(config.GetLong(1))] = config.GetString(0);
    }
  }
  auto named = csKampfStatiMap.find(status);
  if (named != csKampfStatiMap.end()) return named->second.c_str();
  static const char* const kNewer[] = {"aggressiv", "vorne", "hinten", "defensiv", "k\xE4mpft nicht", "flieht"};
  static const char* const kOlder[] = {"vorne", "hinten", "k\xE4mpft nicht", "flieht"};
  if (ReportHas(report, kFlagNewCombatStatus)) return status >= 0 && status < 6 ? kNewer[status] : "unbekannt";
  return status >= 0 && status < 4 ? kOlder[status] : "unbekannt";
}

/// The hints in the order and form that the game's order checker reads after
/// the silver: ",U<upkeep>", ",I", ",S<ship>" or ",s<ship>"; the building's
/// place follows, which the checker leaves alone.
std::string Hints(const CEinheit& unit, CRegion& region, const CReport& report)
{
  std::string hints;
  const CBauwerk* building = unit.m_nBurg == 0 ? nullptr : region.GetBuilding(unit.m_nBurg);
  int capacity = 0;
  bool owner = false;
  if (building) {
    // A building type that gives no capacity, or 0, takes the building's size instead.
    capacity = CBuildingInfo::Lookup(building->XTyp())->GetValue("kapazitaet", CValue(0)).m_nValue;
    if (capacity == 0) capacity = building->m_nGroesse;
    // Where the building names no owner (0), the unit in the first position counts as the owner.
    // The upkeep hint goes to the owner alone, so it appears at one unit and not at each one
    // inside.
    owner = building->m_nBesitzer == unit.m_nNummer || (building->m_nBesitzer == 0 && unit.m_nPosition == 1);
    if (owner && building->m_nUnterhalt != 0) hints += ",U" + std::to_string(building->m_nUnterhalt);
  }
  const CRasse* race = CRasse::Lookup(unit.TrueTyp());
  // The shown type decides for "Untote", the true race for the rest. A race without upkeep needs a
  // weight other than 0 as well, so one that has neither value gets no ",I".
  if (IsEqual(unit.m_sTyp, "Untote") || (race->GetValue("Unterhalt", CValue(0)).m_nValue == 0 &&
                                         race->GetValue("Gewicht", CValue(0)).m_nValue != 0)) {
    hints += ",I";
  }
  if (unit.m_nSchiff != 0) {
    // A ship that the region does not hold still gives a hint, with the small "s".
    const CSchiff* ship = region.GetShip(unit.m_nSchiff);
    hints += std::string(",") + (ship && ship->m_nKapitaen == unit.m_nNummer ? 'S' : 's') +
             itoan(unit.m_nSchiff, report.m_nBBase);
  }
  // The owner in position 1 of a building for 20 gets ",B:" with the building's number and
  // "(1/20)"; others inside get "b". If the region does not hold the building, owner and capacity
  // keep their start values, which gives "b" and a capacity of 0.
  if (unit.m_nBurg != 0 && HasFlag(kFlagExtended)) {
    hints += std::string(",") + (owner ? 'B' : 'b') + ":" + itoan(unit.m_nBurg, report.m_nBBase) + "(" +
             std::to_string(unit.m_nPosition) + "/" + std::to_string(capacity) + ")";
  }
  return hints;
}

// Builds one entry of the talent list, with changes against the earlier unit if there is one. A
// unit that hides at level 2 with a talent level of 5 reads "Tarnung 2/5"; a negative m_nTarnung
// leaves out the "2/".
std::string TalentText(const CTalent& talent, const CEinheit& unit, const CEinheit* before)
{
  std::string text = talent.m_sName.Get() + " ";
  if (unit.m_nTarnung >= 0 && IsEqual(talent.m_sName, "Tarnung")) text += std::to_string(unit.m_nTarnung) + "/";
  text += std::to_string(talent.m_nStufe);
  if (ReportHas(unit.GetReport(), kFlagNoTalentPoints)) {
    // Without an earlier unit the present level stands in for the old one, so no change is
    // written.
    const int level = before ? before->GetValue(talent.m_sName, "Stufe").m_nValue : talent.m_nStufe;
    if (level != talent.m_nStufe) text += " (" + SignedChange(talent.m_nStufe, level) + ")";
  } else {
    // Days are compared per person, each turn's points with that turn's own head count; dividing
    // both by today's count would show a false change whenever the unit has grown or shrunk.
    const int days = DaysPerPerson(talent.m_nPunkte, unit.m_nAnzahl);
    const int earlier =
        before ? DaysPerPerson(before->GetValue(talent.m_sName, "Tage").m_nValue, before->m_nAnzahl) : days;
    text += " [" + std::to_string(days) + (earlier != days ? "(" + SignedChange(days, earlier) + ")" : "") + "]";
  }
  // Aura has no line of its own and hangs on the magic talent: 12 of at most 40, both unchanged,
  // adds ", Aura 12 [40]". A change follows directly after the value it belongs to.
  if (IsEqual(talent.m_sName, "Magie") && unit.m_nAuramax > 0) {
    text += ", Aura " + std::to_string(unit.m_nAura);
    if (before && before->m_nAura != unit.m_nAura) text += "(" + SignedChange(unit.m_nAura, before->m_nAura) + ")";
    text += " [" + std::to_string(unit.m_nAuramax);
    if (before && before->m_nAuramax != unit.m_nAuramax) {
      text += "(" + SignedChange(unit.m_nAuramax, before->m_nAuramax) + ")";
    }
    text += "]";
  }
  return text;
}

// The hints follow the silver without a space, as in "[5,120$,I]" for five persons with 120
// silver. The short form ends there; the extended one starts with an empty line and adds type,
// states and combat status.
void HeaderLine(const CEinheit& unit, const std::string& hints, const CReport& report)
{
  const std::string number = itoan(unit.m_nNummer, report.m_nEBase);
  if (!HasFlag(kFlagExtended)) {
    PrintfWhole("  EINHEIT %s;  %s [%d,%d$%s]\n", number.c_str(), unit.m_sName.c_str(),
                     unit.m_nAnzahl, unit.m_nSilber, hints.c_str());
    return;
  }
  // The strings built in these arguments live until the call is done. Moving a c_str() of one into
  // a variable before the call would leave a dangling pointer.
  PrintfWhole("\n  EINHEIT %s;  %s [%d,%d$%s] %s%s%s%s%s%s\n", number.c_str(), unit.m_sName.c_str(),
                   unit.m_nAnzahl, unit.m_nSilber, hints.c_str(),
                   unit.m_sWahrerTyp.empty() ? "" : (unit.m_sTyp.Get() + ", ").c_str(),
                   unit.m_nParteitarnung ? "parteigetarnt, " : "", unit.m_nBewacht ? "bewacht, " : "",
                   unit.m_sHp.empty() ? "" : (unit.m_sHp.Get().Get() + ", ").c_str(), KampfStatus(unit.m_nKampfstatus, unit.GetReport()),
                   unit.m_nHunger ? ", hungert" : "");
  if (unit.m_nAnderePartei != 0) {
    const CReport* holder = unit.GetReport();
    // The disguise's name comes from the report that holds the unit, and from the current report
    // if the unit has none; the number is written in the current report's base either way.
    const std::string shown = WithoutMark((holder ? holder : &report)->Parteiname(unit.m_nAnderePartei));
    PrintfWhole("  ; Verkleidet als %s (%s)\n", shown.c_str(),
                     itoan(unit.m_nAnderePartei, report.m_nPBase).c_str());
  }
  if (unit.m_nVerraeter) COutput::TPrintf(kTemplateTarget, "  ; VERR\xC4TER!\n");
}

void Description(const CEinheit& unit)
{
  if (!unit.m_sBeschr.empty()) Comment(FilteredDescription(unit.m_sBeschr, 60));
}

// Writes a line for the ship's captain under the extended flag and nothing for other units. On
// land a coast from 0 to 5 indexes the directions, 0 being "Nordwesten"; any other value means
// that the ship may leave in any direction.
void ShipCommand(const CEinheit& unit, CRegion& region, const CReport& report)
{
  const CSchiff* ship = unit.m_nSchiff != 0 ? region.GetShip(unit.m_nSchiff) : nullptr;
  if (!ship || ship->m_nKapitaen != unit.m_nNummer || !HasFlag(kFlagExtended)) return;
  static const char* const kDirections[] = {"Nordwesten", "Nordosten", "Osten", "Suedosten", "Suedwesten", "Westen"};
  std::string place = "auf offener See";
  if (region.m_poTerrain->m_bLand) {
    place = ship->m_nKueste >= 0 && ship->m_nKueste < 6
                ? std::string(", auslaufen nach ") + kDirections[ship->m_nKueste]
                : std::string(", Ablegerichtung beliebig");
  }
  Comment("Kapitaen von " + ship->m_sName + " (" + itoan(ship->m_nNummer, report.m_nBBase) + ") " + place);
}

void Messages(const CEinheit& unit)
{
  const unsigned width = static_cast<unsigned>(g_nLineSize);
  // Both kinds continue under the same indent; "> " on the first line tells a message from a plain
  // line.
  for (const std::string& line : unit.m_coBotschaften) WrapOut("  ;   ", line, width, "  ; ");
  for (const auto& message : unit.m_coMessages) WrapOut("  ;   ", message->Render(), width, "  ; > ");
}

// Spells, combat spells and talents each get a list of their own, and an empty list writes no
// line. A null before leaves the changes out of the talent entries.
void Talents(const CEinheit& unit, const CEinheit* before)
{
  std::string spells;
  for (const std::string& spell : unit.m_coSprueche) Join(spells, spell);
  if (!spells.empty()) ListComment("Spr\xFC" "che: " + spells);
  std::string combat;
  for (const auto& block : unit.m_coKampfzauber) {
    Join(combat, block->GetValue("name", CValue("")).AsString(true) + " " +
                     std::to_string(block->GetValue("level", CValue(0)).m_nValue));
  }
  if (!combat.empty()) ListComment("Kampfzauber: " + combat);
  std::string talents;
  for (const CTalent& talent : unit.m_coTalente) Join(talents, TalentText(talent, unit, before));
  if (!talents.empty()) ListComment(talents);
}

void Items(const CEinheit& unit)
{
  std::string items;
  for (const auto& [name, count] : unit.m_coGegenstaende) {
    // Silver is skipped because the header line already shows the unit's amount.
    if (!IsEqual(name, "Silber")) Join(items, std::to_string(count) + " " + name.Get());
  }
  if (!items.empty()) ListComment(items);
}

}  // namespace

// Writes one unit: hints first, since both forms of the header need them, then the header, the
// comment lines that the flags ask for, and the orders last. g_poCurrentReport and m_poRegion must
// be set before the call, as both are used without a check. Without a previous report, or when the
// unit is not found in it, no changes are shown.
void CPravlin::Einheitenpravlin(CEinheit* unit, CReport* previous)
{
  m_poEinheit = g_poCurrentUnit = unit;
  const CEinheit* before = previous ? previous->SearchUnit(unit->m_nNummer, false) : nullptr;
  const CReport& report = *g_poCurrentReport;
  const std::string hints = Hints(*unit, *m_poRegion, report);
  // A script procedure of this name takes over the whole block above the orders: none of the
  // comment lines further down are written then, whatever the flags say.
  if (CMetaCommand::ProcExists("CreateUnitHeader")) {
    CValArray header;
    const int number = unit->m_nNummer;
    const int base = report.m_nEBase;
    // Number and base are captured by value, so the test does not depend on the unit or the
    // report.
    const CFrame frame{[number, base](const std::string& line) { return IsUnitFrame(line, number, base); },
                       "EINHEIT " + itoan(number, base), "Einheit"};
    // The built-in header goes out ahead of the script's lines, so that the "EINHEIT" line stands
    // before them and the orders.
    if (m_oFrameHooks.NeedsOwnFrame("CreateUnitHeader", header, frame)) HeaderLine(*unit, hints, report);
    WriteHeaderLines(header, "  ");
    OrderLines(*unit);
    return;
  }
  HeaderLine(*unit, hints, report);
  const bool extended = HasFlag(kFlagExtended);
  const std::string group = unit->Gruppe();
  if (!group.empty() && extended) WrapOut("  ; In Gruppe: ", group, static_cast<unsigned>(g_nLineSize), "");
  if (extended && unit->GetValue("hero", "").m_nValue != 0) COutput::TPrintf(kTemplateTarget, "  ; Heldenstatus!\n");
  // Unlike the group and hero lines, this one does not depend on the extended flag.
  if (unit->GetValue("unaided", "").m_nValue != 0) COutput::TPrintf(kTemplateTarget, "  ; Bekommt im Kampf keine Hilfe!\n");
  if (HasFlag(kFlagDescriptions)) Description(*unit);
  if (HasFlag(kFlagCapacities)) unit->Kapazitaeten(kTemplateTarget);
  ShipCommand(*unit, *m_poRegion, report);
  if (HasFlag(kFlagPrivate) && !unit->m_sPrivat.empty()) Comment("Privat: " + unit->m_sPrivat.Get());
  if (extended) {
    for (const std::string& effect : unit->m_coEffects) Comment(effect);
  }
  if (HasFlag(kFlagMessages)) Messages(*unit);
  // Passing null turns off the changes while the talents themselves are still listed.
  if (HasFlag(kFlagTalents)) Talents(*unit, HasFlag(kFlagTalentDiff) ? before : nullptr);
  if (HasFlag(kFlagItems)) Items(*unit);
  OrderLines(*unit);
}
