// The displayed type of a building: old reports call every castle "Burg",
// so its class follows from its size.
#include "foundation/Utility.h"
#include "report/Bauwerk.h"
#include "report/GameData.h"
#include "report/Report.h"

namespace {

std::string CastleClass(int size)
{
  if (const CBurgInfo* castle = CBurgInfo::Lookup(size)) return castle->GetValue("Name", CValue("")).AsString(false);
  if (size == 1) return "Grundmauern";
  if (size <= 9) return "Befestigung";
  if (size <= 49) return "Turm";
  if (size <= 249) return "Burg";
  if (size <= 1249) return "Festung";
  return "Zitadelle";
}

}  // namespace

std::string CBauwerk::XTyp() const
{
  if (m_bRealType || !IsEqual(m_sTyp, "Burg")) return m_sTyp;
  return CastleClass(m_nGroesse);
}
