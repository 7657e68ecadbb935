#pragma once
// The reader of configuration files: chapters of comma-separated lines, with
// a user overlay file whose chapters replace those of the main file.

#include <string>
#include <vector>

/// The configuration file opened last or reported last as not accessible, so
/// that a missing file is not reported again and again.
extern std::string g_LastConfigFileName;
/// The chapter reported last as missing, so that the lookups of a table,
/// line after line, report it once.
extern std::string g_sLastMissingChapter;
/// Whether the hint where the configuration files are looked for was given:
/// it is given once, with the first missing configuration file.
extern bool g_bConfigurationHintGiven;
/// The script file and line the interpreter executes; they prefix the
/// missing-chapter message while g_nSrcLine is 1 or more.
extern std::string g_sSrcFile;
extern int g_nSrcLine;
/// The path of the per-user configuration file; the driver sets it at start.
extern std::string g_sConfigPathName;

/// The overlay file beside a configuration file, "" when its name has none.
std::string UserFileName(const std::string& name);

class CConfigFile {
public:
  /// Reads the file and its overlay file completely.
  explicit CConfigFile(const std::string& name);

  /// Splits the n-th line (from 1) after the chapter's header into m_coFields;
  /// true when that line exists, is no header and gave at least one field.
  bool FetchLine(const std::string& chapter, unsigned int n, bool report);

  /// Whether field i exists and is a quoted string.
  bool IsString(unsigned int i) const;
  /// A quoted field without its quotes, any other field unchanged, "" when there is none.
  std::string GetString(unsigned int i) const;
  /// The field read from its start as a decimal integer; 0 when there is none.
  long GetLong(unsigned int i) const;
  /// The field read from its start as a real; 0.0 when there is none.
  double GetReal(unsigned int i) const;

  std::string m_sFileName;
  std::string m_sUserFileName;
  std::string m_sChapter;
  std::string m_sCurrentLine;
  unsigned int m_nCachedLine = 0;
  unsigned int m_nHeaderIndex = 0;
  std::vector<std::string> m_coFields;
  std::vector<std::string> m_coLines;
  std::vector<std::string> m_coUserLines;
  std::vector<int> m_cnLineNos;
  std::vector<int> m_cnUserLineNos;

private:
  /// Splits m_sCurrentLine into m_coFields; file and lineNo name it in syntax errors.
  void SplitCurrentLine(const std::string& file, long lineNo);
};

/// A copy of g_sConfigPathName.
std::string GetConfigFileName();
/// The directory of a file name, with its last separator; empty when it has none.
std::string DirectoryOf(const std::string& file);
/// Makes the path the per-user configuration file when it can be read; otherwise nothing changes.
void SetConfigFileName(const std::string& name);
/// Notes every file of the configuration directory named as configuration
/// files are (a dot, a name, "rc"), there or not yet, as a file the run
/// reads: a CR may switch the run to the file of its game, and the overlays
/// beside them are read too.
void NoteConfigurationFiles();
/// The name when it can be read, else the first directory of the chapter
/// "Path" under which it can, else the name unchanged.
std::string PathedFileName(const std::string& name);
