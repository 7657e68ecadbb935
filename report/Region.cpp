// The region's statics, its reader from a CR block, and its construction and
// destruction with everything it owns.
#include "report/Region.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "foundation/Message.h"
#include "foundation/Numbers.h"
#include "foundation/RunState.h"
#include "foundation/Utility.h"
#include "report/Bauwerk.h"
#include "report/BlockReader.h"
#include "report/Einheit.h"
#include "report/GameData.h"
#include "report/Grenze.h"
#include "report/Hierarchy.h"
#include "report/InselName.h"
#include "report/Message.h"
#include "report/Report.h"
#include "report/ReportStream.h"
#include "report/Resource.h"
#include "report/Schiff.h"
#include "report/TagTable.h"

// Both offsets apply where a region block is read from a stream. The constructor that takes x and
// y adds nothing, so its callers pass coordinates that are already shifted.
int CRegion::m_nMoveX = 0;
int CRegion::m_nMoveY = 0;
std::map<std::string, CRegion::CImpact> CRegion::m_coRImpacts;
CRegion::CJobsFloor CRegion::m_oJobsFloor;
StringTable CRegion::m_oGoodNames;
StringTable CRegion::m_oResourceNames;

namespace {
/// The impact table loads from the configuration at its first use.
[[maybe_unused]] const bool kRunStateKept = KeepRunState(CRegion::m_nMoveX, CRegion::m_nMoveY, CRegion::m_oJobsFloor) &&
                                            RegisterRunState([] { CRegion::m_coRImpacts.clear(); });
}  // namespace

namespace {

/// The message type of the orcification of a region in Eressea.
constexpr int kOrcifiedMessageType = 1638122429;

// The pointers left in the vector dangle afterwards, so a caller must drop the vector next. The
// element types have to be complete here, or their destructors would not run.
template <typename T>
void DeleteAll(const std::vector<T*>& objects)
{
  for (T* object : objects) delete object;
}

// A number missing from a header or line counts as 0, so a region header with two coordinates lies
// on z = 0.
int NumberAt(const std::vector<int>& numbers, std::size_t n) { return n < numbers.size() ? numbers[n] : 0; }


// An unlisted name falls to the highest kind, which gives way to every other kind at the same
// coordinates.
int KindOf(const std::string& blockName)
{
  if (IsEqual(blockName, "REGION")) return RT_REGION;
  if (IsEqual(blockName, "DURCHREISEREGION")) return RT_DURCHREISE;
  if (IsEqual(blockName, "SCHEMEN")) return RT_SCHEMEN;
  if (IsEqual(blockName, "SPEZIALREGION")) return RT_SPEZIAL;
  return RT_PLACEHOLDER;
}

// SCHEMEN is missing from the list because inside a region it is a sub-block, which SubBlock turns
// into a ghost region, and not the start of the next region.
bool IsRegionHeader(const std::string& blockName)
{
  return blockName == "REGION" || blockName == "DURCHREISEREGION" || blockName == "SPEZIALREGION";
}

/// Hands every line after the current header up to the next header to take.
template <typename F>
void ForEachLineToHeader(CReportStream& stream, F take)
{
  // The first PrepareLine steps over the current header. Afterwards the stream stands on the next
  // header or at its end, which is where Read expects it after a sub-block.
  for (stream.PrepareLine(); !stream.m_bEOF && stream.m_enType != LT_BLOCK; stream.PrepareLine()) take();
}

void SkipToHeader(CReportStream& stream)
{
  ForEachLineToHeader(stream, [] {});
}

/// The unit takes the next place in the building or ship.
template <typename T>
void Seat(CEinheit& unit, T& object)
{
  // The position is taken before the unit's persons are added. Into an empty ship, a unit of 3
  // gets place 1 and leaves 3 aboard, so the next unit gets place 4. The 1LL widens the sum, so
  // that it is clamped and does not overflow an int.
  unit.m_nPosition = ClampedInt(object.m_nInsassen + 1LL);
  AddClamped(object.m_nInsassen, unit.m_nAnzahl);
}

bool IsCastle(const CBauwerk& building)
{
  return IsEqual(building.m_sTyp, "Burg") ||
         CBurgInfo::Lookup(building.m_sTyp)->GetValue("Groesse", CValue()).Resolved().m_nValue != 0;
}

/// Reads the lines of one region block into the region.
class RegionReader {
public:
  // The report is reached through the region's map, so m_poReport is null for a region without a
  // map, and what is filed in the report is then left out.
  RegionReader(CRegion& region, CReportStream& stream, int turn)
      : m_region(region), m_stream(stream), m_nTurn(turn), m_poReport(region.m_poKarte ? region.m_poKarte->m_poReport : nullptr)
  {
  }

