#include "foundation/PrintfFormat.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "foundation/ControlBytes.h"

namespace {

/// Widths beyond this go to vsnprintf.
constexpr unsigned kMostWidth = 4096;
/// What vsnprintf formats on the stack before it needs the text's room.
constexpr std::size_t kStackRoom = 1024;

/// One conversion: flags, width, length and the conversion character.
struct CConversion {
  bool m_bLeft = false;
  bool m_bPlus = false;
  bool m_bSpace = false;
  bool m_bZero = false;
  unsigned m_nWidth = 0;
  /// 0 none, 1 "l", 2 "ll".
  int m_nLength = 0;
  char m_cKind = 0;

  /// Reads the conversion after its '%'; false for one that is not formatted here.
  bool Read(const char*& at)
  {
    for (;; ++at) {
      if (*at == '-') {
        m_bLeft = true;
      } else if (*at == '+') {
        m_bPlus = true;
      } else if (*at == ' ') {
        m_bSpace = true;
      } else if (*at == '0') {
        m_bZero = true;
      } else {
        break;
      }
    }
    for (; *at >= '0' && *at <= '9'; ++at) {
      m_nWidth = m_nWidth * 10 + static_cast<unsigned>(*at - '0');
      if (m_nWidth > kMostWidth) return false;
    }
    for (; *at == 'l' && m_nLength < 2; ++at) ++m_nLength;
    m_cKind = *at++;
    switch (m_cKind) {
      case 'd':
      case 'i': return true;
      // printf ignores a sign flag here and leaves zeros to numbers; no format of the system asks for either
      case 'u': return !m_bPlus && !m_bSpace;
      case 's':
      case 'c': return m_nLength == 0 && !m_bPlus && !m_bSpace && !m_bZero;
      case '%': return m_nLength == 0 && !m_bLeft && !m_bPlus && !m_bSpace && !m_bZero && m_nWidth == 0;
      default: return false;
    }
  }

  /// The text in the width: blanks after it with '-', else zeros between
  /// sign and digits with '0' (a number), else blanks before it.
  void Pad(std::string& text, char sign, std::string_view body) const
  {
    const std::size_t length = (sign ? 1 : 0) + body.size();
    const std::size_t fill = m_nWidth > length ? m_nWidth - length : 0;
    const char filler = m_bLeft ? 0 : m_bZero ? '0' : ' ';
    if (fill && filler == ' ') text.append(fill, ' ');
    if (sign) text += sign;
    if (fill && filler == '0') text.append(fill, '0');
    text.append(body);
    if (fill && m_bLeft) text.append(fill, ' ');
  }

  void Number(std::string& text, unsigned long long magnitude, bool negative) const
  {
    const fmt::format_int digits(magnitude);
    const char sign = negative ? '-' : m_bPlus ? '+' : m_bSpace ? ' ' : 0;
    Pad(text, sign, std::string_view(digits.data(), digits.size()));
  }

  void Signed(std::string& text, long long value) const
  {
    const unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    Number(text, magnitude, value < 0);
  }

  /// Formats the argument the conversion takes.
  void Write(std::string& text, va_list* args) const
  {
    switch (m_cKind) {
      case '%': text += '%'; return;
      case 'c': {
        const char c = static_cast<char>(va_arg(*args, int));
        return Pad(text, 0, std::string_view(&c, 1));
      }
      case 's': {
        const char* s = va_arg(*args, const char*);
        const std::string_view body = s ? s : "(null)";
        if (body.find_first_of("\r\n") == std::string_view::npos) return Pad(text, 0, body);
        // A text takes its place inside the line: only the format ends lines.
        return Pad(text, 0, ShowInnerLineEnds(body));
      }
      case 'u':
        if (m_nLength == 0) return Number(text, va_arg(*args, unsigned), false);
        if (m_nLength == 1) return Number(text, va_arg(*args, unsigned long), false);
        return Number(text, va_arg(*args, unsigned long long), false);
      default:
        if (m_nLength == 0) return Signed(text, va_arg(*args, int));
        if (m_nLength == 1) return Signed(text, va_arg(*args, long));
        return Signed(text, va_arg(*args, long long));
    }
  }
};

/// Appends the formatted text; false, with nothing appended, when a
/// conversion is not formatted here.
bool AppendDirectly(std::string& text, const char* format, va_list* args)
{
  const std::size_t start = text.size();
  for (const char* at = format; *at;) {
    const char* percent = std::strchr(at, '%');
    if (!percent) {
      text.append(at);
      break;
    }
    text.append(at, percent);
    at = percent + 1;
    CConversion conversion;
    if (!conversion.Read(at)) {
      text.resize(start);
      return false;
    }
    conversion.Write(text, args);
  }
  return true;
}

void AppendByVsnprintf(std::string& text, const char* format, va_list args)
{
  va_list again;
  va_copy(again, args);
  char room[kStackRoom];
  const int length = std::vsnprintf(room, sizeof room, format, args);
  if (length >= 0 && static_cast<std::size_t>(length) < sizeof room) {
    text.append(room, static_cast<std::size_t>(length));
  } else if (length > 0) {
    const std::size_t start = text.size();
    text.resize(start + static_cast<std::size_t>(length) + 1);
    std::vsnprintf(text.data() + start, static_cast<std::size_t>(length) + 1, format, again);
    text.pop_back();
  }
  va_end(again);
}

}  // namespace

void AppendPrintf(std::string& text, std::size_t most, const char* format, va_list args)
{
  const std::size_t start = text.size();
  va_list direct;
  va_copy(direct, args);
  const bool formatted = AppendDirectly(text, format, &direct);
  va_end(direct);
  if (!formatted) AppendByVsnprintf(text, format, args);
  std::size_t length = std::min(text.size() - start, most);
  if (const void* nul = std::memchr(text.data() + start, '\0', length)) {
    length = static_cast<std::size_t>(static_cast<const char*>(nul) - (text.data() + start));
  }
  text.resize(start + length);
}
