#pragma once
// The template writer.

#include <list>
#include <set>
#include <string>
#include <vector>

#include "foundation/Value.h"
#include "report/Databases.h"

class CEinheit;
class CKarte;
class CRegion;
class CReport;

/// Number of the script pass that runs.
extern int g_nPassNum;
/// Long unit descriptions already shortened in the current region.
extern std::set<std::string> g_csDupDescrFilter;

/// The unit order of a region block; used with a stable sort.
class CEinheitenSorter {
public:
  virtual ~CEinheitenSorter() = default;
  bool operator()(const CEinheit* a, const CEinheit* b) const;

  int m_nUnused = 0;
};

class CPravlin {
public:
  /// Writes the template of the report's own faction to the channel "pravlin";
  /// previous is the same faction's report of an earlier turn, or null.
  void Pravlin(CReport& report, CReport* previous, bool progress);
  /// One script pass over the world model.
  void RunMetacommands(CReport& report);
  /// Writes the block of a region where the faction has persons.
  void Regionspravlin(CRegion* region, CRegion* previous, CReport* previousReport);
  /// Writes the block of one own unit.
  void Einheitenpravlin(CEinheit* unit, CReport* previous);

  int m_nPartei = 0;
  int m_nEinheiten = 0;
  CReport* m_poReport = nullptr;
  CKarte* m_poKarte = nullptr;
  CRegion* m_poRegion = nullptr;
  CEinheit* m_poEinheit = nullptr;
  /// Output-line arrays of the template's head and end.
  CValArray m_oHead;
  CValArray m_oTail;

  /// Fills the cross-report databases from the reports; ages count from currentRound.
  static void InitDBS(int currentRound, std::vector<CReport*>& reports);
  /// Spreads the island names of the queued regions to unnamed land neighbours
  /// in db; consumes the queue.
  static void Islandize(std::list<CRegion*>& queue, CRegionDB& db);

private:
  /// The passes and everything the template holds after its head.
  void WriteBody(CReport& report, CReport* previous, bool progress);
  void RunPasses(CReport& report);
  /// Meta lines of the unit's orders, or its private-description script.
  void RunUnitMetas(CReport& report, CEinheit& unit);
  void RunPrivateScript(CReport& report, CEinheit& unit);
  void RegionHead(CRegion& region, const CRegion* previous);
  void OrderLines(CEinheit& unit);

  /// Upkeep of the faction's persons, summed by the preparation.
  long m_nUpkeep = 0;
};
