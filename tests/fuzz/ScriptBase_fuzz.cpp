// The script loader and statement loop: the input is imported as a script
// file, then the template writer runs its hooks and meta lines over the
// small example world, within the statement budget of fuzzing builds and
// under "--restricted", so that no mutated script opens files or processes.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "foundation/Message.h"
#include "foundation/Output.h"
#include "fuzz/support/FuzzRun.h"
#include "report/Report.h"
#include "script/ScriptBase.h"
#include "template/Options.h"
#include "template/Pravlin.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  StartFuzzing({"--restricted"});
  COutput::SetTarget("pravlin", new COutput("/dev/null", CFileMode::Kept, COutputGuard::TemplateLines));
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
  try {
    g_oScriptBase.Import(script, "input.mc");
  } catch (const CValueBoundException&) {
    // A constant too large: the driver ends the run with its message here.
  }
  reports.Merge();
  CPravlin writer;
  writer.m_nSpieler = world->m_nPartei;
  WriteTemplate(writer, *world, nullptr);
  ForgetScripts();
  return 0;
}
