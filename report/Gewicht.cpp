// The weight of a unit: its persons, items and silver.
#include "report/Einheit.h"

#include "foundation/Utility.h"
#include "report/GameData.h"

namespace {

/// Configured reals below this count as not configured.
constexpr double kUnset = 0.001;

double OrDefault(double configured, double fallback) { return configured < kUnset ? fallback : configured; }

double RealOf(const CBlockBase& info, const char* name) { return info.GetValue(name, CValue()).Resolved().m_dValue; }

/// The weight of one item; wagons and horses have defaults.
double ItemWeight(const std::string& item)
{
  const double weight = RealOf(*CGegenstandsInfo::Lookup(item), "Gewicht");
  if (IsEqual(item, "Wagen")) return OrDefault(weight, 40);
  if (IsEqual(item, "Pferd")) return OrDefault(weight, 50);
  return weight;
}

}  // namespace

double CEinheit::Gewicht() const
{
  const std::string& race = m_sWahrerTyp.empty() ? m_sTyp : m_sWahrerTyp;
  double weight = m_nAnzahl * OrDefault(RealOf(*CRasse::Lookup(race), "Gewicht"), race == "Trolle" ? 20 : 10);
  for (const auto& [item, count] : m_coGegenstaende)
    if (!IsEqual(item, "Silber")) weight += count * ItemWeight(item);
  return weight + m_nSilber * ItemWeight("Silber");
}
