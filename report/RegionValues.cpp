// Region values by name, also from the other copies of a region, workplaces
// and the peasants' profit, the units' wage, map character and type name, and per-faction sums
// over a region's units.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <map>
#include <utility>

#include "foundation/ConfigFile.h"
#include "foundation/NameTable.h"
#include "foundation/Numbers.h"
#include "foundation/StringDB.h"
#include "foundation/Utility.h"
#include "report/Databases.h"
#include "report/Einheit.h"
#include "report/GameData.h"
#include "report/InselName.h"
#include "report/Region.h"
#include "report/RegionValues.h"
#include "report/Report.h"
#include "report/Resource.h"
#include "report/Schiff.h"
#include "report/World.h"

namespace {

/// A region value by name; the coordinates and the map character come before
/// the region's resources, the fields after them.
struct RegionValue {
  CValue (*answer)(const CRegion&);
  bool beforeResources;
};

const CNameTable<RegionValue>& RegionValues()
{
  static const CNameTable<RegionValue> table = {
      {"X", {[](const CRegion& r) { return CValue(r.m_nX); }, true}},
      {"Y", {[](const CRegion& r) { return CValue(r.m_nY); }, true}},
      {"Z", {[](const CRegion& r) { return CValue(r.m_nZ); }, true}},
      {"Char", {[](const CRegion& r) { return CValue(std::string(1, r.GetRegionChar())); }, true}},
      {"Bauern", {[](const CRegion& r) { return CValue(r.m_nBauern); }, false}},
      {"Pferde", {[](const CRegion& r) { return CValue(r.m_nPferde); }, false}},
      {"Baeume", {[](const CRegion& r) { return CValue(r.m_nBaeume); }, false}},
      {"Mallorn", {[](const CRegion& r) { return CValue(r.m_nMallorn); }, false}},
      {"Eisen", {[](const CRegion& r) { return CValue(r.m_nEisen); }, false}},
      {"Insel", {[](const CRegion& r) { return CValue(InselName(r.m_nInselSID)); }, false}},
      {"Silber", {[](const CRegion& r) { return CValue(r.m_nSilber); }, false}},
      {"Unterhalt", {[](const CRegion& r) { return CValue(r.m_nUnterh); }, false}},
      {"Rekruten", {[](const CRegion& r) { return CValue(r.m_nRekruten); }, false}},
      {"Lohn", {[](const CRegion& r) { return CValue(r.m_nLohn); }, false}},
      {"Laen", {[](const CRegion& r) { return CValue(r.m_nLaen); }, false}},
      {"Strasse", {[](const CRegion& r) { return CValue(r.m_nStrasse); }, false}},
      {"Einnahmen", {[](const CRegion& r) { return CValue(r.m_nEinnahmen); }, false}},
      {"Ausgaben", {[](const CRegion& r) { return CValue(r.m_nAusgaben); }, false}},
      {"verorkt", {[](const CRegion& r) { return CValue(r.m_bVerorkt ? 1 : 0); }, false}},
      {"arbeitsplaetze", {[](const CRegion& r) { return CValue(r.CalcJobs()); }, false}},
  };
  return table;
}

bool IsTree(const std::string& name) { return IsEqual(name, "Mallorn") || IsEqual(name, "Baeume"); }

/// The game server's rule where the chapter "Resources" does not say
/// otherwise: a tree takes 8 workplaces, a pair of sprouts 8, and a tenth of
/// the capacity stays, at most 200.
const std::pair<const char*, CRegion::CImpact> kServerImpacts[] = {
    {"baeume", {8.0, 1}}, {"schoesslinge", {8.0, 2}}, {"mallornschoesslinge", {8.0, 2}}};
constexpr CRegion::CJobsFloor kServerFloor = {10, 200};

/// A setting line of the chapter ("UntergrenzeTeiler=10"): sets the floor's
/// number of that name; false for a line that is none.
bool ReadFloorSetting(const std::string& line, CRegion::CJobsFloor& floor)
{
  const std::size_t mark = line.find('=');
  if (mark == std::string::npos) return false;
  const std::string name = line.substr(0, mark);
  const long long number = std::strtoll(line.c_str() + mark + 1, nullptr, 10);
  if (IsEqual(name, "UntergrenzeTeiler")) floor.m_nDivisor = ClampedInt(number);
  if (IsEqual(name, "UntergrenzeHoechstens")) floor.m_nMost = ClampedInt(number);
  return true;
}

/// The workplace factors of the chapter "Resources" (a name, the factor and
/// how many pieces it is for, 1 when not given) and its floor; the server's
/// rule for what it leaves out, so the map is never empty again.
void LoadImpacts()
{
  CConfigFile config(g_sConfigFile);
  std::map<std::string, CRegion::CImpact>& impacts = CRegion::m_coRImpacts;
  CRegion::m_oJobsFloor = kServerFloor;
  for (unsigned int n = 1; config.FetchLine("Resources", n, false); ++n) {
    if (!config.IsString(0) && ReadFloorSetting(config.GetString(0), CRegion::m_oJobsFloor)) continue;
    const long per = config.GetLong(2);
    impacts[DeUmlaut(config.GetString(0))] = {config.GetReal(1), per > 0 ? ClampedInt(per) : 1};
  }
  if (impacts.empty()) impacts.insert(std::begin(kServerImpacts), std::end(kServerImpacts));
}

/// The wages by the size step of the region's largest castle: of the
/// peasants, of units of Orks and Snotlinge, of units of every other race.
struct CWages {
  int m_nBauern;
  int m_nOrks;
  int m_nAndere;
};
constexpr CWages kWages[] = {{11, 10, 10}, {11, 10, 10}, {12, 11, 11}, {13, 11, 12},
                             {14, 12, 13}, {15, 12, 14}, {16, 13, 15}};
constexpr int kLastStep = static_cast<int>(std::size(kWages)) - 1;

/// The castle's step where the buildings show a castle; else the first step
/// whose peasants earn the wage, 0 when none does (as in mourning, where the
/// peasants earn 10).
int WageStep(int castleSize, int peasantsWage, bool mourning)
{
  if (castleSize > 0) return std::min(CBurgInfo::Step(castleSize), kLastStep);
  if (mourning) return 0;
  for (int step = 0; step <= kLastStep; ++step)
    if (kWages[step].m_nBauern == peasantsWage) return step;
  return 0;
}

/// The tags whose absence in a copy says something: the region is seen in
/// full, is not in mourning, has no owner and so no morale shown.
bool AbsenceSaysSomething(const std::string& name)
{
  for (const char* tag : {"visibility", "mourning", "owner", "morale"})
    if (IsEqual(name, tag)) return true;
  return false;
}

template <typename Count>
int SumOverFaction(const std::vector<CEinheit*>& units, int faction, Count count)
{
  long long sum = 0;
  for (const CEinheit* unit : units)
    if (unit->m_nPartei == faction) sum += count(*unit);
  return ClampedInt(sum);
}

/// The object filed under the key, null when none.
template <typename Key, typename T>
T* Filed(const CSortedIndex<Key, T>& index, const Key& key)
{
  const auto found = index.find(key);
  return found == index.end() ? nullptr : found->second;
}

}  // namespace

