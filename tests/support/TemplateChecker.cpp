#include "support/TemplateChecker.h"

#include <algorithm>
#include <cctype>
#include <regex>
#include <string>
#include <utility>

#include "support/TextLines.h"

namespace {

/// Where pravlin's own order line starts, and the pieces it continues on.
constexpr std::size_t kOrderIndent = 4;
constexpr std::size_t kContinuationIndent = 8;

/// The code point at text[i] and the bytes it takes; a byte that starts no
/// valid sequence stands for itself.
std::pair<unsigned, std::size_t> NextCodePoint(const std::string& text, std::size_t i, bool utf8)
{
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned first = byte(i);
  if (!utf8 || first < 0x80) return {first, 1};
  const std::size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
  if (length == 1 || i + length > text.size()) return {first, 1};
  unsigned point = first & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return {first, 1};
    point = (point << 6) | (byte(i + k) & 0x3F);
  }
  return {point, length};
}

bool IsControl(unsigned point) { return (point < 0x20 && point != '\t') || (point >= 0x7F && point <= 0x9F); }

std::size_t Indent(const std::string& line)
{
  const std::size_t first = line.find_first_not_of(' ');
  return first == std::string::npos ? line.size() : first;
}

bool IsComment(const std::string& line)
{
  const std::size_t first = line.find_first_not_of(" \t");
  return first != std::string::npos && (line[first] == ';' || line[first] == '/');
}

std::string Fault(const std::string& what, std::size_t line, const std::string& fault, const std::string& text)
{
  return what + " line " + std::to_string(line + 1) + " " + fault + ": " + Shown(text);
}

/// The no-break space of each encoding.
std::string NoBreakSpace(CTemplateBytes bytes)
{
  switch (bytes) {
    case CTemplateBytes::Latin1: return "\xA0";
    case CTemplateBytes::Utf8: return "\xC2\xA0";
    case CTemplateBytes::Cp850: return "\xFF";
  }
  return {};
}

/// The line with each of the checker's blanks as one ' ': the bytes isspace
/// names and the no-break space. A no-break space of UTF-8 becomes one byte.
std::string CheckerBlanks(const std::string& line, CTemplateBytes bytes)
{
  const std::string space = NoBreakSpace(bytes);
  std::string read;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line.compare(i, space.size(), space) == 0) {
      read += ' ';
      i += space.size() - 1;
    } else {
      read += std::isspace(static_cast<unsigned char>(line[i])) ? ' ' : line[i];
    }
  }
  return read;
}

/// The line, its blanks read, has a backslash as its last character but blanks.
bool EndsInBackslash(const std::string& read)
{
  const std::size_t last = read.find_last_not_of(' ');
  return last != std::string::npos && read[last] == '\\';
}

/// The line without the blanks at its end and the backslash before them.
std::string Unjoined(const std::string& line)
{
  const std::size_t last = line.find_last_not_of(" \t\xA0\xC2\xFF");
  return last != std::string::npos && line[last] == '\\' ? line.substr(0, last) : line;
}

std::size_t NextNonEmpty(const std::vector<std::string>& lines, std::size_t from)
{
  while (from < lines.size() && lines[from].empty()) ++from;
  return from;
}

/// The start of the line that its rules read, each run of blanks and tabs
/// as one blank: a rule reads the blanks as a run, and no regular
/// expression then recurses along a line of a megabyte.
std::string Start(const std::string& line)
{
  constexpr std::size_t kRead = 256;
  std::string start;
  for (std::size_t i = 0; i < line.size() && start.size() < kRead; ++i) {
    const bool blank = line[i] == ' ' || line[i] == '\t';
    if (!blank || start.empty() || start.back() != ' ') start += blank ? ' ' : line[i];
  }
  return start;
}

/// A joined line as far as its start goes: each run of one blank,
/// backslash or double quote as one, which every rule skips or stops at
/// alike, and a start of 4,096 bytes at most, so that the joined pieces of a
/// megabyte cost no more than one.
std::string Compact(const std::string& line)
{
  constexpr std::size_t kKept = 4096;
  std::string compact;
  for (const char c : line) {
    if (compact.size() == kKept) break;
    const bool run = (c == ' ' || c == '\t' || c == '\\' || c == '"') && !compact.empty() && compact.back() == c;
    if (!run) compact += c;
  }
  return compact;
}

std::string Without(std::string text, const std::string& dropped)
{
  std::erase_if(text, [&dropped](char c) { return dropped.find(c) != std::string::npos; });
  return text;
}

/// A ';' line whose word after blanks, its backslashes dropped, is ECHECK,
/// or such a "//" line, its double quotes dropped too.
bool IsCheckerWordLine(const std::string& read)
{
  static const std::regex comment("^ *; *ECHECK.*", std::regex::icase);
  static const std::regex slashes("^ *// *ECHECK.*", std::regex::icase);
  return std::regex_match(Start(Without(read, "\\")), comment) ||
         std::regex_match(Start(Without(read, "\\\"")), slashes);
}

