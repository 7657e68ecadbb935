#pragma once
// What the object accessors share: error values, the vocabulary test, index
// checks, the number bases of the current report and the list attributes.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Value.h"
#include "script/ObjectPart.h"

class CMessage;

namespace objects {

CValue Error(const std::string& text);

/// The part exists and its name IsEqual the name.
bool Is(const CObjectPart* part, const char* name);
inline bool IsSize(const CObjectPart* part) { return Is(part, "size"); }

/// The part has exactly one index whose integer is in [0, count); with
/// integerKind the index must also be an integer value.
bool OneIndexIn(const CObjectPart* part, std::size_t count, bool integerKind = false);
/// The integer of the part's one index.
inline int Index(const CObjectPart* part) { return part->m_coIndex[0].m_nValue; }

/// The number bases of the current report: units, factions, buildings and
/// ships; 10 without a report.
int UnitBase();
int FactionBase();
int ObjectBase();
/// The number that the index's text writes in the base.
int NumberOf(const CValue& index, int base);

/// The generic lookup on a block from the part on, with the default 0.
CValue Generic(CBlockBase* block, CObjectPart* part);

/// A list attribute: without index and with "size" its length, with one
/// index in range and nothing after it the entry; an index without a part
/// after it that is not one index in range is the error. Other forms are
/// not the list's and give nothing.
template <typename Entry>
std::optional<CValue> ListValue(const CObjectPart* attribute, std::size_t count, Entry entry, const char* error)
{
  if (attribute->m_coIndex.empty()) {
    if (IsSize(attribute->m_poNext)) return CValue(static_cast<int>(count));
    return std::nullopt;
  }
  if (attribute->m_poNext) return std::nullopt;
  if (!OneIndexIn(attribute, count)) return Error(error);
  return CValue(entry(static_cast<std::size_t>(Index(attribute))));
}

inline std::optional<CValue> ListValue(const CObjectPart* attribute, const std::vector<std::string>& list,
                                       const char* error)
{
  return ListValue(attribute, list.size(), [&list](std::size_t i) { return list[i]; }, error);
}

/// A message read through the part after it: without one 1 or 0 for its
/// existence; "rendered", "section", else a value of the message block.
/// missing is the error of a part after a message that does not exist.
CValue MessageValue(CMessage* message, CObjectPart* sub, const char* missing);

/// Runs the accessor on a head part of that name and indices that borrows
/// the rest of a path; the rest stays the caller's.
template <typename Accessor>
CValue WithHead(const char* name, std::vector<CValue> index, CObjectPart* rest, Accessor accessor)
{
  CObjectPart head;
  head.m_sName = name;
  head.m_coIndex = std::move(index);
  head.m_cBracket = '[';
  head.m_poNext = rest;
  struct CGiveBack {
    CObjectPart& m_rHead;
    ~CGiveBack() { m_rHead.m_poNext = nullptr; }
  } const giveBack{head};
  return accessor(&head);
}

}  // namespace objects
