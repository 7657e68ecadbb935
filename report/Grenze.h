#pragma once
// A border of a region towards one of its six directions, from a GRENZE block.

#include <string>
#include <vector>

#include "report/Block.h"

class CReportStream;

class CGrenze : public CBlockBase {
public:
  /// Reads the border at the stream's GRENZE header.
  explicit CGrenze(CReportStream& stream);
  ~CGrenze() override;

  std::string m_sTyp;
  /// Direction, 0 to 5.
  int m_nRichtung = -1;
  int m_nProzent = 0;
  std::vector<std::string> m_coEffects;
};
