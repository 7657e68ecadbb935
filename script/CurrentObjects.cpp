#include "script/CurrentObjects.h"

#include "report/Report.h"

CReport* g_poCurrentReport = nullptr;
CRegion* g_poCurrentRegion = nullptr;
CEinheit* g_poCurrentUnit = nullptr;
CSchiff* g_poCurrentShip = nullptr;
CBauwerk* g_poCurrentBuilding = nullptr;
CKarte* g_poKarte = nullptr;

int CurrentUnitBase() { return g_poCurrentReport ? g_poCurrentReport->m_nEBase : 10; }
