// The accessors of ships and buildings: the current one or one by number,
// from the current report's index, else from the region.

#include <string>

#include "foundation/Numbers.h"
#include "foundation/Utility.h"
#include "report/Bauwerk.h"
#include "report/GameData.h"
#include "report/Region.h"
#include "report/Report.h"
#include "report/Schiff.h"
#include "script/CurrentObjects.h"
#include "script/Objects.h"
#include "script/ObjectsShared.h"

using namespace objects;

namespace {

// The table entries are lambdas without captures, which convert to this plain function pointer.
template <typename Object>
struct CFieldRow {
  const char* name;
  CValue (*value)(const Object& object);
};

// Goes out as text in the unit base, not as a plain number.
CValue UnitNumber(int number) { return CValue::NumberText(number, UnitBase()); }

/// The reader keeps the block's "Partei" tag as a number: it reads as a unit's does.
CValue FactionNumber(int number) { return CValue::NumberText(number, FactionBase()); }

// Attribute takes the first row whose name matches, and IsShipAccessorName reads the same table,
// so a new row is known to both. MaxLadung answers the stored value only if m_bHasLadung is set,
// else Kapazitaet().
const CFieldRow<CSchiff> kShipRows[] = {
    {"Nummer", [](const CSchiff& s) { return CValue::NumberText(s.m_nNummer, ObjectBase()); }},
    {"Typ", [](const CSchiff& s) { return CValue(s.m_sTyp); }},
    {"Name", [](const CSchiff& s) { return CValue(s.m_sName); }},
    {"Kapitaen", [](const CSchiff& s) { return UnitNumber(s.m_nKapitaen); }},
    {"Partei", [](const CSchiff& s) { return FactionNumber(s.m_nPartei); }},
    {"Kueste", [](const CSchiff& s) { return CValue(s.m_nKueste); }},
    {"Anzahl", [](const CSchiff& s) { return CValue(s.m_nAnzahl); }},
    {"Schaden", [](const CSchiff& s) { return CValue(s.m_nSchaden); }},
    {"Prozent", [](const CSchiff& s) { return CValue(s.m_nProzent); }},
    {"Ladung", [](const CSchiff& s) { return CValue(s.m_nLadung); }},
    {"MaxLadung", [](const CSchiff& s) { return CValue(s.m_bHasLadung ? s.m_nMaxLadung : s.Kapazitaet()); }},
    {"MaxGroesse", [](const CSchiff& s) { return CValue(s.MaxHolz()); }},
    {"Kapazitaet", [](const CSchiff& s) { return CValue(s.Kapazitaet()); }},
    {"Insassen", [](const CSchiff& s) { return CValue(s.m_nInsassen); }},
    {"Beschr", [](const CSchiff& s) { return CValue(s.m_sBeschr); }},
};

/// The castle bonus of a castle type, else 0.
int Bonus(const CBauwerk& building)
{
  const CBurgInfo* castle = CBurgInfo::Lookup(building.m_sTyp);
  // A type counts as a castle if it is "Burg" or if its entry has a Groesse other than 0; a Bonus
  // on other types is ignored.
  const bool isCastle = IsEqual(building.m_sTyp, "Burg") || castle->GetValue("Groesse", CValue(0)).m_nValue != 0;
  return isCastle ? castle->GetValue("Bonus", CValue(0)).m_nValue : 0;
}

// Serves Attribute and IsBuildingAccessorName alike. Bonus is worked out from the type at each
// read; the other rows read fields of the building.
const CFieldRow<CBauwerk> kBuildingRows[] = {
    {"Nummer", [](const CBauwerk& b) { return CValue::NumberText(b.m_nNummer, ObjectBase()); }},
    {"Typ", [](const CBauwerk& b) { return CValue(b.m_sTyp); }},
    {"Name", [](const CBauwerk& b) { return CValue(b.m_sName); }},
    {"Besitzer", [](const CBauwerk& b) { return UnitNumber(b.m_nBesitzer); }},
    {"Partei", [](const CBauwerk& b) { return FactionNumber(b.m_nPartei); }},
    {"Belagerer", [](const CBauwerk& b) { return UnitNumber(b.m_nBelagerer); }},
    {"Groesse", [](const CBauwerk& b) { return CValue(b.m_nGroesse); }},
    {"Unterhalt", [](const CBauwerk& b) { return CValue(b.m_nUnterhalt); }},
    {"Insassen", [](const CBauwerk& b) { return CValue(b.m_nInsassen); }},
    {"Beschr", [](const CBauwerk& b) { return CValue(b.m_sBeschr); }},
    {"Bonus", [](const CBauwerk& b) { return CValue(Bonus(b)); }},
};

/// The object of the number in the report's index, else the region's one.
template <typename Object>
Object* Find(const std::map<int, Object*>* report, Object* inRegion, int number)
{
  // The index pointer is null when there is no current report; then only the region's object
  // counts. The caller has already looked that one up, whichever of the two is returned.
  if (report)
    if (const auto found = report->find(number); found != report->end()) return found->second;
  return inRegion;
}

/// The attributes shared by ships and buildings: the effects, the named
/// fields whatever follows them, else the object's values.
template <typename Object, std::size_t N>
CValue Attribute(Object& object, CObjectPart* attribute, const CFieldRow<Object> (&rows)[N], const char* effectsError)
{
  // An empty result from ListValue is no error: the name then goes on to the rows and the object's
  // own values.
  if (IsEqual(attribute->m_sName, "EFFECTS"))
    if (std::optional<CValue> value = ListValue(attribute, object.m_coEffects, effectsError)) return *value;
  for (const CFieldRow<Object>& row : rows)
    if (IsEqual(attribute->m_sName, row.name)) return row.value(object);
  // A bare name is read directly from the object; with an index or a further step the path goes to
  // Generic.
  if (attribute->m_coIndex.empty() && !attribute->m_poNext) return object.GetValue(attribute->m_sName, CValue(0));
  return Generic(&object, attribute);
}

template <typename Object, std::size_t N>
CValue Contained(CObjectPart* object, Object* found, const CFieldRow<Object> (&rows)[N], const char* missing,
                 const char* effectsError)
{
  // A path that ends at the object asks whether it exists and gets 1 or 0. Only reading an
  // attribute of a missing object is an error.
  CObjectPart* attribute = object->m_poNext;
  if (!found) return attribute ? Error(missing) : CValue(0);
  if (!attribute) return CValue(1);
  return Attribute(*found, attribute, rows, effectsError);
}

/// The current object's own path, or the given one with its one index.
template <typename Object, typename Accessor>
CValue Select(CObjectPart* object, const Object* current, const char* head, const char* error, Accessor accessor)
{
  // The number is written in the same base in which the accessor reads it back through NumberOf.
  // In base 36, number 46 becomes "1a" and is read as 46 again. The attribute steps are handed on
  // unchanged.
  if (object->m_coIndex.empty() && current)
    return WithHead(head, {CValue(itoan(current->m_nNummer, ObjectBase()))}, object->m_poNext, accessor);
  // The accessors read the first index without testing that there is one, so a head without an
  // index must not get through. That also covers a path without an index when no object is
  // current.
  if (object->m_coIndex.size() == 1) return accessor(object);
  return Error(error);
}

template <typename Object, std::size_t N>
bool IsRowName(const CFieldRow<Object> (&rows)[N], const std::string& name)
{
  // EFFECTS is answered ahead of the table in Attribute and has no row, so it is named here.
  if (IsEqual(name, "EFFECTS")) return true;
  for (const CFieldRow<Object>& row : rows)
    if (IsEqual(name, row.name)) return true;
  return false;
}

}  // namespace

