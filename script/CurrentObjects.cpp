/*
 * Defines the pointers to the current report, region, unit, ship and building and to the map,
 * which other code shares as globals. They are registered together as run state during static
 * initialisation. The base for unit numbers follows the current report and is 10 without one.
 */
#include "script/CurrentObjects.h"

#include "foundation/RunState.h"
#include "report/Report.h"

CReport* g_poCurrentReport = nullptr;
CRegion* g_poCurrentRegion = nullptr;
CEinheit* g_poCurrentUnit = nullptr;
CSchiff* g_poCurrentShip = nullptr;
CBauwerk* g_poCurrentBuilding = nullptr;
CKarte* g_poKarte = nullptr;

namespace {
// The objects belong to the run's world, which goes with it.
[[maybe_unused]] const bool kRunStateKept = KeepRunState(g_poCurrentReport, g_poCurrentRegion, g_poCurrentUnit,
                                                         g_poCurrentShip, g_poCurrentBuilding, g_poKarte);
}  // namespace

int CurrentUnitBase() { return g_poCurrentReport ? g_poCurrentReport->m_nEBase : 10; }
