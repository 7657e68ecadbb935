#pragma once
// A region of a report's map, and the terrain types of the game.

#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/LazyPart.h"
#include "foundation/SortedIndex.h"
#include "foundation/StringDB.h"
#include "foundation/Value.h"
#include "report/Block.h"
#include "report/Karte.h"

class CBauwerk;
class CEinheit;
class CGrenze;
class CMessage;
class CReportStream;
class CResource;
class CSchiff;

/// The kinds of region (CRegion::m_nTyp); a region of lower kind wins its coordinates.
enum RegionType {
  RT_REGION = 0,
  RT_DURCHREISE = 1,
  RT_SPEZIAL = 2,
  RT_SCHEMEN = 3,
  RT_PLACEHOLDER = 4,
};

class CRegion : public CBlockBase {
public:
  /// A terrain of the chapter "Terrains".
  struct CTerrainType {
    std::string m_sName;
    char m_cOwnChar = 0;  // map character of a region with a unit of the own faction
    char m_cChar = 0;     // map character of any other region
    int m_nCapacity = 0;  // capacity of a region, the base of its workplaces
    bool m_bLand = false;
    bool m_bIron = false;
    bool m_bLaen = false;
  };

  /// Reads the region block at the stream's header and its sub-blocks; the
  /// caller files the region in the map.
  CRegion(CReportStream& stream, CKarte* karte, int turn, int index);
  /// A placeholder region of that terrain, belonging to no map.
  CRegion(std::string const& terrain, int x, int y, int z, int turn);
  /// Destroys the buildings, ships, units, borders and resources of the region.
  ~CRegion() override;

  /// The region value of that name for scripts and the template writer.
  CValue GetValue(const std::string& name) const;
  /// This copy's value, else the first value of the other copies in the world's region database;
  /// a tag whose absence says something ("visibility", "mourning", "owner",
  /// "morale") is this copy's alone, 0 when it has none.
  CValue DeepGetValue(const std::string& name);
  /// Workplaces: the capacity less what the resources take, never below the
  /// floor; negative only where the configuration sets no floor.
  int CalcJobs() const;
  /// The workplaces peasants can take: none where trees leave fewer than none.
  int UsableJobs() const;
  /// The peasants' profit.
  int CalcProfit() const;
  /// What a unit of the race earns with ARBEITE here: by the size step of the
  /// largest castle, read off the peasants' "Lohn" (a wage of reports since
  /// VERSION 66) where the buildings show none.
  int UnitWage(const std::string& race) const;
  /// The map character.
  char GetRegionChar() const;
  /// "Schemen", "Nebel" or the terrain's name; valid for the whole run.
  const std::string& GetRegionTypeName() const;
  /// The terrain's capacity.
  int GetRegionKap() const;
  int GetBonus() const;
  /// Silver and persons of the region's units of the faction.
  int SilverOf(int faction) const;
  int PersonsOf(int faction) const;
  /// Some unit of the region belongs to the group.
  bool IsGroup(int group) const;
  /// Adds the items of the faction's units to the pool, names folded by DeUmlaut when fold.
  void AddMaterialpool(int faction, std::map<std::string, int>& pool, bool fold);
  /// The names of the faction's items by DeUmlaut of the name, as the report
  /// writes them: the spelling of the first unit that carries the item.
  std::map<std::string, std::string> ItemNames(int faction) const;
  /// The region's ship of that number, null when none.
  CSchiff* GetShip(int number) const;
  /// The region's building of that number, null when none.
  CBauwerk* GetBuilding(int number) const;
  /// The RESOURCE block whose key is Flatten of the name, null when none.
  CResource* GetResource(const std::string& name) const;
  /// The RESOURCE block of the flattened type, null when none; a type that no
  /// region holds does not enter m_oResourceNames.
  CResource* FindResource(const std::string& folded) const;
  /// Files the building, the ship under its number, unless the number is
  /// taken, and in reading order; the region owns it.
  void AddBuilding(int number, CBauwerk* building);
  void AddShip(int number, CSchiff* ship);
  /// Files the RESOURCE block under Flatten of its "type" and in reading
  /// order; the region owns it.
  void AddResource(CResource* resource);
  /// Information quality of this copy, relative to the world's reference turn.
  int GetQuality() const;

