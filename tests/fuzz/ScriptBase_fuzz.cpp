// The script loader and statement loop: the input is imported as a script
// file, then the template writer runs its hooks and meta lines over the
// small example world, within the statement budget of fuzzing builds.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "foundation/Message.h"
#include "foundation/Output.h"
#include "fuzz/support/FuzzRun.h"
#include "report/Report.h"
#include "script/Expression.h"
#include "script/Interpreter.h"
#include "script/ScriptBase.h"
#include "script/ScriptExceptions.h"
#include "template/Options.h"
#include "template/Pravlin.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  StartFuzzing();
  COutput::SetTarget("pravlin", new COutput("/dev/null", false));
  g_nMinPasses = 2;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  g_nStepCount = 0;
  g_nLastErrorStep = -1;
  CFuzzReports reports;
  CReport* world = reports.Read(SourcePath("examples/demo.cr"));
  std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
  g_oScriptBase.Import(script, "input.mc");
  reports.Merge();
  try {
    CPravlin writer;
    writer.Pravlin(*world, nullptr, false);
  } catch (const CTimeoutException&) {
    // The budget ran out: the driver writes no further template then either.
  }
  COutput::SetFilter("pravlin", "");
  g_oScriptBase.m_cpoProcs.clear();
  CExpression::ClearAllVars();
  g_coCallStack.clear();
  g_nPassNum = 0;
  return 0;
}