CValue DoShip(CObjectPart* object)
{
  // The current ship is turned into a path with its number, so both forms run through _DoShip and
  // its lookup.
  return Select(object, g_poCurrentShip, "SHIP", "Objekt SHIP unterstuetzt nur einen Index",
                [](CObjectPart* head) { return _DoShip(head, g_poCurrentRegion); });
}

CValue _DoShip(CObjectPart* object, CRegion* region)
{
  // Needs at least one index on the part; Select sees to that for DoShip, and other callers must
  // do so themselves.
  const int number = NumberOf(object->m_coIndex[0], ObjectBase());
  // The report's index is asked first and may hold ships outside the given region. Without a
  // region and without a hit there, the ship is missing.
  CSchiff* ship = Find(g_poCurrentReport ? &g_poCurrentReport->m_coSchiffe : nullptr,
                       region ? region->GetShip(number) : nullptr, number);
  return Contained(object, ship, kShipRows, "Falsche Indizierung fuer Objekt SHIP",
                   "Falsche Indizierung in 'ship.effects[idx]'");
}

CValue DoBuilding(CObjectPart* object)
{
  // Same course as DoShip: no index means the current building, one index means a number, and more
  // are an error.
  return Select(object, g_poCurrentBuilding, "BUILDING", "Objekt BUILDING unterstuetzt nur einen Index",
                [](CObjectPart* head) { return _DoBuilding(head, g_poCurrentRegion); });
}

CValue _DoBuilding(CObjectPart* object, CRegion* region)
{
  // As with ships, the first index must exist and is read in the object base, not the unit or
  // faction base.
  const int number = NumberOf(object->m_coIndex[0], ObjectBase());
  CBauwerk* building = Find(g_poCurrentReport ? &g_poCurrentReport->m_coBauwerke : nullptr,
                            region ? region->GetBuilding(number) : nullptr, number);
  // The texts differ from those for ships only in the object's name; a missing building answers 0
  // if no attribute follows.
  return Contained(object, building, kBuildingRows, "Falsche Indizierung fuer Objekt BUILDING",
                   "Falsche Indizierung in 'building.effects[idx]'");
}

// Matches names only, without a ship at hand; a name that is false here may still be a value that
// Generic or GetValue finds.
bool IsShipAccessorName(const std::string& name) { return IsRowName(kShipRows, name); }

bool IsBuildingAccessorName(const std::string& name) { return IsRowName(kBuildingRows, name); }
