/*
 * Heads each group of a region's units with the lines of their ship or building. Enter takes the
 * units one by one, compares ContainerKey with the key shown last and remembers in two sets what
 * it has headed. Leftovers reads these sets, so it has to run after the last Enter, or containers
 * could be headed twice.
 */
#include "template/ContainerGroups.h"

#include "foundation/Output.h"
#include "report/Bauwerk.h"
#include "report/Einheit.h"
#include "report/Region.h"
#include "report/Schiff.h"
#include "template/Pravlin.h"

long long ContainerKey(const CEinheit& unit)
{
  // Wide enough that no ship number overflows it.
  if (unit.m_nSchiff != 0) return unit.m_nSchiff + kShipOffset;
  return unit.m_nBurg;
}

CContainerGroups::CContainerGroups(CPravlin& writer, CRegion& region) : m_oWriter(writer), m_oRegion(region) {}

void CContainerGroups::Enter(const CEinheit& unit)
{
  const long long key = ContainerKey(unit);
  // Units of one container must come in a row: keys 5, 7, 5 would head building 5 twice.
  if (key == m_nShown) return;
  m_nShown = key;
  COutput::TWrite(kTemplateTarget, kUnitSeparator);
  if (key == 0) {
    COutput::TPrintf(kTemplateTarget, " ; Auf freiem Feld:\n");
  } else if (key > kShipOffset) {
    if (CSchiff* ship = m_oRegion.GetShip(static_cast<int>(key - kShipOffset))) {
      m_coShownShips.insert(ship);
      m_oWriter.SchiffAusgabe(ship);
    }
  } else if (key < kShipOffset) {
    if (CBauwerk* building = m_oRegion.GetBuilding(static_cast<int>(key))) {
      m_coShownBuildings.insert(building);
      m_oWriter.BauwerkAusgabe(building, &m_oRegion.m_coEinheitenVec.Get());
    }
  }
}

void CContainerGroups::Leftovers()
{
  for (CBauwerk* building : m_oRegion.m_coBauwerkeVec) {
    if (m_coShownBuildings.count(building)) continue;
    COutput::TWrite(kTemplateTarget, kUnitSeparator);
    // Without a unit list the header counts 0 inside.
    m_oWriter.BauwerkAusgabe(building, nullptr);
  }
  for (CSchiff* ship : m_oRegion.m_coSchiffeVec) {
    if (m_coShownShips.count(ship)) continue;
    COutput::TWrite(kTemplateTarget, kUnitSeparator);
    m_oWriter.SchiffAusgabe(ship);
  }
}
