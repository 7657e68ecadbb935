// The region accessor: which copy of a region a path names, and its
// attributes, each read from the current report's copy or from the best one.

#include <iterator>
#include <map>
#include <string>

#include "foundation/Numbers.h"
#include "foundation/Utility.h"
#include "report/Bauwerk.h"
#include "report/Databases.h"
#include "report/Einheit.h"
#include "report/Grenze.h"
#include "report/Message.h"
#include "report/Region.h"
#include "report/RegionValues.h"
#include "report/Report.h"
#include "report/Resource.h"
#include "report/Schiff.h"
#include "report/World.h"
#include "script/CurrentObjects.h"
#include "script/Objects.h"
#include "script/ObjectsShared.h"

using namespace objects;

namespace {

/// The attribute part of the region, its copy of the current report and its
/// best copy; neither is null.
struct CRegionPath {
  // The part after the region in the path. Its m_coIndex and m_poNext tell the functions below
  // which form was asked for.
  CObjectPart* attribute;
  // The copy the caller names. Borders, units, buildings, ships, pool, prices and messages are
  // read from it.
  CRegion& region;
  // The copy for resources, text blocks, passage lists, effects and the generic lookups. It is the
  // same object as region when the caller hands no best copy.
  CRegion& best;
};

/// The own faction of the current report; -1 without a report.
int OwnFaction() { return g_poCurrentReport ? g_poCurrentReport->m_nPartei : -1; }

/// The best copy at the region's coordinates; the region itself where the
/// databases hold none, so that no null copy is ever read.
CRegion* BestOf(CRegion* region)
{
  // Null stays null, so that _DoRegion can still tell a region that does not exist from one
  // without a better copy.
  if (!region) return nullptr;
  CRegion* best = BestCopy(World().m_coRDB, {region->m_nX, region->m_nY, region->m_nZ});
  return best ? best : region;
}

/// A list of the region's objects by position: "size", or one integer index
/// that names the object whose number the accessor is handed in the base.
template <typename Object, typename Accessor>
CValue ObjectList(const CRegionPath& at, const std::vector<Object*>* list, const char* kind, const char* head,
                  int base, Accessor accessor)
{
  CObjectPart* attribute = at.attribute;
  // A null list counts as empty. Every index then fails the range check below, before the list is
  // dereferenced.
  const std::size_t count = list ? list->size() : 0;
  // "size" is the length only without an index. After an index it is left to the accessor as an
  // attribute of the object.
  if (attribute->m_coIndex.empty() && IsSize(attribute->m_poNext)) return CValue(static_cast<int>(count));
  if (attribute->m_coIndex.size() != 1) return Error(std::string("Objekt REGION.") + kind + " unterstuetzt nur einen Index");
  // The integer kind is demanded here, so a text index is refused even if its integer would lie in
  // range.
  if (!OneIndexIn(attribute, count, true)) return Error(std::string("Index von Objekt REGION.") + kind + "[] korrupt");
  const Object* object = (*list)[Index(attribute)];
  // The position is turned into the object's number, written as digits of the base, and the
  // accessor finds the object anew from that text. In base 36 the number 46 becomes the digits 1
  // and A (36 + 10). Base and accessor must therefore agree, or another object is found.
  return WithHead(head, {CValue(itoan(object->m_nNummer, base))}, attribute->m_poNext, accessor);
}

// A border is handed on by its position and not by a number, so _DoGrenze also needs the region
// whose list the position counts in. The lambda carries it along.
CValue Borders(const CRegionPath& at)
{
  CObjectPart* attribute = at.attribute;
  const std::vector<CGrenze*>& borders = at.region.m_coGrenzenVec;
  if (attribute->m_coIndex.empty() && IsSize(attribute->m_poNext)) return CValue(static_cast<int>(borders.size()));
  if (attribute->m_coIndex.size() != 1) return Error("Objekt REGION.GRENZE unterstuetzt nur einen Index");
  if (!OneIndexIn(attribute, borders.size(), true)) return Error("Index von Objekt REGION.GRENZE[] korrupt");
  CRegion* region = &at.region;
  return WithHead("GRENZE", {CValue(Index(attribute)), CValue(0)}, attribute->m_poNext,
                  [region](CObjectPart* head) { return _DoGrenze(head, region); });
}

// Takes "size", a resource by position or a resource by name. An empty optional is no failure: it
// sends _DoRegion on to its later lookups, as for a resource without index or with nothing after
// the index.
std::optional<CValue> Resources(const CRegionPath& at)
{
  CObjectPart* attribute = at.attribute;
  CObjectPart* sub = attribute->m_poNext;
  const std::vector<CResource*>& resources = at.best.m_coResourcesVec;
  if (attribute->m_coIndex.empty()) {
    if (IsSize(sub)) return CValue(static_cast<int>(resources.size()));
    return std::nullopt;
  }
  const char* const error = "Falsche Indizierung in 'region.resource[idx]'";
  if (attribute->m_coIndex.size() != 1) return Error(error);
  if (!sub) return std::nullopt;
  const CValue& index = attribute->m_coIndex[0];
  // Must come before the range check, which would read the integer of the text index as a
  // position. An unknown name gives 0, whereas a position out of range is an error.
  if (index.m_enType == VT_STR) {
    const CResource* resource = at.best.GetResource(index.m_sValue);
    return resource ? resource->GetValue(sub->m_sName, CValue(0)) : CValue(0);
  }
  if (!OneIndexIn(attribute, resources.size())) return Error(error);
  return resources[Index(attribute)]->GetValue(sub->m_sName, CValue(0));
}

/// The lines of a text block of the region, such as "REGIONSBOTSCHAFTEN".
std::optional<CValue> TextBlock(const CRegionPath& at)
{
  CObjectPart* attribute = at.attribute;
  if (attribute->m_coIndex.empty()) {
    // The length is left to the generic lookup on the best copy, unlike the other lists, which
    // count their entries themselves.
    if (IsSize(attribute->m_poNext)) return Generic(&at.best, attribute);
    return std::nullopt;
  }
  if (attribute->m_poNext) return std::nullopt;
  bool found = false;
  const auto block = at.best.GetBlock(attribute->m_sName, found, CValue(), CValue(), CValue());
  // A missing block counts as having no lines, so the check below returns before block is
  // dereferenced. The result is judged by block and not by found.
  const std::size_t lines = block ? block->m_coValues.size() : 0;
  if (!OneIndexIn(attribute, lines)) return Error("Falsche Indizierung in 'region." + attribute->m_sName + "[idx]'");
  // A line is stored under "@" and its position: index 2 reads the value "@2".
  return block->GetValue("@" + std::to_string(Index(attribute)), CValue(0));
}

/// The material pool of the own faction in the region, built once per
/// faction and region and reused while scripts ask item after item; the
/// world keeps it, so a fresh world's regions are others, whatever their
/// addresses.
const std::map<std::string, int>& Pool(CRegion& region)
{
  CWorld::CMaterialPool& pool = World().m_oMaterialPool;
  // Faction and region together are the key of the kept pool. A change of either one refills it,
  // so scripts that alternate between two regions rebuild the pool at each switch.
  if (OwnFaction() != pool.m_nPartei || &region != pool.m_poRegion) {
    // The map is shared by all calls, so the filling starts from an empty one. The reference
    // returned below shows the new contents after the next refill; a caller must not hold it
    // across another call.
    pool.m_coItems.clear();
    region.AddMaterialpool(OwnFaction(), pool.m_coItems, true);
    pool.m_nPartei = OwnFaction();
    pool.m_poRegion = &region;
  }
  return pool.m_coItems;
}

CValue PoolValue(const CRegionPath& at)
{
  CObjectPart* attribute = at.attribute;
  CObjectPart* sub = attribute->m_poNext;
  if (!sub) return Error("Attribut POOL ohne Subattribute benutzt");
  // Silver is answered before the pool is built and whatever index stands at the attribute,
  // through the same call as "Silberpool".
  if (Is(sub, "Silber")) return CValue(at.region.SilverOf(OwnFaction()));
  const std::map<std::string, int>& pool = Pool(at.region);
  if (attribute->m_coIndex.size() == 1) {
    if (!OneIndexIn(attribute, pool.size())) return Error("Index auf REGION.POOL[] korrupt");
    // Positions follow the order of the map, which sorts by item name. With the items "Eisen" and
    // "Holz", index 1 is "Holz"; an added "Gold" would move it to 2.
    const auto entry = std::next(pool.begin(), Index(attribute));
    if (Is(sub, "name")) return CValue(entry->first);
    if (Is(sub, "anzahl")) return CValue(entry->second);
    return Error("Unbekanntes Subattribut von REGION.POOL[]");
  }
  if (attribute->m_coIndex.empty() && Is(sub, "Size")) return CValue(static_cast<int>(pool.size()));
  // The quick search by key comes first. If it fails, the loop compares flattened names on both
  // sides, and the first match in map order wins.
  if (const auto found = pool.find(DeUmlaut(sub->m_sName)); found != pool.end()) return CValue(found->second);
  const std::string flat = Flatten(sub->m_sName);
  for (const auto& [name, amount] : pool)
    if (Flatten(name) == flat) return CValue(amount);
  // An item that the pool lacks is an amount of 0 and no error, so scripts can compare amounts
  // without asking first whether the item exists.
  return CValue(0);
}

// With one index the part after it must be "Silber" or "Name" of that entry. Without an index the
// part is "size" or the name of a good, whose price is returned.
CValue Prices(const CRegionPath& at)
{
  CObjectPart* attribute = at.attribute;
  CObjectPart* sub = attribute->m_poNext;
  const auto& prices = at.region.m_coPreise;
  if (!sub) return Error("Attribut PREISE ohne Subattribute benutzt");
  if (attribute->m_coIndex.size() == 1) {
    if (!OneIndexIn(attribute, prices.size())) return Error("Index von Objekt REGION.PREISE[] korrupt");
    const CRegion::CPreis& price = prices[Index(attribute)];
    if (Is(sub, "Silber")) return CValue(price.m_nPreis);
    if (Is(sub, "Name")) return CValue(price.Name());
    return Error("Unbekanntes Subattribut fuer REGION.PREISE[]");
  }
  if (attribute->m_coIndex.empty() && IsSize(sub)) return CValue(static_cast<int>(prices.size()));
  // Goods are searched in list order and the first equal name gives the price; a good without an
  // entry costs 0.
  for (const CRegion::CPreis& price : prices)
    if (IsEqual(price.Name(), sub->m_sName.c_str())) return CValue(price.m_nPreis);
  return CValue(0);
}

CValue Messages(const CRegionPath& at)
{
  CObjectPart* attribute = at.attribute;
  const auto& messages = at.region.m_coMessages;
  if (attribute->m_coIndex.empty() && IsSize(attribute->m_poNext)) return CValue(static_cast<int>(messages.size()));
  if (attribute->m_coIndex.size() != 1) return Error("Objekt REGION.MESSAGE unterstuetzt nur einen Index");
  // An index out of range becomes a null message instead of an error here. MessageValue then
  // answers 0 when nothing follows, so a script can test for existence, and the error only when an
  // attribute is asked.
  CMessage* message = OneIndexIn(attribute, messages.size()) ? std::next(messages.begin(), Index(attribute))->get() : nullptr;
  return MessageValue(message, attribute->m_poNext, "Index von REGION.MESSAGE[] korrupt");
}

// DoUnit reads its index in UnitBase(), so the number must be written in that base. As it searches
// by number, the values may come from a better copy in the databases than the entry of this list.
CValue Units(const CRegionPath& at)
{
  return ObjectList(at, &at.region.m_coEinheitenVec.Get(), "UNIT", "UNIT", UnitBase(), DoUnit);
}

// Building numbers are written in ObjectBase(), not UnitBase(). The region goes along with the
// head part, so _DoBuilding knows which region the list belongs to.
CValue Buildings(const CRegionPath& at)
{
  CRegion* region = &at.region;
  return ObjectList(at, &at.region.m_coBauwerkeVec.Get(), "BUILDING", "BUILDING", ObjectBase(),
                    [region](CObjectPart* head) { return _DoBuilding(head, region); });
}

CValue Ships(const CRegionPath& at)
{
  CRegion* region = &at.region;
  return ObjectList(at, &at.region.m_coSchiffeVec.Get(), "SHIP", "SHIP", ObjectBase(),
                    [region](CObjectPart* head) { return _DoShip(head, region); });
}

/// Attributes that take indices or a part after them.
struct CListRow {
  const char* name;
  // The result is final, errors included: _DoRegion tries nothing else after such a row.
  CValue (*value)(const CRegionPath& at);
};

// Searched before the other tables, whatever index or part follows the name. "Einheiten" ignores
// both, so it gives the count even with an index. A row added here also becomes a name for
// IsRegionAccessorName.
const CListRow kListRows[] = {
    {"GRENZE", Borders},
    {"Einheiten", [](const CRegionPath& at) { return CValue(static_cast<int>(at.region.m_coEinheitenVec.size())); }},
    {"unit", Units},
    {"EINHEIT", Units},
    {"building", Buildings},
    {"burg", Buildings},
    {"ship", Ships},
    {"schiff", Ships},
    {"Pool", PoolValue},
    {"PREISE", Prices},
    {"MESSAGE", Messages},
};

/// Lists whose forms not their own continue with the plain attributes.
struct COptionalRow {
  const char* name;
  // Empty when the form is not the list's own; _DoRegion then goes on as if the row did not exist.
  std::optional<CValue> (*value)(const CRegionPath& at);
};

const COptionalRow kOptionalRows[] = {
    {"RESOURCE", Resources},
    {"DURCHREISE",
     [](const CRegionPath& at) {
       // "durchreise[0]" gives the first entry. "durchreise" alone gives nothing here, passes the
       // plain table and ends in DeepGetValue.
       return ListValue(at.attribute, at.best.m_coDurchreise, "Falsche Indizierung in 'region.durchreise[idx]'");
     }},
    {"DURCHSCHIFFUNG",
     [](const CRegionPath& at) {
       return ListValue(at.attribute, at.best.m_coDurchschiffung,
                        "Falsche Indizierung in 'region.durchschiffung[idx]'");
     }},
    {"REGIONSBOTSCHAFTEN", TextBlock},
    {"REGIONSEREIGNISSE", TextBlock},
    {"EFFECTS",
     [](const CRegionPath& at) {
       return ListValue(at.attribute, at.best.m_coEffects, "Falsche Indizierung in 'region.effects[idx]'");
     }},
};

/// Attributes without index or part after them.
struct CPlainRow {
  const char* name;
  // Both copies are handed over and the row picks one.
  CValue (*value)(CRegion& region, CRegion& best);
};

// Reached only without index and following part. Persons, silver and the counts of buildings and
// ships come from the region as named; the other rows describe the region itself and use the best
// copy.
const CPlainRow kPlainRows[] = {
    {"Gewinn", [](CRegion&, CRegion& best) { return CValue(best.CalcProfit()); }},
    {"Land", [](CRegion&, CRegion& best) { return CValue(best.m_poTerrain->m_bLand ? 1 : 0); }},
    {"Runde", [](CRegion&, CRegion& best) { return CValue(best.m_nRunde); }},
    {"Name", [](CRegion&, CRegion& best) { return CValue(best.m_sName); }},
    {"Beschr", [](CRegion&, CRegion& best) { return CValue(best.m_sBeschr.Get()); }},
    {"Terrain", [](CRegion&, CRegion& best) { return CValue(best.GetRegionTypeName()); }},
    {"Personen", [](CRegion& region, CRegion&) { return CValue(region.PersonsOf(OwnFaction())); }},
    {"Silberpool", [](CRegion& region, CRegion&) { return CValue(region.SilverOf(OwnFaction())); }},
    {"Bauwerke", [](CRegion& region, CRegion&) { return CValue(static_cast<int>(region.m_coBauwerkeVec.size())); }},
    {"Schiffe", [](CRegion& region, CRegion&) { return CValue(static_cast<int>(region.m_coSchiffeVec.size())); }},
};

// The size N is taken from the table, so a new row needs no count to be adjusted. The first row
// whose name IsEqual wins; null means no row.
template <typename Row, std::size_t N>
const Row* FindRow(const Row (&rows)[N], const std::string& name)
{
  for (const Row& row : rows)
    if (IsEqual(name, row.name)) return &row;
  return nullptr;
}

}  // namespace

