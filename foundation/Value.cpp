#include "foundation/Value.h"

#include "foundation/RealFigure.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <utility>

#include <fmt/format.h>

#include "foundation/Message.h"
#include "foundation/Numbers.h"
#include "foundation/RunState.h"
#include "script/Debugger.h"

int g_nContainerLimit = 2147483647;

namespace {
[[maybe_unused]] const bool kRunStateKept = KeepRunState(g_nContainerLimit);
}  // namespace

std::int64_t CValue::m_nAllHeld = 0;

namespace {

constexpr double kRealLimit = 1e50;
constexpr double kNudge = 1e-5;

double MovedAway(double x) { return x >= 0 ? x + kNudge : x - kNudge; }

bool IsContainer(CValue const& v) { return v.m_enType == VT_ARR || v.m_enType == VT_DIC; }

// Array access goes on with the key's integer; the script author hears of it.
void CheckNumericIndex(CValue const& key)
{
  if (key.m_enType != VT_INT && key.m_enType != VT_FLT)
    ErrorMessage(nullptr, FormatMsg("FEHLER: Nichtnumerischer Wert als Index fuer Array benutzt!"));
}

void CheckContainerLimit(std::size_t count)
{
  if (count == static_cast<std::size_t>(g_nContainerLimit))
    ErrorMessage(nullptr, FormatMsg("Warnung: Ueberschreiten des Behaelterlimits!"));
}

// Growths from a megabyte on: the run-time limit is looked at before them,
// as a loop that makes them may run long between two statements.
constexpr std::int64_t kLargeGrowth = std::int64_t{1} << 20;

std::int64_t Bytes(std::size_t count) { return static_cast<std::int64_t>(count); }

std::int64_t EntryBytes(std::string const& key) { return CValue::kSlotBytes + Bytes(key.size()); }

// What the value holds itself: its text, a slot for each element, and the
// keys; the elements count what they hold themselves.
std::int64_t OwnBytes(CValue const& v)
{
  if (v.m_enType == VT_ARR) return Bytes(v.GetArray()->size()) * CValue::kSlotBytes;
  std::int64_t bytes = Bytes(v.m_sValue.size());
  if (v.m_enType == VT_DIC)
    for (auto const& entry : *v.GetDict()) bytes += EntryBytes(entry.first);
  return bytes;
}

// Removes the entry and what it held.
/// The last entry of a dictionary read by its position: reading the keys one
/// after the other walks the map once, not from its start for every key.
/// Forgotten whenever a dictionary gains or loses entries or goes.
struct CNthPlace {
  const CValueMap* m_poEntries = nullptr;
  int m_nIndex = 0;
  CValueMap::const_iterator m_oPlace;
};
CNthPlace oNthPlace;

void ForgetNthPlace() { oNthPlace.m_poEntries = nullptr; }

/// The entry at index n, which lies within the map: walked to from the
/// nearest of its start, its end and the last entry read.
CValueMap::const_iterator NthEntry(const CValueMap& entries, int n)
{
  const int size = static_cast<int>(entries.size());
  CValueMap::const_iterator place = entries.begin();
  int from = 0;
  if (size - n < n) {
    place = entries.end();
    from = size;
  }
  if (oNthPlace.m_poEntries == &entries && std::abs(n - oNthPlace.m_nIndex) < std::abs(n - from)) {
    place = oNthPlace.m_oPlace;
    from = oNthPlace.m_nIndex;
  }
  std::advance(place, n - from);
  oNthPlace = {&entries, n, place};
  return place;
}

void Forget(CValueMap& entries, CValueMap::iterator place)
{
  ForgetNthPlace();
  CValue::m_nAllHeld -= EntryBytes(place->first);
  entries.erase(place);
}

std::string CountText(std::size_t count) { return fmt::format("[{} Elements]", count); }

std::string RealText(double d)
{
  if (std::fabs(d) >= kRealLimit) return d < 0 ? "-1.#INF" : "1.#INF";
  return RealFigure(d);
}

}  // namespace

// fmt, unlike printf, ignores the locale: the decimal point is always '.'.
std::string RealFigure(double d) { return fmt::format("{:.3f}", MovedAway(d)); }

const char* CValueBoundException::Message() const
{
  static_assert(CValue::kValueBound == 16 << 20 && CValue::kAllValuesBound == 256 << 20, "the messages name them");
  return m_bAll ? "FEHLER: Abbruch, alle Werte zusammen wuerden mehr als 256 MB belegen!\n"
                : "FEHLER: Abbruch, ein Wert wuerde mehr als 16 MB belegen!\n";
}

