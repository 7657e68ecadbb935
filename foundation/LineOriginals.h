#pragma once
// The UTF-8 originals of script lines that lost characters to the internal
// 8-bit set (typographic quotes, dashes): a message that names such a line
// and quotes its text shows the characters the player wrote.

#include <string>

/// Keeps the original of the file's line, whose internal text is text,
/// when text lost characters that the original has.
void KeepLineOriginal(const std::string& file, int line, const std::string& text, const std::string& original);
/// The message in UTF-8, the lost characters of the line that it names
/// ("file(line) : ...") put back where it quotes the line's text; empty
/// when there is nothing to put back.
std::string MessageOriginal(const std::string& message);
