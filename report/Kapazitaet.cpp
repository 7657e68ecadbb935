// What a unit can carry riding and walking, its capacity line, and the
// capacity and wood of a ship.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "foundation/Message.h"
#include "foundation/Numbers.h"
#include "foundation/Output.h"
#include "foundation/Utility.h"
#include "report/Einheit.h"
#include "report/GameData.h"
#include "report/Report.h"
#include "report/Schiff.h"
#include "script/UserFunction.h"

namespace {

constexpr const char* kCapacityHook = "CalcUnitCapacities";
constexpr std::size_t kCapacityCount = 6;

/// The weights and capacities that the computation needs, with their defaults.
struct Carriers {
  explicit Carriers(const std::string& race)
  {
    const CRasse& info = *CRasse::Lookup(race);
    const bool troll = race == "Trolle";
    personWeight = ConfiguredOr(info, "Gewicht", troll ? 20 : 10);
    personCapacity = ConfiguredOr(info, "Kapazitaet", troll ? 10.8 : 5.4);
    wagonPull = info.GetValue("Wagenzug", CValue(0)).Resolved().m_nValue;
    const CGegenstandsInfo& wagon = *CGegenstandsInfo::Lookup("Wagen");
    wagonWeight = ConfiguredOr(wagon, "Gewicht", 40);
    wagonCapacity = ConfiguredOr(wagon, "Kapazitaet", 140);
    const CGegenstandsInfo& horse = *CGegenstandsInfo::Lookup("Pferd");
    horseWeight = ConfiguredOr(horse, "Gewicht", 50);
    horseCapacity = ConfiguredOr(horse, "Kapazitaet", 20);
  }

  double personWeight;
  double personCapacity;
  /// Persons that pull one wagon without horses; 0 none.
  int wagonPull;
  double wagonWeight;
  double wagonCapacity;
  double horseWeight;
  double horseCapacity;
};

/// The vehicles a unit holds, in the order horses draw them: those that carry
/// most beyond their own weight first. Each is drawn as a wagon is: it takes
/// the horses of a wagon, adds its capacity, and what it weighs beyond a wagon
/// stays load.
class Vehicles {
public:
  Vehicles(const CEinheit& unit, const Carriers& c) : m_dWagonWeight(c.wagonWeight)
  {
    for (const auto& [item, count] : unit.m_coGegenstaende) {
      const CGegenstandsInfo& info = *CGegenstandsInfo::Lookup(item);
      const bool wagon = IsEqual(item, "Wagen");
      if (!wagon && info.GetValue("Fahrzeug", CValue(0)).Resolved().m_nValue == 0) continue;
      const Kind kind{count, wagon ? c.wagonWeight : ConfiguredOr(info, "Gewicht", 0),
                      wagon ? c.wagonCapacity : ConfiguredOr(info, "Kapazitaet", 0)};
      m_dWeight += static_cast<double>(kind.count) * kind.weight;
      m_nCount += kind.count;
      m_coKinds.push_back(kind);
    }
    std::stable_sort(m_coKinds.begin(), m_coKinds.end(), [](const Kind& a, const Kind& b) {
      return a.capacity - a.weight > b.capacity - b.weight;
    });
  }

  long long Count() const { return m_nCount; }
  /// Their whole weight, as the unit's weight counts it.
  double Weight() const { return m_dWeight; }

