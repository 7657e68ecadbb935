/*
 * Keeps four tables of game rules, each filled from one chapter of the configuration file, and
 * answers lookups in them. A lookup by name loads its table while that is empty, searches it under
 * the DeUmlaut key and otherwise hands out a placeholder shared by all misses. FirstReadOfChapter
 * stands between a lookup and the file, so a chapter that yields no entry is not read again each
 * time. The castle search by size relies on a table loaded earlier.
 */
#include "report/GameData.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <vector>

#include "foundation/ConfigFile.h"
#include "foundation/Numbers.h"
#include "foundation/RunState.h"
#include "foundation/Utility.h"
#include "report/ConfigNumbers.h"
#include "report/GameDataChapter.h"

std::map<std::string, CGegenstandsInfo> g_coGInfo;
std::map<std::string, CRasse> g_coRaceInfo;
std::map<std::string, CBurgInfo> g_coBurgInfo;
std::map<std::string, std::shared_ptr<CBuildingInfo>> g_coBuildingInfo;

CGegenstandsInfo::CGegenstandsInfo() : CBlockBase("") {}
CGegenstandsInfo::~CGegenstandsInfo() = default;
CRasse::CRasse() : CBlockBase("") {}
CRasse::~CRasse() = default;
CBurgInfo::CBurgInfo() : CBlockBase("") {}
CBurgInfo::~CBurgInfo() = default;
CBuildingInfo::CBuildingInfo() : CBlockBase("") {}
CBuildingInfo::~CBuildingInfo() = default;

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The entry named by field 0, created on its first line, with its "Name".
template <class Info>
Info& NamedEntry(std::map<std::string, Info>& table, const CConfigFile& config)
{
  const std::string name = config.GetString(0);
  // A later line with the same key writes into the same entry, so a value it does not set, such as
  // a capacity of 0, stays from the earlier line.
  Info& entry = table[DeUmlaut(name)];
  entry.SetValue("Name", CValue(name));
  return entry;
}

template <class Entry>
Entry* FindEntry(std::map<std::string, Entry>& table, const std::string& name)
{
  const auto found = table.find(DeUmlaut(name));
  return found == table.end() ? nullptr : &found->second;
}

// The placeholder as it is handed out: with its one value "Unbekannt".
template <class Info>
Info& Unknown(Info& placeholder, const char* valueName)
{
  if (placeholder.m_coValues.empty()) placeholder.SetValue(valueName, CValue("Unbekannt"));
  return placeholder;
}

// The placeholders of the run, made at their first use: their value is
// stored under an id of the run's name table.
std::optional<CGegenstandsInfo> oUnknownThing;
std::optional<CRasse> oUnknownRace;
std::optional<CBurgInfo> oUnknownCastle;
std::shared_ptr<CBuildingInfo> poUnknownBuilding;

template <class Info>
Info& Unknown(std::optional<Info>& placeholder, const char* valueName)
{
  if (!placeholder) placeholder.emplace();
  return Unknown(*placeholder, valueName);
}

void StoreThing(const CConfigFile& config, unsigned int)
{
  CGegenstandsInfo& item = NamedEntry(g_coGInfo, config);
  item.SetValue("Gewicht", CValue(config.GetReal(1)));
  const double capacity = config.GetReal(2);
  if (capacity > 0) item.SetValue("Kapazit\xe4t", CValue(capacity));
  const std::string plural = config.GetString(3);
  item.SetValue("Plural", CValue(plural.empty() ? config.GetString(0) : plural));
  // Horses draw a vehicle as they draw a wagon (the capacity of a unit).
  if (IsEqual(config.GetString(4), "Fahrzeug")) item.SetValue("Fahrzeug", CValue(1));
}

// A number when it reads as one or begins with a digit (a quoted "12" reads
// as 0), otherwise its text.
CValue RaceCell(const CConfigFile& config, unsigned int i)
{
  const std::string text = config.GetString(i);
  // A plain 0 fails the first test and counts as a number by its digit; a negative number begins
  // with no digit and needs the first test.
  const bool number = std::abs(config.GetReal(i)) > kConfigTolerance || (!text.empty() && IsDigit(text[0]));
  return number ? ConfigNumber(config, i) : CValue(text);
}

void LoadRaces()
{
  if (!g_coRaceInfo.empty()) return;
  std::vector<std::string> columns;  // keys of the races, column 1 first
  ForEachGameDataLine("Races", [&columns](const CConfigFile& config, unsigned int n) {
    if (n == 1) {
      if (config.GetString(0).empty()) return;
      // The first empty name ends the columns; cells to the right of it are ignored.
      for (unsigned int i = 1; !config.GetString(i).empty(); ++i) columns.push_back(DeUmlaut(config.GetString(i)));
      return;
    }
    const std::string attribute = config.GetString(0);
    for (unsigned int i = 1; i <= columns.size(); ++i)
      g_coRaceInfo[columns[i - 1]].SetValue(attribute, RaceCell(config, i));
  });
}

void StoreCastle(const CConfigFile& config, unsigned int)
{
  CBurgInfo& castle = NamedEntry(g_coBurgInfo, config);
  castle.SetValue("Groesse", CValue(ClampedInt(config.GetLong(1))));
  castle.SetValue("Bonus", CValue(ClampedInt(config.GetLong(2))));
}

