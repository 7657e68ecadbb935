#include "foundation/Numbers.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

char Digit(unsigned r)
{
  if (r < 10) return static_cast<char>('0' + r);
  if (r == 21) return 'L';  // a lower-case l reads like a one
  return static_cast<char>('a' + (r - 10));
}

/// A bracket group: the positions of its '(' and of the first ')' after it.
struct Group {
  std::size_t open;
  std::size_t close;
};

/// The next group from pos that holds a comma (withComma) or holds none.
bool FindGroup(const std::string& text, unsigned pos, bool withComma, Group& group)
{
  std::size_t from = pos;
  while (from < text.size()) {
    const std::size_t open = text.find('(', from);
    if (open == std::string::npos) return false;
    const std::size_t close = text.find(')', open + 1);
    if (close == std::string::npos) return false;
    const bool comma = text.find(',', open + 1) < close;
    if (comma == withComma) {
      group = {open, close};
      return true;
    }
    from = open + 1;
  }
  return false;
}

}  // namespace

int ClampedInt(long long n) { return static_cast<int>(std::clamp<long long>(n, INT_MIN, INT_MAX)); }

int NumberInBase(const char* text, int base) { return ClampedInt(std::strtol(text, nullptr, base)); }

std::string itoan(int n, int base)
{
  if (base < 2 || base > 36) base = 10;
  // The magnitude as unsigned, so that INT_MIN has one too.
  unsigned magnitude = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
  std::string text;
  do {
    text += Digit(magnitude % static_cast<unsigned>(base));
    magnitude /= static_cast<unsigned>(base);
  } while (magnitude != 0);
  if (n < 0) text += '-';
  std::reverse(text.begin(), text.end());
  return text;
}

int EinheitenNummer(const std::string& text, int base)
{
  return NumberInBase(text.c_str(), base < 2 || base > 36 ? 10 : base);
}

int FindNextENum(const std::string& text, unsigned& pos, int base)
{
  Group group;
  if (!FindGroup(text, pos, false, group)) return -1;
  pos = static_cast<unsigned>(group.close);
  return EinheitenNummer(text.substr(group.open + 1, group.close - group.open - 1), base);
}

bool FindNextRegion(const std::string& text, unsigned& pos, int& x, int& y, int& z)
{
  Group group;
  if (!FindGroup(text, pos, true, group)) return false;
  // Each number ends at the latest at the next comma or at ')'.
  const std::size_t first = text.find(',', group.open + 1);
  const std::size_t second = text.find(',', first + 1);
  pos = static_cast<unsigned>(group.close);
  x = NumberInBase(text.c_str() + group.open + 1, 10);
  y = NumberInBase(text.c_str() + first + 1, 10);
  z = second < group.close ? NumberInBase(text.c_str() + second + 1, 10) : 0;
  return true;
}
