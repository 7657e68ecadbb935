#pragma once
// The tagged values of a block: a flat array ordered by tag id.

#include <cstdint>
#include <string_view>
#include <vector>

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
class CBlockValues {
public:
  std::size_t size() const { return m_coEntries.size(); }
  bool empty() const { return m_coEntries.empty(); }

  /// The value of the tag, null when there is none; valid until the next change or walk.
  const CBlockValue* Find(int tag) const;
  /// Stores the value under the tag, replacing the one held there.
  void SetInt(int tag, int n);
  void SetText(int tag, std::string_view text);
  void Set(int tag, CValue&& value);

  /// The entries in the order of their tags.
  const std::vector<CBlockValue>& Ordered() const;

private:
  /// The entry of the tag, else the place in the run where it belongs.
  std::vector<CBlockValue>::iterator Locate(int tag) const;
  template <class Payload>
  void Store(int tag, Payload&& payload);
  /// Merges the run of later tags into the ordered part.
  void Merge() const;

  mutable std::vector<CBlockValue> m_coEntries;
  /// The entries before it are in tag order, the ones from it on too.
  mutable std::uint32_t m_nOrdered = 0;
};
