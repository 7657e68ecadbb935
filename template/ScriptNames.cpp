/*
 * Turns the lines that run as script in the units of the base report into metacommands, has two
 * checks go over their names, and leaves what both return in g_oScriptBase.
 */
#include "template/ScriptNames.h"

#include <memory>
#include <string>

#include "report/Einheit.h"
#include "report/Karte.h"
#include "report/Region.h"
#include "report/Report.h"
#include "script/AttributeNames.h"
#include "script/MetaCommand.h"
#include "script/ScriptBase.h"
#include "script/ValuelessNames.h"
#include "template/Player.h"

void CheckScriptNames(const std::vector<CReport*>& reports, const CReport* playersBase, int player)
{
  // Owns the parsed lines until the function returns; the plain pointers in lines borrow from it.
  // Without a base report it stays empty, yet both checks still run.
  std::vector<std::unique_ptr<CMetaCommand>> programs;
  if (playersBase) {
    for (const auto& [key, region] : playersBase->m_poKarte->m_coMap) {
      for (const CEinheit* unit : region->m_coEinheitenVec) {
        if (!RunsScripts(*playersBase, *unit, player)) continue;
        for (const CScriptLine& line : ScriptLines(*playersBase, *unit)) {
          programs.push_back(std::make_unique<CMetaCommand>(line.m_sText, line.m_nLine, false, false));
          programs.back()->m_sFile = line.m_sFile;
        }
      }
    }
  }
  std::vector<const CMetaCommand*> lines;
  for (const auto& program : programs) lines.push_back(program.get());
  g_oScriptBase.m_csValueless = CheckValuelessNames(lines);
  g_oScriptBase.m_csUnheld = CheckAttributes(lines, reports);
}