CValue CRegion::GetValue(const std::string& name) const
{
  const std::string key = EqualityKey(name);
  const RegionValue* value = RegionValues().Find(key);
  if (value && value->beforeResources) return value->answer(*this);
  if (key == "baeume") {
    // Mallorn trees counted as a resource of their own stand for the trees.
    CValue mallorn = GetValue("Mallorn");
    if (mallorn.m_nValue > 1) return mallorn;
  } else if (key == "mallorn" && m_nMallorn == 1) {
    return CValue(m_nBaeume);
  }
  if (const CResource* resource = GetResource(name)) return CValue(resource->GetValue("number", CValue(0)).m_nValue);
  if (value) return value->answer(*this);
  return CBlockBase::GetValue(name, CValue());
}

bool IsRegionValueName(const std::string& name)
{
  return RegionValues().Find(EqualityKey(name)) || AbsenceSaysSomething(name);
}

CValue CRegion::DeepGetValue(const std::string& name)
{
  CValue value = GetValue(name);
  if (value.m_enType != VT_NON) return value;
  if (AbsenceSaysSomething(name)) return CValue(0);
  auto copies = World().m_coRDB.find({m_nX, m_nY, m_nZ});
  if (copies == World().m_coRDB.end()) return value;
  for (const CRegion* copy : copies->second) {
    value = copy->GetValue(name);
    if (value.m_enType != VT_NON) return value;
  }
  return CValue(0);
}