void CValue::CheckValueBound(std::int64_t bytes)
{
  if (bytes > kValueBound) throw CValueBoundException(false);
}

void CValue::Admit(std::int64_t bytes)
{
  if (bytes >= kLargeGrowth) CheckRuntimeWithin();
  if (m_nAllHeld + bytes > kAllValuesBound) throw CValueBoundException(true);
}

int CValue::Truncated(double x)
{
  if (!(x > -2147483649.0 && x < 2147483648.0)) return INT_MIN;
  return static_cast<int>(x);
}

int CValue::Nudged(double x) { return Truncated(MovedAway(x)); }

double CValue::Limited(double x) { return std::fabs(x) > kRealLimit ? std::copysign(kRealLimit, x) : x; }

CValue::CValue()
    : m_enType(VT_NON),
      m_bFixedType(false),
      m_bNotice(false),
      m_bData(false),
      m_bNumberText(false),
      m_bContinued(false),
      m_nValue(0),
      m_dValue(0),
      m_pData(nullptr)
{
}

CValue::CValue(double x) : CValue()
{
  m_enType = VT_FLT;
  m_dValue = Limited(x);
  // A real cut down to the limit carries the integer part of its side.
  m_nValue = std::fabs(x) > kRealLimit ? (x > 0 ? INT_MAX : INT_MIN) : Truncated(x);
}

CValue::CValue(int n) : CValue()
{
  m_enType = VT_INT;
  m_nValue = n;
  m_dValue = n;
}

CValue::CValue(char const* text) : CValue(std::string(text)) {}

CValue::CValue(std::string text) : CValue()
{
  CheckValueBound(Bytes(text.size()));
  Admit(Bytes(text.size()));
  m_enType = VT_STR;
  m_sValue = std::move(text);
  m_nAllHeld += Bytes(m_sValue.size());
}

CValue::CValue(ValueType type) : CValue()
{
  if (type == VT_REF) return;
  m_enType = type;
  // An array gets its elements with its first one: many stay empty.
  if (type == VT_DIC) m_pData = new CValueMap;
}

CValue::CValue(CValue const& source, bool asReference) : CValue()
{
  if (asReference || source.m_enType == VT_REF) {
    m_enType = VT_REF;
    m_pData = const_cast<CValue*>(&source.Resolved());
    return;
  }
  // Nothing is held until the copy is whole: a bound passed on the way
  // leaves nothing behind.
  const std::int64_t own = OwnBytes(source);
  Admit(own);
  const std::int64_t before = m_nAllHeld;
  m_sValue = source.m_sValue;
  if (source.m_enType == VT_ARR && source.m_pData) m_pData = new CValueVector(*source.GetArray());
  if (source.m_enType == VT_DIC) m_pData = new CValueMap(*source.GetDict());
  m_enType = source.m_enType;
  m_bNotice = source.m_bNotice;
  m_bData = source.m_bData;
  m_bNumberText = source.m_bNumberText;
  m_bContinued = source.m_bContinued;
  m_nValue = source.m_nValue;
  m_dValue = source.m_dValue;
  m_nAllHeld += own;
  // What the elements hold was counted as they were copied.
  if (m_nAllHeld - before > kValueBound) {
    Release();
    throw CValueBoundException(false);
  }
}

CValue::CValue(CValue&& source) noexcept : CValue() { TakeContents(source); }

CValue::~CValue() { Release(); }

void CValue::Release()
{
  m_nAllHeld -= OwnBytes(*this);
  if (m_enType == VT_ARR) delete static_cast<CValueVector*>(m_pData);
  if (m_enType == VT_DIC) {
    ForgetNthPlace();
    delete static_cast<CValueMap*>(m_pData);
  }
  m_pData = nullptr;
}

void CValue::TakeContents(CValue& source)
{
  Release();
  m_enType = source.m_enType;
  m_bNotice = source.m_bNotice;
  m_bData = source.m_bData;
  m_bNumberText = source.m_bNumberText;
  m_bContinued = source.m_bContinued;
  m_nValue = source.m_nValue;
  m_dValue = source.m_dValue;
  m_sValue = std::move(source.m_sValue);
  m_pData = source.m_pData;
  // What source held is held here now.
  source.m_sValue.clear();
  source.m_enType = VT_NON;
  source.m_pData = nullptr;
}

CValue& CValue::operator=(CValue const& source)
{
  CValue& target = Resolved();
  CValue const& from = source.Resolved();
  if (&target == &from) return *this;
  if (m_bFixedType && target.m_enType != from.m_enType) {
    static CValue oErr;
    oErr.Error("Zuweisung an inkompatible Variable!");
    return oErr;
  }
  // Copied before the old contents go: the source may live inside them.
  CValue copy(from);
  target.TakeContents(copy);
  return *this;
}

