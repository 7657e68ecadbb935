#pragma once
// The template writer.

#include <list>
#include <vector>

#include "report/Databases.h"

class CRegion;
class CReport;

class CPravlin {
public:
  /// Fills the cross-report databases from the reports; ages count from currentRound.
  static void InitDBS(int currentRound, std::vector<CReport*>& reports);
  /// Spreads the island names of the queued regions to unnamed land neighbours
  /// in db; consumes the queue.
  static void Islandize(std::list<CRegion*>& queue, CRegionDB& db);
};
