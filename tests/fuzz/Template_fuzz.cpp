// The template writer: the input is read as one or two CR files (a second
// one begins at a later line starting with "VERSION", for the changes since
// an earlier turn), merged, and every faction of the newest turn gets its
// whole template with the richest options, as the driver writes it, and its
// rewritten CR ("-cr"); then the map CR of the run ("--mapr") is written into
// the process's own directory. Meta lines of the first faction's units run
// under "--restricted", so that none opens files or processes.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Message.h"
#include "foundation/Output.h"
#include "fuzz/support/FuzzRun.h"
#include "report/Report.h"
#include "template/Player.h"
#include "template/Pravlin.h"

namespace {

const std::vector<std::string> kOptions = {"-q",  "-u",  "-uv",  "-un",        "-us", "-sb",    "-kk",
                                           "-klp", "-t",  "-g",   "-l",         "-b",  "-n",     "-m",
                                           "-hb", "-td", "-up",  "--restricted", "-cr", "--mapr", "map.cr"};

/// The input up to its second "VERSION" line, and the rest.
std::vector<std::string> SplitReports(const std::string& input)
{
  const std::size_t second = input.find("\nVERSION", 1);
  if (second == std::string::npos) return {input};
  return {input.substr(0, second + 1), input.substr(second + 1)};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  StartFuzzing(kOptions);
  COutput::SetTarget("pravlin", new COutput("/dev/null", CFileMode::Kept, COutputGuard::TemplateLines));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  g_nStepCount = 0;
  g_nLastErrorStep = -1;
  const std::vector<std::string> parts = SplitReports(std::string(reinterpret_cast<const char*>(data), size));
  CFuzzReports reports;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const auto* text = reinterpret_cast<const std::uint8_t*>(parts[i].data());
    reports.Read(InputFile("input" + std::to_string(i) + ".cr", text, parts[i].size()));
  }
  const int turn = reports.Merge();
  std::vector<int> written;
  CPravlin writer;
  writer.m_nSpieler = ThePlayer(reports.m_cpoReports, {}, false);
  for (CReport* base : reports.m_cpoReports) {
    if (base->m_nPartei <= 0 || base->m_nRunde != turn || turn == 0) continue;
    // One template per faction, from its first report of the turn.
    if (std::find(written.begin(), written.end(), base->m_nPartei) != written.end()) continue;
    written.push_back(base->m_nPartei);
    CReport* previous = nullptr;
    for (CReport* report : reports.m_cpoReports) {
      if (report->m_nPartei == base->m_nPartei && report->m_nRunde < turn &&
          (!previous || report->m_nRunde > previous->m_nRunde)) {
        previous = report;
      }
    }
    WriteTemplate(writer, *base, previous);
  }
  writer.WriteMap(OwnFile("map.cr"));
  ForgetScripts();
  return 0;
}
