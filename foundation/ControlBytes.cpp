#include "foundation/ControlBytes.h"

#include <algorithm>

namespace {

// 0x80 to 0x9F are the C1 controls: the internal text holds them where a
// UTF-8 report names U+0080 to U+009F, and some terminals obey them.
bool IsShownControl(unsigned char c) { return (c < 0x20 && c != '\t' && c != '\n') || (c >= 0x7F && c <= 0x9F); }

}  // namespace

std::string ShowControlBytes(const std::string& text)
{
  const auto control = [](char c) { return IsShownControl(static_cast<unsigned char>(c)); };
  // Most texts hold none: they are copied as they are.
  if (std::none_of(text.begin(), text.end(), control)) return text;
  std::string shown;
  shown.reserve(text.size() + 8);
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (!IsShownControl(byte)) {
      shown += c;
    } else if (byte == 0x7F) {
      shown += "^?";
    } else {
      if (byte >= 0x80) shown += "M-";
      shown += '^';
      shown += static_cast<char>((byte & 0x1F) + 0x40);
    }
  }
  return shown;
}
