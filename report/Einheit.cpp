// A unit's construction and destruction.
#include "report/Einheit.h"

CEinheit::CEinheit(CReportStream&, CRegion* region) : CBlockBase("CEinheit", ""), m_poRegion(region) {}

CEinheit::~CEinheit() = default;
