#pragma once
// The program's name, version and build, as the banner, the template head
// and the scripts show them.

inline constexpr const char* kProductVersion = "Pravlin 1.7.4.1-5d14867";
inline constexpr int kBuildNumber = 564;
inline constexpr const char* kToolVersion = "1.7.4.1";
/// The line under the program's name in the banner and the version text.
inline constexpr const char* kProductLine = "Befehlsvorlagen und Meta-Skripte fuer Eressea-Reports";
