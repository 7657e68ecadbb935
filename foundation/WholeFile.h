#pragma once
// A file that the run writes whole: a regular file is written beside its
// target and takes the target's place only once it is complete, so that a
// crash, a time-out or a failed write leaves the earlier file as it was and
// no half file under its name; a signal that stops the run from outside
// removes the file beside it too.

#include <cstdio>
#include <memory>
#include <string>

/// The path with its links followed to the file they name, also when that
/// file does not exist yet.
std::string FollowLinks(const std::string& path);

class CWholeFile {
public:
  /// Opens the file for writing. A link is followed to the file it names; a
  /// regular or new file is written to a temporary file in the same
  /// directory, anything else (a device, a pipe, the name of a standard
  /// stream) directly. A file that may not be written, and one whose
  /// directory takes no new file, stay unopened (File() is null) and as they are.
  explicit CWholeFile(const std::string& path);
  /// Without Commit the temporary file is removed: the target stays as it was.
  ~CWholeFile();
  CWholeFile(const CWholeFile&) = delete;
  CWholeFile& operator=(const CWholeFile&) = delete;

  /// The stream to write to; null when the file could not be opened.
  std::FILE* File() const { return m_pFile; }
  /// Closes the file and puts it in the target's place; false when a write,
  /// the close or the renaming failed, and the target then stays as it was.
  bool Commit();

private:
  std::FILE* m_pFile = nullptr;
  /// The stream's buffer while the file is written beside its target.
  std::unique_ptr<char[]> m_pcBuffer;
  /// The file the text is meant for, links followed.
  std::string m_sTarget;
  /// The temporary file beside it; empty when the target is written directly.
  std::string m_sTemporary;
  /// Where a stopping signal finds the temporary file; -1 when there is none.
  int m_nSlot = -1;
};
