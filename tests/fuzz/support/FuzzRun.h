#pragma once
// What every fuzz target shares: the program's start-up state, the input
// written to a file of the process's own, and the reports read from it,
// forgotten again so that each input starts where the first one did.

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "report/World.h"

class CPravlin;
class CRegion;
class CReport;

/// Once per process: the channels, no console, the bundled configuration
/// with its tag table, hierarchy and game-data tables loaded, then the
/// options carried out as the command line's.
void StartFuzzing(const std::vector<std::string>& options = {});

/// The path of the file of that name in the process's own directory.
std::string OwnFile(const std::string& name);

/// Writes the input to the file of that name in the process's own
/// directory and returns its path.
std::string InputFile(const std::string& name, const std::uint8_t* data, std::size_t size);

/// The template of the report's faction, as the driver writes it, within
/// the statement budget of fuzzing builds; the writer stays for the map CR.
void WriteTemplate(CPravlin& writer, CReport& base, CReport* previous);

/// Forgets the procedures, variables and call stack that scripts left.
void ForgetScripts();

/// The path of a file of the source tree.
std::string SourcePath(const std::string& name);

/// CR files read and merged as the driver does it, forgotten at the end.
class CFuzzReports {
public:
  CFuzzReports() = default;
  /// Frees the reports and drops their world; puts back the options and
  /// names that reading changed, and removes the process's own directory.
  ~CFuzzReports();
  CFuzzReports(const CFuzzReports&) = delete;
  CFuzzReports& operator=(const CFuzzReports&) = delete;

  /// Reads the file as the next CR of the run; null when it was unreadable.
  CReport* Read(const std::string& path);
  /// The merging step after the last CR; the current turn.
  int Merge();

  /// The world of this input's reports, in force while they live.
  CWorld m_oWorld;
  std::vector<CReport*> m_cpoReports;
  std::list<CRegion*> m_coIslandQueue;
};
