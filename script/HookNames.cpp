#include "script/HookNames.h"

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "foundation/Letters.h"
#include "foundation/Message.h"
#include "script/ScriptBase.h"

namespace {

const char* const kHooks[] = {
    "OnInit",           "OnRegion",         "OnBuilding",       "OnShip",           "OnUnit",
    "EndUnit",          "EndRegion",        "OnExit",           "CreateRegionHeader", "CreateUnitHeader",
    "OutputLineFilter", "CalcUnitCapacities", "CalcRegionIncome", "CalcRegionExpenses",
};

std::string Lower(std::string text)
{
  for (char& c : text) c = Latin1ToLower(c);
  return text;
}

/// Whether b is a with one character left out.
bool OneLeftOut(const std::string& a, const std::string& b)
{
  if (a.size() != b.size() + 1) return false;
  const auto differs = std::mismatch(b.begin(), b.end(), a.begin());
  return std::equal(differs.first, b.end(), differs.second + 1);
}

/// Whether b is a with two neighbouring characters swapped.
bool TwoSwapped(const std::string& a, const std::string& b)
{
  if (a.size() != b.size()) return false;
  const auto differs = std::mismatch(a.begin(), a.end(), b.begin());
  const auto i = static_cast<std::size_t>(differs.first - a.begin());
  return i + 1 < a.size() && a[i] == b[i + 1] && a[i + 1] == b[i] && a.compare(i + 2, a.npos, b, i + 2) == 0;
}

/// How far the name is from the hook: 0 when they differ only in case, 1
/// for one character added, missing or changed or two neighbours swapped,
/// none when further.
std::optional<int> Distance(const std::string& name, const std::string& hook)
{
  const std::string a = Lower(name), b = Lower(hook);
  if (a == b) return 0;
  std::size_t changed = 0;
  if (a.size() == b.size())
    for (std::size_t i = 0; i < a.size(); ++i) changed += a[i] != b[i];
  if (changed == 1 || TwoSwapped(a, b) || OneLeftOut(a, b) || OneLeftOut(b, a)) return 1;
  return std::nullopt;
}

/// The hook nearest to the name, the first of the table among as near ones;
/// null when none is near.
const char* NearestHook(const std::string& name)
{
  const char* nearest = nullptr;
  int best = 2;
  for (const char* hook : kHooks) {
    const std::optional<int> distance = Distance(name, hook);
    if (distance && *distance < best) {
      nearest = hook;
      best = *distance;
    }
  }
  return nearest;
}

bool IsHook(const std::string& name)
{
  return std::any_of(std::begin(kHooks), std::end(kHooks), [&name](const char* hook) { return name == hook; });
}

}  // namespace

void WarnNearHookNames(const CScriptBase& base)
{
  std::vector<std::pair<const CMetaCommand*, const char*>> near;
  for (const auto& [name, program] : base.m_cpoProcs) {
    if (IsHook(name) || program->m_sFile.starts_with("<internal")) continue;
    // Quiet where the script defines the nearest hook itself.
    if (const char* hook = NearestHook(name); hook && !base.FindProc(hook)) near.emplace_back(program.get(), hook);
  }
  // In the order of the files' lines, as the player reads them.
  std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) {
    return std::tie(a.first->m_sFile, a.first->m_cnLines.front()) < std::tie(b.first->m_sFile, b.first->m_cnLines.front());
  });
  for (const auto& [program, hook] : near) {
    ErrorMessage(nullptr, FormatMsg("%s(%d) : Warnung: '%s %s' wird nie aufgerufen: der Hook heisst '%s'!",
                                    program->m_sFile.c_str(), program->m_cnLines.front(),
                                    program->m_bFunction ? "#func" : "#proc", program->m_coTokens[1].c_str(), hook));
  }
}
