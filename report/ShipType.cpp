#include "foundation/ConfigFile.h"
#include "foundation/RunState.h"
#include "report/GameDataChapter.h"
#include "report/Schiff.h"

std::map<std::string, CSchiff::CShipType> CSchiff::m_coShips;

namespace {
/// The table loads from the configuration at its first use.
[[maybe_unused]] const bool kRunStateKept = RegisterRunState([] { CSchiff::m_coShips.clear(); });
}  // namespace

namespace {

CSchiff::CShipType ShipTypeOfLine(const CConfigFile& file)
{
  return {.m_sName = file.GetString(0),
          .m_nCapacity = static_cast<int>(file.GetLong(1)),
          .m_nMaxWood = static_cast<int>(file.GetLong(5))};
}

}  // namespace

const CSchiff::CShipType* CSchiff::FindShip(const std::string& name)
{
  static const CShipType oUnknown;
  // A load that found nothing is tried again by the next lookup.
  if (m_coShips.empty()) LoadGameDataChapter(m_coShips, "Ships", ShipTypeOfLine);
  const auto found = m_coShips.find(DeUmlaut(name));
  return found != m_coShips.end() ? &found->second : &oUnknown;
}
