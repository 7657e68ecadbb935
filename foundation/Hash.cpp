#include "foundation/Hash.h"

#include <cstdint>

namespace {

constexpr std::uint32_t kGoldenRatio = 0x9e3779b9;
constexpr unsigned kBlock = 12;

void Mix(std::uint32_t& a, std::uint32_t& b, std::uint32_t& c)
{
  // clang-format off
  a -= b; a -= c; a ^= (c >> 13);
  b -= c; b -= a; b ^= (a << 8);
  c -= a; c -= b; c ^= (b >> 13);
  a -= b; a -= c; a ^= (c >> 12);
  b -= c; b -= a; b ^= (a << 16);
  c -= a; c -= b; c ^= (b >> 5);
  a -= b; a -= c; a ^= (c >> 3);
  b -= c; b -= a; b ^= (a << 10);
  c -= a; c -= b; c ^= (b >> 15);
  // clang-format on
}

std::uint32_t Word(const unsigned char* k)
{
  return k[0] | std::uint32_t{k[1]} << 8 | std::uint32_t{k[2]} << 16 | std::uint32_t{k[3]} << 24;
}

}  // namespace

unsigned Hash(const unsigned char* data, unsigned length, unsigned initval)
{
  std::uint32_t a = kGoldenRatio;
  std::uint32_t b = kGoldenRatio;
  std::uint32_t c = initval;
  const unsigned char* k = data;
  unsigned left = length;
  for (; left >= kBlock; k += kBlock, left -= kBlock) {
    a += Word(k);
    b += Word(k + 4);
    c += Word(k + 8);
    Mix(a, b, c);
  }
  c += length;
  // The last bytes; the lowest byte of c is taken by the length.
  for (unsigned i = 0; i < left; ++i) {
    const unsigned shift = 8 * (i % 4);
    if (i < 4)
      a += std::uint32_t{k[i]} << shift;
    else if (i < 8)
      b += std::uint32_t{k[i]} << shift;
    else
      c += std::uint32_t{k[i]} << (shift + 8);
  }
  Mix(a, b, c);
  return c;
}