  // Runs until a header that does not belong to the region and leaves that header unread for the
  // caller. A tagged line is followed by PrepareLine here, but a sub-block's reader must itself
  // move on to the next header, or the loop would meet the same one again. In a ghost any header
  // ends the reading, so ghosts never nest.
  void Read()
  {
    m_stream.PrepareLine();
    while (!m_stream.m_bEOF) {
      if (m_stream.m_enType != LT_BLOCK) {
        TaggedLine();
        m_stream.PrepareLine();
      } else if (m_region.m_nTyp == RT_SCHEMEN || IsRegionHeader(m_stream.m_sValue)) {
        return;
      } else {
        SubBlock();
      }
    }
  }

  /// The contents without the room their growth left, ship cargo from the
  /// units aboard and the units' places.
  void Finish()
  {
    // A region that wrote none of its contents has no part to compact, hence the test for null.
    if (CRegion::CContents* contents = m_region.m_oContents.m_poPart) contents->Compact();
    for (const auto& [number, unit] : m_region.m_coEinheiten) {
      if (unit->m_nSchiff == 0) continue;
      CSchiff* ship = m_region.GetShip(unit->m_nSchiff);
      if (!ship || ship->m_bHasLadung) continue;
      // Adding 0.9901 before the cut to a whole number rounds each unit's weight up by itself:
      // 12.5 becomes 13.4901 and counts 13, while 12 becomes 12.9901 and stays 12. Ships that came
      // with a cargo of their own are passed over above, or it would be counted twice.
      AddClamped(ship->m_nLadung, CValue::Truncated(unit->Gewicht() + 0.9901));
    }
    // Places follow the reading order, so this goes through the vector and not through the index
    // by number. It waits until the whole block is read, so a unit finds its building or ship
    // wherever that stood in the block.
    for (CEinheit* unit : m_region.m_coEinheitenVec) {
      // A unit whose building is missing is not looked up on its ship.
      if (unit->m_nBurg != 0) {
        if (CBauwerk* building = m_region.GetBuilding(unit->m_nBurg)) Seat(*unit, *building);
      } else if (unit->m_nSchiff != 0) {
        if (CSchiff* ship = m_region.GetShip(unit->m_nSchiff)) Seat(*unit, *ship);
      }
    }
  }

private:
  void TaggedLine()
  {
    CRegion& r = m_region;
    switch (TagOf(m_stream)) {
      case TAG_BAEUME: LineNumber(m_stream, r.m_nBaeume); break;
      case TAG_BAUERN: LineNumber(m_stream, r.m_nBauern); break;
      case TAG_BESCHR: LineText(m_stream, r.m_sBeschr.Make()); break;
      case TAG_EISEN: LineNumber(m_stream, r.m_nEisen); break;
      case TAG_INSEL: Island(); break;
      case TAG_LAEN: LineNumber(m_stream, r.m_nLaen); break;
      case TAG_LOHN: LineNumber(m_stream, r.m_nLohn); break;
      case TAG_MALLORN: LineNumber(m_stream, r.m_nMallorn); break;
      case TAG_NAME: LineText(m_stream, r.m_sName); break;
      case TAG_PFERDE: LineNumber(m_stream, r.m_nPferde); break;
      case TAG_REKRUTEN: LineNumber(m_stream, r.m_nRekruten); break;
      case TAG_RUNDE: LineNumber(m_stream, r.m_nRunde); break;
      case TAG_SILBER: LineNumber(m_stream, r.m_nSilber); break;
      case TAG_STRASSE: LineNumber(m_stream, r.m_nStrasse); break;
      case TAG_TERRAIN: Terrain(); break;
      case TAG_UNTERH: LineNumber(m_stream, r.m_nUnterh); break;
      case TAG_VERORKT:
        if (m_stream.m_enType == LT_NUMBERS) r.m_bVerorkt = NumberAt(m_stream.m_coNumbers, 0) != 0;
        break;
      // These tags have no field of their own and stay with the region as block values under their
      // names.
      case TAG_HERB:
      case TAG_SCHOESSLINGE:
      case TAG_STEINE:
      case TAG_VISIBILITY: r.SetValue(m_stream); break;
      // Known tags whose values are not kept; without these cases they would reach
      // StoreUnknownTag.
      case TAG_PARTEI:
      case TAG_MAXLUXUS: break;
      case TAG_TNORDEN:
      case TAG_TSUEDEN:
      case TAG_TOSTEN:
      // The four directions share one field, so a neighbour's T-tag has to be read before its
      // N-tag and before the next T-tag replaces it.
      case TAG_TWESTEN: LineText(m_stream, m_sNeighbourTerrain); break;
      case TAG_NNORDEN: Neighbour(0, -1); break;
      case TAG_NSUEDEN: Neighbour(0, 1); break;
      case TAG_NOSTEN: Neighbour(1, 0); break;
      case TAG_NWESTEN: Neighbour(-1, 0); break;
      default: StoreUnknownTag(r, m_stream, "REGION");
    }
  }

