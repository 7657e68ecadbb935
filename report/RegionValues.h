#pragma once
// The names under which a region answers from its own fields.

#include <string>

/// Whether CRegion::GetValue answers the name from the region's own fields
/// (coordinates, peasants, trees, wages...) or from the absence of a tag.
bool IsRegionValueName(const std::string& name);