void CValue::Error(char const* message)
{
  CValue& target = Resolved();
  std::string text(message);  // message may be the target's own text
  Admit(Bytes(text.size()));
  target.Release();
  target.m_enType = VT_ERR;
  target.m_nValue = 0;
  target.m_dValue = 0;
  target.m_sValue = std::move(text);
  m_nAllHeld += Bytes(target.m_sValue.size());
}

int CValue::Size() const
{
  CValue const& v = Resolved();
  switch (v.m_enType) {
    case VT_STR: return static_cast<int>(v.m_sValue.size());
    case VT_ARR: return static_cast<int>(v.GetArray()->size());
    case VT_DIC: return static_cast<int>(v.GetDict()->size());
    default: return -1;
  }
}

CValue CValue::GetNth(int n) const
{
  CValue const& v = Resolved();
  if (!IsContainer(v) || n < 0 || n >= v.Size()) return CValue();
  if (v.m_enType == VT_ARR) return CValue(n);
  CValue key(NthEntry(*v.GetDict(), n)->first);
  key.m_bData = v.m_bData;
  return key;
}

CValue& CValue::GetAt(CValue const& key) const
{
  static CValue oEmpty;
  static CValue oErr;
  CValue const& v = Resolved();
  CValue const& k = key.Resolved();
  if (v.m_enType == VT_ERR || k.m_enType == VT_ERR) {
    oErr = v.m_enType == VT_ERR ? v : k;
    return oErr;
  }
  if (IsContainer(k)) {
    oErr.Error("Behaelter als Index/Schluessel verwendet.");
    return oErr;
  }
  if (v.m_enType == VT_ARR) {
    CheckNumericIndex(k);
    auto* elements = static_cast<CValueVector*>(v.m_pData);
    if (elements && k.m_nValue >= 0 && static_cast<std::size_t>(k.m_nValue) < elements->size())
      return (*elements)[k.m_nValue];
    return oEmpty;
  }
  if (v.m_enType == VT_DIC) {
    CValueMap& entries = *static_cast<CValueMap*>(v.m_pData);
    auto found = entries.find(k.AsString(false));
    if (found != entries.end()) return found->second;
  }
  return oEmpty;
}

bool CValue::SetAt(CValue const& key, CValue const& value)
{
  CValue& v = Resolved();
  CValue const& k = key.Resolved();
  if (IsContainer(k)) return false;
  if (CValueMap* entries = v.GetDict()) {
    std::string name = k.AsString(false);
    auto place = entries->lower_bound(name);
    const bool found = place != entries->end() && place->first == name;
    if (value.Resolved().m_enType == VT_NON) {
      if (found) Forget(*entries, place);
      return true;
    }
    if (!found) {
      Admit(EntryBytes(name));
      ForgetNthPlace();
      place = entries->emplace_hint(place, std::move(name), CValue());
      m_nAllHeld += EntryBytes(place->first);
    }
    place->second = value;
    if (k.m_bData) v.m_bData = true;
    CheckContainerLimit(entries->size());
    return true;
  }
  CValueVector* elements = v.GetArray();
  if (!elements) return false;
  CheckNumericIndex(k);
  // Compared unsigned, so a negative index lies beyond the end.
  const auto index = static_cast<unsigned>(k.m_nValue);
  if (index > elements->size()) return false;
  if (index < elements->size()) {
    (*elements)[index] = value;
    return true;
  }
  Admit(kSlotBytes);
  elements->push_back(value);
  m_nAllHeld += kSlotBytes;
  CheckContainerLimit(elements->size());
  return true;
}

void CValue::Remove(CValue const& key)
{
  CValue& v = Resolved();
  CValue const& k = key.Resolved();
  if (CValueMap* entries = v.GetDict())
    if (auto found = entries->find(k.AsString(false)); found != entries->end()) Forget(*entries, found);
  if (CValueVector* elements = v.GetArray()) {
    CheckNumericIndex(k);
    if (k.m_nValue >= 0 && static_cast<std::size_t>(k.m_nValue) < elements->size()) {
      elements->erase(elements->begin() + k.m_nValue);
      m_nAllHeld -= kSlotBytes;
    }
  }
}

void CValue::Clear()
{
  // An empty container has nothing to clear, and an empty array no elements made yet.
  if (Size() <= 0) return;
  CValue& v = Resolved();
  m_nAllHeld -= OwnBytes(v);
  if (CValueMap* entries = v.GetDict()) {
    ForgetNthPlace();
    entries->clear();
  }
  if (CValueVector* elements = v.GetArray()) elements->clear();
}