  // The line gives either a number, resolved through the report's block of that number (7 asks for
  // "ISLAND[7].name"), or the name itself. A line of neither form leaves the island name as it
  // was.
  void Island()
  {
    std::string name;
    if (m_stream.m_enType == LT_NUMBERS) {
      // An island number without an ISLAND block names no island.
      const std::string path = "ISLAND[" + std::to_string(NumberAt(m_stream.m_coNumbers, 0)) + "].name";
      name = CBlockBase::GetValue(m_poReport, path, CValue("")).AsString(false);
    } else if (!LineText(m_stream, name)) {
      return;
    }
    m_region.m_nInselSID = InselNameId(name);
  }

  // The -1 marks an ore that the terrain cannot have, as against -2 for one not reported.
  // FinishLand later turns it into 0 where the terrain is not land.
  void Terrain()
  {
    std::string name;
    if (!LineText(m_stream, name)) return;
    m_region.m_poTerrain = CRegion::FindTerrain(name);
    if (!m_region.m_poTerrain->m_bIron) m_region.m_nEisen = -1;
    if (!m_region.m_poTerrain->m_bLaen) m_region.m_nLaen = -1;
  }

  /// A placeholder next to the region, unless the map knows a terrain there.
  void Neighbour(int dx, int dy)
  {
    CKarte* karte = m_region.m_poKarte;
    if (!karte) return;
    // m_nX and m_nY already contain the move offsets, so the neighbour must not be shifted again.
    const int x = Offset(m_region.m_nX, dx);
    const int y = Offset(m_region.m_nY, dy);
    if (!karte->GetFromECords(x, y, m_region.m_nZ, false)->m_poTerrain->m_sName.empty()) return;
    karte->Set(new CRegion(m_sNeighbourTerrain, x, y, m_region.m_nZ, 0));
  }

  void SubBlock()
  {
    // The name refers to the stream's own value, which changes once a reader takes the next line.
    // So each branch returns straight after its reader, and the warning at the end is issued
    // before the block is skipped.
    const std::string& name = m_stream.m_sValue;
    if (name == "RESOURCE") return Resource();
    if (name == "MESSAGETYPES") return MessageTypes();
    if (name == "MESSAGETYPE") return MessageType();
    if (name == "TRANSLATION") return Translation();
    if (name == "PREISE") return Prices();
    if (name == "SCHEMEN") return Ghost();
    if (name == "REGIONSBOTSCHAFTEN" || name == "UMGEBUNG" || name == "REGIONSKOMMENTAR" || name == "REGIONSEREIGNISSE")
      return Texts();
    if (name == "BURG") return Building();
    if (name == "SCHIFF") return Ship();
    if (name == "GRENZE") return Border();
    if (name == "EFFECTS") return ReadStringLines(m_stream, m_region.m_coEffects.Make());
    if (name == "EINHEIT") return Unit();
    if (name == "DURCHREISE") return ReadStringLines(m_stream, m_region.m_coDurchreise.Make());
    if (name == "DURCHSCHIFFUNG") return ReadStringLines(m_stream, m_region.m_coDurchschiffung.Make());
    if (name == "BATTLESPEC") return SkipToHeader(m_stream);
    if (name == "MESSAGE") return Message();
    // Comes after the blocks with readers of their own, since a name that the hierarchy also lists
    // under REGION would otherwise be stored as a plain sub-object.
    if (CHierarchy::IsChild("REGION", name)) return m_region.LoadSubObject(m_stream);
    WarnAboutLine(m_stream, "Unbekannter Block: " + name);
    SkipToHeader(m_stream);
  }

