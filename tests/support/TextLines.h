#pragma once
// The lines of a program's output that a test looks at.

#include <sstream>
#include <string>
#include <vector>

/// The lines of the text that begin with the prefix, without their line end.
inline std::vector<std::string> LinesStartingWith(const std::string& text, const std::string& prefix)
{
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.starts_with(prefix)) lines.push_back(line);
  return lines;
}

/// Whether the output begins with the byte-order mark: pravlin writes a
/// UTF-8 template so.
inline bool HasByteOrderMark(const std::string& text) { return text.starts_with("\xEF\xBB\xBF"); }

/// The output without the byte-order mark that begins a UTF-8 template.
inline std::string WithoutByteOrderMark(const std::string& text)
{
  return HasByteOrderMark(text) ? text.substr(3) : text;
}