  /// The map that holds the region.
  CKarte* m_poKarte = nullptr;
  /// Island key; NoIsland() when the region is on none.
  CRegionKey m_oIsland = CRegionKey::NoIsland();
  /// Island name as the report spells it, an InselNameId; 0 for none.
  int m_nInselSID = 0;
  /// Kind (RegionType).
  int m_nTyp = RT_PLACEHOLDER;
  int m_nRunde = 0;
  /// Reading index of the region block in its CR.
  int m_nIndex = -1;
  int m_nX = 0;
  int m_nY = 0;
  int m_nZ = 0;
  std::string m_sName;
  /// Never null once constructed.
  const CTerrainType* m_poTerrain = nullptr;
  int m_nBauern = 0;
  /// Position in the owning map's m_coRegions, which a region that replaces
  /// this one takes over.
  int m_nSlot = -1;
  int m_nPferde = 0;
  int m_nBaeume = 0;
  /// 1 when the trees are mallorn trees.
  int m_nMallorn = 0;
  /// -2 not reported, -1 the terrain has none.
  int m_nEisen = -2;
  int m_nLaen = -2;
  int m_nSilber = 0;
  /// The tag "Unterh".
  int m_nUnterh = 0;
  int m_nRekruten = 0;
  int m_nLohn = 0;
  int m_nStrasse = 0;
  /// A line of the PREISE block: the good's name as written, by its id
  /// among the goods' names, and its price.
  struct CPreis {
    int m_nName;
    int m_nPreis;
    const std::string& Name() const { return m_oGoodNames.Name(m_nName); }
    bool operator==(const CPreis&) const = default;
  };
  /// Index in m_coPreise of the last line with a negative price.
  int m_nLuxus = -1;
  int m_nEinnahmen = 0;
  int m_nAusgaben = 0;
  // The flags follow the numbers, where they leave the least room unused.
  bool m_bVerorkt = false;
  /// A unit of the report's own faction stands here.
  bool m_bOwnUnits = false;

  /// What the land regions hold and the oceans and ghosts, most regions of a
  /// report, do not; made on the first write to one of them.
  struct CContents {
    std::vector<CPreis> m_coPreise;
    CSortedIndex<int, CResource> m_coResources;
    std::vector<CResource*> m_coResourcesVec;
    CSortedIndex<int, CEinheit> m_coEinheiten;
    std::vector<CEinheit*> m_coEinheitenVec;
    /// What still fewer regions hold, made with the first building or ship.
    struct CBauten {
      CSortedIndex<int, CBauwerk> m_coBauwerke;
      std::vector<CBauwerk*> m_coBauwerkeVec;
      CSortedIndex<int, CSchiff> m_coSchiffe;
      std::vector<CSchiff*> m_coSchiffeVec;
      int m_nBurgGroesse = 0;
      int m_nBonus = 0;
    };
    std::unique_ptr<CBauten> m_poBauten;

    /// Gives back the room that the containers' growth left: a region is
    /// read whole before anything asks for its contents.
    void Compact();
  };
  union {
    CLazyPart<CContents> m_oContents{};
    /// The lines of the PREISE block in their order.
    CLazyMember<&CContents::m_coPreise> m_coPreise;
    /// Resources by the id of Flatten of their "type" in m_oResourceNames,
    /// and all of them in reading order.
    CLazyMember<&CContents::m_coResources> m_coResources;
    CLazyMember<&CContents::m_coResourcesVec> m_coResourcesVec;
    /// Units by number, and all of them in reading order.
    CLazyMember<&CContents::m_coEinheiten> m_coEinheiten;
    CLazyMember<&CContents::m_coEinheitenVec> m_coEinheitenVec;
    /// Buildings by number, the first of a number kept, and all of them in
    /// reading order.
    CLazyMember<&CContents::m_poBauten, &CContents::CBauten::m_coBauwerke> m_coBauwerke;
    CLazyMember<&CContents::m_poBauten, &CContents::CBauten::m_coBauwerkeVec> m_coBauwerkeVec;
    /// Ships likewise.
    CLazyMember<&CContents::m_poBauten, &CContents::CBauten::m_coSchiffe> m_coSchiffe;
    CLazyMember<&CContents::m_poBauten, &CContents::CBauten::m_coSchiffeVec> m_coSchiffeVec;
    /// Size of the largest castle, and the "Bonus" of its type.
    CLazyMember<&CContents::m_poBauten, &CContents::CBauten::m_nBurgGroesse> m_nBurgGroesse;
    CLazyMember<&CContents::m_poBauten, &CContents::CBauten::m_nBonus> m_nBonus;
  };

