#pragma once
// The files the run reads, known however they are named (links, other
// paths), so that no output of the run is written over one of them; and the
// outputs that the run writes, so that no two of them take one file unless
// both are message files (or templates that follow one another).

#include <sys/types.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// What a file is to the run, as the refusal to write it names it.
inline constexpr char kReadCR[] = "einer der CRs";
inline constexpr char kReadScript[] = "eine Skriptdatei";
inline constexpr char kReadOptionFile[] = "eine Steuerdatei";
inline constexpr char kReadNameRules[] = "die Namensregeldatei";
inline constexpr char kReadConfiguration[] = "eine Konfigurationsdatei";
inline constexpr char kWrittenMap[] = "der Karten-CR";
inline constexpr char kWrittenTemplate[] = "die Zugpravlin";
inline constexpr char kWrittenCR[] = "der umgeschriebene CR";
// The message files: they may share one file among themselves.
inline constexpr char kWrittenErrors[] = "die Fehlerausgabe";
inline constexpr char kWrittenDebug[] = "die Debugausgabe";
inline constexpr char kWrittenTrace[] = "die Traceausgabe";

/// What a faction's output is: the rewritten CR under "-cr", else the template.
inline const char* TemplateKind(bool rewritesCR) { return rewritesCR ? kWrittenCR : kWrittenTemplate; }

/// What the system says of a name, its links followed.
struct CLookUp {
  /// 0 when the name is there; ENOENT or ENOTDIR when it is not; else why
  /// the system cannot tell (no search permission, a loop of links, ...).
  int m_nError = 0;
  /// It is there and a regular file.
  bool m_bRegular = false;

  bool Exists() const { return m_nError == 0; }
  /// Known not to be there; a name the system cannot tell of is neither.
  bool Missing() const;
};
/// Looks the name up.
CLookUp LookUp(const std::string& path);

/// Whether the two names lead to one file: the same file where both exist
/// (hard and symbolic links too), the same folder and name where neither
/// does yet. A terminal or /dev/null is never one file: it takes any mix of outputs.
bool IsSameFile(const std::string& a, const std::string& b);

class CReadFiles {
public:
  /// Notes that the run reads or looks up the file, whether it exists or
  /// not (the next run may find it there); kind is what the file is to the
  /// run, as the refusal names it ("einer der CRs").
  static void Note(const std::string& path, const char* kind);
  /// Notes that the run may look up every file of the folder whose name
  /// (without the folder) the rule takes, there or not yet: no output may be
  /// one of them, by any name or link.
  static void NoteFolder(const std::string& folder, bool (*names)(const std::string& base), const char* kind);
  /// Notes the file that the run writes as kind, whether it exists yet or not.
  static void NoteOutput(const std::string& path, const char* kind);
  /// Whether the run may write the file as an output of the kind: false, with
  /// the message, when it reads it or another kind of output takes it that
  /// may not share it; a file that does not exist yet is read by none.
  static bool MayWrite(const std::string& path, const char* kind);
  /// Whether the run may write the file as the output of the kind for one
  /// faction alone, and notes it: false, with the message, when an output of
  /// the kind for another faction takes it, by any name or link.
  static bool MayWriteAlone(const std::string& path, const char* kind);
  /// Whether the name is a folder, which is never read as a file.
  static bool IsFolder(const std::string& path);

  /// What each file is to the run, by device and inode; the first note counts.
  static std::map<std::pair<dev_t, ino_t>, const char*> g_cpcKinds;
  /// The same for the names looked up that were not there, by their one name
  /// as a new file (links followed, as far as the path exists).
  static std::map<std::string, const char*> g_cpcMissing;
  /// The names looked up and not there, as given: each is resolved once.
  static std::set<std::string> g_csMissingNames;
  /// The folders noted, by their one name, with the rule for their files and the files' kind.
  static std::map<std::string, std::pair<bool (*)(const std::string&), const char*>> g_coFolders;
  /// The outputs noted: the path, absolute, and its kind.
  static std::vector<std::pair<std::string, const char*>> g_cpcOutputs;
};
