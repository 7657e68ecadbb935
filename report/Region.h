#pragma once
// A region of a report's map, and the terrain types of the game.

#include <map>
#include <string>

class CRegion {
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

  /// DeUmlaut of the name to the terrain. Entries are never erased, so
  /// pointers to them stay valid for the whole run.
  static std::map<std::string, CTerrainType> m_coTerrains;

  /// The terrain of that name, never null. A name the table lacks gets an
  /// entry with a free map letter, and one warning.
  static const CTerrainType* FindTerrain(const std::string& name);
};
