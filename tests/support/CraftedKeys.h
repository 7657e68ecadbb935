#pragma once
// Keys that anyone can make to share one value of a fixed hash: names for
// libstdc++'s string hash, coordinates for a multiply-and-shift hash.

#include <cstdint>
#include <string>
#include <vector>

#include "report/Karte.h"

namespace crafted {

/// The inverse of an odd number modulo 2^64, by Newton's steps.
inline std::uint64_t Inverse(std::uint64_t odd)
{
  std::uint64_t inverse = odd;
  for (int i = 0; i < 5; ++i) inverse *= 2 - odd * inverse;
  return inverse;
}

constexpr std::uint64_t kMul = 0xc6a4a7935bd1e995ULL;

/// What one word adds to the string hash (MurmurHash64A), and its inverse.
inline std::uint64_t Mixed(std::uint64_t word)
{
  const std::uint64_t m = word * kMul;
  return (m ^ (m >> 47)) * kMul;
}
inline std::uint64_t Unmixed(std::uint64_t value)
{
  const std::uint64_t m = value * Inverse(kMul);
  return (m ^ (m >> 47)) * Inverse(kMul);
}

/// A byte a CR name may hold as it stands: visible ASCII but ; " \ and the
/// Latin-1 letters and signs above the no-break space.
inline bool NameByte(unsigned char c)
{
  return (c > 0x20 && c < 0x7f && c != ';' && c != '"' && c != '\\') || c > 0xa0;
}

inline std::string Bytes(std::uint64_t word) { return {reinterpret_cast<const char*>(&word), sizeof word}; }

/// Texts of two words of name bytes, the first beginning with the prefix
/// (at most 7 bytes), that lead libstdc++'s string hash of a text of length
/// bytes from its start to one state: texts of that length that begin with
/// them and end alike share one value. After the first word the state is
/// (h ^ Mixed(a)) * kMul, and the second word that leads from there to one
/// chosen state follows from the first; first words whose second word holds
/// a byte that no name may hold are passed over.
inline std::vector<std::string> WordsOfOneStringHash(std::size_t count, std::size_t length, const std::string& prefix)
{
  const std::uint64_t start = 0xc70f6907 ^ (length * kMul);
  const std::uint64_t target = 0x5eed5eed5eed5eedULL;
  std::uint64_t fixed = 0;
  for (std::size_t i = 0; i < prefix.size(); ++i) fixed |= std::uint64_t{static_cast<unsigned char>(prefix[i])} << (8 * i);
  const int counted = 8 - static_cast<int>(prefix.size());
  std::vector<std::string> names;
  for (std::uint64_t n = 0; names.size() < count; ++n) {
    // The bytes after the prefix counted in base 94 from '!'.
    std::uint64_t a = fixed;
    bool usable = true;
    for (int i = 0, rest = static_cast<int>(n); i < counted; ++i, rest /= 94) {
      const auto byte = static_cast<unsigned char>(0x21 + rest % 94);
      usable = usable && NameByte(byte);
      a |= std::uint64_t{byte} << (8 * (prefix.size() + static_cast<std::size_t>(i)));
    }
    if (!usable) continue;
    const std::string second = Bytes(Unmixed(target ^ (start ^ Mixed(a)) * kMul));
    for (char c : second) usable = usable && NameByte(static_cast<unsigned char>(c));
    if (usable) names.push_back(Bytes(a) + second);
  }
  return names;
}

/// Names of 16 bytes, each beginning with "Name", that share one value of
/// libstdc++'s string hash.
inline std::vector<std::string> NamesOfOneStringHash(std::size_t count) { return WordsOfOneStringHash(count, 16, "Name"); }

constexpr std::uint64_t kGolden = 0x9E3779B97F4A7C15ULL;

/// A coordinate hash that anyone can invert: x and y side by side times an
/// odd constant, the xor of its shift by 29, the xor of z.
inline std::size_t FixedHash(const CRegionKey& key)
{
  const std::uint64_t mixed =
      (std::uint64_t{static_cast<std::uint32_t>(key.x)} << 32 | static_cast<std::uint32_t>(key.y)) * kGolden;
  return static_cast<std::size_t>(mixed ^ (mixed >> 29) ^ static_cast<std::uint32_t>(key.z));
}

/// Coordinates of one FixedHash: the product and the shift are undone from
/// any chosen value, and z makes up its lower half.
inline std::vector<CRegionKey> KeysOfOneFixedHash(std::size_t count)
{
  const std::uint64_t target = 0x0123456789abcdefULL;
  std::vector<CRegionKey> keys;
  for (std::uint64_t low = 1; keys.size() < count; ++low) {
    const std::uint64_t shifted = (target >> 32) << 32 | low;
    std::uint64_t mixed = shifted;
    for (int i = 0; i < 3; ++i) mixed = shifted ^ (mixed >> 29);
    const std::uint64_t xy = mixed * Inverse(kGolden);
    keys.push_back({static_cast<int>(static_cast<std::uint32_t>(xy >> 32)), static_cast<int>(static_cast<std::uint32_t>(xy)),
                    static_cast<int>(static_cast<std::uint32_t>(low ^ (target & 0xffffffff)))});
  }
  return keys;
}

}  // namespace crafted
