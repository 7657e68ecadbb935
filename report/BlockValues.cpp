/*
 * Keeps the tagged values of a block in one array that is searched by tag in binary fashion. The
 * array is two sorted runs: the first m_nOrdered entries and a short tail of later arrivals, with
 * no tag in both. Store appends, replaces or inserts into the tail, and Merge joins the runs when
 * the tail gets long or when Ordered needs one sequence. An entry holds a plain integer itself and
 * owns any other payload through m_pData.
 */
#include "report/BlockValues.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>

namespace {

using Length = std::uint32_t;

/// A copy of the text behind its length, in one allocation.
char* NewText(std::string_view text)
{
  char* data = new char[sizeof(Length) + text.size()];
  const auto length = static_cast<Length>(text.size());
  std::memcpy(data, &length, sizeof(Length));
  std::memcpy(data + sizeof(Length), text.data(), text.size());
  return data;
}

std::string_view TextOf(const void* data)
{
  Length length;
  std::memcpy(&length, data, sizeof(Length));
  return {static_cast<const char*>(data) + sizeof(Length), length};
}

/// Whether the value is a plain integer, which the entry can hold itself.
bool IsPlainInt(const CValue& v) { return v.m_enType == VT_INT && !v.m_bNotice && v.m_dValue == v.m_nValue; }

/// Whether the value is a plain text, which the entry rebuilds from its bytes alone.
bool IsPlainText(const CValue& v)
{
  return v.m_enType == VT_STR && !v.m_bNotice && v.m_nValue == 0 && v.m_dValue == 0 &&
         v.m_sValue.size() <= std::numeric_limits<Length>::max();
}

CBlockValue* LowerBound(CBlockValue* first, CBlockValue* last, int tag)
{
  return std::lower_bound(first, last, tag, [](const CBlockValue& entry, int t) { return entry.Tag() < t; });
}

/// Room for that many entries, none of them made yet.
CBlockValue* NewEntries(std::uint32_t capacity)
{
  return static_cast<CBlockValue*>(::operator new(std::size_t{capacity} * sizeof(CBlockValue)));
}

// Counterpart of NewEntries: the room is raw memory, so the entries made in it are destroyed by
// hand before it is released.
void FreeEntries(CBlockValue* entries, std::uint32_t count)
{
  std::destroy(entries, entries + count);
  ::operator delete(entries);
}

}  // namespace

// A null m_pData marks m_nInt as the number itself; even an empty text has an allocation for its
// length, so the two cannot be confused.
CBlockValue::CBlockValue(int tag, int n) : m_nTag(tag), m_nInt(n), m_pData(nullptr) {}

CBlockValue::CBlockValue(int tag, std::string_view text) : m_nTag(tag), m_nInt(VT_STR), m_pData(NewText(text)) {}

CBlockValue::CBlockValue(int tag, CValue&& value) : m_nTag(tag), m_nInt(0), m_pData(nullptr)
{
  if (IsPlainInt(value)) {
    m_nInt = value.m_nValue;
  } else if (IsPlainText(value)) {
    m_nInt = VT_STR;
    m_pData = NewText(value.m_sValue);
  } else {
    m_nInt = value.m_enType;
    m_pData = new CValue(std::move(value));
  }
}

CBlockValue::CBlockValue(CBlockValue&& other) noexcept
    : m_nTag(other.m_nTag), m_nInt(other.m_nInt), m_pData(other.m_pData)
{
  // The payload has one owner; without this both destructors would free it.
  other.m_pData = nullptr;
}

CBlockValue& CBlockValue::operator=(CBlockValue&& other) noexcept
{
  if (this == &other) return *this;
  Release();
  m_nTag = other.m_nTag;
  m_nInt = other.m_nInt;
  m_pData = other.m_pData;
  other.m_pData = nullptr;
  return *this;
}

CBlockValue::~CBlockValue() { Release(); }

void CBlockValue::Release()
{
  if (!m_pData) return;
  if (m_nInt == VT_STR)
    delete[] static_cast<char*>(m_pData);
  else
    delete static_cast<CValue*>(m_pData);
  m_pData = nullptr;
}

