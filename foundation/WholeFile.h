#pragma once
// A file that the run writes whole: a regular file is written beside its
// target and takes the target's place only once it and every other file of
// the run is complete, so that a crash, a time-out or a failed write leaves
// the earlier file as it was and no half file under its name; a signal that
// stops the run removes the files beside their targets too, and one that
// comes while the targets are replaced waits until all are.

#include <sys/types.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

/// The path with its links followed to the file they name, also when that
/// file does not exist yet.
std::string FollowLinks(const std::string& path);

class CWholeFile {
public:
  /// Opens the file for writing. A link is followed to the file it names; a
  /// regular or new file is written to a temporary file in the same
  /// directory, anything else (a device, a pipe, the name of a standard
  /// stream) directly. A file that may not be written, one whose directory
  /// takes no new file, one with another hard link and one whose owner or
  /// group the new file cannot get stay unopened (File() is null) and as
  /// they are; the last two with a message. The new file gets the old one's
  /// owner, group and permissions.
  explicit CWholeFile(const std::string& path);
  /// Without Commit the temporary file is removed: the target stays as it was.
  ~CWholeFile();
  CWholeFile(const CWholeFile&) = delete;
  CWholeFile& operator=(const CWholeFile&) = delete;

  /// The stream to write to; null when the file could not be opened.
  std::FILE* File() const { return m_pFile; }
  /// Closes the file, which then waits to take the target's place
  /// (ReplaceTargets); false when a write or the close failed, and the
  /// target then stays as it was.
  bool Commit();
  /// What became of the committed files, each by its name as given.
  struct CReplacement {
    /// Those that took their targets' places, in the order of the commits.
    std::vector<std::string> m_csReplaced;
    /// The first that could not; empty when none failed.
    std::string m_sFailed;
    /// Those after it, not tried: their targets stay as they were.
    std::vector<std::string> m_csKept;
  };
  /// Puts the committed files in their targets' places in the order of the
  /// commits, the stopping signals held meanwhile; at the first that cannot
  /// take its place, the rest are removed and their targets stay as they were.
  static CReplacement ReplaceTargets();
  /// Removes every committed file, whose target stays as it was: the run
  /// failed. The names, as given, of every file the run meant to replace.
  static std::vector<std::string> DropTargets();
  /// The temporary files that could not be removed since the last call,
  /// each with the system's reason (an errno).
  static std::vector<std::pair<std::string, int>> TakeStayingTemporaries();
  /// An output the run was asked for and did not open (the run failed
  /// before it): a failed run names it among the files it did not replace.
  static void NoteUnopened(const std::string& path);
  /// Why the file could not be opened or committed (an errno), 0 when it
  /// was, when a message said why or when the system gave no reason.
  int Error() const { return m_nError; }
  /// Removes every file beside its target, allocating nothing: for a run
  /// that ends where nothing else may run (a signal, memory run out).
  static void RemoveTemporaries();

private:
  std::FILE* m_pFile = nullptr;
  /// The stream's buffer while the file is written beside its target.
  std::unique_ptr<char[]> m_pcBuffer;
  /// The name the file was given.
  std::string m_sName;
  /// The file the text is meant for, links followed.
  std::string m_sTarget;
  /// The temporary file beside it while it is written; empty when the
  /// target is written directly.
  std::string m_sTemporary;
  int m_nError = 0;
};

/// A command that a script started leads a process group of its own (which
/// a run-time limit ends), out of reach of the terminal's Ctrl-C and of a
/// signal sent to the run alone: a signal that stops the run ends the group
/// too, from the time it is noted until the command was waited for and it
/// is forgotten.
void NoteCommandGroup(pid_t group);
void ForgetCommandGroup(pid_t group);
