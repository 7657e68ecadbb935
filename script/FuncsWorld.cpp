// The rows of the built-in functions that read the world model, the random
// generators and the process time.

#include <algorithm>
#include <climits>
#include <ctime>
#include <memory>
#include <set>

#include "foundation/Numbers.h"
#include "foundation/Random.h"
#include "foundation/RunState.h"
#include "names/RNENode.h"
#include "report/Databases.h"
#include "report/Einheit.h"
#include "report/Region.h"
#include "report/Report.h"
#include "report/World.h"
#include "script/CurrentObjects.h"
#include "script/Debugger.h"
#include "script/Funcs.h"
#include "template/Driver.h"

namespace {

// Names tried at most per call, whatever maxrep asks: a rule whose names are
// all taken would draw on for as long as it is told to.
constexpr int kMaxTries = 1000;

/// The names of every unit and region known, filled at the first need.
void CollectNames(std::set<std::string>& names)
{
  for (const auto& [number, unit] : World().m_coEDB) names.insert(unit->m_sName);
  for (const auto& [key, copies] : World().m_coRDB) {
    if (!copies.empty()) names.insert((*copies.begin())->m_sName);
  }
}

}  // namespace

CValue FGetUnitOfRegion(CExpression*, std::vector<CValue>& arguments)
{
  if (arguments[0].m_enType != VT_INT) return FuncError("Falscher Parameter fuer 'localunit(idx)'!");
  // Before the first region there are no units to count.
  const int index = arguments[0].m_nValue;
  if (!g_poCurrentRegion || index < 0 || index >= static_cast<int>(g_poCurrentRegion->m_coEinheitenVec.size())) {
    return FuncError("Index ausserhalb des gueltigen Bereichen fuer 'localunit(idx)'!");
  }
  return CValue(itoan(g_poCurrentRegion->m_coEinheitenVec[static_cast<std::size_t>(index)]->m_nNummer,
                      CurrentUnitBase()));
}

CValue FRandom(CExpression*, std::vector<CValue>&) { return CValue(Random(0)); }

CValue FTime(CExpression*, std::vector<CValue>&)
{
  const unsigned long ticks = static_cast<unsigned long>(std::clock() - g_nTimeCorrection);
  const unsigned long milliseconds = ticks * 1000UL / CLOCKS_PER_SEC;
  return CValue(static_cast<int>(std::min<unsigned long>(milliseconds, INT_MAX)));
}

namespace {
// Shared by every call of the run: a name given out is never given again.
std::set<std::string> coNames;
[[maybe_unused]] const bool kRunStateKept = KeepRunState(coNames);
}  // namespace

CValue FXName(CExpression*, std::vector<CValue>& arguments)
{
  if (coNames.empty()) CollectNames(coNames);
  const int maxrep = arguments[1].m_nValue > 0 ? std::min(arguments[1].m_nValue, kMaxTries) : 10;
  const std::string text = arguments[0].AsString(false);
  if (text.empty()) return FuncError("Fehlende Regelangabe fuer 'xname(rne,maxrep)'!");
  try {
    const std::unique_ptr<CRNENode> rule(CRNENode::CreateFromString(text));
    if (!rule) return CValue();
    std::string name;
    for (int i = 0; i < maxrep; ++i) {
      CheckRuntimeNow();
      name = rule->GenAVal();
      if (coNames.insert(name).second) break;
    }
    return CValue(name);
  } catch (const CRNEException& error) {
    return FuncError(("Fehler in Namensausdruck beim Aufruf von xname(rne,maxrep): " + error.m_sMessage).c_str());
  }
}