CValue CBlockValue::Value() const
{
  if (!m_pData) return CValue(m_nInt);
  if (m_nInt == VT_STR) return CValue(std::string(TextOf(m_pData)));
  return *static_cast<const CValue*>(m_pData);
}

CBlockValues::~CBlockValues() { FreeEntries(m_pEntries, m_nSize); }

// A tag found in neither run yields its insertion place in the tail, possibly End(), so callers
// must compare the tag before using the entry.
CBlockValue* CBlockValues::Locate(int tag) const
{
  CBlockValue* const ordered = m_pEntries + m_nOrdered;
  CBlockValue* const place = LowerBound(m_pEntries, ordered, tag);
  if (place != ordered && place->Tag() == tag) return place;
  return LowerBound(ordered, End(), tag);
}

const CBlockValue* CBlockValues::Find(int tag) const
{
  const CBlockValue* const entry = Locate(tag);
  return entry != End() && entry->Tag() == tag ? entry : nullptr;
}

void CBlockValues::SetInt(int tag, int n) { Store(tag, n); }

void CBlockValues::SetText(int tag, std::string_view text) { Store(tag, text); }

void CBlockValues::Set(int tag, CValue&& value) { Store(tag, std::move(value)); }

template <class Payload>
void CBlockValues::Store(int tag, Payload&& payload)
{
  // Tags arriving in rising order stay one sorted run and need no search. The size test comes
  // first because an empty array has no last entry.
  if (m_nOrdered == m_nSize && (m_nSize == 0 || End()[-1].Tag() < tag)) {
    Insert(m_nSize, CBlockValue(tag, std::forward<Payload>(payload)));
    ++m_nOrdered;
    return;
  }
  CBlockValue* const place = Locate(tag);
  if (place != End() && place->Tag() == tag) {
    *place = CBlockValue(tag, std::forward<Payload>(payload));
    return;
  }
  // The place is passed as an index because Insert may move the array to new room.
  Insert(static_cast<std::uint32_t>(place - m_pEntries), CBlockValue(tag, std::forward<Payload>(payload)));
  const std::uint64_t run = m_nSize - m_nOrdered;
  // Merging once the tail exceeds the square root of the size keeps both the shifting and the
  // number of merges low. With 9 ordered entries, tails of 1 to 3 stay (9 > 12 fails), and the
  // fourth merges, since 16 > 13. The 64-bit run keeps the square from overflowing.
  if (run * run > m_nSize) Merge();
}

void CBlockValues::Insert(std::uint32_t index, CBlockValue&& entry)
{
  if (IsFull()) Grow();
  CBlockValue* const place = m_pEntries + index;
  CBlockValue* const end = End();
  if (place == end) {
    new (end) CBlockValue(std::move(entry));
  } else {
    // The slot at end is raw memory, so the last entry is constructed there; the others can then
    // shift by assignment.
    new (end) CBlockValue(std::move(end[-1]));
    std::move_backward(place, end - 1, end);
    *place = std::move(entry);
  }
  ++m_nSize;
}

void CBlockValues::Grow()
{
  // Beyond this size the doubling below would overflow 32 bits.
  if (m_nSize > std::numeric_limits<std::uint32_t>::max() / 2) throw std::length_error("CBlockValues");
  CBlockValue* const entries = NewEntries(m_nSize == 0 ? 1 : 2 * m_nSize);
  std::uninitialized_move(m_pEntries, End(), entries);
  // The moved-from entries hold null pointers, so this frees the old room but no payload.
  FreeEntries(m_pEntries, m_nSize);
  m_pEntries = entries;
}

// Const because only the arrangement changes, yet entries move: a pointer from Find may afterwards
// show another tag's entry.
void CBlockValues::Merge() const
{
  std::inplace_merge(m_pEntries, m_pEntries + m_nOrdered, End(),
                     [](const CBlockValue& a, const CBlockValue& b) { return a.Tag() < b.Tag(); });
  m_nOrdered = m_nSize;
}

std::span<const CBlockValue> CBlockValues::Ordered() const
{
  if (m_nOrdered != m_nSize) Merge();
  return {m_pEntries, m_nSize};
}
