#pragma once
// Answers kept per spelling as written: a small table of fixed size for the
// few dozen spellings that a report repeats on nearly every line, in front
// of a keyed hash table that keeps them all.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "foundation/Hash.h"

/// The last value found for each place of a small fixed table, the place
/// chosen by a hash of the bytes. The hash is a public one, but it cannot be
/// aimed at: the front never grows, so spellings that share a place cost a
/// miss there and one lookup in the table behind it, as every lookup did
/// before. A front is only right while what it has kept stays true behind it.
template <typename Value>
class CSpellingFront {
public:
  /// The value kept for text, or false.
  bool Find(std::string_view text, Value& value) const
  {
    const CPlace& place = m_acPlaces[PlaceOf(text)];
    if (!place.Holds(text)) return false;
    value = place.m_value;
    return true;
  }
  /// Keeps value for text in its place, in place of what the place held.
  void Keep(std::string_view text, const Value& value) { m_acPlaces[PlaceOf(text)].Keep(text, value); }
  void clear() { m_acPlaces = {}; }

private:
  /// Longest spelling a place keeps; the tags of the game are shorter.
  static constexpr std::size_t kLongest = 23;
  static constexpr unsigned kPlaceBits = 9;
  static constexpr unsigned char kEmpty = 0xFF;

  struct CPlace {
    bool Holds(std::string_view text) const
    {
      // An empty view may hold no pointer at all, which memcmp must not see.
      return text.size() <= kLongest && m_nLength == text.size() &&
             (text.empty() || std::memcmp(m_acText, text.data(), text.size()) == 0);
    }
    void Keep(std::string_view text, const Value& value)
    {
      if (text.size() > kLongest) return;
      if (!text.empty()) std::memcpy(m_acText, text.data(), text.size());
      m_nLength = static_cast<unsigned char>(text.size());
      m_value = value;
    }
    char m_acText[kLongest] = {};
    /// kEmpty while the place keeps nothing.
    unsigned char m_nLength = kEmpty;
    Value m_value{};
  };

  static std::uint64_t Word(const char* bytes, std::size_t length)
  {
    std::uint64_t word = 0;
    if (length > 0) std::memcpy(&word, bytes, length < 8 ? length : 8);
    return word;
  }
  static std::size_t PlaceOf(std::string_view text)
  {
    const std::size_t length = text.size();
    const std::uint64_t first = Word(text.data(), length);
    const std::uint64_t last = length > 8 ? Word(text.data() + length - 8, 8) : 0;
    const std::uint64_t mixed = (first ^ (last * 0xC2B2AE3D27D4EB4FULL) ^ length) * 0x9E3779B97F4A7C15ULL;
    return static_cast<std::size_t>(mixed >> (64 - kPlaceBits));
  }

  std::array<CPlace, std::size_t{1} << kPlaceBits> m_acPlaces{};
};

/// Spellings to values: a keyed table that keeps every spelling, with a
/// front for the ones that come again and again.
template <typename Value>
class CSpellingTable {
public:
  /// The value kept for text, or false.
  bool Find(std::string_view text, Value& value)
  {
    if (m_oFront.Find(text, value)) return true;
    const auto found = m_coTable.find(text);
    if (found == m_coTable.end()) return false;
    m_oFront.Keep(text, found->second);
    value = found->second;
    return true;
  }
  /// Keeps value for text; a spelling kept already keeps its value.
  void Add(std::string_view text, const Value& value)
  {
    const auto [entry, added] = m_coTable.try_emplace(std::string(text), value);
    m_oFront.Keep(text, entry->second);
  }
  void clear()
  {
    m_coTable.clear();
    m_oFront.clear();
  }

private:
  CSpellingFront<Value> m_oFront;
  CTextMap<Value> m_coTable;
};
