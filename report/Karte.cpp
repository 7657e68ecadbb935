// The world window of all maps, and a map's reading, filing and lookup of regions.
#include "report/Karte.h"

#include <algorithm>
#include <memory>
#include <string>

#include "foundation/Message.h"
#include "foundation/Numbers.h"
#include "foundation/RunState.h"
#include "report/Bauwerk.h"
#include "report/Databases.h"
#include "report/Einheit.h"
#include "report/Region.h"
#include "report/Report.h"
#include "report/ReportStream.h"
#include "report/Schiff.h"
#include "report/World.h"

bool CKarte::m_bWMap = false;
int CKarte::m_nWLeft = 0;
int CKarte::m_nWRight = 0;
int CKarte::m_nWTop = 0;
int CKarte::m_nWBottom = 0;

namespace {
[[maybe_unused]] const bool kRunStateKept =
    KeepRunState(CKarte::m_bWMap, CKarte::m_nWLeft, CKarte::m_nWRight, CKarte::m_nWTop, CKarte::m_nWBottom);
}  // namespace

namespace {

bool IsRegionHeader(const CReportStream& stream)
{
  return stream.m_enType == LT_BLOCK &&
         (stream.m_sValue == "REGION" || stream.m_sValue == "DURCHREISEREGION" || stream.m_sValue == "SPEZIALREGION");
}

/// Special regions and placeholders lie off the displayed map.
bool IsCounted(const CRegion& region)
{
  return region.m_nTyp == RT_REGION || region.m_nTyp == RT_DURCHREISE || region.m_nTyp == RT_SCHEMEN;
}

/// Rows are shifted by half a column each; the division truncates toward zero.
int DisplayColumn(const CRegion& region) { return Offset(region.m_nX, region.m_nY / 2); }

void Extend(bool& set, int& left, int& right, int& top, int& bottom, int column, int y)
{
  if (!set) {
    left = right = column;
    top = bottom = y;
    set = true;
    return;
  }
  left = std::min(left, column);
  right = std::max(right, column);
  top = std::max(top, y);
  bottom = std::min(bottom, y);
}

/// The objects of a region that is about to be destroyed leave the report's
/// index; where the surviving copy of the region holds one of the same
/// number, that one takes the entry.
template <typename T, typename RegionIndex>
void Unfile(std::map<int, T*>& index, const RegionIndex* gone, const std::vector<T*>* goneInOrder,
            const RegionIndex* kept)
{
  if (!gone) return;
  for (const auto& [number, object] : *gone) {
    auto entry = index.find(number);
    if (entry == index.end()) continue;
    if (std::find(goneInOrder->begin(), goneInOrder->end(), entry->second) == goneInOrder->end()) continue;
    T* replacement = nullptr;
    if (kept) {
      auto keep = kept->find(number);
      if (keep != kept->end()) replacement = keep->second;
    }
    if (replacement)
      entry->second = replacement;
    else
      index.erase(entry);
  }
}

/// Takes the units, buildings and ships of the destroyed copy out of the report's indexes.
void Forget(CReport* report, const CRegion& gone, const CRegion& kept)
{
  if (!report) return;
  Unfile(report->m_coEinheiten, &gone.m_coEinheiten.Get(), &gone.m_coEinheitenVec.Get(), &kept.m_coEinheiten.Get());
  Unfile(report->m_coBauwerke, &gone.m_coBauwerke.Get(), &gone.m_coBauwerkeVec.Get(), &kept.m_coBauwerke.Get());
  Unfile(report->m_coSchiffe, &gone.m_coSchiffe.Get(), &gone.m_coSchiffeVec.Get(), &kept.m_coSchiffe.Get());
}

}  // namespace

CKarte::CKarte(CReport* report) : m_poReport(report) {}

CKarte::~CKarte() = default;

void CKarte::Import(CReportStream& stream, int turn)
{
  int index = 0;
  while (!stream.m_bEOF) {
    if (!IsRegionHeader(stream)) {
      stream.PrepareLine();
      continue;
    }
    const int line = stream.m_nLine;
    auto* region = new CRegion(stream, this, turn, index);
    if (Repeats(*region)) TakeRepetition(*region, line);
    Set(region);
    ++index;
  }
  // The map is complete: the room its growth left goes back.
  m_coRegions.shrink_to_fit();
  m_coMap.Seal();
}

void CKarte::CapTurns(int turn)
{
  for (CRegion* region : m_coRegions) region->m_nRunde = std::min(region->m_nRunde, turn);
}

void CKarte::Set(CRegion* region)
{
  CRegion* old = m_coMap.Find({region->m_nX, region->m_nY, region->m_nZ});
  if (!old) {
    if (IsCounted(*region)) {
      Extend(m_bBounds, m_nLeft, m_nRight, m_nTop, m_nBottom, DisplayColumn(*region), region->m_nY);
      Extend(m_bWMap, m_nWLeft, m_nWRight, m_nWTop, m_nWBottom, DisplayColumn(*region), region->m_nY);
    }
    m_coMap.Put(region);
    region->m_nSlot = static_cast<int>(m_coRegions.size());
    m_coRegions.push_back(region);
    region->m_poKarte = this;
    return;
  }

  if (region->m_nTyp >= old->m_nTyp) {
    Forget(m_poReport, *region, *old);
    delete region;
    return;
  }
  Forget(m_poReport, *old, *region);
  m_coMap.Put(region);
  m_coRegions[old->m_nSlot] = region;
  region->m_nSlot = old->m_nSlot;
  region->m_poKarte = this;
  delete old;
}

bool CKarte::Repeats(const CRegion& region) const
{
  const CRegion* found = m_coMap.Find({region.m_nX, region.m_nY, region.m_nZ});
  return found && found->m_nTyp == region.m_nTyp;
}

void CKarte::TakeRepetition(const CRegion& region, int line)
{
  const int faction = m_poReport ? m_poReport->m_nPartei : 0;
  for (const auto& [number, unit] : region.m_coEinheiten) {
    if (unit->m_nPartei == faction) AddClamped(m_nRepeatedPersons, unit->m_nAnzahl);
  }
  const std::string file = m_poReport ? m_poReport->m_sFileName : std::string();
  const std::string z = region.m_nZ != 0 ? "," + std::to_string(region.m_nZ) : std::string();
  WarnAboutLine(file, line,
                "zweiter Block der Region " + std::to_string(region.m_nX) + "," + std::to_string(region.m_nY) + z +
                    "; es gilt der erste, der zweite wird mit seinen Einheiten uebergangen.");
}

CRegion* CKarte::GetFromECords(int x, int y, int z, bool useDatabase)
{
  const CRegionKey key{x, y, z};
  if (CRegion* found = m_coMap.Find(key)) return found;
  if (useDatabase) {
    auto copies = World().m_coRDB.find(key);
    if (copies != World().m_coRDB.end() && !copies->second.empty()) return *copies->second.begin();
  }
  // The map's own: what its report attaches to an unknown region (messages,
  // texts) stays that report's and goes with it.
  if (!m_poUnknown) m_poUnknown = std::make_unique<CRegion>("", 0, 0, 0, 0);
  return m_poUnknown.get();
}
