// The unit accessor: which copies of a unit a path names, and its
// attributes, with the writable lines of its output-line array.

#include <algorithm>
#include <cstddef>
#include <string>

#include <fmt/format.h>

#include "foundation/Flags.h"
#include "foundation/Utility.h"
#include "report/Databases.h"
#include "report/Einheit.h"
#include "report/Region.h"
#include "report/Report.h"
#include "report/World.h"
#include "script/CurrentObjects.h"
#include "script/Objects.h"
#include "script/ObjectsShared.h"

using namespace objects;

namespace {

/// GetQuality of a unit of the report's own faction seen in the newest turn.
constexpr int kOwnNewest = 10;

double Capacity(const CEinheit& unit, bool free, bool riding)
{
  double ride = 0, rideFree = 0, walk = 0, walkFree = 0;
  int rideSurplus = 0, walkSurplus = 0;
  unit.CalcKapazitaeten(ride, rideFree, rideSurplus, walk, walkFree, walkSurplus);
  if (riding) return free ? rideFree : ride;
  return free ? walkFree : walk;
}

/// "kap" and "frei" with "reiten" or "gehen"; nothing for other parts.
std::optional<CValue> CapacityValue(const CEinheit& unit, const CObjectPart* attribute)
{
  const bool free = Is(attribute, "frei");
  if (!free && !Is(attribute, "kap")) return std::nullopt;
  const CObjectPart* sub = attribute->m_poNext;
  if (Is(sub, "reiten") || Is(sub, "gehen")) return CValue(Capacity(unit, free, Is(sub, "reiten")));
  return std::nullopt;
}

CValue RegionAround(CEinheit& unit, CObjectPart* attribute)
{
  if (attribute->m_coIndex.size() != 2) return Error("Falsche Indizierung in 'unit.region[dx,dy]'");
  const CRegion* region = unit.m_poRegion;
  if (!region) return CValue(0);
  const CRegionKey key = CRegionKey{region->m_nX, region->m_nY, region->m_nZ}.Moved(
      attribute->m_coIndex[0].m_nValue, attribute->m_coIndex[1].m_nValue);
  return WithHead("REGION", {CValue(key.x), CValue(key.y), CValue(key.z)}, attribute->m_poNext, DoRegion);
}

std::optional<CValue> CombatSpells(CEinheit& unit, CObjectPart* attribute)
{
  const auto& spells = unit.m_coKampfzauber;
  CObjectPart* sub = attribute->m_poNext;
  if (attribute->m_coIndex.empty()) {
    if (IsSize(sub)) return CValue(static_cast<int>(spells.size()));
    return std::nullopt;
  }
  if (attribute->m_coIndex.size() != 1 || !sub) return std::nullopt;
  if (!OneIndexIn(attribute, spells.size())) return CValue(0);
  const CBlockBase& spell = *spells[Index(attribute)];
  if (Is(sub, "key")) return sub->m_coIndex.empty() ? CValue(0) : spell.m_oKey1.Value();
  return spell.GetValue(sub->m_sName, CValue(0));
}

/// "talente" with a talent's name: its points, level or third number by the
/// name's index.
CValue TalentByName(const CEinheit& unit, const CObjectPart* sub)
{
  // No talent holds a fourth number, so such an index is a mistake for every unit.
  const int which = sub->m_coIndex.empty() ? 0 : sub->m_coIndex[0].m_nValue;
  if (sub->m_coIndex.size() > 1 || which < 0 || which > 2)
    return Error(fmt::format("Falsche Indizierung in 'unit.talente.{}[idx]'", sub->m_sName));
  for (const CTalent& talent : unit.m_coTalente) {
    if (!IsEqual(talent.m_sName, sub->m_sName.c_str())) continue;
    const int CTalent::*const numbers[] = {&CTalent::m_nPunkte, &CTalent::m_nStufe, &CTalent::m_nDritte};
    return CValue(talent.*numbers[which]);
  }
  return CValue(0);
}

CValue TalentPart(const CEinheit& unit, const CTalent& talent, const CObjectPart* sub)
{
  if (Is(sub, "name")) return CValue(talent.m_sName);
  if (Is(sub, "tage")) return unit.GetValue(talent.m_sName, "tage");
  if (Is(sub, "stufe")) return CValue(talent.m_nStufe);
  if (Is(sub, "mod")) return ReportHas(unit.GetReport(), kFlagNoTalentPoints) ? unit.GetValue(talent.m_sName, "mod") : CValue();
  return CValue(talent.m_nPunkte);  // "punkte": the points, as by the talent's name
}

std::optional<CValue> Talents(CEinheit& unit, CObjectPart* attribute)
{
  const std::vector<CTalent>& talents = unit.m_coTalente;
  CObjectPart* sub = attribute->m_poNext;
  if (!sub) return std::nullopt;
  if (attribute->m_coIndex.empty()) {
    if (IsSize(sub)) return CValue(static_cast<int>(talents.size()));
    if (!sub->m_poNext) return TalentByName(unit, sub);
  }
  const bool listed = Is(sub, "name") || Is(sub, "tage") || Is(sub, "stufe") || Is(sub, "mod") || Is(sub, "punkte");
  if (listed) {
    if (!OneIndexIn(attribute, talents.size())) return Error("Falsche Indizierung in 'unit.talente[idx]'");
    return TalentPart(unit, talents[Index(attribute)], sub);
  }
  if (attribute->m_coIndex.size() == 1) return Error("Unbekanntes Subattribut fuer 'unit.talente'");
  return std::nullopt;
}

std::optional<CValue> Items(CEinheit& unit, CObjectPart* attribute)
{
  const auto& items = unit.m_coGegenstaende;
  CObjectPart* sub = attribute->m_poNext;
  if (!sub) return std::nullopt;
  if (attribute->m_coIndex.empty() && IsSize(sub)) return CValue(static_cast<int>(items.size()));
  if (Is(sub, "name") || Is(sub, "anzahl")) {
    if (!OneIndexIn(attribute, items.size())) return Error("Falsche Indizierung in 'unit.gegenstaende[idx]'");
    const auto& [name, count] = items[Index(attribute)];
    return Is(sub, "name") ? CValue(name) : CValue(count);
  }
  if (attribute->m_coIndex.size() == 1) return Error("Unbekanntes Subattribut fuer 'unit.gegenstaende'");
  return std::nullopt;
}

const char* const kOutputIndex = "Falsche Indizierung in 'unit.output[idx]'";

/// The whole output-line array as the place of an assignment: it takes
/// arrays only.
CExpression::CPlace OutputArray(CEinheit& unit)
{
  return [&unit](const CValue& value) -> const char* {
    CValArray& lines = unit.m_coOutput.Make();
    // The array keeps its type: a value of another type gets back an error object, not the array.
    if (&(lines = value) != &lines) return CExpression::kIncompatibleTypes;
    lines.m_bModified = true;
    return nullptr;
  };
}

/// Line i of the output-line array as the place of an assignment; a line
/// that was new when the path named it is made then at i, before the lines
/// that the right side appended meanwhile.
CExpression::CPlace OutputLine(CEinheit& unit, std::size_t i, bool added)
{
  return [&unit, i, added](const CValue& value) -> const char* {
    CValArray& lines = unit.m_coOutput.Make();
    CValueVector& elements = *lines.GetArray();
    // The right side may have emptied the array.
    if (i > elements.size() || (!added && i == elements.size())) return kOutputIndex;
    if (added) {
      lines.push_back(CValue(""));
      std::rotate(elements.begin() + static_cast<std::ptrdiff_t>(i), elements.end() - 1, elements.end());
    }
    lines.m_bModified = true;
    elements[i] = value;
    return nullptr;
  };
}

/// The output-line array: its size, a copy of a line, a reference to the
/// whole array, which marks it changed; in an assignment the place of the
/// array or of a line, a new one at the end included. Only what is written
/// makes the unit's array.
std::optional<CValue> Output(CEinheit& unit, CObjectPart* attribute)
{
  const CValArray& read = unit.m_coOutput;
  const std::size_t count = static_cast<std::size_t>(read.Size());
  if (attribute->m_coIndex.empty()) {
    if (IsSize(attribute->m_poNext)) return CValue(static_cast<int>(count));
    if (attribute->m_poNext) return std::nullopt;
    if (CExpression::m_bAssign) {
      CExpression::m_oPlace = OutputArray(unit);
      return CValue();
    }
    CValArray& lines = unit.m_coOutput.Make();
    lines.m_bModified = true;
    return CValue(lines, true);
  }
  if (attribute->m_poNext) return std::nullopt;
  if (attribute->m_coIndex.size() != 1) return Error(kOutputIndex);
  const int i = Index(attribute);
  if (!CExpression::m_bAssign) {
    if (!OneIndexIn(attribute, count)) return Error(kOutputIndex);
    return read.GetAt(CValue(i));
  }
  if (i < 0 || static_cast<std::size_t>(i) > count) return Error(kOutputIndex);
  CExpression::m_oPlace = OutputLine(unit, static_cast<std::size_t>(i), static_cast<std::size_t>(i) == count);
  return CValue();
}

std::optional<CValue> Group(CEinheit& unit, CObjectPart* attribute)
{
  if (!attribute->m_coIndex.empty()) return std::nullopt;
  const std::shared_ptr<CBlockBase> group = unit.GetGruppe();
  if (!attribute->m_poNext) return CValue(group ? 1 : 0);
  if (!group) return Error("Es existiert kein Subobjekt 'unit.gruppe'");
  return _DoGruppe(attribute->m_poNext, group);
}

/// The attributes that answer whatever index or part follows them.
struct CFieldRow {
  const char* name;
  CValue (*value)(const CEinheit& unit);
};

int Coordinate(const CEinheit& unit, int CRegion::*field) { return unit.m_poRegion ? unit.m_poRegion->*field : 0; }

const CFieldRow kFieldRows[] = {
    {"Nummer", [](const CEinheit& u) { return CValue::NumberText(u.m_nNummer, UnitBase()); }},
    {"Typ", [](const CEinheit& u) { return CValue(u.m_sTyp); }},
    {"WahrerTyp", [](const CEinheit& u) { return CValue(u.m_sWahrerTyp); }},
    {"Name", [](const CEinheit& u) { return CValue(u.m_sName); }},
    {"Gewicht", [](const CEinheit& u) { return CValue(u.Gewicht()); }},
    {"hp", [](const CEinheit& u) { return CValue(u.m_sHp.Get().Get()); }},
    {"Runde", [](const CEinheit& u) { return CValue(Coordinate(u, &CRegion::m_nRunde)); }},
    {"X", [](const CEinheit& u) { return CValue(Coordinate(u, &CRegion::m_nX)); }},
    {"Y", [](const CEinheit& u) { return CValue(Coordinate(u, &CRegion::m_nY)); }},
    {"Z", [](const CEinheit& u) { return CValue(Coordinate(u, &CRegion::m_nZ)); }},
};

/// The attributes whose forms not their own go on to the unit's values.
struct CListRow {
  const char* name;
  std::optional<CValue> (*value)(CEinheit& unit, CObjectPart* attribute);
};

const CListRow kListRows[] = {
    {"kap", [](CEinheit& u, CObjectPart* a) { return CapacityValue(u, a); }},
    {"frei", [](CEinheit& u, CObjectPart* a) { return CapacityValue(u, a); }},
    {"kampfzauber", CombatSpells},
    {"talente", Talents},
    {"COMMANDS",
     [](CEinheit& u, CObjectPart* a) {
       return ListValue(
           a, static_cast<std::size_t>(u.m_coCommands.Get().Size()), [&u](std::size_t i) { return u.m_coCommands.Get().GetAt(CValue(static_cast<int>(i))); },
           "Falsche Indizierung in 'unit.commands[idx]'");
     }},
    {"OUTPUT", Output},
    {"EFFECTS",
     [](CEinheit& u, CObjectPart* a) { return ListValue(a, u.m_coEffects, "Falsche Indizierung in 'unit.effects[idx]'"); }},
    {"EINHEITSBOTSCHAFTEN",
     [](CEinheit& u, CObjectPart* a) {
       return ListValue(a, u.m_coBotschaften, "Falsche Indizierung in 'unit.einheitsbotschaften[idx]'");
     }},
    {"GRUPPE", Group},
    {"GEGENSTAENDE", Items},
};

/// The unit's values by name, with "Tage" or "Stufe" of a talent.
CValue UnitValue(CEinheit& unit, CObjectPart* attribute)
{
  CObjectPart* sub = attribute->m_poNext;
  if (attribute->m_coIndex.empty()) {
    if (!sub) return unit.GetValue(attribute->m_sName, "");
    if (!sub->m_poNext && (Is(sub, "Tage") || Is(sub, "Stufe"))) return unit.GetValue(attribute->m_sName, sub->m_sName);
  }
  return Generic(&unit, attribute);
}

}  // namespace

