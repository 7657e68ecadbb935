#include "foundation/ConfigFile.h"

#include <fmt/format.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <utility>

#include "foundation/Message.h"
#include "foundation/OpenFile.h"
#include "foundation/ReadFiles.h"
#include "foundation/RegExp.h"
#include "foundation/RunState.h"
#include "foundation/Utility.h"
#include "foundation/Value.h"
#include "foundation/Verdict.h"

std::string g_LastConfigFileName;
std::string g_sSrcFile;
int g_nSrcLine = -1;
std::string g_sConfigPathName;
std::string g_sLastMissingChapter;
bool g_bConfigurationHintGiven = false;

namespace {
[[maybe_unused]] const bool kRunStateKept = KeepRunState(g_LastConfigFileName, g_sSrcFile, g_nSrcLine, g_sConfigPathName,
                                                         g_sLastMissingChapter, g_bConfigurationHintGiven);
}  // namespace

namespace {

constexpr std::size_t npos = std::string::npos;

/// The script's place that the reading serves ("#config"), as a message's
/// prefix; empty outside a script.
std::string ScriptPlace() { return g_nSrcLine >= 1 ? fmt::format("{}({}) : ", g_sSrcFile, g_nSrcLine) : ""; }

// Control characters, blanks and every byte from 0x80 count as padding at both ends.
bool IsPadding(unsigned char c) { return c < 0x21 || c >= 0x80; }

std::string Trim(const std::string& line)
{
  std::size_t begin = 0;
  std::size_t end = line.size();
  while (begin < end && IsPadding(line[begin])) ++begin;
  while (end > begin && IsPadding(line[end - 1])) --end;
  return line.substr(begin, end - begin);
}

// Whether the name is a regular file, or a link to one: a folder or a FIFO
// is no configuration and is never opened (a FIFO would wait for a writer).
bool IsRegularFile(const std::string& name)
{
  struct stat info {};
  return stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

/// What became of reading a file.
enum class CRead { Whole, Missing, Failed };

/// The configuration files refused so far: each is named once, however many
/// tables look it up.
std::set<std::string> csRefused;
[[maybe_unused]] const bool kRefusedKept = KeepRunState(csRefused);

// A configuration file that exists and cannot be read whole fails the run:
// its chapters would be missing without a word, and a template with the
// wrong wages would go out as a success.
CRead Refused(const std::string& name, const char* cause)
{
  FailRun();
  if (csRefused.insert(name).second) {
    ErrorMessage(nullptr, FormatMsg("FEHLER: Die Datei '%s' konnte nicht gelesen werden: %s!",
                                    name.c_str(), cause));
  }
  return CRead::Failed;
}

/// What a name that is no regular file is, for the refusal.
const char* WhatItIs(const std::string& name)
{
  struct stat info {};
  if (stat(name.c_str(), &info) != 0) return std::strerror(errno);
  static constexpr std::pair<mode_t, const char*> kKinds[] = {
      {S_IFDIR, "ein Verzeichnis, keine Datei"}, {S_IFIFO, "eine Pipe, keine Datei"},
      {S_IFCHR, "ein Geraet, keine Datei"},      {S_IFBLK, "ein Geraet, keine Datei"},
      {S_IFSOCK, "ein Socket, keine Datei"},
  };
  for (const auto& [kind, text] : kKinds)
    if ((info.st_mode & S_IFMT) == kind) return text;
  return "keine Datei";
}

// Appends the lines worth keeping with their physical numbers. The carriage
// return of a CRLF end goes with the trim. Only a regular file is read, and
// only whole: a folder, a pipe or a device in its place, and a file past the
// bound of a value (an endless device, a sparse giant), are refused before
// any line of them counts.
CRead ReadLines(const std::string& name, std::vector<std::string>& lines, std::vector<int>& lineNos)
{
  // A file the system cannot tell of may well be there: it is one that cannot be read.
  const CLookUp found = LookUp(name);
  // Looked up is enough: an output by its name would be read by the next run.
  CReadFiles::Note(name, kReadConfiguration);
  if (found.Missing()) return CRead::Missing;
  if (!found.Exists()) return Refused(name, std::strerror(found.m_nError));
  if (!found.m_bRegular) return Refused(name, WhatItIs(name));
  std::string text;
  if (!ReadWhole(name, text)) return Refused(name, OpenFailure(errno));
  int lineNo = 0;
  for (std::size_t begin = 0; begin < text.size();) {
    const std::size_t end = std::min(text.find('\n', begin), text.size());
    ++lineNo;
    std::string line = Trim(text.substr(begin, end - begin));
    begin = end + 1;
    if (line.empty() || line[0] == ';') continue;
    lines.push_back(std::move(line));
    lineNos.push_back(lineNo);
  }
  return CRead::Whole;
}

std::size_t FindHeader(const std::vector<std::string>& lines, const std::string& header)
{
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (IsEqual(lines[i], header.c_str())) return i;
  return npos;
}

std::size_t SkipBlanks(const std::string& line, std::size_t p)
{
  while (p < line.size() && (line[p] == ' ' || line[p] == '\t')) ++p;
  return p;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A run of digits, signs and points that is one number: an optional sign,
// digits, and a point only with digits after it.
bool IsNumberRun(const std::string& run)
{
  std::size_t p = run[0] == '+' || run[0] == '-' ? 1 : 0;
  const std::size_t digits = p;
  while (p < run.size() && IsDigit(run[p])) ++p;
  if (p == run.size()) return p > digits;
  if (run[p] != '.') return false;
  const std::size_t fraction = ++p;
  while (p < run.size() && IsDigit(run[p])) ++p;
  return p == run.size() && p > fraction;
}

// Named as the configuration files are: a dot, a name, "rc".
bool IsConfigurationName(const std::string& base) { return base.size() > 3 && base[0] == '.' && base.ends_with("rc"); }

// A file of the configuration directory named as the configuration files are.
bool IsConfigurationFile(const std::string& name)
{
  return IsConfigurationName(name.substr(name.rfind('/') + 1)) && DirectoryOf(name) == DirectoryOf(g_sConfigPathName);
}

// Said once, with the first missing configuration file: a new player's run
// otherwise ends in a list of missing chapters with no word of the cause.
std::string ConfigurationHint(const std::string& name)
{
  if (g_bConfigurationHintGiven || !IsConfigurationFile(name)) return "";
  g_bConfigurationHintGiven = true;
  const std::string directory = DirectoryOf(name).empty() ? "./" : DirectoryOf(name);
  return fmt::format(
      "Hinweis: pravlin sucht seine Konfigurationsdateien (.pravlinrc und die Datei des Spiels, etwa "
      ".eressearc) im Verzeichnis '{}' (dem von --cfgpath, sonst HOME). Kopieren Sie die mitgelieferten "
      "Dateien (installiert in {}, im Quellbaum in config/) dorthin oder nennen Sie deren Verzeichnis mit "
      "--cfgpath.",
      directory, PRAVLIN_DATADIR);
}

}  // namespace

// Only the base name is rewritten, so directory names never change the path.
std::string UserFileName(const std::string& name)
{
  const std::size_t cut = name.rfind('/') + 1;  // npos + 1 is 0
  const std::string base = name.substr(cut);
  std::string user = base;
  CRegExp::RuledReplace(user, "(.*)\\.(.+)rc", "$1.$2-user-rc");
  CRegExp::RuledReplace(user, "(.+)\\.cfg", "$1-user.cfg");
  return user == base ? "" : name.substr(0, cut) + user;
}

CConfigFile::CConfigFile(const std::string& name) : m_sFileName(name)
{
  if (name.empty()) {
    ErrorMessage(nullptr, FormatMsg("FEHLER: Interner Fehler beim Zugriff auf Konfigurations-Daten!"));
    return;
  }
  const CRead read = ReadLines(name, m_coLines, m_cnLineNos);
  if (read == CRead::Failed) return;
  if (read == CRead::Missing) {
    if (name != g_LastConfigFileName) {
      // The hint's line end stands in the format: only a format ends lines.
      const std::string hint = ConfigurationHint(name);
      ErrorMessage(nullptr, FormatMsg("%sFEHLER: Auf die Datei '%s' kann nicht zugegriffen werden!%s%s",
                                      ScriptPlace().c_str(), name.c_str(), hint.empty() ? "" : "\n", hint.c_str()));
      g_LastConfigFileName = name;
    }
    return;
  }
  g_LastConfigFileName = name;
  const std::string userName = UserFileName(name);
  if (!userName.empty() && ReadLines(userName, m_coUserLines, m_cnUserLineNos) == CRead::Whole) {
    m_sUserFileName = userName;
  }
}

bool CConfigFile::FetchLine(const std::string& chapter, unsigned int n, bool report)
{
  m_sCurrentLine.clear();
  // A line that gave no field stays false when asked for again; the fields
  // are emptied by every other fetch, so a stale line is never handed out.
  if (n == m_nCachedLine && chapter == m_sChapter) return !m_coFields.empty();
  m_coFields.clear();

  // A chapter of the overlay file hides the main file's chapter as a whole.
  const std::string header = "[" + chapter + "]";
  const std::vector<std::string>* lines = &m_coUserLines;
  const std::vector<int>* lineNos = &m_cnUserLineNos;
  const std::string* file = &m_sUserFileName;
  std::size_t h = FindHeader(m_coUserLines, header);
  if (h == npos) {
    lines = &m_coLines;
    lineNos = &m_cnLineNos;
    file = &m_sFileName;
    h = FindHeader(m_coLines, header);
  }
  if (h == npos) {
    if (report && header != g_sLastMissingChapter) {
      ErrorMessage(nullptr, FormatMsg("%sFEHLER: Kapitel '%s' in der Config-Datei '%s' nicht gefunden!",
                                      ScriptPlace().c_str(), header.c_str(), m_sFileName.c_str()));
      g_sLastMissingChapter = header;
    }
    return false;
  }
  m_sChapter = chapter;
  m_nCachedLine = 0;
  m_nHeaderIndex = static_cast<unsigned int>(h);

  const std::size_t index = h + n;
  if (index >= lines->size()) return false;
  m_sCurrentLine = (*lines)[index];
  if (m_sCurrentLine[0] == '[') return false;  // the next chapter begins
  SplitCurrentLine(*file, (*lineNos)[index]);
  m_nCachedLine = n;
  return !m_coFields.empty();
}

void CConfigFile::SplitCurrentLine(const std::string& file, long lineNo)
{
  const std::string& line = m_sCurrentLine;
  const char* name = file.c_str();
  std::size_t p = 0;
  for (;;) {
    p = SkipBlanks(line, p);
    if (p == line.size()) return;
    std::size_t end;
    if (line[p] == '"') {
      end = line.find('"', p + 1);
      if (end == npos) {
        ErrorMessage(nullptr, FormatMsg("%s(%ld) : FEHLER: Fehlendes schliessendes Anfuehrungszeichen!", name, lineNo));
        return;
      }
      ++end;
    } else if (line[p] == '+' || line[p] == '-' || IsDigit(line[p])) {
      end = std::min(line.find_first_not_of("0123456789.+-", p), line.size());
      const std::string run = line.substr(p, end - p);
      if (!IsNumberRun(run)) {
        ErrorMessage(nullptr, FormatMsg("%s(%ld) : FEHLER: Fehlerhaftes Zahlenformat (%s)!", name, lineNo, run.c_str()));
        return;
      }
    } else if (p > 0 || !IsAsciiLetter(line[0])) {
      ErrorMessage(nullptr, FormatMsg("%s(%ld) : FEHLER: Unerwartetes Zeichen an Offset %lu!", name, lineNo,
                                      static_cast<unsigned long>(p)));
      return;
    } else {
      // A line like Spiel=Eressea is one field; its reader splits it.
      const std::size_t mark = line.find_first_of("\"=");
      if (mark == npos || line[mark] != '=') {
        ErrorMessage(nullptr, FormatMsg("%s(%ld) : FEHLER: Fehlendes oeffnendes Anfuehrungszeichen!", name, lineNo));
        return;
      }
      m_coFields.push_back(line);
      return;
    }
    m_coFields.push_back(line.substr(p, end - p));
    p = SkipBlanks(line, end);
    if (p == line.size()) return;
    if (line[p] != ',') {
      ErrorMessage(nullptr, FormatMsg("%s(%ld) : FEHLER: Fehlendes Komma zur Trennung der Eintraege!", name, lineNo));
      return;
    }
    ++p;
  }
}

bool CConfigFile::IsString(unsigned int i) const { return i < m_coFields.size() && m_coFields[i][0] == '"'; }

std::string CConfigFile::GetString(unsigned int i) const
{
  if (i >= m_coFields.size()) return "";
  const std::string& field = m_coFields[i];
  return IsString(i) ? field.substr(1, field.size() - 2) : field;
}

long CConfigFile::GetLong(unsigned int i) const
{
  return i < m_coFields.size() ? std::strtol(m_coFields[i].c_str(), nullptr, 10) : 0;
}

double CConfigFile::GetReal(unsigned int i) const
{
  return i < m_coFields.size() ? std::strtod(m_coFields[i].c_str(), nullptr) : 0.0;
}

std::string GetConfigFileName() { return g_sConfigPathName; }

std::string DirectoryOf(const std::string& file)
{
  const std::size_t end = file.find_last_of("\\/:");
  return end == std::string::npos ? std::string() : file.substr(0, end + 1);
}

void SetConfigFileName(const std::string& name)
{
  if (IsRegularFile(name) && FileExists(name)) g_sConfigPathName = name;
}

void NoteConfigurationFiles()
{
  const std::string folder = DirectoryOf(g_sConfigPathName);
  // A CR may name any game, whose file and overlay the run then looks up:
  // every such name of the folder is one, there or not yet.
  CReadFiles::NoteFolder(folder, IsConfigurationName, kReadConfiguration);
  std::error_code error;
  std::filesystem::directory_iterator entry(folder.empty() ? "." : folder, error);
  for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
    const std::string name = folder + entry->path().filename().string();
    if (IsConfigurationFile(name)) CReadFiles::Note(name, kReadConfiguration);
  }
}

std::string PathedFileName(const std::string& name)
{
  if (FileExists(name)) return name;
  CConfigFile config(GetConfigFileName());
  for (unsigned int n = 1; config.FetchLine("Path", n, true); ++n) {
    std::string dir = config.GetString(0);
    if (!dir.empty() && dir.back() != '/') dir += '/';
    if (FileExists(dir + name)) return dir + name;
  }
  return name;
}
