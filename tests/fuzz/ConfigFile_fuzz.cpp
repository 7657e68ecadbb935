// The configuration-file reader: every chapter of the input read line by
// line and field by field, then loaded by each reader of game data, of the
// block hierarchy and tags, of the script configuration objects and of the
// report options.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/ConfigFile.h"
#include "fuzz/support/FuzzRun.h"
#include "report/Block.h"
#include "report/GameData.h"
#include "report/Hierarchy.h"
#include "report/Region.h"
#include "report/Report.h"
#include "report/Schiff.h"
#include "report/TagTable.h"

namespace {

/// The names of the chapter headers the file holds.
std::vector<std::string> Chapters(const CConfigFile& file)
{
  std::vector<std::string> chapters;
  for (const std::string& line : file.m_coLines)
    if (line.size() > 2 && line.front() == '[' && line.back() == ']') chapters.push_back(line.substr(1, line.size() - 2));
  return chapters;
}

void ReadFields(CConfigFile& file, const std::string& chapter)
{
  for (unsigned int n = 1; file.FetchLine(chapter, n, true); ++n) {
    for (unsigned int i = 0; i <= file.m_coFields.size(); ++i) {
      file.IsString(i);
      file.GetString(i);
      file.GetLong(i);
      file.GetReal(i);
    }
  }
}

/// Every game-data table loaded from the file, and emptied again.
void LoadGameData(const std::string& path)
{
  g_sConfigFile = path;
  g_coGInfo.clear();
  g_coRaceInfo.clear();
  g_coBurgInfo.clear();
  g_coBuildingInfo.clear();
  CRegion::m_coTerrains.clear();
  CSchiff::m_coShips.clear();
  CGegenstandsInfo::Lookup("Silber");
  CRasse::Lookup("Menschen");
  CBurgInfo::Lookup("Burg");
  CBurgInfo::Lookup(100);
  CBuildingInfo::Lookup("Schmiede");
  CRegion::FindTerrain("Ebene");
  CSchiff::FindShip("Boot");
}

void LoadHierarchy(const std::string& path)
{
  CHierarchy::Free();
  CHierarchy::Init(path);
  CHierarchy::IsChild("VERSION", "REGION");
  CHierarchy::Lookup("EINHEIT");
  AdditionalTag::m_coAdditionalTags.clear();
  AdditionalTag::Init();
  AdditionalTag::Check("EINHEIT", "Name");
}

void LoadConfigObjects(const std::string& path, const std::vector<std::string>& chapters)
{
  for (const std::string& chapter : chapters) {
    CBlockBase::ReadConfigObjects(path, chapter, CBlockBase::CFGOBJ_TABH, {"a", "b"});
    CBlockBase::ReadConfigObjects(path, chapter, CBlockBase::CFGOBJ_TABV, {});
    CBlockBase::ReadConfigObjects(path, chapter, CBlockBase::CFGOBJ_NESTED, {});
  }
  CBlockBase::g_poConfigObjects.reset();
}

// A report that names no game, so that its options come from the user's file.
constexpr char kReport[] =
    "VERSION 66\n100;Runde\nPARTEI 1\n\"Tester\";Parteiname\nREGION 0 0\n\"Ebene\";Terrain\n"
    "EINHEIT 1\n1;Partei\n2;Anzahl\n\"Menschen\";Typ\nBURG 5\n\"Burg\";Typ\n12;Groesse\n"
    "SCHIFF 6\n\"Boot\";Typ\n";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  StartFuzzing();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const std::string path = InputFile("input.cfg", data, size);
  CConfigFile file(path);
  const std::vector<std::string> chapters = Chapters(file);
  for (const std::string& chapter : chapters) ReadFields(file, chapter);
  LoadGameData(path);
  LoadHierarchy(path);
  LoadConfigObjects(path, chapters);
  // The chapters "Options" and "Path" of the user's file, read by a report.
  g_sConfigPathName = path;
  PathedFileName("no such file");
  CFuzzReports reports;
  const std::string report =
      InputFile("report.cr", reinterpret_cast<const std::uint8_t*>(kReport), sizeof kReport - 1);
  reports.Read(report);
  return 0;
}
