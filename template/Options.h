#pragma once
// The command line: option words from the environment, option files and the
// arguments, turned into feature flags and the settings of the run.

#include <cstddef>
#include <string>
#include <vector>

/// Width of message and comment lines ("-w").
extern int g_nLineSize;
/// Width of order lines ("-wc", else the line width).
extern int g_nCommandLineSize;
/// Minimum number of script passes ("-mi").
extern int g_nMinPasses;
/// Wait for the Enter key at the end of the run ("-wait").
extern bool g_bWait;
/// Errors go to the file of "-e".
extern bool g_bError;
/// "Aufruf:" and every option word, for the head of the template.
extern std::string g_sCmdOptions;
/// Base name of the configuration file ("-cfg").
extern std::string g_sSpiel;

/// What the run does once the options are read.
enum class COptionsEnd { Run, Usage, Version, Failed };

/// The settings of the run that the options give the driver.
struct COptions {
  bool m_bTiming = true;
  bool m_bBanner = true;
  /// "-ox" may overwrite existing files.
  bool m_bForce = false;
  bool m_bCommandSizeGiven = false;
  /// "--output-encoding" chose the output's encoding; else the first CR does.
  bool m_bEncodingGiven = false;
  std::string m_sFaction;
  /// A regular expression over group names.
  std::string m_sGroup;
  std::string m_sPattern;
  std::string m_sExtension;
  std::string m_sMapFile;
  std::vector<std::string> m_csScripts;
  std::string m_sCfgPath;
  /// The rule file of "-xn", read when the option was; no output may overwrite it.
  std::string m_sNameRules;
  /// The seed of "--rseed", 0 when it is not given.
  int m_nRandomSeed = 0;
  /// Environment words first, then the arguments with option files spliced in.
  std::vector<std::string> m_csWords;
  /// Index of the first CR word in m_csWords (its size when there is none).
  std::size_t m_nFirstCR = 0;
  /// The messages of the gathering, said once the message channels are made.
  std::vector<char*> m_cpcGatherMessages;
  /// The gathering failed so that the run ends after its messages.
  bool m_bGatherFailed = false;
};

/// Collects the option words; takes "--cfgpath" and its directory out. Its
/// messages wait in the options for ReadOptions, which says them where the
/// messages go and ends the run when one ends it (an option file that is a folder).
void GatherOptionWords(COptions& options, int argc, const char* const* argv);
/// g_sConfigPathName from the configuration directory and g_sSpiel.
void BuildConfigPath(const COptions& options);
/// "-mr": the offsets for the CR files read from now on; false, with the
/// message, when one lies beyond the range of an int.
bool ReadMoveOffsets(const std::string& x, const std::string& y);
/// Makes the message channels, says the messages of the gathering, then
/// carries out the option words up to the first CR word.
COptionsEnd ReadOptions(COptions& options);
