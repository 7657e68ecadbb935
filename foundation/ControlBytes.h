#pragma once
// Control bytes of a text shown as visible characters: a name or a tag of a
// report must not steer the terminal that shows a message or a template.

#include <cstddef>
#include <string>
#include <vector>

#include "foundation/OriginalText.h"

/// A copy of the text with every control byte of the internal text but tab
/// and line feed in caret notation: 0x00 to 0x1F as "^@" to "^_" (ESC as
/// "^["), DEL as "^?", 0x80 to 0x9F as "M-^@" to "M-^_" (as cat -v shows them).
std::string ShowControlBytes(const std::string& text);

/// Appends the pieces that make the text's characters from..to as
/// ShowControlBytes shows them: runs of the text and the shown bytes.
void AppendShownPieces(const std::string& text, std::size_t from, std::size_t to, std::vector<CTextPiece>& pieces);
