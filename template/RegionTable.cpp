// The information table of a region block: a small map of the neighbours
// beside the region's figures and prices, each followed by its change since an
// earlier turn when that turn's copy of the region is known well enough.
#include "template/RegionTable.h"

#include <array>
#include <cstdlib>
#include <initializer_list>
#include <set>
#include <string>

#include <fmt/format.h>

#include "foundation/Flags.h"
#include "foundation/Output.h"
#include "foundation/OutputTable.h"
#include "foundation/Utility.h"
#include "foundation/Value.h"
#include "report/Databases.h"
#include "report/Grenze.h"
#include "report/Karte.h"
#include "report/Region.h"
#include "report/Report.h"
#include "report/Resource.h"
#include "report/World.h"
#include "template/WrapOut.h"

namespace {

constexpr int kColumnsPerRow = 3;
const char* const kBar = "|";
const char* const kBlank = " ";
const char* const kPriceIndent = "      ";

using Figure = int (*)(const CRegion&);

int Shifted(int coordinate, int offset) { return static_cast<int>(static_cast<long long>(coordinate) + offset); }

int ValueOf(const CRegion& region, const char* name) { return region.GetValue(name).m_nValue; }

std::string TypeOf(const CResource& resource) { return resource.GetValue("type", CValue(0)).AsString(false); }
int NumberOf(const CResource& resource) { return resource.GetValue("number", CValue(0)).m_nValue; }
int SkillOf(const CResource& resource) { return resource.GetValue("skill", CValue(0)).m_nValue; }

bool HasAnyResource(const CRegion& region, std::initializer_list<const char*> types)
{
  for (const char* type : types) {
    if (region.GetResource(type)) return true;
  }
  return false;
}

/// Figures that the table shows in rows of their own.
bool IsExplicit(const std::string& type)
{
  static const std::set<std::string> explicitResources = {"Bauern", "Silber", "Unterhalt", "Rekruten",
                                                          "Pferde", "Gewinn", "Pl. frei"};
  return explicitResources.count(type) != 0;
}

const char* TreeLabel(const CRegion& region) { return region.m_nMallorn == 1 ? "Mallorn:" : "Baeume:"; }

class CInformationTable {
public:
  /// previous is null outside comparison mode.
  CInformationTable(const CRegion& region, const CRegion* previous) : m_region(region), m_poPrevious(previous)
  {
    // Behind the table's own empty row: a blank line between the header lines and the table.
    m_oTable.Next();
  }

  void Write()
  {
    const CReport* report = m_region.m_poKarte ? m_region.m_poKarte->m_poReport : nullptr;
    const bool newer = ReportHas(report, kFlagNewerRegions);
    const auto map = ReportHas(report, kFlagHexCoordinates) ? HexMap() : SquareMap();
    m_oTable.Col(map[0], COutputTable::LEFT);
    Pair("Bauern:", [](const CRegion& r) { return r.m_nBauern; });
    Pair("Silber:", [](const CRegion& r) { return r.m_nSilber; });
    Pair("Unterhalt:", [](const CRegion& r) { return r.m_nUnterh; });
    RowEnd();
    m_oTable.Col(map[1], COutputTable::LEFT);
    Pair("Rekruten:", [](const CRegion& r) { return r.m_nRekruten; });
    if (newer) {
      Pair("Pferde:", [](const CRegion& r) { return r.m_nPferde; });
    } else {
      Ore("Eisen:", &CRegion::m_nEisen);
    }
    Pair("Gewinn:", [](const CRegion& r) { return r.CalcProfit(); });
    RowEnd();
    m_oTable.Col(map[2], COutputTable::LEFT);
    if (newer) {
      ResourceRow();
    } else {
      Pair("Pferde:", [](const CRegion& r) { return r.m_nPferde; });
      Ore("Laen:", &CRegion::m_nLaen);
      Pair(TreeLabel(m_region), [](const CRegion& r) { return r.m_nBaeume; });
    }
    RowEnd();
    if (HasFlag(kFlagPrices)) PriceRows();
    // Its labels hold the report's names of goods and resources.
    CValArray lines;
    m_oTable.Output(lines, " ; ");
    for (int i = 0; i < lines.Size(); ++i) CommentLine(lines.GetAt(CValue(i)).AsString(false));
  }

private:
  using Map = std::array<std::string, 3>;

