#pragma once
// The object names through which scripts read the world model, and the
// accessors behind them. Each accessor walks a path from its first part on
// and answers with one value; a failure is an error value, never thrown.

#include <memory>
#include <string>

#include "script/Expression.h"

class CBlockBase;
class CEinheit;
class CRegion;

/// The rows, closed by a row with a null name.
extern CExpression::OBJECTS Objects[];

/// The first row whose name IsEqual the name; null when there is none.
const CExpression::OBJECTS* FindObject(const std::string& name);

/// "region": the current region, or the one at [x,y] or [x,y,z].
CValue DoRegion(CObjectPart* object);
/// The attribute after object of the region; best is the copy with the best
/// information over all reports (may be the region itself), region may be null.
CValue _DoRegion(CObjectPart* object, CRegion* region, CRegion* best);
/// "report": the current report, or with [dr] the databases of a turn.
CValue DoReport(CObjectPart* object);
/// "db": the regions and units of all reports, walked by a cursor.
CValue DoDB(CObjectPart* object);

/// "unit" and "einheit": the current unit, or the one of a number.
CValue DoUnit(CObjectPart* object);
/// The attribute after object of the unit; unit tells whether it exists,
/// best is the copy whose values are read.
CValue _DoUnit(CObjectPart* object, CEinheit* unit, CEinheit* best);
/// Whether the unit accessor answers the attribute name itself.
bool IsUnitAccessorName(const std::string& name);
/// Whether the region accessor answers the attribute name itself.
bool IsRegionAccessorName(const std::string& name);
/// Whether the ship, building and faction accessors answer the name themselves.
bool IsShipAccessorName(const std::string& name);
bool IsBuildingAccessorName(const std::string& name);
bool IsFactionAccessorName(const std::string& name);
/// "ship" and "schiff"; _DoShip reads the number from the part's first index.
CValue DoShip(CObjectPart* object);
CValue _DoShip(CObjectPart* object, CRegion* region);
/// "building" and "burg", likewise.
CValue DoBuilding(CObjectPart* object);
CValue _DoBuilding(CObjectPart* object, CRegion* region);
/// "partei": the newest block of a faction number over all reports.
CValue DoPartei(CObjectPart* object);
/// The attribute part itself, read on a faction or group block.
CValue _DoGruppe(CObjectPart* attribute, std::shared_ptr<CBlockBase> block);
/// "grenze": a border of the current region by its key; _DoGrenze with two
/// indices takes the border at the first one's place in reading order.
CValue DoGrenze(CObjectPart* object);
CValue _DoGrenze(CObjectPart* object, CRegion* region);
/// "things" and "races": the item types and races of the game data.
CValue DoThings(CObjectPart* object);
CValue DoRaces(CObjectPart* object);
