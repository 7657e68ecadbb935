#pragma once
// What every template that pravlin writes keeps, whatever its reports hold:
// no control character, no blank at a line's end, and a backslash at a
// line's end only where pravlin continues a long order on the next line.

#include <string>
#include <vector>

/// The lines of the text, without their line ends ("\n", "\r\n").
std::vector<std::string> SplitLines(const std::string& text);

/// Whether the text is valid UTF-8 throughout.
bool IsUtf8(const std::string& text);

/// The line, its bytes beyond printable ASCII as "<n>", cut at 120 bytes.
std::string Shown(const std::string& line);

/// The control characters in the text, decoded as UTF-8 or as Latin-1,
/// one fault for each line that holds one (what names the output). Tab and
/// line feed are no fault.
std::vector<std::string> ControlFaults(const std::string& text, bool utf8, const std::string& what);

/// The faults of a template: its control characters, each line that ends in
/// a blank or a tab, and each that ends in a backslash but for an order line
/// (indent 4) or a piece of one, followed by its next piece at the
/// continuation indent (8) or deeper.
std::vector<std::string> TemplateFaults(const std::string& text, bool utf8, const std::string& what);

/// The lines of a template that read as a word of a reader of orders: a
/// meta-command ("//", blanks, '#') and a comment line whose text begins
/// with "ECHECK" in any case once every backslash is dropped, as the order
/// checker reads a line, but pravlin's own "; ECHECK" head line and
/// "; ECheck Lohn" lines. Of a report with no meta line of its own every
/// such line was made of report text.
std::vector<std::string> ReaderWordFaults(const std::string& text, const std::string& what);