void CValue::swap(CValue& other)
{
  CValue& mine = Resolved();
  CValue& theirs = other.Resolved();
  // A fixed-type side would refuse its half and the other half would be lost.
  if (mine.m_enType != theirs.m_enType && (m_bFixedType || other.m_bFixedType)) return;
  if (IsContainer(mine) && IsContainer(theirs)) {
    std::swap(mine.m_pData, theirs.m_pData);
    std::swap(mine.m_enType, theirs.m_enType);
    const bool data = mine.m_bData;
    mine.m_bData = theirs.m_bData;
    theirs.m_bData = data;
    return;
  }
  // The resolved copy: a copy of a reference would follow the first assignment.
  CValue copy(theirs);
  other = *this;
  *this = copy;
}

std::string CValue::AsString(bool expand) const
{
  std::vector<CValue const*> open;
  return Text(expand, open);
}

std::string CValue::Text(bool expand, std::vector<CValue const*>& open) const
{
  CValue const& v = Resolved();
  switch (v.m_enType) {
    case VT_INT: return std::to_string(v.m_nValue);
    case VT_FLT: return RealText(v.m_dValue);
    case VT_DIC: return CountText(v.GetDict()->size());
    case VT_ARR: break;
    default: return v.m_sValue;
  }
  CValueVector const& elements = *v.GetArray();
  // An array that holds a reference to itself or to an enclosing array is
  // written with its count there, or the text would never end.
  for (CValue const* outer : open)
    if (outer == &v) expand = false;
  if (!expand) return CountText(elements.size());
  open.push_back(&v);
  std::string text = "[";
  for (std::size_t i = 0; i < elements.size(); ++i) {
    if (i > 0) text += ',';
    text += elements[i].Text(true, open);
    // References may repeat one large text without end.
    CheckValueBound(Bytes(text.size()));
  }
  open.pop_back();
  return text + "]";
}

char const* CValue::c_str() const
{
  static std::string sErg;
  sErg = AsString(false);
  return sErg.c_str();
}

CValue CValue::NumberText(int number, int base)
{
  CValue text(itoan(number, base));
  text.m_bNumberText = true;
  return text;
}

void CValue::MarkData()
{
  switch (m_enType) {
    case VT_STR: m_bData = !m_bNumberText; break;
    case VT_ARR:
      if (m_pData)
        for (CValue& element : *static_cast<CValueVector*>(m_pData)) element.MarkData();
      break;
    case VT_DIC:
      m_bData = true;
      for (auto& entry : *static_cast<CValueMap*>(m_pData)) entry.second.MarkData();
      break;
    default: break;
  }
}

bool CValue::IsData() const { return Resolved().m_bData; }

CValue& CValue::Resolved() { return m_enType == VT_REF ? *static_cast<CValue*>(m_pData) : *this; }

CValue const& CValue::Resolved() const
{
  return m_enType == VT_REF ? *static_cast<CValue const*>(m_pData) : *this;
}

CValueVector* CValue::GetArray()
{
  CValue& v = Resolved();
  if (v.m_enType != VT_ARR) return nullptr;
  if (!v.m_pData) v.m_pData = new CValueVector;
  return static_cast<CValueVector*>(v.m_pData);
}

CValueVector const* CValue::GetArray() const
{
  static const CValueVector kNoElements;
  CValue const& v = Resolved();
  if (v.m_enType != VT_ARR) return nullptr;
  return v.m_pData ? static_cast<CValueVector const*>(v.m_pData) : &kNoElements;
}

CValueMap* CValue::GetDict()
{
  CValue& v = Resolved();
  return v.m_enType == VT_DIC ? static_cast<CValueMap*>(v.m_pData) : nullptr;
}

CValueMap const* CValue::GetDict() const { return const_cast<CValue*>(this)->GetDict(); }

CValArray::CValArray() : CValue(VT_ARR), m_bModified(false) { m_bFixedType = true; }

CValArray::CValArray(CValArray const& other) : CValue(other), m_bModified(false) { m_bFixedType = true; }

CValArray& CValArray::operator=(CValArray const& other)
{
  CValue::operator=(other);
  return *this;
}

void CValArray::push_back(CValue const& value)
{
  SetAt(CValue(Size()), value);
  m_bModified = true;
}

void CValArray::AppendNotice(std::string const& text)
{
  CValue notice(text);
  notice.m_bNotice = true;
  SetAt(CValue(Size()), notice);
}

bool CValArray::HasScriptLines() const
{
  for (CValue const& line : *GetArray())
    if (!line.m_bNotice) return true;
  return false;
}

CReference::CReference(CValue& target) : CValue(target, true) {}
