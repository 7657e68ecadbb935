#pragma once
// The reading pattern that the region, building, ship and border readers share:
// tag lookup, typed line values, the warning for unknown tags, string-line lists.

#include <functional>
#include <string>
#include <vector>

class CBlockBase;
class CReportStream;

/// The id of the current line's tag in g_coTags, -1 for a tag it does not know.
int TagOf(const CReportStream& stream);
/// On a number line: its first number (0 when it has none) and true; else false.
bool LineNumber(const CReportStream& stream, int& value);
/// On a string line: its text and true; else false.
bool LineText(const CReportStream& stream, std::string& text);
/// Stores the current line as a value of the block; warns "Unbekannte
/// Feldkennung" unless "-ws" is set or the configuration allows the tag for the
/// block type.
void StoreUnknownTag(CBlockBase& block, CReportStream& stream, const char* blockType);
/// Hands the text of every string line after the current header to add; returns
/// on the first other line.
void ReadStringLines(CReportStream& stream, const std::function<void(const std::string&)>& add);
/// Appends the string lines after the current header, as ReadStringLines.
void ReadStringLines(CReportStream& stream, std::vector<std::string>& lines);
/// The lines after the header of a building, ship or border: take handles the
/// tagged lines it knows (false for the others, which are stored as unknown
/// tags), EFFECTS lines go to effects, sub-blocks that the hierarchy admits under
/// the block type are read generically. Returns on the first other header.
void ReadObjectLines(CBlockBase& object, CReportStream& stream, const char* blockType,
                     std::vector<std::string>& effects, const std::function<bool(int tag)>& take);