  void Resource()
  {
    m_region.AddResource(new CResource(m_stream));
  }

  /// Message types and translations follow all regions: the file was not cut among them.
  void PastRegions()
  {
    if (m_poReport) m_poReport->m_bPastRegions = true;
  }

  void Translation()
  {
    PastRegions();
    SkipToHeader(m_stream);
  }

  void MessageTypes()
  {
    PastRegions();
    if (m_poReport) m_poReport->m_enMsgFormat = 1;
    // In this format one block lists all types: the tag is the type number and the value its text.
    // A tag without leading digits gives 0 from strtol and would land under type 0.
    ForEachLineToHeader(m_stream, [this] {
      if (m_poReport && m_stream.m_enType == LT_STRING)
        m_poReport->m_coMessageTypes[static_cast<int>(std::strtol(std::string(m_stream.m_sTag).c_str(), nullptr, 10))] =
            m_stream.m_sValue;
    });
  }

  void MessageType()
  {
    // The type number stands in the header and must be taken before the lines below replace the
    // stream's numbers.
    const int type = NumberAt(m_stream.m_coNumbers, 0);
    PastRegions();
    if (m_poReport) m_poReport->m_enMsgFormat = 2;
    ForEachLineToHeader(m_stream, [this, type] {
      if (!m_poReport || m_stream.m_enType != LT_STRING) return;
      if (IsEqual(m_stream.m_sTag, "text")) m_poReport->m_coMessageTypes[type] = m_stream.m_sValue;
      if (IsEqual(m_stream.m_sTag, "section")) m_poReport->m_coMessageSections[type] = m_stream.m_sValue;
    });
  }

  void Prices()
  {
    ForEachLineToHeader(m_stream, [this] {
      const int price = NumberAt(m_stream.m_coNumbers, 0);
      m_region.m_coPreise.push_back(CRegion::CPreis{CRegion::m_oGoodNames.insert(m_stream.m_sTag), price});
      // The index is that of the line just added, and a later negative price replaces it: prices
      // 4, -5, 6 give 1.
      if (price < 0) m_region.m_nLuxus = static_cast<int>(m_region.m_coPreise.size()) - 1;
    });
  }

  void Ghost()
  {
    // The ghost reads its own lines from the same stream and stops at the next header of any kind,
    // where this region's reading goes on. It shares the region's turn and reading index.
    auto* ghost = new CRegion(m_stream, m_region.m_poKarte, m_nTurn, m_region.m_nIndex);
    if (m_region.m_poKarte)
      m_region.m_poKarte->Set(ghost);
    else
      delete ghost;
  }

  void Texts()
  {
    // The block takes its name from the header before the lines are read. Each text is kept twice,
    // in m_coTexte and in the block under "@0", "@1" and so on.
    auto block = std::make_shared<CBlockBase>(m_stream.m_sValue.c_str());
    m_region.AddBlock(block);
    int line = 0;
    ReadStringLines(m_stream, [this, &block, &line](const std::string& text) {
      m_region.m_coTexte.push_back(text);
      block->SetValue("@" + std::to_string(line++), CValue(text));
    });
  }

