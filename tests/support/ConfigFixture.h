#pragma once
// A test that writes its configuration files to a temporary directory and
// records every message.

#include <gtest/gtest.h>

#include "foundation/Message.h"
#include "support/MessageRecorder.h"
#include "support/TempDir.h"

class ConfigFixture : public testing::Test {
protected:
  ConfigFixture() { g_pfErrorFunc = RecordMessage; }

  TempDir m_dir;
};