/// Folded to single blanks, without leading ones, the line begins with "; OPTION" or "; ECHECK".
bool IsOptionLine(const std::string& read)
{
  static const std::regex option("^ *; +(OPTION|ECHECK).*", std::regex::icase);
  return std::regex_match(Start(read), option);
}

/// Whether the head goes on after the line: it begins after the faction's
/// first line and ends at the first line that is neither empty nor a comment.
bool HeadAfter(const std::string& read, bool head)
{
  static const std::regex faction("^ *(ERESSEA|PARTEI)( .*)?", std::regex::icase);
  if (std::regex_match(Start(read), faction)) return true;
  const std::size_t first = read.find_first_not_of(' ');
  return head && (first == std::string::npos || read[first] == ';' || read[first] == '/');
}

}  // namespace

std::vector<std::string> SplitLines(const std::string& text)
{
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

bool IsUtf8(const std::string& text)
{
  for (std::size_t i = 0; i < text.size();) {
    const auto [point, length] = NextCodePoint(text, i, true);
    if (point >= 0x80 && length == 1) return false;
    i += length;
  }
  return true;
}

std::string Shown(const std::string& line)
{
  std::string shown;
  for (const char c : line.substr(0, 120)) {
    const auto byte = static_cast<unsigned char>(c);
    shown += byte < 0x20 || byte >= 0x7F ? "<" + std::to_string(byte) + ">" : std::string(1, c);
  }
  return shown;
}

std::vector<std::string> ControlFaults(const std::string& text, bool utf8, const std::string& what)
{
  std::vector<std::string> faults;
  std::size_t number = 1;
  bool found = false;
  for (std::size_t i = 0; i < text.size();) {
    const auto [point, length] = NextCodePoint(text, i, utf8);
    if (point == '\n') {
      ++number;
      found = false;
    } else if (IsControl(point) && !found) {
      found = true;
      const std::size_t start = text.rfind('\n', i) == std::string::npos ? 0 : text.rfind('\n', i) + 1;
      faults.push_back(what + " line " + std::to_string(number) + " holds the control character " +
                       std::to_string(point) + ": " + Shown(text.substr(start, text.find('\n', i) - start)));
    }
    i += length;
  }
  return faults;
}

std::vector<std::string> TemplateFaults(const std::string& text, bool utf8, const std::string& what)
{
  std::vector<std::string> faults = ControlFaults(text, utf8, what);
  const std::vector<std::string> lines = SplitLines(text);
  const CTemplateBytes bytes = utf8 ? CTemplateBytes::Utf8 : CTemplateBytes::Latin1;
  // The line before continues an order onto this one.
  bool piece = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const std::string read = CheckerBlanks(line, bytes);
    if (!read.empty() && read.back() == ' ') faults.push_back(Fault(what, i, "ends in a blank", line));
    // A script's line that begins with blanks is cut as an order, whatever follows them.
    const bool order = piece ? Indent(line) >= kContinuationIndent
                             : Indent(line) > kOrderIndent || (Indent(line) == kOrderIndent && !IsComment(line));
    const bool next = i + 1 < lines.size() && !lines[i + 1].empty() && Indent(lines[i + 1]) >= kContinuationIndent;
    const bool backslash = EndsInBackslash(read);
    piece = backslash && order && next;
    if (backslash && !piece) faults.push_back(Fault(what, i, "ends in a backslash", line));
  }
  return faults;
}

std::vector<std::string> ReaderWordFaults(const std::string& text, CTemplateBytes bytes, const std::string& what)
{
  static const std::regex meta("^[ \t]*//[ \t]*#.*");
  static const std::regex own("^ ; (ECHECK -l -w4 -r[0-9]+|ECheck Lohn [0-9]+)");
  std::vector<std::string> faults;
  const std::vector<std::string> lines = SplitLines(WithoutByteOrderMark(text));
  bool head = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::size_t first = i;
    std::string raw = lines[i];
    std::string read = CheckerBlanks(raw, bytes);
    for (std::size_t next; EndsInBackslash(CheckerBlanks(lines[i], bytes)) && (next = NextNonEmpty(lines, i + 1)) < lines.size();
         i = next) {
      const std::string more = CheckerBlanks(lines[next], bytes);
      const std::size_t indent = std::min(more.find_first_not_of(' '), more.size());
      raw = Compact(Unjoined(raw) + lines[next].substr(std::min(lines[next].find_first_not_of(" \t"), lines[next].size())));
      read = Compact(Unjoined(read) + more.substr(indent));
    }
    const std::string& line = lines[first];
    if (std::regex_match(Start(raw), meta)) faults.push_back(Fault(what, first, "is a meta-command", line));
    if (!std::regex_match(Start(raw), own) && (IsCheckerWordLine(read) || (head && IsOptionLine(read)))) {
      faults.push_back(Fault(what, first, "gives the order checker a word", line));
    }
    head = HeadAfter(read, head);
  }
  return faults;
}

std::vector<std::string> ReaderWordFaults(const std::string& text, const std::string& what)
{
  return ReaderWordFaults(text, IsUtf8(text) ? CTemplateBytes::Utf8 : CTemplateBytes::Latin1, what);
}
