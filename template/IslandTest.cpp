/*
 * Reads one CR, dumps its map to standard output, then sets up the databases from that report
 * alone and counts the islands, timing the reading and the search separately.
 */
#include "template/IslandTest.h"

#include <ctime>
#include <vector>

#include "foundation/Message.h"
#include "report/Databases.h"
#include "report/Karte.h"
#include "report/Report.h"
#include "template/Driver.h"
#include "template/Options.h"
#include "template/Pravlin.h"

namespace {

// std::clock counts processor time, so waiting for the disk hardly shows in the result.
double SecondsSince(std::clock_t start) { return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC; }

}  // namespace

void RunIslandTest(const COptions& options, const std::string& path)
{
  // Takes over the buffer from FormatMsg, which is built even when timing is off and must then be
  // freed here.
  const auto trace = [&options](char* text) {
    if (options.m_bTiming) {
      TraceMessage(text);
    } else {
      delete[] text;
    }
  };
  trace(FormatMsg("lese '%s'...", path.c_str()));
  std::clock_t start = std::clock();
  CReport report(path);
  trace(FormatMsg(" (%1.2f sek.)\n", SecondsSince(start)));
  ReportFault(report);
  if (!report.m_bReadOK) ReportReadFailure(report);
  report.m_poKarte->DumpFullMap("stdout", "");

  trace(FormatMsg("ermittle Inseln..."));
  // Restarted so that the second time covers InitDBS and Islandize but not the map dump.
  start = std::clock();
  // The islands are found among the best copies of the merged world, which
  // this one report alone makes up.
  std::vector<CReport*> reports{&report};
  CPravlin::InitDBS(report.m_nRunde, reports);
  const int islands = report.m_poKarte->Islandize();
  // The count is shown only while m_bTiming is set.
  trace(FormatMsg(" %d gefunden. (%1.2f sek.)\n", islands, SecondsSince(start)));
}
