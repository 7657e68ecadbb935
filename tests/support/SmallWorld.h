#pragma once
// Reports built by hand for the tests of the world's values: regions filed in
// a report's map, units and buildings read from small CR texts.

#include <memory>
#include <string>
#include <vector>

#include "report/Bauwerk.h"
#include "report/Einheit.h"
#include "report/Karte.h"
#include "report/Region.h"
#include "report/Report.h"
#include "support/CrFixture.h"

class SmallWorld : public CrFixture {
protected:
  /// An empty report of that turn, read from no file.
  CReport& NewReport(int turn = 0)
  {
    const std::string config = g_sConfigFile;
    m_reports.push_back(std::make_unique<CReport>(""));
    g_sConfigFile = config;  // the report takes the user's file; keep the game's
    m_reports.back()->m_nRunde = turn;
    return *m_reports.back();
  }

  /// A land region filed in the report's map.
  CRegion& NewRegion(CReport& report, int x, int y, int z = 0)
  {
    CRegion* region = new CRegion("Ebene", x, y, z, report.m_nRunde);
    region->m_nTyp = RT_REGION;
    report.m_poKarte->Set(region);
    return *region;
  }

  /// The unit of the EINHEIT text, in the region and its report.
  CEinheit& NewUnit(CRegion& region, const std::string& text)
  {
    CEinheit* unit = new CEinheit(Stream(text), &region);
    region.m_coEinheiten.emplace(unit->m_nNummer, unit);
    region.m_coEinheitenVec.push_back(unit);
    region.m_poKarte->m_poReport->m_coEinheiten[unit->m_nNummer] = unit;
    return *unit;
  }

  /// A unit of the faction.
  CEinheit& NewUnit(CRegion& region, int number, int faction)
  {
    return NewUnit(region, "EINHEIT " + std::to_string(number) + "\n" + std::to_string(faction) + ";Partei\n");
  }

  /// The building of the BURG text, in the region.
  CBauwerk& NewBuilding(CRegion& region, const std::string& text)
  {
    CBauwerk* building = new CBauwerk(Stream(text), region.m_nRunde);
    region.AddBuilding(building->m_nNummer, building);
    return *building;
  }

  std::vector<std::unique_ptr<CReport>> m_reports;
};
