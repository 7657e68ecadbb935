#pragma once
// The template writer.

#include <list>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Value.h"
#include "report/Databases.h"
#include "template/FrameLines.h"

class CBauwerk;
class CBlockBase;
class CEinheit;
class CKarte;
class CRegion;
class CReport;
class CReportStream;
class CSchiff;

/// Number of the script pass that runs.
extern int g_nPassNum;
/// Long unit descriptions already shortened in the current region.
extern std::set<std::string> g_csDupDescrFilter;

/// Opens a section among a region's units: an empty line and a dashed comment.
inline constexpr const char* kUnitSeparator = "\n ; -   -   -   -   -   -   -   -   -   -   -   -\n";

/// The unit order of a region block; used with a stable sort.
class CEinheitenSorter {
public:
  virtual ~CEinheitenSorter() = default;
  bool operator()(const CEinheit* a, const CEinheit* b) const;

  int m_nUnused = 0;
};

/// Region copies by coordinates, in the order of the region database.
using CVisibleCopies = std::vector<std::pair<CRegionKey, CRegion*>>;

class CPravlin {
public:
  /// Writes the template of the report's own faction to the channel "pravlin";
  /// previous is the same faction's report of an earlier turn, or null.
  void Pravlin(CReport& report, CReport* previous, bool progress);
  /// One script pass over the world model.
  void RunMetacommands(CReport& report);
  /// Writes the block of a region where the faction has persons.
  void Regionspravlin(CRegion* region, CRegion* previous, CReport* previousReport);
  /// Writes the block of one own unit.
  void Einheitenpravlin(CEinheit* unit, CReport* previous);
  /// Writes the line of a unit of another faction, or of an own unit shown as one.
  void FremdEinheiten(CEinheit* unit, CReport* previous);
  /// Lists the units that other reports of the turn saw in the region and
  /// this faction's report does not; the second region is not used.
  void ShowInvisibles(CRegion* region, CRegion* unused, CReport* previous);
  /// Writes the header of a building; its occupancy is counted over units (may be null).
  void BauwerkAusgabe(CBauwerk* building, const std::vector<CEinheit*>* units);
  /// Writes the header of a ship.
  void SchiffAusgabe(CSchiff* ship);
  /// Writes the report's CR again to the channel "pravlin", with the values
  /// that scripts tagged on its blocks and the units' orders as they are now.
  void RewriteCR(CReport& report);
  /// Copies the body lines of one block to "pravlin", replacing and adding
  /// the block's tagged values (block may be null); returns the header line
  /// that ends the body, empty at the end of the file.
  std::string MutateCRBlock(CReportStream& in, CBlockBase* block, bool utf8);
  /// Writes the head of the last template's CR and every region that the
  /// reports show into the file; nothing before the first template.
  void WriteMap(const std::string& file);

  int m_nPartei = 0;
  /// The player's faction: only its own units run their meta lines.
  int m_nSpieler = 0;
  int m_nEinheiten = 0;
  CReport* m_poReport = nullptr;
  CKarte* m_poKarte = nullptr;
  CRegion* m_poRegion = nullptr;
  CEinheit* m_poEinheit = nullptr;
  /// Output-line arrays of the template's head and end.
  CValArray m_oHead;
  CValArray m_oTail;

  /// Fills the cross-report databases from the reports; ages count from currentRound.
  static void InitDBS(int currentRound, std::vector<CReport*>& reports);
  /// Gives each best copy in db the island name of the queued copy that ranks
  /// first at its coordinates (the player's newest report, then the newer
  /// copy, then the queue's order), then spreads the names to unnamed land
  /// neighbours; consumes the queue.
  static void Islandize(std::list<CRegion*>& queue, CRegionDB& db);

private:
  /// The passes and everything the template holds after its head.
  void WriteBody(CReport& report, CReport* previous, bool progress);
  void RunPasses(CReport& report);
  /// Meta lines of the unit's orders, or its private-description script.
  void RunUnitMetas(CReport& report, CEinheit& unit);
  void RunPrivateScript(CReport& report, CEinheit& unit);
  void RegionHead(CRegion& region, const CRegion* previous);
  /// Whatever a unit of the region gets at its place among the units.
  void UnitSection(CEinheit& unit, CReport* previousReport);
  /// The foreign units after the own ones, then the invisible units.
  void ForeignUnitList(CRegion& region, CReport* previousReport);
  void OrderLines(CEinheit& unit);

  /// Upkeep of the faction's persons, summed by the preparation.
  long m_nUpkeep = 0;
  /// The number of islands of the merged world, -1 until the first template counts them.
  int m_nIslands = -1;
  /// The header hooks, with the causes of frame lines of pravlin's own named so far.
  CFrameHooks m_oFrameHooks;
  /// Other reports' region copies that the script passes visit, listed by
  /// the first pass that meets one.
  std::optional<CVisibleCopies> m_oVisibleCopies;
};
