#pragma once
// One step of the sweep over every road that report text takes out of the
// program: a hostile copy of a report run with the options that show report
// text, with scripts that write every text of every object into every kind
// of line, and with "-cr", "-map" and "--mapr"; then the invariants that
// every output keeps, whatever the report holds.

#include <string>
#include <vector>

#include "support/EditedFixture.h"

/// The faults of a CR the program wrote: a text line that is broken, and
/// each text line of the report read (but the configuration line the
/// program writes itself) that it lacks.
std::vector<std::string> RewrittenCrFaults(const std::string& report, const std::string& written);

/// The faults of a map CR: a text line that is broken, and a region's name,
/// island or herb that differs from the report's.
std::vector<std::string> MapFaults(const std::string& report, const std::string& map);

/// Runs the program on the report (the name it has in the run) in every
/// way of the sweep and returns the faults of all outputs, each naming its
/// run; empty when all invariants hold.
std::vector<std::string> SweepReport(const std::string& report, const std::string& name);

/// Runs "-cr" with the report (the name it has in the run) on a pseudo
/// terminal and returns the control characters that reached it.
std::vector<std::string> SweepCrOnTerminal(const std::string& report, const std::string& name);

/// A real report of the sweep: its file, the name it has in the runs, and
/// the lines that give it what the sweep needs besides.
struct SweepFixture {
  std::string m_sPath;
  std::string m_sName;
  LineReplacements m_coEdits;
};

/// The fixture's text, edited.
std::string SweepFixtureText(const SweepFixture& fixture);

/// The reports the sweep makes its hostile copies of.
const std::vector<SweepFixture>& SweepFixtures();

/// Whether the slice of the sweep that make test runs holds the case of the
/// fixture and the hostile text: every case, but under the sanitizers,
/// where a run costs many times as much, each text in one of the reports in
/// turn, so that every text and every report are still seen.
bool InSweepSlice(std::size_t fixture, std::size_t text);

/// The tags whose values the all-at-once copies keep: a report whose game,
/// encoding and language are all unknown shows nothing else.
const std::vector<std::string>& StructuralTags();