  char At(int dx, int dy) const
  {
    return m_region.m_poKarte
        ->GetFromECords(Shifted(m_region.m_nX, dx), Shifted(m_region.m_nY, dy), m_region.m_nZ, false)
        ->GetRegionChar();
  }

  Map HexMap() const
  {
    const char own = m_region.GetRegionChar();
    return {std::string{' ', At(-1, 1), ' ', At(0, 1)}, std::string{At(-1, 0), ' ', own, ' ', At(1, 0), ' '},
            std::string{' ', At(0, -1), ' ', At(1, -1)}};
  }

  Map SquareMap() const
  {
    const char own = m_region.GetRegionChar();
    return {std::string{' ', At(-1, -1), ' ', At(0, -1), ' ', At(1, -1)},
            std::string{' ', At(-1, 0), ' ', own, ' ', At(1, 0), ' '},
            std::string{' ', At(-1, 1), ' ', At(0, 1), ' ', At(1, 1)}};
  }

  void Cells(const std::string& label, const std::string& value, const std::string& change)
  {
    m_oTable.Col(kBar, COutputTable::LEFT).Col(label, COutputTable::LEFT).Col(value, COutputTable::RIGHT);
    if (m_poPrevious) m_oTable.Col(change, COutputTable::RIGHT);
  }

  /// figure gives an int, or a long long where a difference of two ints can leave the int range.
  template <typename F>
  void Pair(const char* label, F figure)
  {
    const long long now = figure(m_region);
    Cells(label, std::to_string(now), m_poPrevious ? SignedChange(now, figure(*m_poPrevious)) : "");
  }

  /// Iron and laen: "?" when the CR gives none, "-" when the terrain has none.
  void Ore(const char* label, int CRegion::*ore)
  {
    const int now = m_region.*ore;
    const std::string value = now == -2 ? "?" : now == -1 ? "-" : std::to_string(now);
    std::string change;
    if (m_poPrevious && now >= 0 && m_poPrevious->*ore >= 0) {
      change = SignedChange(now, m_poPrevious->*ore);
    }
    Cells(label, value, change);
  }

  void RowEnd()
  {
    m_oTable.Col(kBar, COutputTable::LEFT);
    m_oTable.Next();
  }

  /// Every row of the resource row holds three columns; further rows leave the map cell blank.
  void NextColumn()
  {
    if (m_nColumn % kColumnsPerRow == 0) {
      RowEnd();
      m_oTable.Col(kBlank, COutputTable::LEFT);
    }
    ++m_nColumn;
  }

  /// A figure of its own column unless a RESOURCE block of these types gives it;
  /// a figure that fell to 0 since the earlier turn still shows.
  bool Shows(std::initializer_list<const char*> types, int now, Figure before) const
  {
    if (HasAnyResource(m_region, types)) return false;
    return now != 0 || (m_poPrevious && !HasAnyResource(*m_poPrevious, types) && before(*m_poPrevious) != 0);
  }

  void ResourceRow()
  {
    Pair("Pl. frei:", [](const CRegion& r) { return static_cast<long long>(r.UsableJobs()) - r.m_nBauern; });
    m_nColumn = 1;
    if (Shows({"Baeume", "Mallorn"}, ValueOf(m_region, "Baeume"), [](const CRegion& r) { return r.m_nBaeume; })) {
      NextColumn();
      Pair(TreeLabel(m_region), [](const CRegion& r) { return r.m_nBaeume; });
    }
    const Figure sprouts = [](const CRegion& r) { return ValueOf(r, "Schoesslinge"); };
    if (Shows({"Schoesslinge", "Mallornschoesslinge"}, sprouts(m_region), sprouts)) {
      NextColumn();
      Pair("Sch\xF6\xDFlinge:", sprouts);
    }
    const Figure stones = [](const CRegion& r) { return ValueOf(r, "Steine"); };
    if (Shows({"Steine"}, stones(m_region), stones)) {
      NextColumn();
      Pair("Steine:", stones);
    }
    for (const std::string& key : ResourceKeys()) Resource(key.substr(1));
    for (; m_nColumn % kColumnsPerRow != 0; ++m_nColumn) {
      m_oTable.Col(kBar, COutputTable::LEFT).Col(kBlank, COutputTable::LEFT).Col(kBlank, COutputTable::LEFT);
      if (m_poPrevious) m_oTable.Col(kBlank, COutputTable::LEFT);
    }
  }

