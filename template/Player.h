#pragma once
// The player of a run: whose units run their meta lines, and which of the
// reports that claim a faction's turn is taken.

#include <vector>

class CReport;

/// The player's faction: the one that "-p" names (named: the only base
/// report is its), else that of the first report read. bases are the reports
/// whose templates are written, in their order; the run is warned once of
/// the other factions among them whose own units' scripts do not run.
int ThePlayer(const std::vector<CReport*>& reports, const std::vector<CReport*>& bases, bool named);

/// Warns of every report of the run that claims the faction and turn of a
/// base report and differs from it: the base report, the first named, is
/// taken.
void WarnOfRivalReports(const std::vector<CReport*>& reports, const std::vector<CReport*>& bases);
