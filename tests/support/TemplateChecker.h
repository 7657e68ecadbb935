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

/// The bytes a template is written in, as far as the order checker's blanks
/// go: it skips the bytes isspace names and the no-break space, which the
/// mail acceptor has converted from the template's encoding to UTF-8.
enum class CTemplateBytes { Latin1, Utf8, Cp850 };

/// The faults of a template: its control characters, each line that ends in
/// a blank (the checker's: a tab or a no-break space too), and each whose
/// last character but blanks is a backslash but for an order line (indent
/// 4, or deeper: a script's line that begins with blanks) or a piece of
/// one, followed by its next piece at the continuation indent (8) or
/// deeper. A text that is not UTF-8 is read as Latin-1.
std::vector<std::string> TemplateFaults(const std::string& text, bool utf8, const std::string& what);

/// The lines of a template that read as a word of a reader of orders, read
/// as the order checker reads them: a line whose last character but blanks
/// is a backslash joined with the next line that is not empty, without its
/// indent; its blanks those of the encoding. A word is a meta-command ("//",
/// blanks, '#') to pravlin's reader; to the checker a ';' line whose text,
/// its backslashes dropped, begins with "ECHECK" in any case, a "//" line
/// that does so once its backslashes and double quotes are dropped, and in
/// the head (after the "ERESSEA" or "PARTEI" line, up to the first line that
/// is neither empty nor a comment) a line that with its blanks folded
/// begins with "; OPTION" or "; ECHECK". pravlin's own "; ECHECK" head line
/// and "; ECheck Lohn" lines are none. Of a report with no meta line of its
/// own every such line was made of report text.
std::vector<std::string> ReaderWordFaults(const std::string& text, CTemplateBytes bytes, const std::string& what);
/// The same, of a text in UTF-8 when it is valid UTF-8, in Latin-1 otherwise.
std::vector<std::string> ReaderWordFaults(const std::string& text, const std::string& what);
