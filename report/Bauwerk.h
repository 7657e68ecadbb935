#pragma once
// A building of a region, from a BURG block.

#include <string>
#include <vector>

#include "foundation/Value.h"
#include "report/Block.h"

class CReportStream;

class CBauwerk : public CBlockBase {
public:
  /// Reads the building at the stream's BURG header; turn is the report's,
  /// realType false for a report of an old version.
  CBauwerk(CReportStream& stream, int turn, bool realType = true);
  ~CBauwerk() override;

  /// The displayed type: a castle of an old report by its size class.
  std::string XTyp() const;

  /// The report it was read from names castles by their type; an old one
  /// names every castle "Burg". Another report's age changes nothing of it.
  bool m_bRealType;

  int m_nNummer = 0;
  std::string m_sTyp;
  std::string m_sName;
  std::string m_sBeschr;
  int m_nGroesse = 0;
  /// Number of the owning unit.
  int m_nBesitzer = 0;
  int m_nPartei = 0;
  int m_nUnterhalt = 0;
  /// Number of the besieging unit.
  int m_nBelagerer = 0;
  /// Persons of the units inside.
  int m_nInsassen = 0;
  std::vector<std::string> m_coEffects;
  /// Output lines of the hook "OnBuilding".
  CValArray m_coOutput;
};
