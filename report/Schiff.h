#pragma once
// A ship of a report, and the ship types of the game.

#include <map>
#include <string>
#include <vector>

#include "foundation/Value.h"
#include "report/Block.h"

class CReportStream;

class CSchiff : public CBlockBase {
public:
  /// A ship type of the chapter "Ships".
  struct CShipType {
    std::string m_sName;
    int m_nCapacity = 0;  // what one ship of the type carries
    int m_nMaxWood = 0;   // the most wood a ship of the type holds
  };

  /// Reads the ship at the stream's SCHIFF header; turn is the report's.
  CSchiff(CReportStream& stream, int turn);
  ~CSchiff() override;

  /// Capacity of the fleet, less its damage.
  int Kapazitaet() const;
  /// The most wood of the type; 0 without a type.
  int MaxHolz() const;
  /// The block value "groesse".
  int Holz() const;
  /// The room left in weight units, rounded down so that what it names fits.
  long long Frei() const;

  int m_nNummer = 0;
  std::string m_sName;
  std::string m_sBeschr;
  std::string m_sTyp;
  /// Ships in the fleet.
  int m_nAnzahl = 1;
  /// Damage in percent.
  int m_nSchaden = 0;
  int m_nProzent = 0;
  /// Number of the captain unit.
  int m_nKapitaen = 0;
  int m_nPartei = 0;
  /// Cargo in weight units, rounded up, and maximum cargo, rounded down.
  int m_nLadung = 0;
  int m_nMaxLadung = 0;
  /// The same in hundredths, as "cargo" and "capacity" give them.
  long long m_nLadungHundertstel = 0;
  long long m_nMaxLadungHundertstel = 0;
  int m_nKueste = -1;
  /// The CR gave cargo figures.
  bool m_bHasLadung = false;
  /// Persons of the units aboard.
  int m_nInsassen = 0;
  std::vector<std::string> m_coEffects;
  /// Output lines of the hook "OnShip".
  CValArray m_coOutput;

  /// DeUmlaut of the name to the ship type. Entries are never erased, so
  /// pointers to them stay valid for the whole run.
  static std::map<std::string, CShipType> m_coShips;

  /// The ship type of that name, or an empty placeholder; never null.
  static const CShipType* FindShip(const std::string& name);

private:
  void SetLadung(int units, long long hundredths);
  void SetMaxLadung(int units, long long hundredths);
};
