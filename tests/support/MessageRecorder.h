#pragma once
// An error callback that keeps every message it is given.

#include <string>
#include <vector>

inline std::vector<std::string> g_recordedMessages;

inline void RecordMessage(void*, const char* text) { g_recordedMessages.push_back(text); }
