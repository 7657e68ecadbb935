#include "template/ScriptNames.h"

#include <memory>
#include <string>

#include "foundation/Flags.h"
#include "foundation/Utility.h"
#include "report/Einheit.h"
#include "report/Karte.h"
#include "report/Region.h"
#include "report/Report.h"
#include "script/AttributeNames.h"
#include "script/MetaCommand.h"
#include "script/ValuelessNames.h"

namespace {

using CPrograms = std::vector<std::unique_ptr<CMetaCommand>>;

void AddProgram(CPrograms& programs, const std::string& text, int line, const CReport& report)
{
  programs.push_back(std::make_unique<CMetaCommand>(text, line, false, false));
  programs.back()->m_sFile = report.m_sFileName;
}

/// The meta lines of the unit as they would run.
void UnitPrograms(CPrograms& programs, const CEinheit& unit, const CReport& report)
{
  if (HasFlag(kFlagPrivateScripts)) {
    if (!unit.m_sPrivat.empty()) AddProgram(programs, unit.m_sPrivat, 0, report);
    return;
  }
  for (int i = 0; i < unit.m_coCommands.Size(); ++i) {
    const std::string text = unit.m_coCommands.GetAt(CValue(i)).AsString(true);
    if (!IsMetaCommand(text)) continue;
    const int line = i < static_cast<int>(unit.m_coCommandLines.size()) ? unit.m_coCommandLines[i] : 0;
    AddProgram(programs, text, line, report);
  }
}

}  // namespace

void CheckScriptNames(const std::vector<CReport*>& reports)
{
  CPrograms programs;
  for (const CReport* report : reports) {
    for (const auto& [key, region] : report->m_poKarte->m_coMap) {
      for (const CEinheit* unit : region->m_coEinheitenVec) {
        if (unit->m_nPartei == report->m_nPartei) UnitPrograms(programs, *unit, *report);
      }
    }
  }
  std::vector<const CMetaCommand*> lines;
  for (const auto& program : programs) lines.push_back(program.get());
  CheckValuelessNames(lines);
  CheckAttributes(lines, reports);
}
