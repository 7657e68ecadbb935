#pragma once
// The 32-bit hash of a byte buffer, and the hash of the tables whose keys a
// report or a script chooses.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

/// Bob Jenkins' lookup2 hash of length bytes, read as little-endian words
/// whatever the machine's byte order.
unsigned Hash(const unsigned char* data, unsigned length, unsigned initval);

/// The 128-bit key of SipHash.
struct CHashKey {
  std::uint64_t k0 = 0;
  std::uint64_t k1 = 0;
};

/// SipHash-1-3 of length bytes under the key: without the key no one can
/// choose texts that share one value, as one can for any fixed hash.
std::uint64_t SipHash13(const CHashKey& key, const void* data, std::size_t length);

/// SipHash-1-3 of a text given in pieces under the key: the value that
/// SipHash13 gives the pieces joined, while nothing but the pieces' last
/// bytes is kept.
class CSipHasher {
public:
  explicit CSipHasher(const CHashKey& key);
  void Add(std::string_view bytes);
  std::uint64_t Value() const;

private:
  std::uint64_t m_v0, m_v1, m_v2, m_v3;
  /// The bytes after the last whole word of 8.
  unsigned char m_acRest[8] = {};
  std::size_t m_nRest = 0;
  std::size_t m_nLength = 0;
};

/// A key from the system's random source, a new one on every call.
CHashKey DrawHashKey();
/// The key drawn when the run makes its first such table; the same for the
/// rest of the run.
const CHashKey& RunHashKey();

/// The hash of the hash tables whose keys come from a report or a script:
/// SipHash under the run's key, so that a report crafted to put all its
/// names into one bucket meets a hash that its maker cannot know. Nothing
/// may depend on the order of such a table, which changes from run to run.
/// Not noexcept: so the tables keep each key's hash beside it and never
/// compute it again while walking a bucket.
/// The run's key is drawn at the first hash, not when a table is made: a
/// table made before main (a static one) draws nothing before the run's
/// first check of its stack.
class CRunHash {
public:
  /// A table may be searched with a view of the bytes, without a copy.
  using is_transparent = void;

  CRunHash() = default;
  explicit CRunHash(const CHashKey& key) : m_oKey(key), m_bOwnKey(true) {}

  std::size_t operator()(std::string_view text) const { return Bytes(text.data(), text.size()); }
  /// For keys of other types, such as coordinates.
  std::size_t Bytes(const void* data, std::size_t length) const
  {
    return SipHash13(m_bOwnKey ? m_oKey : RunHashKey(), data, length);
  }

private:
  CHashKey m_oKey{};
  /// m_oKey is the key; else the run's.
  bool m_bOwnKey = false;
};

/// A hash table of texts under the run's hash.
template <typename Value>
using CTextMap = std::unordered_map<std::string, Value, CRunHash, std::equal_to<>>;
