#include <algorithm>

#include "foundation/ConfigFile.h"
#include "foundation/Message.h"
#include "foundation/RunState.h"
#include "report/GameDataChapter.h"
#include "report/Region.h"

std::map<std::string, CRegion::CTerrainType> CRegion::m_coTerrains;

namespace {
/// The table loads from the configuration at its first use.
[[maybe_unused]] const bool kRunStateKept = RegisterRunState([] { CRegion::m_coTerrains.clear(); });
}  // namespace

namespace {

using CTerrainType = CRegion::CTerrainType;

// Map letters are folded byte-wise, A to Z only, whatever the locale.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

char FirstChar(const std::string& text) { return text.empty() ? '\0' : text[0]; }

CTerrainType TerrainOfLine(const CConfigFile& file)
{
  return {.m_sName = file.GetString(0),
          .m_cOwnChar = FirstChar(file.GetString(1)),
          .m_cChar = FirstChar(file.GetString(2)),
          .m_nCapacity = static_cast<int>(file.GetLong(3)),
          .m_bLand = file.GetLong(4) != 0,
          .m_bIron = file.GetLong(5) != 0,
          .m_bLaen = file.GetLong(6) != 0};
}

bool LetterInUse(char letter)
{
  return std::any_of(CRegion::m_coTerrains.begin(), CRegion::m_coTerrains.end(), [letter](const auto& entry) {
    return LowerAscii(entry.second.m_cOwnChar) == letter || LowerAscii(entry.second.m_cChar) == letter;
  });
}

// The first of the name's own characters, then of a to z, that no terrain
// uses on the map; '/' when all are taken.
char FreeLetter(const std::string& name)
{
  for (char candidate : Flatten(name) + "abcdefghijklmnopqrstuvwxyz")
    if (!LetterInUse(candidate)) return candidate;
  return '/';
}

// A terrain the configuration does not know still gets a map letter; the
// warning shows the Terrains line that would describe it.
const CTerrainType* AddUnknownTerrain(const std::string& name)
{
  const char letter = FreeLetter(name);
  const char upper = UpperAscii(letter);
  ErrorMessage(nullptr, FormatMsg("Warnung: Unbekannter Regionstyp, simuliere Config-Eintrag: "
                                  "\"%s\", \"%c\", \"%c\",  0,  1,  1,  1",
                                  name.c_str(), upper, letter));
  const CTerrainType terrain{.m_sName = name,
                             .m_cOwnChar = upper,
                             .m_cChar = letter,
                             .m_nCapacity = 0,
                             .m_bLand = true,
                             .m_bIron = true,
                             .m_bLaen = true};
  return &CRegion::m_coTerrains.try_emplace(DeUmlaut(name), terrain).first->second;
}

}  // namespace

const CTerrainType* CRegion::FindTerrain(const std::string& name)
{
  static const CTerrainType oUnknown{.m_sName = "",
                                     .m_cOwnChar = '/',
                                     .m_cChar = '/',
                                     .m_nCapacity = 0,
                                     .m_bLand = false,
                                     .m_bIron = false,
                                     .m_bLaen = false};
  // A load that found nothing is tried again by the next lookup.
  if (m_coTerrains.empty()) LoadGameDataChapter(m_coTerrains, "Terrains", TerrainOfLine);
  if (const auto found = m_coTerrains.find(DeUmlaut(name)); found != m_coTerrains.end()) return &found->second;
  if (name.empty()) return &oUnknown;
  return AddUnknownTerrain(name);
}
