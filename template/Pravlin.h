#pragma once
// The template writer.

#include <list>
#include <vector>

#include "foundation/Value.h"
#include "report/Databases.h"

class CKarte;
class CRegion;
class CReport;

class CPravlin {
public:
  /// Writes the template of the report's own faction to the channel "pravlin";
  /// previous is the same faction's report of an earlier turn, or null.
  void Pravlin(CReport& report, CReport* previous, bool progress);

  int m_nPartei = 0;
  int m_nEinheiten = 0;
  CReport* m_poReport = nullptr;
  CKarte* m_poKarte = nullptr;
  /// Output-line arrays of the template's head and end.
  CValArray m_oHead;
  CValArray m_oTail;

  /// Fills the cross-report databases from the reports; ages count from currentRound.
  static void InitDBS(int currentRound, std::vector<CReport*>& reports);
  /// Spreads the island names of the queued regions to unnamed land neighbours
  /// in db; consumes the queue.
  static void Islandize(std::list<CRegion*>& queue, CRegionDB& db);
};
