// The accessors of factions and groups, of borders, and of the item types
// and races of the game data.

#include <string>

#include "foundation/Utility.h"
#include "report/GameData.h"
#include "report/Grenze.h"
#include "report/Partei.h"
#include "report/Region.h"
#include "report/Report.h"
#include "report/World.h"
#include "script/CurrentObjects.h"
#include "script/Objects.h"
#include "script/ObjectsShared.h"

using namespace objects;

namespace {

/// "things[name].attribute" and "races[name].attribute".
CValue GameDataValue(CObjectPart* object, const CBlockBase* (*lookup)(const std::string&), const char* kind)
{
  // Unlike ships or borders, an entry cannot be asked for its mere existence: the path needs
  // exactly one index and exactly one attribute. The index is used as text, the name to look up.
  if (object->m_coIndex.size() != 1) return Error(std::string("Falsche Indizierung fuer Objekt ") + kind);
  CObjectPart* attribute = object->m_poNext;
  if (!attribute) return Error("Objekt ohne Attribut benutzt");
  if (attribute->m_poNext)
    return Error(std::string("Subattribute werden fuer ") + kind + "." + attribute->m_sName + " nicht unterstuetzt");
  return lookup(object->m_coIndex[0].AsString(false))->GetValue(attribute->m_sName, CValue(0));
}

}  // namespace

CValue DoPartei(CObjectPart* object)
{
  const char* const error = "Falsche Indizierung fuer Objekt PARTEI";
  // The sign is tested on the numeric value, while the lookup below reads the index as text in the
  // faction base.
  if (object->m_coIndex.size() != 1 || object->m_coIndex[0].m_nValue < 0) return Error(error);
  const auto found = World().m_cpoParteiInfos.find(NumberOf(object->m_coIndex[0], FactionBase()));
  // An entry that holds a null pointer counts as missing, so _DoGruppe gets a block it can read.
  const bool exists = found != World().m_cpoParteiInfos.end() && found->second;
  if (!object->m_poNext) return CValue(exists ? 1 : 0);
  if (!exists) return Error(error);
  return _DoGruppe(object->m_poNext, found->second);
}

// Takes the attribute step itself, not the head of the path, and reads the block without a null
// test; the caller makes sure of both.
CValue _DoGruppe(CObjectPart* attribute, std::shared_ptr<CBlockBase> block)
{
  if (Is(attribute, "nummer")) return CValue::NumberText(block->m_oKey1.Value().m_nValue, FactionBase());
  // Without exactly one index, "allianz" is treated like any other name and read from the block's
  // values.
  if (Is(attribute, "allianz") && attribute->m_coIndex.size() == 1) {
    const auto* faction = dynamic_cast<const CPartei*>(block.get());
    // A block that is not a CPartei, such as a group, has no alliances to search and answers 0,
    // the same as a faction number without an entry.
    if (!faction) return CValue(0);
    const auto found = faction->m_coAllianzen.find(NumberOf(attribute->m_coIndex[0], FactionBase()));
    return CValue(found == faction->m_coAllianzen.end() ? 0 : found->second);
  }
  if (attribute->m_coIndex.empty() && !attribute->m_poNext) return block->GetValue(attribute->m_sName, CValue(0));
  return Generic(block.get(), attribute);
}

// Repeats the names that _DoGruppe tests by hand; a name added there has to be added here too.
bool IsFactionAccessorName(const std::string& name) { return IsEqual(name, "nummer") || IsEqual(name, "allianz"); }

CValue DoGrenze(CObjectPart* object)
{
  // This check also keeps the form with two indices out of scripts' direct "grenze" paths; it is
  // open only to callers of _DoGrenze.
  if (object->m_coIndex.size() != 1) return Error("Objekt GRENZE unterstuetzt nur einen Index");
  return _DoGrenze(object, g_poCurrentRegion);
}

CValue _DoGrenze(CObjectPart* object, CRegion* region)
{
  // Without a region there is no border to read; the evaluation goes on.
  if (!region) return CValue(0);
  // At least one index must be present. Its number of companions decides the meaning: alone it is
  // a key of m_coGrenzen, otherwise a position in m_coGrenzenVec, and the further values are not
  // read here.
  const int key = object->m_coIndex[0].m_nValue;
  CGrenze* border = nullptr;
  if (object->m_coIndex.size() == 1) {
    const auto found = region->m_coGrenzen.find(key);
    if (found != region->m_coGrenzen.end()) border = found->second;
  } else if (key >= 0 && static_cast<std::size_t>(key) < region->m_coGrenzenVec.size()) {
    // Positions count from 0: with three borders, 2 is the last one, while 3 or -1 leaves border
    // null.
    border = region->m_coGrenzenVec[key];
  }
  CObjectPart* attribute = object->m_poNext;
  // Only an attribute of a missing border is an error; the bare object answers 0.
  if (!border) return attribute ? Error("Falsche Indizierung fuer Objekt GRENZE") : CValue(0);
  if (!attribute) return CValue(1);
  if (IsEqual(attribute->m_sName, "EFFECTS"))
    if (std::optional<CValue> value =
            ListValue(attribute, border->m_coEffects, "Falsche Indizierung in 'grenze.effects[idx]'"))
      return *value;
  if (Is(attribute, "Richtung")) return CValue(border->m_nRichtung);
  if (Is(attribute, "Typ")) return CValue(border->m_sTyp);
  if (Is(attribute, "Prozent")) return CValue(border->m_nProzent);
  if (attribute->m_coIndex.empty() && !attribute->m_poNext) return border->GetValue(attribute->m_sName, CValue(0));
  // Reached when the attribute has an index or a further step and none of the names above has
  // answered.
  return Generic(border, attribute);
}

CValue DoThings(CObjectPart* object)
{
  // The lambda gives the lookup the common return type CBlockBase, so that GameDataValue can serve
  // item types and races alike.
  return GameDataValue(object, [](const std::string& name) -> const CBlockBase* { return CGegenstandsInfo::Lookup(name); },
                       "THINGS");
}

CValue DoRaces(CObjectPart* object)
{
  return GameDataValue(object, [](const std::string& name) -> const CBlockBase* { return CRasse::Lookup(name); },
                       "RACES");
}
