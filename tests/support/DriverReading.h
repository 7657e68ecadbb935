#pragma once
// CR files read and merged the way the driver does it: one report per file,
// a report that could not be read reported and dropped, then the island
// queue, the databases, the island names and the current turn.

#include <algorithm>
#include <list>
#include <string>
#include <vector>

#include "foundation/Message.h"
#include "report/Karte.h"
#include "report/Region.h"
#include "report/Report.h"
#include "report/World.h"
#include "template/Driver.h"
#include "template/Pravlin.h"

/// Reads the CR file into a new report appended to reports and queues its
/// island-named regions; null (reported) when the file could not be read.
/// Its bytes are kept as the driver keeps them for "-cr" and "-map": the
/// callers may write either.
inline CReport* ReadAsDriver(const std::string& path, std::vector<CReport*>& reports, std::list<CRegion*>& queue)
{
  auto* report = new CReport(path, true);
  if (!report->m_bReadOK) {
    ReportReadFailure(*report);
    delete report;
    return nullptr;
  }
  reports.push_back(report);
  report->m_poKarte->FillIslandQueue(queue);
  return report;
}

/// The player's report as the driver takes it: of the chosen faction ("-p",
/// else the first report's) its first report of the newest turn.
inline const CReport* PlayersReport(const std::vector<CReport*>& reports, int turn, int chosen)
{
  const auto first = std::find_if(reports.begin(), reports.end(), [chosen](const CReport* r) {
    return r->m_nPartei > 0 && (chosen < 0 || r->m_nPartei == chosen);
  });
  if (first == reports.end()) return nullptr;
  const auto base = std::find_if(reports.begin(), reports.end(), [&](const CReport* r) {
    return r->m_nPartei == (*first)->m_nPartei && r->m_nRunde == turn;
  });
  return base == reports.end() ? nullptr : *base;
}

/// The merging step after all reports: the player's report (chosen names
/// its faction as "-p" does), the databases
/// from the newest turn on, the island names, the current turn, which it returns.
inline int MergeAsDriver(std::vector<CReport*>& reports, std::list<CRegion*>& queue, int chosen = -1)
{
  const int turn = World().NewestRound();
  World().m_poSpielerReport = PlayersReport(reports, turn, chosen);
  CPravlin::InitDBS(turn, reports);
  if (!queue.empty()) CPravlin::Islandize(queue, World().m_coRDB);
  World().m_nCurrentRound = turn;
  return turn;
}
