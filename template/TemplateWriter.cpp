// The template writer's walk after the head: islands, the script passes, the
// head array, the regions in their order, the end word and the tail array.
#include <algorithm>
#include <ctime>
#include <vector>

#include "foundation/Flags.h"
#include "foundation/Message.h"
#include "foundation/Numbers.h"
#include "foundation/Output.h"
#include "foundation/RunState.h"
#include "foundation/StringDB.h"
#include "report/Databases.h"
#include "report/Einheit.h"
#include "report/GameData.h"
#include "report/Karte.h"
#include "report/Region.h"
#include "report/RegionSorter.h"
#include "report/Report.h"
#include "report/World.h"
#include "script/CurrentObjects.h"
#include "script/Expression.h"
#include "script/ScriptExceptions.h"
#include "template/Driver.h"
#include "template/Options.h"
#include "template/OverviewMaps.h"
#include "template/Pravlin.h"
#include "template/WrapOut.h"

int g_nPassNum = 0;

namespace {
[[maybe_unused]] const bool kRunStateKept = KeepRunState(g_nPassNum);
}  // namespace

namespace {

/// Passes beyond those of "-mi" that a run makes at most: a script that sets
/// $PASSNUM back every pass would never end, and no real one needs this many.
constexpr int kPassesBeyondMinimum = 100;

/// Stops the templates when the passes have gone past their bound.
void CheckPassBound(int passes)
{
  if (passes <= g_nMinPasses + kPassesBeyondMinimum) return;
  ErrorMessage(nullptr, FormatMsg("FEHLER: Abbruch nach %d Durchlaeufen (-mi %d und hoechstens %d weitere): ein Skript "
                                  "setzt $PASSNUM immer wieder zurueck!\n",
                                  passes - 1, g_nMinPasses, kPassesBeyondMinimum));
  throw CPassBoundException();
}

void Wirtschaftsbilanz(CReport& report, int faction, long upkeep)
{
  COutput::TPrintf(kTemplateTarget, "\n ; Wirtschaftsbilanz:\n");
  COutput::TPrintf(kTemplateTarget, " ; Gesamteinkommen:%9ld Silber\n", static_cast<long>(report.m_nEinnahmen));
  COutput::TPrintf(kTemplateTarget, " ; Gesamtausgaben: %9ld Silber %s\n", report.m_nAusgaben + upkeep,
                   report.m_nVersion <= 40 ? "(z.Zt. ohne kostenpfl. Talente)" : "");
  long silver = 0;
  for (const CRegion* region : report.m_poKarte->m_coRegions) silver += region->SilverOf(faction);
  COutput::TPrintf(kTemplateTarget, " ; Gesamtverm\xF6gen: %9ld Silber\n", silver);
  if (report.m_coHandel.empty()) return;
  COutput::TPrintf(kTemplateTarget, "\n ; Warenaustausch:\n");
  for (const auto& [number, trade] : report.m_coHandel) {
    std::string items;
    for (const auto& [item, amount] : trade->m_coItems) {
      items += (items.empty() ? "" : ", ") + std::string(amount >= 0 ? "+" : "") + std::to_string(amount) + " " + item;
    }
    const CLineParts parts{{WithoutMark(report.Parteiname(number)) + "(" + itoan(number, report.m_nPBase) + "): "},
                           {std::move(items), CWrapAt::Entries}};
    WrapOut(" ;        ", parts, static_cast<unsigned>(g_nLineSize), " ; ");
  }
}

void SetGlobalInt(const char* name, int value)
{
  const CValue number(value);
  CExpression::SetGlobal(name, &number, false);
}

long Upkeep(const CReport& report, int faction)
{
  long upkeep = 0;
  for (const auto& [number, unit] : report.m_coEinheiten) {
    if (unit->m_nPartei != faction) continue;
    const CRasse* race = CRasse::Lookup(unit->TrueTyp());
    upkeep += static_cast<long>(unit->m_nAnzahl) * race->GetValue("Unterhalt", CValue(0)).m_nValue;
  }
  return upkeep;
}

/// The islands are keyed by the first template; no later step of the run
/// changes the merged world, so the other templates take its count.
void Islands(CKarte& karte, int& count, bool progress)
{
  if (progress) TraceMessage(FormatMsg(" ["));
  const std::clock_t start = std::clock();
  if (count < 0) count = karte.Islandize();
  const int islands = count;
  if (progress) {
    TraceMessage(FormatMsg("%d Inseln (%1.2f sek.)]\n", islands,
                           static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC));
  }
}

/// Every region of the map takes the best copy's island name; those where
/// the faction has persons, the ones that the template shows, are sorted
/// into template order. A stable sort orders them as it would among all.
std::vector<CRegion*> RegionOrder(CKarte& karte, int faction)
{
  std::vector<CRegion*> regions;
  for (const auto& [key, region] : karte.m_coMap) {
    auto copies = World().m_coRDB.find(key);
    if (copies != World().m_coRDB.end() && !copies->second.empty()) {
      const CRegion& best = **copies->second.begin();
      if (HasIslandName(best)) region->m_nInselSID = best.m_nInselSID;
    }
    if (region->PersonsOf(faction) > 0) regions.push_back(region);
  }
  std::stable_sort(regions.begin(), regions.end(), CRegionSorter(HasFlag(kFlagIslandOrder) ? 1 : 0));
  return regions;
}

}  // namespace

