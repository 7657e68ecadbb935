#pragma once
// The merged world of one run: the reports, the cross-report databases built
// from them, the newest faction blocks and the reference turn. The driver owns
// one for the run, a test makes its own; the world made last is in force
// until it is dropped. It decides in one place whose copy of a faction or a
// region comes first.

#include <climits>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "report/Databases.h"

class CBlockBase;
class CEinheit;
class CMessage;
class CRegion;
class CReport;

class CWorld {
public:
  /// An empty world, in force from now on.
  CWorld();
  /// The world in force before this one is in force again.
  ~CWorld();
  CWorld(const CWorld&) = delete;
  CWorld& operator=(const CWorld&) = delete;

  /// The newest turn of the reports of a faction of their own and the highest
  /// version of the reports as read; 0 without one. A file without a faction
  /// (a map an editor exported) decides no turn of the run.
  int NewestRound() const;
  int MaxVersion() const;

  /// The faction blocks every script sees: of each faction the own block of
  /// its newest own report, else the newest block another report holds of it.
  void SettleFactionInfos(const std::vector<CReport*>& reports);
  /// Whether the copy is the player's report's own view of a region where
  /// the player's units stand: within its turn no other copy comes before it.
  bool IsPlayersOwnRegion(const CRegion& region) const;
  /// Whether the copy is the player's report's view of one of the player's
  /// own units: within its turn no other report's copy of the number comes
  /// before it, whatever that report claims of the unit's faction.
  bool IsPlayersOwnUnit(const CEinheit& unit) const;
  /// Whether the copy's island name comes before the other's: the player's
  /// newest report names the islands of its regions, then a newer copy
  /// names before an older one.
  bool NamesIslandBefore(const CRegion& copy, const CRegion& other) const;

  /// The age of a report: the turns it was made before the reference turn, clamped.
  static int Age(int currentRound, const CReport& report);
  /// Offers to the database the report's regions that region databases hold.
  static void OfferRegions(CRegionDB& db, const CReport& report);
  /// Keeps the reports the databases are built from and their reference turn:
  /// the regions by age and the units by region are built from them when
  /// first asked for.
  void KeepAges(int currentRound, const std::vector<CReport*>& reports);
  /// The region databases by the age of their reports, built at the first
  /// call: few scripts ask, and they would hold every region once more.
  const std::map<int, CRegionDB>& RegionsByAge();
  /// The units by the coordinates of their region's copy, built at the first
  /// call: only the listing of hidden foreign units asks, and they would hold
  /// every unit once more.
  const CRegionUnitDB& UnitsByRegion();
  /// The unit databases by the age of their reports, built at the first call
  /// as the regions by age are.
  const std::map<int, CUnitDB>& UnitsByAge();

  /// Every live report, in construction order; not owning.
  std::list<CReport*> m_cpoReports;
  /// Per faction number the PARTEI or ALLIANZ block that scripts see.
  std::map<int, std::shared_ptr<CBlockBase>> m_cpoParteiInfos;
  /// The report taken as the player's; none until the driver settles it.
  const CReport* m_poSpielerReport = nullptr;
  /// The reference turn of the quality of region and unit copies.
  int m_nCurrentRound = -2;
  /// No copy counts as newer than this turn: the newest turn of the run once
  /// the databases are built, so that a file without a faction that claims a
  /// later turn is not preferred to the player's own copies.
  int m_nLatestTurn = INT_MAX;

  // The databases: they point into the reports' regions and units and own nothing.
  CRegionDB m_coRDB;
  CUnitDB m_coEDB;
  /// Cursors of the scripts' database accessor and their positions.
  CRegionDB::iterator m_iRDB;
  CUnitDB::iterator m_iEDB;
  int m_nRDBIndex = -1;
  int m_nEDBIndex = -1;

  /// Messages by type key, for the scripts' message lookups; not owning.
  std::map<int, std::vector<CMessage*>> m_oMessagePool;

  /// The material pool of one faction in one region copy, which the scripts
  /// ask item after item: built at the first question, forgotten with the
  /// world and whenever a report leaves it, so that no later region at a
  /// freed region's address finds it.
  struct CMaterialPool {
    const CRegion* m_poRegion = nullptr;
    int m_nPartei = -1;
    std::map<std::string, int> m_coItems;
  };
  CMaterialPool m_oMaterialPool;

  /// The report leaves the world: it is about to be freed.
  void DropReport(const CReport* report);

private:
  /// The copy is held by the player's report.
  bool IsPlayersCopy(const CRegion* region) const;

  CWorld* m_poPrevious;
  /// Runs the build with the reference turn the databases were built with.
  template <typename Build>
  void AsBuilt(Build build);

  std::vector<CReport*> m_cpoAgedReports;
  int m_nAgesRound = 0;
  /// The reference turn of the copies' quality when the databases were built.
  int m_nAgesQualityRound = 0;
  std::optional<std::map<int, CRegionDB>> m_coRRegionDB;
  std::optional<CRegionUnitDB> m_coREDB;
  std::optional<std::map<int, CUnitDB>> m_coREinheitenDB;
};

/// The world in force: the newest live one, else one that start-up made.
CWorld& World();