  /// The containers that few regions fill (3 % of the regions of a full
  /// report); made on the first write to one of them.
  struct CSeldom {
    std::string m_sBeschr;
    std::map<int, CGrenze*> m_coGrenzen;
    std::vector<CGrenze*> m_coGrenzenVec;
    std::vector<std::string> m_coDurchreise;
    std::vector<std::string> m_coDurchschiffung;
    std::list<std::string> m_coTexte;
    CValArray m_coOutput;
    CValArray m_coEndOutput;
    std::vector<std::string> m_coEffects;
    std::list<std::shared_ptr<CMessage>> m_coMessages;
  };
  union {
    CLazyPart<CSeldom> m_oSeldom{};
    CLazyMember<&CSeldom::m_sBeschr> m_sBeschr;
    /// Borders by direction, and all of them in reading order.
    CLazyMember<&CSeldom::m_coGrenzen> m_coGrenzen;
    CLazyMember<&CSeldom::m_coGrenzenVec> m_coGrenzenVec;
    /// Lines of the DURCHREISE and DURCHSCHIFFUNG blocks.
    CLazyMember<&CSeldom::m_coDurchreise> m_coDurchreise;
    CLazyMember<&CSeldom::m_coDurchschiffung> m_coDurchschiffung;
    /// Lines of the region's text blocks and the report's texts about the region.
    CLazyMember<&CSeldom::m_coTexte> m_coTexte;
    /// Output lines of the hooks "OnRegion" and "EndRegion".
    CLazyMember<&CSeldom::m_coOutput> m_coOutput;
    CLazyMember<&CSeldom::m_coEndOutput> m_coEndOutput;
    CLazyMember<&CSeldom::m_coEffects> m_coEffects;
    /// The report's messages about this region.
    CLazyMember<&CSeldom::m_coMessages> m_coMessages;
  };

  /// Offsets added to x and y of every region block read (option "-mr").
  static int m_nMoveX;
  static int m_nMoveY;
  /// How a resource takes workplaces: m_dFactor for each whole m_nPer pieces.
  struct CImpact {
    double m_dFactor = 0.0;
    int m_nPer = 1;
  };
  /// Workplace factors per resource, from the chapter "Resources".
  static std::map<std::string, CImpact> m_coRImpacts;
  /// The workplaces that the resources leave however many they are: the
  /// capacity divided by m_nDivisor, at most m_nMost; none for a divisor of 0.
  struct CJobsFloor {
    int m_nDivisor = 0;
    int m_nMost = 0;
  };
  static CJobsFloor m_oJobsFloor;
  /// The names of the goods as the PREISE blocks write them: the same few
  /// names come in every region, so each is held once for the run.
  static StringTable m_oGoodNames;
  /// The flattened types of the resources, likewise held once for the run.
  static StringTable m_oResourceNames;

  /// DeUmlaut of the name to the terrain. Entries are never erased, so
  /// pointers to them stay valid for the whole run.
  static std::map<std::string, CTerrainType> m_coTerrains;

  /// The terrain of that name, never null. A name the table lacks gets an
  /// entry with a free map letter, and one warning.
  static const CTerrainType* FindTerrain(const std::string& name);

private:
  /// Land takes its own coordinates as island key; elsewhere peasants, herds,
  /// trees, ores, silver, upkeep and recruits are 0.
  void FinishLand();
};
