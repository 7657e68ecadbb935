#include "fuzz/support/FuzzRun.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "foundation/ConfigFile.h"
#include "foundation/Flags.h"
#include "foundation/Output.h"
#include "report/Databases.h"
#include "report/GameData.h"
#include "report/Hierarchy.h"
#include "report/Message.h"
#include "report/Region.h"
#include "report/Report.h"
#include "report/Schiff.h"
#include "report/TagTable.h"
#include "script/CurrentObjects.h"
#include "script/Expression.h"
#include "script/Interpreter.h"
#include "script/ScriptBase.h"
#include "script/ScriptExceptions.h"
#include "support/DriverReading.h"
#include "template/Driver.h"
#include "template/Options.h"
#include "template/Pravlin.h"

namespace {

/// The flags as start-up left them; every input starts with these.
CFlagSet g_coStartFlags;

const std::filesystem::path& OwnDirectory()
{
  static const std::filesystem::path directory = [] {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("pravlin-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(path);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(OwnDirectory(), ignored);
    });
    return path;
  }();
  return directory;
}

void UseBundledConfiguration()
{
  g_sConfigPathName = SourcePath("config/.pravlinrc");
  g_sConfigFile = SourcePath("config/.eressearc");
}

/// The options followed by a CR name, so that they are read as a run's.
void ReadOptionWords(const std::vector<std::string>& words)
{
  COptions options;
  options.m_csWords = words;
  options.m_csWords.push_back("input.cr");
  if (ReadOptions(options) != COptionsEnd::Run) std::abort();
}

}  // namespace

std::string SourcePath(const std::string& name) { return std::string(PRAVLIN_SOURCE_DIR) + "/" + name; }

void StartFuzzing(const std::vector<std::string>& options)
{
  std::atexit(ExitHandler);
  COutput::CreateStandardTargets();
  g_coFlags.insert(kFlagNoConsole);
  UseBundledConfiguration();
  InitTags();
  AdditionalTag::Init();
  CHierarchy::Init(g_sConfigPathName);
  // The tables load once, at their first lookup, from the game's file.
  CGegenstandsInfo::Lookup("Silber");
  CRasse::Lookup("Menschen");
  CBurgInfo::Lookup("Burg");
  CBuildingInfo::Lookup("Schmiede");
  CRegion::FindTerrain("Ebene");
  CSchiff::FindShip("Boot");
  if (!options.empty()) ReadOptionWords(options);
  g_coStartFlags = g_coFlags;
}

std::string OwnFile(const std::string& name) { return (OwnDirectory() / name).string(); }

std::string InputFile(const std::string& name, const std::uint8_t* data, std::size_t size)
{
  const std::string path = OwnFile(name);
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                 static_cast<std::streamsize>(size));
  return path;
}

void WriteTemplate(CPravlin& writer, CReport& base, CReport* previous)
{
  try {
    writer.Pravlin(base, previous, false);
  } catch (const CTimeoutException&) {
    // The budget ran out: the driver writes no further template then either.
  } catch (const CValueBoundException&) {
    // The driver ends the run with its message here.
  }
  COutput::SetFilter("pravlin", "");
}

void ForgetScripts()
{
  g_oScriptBase.m_cpoProcs.clear();
  CExpression::ClearAllVars();
  g_coCallStack.clear();
  g_nPassNum = 0;
}

CReport* CFuzzReports::Read(const std::string& path) { return ReadAsDriver(path, m_cpoReports, m_coIslandQueue); }

int CFuzzReports::Merge() { return MergeAsDriver(m_cpoReports, m_coIslandQueue); }

CFuzzReports::~CFuzzReports()
{
  // The databases and pools point into the reports: emptied first.
  g_coRDB.clear();
  g_coRRegionDB.clear();
  g_coREDB.clear();
  g_coEDB.clear();
  g_coREinheitenDB.clear();
  g_oMessagePool.clear();
  for (CReport* report : m_cpoReports) delete report;
  CReport::m_cpoGruppen.clear();
  CReport::g_cpoParteiInfos.clear();
  CReport::m_nMaxRound = 0;
  CRegion::m_nCurrentRound = -2;
  g_nMaxVersion = 0;
  g_bIsRealBuildingType = true;
  g_coFlags = g_coStartFlags;
  g_poCurrentReport = nullptr;
  g_poCurrentRegion = nullptr;
  g_poCurrentUnit = nullptr;
  g_poCurrentShip = nullptr;
  g_poCurrentBuilding = nullptr;
  g_poKarte = nullptr;
  UseBundledConfiguration();
}
