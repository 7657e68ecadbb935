#pragma once
// A RESOURCE block of a region, read whole.

#include "report/Block.h"

class CReportStream;

class CResource : public CBlockBase {
public:
  /// Reads the RESOURCE block at the stream's header.
  explicit CResource(CReportStream& stream);
  ~CResource() override;
};