void CPravlin::RunPasses(CReport& report)
{
  m_oHead.Clear();
  m_oTail.Clear();
  CValue game(report.m_sSpiel);
  game.MarkData();
  CExpression::SetConstant("GAME", &game);
  SetGlobalInt("$EXECINLINE", 1);
  SetGlobalInt("$PASSNUM", 1);
  if (g_nMinPasses != 0) {
    g_nPassNum = 1;
    SetGlobalInt("$PASSNUM", 1);
    SetGlobalInt("$MINPASSES", g_nMinPasses);
  }
  for (int passes = 1;; ++passes) {
    CheckPassBound(passes);
    RunMetacommands(report);
    SetGlobalInt("$EXECINLINE", 0);
    if (g_nMinPasses == 0) return;
    const int pass = CExpression::GetGlobal("$PASSNUM").m_nValue;
    if (pass == g_nPassNum && g_nPassNum >= g_nMinPasses) return;
    g_nPassNum = pass != g_nPassNum ? pass : g_nPassNum + 1;
    SetGlobalInt("$PASSNUM", g_nPassNum);
  }
}

void CPravlin::WriteBody(CReport& report, CReport* previous, bool progress)
{
  m_nUpkeep = Upkeep(report, m_nPartei);
  g_poKarte = m_poKarte = report.m_poKarte;
  Islands(*m_poKarte, m_nIslands, progress);
  RunPasses(report);
  WriteCommentLines(m_oHead, " ; ");
  if (HasFlag(kFlagBalance)) Wirtschaftsbilanz(report, m_nPartei, m_nUpkeep);
  const std::vector<CRegion*> regions = RegionOrder(*m_poKarte, m_nPartei);
  WriteOverviewMaps(*m_poKarte);
  for (CRegion* region : regions) {
    CRegion* before = nullptr;
    if (previous) {
      CRegion* same = previous->m_poKarte->m_coMap.Find({region->m_nX, region->m_nY, region->m_nZ});
      if (same && same->PersonsOf(m_nPartei) > 0 && same->m_poTerrain->m_bLand) before = same;
    }
    if (g_nOnlyGroup >= 0 && !region->IsGroup(g_nOnlyGroup)) continue;
    if (region->PersonsOf(m_nPartei) > 0) Regionspravlin(region, before, previous);
  }
  COutput::TPrintf(kTemplateTarget, "\n NAECHSTER\n\n");
  WriteCommentLines(m_oTail, " ; ");
  COutput::SetFilter(kTemplateTarget, "");
}
