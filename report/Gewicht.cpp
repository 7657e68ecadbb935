// The weight of a unit: its persons, items and silver.
#include "report/Einheit.h"

#include "foundation/Utility.h"
#include "report/GameData.h"

namespace {

double RealOf(const CBlockBase& info, const char* name) { return info.GetValue(name, CValue()).Resolved().m_dValue; }

/// The weight of one item; wagons and horses have defaults.
double ItemWeight(const std::string& item)
{
  const CGegenstandsInfo& info = *CGegenstandsInfo::Lookup(item);
  if (IsEqual(item, "Wagen")) return ConfiguredOr(info, "Gewicht", 40);
  if (IsEqual(item, "Pferd")) return ConfiguredOr(info, "Gewicht", 50);
  return RealOf(info, "Gewicht");
}

}  // namespace

double CEinheit::Gewicht() const
{
  const std::string& race = TrueTyp();
  double weight = m_nAnzahl * ConfiguredOr(*CRasse::Lookup(race), "Gewicht", race == "Trolle" ? 20 : 10);
  for (const auto& [item, count] : m_coGegenstaende)
    if (!IsEqual(item, "Silber")) weight += count * ItemWeight(item);
  return weight + m_nSilber * ItemWeight("Silber");
}
