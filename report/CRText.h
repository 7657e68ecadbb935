#pragma once
// Texts as a CR holds them: one escaper for every line that pravlin writes
// into a CR, so that the report reader reads back what was written.

#include <string>

/// A text of the internal form as a CR string with its double quotes, which
/// the report reader reads back as the text: a backslash goes before every
/// backslash and double quote, and the text is in UTF-8 for a UTF-8 CR. A
/// byte that ends a line for the reader becomes a blank, so that a text
/// never splits a CR line or adds one; every other byte stays.
std::string CRString(const std::string& text, bool utf8);

/// Whether the name can be a CR tag that reads back as itself: it holds no
/// double quote, no ';' and no control byte (a line end among them).
bool IsCRTag(const std::string& name);