CValue DoUnit(CObjectPart* object)
{
  if (object->m_coIndex.size() > 1) return Error("Objekt UNIT unterstuetzt nur einen Index");
  if (object->m_coIndex.empty()) return _DoUnit(object, g_poCurrentUnit, g_poCurrentUnit);
  // Read in the current report's base: the base flag tells only of the CR read last.
  const int number = NumberOf(object->m_coIndex[0], UnitBase());
  CEinheit* own = g_poCurrentReport ? g_poCurrentReport->SearchUnit(number, false) : nullptr;
  if (own && own->GetQuality() == kOwnNewest) return _DoUnit(object, own, own);
  if (const auto found = World().m_coEDB.find(number); found != World().m_coEDB.end())
    return _DoUnit(object, own ? own : found->second, found->second);
  return _DoUnit(object, own, own);
}

CValue _DoUnit(CObjectPart* object, CEinheit* unit, CEinheit* best)
{
  CObjectPart* attribute = object->m_poNext;
  if (!attribute) return CValue(unit ? 1 : 0);
  if (!unit) return Error(object->m_coIndex.empty() ? "Objekt UNIT ausserhalb gueltigen Kontextes" : "Falsche Indizierung fuer Objekt UNIT");
  if (!best) return Error("Unbekannte Einheitennummer");
  const std::string& name = attribute->m_sName;
  for (const CFieldRow& row : kFieldRows)
    if (IsEqual(name, row.name)) return row.value(*best);
  if (IsEqual(name, "Region")) return RegionAround(*best, attribute);
  for (const CListRow& row : kListRows)
    if (IsEqual(name, row.name))
      if (std::optional<CValue> value = row.value(*best, attribute)) return *value;
  return UnitValue(*best, attribute);
}

bool IsUnitAccessorName(const std::string& name)
{
  for (const CFieldRow& row : kFieldRows)
    if (IsEqual(name, row.name)) return true;
  for (const CListRow& row : kListRows)
    if (IsEqual(name, row.name)) return true;
  return IsEqual(name, "Region") || CEinheit::IsFieldName(name);
}
