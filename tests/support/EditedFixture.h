#pragma once
// A fixture file with some of its lines replaced: the small change of a real
// report that a test is about stands in the test, the report in tests/data.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/TempDir.h"

/// Pairs of a whole line of the file and the text that replaces it.
using LineReplacements = std::vector<std::pair<std::string, std::string>>;

/// The file's text, the first occurrence of each line replaced.
inline std::string EditedFixture(const std::string& path, const LineReplacements& replacements)
{
  std::string text = Contents(path);
  for (const auto& [line, replacement] : replacements) {
    const std::size_t at = text.find(line + "\n");
    if (at == std::string::npos) {
      ADD_FAILURE() << path << " has no line " << line;
      continue;
    }
    text.replace(at, line.size(), replacement);
  }
  return text;
}
