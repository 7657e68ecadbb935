#pragma once
// The check of the run's variable names before the first pass: over the
// loaded scripts and the lines that run as script.

#include <vector>

class CReport;

/// Warns of each "$" name that the scripts or the lines that run as script
/// in the template of the player's base report (null: none) read and that
/// none of them gives a value, and hands the names to the loaded scripts:
/// reading one then fails its statement. Warns too of each attribute they
/// read that no object of its kind can have.
void CheckScriptNames(const std::vector<CReport*>& reports, const CReport* playersBase, int player);
