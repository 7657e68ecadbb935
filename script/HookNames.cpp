#include "script/HookNames.h"

#include <algorithm>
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

/// Whether the names are one but for case, or for one character added,
/// missing or changed.
bool NearlyEqual(const std::string& name, const std::string& hook)
{
  const std::string a = Lower(name), b = Lower(hook);
  if (a.size() == b.size()) {
    std::size_t changed = 0;
    for (std::size_t i = 0; i < a.size(); ++i) changed += a[i] != b[i];
    return changed <= 1;
  }
  return OneLeftOut(a, b) || OneLeftOut(b, a);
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
    for (const char* hook : kHooks) {
      if (NearlyEqual(name, hook) && !base.FindProc(hook)) near.emplace_back(program.get(), hook);
    }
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
