#pragma once
// Searches over raw bytes that test eight bytes at a time: CR lines would be
// read byte by byte otherwise, and these scans lie on the path of every line.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace bytescan {

constexpr std::uint64_t kLowBits = 0x0101010101010101ULL;
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

/// The first byte in [p, end) whose mark (its high bit in marksOf of its word)
/// is set, else end. Bytes past end read as fill, which must not be marked.
/// The lowest mark of a word must be right; marks above it need not be.
template <typename MarksOf>
const char* FindMarked(const char* p, const char* end, unsigned char fill, MarksOf marksOf)
{
  if constexpr (std::endian::native != std::endian::little) {
    // The lowest mark is the first byte only when the low byte comes first.
    for (; p < end; ++p) {
      if (marksOf(std::uint64_t{static_cast<unsigned char>(*p)}) & 0x80) return p;
    }
    return end;
  }
  std::uint64_t word;
  for (; end - p >= 8; p += 8) {
    std::memcpy(&word, p, 8);
    if (const std::uint64_t marks = marksOf(word) & kHighBits) return p + std::countr_zero(marks) / 8;
  }
  if (p == end) return end;
  word = kLowBits * fill;
  std::memcpy(&word, p, static_cast<std::size_t>(end - p));
  const std::uint64_t marks = marksOf(word) & kHighBits;
  return marks ? p + std::countr_zero(marks) / 8 : end;
}

}  // namespace bytescan

/// The first byte in [p, end) below limit (at most 128), else end.
inline const char* FindByteBelow(const char* p, const char* end, unsigned char limit)
{
  using namespace bytescan;
  // A borrow can mark a byte wrongly only above a byte rightly marked.
  return FindMarked(p, end, 0xFF, [limit](std::uint64_t word) { return (word - kLowBits * limit) & ~word; });
}

/// The first byte in [p, end) from 0x80 up, else end.
inline const char* FindHighByte(const char* p, const char* end)
{
  return bytescan::FindMarked(p, end, 0, [](std::uint64_t word) { return word; });
}
