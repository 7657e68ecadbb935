// The expression evaluator: the input's first byte chooses strict
// declaration, inline expansion and forced declaration, the rest is one
// expression, evaluated under "--restricted" (no files, no processes) over
// the small example world with its unit, region and report current, and
// read as an object path as block values read it.
// Only an assignment can change the world, so only a text with '=' makes
// the next input read it anew.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz/support/FuzzRun.h"
#include "report/Einheit.h"
#include "report/Karte.h"
#include "report/Region.h"
#include "report/Report.h"
#include "script/CurrentObjects.h"
#include "script/Expression.h"
#include "script/MetaCommand.h"

namespace {

/// Freed by an exit handler of its own: the databases that its destructor
/// empties are static objects, destroyed before a static of this file would be.
std::unique_ptr<CFuzzReports> g_poWorld;

/// The example world's report, its first region and that region's first unit current.
void MakeCurrent(CReport& report)
{
  g_poCurrentReport = &report;
  g_poKarte = report.m_poKarte;
  if (report.m_poKarte->m_coRegions.empty()) return;
  g_poCurrentRegion = report.m_poKarte->m_coRegions.front();
  if (!g_poCurrentRegion->m_coEinheitenVec.empty()) g_poCurrentUnit = g_poCurrentRegion->m_coEinheitenVec.front();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  StartFuzzing({"--restricted"});
  std::atexit([] { g_poWorld.reset(); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  if (size == 0) return 0;
  const unsigned mode = data[0];
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (!g_poWorld) {
    g_poWorld = std::make_unique<CFuzzReports>();
    CReport* world = g_poWorld->Read(SourcePath("examples/demo.cr"));
    g_poWorld->Merge();
    MakeCurrent(*world);
  }
  CMetaCommand::m_bForceDeclare = (mode & 4) != 0;
  CVariableMap locals;
  CValue result;
  int assigned = 0;
  try {
    CExpression(text, "input.mc", 1)
        .Evaluate(locals, text.c_str(), &result, &assigned, (mode & 1) != 0, (mode & 2) != 0);
  } catch (const CValueBoundException&) {
    // The driver ends the run with its message here.
  }
  try {
    CExpression::ParseObjectAccess(text, 0, nullptr);
  } catch (const CExpressionException&) {
    // A syntax error of the path: its callers let it pass on.
  }
  CExpression::ClearAllVars();
  if (text.find('=') != std::string::npos) g_poWorld.reset();
  return 0;
}