  /// The resources of both copies: those without a skill first, each group by folded type.
  std::set<std::string> ResourceKeys() const
  {
    std::set<std::string> keys;
    for (const CRegion* region : {&m_region, m_poPrevious}) {
      if (!region) continue;
      for (const CResource* resource : region->m_coResourcesVec) {
        keys.insert((SkillOf(*resource) != 0 ? "1" : "0") + Flatten(TypeOf(*resource)));
      }
    }
    return keys;
  }

  void Resource(const std::string& folded)
  {
    const CResource* now = m_region.FindResource(folded);
    const CResource* before = m_poPrevious ? m_poPrevious->FindResource(folded) : nullptr;
    // The type was read from one of the two copies, so one of them holds it.
    const std::string type = TypeOf(now ? *now : *before);
    if (IsExplicit(type)) return;
    NextColumn();
    const int number = now ? NumberOf(*now) : 0;
    const int skill = now ? SkillOf(*now) : 0;
    const std::string label = type + (skill != 0 ? "(" + std::to_string(skill) + "):" : ":");
    m_oTable.Col(kBar, COutputTable::LEFT).Col(label, COutputTable::LEFT).Col(number, COutputTable::RIGHT);
    if (!m_poPrevious) return;
    if (!before) {
      m_oTable.Col(kBlank, COutputTable::LEFT);
    } else {
      const int earlier = NumberOf(*before);
      m_oTable.Col(earlier == 0 ? "" : SignedChange(number, earlier), COutputTable::RIGHT);
    }
  }

  /// Three goods a row, the one the region produces left out; compared by position.
  void PriceRows()
  {
    const auto& prices = m_region.m_coPreise;
    int goods = 0;
    for (std::size_t k = 0; k < prices.size(); ++k) {
      if (static_cast<int>(k) == m_region.m_nLuxus) continue;
      if (goods % kColumnsPerRow == 0) m_oTable.Col(kPriceIndent, COutputTable::LEFT);
      m_oTable.Col(kBar, COutputTable::LEFT)
          .Col(prices[k].Name() + ":", COutputTable::LEFT)
          .Col(prices[k].m_nPreis, COutputTable::RIGHT);
      if (m_poPrevious) {
        const auto& earlier = m_poPrevious->m_coPreise;
        m_oTable.Col(k < earlier.size() ? SignedChange(prices[k].m_nPreis, earlier[k].m_nPreis) : kBlank,
                     COutputTable::RIGHT);
      }
      if (++goods % kColumnsPerRow == 0) RowEnd();
    }
  }

