#pragma once
// A ship of a report, and the ship types of the game.

#include <map>
#include <string>

class CSchiff {
public:
  /// A ship type of the chapter "Ships".
  struct CShipType {
    std::string m_sName;
    int m_nCapacity = 0;  // what one ship of the type carries
    int m_nMaxWood = 0;   // the most wood a ship of the type holds
  };

  /// DeUmlaut of the name to the ship type. Entries are never erased, so
  /// pointers to them stay valid for the whole run.
  static std::map<std::string, CShipType> m_coShips;

  /// The ship type of that name, or an empty placeholder; never null.
  static const CShipType* FindShip(const std::string& name);
};
