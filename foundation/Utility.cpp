#include "foundation/Utility.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <string_view>

#include "foundation/Letters.h"
#include "foundation/RegExp.h"

namespace {

constexpr std::array<int, 256> MakeToLowerMapping()
{
  std::array<int, 256> mapping{};
  for (int c = 0; c < 256; ++c) mapping[c] = c >= 64 && c <= 90 ? c + 32 : c;
  return mapping;
}

// Ä Ö Ü ä ö ü ß and the base letter of each; ß comes last, its second letter is s.
constexpr char pcUml[] = "\xC4\xD6\xDC\xE4\xF6\xFC\xDF";
constexpr char pcAlt[] = "aouaous";
constexpr int kUmlauts = 7;
constexpr int kSzlig = 6;
constexpr int kCaseDistance = 3;  // Ä at 0, ä at 3

constexpr unsigned char kFirstUmlaut = 0xC4;  // the least byte of pcUml

// Position of the byte in pcUml, or -1.
int UmlautIndex(unsigned char c)
{
  // Names are mostly plain letters: no search for them.
  if (c < kFirstUmlaut) return -1;
  const void* at = std::memchr(pcUml, c, kUmlauts);
  return at ? static_cast<int>(static_cast<const char*>(at) - pcUml) : -1;
}

char SecondLetter(int umlaut) { return umlaut == kSzlig ? 's' : 'e'; }

bool IsBlankOrTilde(unsigned char c) { return g_toLowerMapping[c] == ' ' || g_toLowerMapping[c] == '~'; }

const unsigned char* SkipBlanks(const unsigned char* p)
{
  while (*p && IsBlankOrTilde(*p)) ++p;
  return p;
}

// The umlaut u on one side against the text at other: its base letter, then
// e or E (s or S for ß) with nothing skipped in between.
bool MatchesWrittenOut(int u, const unsigned char* other)
{
  const char second = SecondLetter(u);
  return g_toLowerMapping[other[0]] == pcAlt[u] && (other[1] == second || other[1] == second - 32);
}

// Writes umlauts and ß out as two letters, drops what keep rejects and maps
// the rest through lower. The output collects in a fixed buffer that is moved
// into the result whenever it fills, so that the result does not grow by the byte.
template <typename Keep, typename Lower>
std::string Fold(std::string_view text, Keep keep, Lower lower)
{
  char buffer[512];
  std::size_t used = 0;
  std::string result;
  for (const char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (!keep(c)) continue;
    if (used + 2 > sizeof buffer) {
      result.append(buffer, used);
      used = 0;
    }
    const int u = UmlautIndex(c);
    if (u >= 0) {
      buffer[used++] = pcAlt[u];
      buffer[used++] = SecondLetter(u);
    } else {
      buffer[used++] = static_cast<char>(lower(c));
    }
  }
  return result.append(buffer, used);
}

constexpr std::size_t kDeUmlautLength = 251;

/// Room on the stack for the terminated copy of a view that IsEqual
/// compares: every tag of a CR line fits.
constexpr std::size_t kStackCopy = 320;

bool IsNameStart(unsigned char c)
{
  return IsLatin1Letter(static_cast<char>(c)) || c == '~' || c == '_';
}

constexpr const char* kBlanks = " \t";

}  // namespace

const std::array<int, 256> g_toLowerMapping = MakeToLowerMapping();

bool IsEqual(const char* a, const char* b)
{
  auto pa = reinterpret_cast<const unsigned char*>(a);
  auto pb = reinterpret_cast<const unsigned char*>(b);
  for (;;) {
    pa = SkipBlanks(pa);
    pb = SkipBlanks(pb);
    if (!*pa || !*pb) return !*pa && !*pb;
    const int ca = g_toLowerMapping[*pa];
    const int cb = g_toLowerMapping[*pb];
    if (ca == cb) {
      ++pa;
      ++pb;
      continue;
    }
    const int ua = UmlautIndex(static_cast<unsigned char>(ca));
    const int ub = UmlautIndex(static_cast<unsigned char>(cb));
    if (ua >= 0 && ub >= 0) {
      if (std::abs(ua - ub) != kCaseDistance || ua == kSzlig || ub == kSzlig) return false;
      ++pa;
      ++pb;
    } else if (ua >= 0) {
      if (!MatchesWrittenOut(ua, pb)) return false;
      pa += 1;
      pb += 2;
    } else if (ub >= 0) {
      if (!MatchesWrittenOut(ub, pa)) return false;
      pa += 2;
      pb += 1;
    } else {
      return false;
    }
  }
}

