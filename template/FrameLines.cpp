#include "template/FrameLines.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>

#include "foundation/ControlBytes.h"
#include "foundation/Letters.h"
#include "foundation/Message.h"
#include "foundation/TemplateLine.h"
#include "foundation/Value.h"
#include "script/MetaCommand.h"

namespace {

// The server's reader takes the no-break space for a blank, as the checker does.
void SkipBlanks(std::string_view& rest)
{
  while (!rest.empty() && IsCheckerBlank(rest.front())) rest.remove_prefix(1);
}

/// The next word up to a blank or ';', taken off the front of rest.
std::string_view Word(std::string_view& rest)
{
  std::size_t end = 0;
  while (end < rest.size() && !IsCheckerBlank(rest[end]) && rest[end] != ';') ++end;
  const std::string_view word = rest.substr(0, end);
  rest.remove_prefix(end);
  return word;
}

/// Whether rest begins, after blanks, with a word the server reads as the
/// keyword: three of its letters at least, in any case; rest is moved past it.
bool Keyword(std::string_view& rest, std::string_view keyword)
{
  SkipBlanks(rest);
  const std::string_view word = Word(rest);
  if (word.size() < 3 || word.size() > keyword.size()) return false;
  return std::equal(word.begin(), word.end(), keyword.begin(),
                    [](char a, char b) { return Latin1ToUpper(a) == b; });
}

/// Whether the word is the number in base, each digit in any case.
bool IsNumber(std::string_view word, int number, int base)
{
  if (base < 2 || base > 36) base = 10;
  if (word.empty() || word.size() > 32) return false;
  const auto digit = [base](char c) {
    const int value = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                      : std::isalpha(static_cast<unsigned char>(c)) ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                                                                     : base;
    return value < base;
  };
  if (!std::all_of(word.begin(), word.end(), digit)) return false;
  return std::strtoll(std::string(word).c_str(), nullptr, base) == number;
}

/// The next coordinate after blanks or one comma, taken off rest.
bool Coordinate(std::string_view& rest, int expected)
{
  SkipBlanks(rest);
  if (!rest.empty() && rest.front() == ',') rest.remove_prefix(1);
  SkipBlanks(rest);
  std::size_t end = rest.empty() || rest.front() != '-' ? 0 : 1;
  while (end < rest.size() && std::isdigit(static_cast<unsigned char>(rest[end]))) ++end;
  if (end == 0 || (end == 1 && rest.front() == '-') || end > 12) return false;
  const long long value = std::strtoll(std::string(rest.substr(0, end)).c_str(), nullptr, 10);
  rest.remove_prefix(end);
  return value == expected;
}

}  // namespace

bool IsUnitFrame(const std::string& line, int number, int base)
{
  std::string_view rest = line;
  if (!Keyword(rest, "EINHEIT") || rest.empty() || !IsCheckerBlank(rest.front())) return false;
  SkipBlanks(rest);
  return IsNumber(Word(rest), number, base);
}

bool IsRegionFrame(const std::string& line, int x, int y, int z)
{
  std::string_view rest = line;
  if (!Keyword(rest, "REGION") || !Coordinate(rest, x) || !Coordinate(rest, y)) return false;
  return z == 0 || Coordinate(rest, z);
}

bool CFrameHooks::NeedsOwnFrame(const char* hook, CValArray& lines, const CFrame& frame)
{
  // Every statement counts a step before it runs: an error of the hook's
  // own is one of a step after this one.
  const int before = g_nStepCount;
  CMetaCommand::Call(hook, lines);
  const bool failed = g_nLastErrorStep > before;
  const auto framed = [&lines, &frame] {
    if (!frame.m_fIs) return true;
    for (int i = 0; i < lines.Size(); ++i) {
      if (frame.m_fIs(ShowControlBytes(lines.GetAt(CValue(i)).AsString(false)))) return true;
    }
    return false;
  };
  if (!failed && framed()) return false;
  if (m_csNamed.insert(std::string(hook) + (failed ? " failed" : " unframed")).second) {
    const char* shown = frame.m_sShown.c_str();
    ErrorMessage(&lines, failed ? FormatMsg("FEHLER: '%s' ist fehlgeschlagen: pravlin schreibt die eigene Kopfzeile "
                                            "(%s) davor, auch bei jeder weiteren %s, bei der das geschieht!",
                                            hook, shown, frame.m_pcOf)
                                : FormatMsg("FEHLER: '%s' schreibt keine Zeile '%s': pravlin schreibt die eigene "
                                            "Kopfzeile davor, auch bei jeder weiteren %s, bei der das geschieht!",
                                            hook, shown, frame.m_pcOf));
  }
  return true;
}
