#pragma once
// Name folding and small text helpers over the internal 8-bit text.

#include <array>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

/// Lower-case mapping of IsEqual and DeUmlaut: 64 to 90 ('@' and A to Z) move
/// up by 32, every other byte stays.
extern const std::array<int, 256> g_toLowerMapping;

/// Whether two names are the same name: without case, blanks and '~', an
/// umlaut equal to its base letter followed by e, ß equal to ss.
bool IsEqual(const char* a, const char* b);
bool IsEqual(const std::string& a, const char* b);
bool IsEqual(std::string_view a, const char* b);
/// The form in which IsEqual sees a name, for lookups in tables of names:
/// blanks and '~' dropped, through g_toLowerMapping, umlauts written out (ß as
/// ss), up to the first NUL. Names that are IsEqual have the same key; a name
/// and a key of plain letters are IsEqual exactly when their keys are the same.
std::string EqualityKey(std::string_view name);

/// The lookup key of a name: umlauts written out, blanks, tabs and '~'
/// dropped, A to Z in lower case.
std::string Flatten(const std::string& text);
/// The first 251 characters, umlauts written out, through g_toLowerMapping;
/// blanks and '~' stay.
std::string DeUmlaut(const std::string& text);

/// strings false: a backslash before every backslash and double quote.
/// strings true: every quoted part loses its quotes, its white space runs become '~'.
std::string Escape(const std::string& text, bool strings);
/// Callback of Escape: removes the quotes of a match and folds its white space into '~'.
void EscapeStringContent(std::string& match);
/// Removes every backslash and keeps the character after it.
std::string DeEscape(const std::string& text);

/// Whether the text is a name (after a leading '$' when dollar is set).
bool IsIdentifier(const std::string& text, bool dollar);
/// Where the '#' of an inline meta-command stands in the line (optional
/// blanks, "//", optional blanks, '#'); npos when the line is none.
std::size_t MetaMarkAt(std::string_view line);
/// Whether the line is an inline meta-command.
inline bool IsMetaCommand(const std::string& line) { return MetaMarkAt(line) != std::string::npos; }
/// An order line that is a comment: its first character other than a blank is '/'.
bool IsCommentOrder(const std::string& line);
/// Removes the bytes from 1 up to last at the end of the text: line ends and
/// other control bytes (and blanks, with last 32).
void TrimControlEnd(std::string& text, unsigned char last);
/// Where a wrapped line may end: at a blank, or in a list of entries only
/// after the ", " between two, so that no figure is parted from its name.
enum class CWrapAt { Blanks, Entries };
/// The stretch [m_nBegin, m_nEnd) of a text that is a list of entries.
struct CListSpan {
  std::size_t m_nBegin;
  std::size_t m_nEnd;
};
/// Cuts the first line of at most n (at least 1) characters off the front of
/// rest and returns it; rest then starts at the next line's first character.
std::string Wrap(std::string_view& rest, unsigned int n);
/// Wrap of a text that holds lists of entries among its words: rest starts at
/// position start of the text, whose lists stand at lists. Outside a list a
/// line ends at a blank, inside one only after the ", " between two entries;
/// an entry longer than a line is cut at its blanks.
std::string Wrap(std::string_view& rest, unsigned int n, const std::vector<CListSpan>& lists, std::size_t start);
/// Appends the words of the text to out; escape 0 means none.
void split(std::vector<std::string>& out, const std::string& text, const std::string& separators,
           const std::string& quotes, char escape);

std::string ToString(int n);
/// Fixed notation with min(decimals, 8) digits after the point.
std::string ToString(double x, unsigned int decimals);
/// The decimal text with a "+" before 0 and positive numbers.
std::string ToStringS(long long n);
/// ToStringS of now - before, taken wide: the change between two numbers of
/// reports is printed whole.
std::string SignedChange(long long now, long long before);

/// Whether the file can be opened for reading.
bool FileExists(const std::string& name);
/// The stream's text; the stream is emptied and its state cleared.
std::string getAndReset(std::ostringstream& stream);
