#pragma once
// One CR file read into the world model.

#include <string>

/// The configuration file of the game-data tables, of the chapters "Options"
/// and "Resources" and of "#config" without a file; the report sets it.
extern std::string g_sConfigFile;
