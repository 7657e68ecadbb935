#pragma once
// A test that reads small CR texts under the bundled Eressea configuration and
// records every message.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/ConfigFile.h"
#include "foundation/Message.h"
#include "report/Report.h"
#include "report/ReportStream.h"
#include "report/TagTable.h"
#include "support/MessageRecorder.h"
#include "support/TempDir.h"

class CrFixture : public testing::Test {
protected:
  CrFixture()
  {
    g_pfErrorFunc = RecordMessage;
    g_sConfigPathName = std::string(PRAVLIN_CONFIG_DIR) + "/.pravlinrc";
    g_sConfigFile = std::string(PRAVLIN_CONFIG_DIR) + "/.eressearc";
    if (g_coTags.empty()) InitTags();
  }

  /// A stream over the text, standing on its first line.
  CReportStream& Stream(const std::string& text)
  {
    m_stream = std::make_unique<CReportStream>(m_dir.Write("report" + std::to_string(++m_nFiles) + ".cr", text));
    m_stream->PrepareLine();
    return *m_stream;
  }

  const std::vector<std::string>& Messages() const { return g_recordedMessages; }

  TempDir m_dir;
  std::unique_ptr<CReportStream> m_stream;
  int m_nFiles = 0;
};
