#pragma once
// The shape of a printed text map: its rows between the rulers.

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

/// Checks a text map whose lines all begin with start: at least one row,
/// every row as wide as the first, labelled on both sides with its y, the y
/// counting down (a template drops the blank after it); the other lines
/// are the rulers above and below.
inline void ExpectMapShape(const std::string& map, const std::string& start)
{
  static const std::regex row(R"(( *[+-][0-9]+) (.*) \1 ?)");
  std::istringstream lines(map);
  int rows = 0, rulers = 0, y = 0;
  std::size_t width = 0;
  for (std::string line; std::getline(lines, line);) {
    ASSERT_EQ(line.compare(0, start.size(), start), 0) << line;
    std::smatch match;
    const std::string rest = line.substr(start.size());
    if (!std::regex_match(rest, match, row)) {
      EXPECT_EQ(rest.find_first_not_of(" -|+0123456789"), std::string::npos) << line;
      ++rulers;
      continue;
    }
    const int label = std::stoi(match[1]);
    if (rows == 0) width = line.size();
    EXPECT_EQ(line.size(), width) << line;
    if (rows > 0) {
      EXPECT_EQ(label, y - 1) << line;
    }
    y = label;
    ++rows;
  }
  EXPECT_GT(rows, 0);
  EXPECT_GE(rulers, 2);
}