int CRegion::CalcJobs() const
{
  if (m_coRImpacts.empty()) LoadImpacts();
  const int capacity = m_poTerrain->m_nCapacity;
  double jobs = capacity;
  bool treesCounted = false;
  for (const auto& [key, impact] : m_coRImpacts) {
    // Mallorn and other trees are one stock: only the first entry counts it.
    if (IsTree(key)) {
      if (treesCounted) continue;
      treesCounted = true;
    }
    const int count = GetValue(key).m_nValue;
    if (count > 0) jobs -= std::trunc(static_cast<double>(count / impact.m_nPer) * impact.m_dFactor);
  }
  const CJobsFloor& floor = m_oJobsFloor;
  if (floor.m_nDivisor > 0) jobs = std::max(jobs, 1.0 * std::min(capacity / floor.m_nDivisor, floor.m_nMost));
  // Factors of the configuration may take it past either end of int.
  constexpr int kMin = std::numeric_limits<int>::min();
  constexpr int kMax = std::numeric_limits<int>::max();
  if (jobs >= kMax) return kMax;
  return jobs > kMin ? static_cast<int>(jobs) : kMin;
}

int CRegion::UsableJobs() const { return std::max(CalcJobs(), 0); }

int CRegion::CalcProfit() const
{
  if (m_nBauern <= 0) return 0;
  // Peasants without work lose their upkeep, never more.
  const long long workers = std::min(UsableJobs(), m_nBauern);
  // The report's wage is what the peasants are paid, raised or lowered by
  // what the castle step does not know; without it, the castle's step.
  const long long wage = m_nLohn > 0 ? m_nLohn : m_nBonus + 11LL;
  return ClampedInt(wage * workers - 10LL * m_nBauern);
}

int CRegion::UnitWage(const std::string& race) const
{
  const bool mourning = CBlockBase::GetValue("mourning", CValue(0)).m_nValue != 0;
  const CWages& wages = kWages[WageStep(m_nBurgGroesse, m_nLohn, mourning)];
  return IsEqual(race, "Orks") || IsEqual(race, "Snotlinge") ? wages.m_nOrks : wages.m_nAndere;
}

char CRegion::GetRegionChar() const
{
  if (m_nTyp == RT_SPEZIAL || m_nTyp == RT_SCHEMEN) return IsEqual(m_sName, "Ozean") ? '.' : '?';
  return m_bOwnUnits ? m_poTerrain->m_cOwnChar : m_poTerrain->m_cChar;
}

const std::string& CRegion::GetRegionTypeName() const
{
  static const std::string sSchemen("Schemen");
  static const std::string sNebel("Nebel");
  if (m_nTyp == RT_SCHEMEN) return sSchemen;
  if (m_nTyp == RT_SPEZIAL) return sNebel;
  return m_poTerrain->m_sName;
}

int CRegion::GetRegionKap() const { return m_poTerrain->m_nCapacity; }

int CRegion::GetBonus() const { return m_nBonus; }

int CRegion::SilverOf(int faction) const
{
  return SumOverFaction(m_coEinheitenVec, faction, [](const CEinheit& unit) { return unit.m_nSilber; });
}

int CRegion::PersonsOf(int faction) const
{
  return SumOverFaction(m_coEinheitenVec, faction, [](const CEinheit& unit) { return unit.m_nAnzahl; });
}

bool CRegion::IsGroup(int group) const
{
  return std::any_of(m_coEinheitenVec.begin(), m_coEinheitenVec.end(),
                     [group](const CEinheit* unit) { return unit->m_nGruppe == group; });
}

void CRegion::AddMaterialpool(int faction, std::map<std::string, int>& pool, bool fold)
{
  for (CEinheit* unit : m_coEinheitenVec)
    if (unit->m_nPartei == faction) unit->AddMaterialpool(pool, fold);
}

std::map<std::string, std::string> CRegion::ItemNames(int faction) const
{
  std::map<std::string, std::string> names;
  for (const CEinheit* unit : m_coEinheitenVec) {
    if (unit->m_nPartei != faction) continue;
    for (const auto& [item, count] : unit->m_coGegenstaende) names.emplace(DeUmlaut(item), item);
  }
  return names;
}

CSchiff* CRegion::GetShip(int number) const { return Filed(m_coSchiffe.Get(), number); }

CBauwerk* CRegion::GetBuilding(int number) const { return Filed(m_coBauwerke.Get(), number); }

CResource* CRegion::GetResource(const std::string& name) const { return FindResource(Flatten(name)); }

CResource* CRegion::FindResource(const std::string& folded) const
{
  const int id = m_oResourceNames.find(folded);
  return id < 0 ? nullptr : Filed(m_coResources.Get(), id);
}
