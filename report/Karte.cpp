// The world window of all maps, and a map's construction and destruction.
#include "report/Karte.h"

#include "report/Region.h"

bool CKarte::m_bWMap = false;
int CKarte::m_nWLeft = 0;
int CKarte::m_nWRight = 0;
int CKarte::m_nWTop = 0;
int CKarte::m_nWBottom = 0;

CKarte::CKarte(CReport* report) : m_poReport(report) {}

CKarte::~CKarte()
{
  for (auto& entry : m_coMap) delete entry.second;
}