bool IsEqual(const std::string& a, const char* b) { return IsEqual(a.c_str(), b); }

bool IsEqual(std::string_view a, const char* b)
{
  // The comparison ends at a NUL, which a view need not have: a short view,
  // such as a tag, is compared from a terminated copy on the stack (a NUL
  // inside it ends the comparison there, as it ends a text's).
  char copy[kStackCopy];
  if (a.size() >= sizeof copy) return IsEqual(std::string(a), b);
  a.copy(copy, a.size());
  copy[a.size()] = '\0';
  return IsEqual(copy, b);
}

std::string EqualityKey(std::string_view name)
{
  return Fold(
      name.substr(0, name.find('\0')), [](unsigned char c) { return !IsBlankOrTilde(c); },
      [](unsigned char c) { return g_toLowerMapping[c]; });
}

std::string Flatten(const std::string& text)
{
  return Fold(
      text, [](unsigned char c) { return c != ' ' && c != '\t' && c != '~'; },
      [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; });
}

std::string DeUmlaut(const std::string& text)
{
  return Fold(
      std::string_view(text).substr(0, kDeUmlautLength), [](unsigned char) { return true; },
      [](unsigned char c) { return g_toLowerMapping[c]; });
}

std::string Escape(const std::string& text, bool strings)
{
  std::string result;
  if (strings) {
    result = text;
    CRegExp::ReplaceCall(result, "\"[^\"]*\"?", EscapeStringContent);
    return result;
  }
  for (const char c : text) {
    if (c == '\\' || c == '"') result += '\\';
    result += c;
  }
  return result;
}

void EscapeStringContent(std::string& match)
{
  CRegExp::Replace(match, "\"", "");
  CRegExp::Replace(match, "[\\s]+", "~");
}

std::string DeEscape(const std::string& text)
{
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\') ++i;
    if (i < text.size()) result += text[i];
  }
  return result;
}

bool IsIdentifier(const std::string& text, bool dollar)
{
  const std::size_t start = dollar ? 1 : 0;
  if (text.size() <= start || (dollar && text[0] != '$')) return false;
  if (!IsNameStart(static_cast<unsigned char>(text[start]))) return false;
  return std::all_of(text.begin() + start + 1, text.end(), [](char ch) {
    const unsigned char c = static_cast<unsigned char>(ch);
    return IsNameStart(c) || (c >= '0' && c <= '9');
  });
}

std::size_t MetaMarkAt(std::string_view line)
{
  std::size_t i = line.find_first_not_of(kBlanks);
  if (i == std::string_view::npos || line.compare(i, 2, "//") != 0) return std::string::npos;
  i = line.find_first_not_of(kBlanks, i + 2);
  return i != std::string_view::npos && line[i] == '#' ? i : std::string::npos;
}

bool IsCommentOrder(const std::string& line)
{
  const std::size_t i = line.find_first_not_of(kBlanks);
  return i != std::string::npos && line[i] == '/';
}

void TrimControlEnd(std::string& text, unsigned char last)
{
  while (!text.empty() && static_cast<unsigned char>(text.back()) >= 1 && static_cast<unsigned char>(text.back()) <= last) {
    text.pop_back();
  }
}

namespace {

/// Where the lines of a text may end: its lists of entries, and where in the
/// text the rest to cut starts.
struct CCutPlaces {
  std::string_view m_sRest;
  const std::vector<CListSpan>& m_coLists;
  std::size_t m_nStart;

