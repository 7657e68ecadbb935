#pragma once
// A test world built in memory: reports with their regions and units, under
// the bundled Eressea configuration, ready to be merged.

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Utility.h"

#include "report/Einheit.h"
#include "report/Karte.h"
#include "report/Region.h"
#include "report/Report.h"
#include "report/Resource.h"
#include "support/CrFixture.h"
#include "support/DriverReading.h"

class MergeWorld : public CrFixture {
protected:
  /// An empty report of the faction and turn; the world owns it.
  CReport* Report(int turn, int faction)
  {
    m_reports.push_back(std::make_unique<CReport>(""));
    CReport* report = m_reports.back().get();
    report->m_nRunde = turn;
    report->m_nPartei = faction;
    m_vector.push_back(report);
    return report;
  }

  /// Reads the CR file into a new report, as the driver does for each file.
  CReport* Read(const std::string& path)
  {
    m_reports.push_back(std::make_unique<CReport>(path));
    m_vector.push_back(m_reports.back().get());
    return m_vector.back();
  }

  /// Reads the small reports of tests/data/merge in that order.
  void ReadFixtures(const std::vector<std::string>& names)
  {
    for (const std::string& name : names) Read(std::string(PRAVLIN_TEST_DATA) + "/merge/" + name + ".cr");
  }

  /// A region of the terrain filed in the report's map, as the region reader leaves it.
  CRegion* Region(CReport* report, const std::string& terrain, int x, int y, int z = 0, int kind = RT_REGION)
  {
    auto* region = new CRegion(terrain, x, y, z, report->m_nRunde);
    region->m_nTyp = kind;
    region->m_nIndex = static_cast<int>(report->m_poKarte->m_coRegions.size());
    report->m_poKarte->Set(region);
    return region;
  }

  /// Reads the EINHEIT block of the text into the region.
  CEinheit* Unit(CRegion* region, const std::string& text)
  {
    auto* unit = new CEinheit(Stream(text), region);
    region->m_coEinheiten.emplace(unit->m_nNummer, unit);
    region->m_coEinheitenVec.push_back(unit);
    return unit;
  }

  /// A RESOURCE block of that type and number, filed as the region reader files it.
  CResource* Resource(CRegion* region, const std::string& type, int number)
  {
    auto* resource = new CResource(Stream("RESOURCE 1\n\"" + type + "\";type\n" + std::to_string(number) + ";number\n"));
    region->AddResource(resource);
    return resource;
  }

  /// The driver's merging step after all reports are read: the island queue
  /// in reading order, the databases, the island names, the reference turn;
  /// chosen names the player's faction as "-p" does.
  void Merge(int chosen = -1)
  {
    std::list<CRegion*> queue;
    for (CReport* report : m_vector) report->m_poKarte->FillIslandQueue(queue);
    MergeAsDriver(m_vector, queue, chosen);
  }

  /// The reports in construction order, as the driver hands them over.
  std::vector<CReport*> m_vector;

private:
  std::vector<std::unique_ptr<CReport>> m_reports;
};
