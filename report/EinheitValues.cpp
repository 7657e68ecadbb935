// The named values of units and reports for scripts and the template writer:
// unit values with talents and items, race prefix, group, meta-commands,
// material pool; report values, units across reports and faction names.
#include <cstdint>
#include <limits>

#include "foundation/Flags.h"
#include "foundation/NameTable.h"
#include "foundation/Numbers.h"
#include "foundation/RegExp.h"
#include "foundation/Utility.h"
#include "report/Einheit.h"
#include "report/GameData.h"
#include "report/Karte.h"
#include "report/Region.h"
#include "report/Report.h"
#include "report/World.h"

namespace {

/// The bases of a unit without a report.
constexpr int kDefaultBase = 10;

int UnitBase(const CReport* report) { return report ? report->m_nEBase : kDefaultBase; }
int FactionBase(const CReport* report) { return report ? report->m_nPBase : kDefaultBase; }
int ObjectBase(const CReport* report) { return report ? report->m_nBBase : kDefaultBase; }

/// A number of a building, ship or unit as text; none (0) as the integer 0.
CValue NumberOrZero(int number, int base) { return number == 0 ? CValue(0) : CValue::NumberText(number, base); }

std::string FactionName(const CEinheit& unit)
{
  const CReport* report = unit.GetReport();
  return report ? report->Parteiname(unit.m_nPartei) : "-unbekannt";
}

using UnitValue = CValue (*)(const CEinheit& unit);

/// The unit's own values; "Tarnung" is tried after them, talents and items after it.
const CNameTable<UnitValue>& UnitValues()
{
  static const CNameTable<UnitValue> table = {
      {"Anzahl", [](const CEinheit& u) { return CValue(u.m_nAnzahl); }},
      {"Aura", [](const CEinheit& u) { return CValue(u.m_nAura); }},
      {"Auramax", [](const CEinheit& u) { return CValue(u.m_nAuramax); }},
      {"Hunger", [](const CEinheit& u) { return CValue(u.m_nHunger); }},
      {"Silber", [](const CEinheit& u) { return CValue(u.m_nSilber); }},
      {"Partei", [](const CEinheit& u) { return CValue::NumberText(u.m_nPartei, FactionBase(u.GetReport())); }},
      {"Bauwerk", [](const CEinheit& u) { return NumberOrZero(u.m_nBurg, ObjectBase(u.GetReport())); }},
      {"Position", [](const CEinheit& u) { return CValue(u.m_nPosition); }},
      {"Schiff", [](const CEinheit& u) { return NumberOrZero(u.m_nSchiff, ObjectBase(u.GetReport())); }},
      {"Bewacht", [](const CEinheit& u) { return CValue(u.m_nBewacht); }},
      {"Kampfstatus", [](const CEinheit& u) { return CValue(u.m_nKampfstatus); }},
      {"Parteitarnung", [](const CEinheit& u) { return CValue(u.m_nParteitarnung); }},
      {"Verraeter", [](const CEinheit& u) { return CValue(u.m_nVerraeter); }},
      {"Anderepartei", [](const CEinheit& u) { return CValue::NumberText(u.m_nAnderePartei, FactionBase(u.GetReport())); }},
      {"Verkleidung", [](const CEinheit& u) { return CValue::NumberText(u.m_nAnderePartei, FactionBase(u.GetReport())); }},
      {"X", [](const CEinheit& u) { return CValue(u.m_poRegion ? u.m_poRegion->m_nX : 0); }},
      {"Y", [](const CEinheit& u) { return CValue(u.m_poRegion ? u.m_poRegion->m_nY : 0); }},
      {"privat", [](const CEinheit& u) { return CValue(u.m_sPrivat); }},
      {"beschr", [](const CEinheit& u) { return CValue(u.m_sBeschr); }},
      {"parteiname", [](const CEinheit& u) { return CValue(WithoutMark(FactionName(u))); }},
      {"status", [](const CEinheit& u) { return CValue(FactionName(u).substr(0, 1)); }},
      {"temp", [](const CEinheit& u) { return NumberOrZero(u.m_nTemp, UnitBase(u.GetReport())); }},
      {"alias", [](const CEinheit& u) { return NumberOrZero(u.m_nAlias, UnitBase(u.GetReport())); }},
      {"hasmetas", [](const CEinheit& u) { return CValue(u.HasMetas() ? 1 : 0); }},
  };
  return table;
}

/// An integer when it fits, else the number as a real (exact within the int range).
CValue Points(double points)
{
  if (points < std::numeric_limits<int>::min() || points > std::numeric_limits<int>::max()) return CValue(points);
  return CValue(static_cast<int>(points));
}

/// Talent points of a report that gives only levels: what the level costs
/// above the race's modifier.
CValue EstimatedPoints(const CEinheit& unit, const CTalent& talent)
{
  const std::string& race = unit.TrueTyp();
  const std::int64_t modifier = CRasse::Lookup(race)->GetValue(talent.m_sName, CValue(0)).Resolved().m_nValue;
  const std::int64_t above = talent.m_nStufe - modifier;
  // In reals: persons and levels of a crafted report overflow any integer product.
  return Points(15.0 * unit.m_nAnzahl * static_cast<double>(above) * static_cast<double>(above + 1));
}

/// The talent's part named by sub; nothing when the talent does not answer it.
bool TalentPart(const CEinheit& unit, const CTalent& talent, const std::string& sub, CValue& answer)
{
  const bool noPoints = ReportHas(unit.GetReport(), kFlagNoTalentPoints);
  if (IsEqual(sub, "Tage") || IsEqual(sub, "punkte")) {
    answer = noPoints ? EstimatedPoints(unit, talent) : CValue(talent.m_nPunkte);
    return true;
  }
  if (IsEqual(sub, "Stufe")) {
    answer = CValue(talent.m_nStufe);
    return true;
  }
  if (noPoints && IsEqual(sub, "Mod")) {
    answer = CValue(talent.m_nPunkte);
    return true;
  }
  return false;
}

std::string PrefixOf(const CBlockBase& block) { return block.GetValue("typprefix", CValue("")).AsString(false); }

/// The block filed under the number, null when there is none.
const CBlockBase* Entry(const std::map<int, std::shared_ptr<CBlockBase>>& blocks, int number)
{
  const auto found = blocks.find(number);
  return found == blocks.end() ? nullptr : found->second.get();
}

bool HasMap(const CEinheit& unit) { return unit.m_poRegion && unit.m_poRegion->m_poKarte; }

}  // namespace

