#pragma once
// The hidden island test of "-insel": the whole map of one CR on standard
// output and the number of its islands.

#include <string>

struct COptions;

/// Reads the CR, prints its map and counts its islands; the run ends after it.
void RunIslandTest(const COptions& options, const std::string& path);
