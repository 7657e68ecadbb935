#include "foundation/ControlBytes.h"

#include <algorithm>

namespace {

// 0x80 to 0x9F are the C1 controls: the internal text holds them where a
// UTF-8 report names U+0080 to U+009F, and some terminals obey them.
bool IsShownControl(unsigned char c, CLineFeeds lineFeeds)
{
  if (c == '\n') return lineFeeds == CLineFeeds::Inside;
  return (c < 0x20 && c != '\t') || (c >= 0x7F && c <= 0x9F);
}

std::string Shown(unsigned char byte)
{
  if (byte == 0x7F) return "^?";
  std::string shown = byte >= 0x80 ? "M-^" : "^";
  shown += static_cast<char>((byte & 0x1F) + 0x40);
  return shown;
}

}  // namespace

std::string ShowControlBytes(const std::string& text) { return ShowControlBytes(text, 0, text.size()); }

std::string ShowControlBytes(const std::string& text, std::size_t from, std::size_t to)
{
  const auto control = [](char c) { return IsShownControl(static_cast<unsigned char>(c), CLineFeeds::Inside); };
  const auto first = text.begin() + static_cast<std::ptrdiff_t>(from);
  // Most texts hold none: they are copied as they are.
  if (std::none_of(first, text.begin() + static_cast<std::ptrdiff_t>(to), control)) return text.substr(from, to - from);
  // The line feeds that end the text are the line ends of a message it carries.
  const std::size_t end = std::clamp(text.find_last_not_of('\n') + 1, from, to);  // npos + 1: all line feeds
  std::vector<CTextPiece> pieces;
  AppendShownPieces(text, from, end, pieces);
  if (end < to) pieces.push_back({end, to, {}});
  return Joined(text, pieces);
}

std::string ShowInnerLineEnds(std::string_view text)
{
  const std::size_t end = text.find_last_not_of("\r\n") + 1;  // npos + 1: all line ends
  std::string shown;
  for (std::size_t i = 0; i < end; ++i) {
    if (text[i] == '\n' || text[i] == '\r') {
      shown += Shown(static_cast<unsigned char>(text[i]));
    } else {
      shown += text[i];
    }
  }
  shown += text.substr(end);
  return shown;
}

void AppendShownPieces(const std::string& text, std::size_t from, std::size_t to, std::vector<CTextPiece>& pieces,
                       CLineFeeds lineFeeds)
{
  std::size_t run = from;
  for (std::size_t i = from; i < to; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (!IsShownControl(byte, lineFeeds)) continue;
    if (run < i) pieces.push_back({run, i, {}});
    pieces.push_back({std::string::npos, std::string::npos, Shown(byte)});
    run = i + 1;
  }
  if (run < to) pieces.push_back({run, to, {}});
}