  /// The capacity of the first n in drawing order, and the weight of all that
  /// is still load when those n are drawn.
  std::pair<double, double> Drawn(long long n) const
  {
    double capacity = 0;
    double load = 0;
    for (const Kind& kind : m_coKinds) {
      // A report's counts may be negative: taken as they stand, as the
      // weight takes them.
      const long long drawn = std::min(n, kind.count);
      n -= drawn;
      capacity += static_cast<double>(drawn) * kind.capacity;
      load += static_cast<double>(kind.count - drawn) * kind.weight +
              static_cast<double>(drawn) * std::max(0.0, kind.weight - m_dWagonWeight);
    }
    return {capacity, load};
  }

private:
  struct Kind {
    long long count;
    double weight;
    double capacity;
  };
  double m_dWagonWeight;
  std::vector<Kind> m_coKinds;
  long long m_nCount = 0;
  double m_dWeight = 0;
};

/// min(limit, a) for a product a of a report's counts, which may lie beyond
/// 64 bits as well; taken as a real, it is exact wherever it is below limit.
int AtMost(int limit, double a) { return a >= limit ? limit : ClampedInt(static_cast<long long>(std::max(a, -1e18))); }

struct Capacities {
  double rideCapacity = 0;
  double rideFree = 0;
  int rideSurplus = 0;
  double walkCapacity = 0;
  double walkFree = 0;
  int walkSurplus = 0;
};

/// The six values of the hook, when it is defined and answers them.
bool FromHook(const CEinheit& unit, Capacities& out)
{
  if (!ExistUserFunction(kCapacityHook)) return false;
  const CReport* report = unit.GetReport();
  std::vector<CValue> arguments{CValue(itoan(unit.m_nNummer, report ? report->m_nEBase : 10))};
  CValue result;
  if (!DoUserFunction(kCapacityHook, arguments, &result)) return false;
  const CValueVector* values = result.GetArray();
  if (!values || values->size() != kCapacityCount) {
    ErrorMessage(nullptr, FormatMsg("FEHLER: '#func CalcUnitCapacities' muss ein Array mit sechs Werten liefern!"));
    return false;
  }
  const auto real = [&](std::size_t n) { return (*values)[n].Resolved().m_dValue; };
  const auto integer = [&](std::size_t n) { return (*values)[n].Resolved().m_nValue; };
  out = {real(0), real(1), integer(2), real(3), real(4), integer(5)};
  return true;
}

Capacities Computed(const CEinheit& unit)
{
  const std::string& race = unit.TrueTyp();
  const Carriers c(race);
  // The report's counts are untrusted: everything below is taken in 64 bits,
  // which no sum or product of two of them can pass.
  const long long persons = unit.m_nAnzahl;
  // A negative level rides like none (and keeps the division below defined).
  const long long riding = std::max(0, unit.GetValue("Reiten", "Stufe").Resolved().m_nValue);
  const Vehicles vehicles(unit, c);
  const long long wagons = vehicles.Count();
  const int horses = unit.GetValue("Pferd", "").Resolved().m_nValue;
  const CReport* report = unit.GetReport();
  const double horsesPerPerson = report && IsEqual(report->m_sSpiel, "Verdanon") ? 3 : 4;

  const long long perWagon = CValue::Truncated(c.wagonWeight / c.horseCapacity);
  const double ridingLimit = 2.0 * static_cast<double>(persons) * static_cast<double>(riding);
  const long long rideHorses = AtMost(horses, ridingLimit);
  const long long walkHorses =
      AtMost(horses, static_cast<double>(persons) + static_cast<double>(persons * riding) * horsesPerPerson);
  const double load = unit.Gewicht() - vehicles.Weight() - horses * c.horseWeight -
                      static_cast<double>(persons) * c.personWeight;

  Capacities out;
  out.rideSurplus = horses;
  if (horses != 0 && rideHorses != 0) {
    const long long pulled = std::min(perWagon != 0 ? rideHorses / perWagon : 0, wagons);
    const auto [drawnCapacity, stillLoad] = vehicles.Drawn(pulled);
    out.rideCapacity = static_cast<double>(rideHorses - perWagon * pulled) * c.horseCapacity + drawnCapacity;
    out.rideFree = out.rideCapacity - static_cast<double>(persons) * c.personWeight - load - stillLoad;
    out.rideSurplus = ClampedInt(horses - rideHorses);
  }

  long long walkers = persons;
  const long long byHorses =
      AtMost(ClampedInt(std::min(perWagon != 0 ? walkHorses / perWagon : 0, wagons)), ridingLimit);
  long long moved = byHorses;
  const long long unmoved = wagons - byHorses;
  if (unmoved > 0 && c.wagonPull != 0) {
    const long long idle = persons - (walkHorses + riding) / (riding + 1);
    const long long teams = std::min(idle / c.wagonPull, unmoved);
    if (teams > 0) {
      moved += teams;
      walkers = persons - teams * c.wagonPull;
    }
  }
  const auto [movedCapacity, stillLoad] = vehicles.Drawn(moved);
  out.walkCapacity = static_cast<double>(walkHorses - perWagon * byHorses) * c.horseCapacity + movedCapacity +
                     static_cast<double>(walkers) * c.personCapacity;
  out.walkFree = out.walkCapacity - load - stillLoad;
  out.walkSurplus = ClampedInt(horses - walkHorses);
  return out;
}

}  // namespace

void CEinheit::CalcKapazitaeten(double& rideCapacity, double& rideFree, int& rideSurplus, double& walkCapacity,
                                double& walkFree, int& walkSurplus) const
{
  Capacities out;
  if (!FromHook(*this, out)) out = Computed(*this);
  rideCapacity = out.rideCapacity;
  rideFree = out.rideFree;
  rideSurplus = out.rideSurplus;
  walkCapacity = out.walkCapacity;
  walkFree = out.walkFree;
  walkSurplus = out.walkSurplus;
}

void CEinheit::Kapazitaeten(const std::string& channel) const
{
  COutput::TPrintf(channel, "  ; Gew: %sGE", ToString(Gewicht(), 2).c_str());
  Capacities c;
  CalcKapazitaeten(c.rideCapacity, c.rideFree, c.rideSurplus, c.walkCapacity, c.walkFree, c.walkSurplus);
  if (c.rideSurplus == 0 && GetValue("Pferd", "").Resolved().m_nValue != 0)
    COutput::TPrintf(channel, "  Reiten: %sGE/%sGE", ToString(c.rideFree, 2).c_str(),
                     ToString(c.rideCapacity, 2).c_str());
  if (c.walkSurplus != 0)
    COutput::TPrintf(channel, "  (%d Pferd%s zuviel!)", c.walkSurplus, c.walkSurplus > 1 ? "e" : "");
  else
    COutput::TPrintf(channel, "  Gehen: %sGE/%sGE", ToString(c.walkFree, 2).c_str(),
                     ToString(c.walkCapacity, 2).c_str());
  COutput::TPrintf(channel, "\n");
}

int CSchiff::Kapazitaet() const
{
  if (m_sTyp.empty()) return 0;
  const std::int64_t capacity =
      static_cast<std::int64_t>(FindShip(m_sTyp)->m_nCapacity) * m_nAnzahl * (100 - static_cast<std::int64_t>(m_nSchaden)) / 100;
  return ClampedInt(capacity);
}

int CSchiff::MaxHolz() const { return m_sTyp.empty() ? 0 : FindShip(m_sTyp)->m_nMaxWood; }

int CSchiff::Holz() const { return CBlockBase::GetValue("groesse", CValue(0)).Resolved().m_nValue; }
