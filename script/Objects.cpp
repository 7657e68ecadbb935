/*
 * Maps the first name of an object path to its accessor and holds the helpers that the accessors
 * share. FindObject scans the table from the top. Number bases for factions and objects come from
 * the current report, or are 10 without one. Failures are passed on as error values made by Error,
 * and attributes without special handling end in Generic.
 */
#include "script/Objects.h"

#include "foundation/Numbers.h"
#include "foundation/Utility.h"
#include "report/Message.h"
#include "report/Report.h"
#include "script/CurrentObjects.h"
#include "script/ObjectsShared.h"

// Several names may share one accessor. The scan stops at the null name, so new rows belong above
// it.
CExpression::OBJECTS Objects[] = {
    {"region", DoRegion},
    {"grenze", DoGrenze},
    {"unit", DoUnit},
    {"einheit", DoUnit},
    {"partei", DoPartei},
    {"ship", DoShip},
    {"schiff", DoShip},
    {"building", DoBuilding},
    {"burg", DoBuilding},
    {"report", DoReport},
    {"things", DoThings},
    {"races", DoRaces},
    {"db", DoDB},
    {nullptr, nullptr},
};

const CExpression::OBJECTS* FindObject(const std::string& name)
{
  for (const CExpression::OBJECTS* row = Objects; row->m_pcName; ++row)
    if (IsEqual(name, row->m_pcName)) return row;
  return nullptr;
}

namespace objects {

namespace {

constexpr int kDefaultBase = 10;

}  // namespace

CValue Error(const std::string& text)
{
  CValue error;
  error.Error(text.c_str());
  return error;
}

bool Is(const CObjectPart* part, const char* name) { return part && IsEqual(part->m_sName, name); }

bool OneIndexIn(const CObjectPart* part, std::size_t count, bool integerKind)
{
  // With a count of 3, the values 0 to 2 pass. The sign is tested before the cast, which would
  // turn -1 into a huge number.
  if (part->m_coIndex.size() != 1) return false;
  const CValue& index = part->m_coIndex[0];
  if (integerKind && index.m_enType != VT_INT) return false;
  return index.m_nValue >= 0 && static_cast<std::size_t>(index.m_nValue) < count;
}

int UnitBase() { return CurrentUnitBase(); }
int FactionBase() { return g_poCurrentReport ? g_poCurrentReport->m_nPBase : kDefaultBase; }
int ObjectBase() { return g_poCurrentReport ? g_poCurrentReport->m_nBBase : kDefaultBase; }

int NumberOf(const CValue& index, int base) { return NumberInBase(index.AsString(false).c_str(), base); }

CValue Generic(CBlockBase* block, CObjectPart* part) { return CBlockBase::GetValue(block, part, CValue(0)); }

CValue MessageValue(CMessage* message, CObjectPart* sub, const char* missing)
{
  // Without an attribute the question is only whether the message exists, so a missing one answers
  // 0 and not an error.
  if (!sub) return CValue(message ? 1 : 0);
  if (!message) return Error(missing);
  if (Is(sub, "rendered")) return CValue(message->Render());
  if (Is(sub, "section")) {
    if (!g_poCurrentReport) return CValue("");
    const auto& sections = g_poCurrentReport->m_coMessageSections;
    // A type without a section gives an empty text, as does a missing report.
    const auto found = sections.find(message->GetValue("type", CValue(0)).m_nValue);
    return CValue(found == sections.end() ? std::string() : found->second);
  }
  return Generic(message, sub);
}

}  // namespace objects
