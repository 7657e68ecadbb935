#pragma once
// The tagged values of a block: a flat array ordered by tag id.

#include <cstdint>
#include <span>
#include <string_view>

#include "foundation/Value.h"

/// One tagged value in sixteen bytes: an integer is held in the entry, a text
/// in one allocation of its own, any other value as a whole CValue.
class CBlockValue {
public:
  CBlockValue(int tag, int n);
  CBlockValue(int tag, std::string_view text);
  CBlockValue(int tag, CValue&& value);
  CBlockValue(CBlockValue&& other) noexcept;
  CBlockValue& operator=(CBlockValue&& other) noexcept;
  CBlockValue(const CBlockValue&) = delete;
  CBlockValue& operator=(const CBlockValue&) = delete;
  ~CBlockValue();

  /// The string id (CStringDB) of the tag name.
  int Tag() const { return m_nTag; }
  /// A copy of the value.
  CValue Value() const;

private:
  /// Frees what the entry owns.
  void Release();

  int m_nTag;
  /// The integer when m_pData is null, else the kind of what it points to.
  int m_nInt;
  /// Null for an integer; a length-prefixed text for VT_STR; else a CValue.
  void* m_pData;
};

/// Behaves as an ordered map from tag id to value at every moment: a tag is
/// held once, a repeated tag replaces its value, and walks go by tag id.
/// Tags mostly come in ascending order and are appended; the others go into a
/// sorted run after the ordered part, which is merged into it when it grows
/// past the square root of the count or when the values are walked, so that
/// a block listing its tags in descending order costs no more than n times
/// the root of n moves.
/// Every block holds one, so it is sixteen bytes: the entries lie in one
/// allocation that doubles, so its capacity is the count rounded up to a
/// power of two and needs no field; none is made while there are no values.
class CBlockValues {
public:
  CBlockValues() = default;
  CBlockValues(const CBlockValues&) = delete;
  CBlockValues& operator=(const CBlockValues&) = delete;
  ~CBlockValues();

  std::size_t size() const { return m_nSize; }
  bool empty() const { return m_nSize == 0; }

  /// The value of the tag, null when there is none; valid until the next change or walk.
  const CBlockValue* Find(int tag) const;
  /// Stores the value under the tag, replacing the one held there.
  void SetInt(int tag, int n);
  void SetText(int tag, std::string_view text);
  void Set(int tag, CValue&& value);

  /// The entries in the order of their tags.
  std::span<const CBlockValue> Ordered() const;

private:
  CBlockValue* End() const { return m_pEntries + m_nSize; }
  /// Whether the count is 0 or a power of two, which is the capacity.
  bool IsFull() const { return (m_nSize & (m_nSize - 1)) == 0; }
  /// The entry of the tag, else the place in the run where it belongs.
  CBlockValue* Locate(int tag) const;
  template <class Payload>
  void Store(int tag, Payload&& payload);
  /// Puts the entry at that index, the later ones moving up by one.
  void Insert(std::uint32_t index, CBlockValue&& entry);
  /// Moves the entries into an allocation of twice the room.
  void Grow();
  /// Merges the run of later tags into the ordered part.
  void Merge() const;

  /// Null while there are no values.
  CBlockValue* m_pEntries = nullptr;
  std::uint32_t m_nSize = 0;
  /// The entries before it are in tag order, the ones from it on too.
  mutable std::uint32_t m_nOrdered = 0;
};
