#pragma once
// The game rules a CR does not carry: items, races, castle and building types
// from the chapters "Things", "Races", "Castles" and "Buildings" of the game's
// configuration file. Each table loads at the first lookup that finds it
// empty; a name it does not hold gives a shared entry named "Unbekannt".

#include <map>
#include <memory>
#include <string>

#include "report/Block.h"

/// An item type: "Name", "Gewicht", "Kapazität" (only when it carries), "Plural".
class CGegenstandsInfo : public CBlockBase {
public:
  CGegenstandsInfo();
  ~CGegenstandsInfo() override;

  static CGegenstandsInfo* Lookup(const std::string& name);
};

/// A race: one value per attribute line of its column.
class CRasse : public CBlockBase {
public:
  CRasse();
  ~CRasse() override;

  static CRasse* Lookup(const std::string& name);
  /// The race's "Einzahl"; empty when the table lacks the race or the row.
  static std::string Singular(const std::string& name);
};

/// A castle type: "Name", "Groesse" (the size a building must exceed), "Bonus".
class CBurgInfo : public CBlockBase {
public:
  CBurgInfo();
  ~CBurgInfo() override;

  static CBurgInfo* Lookup(const std::string& name);
  /// The type of the greatest "Groesse" below size among the types loaded so
  /// far (this never loads); null when none fits.
  static CBurgInfo* Lookup(int size);
  /// The size step of a castle of that size: how many types above the lowest
  /// it exceeds (0 for the foundations and for a size no type fits).
  static int Step(int size);
};

/// A building type: "Name", named numbers and sub-objects ("unterhalt.silber").
class CBuildingInfo : public CBlockBase {
public:
  CBuildingInfo();
  ~CBuildingInfo() override;

  static std::shared_ptr<CBuildingInfo> Lookup(const std::string& name);
};

/// A number of a game-data entry, or the fallback where the configuration
/// gives none: reals below 0.001 count as not given.
double ConfiguredOr(const CBlockBase& info, const char* name, double fallback);

/// The tables by DeUmlaut of the name. Entries of the first three are never
/// erased, so pointers to them stay valid; a building line replaces its entry.
extern std::map<std::string, CGegenstandsInfo> g_coGInfo;
extern std::map<std::string, CRasse> g_coRaceInfo;
extern std::map<std::string, CBurgInfo> g_coBurgInfo;
extern std::map<std::string, std::shared_ptr<CBuildingInfo>> g_coBuildingInfo;
