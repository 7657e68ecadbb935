/*
 * Computes two unrelated hashes: a 32-bit one that mixes 12-byte blocks into three words, and a
 * keyed 64-bit SipHash over 8-byte words. SipHash13 takes a text in one call, while CSipHasher
 * carries the four state words and up to 7 unread bytes from one Add to the next; both run through
 * CSipState, so their values agree. Keys come from DrawHashKey, and RunHashKey holds on to one for
 * the whole run.
 */
#include "foundation/Hash.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdint>
#include <exception>
#include <random>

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
  // Shifting single bytes avoids unaligned loads and gives one value on any machine: 01 02 03 04
  // reads as 0x04030201.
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
    // At most 11 bytes are left. For 14 bytes two remain and go to bits 0 and 8 of a; an index of
    // 10 lands at bit 24 of c, its highest byte.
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

namespace {

// bits must lie in 1 to 63, since a shift by 64 is undefined.
std::uint64_t Rotate(std::uint64_t x, int bits) { return x << bits | x >> (64 - bits); }

struct CSipState {
  std::uint64_t v0, v1, v2, v3;

  explicit CSipState(const CHashKey& key)
      : v0(key.k0 ^ 0x736f6d6570736575ULL), v1(key.k1 ^ 0x646f72616e646f6dULL), v2(key.k0 ^ 0x6c7967656e657261ULL),
        v3(key.k1 ^ 0x7465646279746573ULL)
  {
  }
  // Resumes a state that already holds the key and the words absorbed so far.
  CSipState(std::uint64_t a, std::uint64_t b, std::uint64_t c, std::uint64_t d) : v0(a), v1(b), v2(c), v3(d) {}

  void Round()
  {
    // clang-format off
    v0 += v1; v1 = Rotate(v1, 13); v1 ^= v0; v0 = Rotate(v0, 32);
    v2 += v3; v3 = Rotate(v3, 16); v3 ^= v2;
    v0 += v3; v3 = Rotate(v3, 21); v3 ^= v0;
    v2 += v1; v1 = Rotate(v1, 17); v1 ^= v2; v2 = Rotate(v2, 32);
    // clang-format on
  }

  void Absorb(std::uint64_t word)
  {
    // The word enters v3 before the round and v0 after it; swapping these steps changes every
    // value.
    v3 ^= word;
    Round();
    v0 ^= word;
  }

  /// The value, after the last bytes (rest) of a text of length bytes.
  std::uint64_t Finish(std::uint64_t rest, std::size_t length)
  {
    // The length's lowest byte on top of the last bytes.
    Absorb(std::uint64_t{length & 0xff} << 56 | rest);
    // Sets the closing rounds apart from those that absorb words.
    v2 ^= 0xff;
    Round();
    Round();
    Round();
    return v0 ^ v1 ^ v2 ^ v3;
  }
};

// Little-endian, as SipHash reads its words; the compiler makes one load of it.
std::uint64_t Word64(const unsigned char* k) { return Word(k) | std::uint64_t{Word(k + 4)} << 32; }

/// The last length % 8 bytes as the low bytes of a word, the first lowest.
std::uint64_t Rest(const unsigned char* k, std::size_t left)
{
  // Zero bytes left give 0, and three fill bits 0 to 23. Bits 56 to 63 stay clear for the length
  // that Finish puts there.
  std::uint64_t rest = 0;
  switch (left) {
    // clang-format off
    case 7: rest |= std::uint64_t{k[6]} << 48; [[fallthrough]];
    case 6: rest |= std::uint64_t{k[5]} << 40; [[fallthrough]];
    case 5: rest |= std::uint64_t{k[4]} << 32; [[fallthrough]];
    case 4: rest |= std::uint64_t{k[3]} << 24; [[fallthrough]];
    case 3: rest |= std::uint64_t{k[2]} << 16; [[fallthrough]];
    case 2: rest |= std::uint64_t{k[1]} << 8; [[fallthrough]];
    case 1: rest |= k[0]; break;
    default: break;
    // clang-format on
  }
  return rest;
}

}  // namespace

std::uint64_t SipHash13(const CHashKey& key, const void* data, std::size_t length)
{
  CSipState s(key);
  const auto* k = static_cast<const unsigned char*>(data);
  std::size_t left = length;
  for (; left >= 8; k += 8, left -= 8) s.Absorb(Word64(k));
  // Finish needs the whole length, not left: "a" and "a" followed by a zero byte have the same
  // rest and differ only in it.
  return s.Finish(Rest(k, left), length);
}

CSipHasher::CSipHasher(const CHashKey& key)
{
  const CSipState s(key);
  m_v0 = s.v0;
  m_v1 = s.v1;
  m_v2 = s.v2;
  m_v3 = s.v3;
}

void CSipHasher::Add(std::string_view bytes)
{
  const auto* k = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t left = bytes.size();
  m_nLength += left;
  CSipState s(m_v0, m_v1, m_v2, m_v3);
  // A started word is completed first. After 5 bytes, an Add of 6 takes 3 to fill the word,
  // absorbs it and keeps the other 3.
  if (m_nRest > 0) {
    const std::size_t taken = std::min(left, sizeof m_acRest - m_nRest);
    std::memcpy(m_acRest + m_nRest, k, taken);
    m_nRest += taken;
    k += taken;
    left -= taken;
    // Nothing was absorbed, so the saved state words still hold.
    if (m_nRest < sizeof m_acRest) return;
    s.Absorb(Word64(m_acRest));
    m_nRest = 0;
  }
  for (; left >= 8; k += 8, left -= 8) s.Absorb(Word64(k));
  std::memcpy(m_acRest, k, left);
  m_nRest = left;
  m_v0 = s.v0;
  m_v1 = s.v1;
  m_v2 = s.v2;
  m_v3 = s.v3;
}

std::uint64_t CSipHasher::Value() const
{
  // Finishing works on a copy, so more pieces may be added after a value was taken.
  CSipState s(m_v0, m_v1, m_v2, m_v3);
  return s.Finish(Rest(m_acRest, m_nRest), m_nLength);
}

CHashKey DrawHashKey()
{
  try {
    std::random_device source;
    const auto word = [&source] { return std::uint64_t{source()} << 32 | source(); };
    return {word(), word()};
  } catch (const std::exception&) {
    // A system without a random source still gets a key nobody sees before the run.
    const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    const auto place = reinterpret_cast<std::uintptr_t>(&now);
    return {SipHash13({now, place}, &now, sizeof now), SipHash13({place, now}, &place, sizeof place)};
  }
}

const CHashKey& RunHashKey()
{
  // Initialised on the first call only, even when threads race for it.
  static const CHashKey key = DrawHashKey();
  return key;
}