  COutputTable m_oTable;
  const CRegion& m_region;
  const CRegion* m_poPrevious;
  /// Columns of the resource row so far.
  int m_nColumn = 0;
};

/// The entry of the good the region produces, null when it names none.
const CRegion::CPreis* OfferedGood(const CRegion& region)
{
  const int offered = region.m_nLuxus;
  if (offered < 0 || offered >= static_cast<int>(region.m_coPreise.size())) return nullptr;
  return &region.m_coPreise[offered];
}

/// The amount of the good the region produces: the CR marks it with a minus.
long long Amount(const CRegion::CPreis& good) { return std::llabs(static_cast<long long>(good.m_nPreis)); }

void ProductionLine(const CRegion& region, const CRegion* previous)
{
  if (!HasFlag(kFlagPrices) && !HasFlag(kFlagOffered)) return;
  const auto* good = OfferedGood(region);
  if (!good) return;
  std::string delta;
  if (previous) {
    const auto* earlier = OfferedGood(*previous);
    delta = fmt::format("{:+5}", earlier ? Amount(*good) - Amount(*earlier) : 0);
  }
  PrintfWhole(" ; Prod.: %-10s%4lld%s    max. handelbar: %d\n", (good->Name() + ":").c_str(), Amount(*good),
              delta.c_str(), region.m_nBauern / 100);
}

const char* DirectionName(int direction)
{
  static const char* const names[] = {"Nordwesten", "Nordosten", "Osten", "Suedosten", "Suedwesten", "Westen"};
  return direction >= 0 && direction < 6 ? names[direction] : "unbekannter Richtung";
}

constexpr const char* kRoad = "Stra\xDF" "e";
constexpr int kComplete = 100;

/// The region a road leads to, when the region's own report holds it.
const CRegion* RoadNeighbour(const CRegion& region, const CGrenze& border)
{
  const CKarte* karte = region.m_poKarte;
  const int direction = border.m_nRichtung;
  if (!karte || !ReportHas(karte->m_poReport, kFlagHexCoordinates) || direction < 0 ||
      direction >= static_cast<int>(kHexSteps.size()) || !IsEqual(border.m_sTyp.c_str(), kRoad)) {
    return nullptr;
  }
  const auto [dx, dy] = kHexSteps[static_cast<std::size_t>(direction)];
  return karte->m_coMap.Find(CRegionKey{region.m_nX, region.m_nY, region.m_nZ}.Moved(dx, dy));
}

/// The half of the road that the neighbour holds toward the region.
const CGrenze* OtherHalf(const CRegion& neighbour, const CGrenze& border)
{
  const int count = static_cast<int>(kHexSteps.size());
  const int back = (border.m_nRichtung + count / 2) % count;
  for (const CGrenze* other : neighbour.m_coGrenzenVec) {
    if (other->m_nRichtung == back && IsEqual(other->m_sTyp.c_str(), border.m_sTyp.c_str())) return other;
  }
  return nullptr;
}

/// How complete the neighbour's half of a road is; kComplete when the report
/// cannot tell. The server writes every half of a region it shows more than as
/// a neighbour, and of a neighbour-only region the halves whose other half
/// exists: beside a region seen so, a neighbour of the same report without a
/// half has none. The game moves on a road only when both halves are complete.
int OtherHalfPercent(const CRegion& region, const CGrenze& border)
{
  const CRegion* neighbour = RoadNeighbour(region, border);
  if (!neighbour) return kComplete;
  if (const CGrenze* other = OtherHalf(*neighbour, border)) return other->m_nProzent;
  const std::string seen = region.CBlockBase::GetValue("visibility", CValue("")).AsString(false);
  return IsEqual(seen, "neighbour") ? kComplete : 0;
}

void CompanionLines(CRegion& region, const CRegion* previous)
{
  ProductionLine(region, previous);
  CRegion* best = BestCopy(World().m_coRDB, {region.m_nX, region.m_nY, region.m_nZ});
  const std::string herb = (best ? best : &region)->DeepGetValue("herb").AsString(false);
  if (herb.size() > 2) PrintfWhole(" ; Kraut: %s\n", herb.c_str());
  if (region.m_bVerorkt) COutput::TPrintf(kTemplateTarget, " ; Die Region ist verorkt!\n");
  for (const CGrenze* border : region.m_coGrenzenVec) {
    std::string state = std::to_string(border->m_nProzent) + "%";
    const int other = OtherHalfPercent(region, *border);
    if (other < kComplete) state += ", Gegenseite " + std::to_string(other) + "%";
    CommentLine(" ; " + border->m_sTyp + " (" + state + ") in " + DirectionName(border->m_nRichtung));
  }
}

/// A copy that knows more than the region's name can be compared with.
bool Comparable(const CRegion* previous) { return previous && std::abs(previous->GetQuality() % 100) > 4; }

}  // namespace

void RegionInformation(CRegion& region, const CRegion* previous)
{
  const CRegion* compared = Comparable(previous) ? previous : nullptr;
  CInformationTable(region, compared).Write();
  CompanionLines(region, compared);
}