  bool Listed(std::size_t at) const
  {
    return std::any_of(m_coLists.begin(), m_coLists.end(), [this, at](const CListSpan& list) {
      return list.m_nBegin <= m_nStart + at && m_nStart + at < list.m_nEnd;
    });
  }

  /// Inside a list a line ends with the comma of the ", " after an entry.
  bool Between(std::size_t at) const { return at >= 2 && m_sRest[at - 1] == ',' && m_sRest[at] == ' '; }

  /// A line may end at the blank at: outside a list, or between two entries.
  bool Ends(std::size_t at) const { return !Listed(at) || Between(at); }

  /// The cut at the blank, or right after a comma less than 5 positions
  /// before it, so that no short word is left behind the comma; with
  /// guarded, never inside an entry.
  std::size_t NearComma(std::size_t n, std::size_t blank, bool guarded) const
  {
    const std::size_t comma = m_sRest.rfind(',', n);
    if (comma == std::string_view::npos || comma >= blank || blank - comma >= 5) return blank;
    return !guarded || Ends(comma + 1) ? comma + 1 : blank;
  }

  std::size_t Cut(std::size_t n) const
  {
    for (std::size_t at = m_sRest.find_last_of(kBlanks, n); at != std::string_view::npos;
         at = at == 0 ? std::string_view::npos : m_sRest.find_last_of(kBlanks, at - 1)) {
      if (!Listed(at)) return NearComma(n, at, true);
      if (Between(at)) return at;
    }
    // An entry longer than a line is cut at its blanks.
    const std::size_t blank = m_sRest.find_last_of(kBlanks, n);
    return blank == std::string_view::npos ? n : NearComma(n, blank, false);
  }
};

}  // namespace

std::string Wrap(std::string_view& rest, unsigned int n) { return Wrap(rest, n, {}, 0); }

std::string Wrap(std::string_view& rest, unsigned int n, const std::vector<CListSpan>& lists, std::size_t start)
{
  n = std::max(n, 1u);  // a width of 0 would cut nothing and never end
  std::string_view line = rest;
  if (rest.size() <= n) {
    rest = {};
    return std::string(line);
  }
  const std::size_t cut = CCutPlaces{rest, lists, start}.Cut(n);
  line = rest.substr(0, cut);
  // The rest is a view: no piece copies what follows it.
  const std::size_t next = rest.find_first_not_of(kBlanks, cut);
  rest = next == std::string_view::npos ? std::string_view() : rest.substr(next);
  return std::string(line);
}

void split(std::vector<std::string>& out, const std::string& text, const std::string& separators,
           const std::string& quotes, char escape)
{
  std::size_t pos = 0;
  for (;;) {
    pos = text.find_first_not_of(separators, pos);
    if (pos == std::string::npos) return;
    const char quote = text[pos];
    if (quotes.find(quote) == std::string::npos) {
      const std::size_t end = text.find_first_of(separators, pos);
      out.push_back(text.substr(pos, end - pos));
      pos = end;
      continue;
    }
    std::size_t end = pos + 1;
    for (; end < text.size() && text[end] != quote; ++end)
      if (escape && text[end] == escape) ++end;  // the escaped character belongs to the word
    end = std::min(end, text.size());
    out.push_back(text.substr(pos + 1, end - pos - 1));
    pos = end + 1;
  }
}

std::string ToString(int n) { return std::to_string(n); }

std::string ToString(double x, unsigned int decimals)
{
  std::ostringstream stream;
  stream << std::fixed << std::setprecision(static_cast<int>(std::min(decimals, 8u))) << x;
  return stream.str();
}

std::string ToStringS(long long n) { return (n >= 0 ? "+" : "") + std::to_string(n); }

std::string SignedChange(long long now, long long before) { return ToStringS(now - before); }

bool FileExists(const std::string& name)
{
  // Without O_NONBLOCK a FIFO would be waited on for a writer.
  const int file = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (file < 0) return false;
  ::close(file);
  return true;
}

std::string getAndReset(std::ostringstream& stream)
{
  std::string text = stream.str();
  stream.str("");
  stream.clear();
  return text;
}
