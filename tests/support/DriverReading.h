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

/// The merging step after all reports: the databases from the newest turn
/// on, the island names, the current turn, which it returns.
inline int MergeAsDriver(std::vector<CReport*>& reports, std::list<CRegion*>& queue)
{
  int turn = 0;
  for (const CReport* report : reports) turn = std::max(turn, report->m_nRunde);
  CPravlin::InitDBS(turn, reports);
  if (!queue.empty()) CPravlin::Islandize(queue, g_coRDB);
  CRegion::m_nCurrentRound = turn;
  return turn;
}