  void Building()
  {
    // The number has to be read before the constructor below moves the stream past the header.
    const int number = NumberAt(m_stream.m_coNumbers, 0);
    auto* building = new CBauwerk(m_stream, m_nTurn, !m_poReport || m_poReport->m_bRealBuildingType);
    // The comparison is strict, so among castles of equal size the first one read sets the bonus.
    if (IsCastle(*building) && building->m_nGroesse > m_region.m_nBurgGroesse) {
      m_region.m_nBurgGroesse = building->m_nGroesse;
      m_region.m_nBonus = CBurgInfo::Lookup(building->m_sTyp)->GetValue("Bonus", CValue()).Resolved().m_nValue;
    }
    m_region.AddBuilding(number, building);
    // In the report's index the last building of a number counts, whereas the region's index keeps
    // the first.
    if (m_poReport) m_poReport->m_coBauwerke[number] = building;
  }

  void Ship()
  {
    const int number = NumberAt(m_stream.m_coNumbers, 0);
    auto* ship = new CSchiff(m_stream, m_nTurn);
    m_region.AddShip(number, ship);
    if (m_poReport) m_poReport->m_coSchiffe[number] = ship;
  }

  void Border()
  {
    auto* border = new CGrenze(m_stream);
    // The map keeps the first border of a direction. Further ones are found in the vector alone,
    // through which the destructor frees them all.
    m_region.m_coGrenzen.emplace(border->m_nRichtung, border);
    m_region.m_coGrenzenVec.push_back(border);
  }

  void Unit()
  {
    const int number = NumberAt(m_stream.m_coNumbers, 0);
    // Kept for the warning about a repetition, because the stream is past the unit by the time it
    // is known.
    const int line = m_stream.m_nLine;
    auto* unit = new CEinheit(m_stream, &m_region);
    if (m_poReport) {
      // The report's index keeps the first unit of a number. A unit let through by the second test
      // is filed in this region, while the report still points to the earlier one.
      const auto [earlier, first] = m_poReport->m_coEinheiten.emplace(number, unit);
      if (!first && !InAnotherBlockOfThisRegion(*earlier->second)) return DropRepetition(unit, line);
    }
    m_region.m_coEinheiten.emplace(number, unit);
    m_region.m_coEinheitenVec.push_back(unit);
    if (!m_poReport) return;
    // Upkeep counts for units of the report's own faction that own the building they are in, and
    // for buildings already read at this point.
    if (unit->m_nPartei != m_poReport->m_nPartei || unit->m_nBurg == 0) return;
    const CBauwerk* building = m_region.GetBuilding(unit->m_nBurg);
    if (building && building->m_nBesitzer == unit->m_nNummer) AddClamped(m_region.m_nAusgaben, building->m_nUnterhalt);
  }

  // Another block of this region (repeated, or one of another type that
  // replaces it) settles its units with the region, with one warning for all.
  bool InAnotherBlockOfThisRegion(const CEinheit& earlier) const
  {
    // A unit found earlier in this same region object is a repetition, and so is one at other
    // coordinates. Only a different object with the same x, y and z passes.
    const CRegion* there = earlier.m_poRegion;
    return there && there != &m_region && there->m_nX == m_region.m_nX && there->m_nY == m_region.m_nY &&
           there->m_nZ == m_region.m_nZ;
  }

  // A unit is in one place: a second block of it, in this region or in
  // another, would get orders of its own. The first counts, as for a region.
  void DropRepetition(CEinheit* unit, int line)
  {
    WarnAboutLine(m_poReport->m_sFileName, line,
                  "zweiter Block der Einheit " + itoan(unit->m_nNummer, m_poReport->m_nEBase) +
                      "; es gilt der erste, der zweite wird uebergangen.");
    delete unit;
  }

  void Message()
  {
    // Only a report keeps a message; the pool must not point at a freed one.
    if (!m_poReport) return SkipToHeader(m_stream);
    // Registered under the copy's turn, which is never newer than its report's.
    auto message = std::make_shared<CMessage>(m_stream, std::min(m_region.m_nRunde, m_nTurn));
    m_poReport->AddMessage(message);
    if (IsEqual(m_poReport->m_sSpiel, "eressea") &&
        message->GetValue("type", CValue()).Resolved().m_nValue == kOrcifiedMessageType)
      m_region.m_bVerorkt = true;
    // The message is tied to the region by its shifted coordinates; "region:2" is set only off the
    // plane z = 0.
    message->SetValue("localmsg", CValue(1));
    message->SetValue("region", CValue(m_region.m_nX));
    message->SetValue("region:1", CValue(m_region.m_nY));
    if (m_region.m_nZ != 0) message->SetValue("region:2", CValue(m_region.m_nZ));
  }

