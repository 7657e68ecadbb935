#pragma once
// A CR stream over a temporary file, standing on its first line: the header
// of the block a reader under test starts at.

#include <string>

#include "report/ReportStream.h"
#include "support/TempDir.h"

class StreamAt {
public:
  StreamAt(const TempDir& dir, const std::string& text, const std::string& file = "block.cr")
      : m_stream(dir.Write(file, text))
  {
    m_stream.PrepareLine();
  }

  CReportStream m_stream;
};