CValue DoRegion(CObjectPart* object)
{
  const std::size_t indices = object->m_coIndex.size();
  // None, two or three indices are valid: the current region, x and y, or x, y and z.
  if (indices == 1 || indices > 3) return Error("Falsche Indizierung fuer Objekt REGION");
  if (indices == 0) return _DoRegion(object, g_poCurrentRegion, BestOf(g_poCurrentRegion));
  // The map is needed for coordinates only, so this test stands after the form without index.
  if (!g_poKarte)
    return Error(indices == 2 ? "Objekt REGION[x,y] ausserhalb des gueltigen Kontextes benutzt"
                              : "Objekt REGION[x,y,z] ausserhalb des gueltigen Kontextes benutzt");
  const std::vector<CValue>& index = object->m_coIndex;
  // Two indices mean z = 0: [3,4] asks for 3, 4, 0. The result is dereferenced at once below, as
  // an unknown place yields a placeholder and not null.
  CRegion* region = g_poKarte->GetFromECords(index[0].m_nValue, index[1].m_nValue,
                                             indices == 3 ? index[2].m_nValue : 0, true);
  // The placeholder of coordinates that no map and no database knows.
  if (!region->m_poKarte) region = nullptr;
  return _DoRegion(object, region, BestOf(region));
}

CValue _DoRegion(CObjectPart* object, CRegion* region, CRegion* best)
{
  CObjectPart* attribute = object->m_poNext;
  // Must stand before the null test: a path that ends at the region asks whether it exists and
  // gets 1 or 0, while an attribute of a missing region is an error.
  if (!attribute) return CValue(region ? 1 : 0);
  if (!region) return Error("Objekt REGION ausserhalb des gueltigen Kontextes benutzt");
  const CRegionPath at{attribute, *region, best ? *best : *region};
  const std::string& name = attribute->m_sName;
  // The order of the lookups decides what a name means: list rows, optional rows, then the generic
  // lookup for paths with an index or a further part, and last the plain rows and the values of
  // the best copy.
  if (const CListRow* row = FindRow(kListRows, name)) return row->value(at);
  if (const COptionalRow* row = FindRow(kOptionalRows, name))
    if (std::optional<CValue> value = row->value(at)) return *value;
  const bool plain = attribute->m_coIndex.empty() && !attribute->m_poNext;
  if (!plain) return Generic(&at.best, attribute);
  if (const CPlainRow* row = FindRow(kPlainRows, name)) return row->value(at.region, at.best);
  // Names that no table knows end here, with the search left to the best copy.
  return at.best.DeepGetValue(name);
}

// Asks the same three tables as _DoRegion, so the two agree on new rows without further work.
// IsRegionValueName adds the names that are not in a table.
bool IsRegionAccessorName(const std::string& name)
{
  return FindRow(kListRows, name) || FindRow(kOptionalRows, name) || FindRow(kPlainRows, name) ||
         IsRegionValueName(name);
}