CReport* CEinheit::GetReport() const { return HasMap(*this) ? m_poRegion->m_poKarte->m_poReport : nullptr; }

bool CEinheit::IsFieldName(const std::string& name)
{
  const std::string key = EqualityKey(name);
  return UnitValues().Find(key) || key == "tarnung";
}

CValue CEinheit::GetValue(const std::string& name, const std::string& sub) const
{
  // The names are distinct, so one lookup stands for the chain of tests.
  const std::string key = EqualityKey(name);
  if (const UnitValue* value = UnitValues().Find(key)) return (*value)(*this);
  // With a sub name, "Tarnung" is the talent.
  if (sub.empty() && key == "tarnung") return CValue(m_nTarnung);
  CValue answer;
  for (const CTalent& talent : m_coTalente)
    if (IsEqual(talent.m_sName, name.c_str()) && TalentPart(*this, talent, sub, answer)) return answer;
  for (const auto& [item, count] : m_coGegenstaende)
    if (IsEqual(item, name.c_str())) return CValue(count);
  return CBlockBase::GetValue(name, CValue(0));
}

std::string CEinheit::TypPrefix() const
{
  std::string prefix = PrefixOf(*this);
  // The group of that number in the unit's own report: another report's is its own faction's.
  if (prefix.empty() && m_nGruppe >= 0 && GetReport())
    if (const CBlockBase* group = Entry(GetReport()->m_cpoGruppen, m_nGruppe)) prefix = PrefixOf(*group);
  if (prefix.empty() && GetReport())
    if (const CBlockBase* faction = Entry(GetReport()->m_coParteien, m_nPartei)) prefix = PrefixOf(*faction);
  return prefix;
}

const std::string& CEinheit::TrueTyp() const { return m_sWahrerTyp.empty() ? m_sTyp : m_sWahrerTyp.Get(); }

std::string CEinheit::PrefixedTyp(bool trueRace) const
{
  const std::string prefix = TypPrefix();
  const std::string& type = trueRace ? m_sWahrerTyp.Get() : m_sTyp;
  return prefix.empty() ? type : prefix + Flatten(type);
}

std::shared_ptr<CBlockBase> CEinheit::GetGruppe() const
{
  const CReport* report = GetReport();
  if (m_nGruppe <= 0 || !report) return nullptr;
  const auto found = report->m_cpoGruppen.find(m_nGruppe);
  return found == report->m_cpoGruppen.end() ? nullptr : found->second;
}

std::string CEinheit::Gruppe() const
{
  const std::shared_ptr<CBlockBase> group = GetGruppe();
  return group ? group->GetValue("name", CValue("")).AsString(false) : "";
}

bool CEinheit::HasMetas() const
{
  const CValueVector* orders = m_coCommands.Get().GetArray();
  for (const CValue& order : *orders)
    if (CRegExp::Match(order.AsString(false), "//\\s+#")) return true;
  return false;
}

void CEinheit::AddMaterialpool(std::map<std::string, int>& pool, bool fold)
{
  for (const auto& [item, count] : m_coGegenstaende) AddClamped(pool[fold ? DeUmlaut(item) : item], count);
}

CEinheit* CReport::SearchUnit(int number, bool allReports)
{
  const auto own = m_coEinheiten.find(number);
  if (own != m_coEinheiten.end()) return own->second;
  if (!allReports) return nullptr;
  for (CReport* report : World().m_cpoReports) {
    const auto found = report->m_coEinheiten.find(number);
    if (found != report->m_coEinheiten.end()) return found->second;
  }
  return nullptr;
}

int CReport::GetGroupIdByName(const std::string& pattern) const
{
  for (const auto& [number, group] : m_coGruppen)
    if (group.first == m_nPartei && CRegExp::Match(group.second, pattern)) return number;
  return -1;
}

CValue CReport::GetValue(const std::string& name)
{
  if (IsEqual(name, "Runde")) return CValue(m_nRunde);
  if (IsEqual(name, "Partei")) return CValue::NumberText(m_nPartei, m_nPBase);
  if (IsEqual(name, "Rekrutierungskosten")) return CValue(m_nRekrutierungskosten);
  if (IsEqual(name, "Personen")) return CValue(m_nPersonen);
  if (IsEqual(name, "Spiel")) return CValue(m_sSpiel);
  return CBlockBase::GetValue(name, CValue(0));
}

std::string WithoutMark(const std::string& name) { return name.empty() ? name : name.substr(1); }

std::string CReport::Parteiname(int faction) const
{
  if (faction == -1) return "-parteigetarnt";
  if (faction == 0) return "-Monster";
  if (faction == -2) return m_sParteiname;
  const auto found = m_coParteinamen.find(faction);
  return found == m_coParteinamen.end() ? "-unbekannt" : found->second;
}
