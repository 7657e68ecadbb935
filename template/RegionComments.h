#pragma once
// The comment lines of a region block about the region itself.

class CRegion;

/// Description and balance; left out when a script wrote the header.
void RegionDescriptionLines(const CRegion& region, int faction);
/// Material pool, effects, texts, messages, passages, the lines of the hook
/// "OnRegion" and the closing empty line of the plain template.
void RegionCommentLines(CRegion& region, int faction);
