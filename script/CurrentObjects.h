#pragma once
// The objects the running script works on: the template writer sets them,
// the object accessors and the interpreter read them.

class CReport;
class CRegion;
class CEinheit;
class CSchiff;
class CBauwerk;
class CKarte;

extern CReport* g_poCurrentReport;
extern CRegion* g_poCurrentRegion;
extern CEinheit* g_poCurrentUnit;
extern CSchiff* g_poCurrentShip;
extern CBauwerk* g_poCurrentBuilding;
/// The map of the current report.
extern CKarte* g_poKarte;

/// The unit number base of the current report, in which the player's meta
/// lines and scripts name units; 10 before there is one.
int CurrentUnitBase();