void LoadCastles()
{
  if (g_coBurgInfo.empty()) ForEachGameDataLine("Castles", StoreCastle);
}

// Pairs for the building, then groups of a word and pairs for its sub-objects.
void StoreBuilding(const CConfigFile& config, unsigned int)
{
  auto building = std::make_shared<CBuildingInfo>();
  const std::string name = config.GetString(0);
  building->SetValue("Name", CValue(name));
  // p is the field where the pairs ended. A word there opens a sub-object whose own pairs start at
  // p + 1; an empty field ends the line.
  unsigned int p = ReadNamedNumbers(config, 1, *building);
  for (std::string word = config.GetString(p); !word.empty(); word = config.GetString(p)) {
    auto subObject = std::make_shared<CBlockBase>(word.c_str());
    p = ReadNamedNumbers(config, p + 1, *subObject);
    building->AddBlock(subObject);
  }
  g_coBuildingInfo[DeUmlaut(name)] = building;
}

}  // namespace

std::set<std::string> g_csReadChapters;

namespace {
/// The tables load from the configuration at their first use.
[[maybe_unused]] const bool kRunStateKept = RegisterRunState([] {
  g_coGInfo.clear();
  g_coRaceInfo.clear();
  g_coBurgInfo.clear();
  g_coBuildingInfo.clear();
  // Must be cleared along with the tables: a chapter still marked as read would leave its emptied
  // table empty for good.
  g_csReadChapters.clear();
  oUnknownThing.reset();
  oUnknownRace.reset();
  oUnknownCastle.reset();
  poUnknownBuilding.reset();
});
}  // namespace

bool FirstReadOfChapter(const char* chapter)
{
  // The chapter is marked before it is read, so a failed read counts as well. The file name in the
  // key lets the same chapter be read from another configuration file.
  return g_csReadChapters.insert(g_sConfigFile + '\n' + chapter).second;
}

CGegenstandsInfo* CGegenstandsInfo::Lookup(const std::string& name)
{
  if (g_coGInfo.empty()) ForEachGameDataLine("Things", StoreThing);
  CGegenstandsInfo* item = FindEntry(g_coGInfo, name);
  return item ? item : &Unknown(oUnknownThing, "Name");
}

CRasse* CRasse::Lookup(const std::string& name)
{
  LoadRaces();
  CRasse* race = FindEntry(g_coRaceInfo, name);
  return race ? race : &Unknown(oUnknownRace, "Einzahl");
}

std::string CRasse::Singular(const std::string& name)
{
  LoadRaces();
  const CRasse* race = FindEntry(g_coRaceInfo, name);
  // Gives "" for an unknown race, where Lookup would give the placeholder's "Unbekannt".
  return race ? race->GetValue("Einzahl", CValue("")).AsString(false) : "";
}

CBurgInfo* CBurgInfo::Lookup(const std::string& name)
{
  LoadCastles();
  CBurgInfo* castle = FindEntry(g_coBurgInfo, name);
  return castle ? castle : &Unknown(oUnknownCastle, "Name");
}

CBurgInfo* CBurgInfo::Lookup(int size)
{
  CBurgInfo* best = nullptr;
  int bestSize = 0;
  // The map is ordered by name, not by size, so every type is looked at. With sizes 2, 10 and 50,
  // a size of 11 gives the type of 10, a size of 10 only that of 2, and a size of 2 gives null.
  for (auto& [key, castle] : g_coBurgInfo) {
    const int groesse = castle.GetValue("Groesse", CValue(0)).m_nValue;
    // >= lets the later of equal sizes win
    if (groesse > 0 && groesse < size && groesse >= bestSize) {
      best = &castle;
      bestSize = groesse;
    }
  }
  return best;
}

int CBurgInfo::Step(int size)
{
  LoadCastles();
  // The foundations, the type of the lowest "Groesse", are step 0.
  int step = -1;
  // Counting starts at -1 so that the lowest type adds up to 0: with sizes 2, 10 and 50, a size of
  // 11 exceeds two types and gives step 1.
  for (const auto& [key, castle] : g_coBurgInfo)
    if (castle.GetValue("Groesse", CValue(0)).m_nValue < size) ++step;
  return std::max(step, 0);
}

std::shared_ptr<CBuildingInfo> CBuildingInfo::Lookup(const std::string& name)
{
  if (g_coBuildingInfo.empty()) ForEachGameDataLine("Buildings", StoreBuilding);
  const std::shared_ptr<CBuildingInfo>* building = FindEntry(g_coBuildingInfo, name);
  if (building) return *building;
  if (!poUnknownBuilding) poUnknownBuilding = std::make_shared<CBuildingInfo>();
  Unknown(*poUnknownBuilding, "Name");
  return poUnknownBuilding;
}

double ConfiguredOr(const CBlockBase& info, const char* name, double fallback)
{
  // A configured 0 or negative number also gives the fallback, so a "Pferd" of weight 0 counts as
  // 50 in the unit's weight.
  constexpr double kUnset = 0.001;
  const double value = info.GetValue(name, CValue()).Resolved().m_dValue;
  return value < kUnset ? fallback : value;
}
