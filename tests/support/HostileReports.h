#pragma once
// Hostile copies of real reports: every text value of a report, in turn or
// all at once, replaced by a text that tries to end a line early, to join
// the next order to its line, to reach the terminal raw, to break out of a
// CR string or to run as script.

#include <cstddef>
#include <string>
#include <vector>

/// A text an opponent may put into a name, a description or an order.
struct HostileText {
  const char* m_pcName;
  /// UTF-8, as the reports of the sweep are.
  std::string m_sText;
};

/// The table of hostile texts, the text of a megabyte last.
const std::vector<HostileText>& HostileTexts();

/// The text escaped for a CR string: a backslash before each backslash and
/// double quote.
std::string CrEscaped(const std::string& text);

/// A CR line that holds a text ("text";Tag, or "text" alone in a list):
/// reads its value, unescaped, and its tag (empty in a list). False for a
/// line that holds no text, and for a broken one (a string left open, a
/// quote that ends it too early).
bool ReadTextLine(const std::string& line, std::string& value, std::string& tag);

/// Whether the line begins as a CR text line does.
inline bool IsTextLine(const std::string& line) { return !line.empty() && line[0] == '"'; }

/// A report as its lines, and the lines among them that hold a text value.
class CHostileReport {
public:
  explicit CHostileReport(const std::string& text);

  /// The indexes of the lines that hold a text value.
  const std::vector<std::size_t>& TextLines() const { return m_cnTexts; }
  /// The tag of a text line.
  std::string Tag(std::size_t line) const;
  /// The report with the value of each of the lines given replaced by text.
  std::string With(const std::vector<std::size_t>& lines, const std::string& text) const;
  /// The text lines whose tag is none of those given.
  std::vector<std::size_t> TextLinesBut(const std::vector<std::string>& tags) const;

private:
  std::vector<std::string> m_csLines;
  std::vector<std::size_t> m_cnTexts;
};
