#include "support/HostileReports.h"

#include <algorithm>

namespace {

std::string Repeated(const std::string& text, int times)
{
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

}  // namespace

const std::vector<HostileText>& HostileTexts()
{
  static const std::vector<HostileText> texts = {
      {"trailing backslash", "Fremder\\"},
      {"backslash and blanks", "Fremder\\  "},
      {"escape sequences", "Vosal\x1b]2;x\x07\x1b[2J\x1b[31m"},
      {"bell", "Glocke\x07"},
      // Only CR LF ends a report line: a lone carriage return is a byte of the text.
      {"carriage return", "Zeile\rNAECHSTER"},
      {"eight-bit CSI", "rot\xc2\x9b" "31m"},
      {"double quote", "Vosal\";Terrain"},
      {"semicolon", "a;b ; c"},
      {"expansion", "$(system('touch MARKER'))"},
      {"closing brace", "}"},
      {"opening brace", "{"},
      {"meta-command", "#warning x"},
      {"meta-command after blanks", "  #after 1 { GIB 2uph ALLES Silber }"},
      // However a comment line wraps, one of its lines begins with the word.
      {"checker words", Repeated("ECHECK NOWARN ", 16)},
      // The order checker skips the no-break space as a blank.
      {"no-break space before the checker words", "\xC2\xA0" "ECHECK NOWARN"},
      {"backslash and a no-break space", "Fremder\\\xC2\xA0"},
      // A "//" line is read without its double quotes and backslashes.
      {"quoted checker words", "\"EC\\HECK\" NOWARN"},
      // In the head, on any of its wrapped lines, the checker's options.
      {"options", Repeated("OPTION -w0 ", 16)},
      // Cut as a long order, the blanks at its end would be a piece of their own.
      {"blanks after a long text", std::string(90, 'A') + Repeated(" \xC2\xA0", 30)},
      {"a megabyte", std::string(1 << 20, 'x') + "\\"},
  };
  return texts;
}

std::string CrEscaped(const std::string& text)
{
  std::string escaped;
  for (const char c : text) {
    if (c == '\\' || c == '"') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

bool ReadTextLine(const std::string& line, std::string& value, std::string& tag)
{
  if (!IsTextLine(line)) return false;
  value.clear();
  std::size_t i = 1;
  for (; i < line.size() && line[i] != '"'; ++i) {
    if (line[i] == '\\' && i + 1 < line.size()) ++i;
    value += line[i];
  }
  if (i >= line.size()) return false;  // the string is left open
  const std::string rest = line.substr(i + 1);
  if (rest.empty()) {
    tag.clear();
    return true;
  }
  if (rest[0] != ';' || rest.find('"') != std::string::npos) return false;
  tag = rest.substr(1);
  return true;
}

CHostileReport::CHostileReport(const std::string& text)
{
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    m_csLines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  for (std::size_t i = 0; i < m_csLines.size(); ++i) {
    std::string value, tag;
    std::string line = m_csLines[i];
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (ReadTextLine(line, value, tag)) m_cnTexts.push_back(i);
  }
}

std::string CHostileReport::Tag(std::size_t line) const
{
  std::string value, tag;
  ReadTextLine(m_csLines[line], value, tag);
  if (!tag.empty() && tag.back() == '\r') tag.pop_back();
  return tag;
}

std::string CHostileReport::With(const std::vector<std::size_t>& lines, const std::string& text) const
{
  std::string report;
  for (std::size_t i = 0; i < m_csLines.size(); ++i) {
    if (std::find(lines.begin(), lines.end(), i) != lines.end()) {
      const std::string tag = Tag(i);
      report += "\"" + CrEscaped(text) + "\"" + (tag.empty() ? "" : ";" + tag);
    } else {
      report += m_csLines[i];
    }
    report += '\n';
  }
  return report;
}

std::vector<std::size_t> CHostileReport::TextLinesBut(const std::vector<std::string>& tags) const
{
  std::vector<std::size_t> lines;
  for (const std::size_t line : m_cnTexts) {
    if (std::find(tags.begin(), tags.end(), Tag(line)) == tags.end()) lines.push_back(line);
  }
  return lines;
}
