#pragma once
// The information table of a region block ("-k", "-kl", "-klp") and the lines
// that follow it: production, herb, orcs and borders.

class CRegion;

/// Writes the table of the region; previous is the same region in the
/// faction's report of an earlier turn, or null.
void RegionInformation(CRegion& region, const CRegion* previous);
