#pragma once
// The check of the run's variable names before the first pass: over the
// loaded scripts and every report's meta lines.

#include <vector>

class CReport;

/// Warns of each "$" name that the scripts or the meta lines of the
/// reports' own units (their private descriptions under "-pm") read and
/// that none of them gives a value; reading one then fails its statement.
/// Warns too of each unit attribute they read that no unit can have.
void CheckScriptNames(const std::vector<CReport*>& reports);
