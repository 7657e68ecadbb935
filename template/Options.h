#pragma once
// The command line: option words from the environment, option files and the
// arguments, turned into feature flags and the settings of the run.

#include <cstddef>
#include <string>
#include <utility>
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
  /// The words of the environment and of each option file, as [first, end)
  /// in m_csWords: an option among them takes its values from them alone.
  std::vector<std::pair<std::size_t, std::size_t>> m_coOwnWords;
  /// Index of the first CR word in m_csWords (its size when there is none).
  std::size_t m_nFirstCR = 0;
  /// The messages of the gathering, said once the message channels are made.
  std::vector<char*> m_cpcGatherMessages;
  /// The gathering failed so that the run ends after its messages.
  bool m_bGatherFailed = false;
  /// The stack the process started on is too small for the run, which ends
  /// with its message once the messages have their channels.
  bool m_bStackTooSmall = false;

  /// How many of the count words after the word at index i it may take as
  /// its values: those up to the end of the words, or for a word of the
  /// environment or an option file, up to the end of these.
  std::size_t ValuesAfter(std::size_t i, std::size_t count) const;
};

/// An option that takes values, and how many.
struct CValuedOptionName {
  std::string m_sName;
  std::size_t m_nValues;
};
/// Every option that takes values, as the option reader knows them.
std::vector<CValuedOptionName> ValuedOptionNames();
/// The message for the option when it has only given of its values.
const char* MissingValuesMessage(const std::string& option, std::size_t given);

/// Collects the option words; takes "--cfgpath" and its directory out. Its
/// messages wait in the options for ReadOptions, which says them where the
/// messages go and ends the run when one ends it (an option file that is a folder).
void GatherOptionWords(COptions& options, int argc, const char* const* argv);
/// g_sConfigPathName from the configuration directory and g_sSpiel.
void BuildConfigPath(const COptions& options);
/// "-mr": the offsets for the CR files read from now on; false, with the
/// message, when one lies beyond the range of an int.
bool ReadMoveOffsets(const std::string& x, const std::string& y);
/// Makes the message channels, says the messages of the gathering, ends the
/// run on a wrong option word or on m_bStackTooSmall, then carries out the
/// option words up to the first CR word.
COptionsEnd ReadOptions(COptions& options);
