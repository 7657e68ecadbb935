#include "foundation/LineOriginals.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

#include "foundation/OriginalText.h"
#include "foundation/RunState.h"

namespace {

/// A line's internal text and where it lost characters.
struct CLostLine {
  std::string m_sText;
  COriginalText m_oOriginal;
  std::vector<std::size_t> m_cnLost;
};

/// By file name, then line number.
std::map<std::string, std::map<int, CLostLine>> coLines;
// The lines of the scripts that one run read.
[[maybe_unused]] const bool kRunStateKept = KeepRunState(coLines);

/// The line that a message names by its "file(line) : " prefix, or null;
/// at is set behind the prefix.
const CLostLine* NamedLine(const std::string& message, std::size_t& at)
{
  for (const auto& [file, lines] : coLines) {
    if (!message.starts_with(file) || message.compare(file.size(), 1, "(") != 0) continue;
    const char* digits = message.c_str() + file.size() + 1;
    char* end = nullptr;
    const long line = std::strtol(digits, &end, 10);
    if (end == digits || std::string_view(end).substr(0, 4) != ") : ") continue;
    const auto found = lines.find(static_cast<int>(line));
    if (found == lines.end()) continue;
    at = static_cast<std::size_t>(end - message.c_str()) + 4;
    return &found->second;
  }
  return nullptr;
}

/// How many characters around message[i] and text[p] agree, both included.
std::size_t Agreement(const std::string& message, std::size_t i, const std::string& text, std::size_t p)
{
  std::size_t before = 0;
  while (before < i && before < p && message[i - before - 1] == text[p - before - 1]) ++before;
  std::size_t after = 1;
  while (i + after < message.size() && p + after < text.size() && message[i + after] == text[p + after]) ++after;
  return before + after;
}

/// The lost character of the line that the message's '?' at i quotes, or
/// npos: the one whose surroundings agree most, over two characters at least.
std::size_t QuotedLost(const std::string& message, std::size_t i, const CLostLine& line)
{
  std::size_t best = std::string::npos;
  std::size_t most = 1;
  for (const std::size_t p : line.m_cnLost) {
    const std::size_t agreement = Agreement(message, i, line.m_sText, p);
    if (agreement > most) {
      most = agreement;
      best = p;
    }
  }
  return best;
}

}  // namespace

void KeepLineOriginal(const std::string& file, int line, const std::string& text, const std::string& original)
{
  COriginalText spelling(original, text.size());
  if (!spelling.Spells()) return;
  std::vector<std::size_t> lost;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '?' && spelling.Slice(i, i + 1) != "?") lost.push_back(i);
  }
  if (lost.empty()) return;
  coLines[file].insert_or_assign(line, CLostLine{text, std::move(spelling), std::move(lost)});
}

std::string MessageOriginal(const std::string& message)
{
  std::size_t at = 0;
  const CLostLine* line = NamedLine(message, at);
  if (!line) return {};
  std::vector<CTextPiece> pieces;
  std::size_t kept = 0;
  for (std::size_t i = at; i < message.size(); ++i) {
    if (message[i] != '?') continue;
    const std::size_t lost = QuotedLost(message, i, *line);
    if (lost == std::string::npos) continue;
    pieces.push_back({std::string::npos, 0, message.substr(kept, i - kept)});
    pieces.push_back({lost, lost + 1, {}});
    kept = i + 1;
  }
  if (pieces.empty()) return {};
  pieces.push_back({std::string::npos, 0, message.substr(kept)});
  return line->m_oOriginal.Joined(pieces);
}
