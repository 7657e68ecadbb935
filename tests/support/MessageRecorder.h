#pragma once
// An error callback that keeps every message it is given.

#include <string>
#include <vector>

#include "foundation/RunState.h"

inline std::vector<std::string> g_recordedMessages;
/// Each test records its own messages.
inline const bool g_bRecordedMessagesKept = KeepRunState(g_recordedMessages);

inline void RecordMessage(void*, const char* text) { g_recordedMessages.push_back(text); }
