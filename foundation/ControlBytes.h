#pragma once
// Control bytes of a text shown as visible characters: a name or a tag of a
// report must not steer the terminal that shows a message or a template.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/OriginalText.h"

/// A copy of the text, a text inside a line, with every control byte of the
/// internal text but tab in caret notation: 0x00 to 0x1F as "^@" to "^_"
/// (ESC as "^[", a line feed as "^J", a carriage return as "^M"), DEL as
/// "^?", 0x80 to 0x9F as "M-^@" to "M-^_" (as cat -v shows them); the line
/// feeds that end the text stay.
std::string ShowControlBytes(const std::string& text);
/// The characters from..to of the text as ShowControlBytes shows the whole
/// text: the shown parts of a text, joined, are the text shown.
std::string ShowControlBytes(const std::string& text, std::size_t from, std::size_t to);

/// A copy of the text that stands inside a line with its line feeds and
/// carriage returns as "^J" and "^M", but for those that end it: a text that
/// ends in its own line end is a line of pravlin's own.
std::string ShowInnerLineEnds(std::string_view text);

/// Whether the line feeds of a text end its lines (a channel's text) or
/// stand inside one.
enum class CLineFeeds { Inside, LineEnds };

/// Appends the pieces that make the text's characters from..to as
/// ShowControlBytes shows them: runs of the text and the shown bytes; with
/// CLineFeeds::LineEnds its line feeds stay.
void AppendShownPieces(const std::string& text, std::size_t from, std::size_t to, std::vector<CTextPiece>& pieces,
                       CLineFeeds lineFeeds = CLineFeeds::Inside);