  CRegion& m_region;
  CReportStream& m_stream;
  /// The report's turn, handed to buildings, ships and ghost regions.
  int m_nTurn;
  CReport* m_poReport;
  /// The terrain of the neighbour placeholders: the last T-tag read.
  std::string m_sNeighbourTerrain;
};

}  // namespace

// The kind and coordinates are taken from the header before the reader moves the stream on. The
// terrain is set beforehand because a block may lack a terrain line and FinishLand dereferences
// the pointer. FinishLand comes last, as it depends on the terrain that was read.
CRegion::CRegion(CReportStream& stream, CKarte* karte, int turn, int index)
    : CBlockBase(""),
      m_poKarte(karte),
      m_nTyp(KindOf(stream.m_sValue)),
      m_nRunde(turn),
      m_nIndex(index),
      m_nX(Offset(NumberAt(stream.m_coNumbers, 0), m_nMoveX)),
      m_nY(Offset(NumberAt(stream.m_coNumbers, 1), m_nMoveY)),
      m_nZ(NumberAt(stream.m_coNumbers, 2)),
      m_poTerrain(FindTerrain(""))
{
  RegionReader reader(*this, stream, turn);
  reader.Read();
  reader.Finish();
  FinishLand();
}

// The -1 values stand for figures not known. Where the terrain is not land, FinishLand replaces
// them with 0, except for m_nLohn and m_nStrasse.
CRegion::CRegion(std::string const& terrain, int x, int y, int z, int turn)
    : CBlockBase(""),
      m_nRunde(turn),
      m_nX(x),
      m_nY(y),
      m_nZ(z),
      m_poTerrain(FindTerrain(terrain)),
      m_nBauern(-1),
      m_nSilber(-1),
      m_nUnterh(-1),
      m_nRekruten(-1),
      m_nLohn(-1),
      m_nStrasse(-1)
{
  FinishLand();
}

CRegion::~CRegion()
{
  // Objects are deleted through the vectors because these also hold those whose number or
  // direction was already taken, which the indexes lack.
  DeleteAll(m_coBauwerkeVec.Get());
  DeleteAll(m_coSchiffeVec.Get());
  DeleteAll(m_coEinheitenVec.Get());
  DeleteAll(m_coGrenzenVec.Get());
  DeleteAll(m_coResourcesVec.Get());
  // The parts lie in anonymous unions, whose members the language does not destroy by itself, so
  // they are freed by hand. This must follow the deletions, as the vectors live inside the parts.
  m_oSeldom.Free();
  m_oContents.Free();
}

void CRegion::AddBuilding(int number, CBauwerk* building)
{
  m_coBauwerke.emplace(number, building);
  m_coBauwerkeVec.push_back(building);
}

void CRegion::AddShip(int number, CSchiff* ship)
{
  m_coSchiffe.emplace(number, ship);
  m_coSchiffeVec.push_back(ship);
}

void CRegion::AddResource(CResource* resource)
{
  const std::string type = Flatten(resource->GetValue("type", CValue(0)).AsString(false));
  // The key is the id of the flattened type at this moment; changing the block's "type" later does
  // not file it anew.
  m_coResources.emplace(m_oResourceNames.insert(type), resource);
  m_coResourcesVec.push_back(resource);
}

// Shrinking may reallocate and so invalidates iterators and references into these containers. The
// units and resources themselves stay where they are, since the containers hold pointers to them.
void CRegion::CContents::Compact()
{
  m_coPreise.shrink_to_fit();
  m_coResources.Compact();
  m_coResourcesVec.shrink_to_fit();
  m_coEinheiten.Compact();
  m_coEinheitenVec.shrink_to_fit();
}

void CRegion::FinishLand()
{
  if (m_poTerrain->m_bLand) {
    m_oIsland = {m_nX, m_nY, m_nZ};
    return;
  }
  // Overwrites whatever the block reported, including the markers -1 and -2, so it must run after
  // the reading.
  m_nBauern = m_nPferde = m_nBaeume = m_nMallorn = m_nEisen = m_nLaen = 0;
  m_nSilber = m_nUnterh = m_nRekruten = 0;
}
