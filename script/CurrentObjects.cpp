#include "script/CurrentObjects.h"

CReport* g_poCurrentReport = nullptr;
CRegion* g_poCurrentRegion = nullptr;
CEinheit* g_poCurrentUnit = nullptr;
CSchiff* g_poCurrentShip = nullptr;
CBauwerk* g_poCurrentBuilding = nullptr;
CKarte* g_poKarte = nullptr;
