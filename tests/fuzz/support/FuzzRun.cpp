#include "fuzz/support/FuzzRun.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "foundation/ConfigFile.h"
#include "foundation/Flags.h"
#include "foundation/Hash.h"
#include "foundation/Output.h"
#include "foundation/ReadFiles.h"
#include "foundation/StringDB.h"
#include "foundation/WholeFile.h"
#include "report/GameData.h"
#include "report/Hierarchy.h"
#include "report/Region.h"
#include "report/Report.h"
#include "report/Schiff.h"
#include "report/TagTable.h"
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

/// The names start-up interned; an input's names are forgotten after it.
std::size_t g_nStartNames = 0;

/// The files start-up read and noted; an input's files are forgotten after it.
decltype(CReadFiles::g_cpcKinds) g_coStartKinds;
decltype(CReadFiles::g_cpcOutputs) g_coStartOutputs;

// The name table's spellings and the hierarchy's answers are caches private
// to their classes, which the program never needs to empty. An explicit
// instantiation may name a private member: the harness reaches them so,
// the program stays as it is.
template <typename Tag, typename Tag::type kMember>
struct CPrivateStatic {
  friend typename Tag::type Reach(Tag) { return kMember; }
};
struct CSpellings {
  using type = CSpellingTable<unsigned>*;
  friend type Reach(CSpellings);
};
struct CChildAnswers {
  using type = CSpellingTable<bool>*;
  friend type Reach(CChildAnswers);
};
template struct CPrivateStatic<CSpellings, &CStringDB::m_coSpellings>;
template struct CPrivateStatic<CChildAnswers, &CHierarchy::m_coChildAnswers>;

/// The names interned since start-up, and the caches that may hold them:
/// else every input leaves its names behind, and the process grows with
/// every input it runs.
void ForgetInputNames()
{
  Reach(CSpellings{})->clear();
  Reach(CChildAnswers{})->clear();
  std::erase_if(CStringDB::m_coS2I, [](const auto& entry) { return entry.second > g_nStartNames; });
  CStringDB::m_coI2S.erase(CStringDB::m_coI2S.upper_bound(static_cast<unsigned>(g_nStartNames)),
                           CStringDB::m_coI2S.end());
}

/// The process's own folder, made by the input that writes a file and
/// removed at the input's end: libFuzzer ends a leak finding past every exit
/// handler, and one handler at exit may come after this path's destructor.
const std::filesystem::path& OwnDirectory()
{
  static const std::filesystem::path directory =
      std::filesystem::temp_directory_path() / ("pravlin-fuzz-" + std::to_string(getpid()));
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
  g_nStartNames = CStringDB::m_coS2I.size();
  g_coStartKinds = CReadFiles::g_cpcKinds;
  g_coStartOutputs = CReadFiles::g_cpcOutputs;
}

std::string OwnFile(const std::string& name)
{
  std::filesystem::create_directories(OwnDirectory());
  return (OwnDirectory() / name).string();
}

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
  } catch (const CPassBoundException&) {
    // Passes that never settle: likewise.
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
  // The world the reports joined is dropped after them, with all it merged.
  for (CReport* report : m_cpoReports) delete report;
  g_coFlags = g_coStartFlags;
  UseBundledConfiguration();
  ForgetInputNames();
  // The end of the run: the files written take their places, and their
  // temporary names are forgotten.
  CWholeFile::ReplaceTargets();
  // Every input notes its outputs again, and each output is checked
  // against all that were noted.
  CReadFiles::g_cpcKinds = g_coStartKinds;
  CReadFiles::g_cpcOutputs = g_coStartOutputs;
  std::error_code ignored;
  std::filesystem::remove_all(OwnDirectory(), ignored);
}
