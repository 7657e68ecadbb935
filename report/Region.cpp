// The region's statics, and a region's construction and destruction with everything it owns.
#include "report/Region.h"

#include "report/Bauwerk.h"
#include "report/Einheit.h"
#include "report/Grenze.h"
#include "report/Resource.h"
#include "report/Schiff.h"

int CRegion::m_nMoveX = 0;
int CRegion::m_nMoveY = 0;
int CRegion::m_nCurrentRound = -2;
std::map<std::string, double> CRegion::m_coRImpacts;

namespace {

template <typename T>
void DeleteAll(const std::vector<T*>& objects)
{
  for (T* object : objects) delete object;
}

}  // namespace

CRegion::CRegion(CReportStream&, CKarte* karte, int turn, int index)
    : CBlockBase("CRegion", ""), m_poKarte(karte), m_nRunde(turn), m_nIndex(index), m_poTerrain(FindTerrain(""))
{
}

CRegion::CRegion(std::string const& terrain, int x, int y, int z, int turn)
    : CBlockBase("CRegion", ""),
      m_nRunde(turn),
      m_nX(x),
      m_nY(y),
      m_nZ(z),
      m_poTerrain(FindTerrain(terrain)),
      m_nBauern(-1),
      m_nSilber(-1),
      m_nUnterh(-1),
      m_nRekruten(-1),
      m_nLohn(-1),
      m_nStrasse(-1)
{
  FinishLand();
}

CRegion::~CRegion()
{
  if (m_pcoBauwerkeVec) DeleteAll(*m_pcoBauwerkeVec);
  if (m_pcoSchiffeVec) DeleteAll(*m_pcoSchiffeVec);
  DeleteAll(m_coEinheitenVec);
  DeleteAll(m_coGrenzenVec);
  DeleteAll(m_coResourcesVec);
}

void CRegion::FinishLand()
{
  if (m_poTerrain->m_bLand) {
    m_oIsland = {m_nX, m_nY, m_nZ};
    return;
  }
  m_nBauern = m_nPferde = m_nBaeume = m_nMallorn = m_nEisen = m_nLaen = 0;
  m_nSilber = m_nUnterh = m_nRekruten = 0;
}
