#include "foundation/ReadFiles.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "foundation/Message.h"
#include "foundation/RunState.h"
#include "foundation/WholeFile.h"

std::map<std::pair<dev_t, ino_t>, const char*> CReadFiles::g_cpcKinds;
std::vector<std::pair<std::string, const char*>> CReadFiles::g_cpcOutputs;
std::map<std::string, const char*> CReadFiles::g_cpcMissing;
std::set<std::string> CReadFiles::g_csMissingNames;
std::map<std::string, std::pair<bool (*)(const std::string&), const char*>> CReadFiles::g_coFolders;

namespace {
// What one run reads and writes; a file's device and inode may name another
// file in the next.
[[maybe_unused]] const bool kRunStateKept =
    KeepRunState(CReadFiles::g_cpcKinds, CReadFiles::g_cpcOutputs, CReadFiles::g_cpcMissing,
                 CReadFiles::g_csMissingNames, CReadFiles::g_coFolders);
}  // namespace

namespace {

/// One name for a file that does not exist yet: its links followed, dots
/// and folder links resolved as far as the path exists.
std::string NewFileKey(const std::string& path)
{
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(FollowLinks(path), error);
  if (error) return path;
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, error);
  return error ? path : resolved.string();
}

/// One name for a folder, there or not: as NewFileKey names it, without a '/' at its end.
std::string FolderKey(const std::string& folder)
{
  std::string key = NewFileKey(folder.empty() ? "." : folder);
  while (key.size() > 1 && key.back() == '/') key.pop_back();
  return key;
}

/// The kind of a noted folder's file that the path names, by its one name; null when none.
const char* FolderKindOf(const std::string& path)
{
  if (CReadFiles::g_coFolders.empty()) return nullptr;
  const std::filesystem::path file(NewFileKey(path));
  const auto found = CReadFiles::g_coFolders.find(file.parent_path().string());
  if (found == CReadFiles::g_coFolders.end() || !found->second.first(file.filename().string())) return nullptr;
  return found->second.second;
}

bool IsMessageFile(const char* kind) { return kind == kWrittenErrors || kind == kWrittenDebug || kind == kWrittenTrace; }

/// The message files may share one file, and so may the outputs of one
/// kind: the templates of several factions follow one another.
bool MayShare(const char* a, const char* b) { return a == b || (IsMessageFile(a) && IsMessageFile(b)); }

/// What the run holds the file for that an output of the kind may not take; null when nothing.
const char* KindOf(const std::string& path, const char* kind)
{
  struct stat info {};
  if (stat(path.c_str(), &info) == 0) {
    const auto found = CReadFiles::g_cpcKinds.find({info.st_dev, info.st_ino});
    if (found != CReadFiles::g_cpcKinds.end()) return found->second;
  }
  if (!CReadFiles::g_cpcMissing.empty()) {
    const auto found = CReadFiles::g_cpcMissing.find(NewFileKey(path));
    if (found != CReadFiles::g_cpcMissing.end()) return found->second;
  }
  if (const char* folder = FolderKindOf(path)) return folder;
  for (const auto& [output, other] : CReadFiles::g_cpcOutputs) {
    if (!MayShare(other, kind) && IsSameFile(path, output)) return other;
  }
  return nullptr;
}

}  // namespace

bool IsSameFile(const std::string& a, const std::string& b)
{
  struct stat first {};
  struct stat second {};
  const bool exists = stat(a.c_str(), &first) == 0;
  if (exists != (stat(b.c_str(), &second) == 0)) return false;
  if (!exists) return NewFileKey(a) == NewFileKey(b);
  return first.st_dev == second.st_dev && first.st_ino == second.st_ino && !S_ISCHR(first.st_mode);
}

void CReadFiles::Note(const std::string& path, const char* kind)
{
  struct stat info {};
  if (stat(path.c_str(), &info) == 0) {
    g_cpcKinds.emplace(std::make_pair(info.st_dev, info.st_ino), kind);
  } else if (g_csMissingNames.insert(path).second) {
    g_cpcMissing.emplace(NewFileKey(path), kind);
  }
}

void CReadFiles::NoteFolder(const std::string& folder, bool (*names)(const std::string& base), const char* kind)
{
  g_coFolders.emplace(FolderKey(folder), std::make_pair(names, kind));
}

void CReadFiles::NoteOutput(const std::string& path, const char* kind)
{
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  g_cpcOutputs.emplace_back(error ? path : absolute.string(), kind);
}

bool CReadFiles::MayWrite(const std::string& path, const char* kind)
{
  const char* held = KindOf(path, kind);
  if (!held) return true;
  ErrorMessage(nullptr, FormatMsg("FEHLER: Die Datei '%s' ist %s dieses Laufs und wird nicht ueberschrieben!\n",
                                  path.c_str(), held));
  return false;
}

bool CReadFiles::MayWriteAlone(const std::string& path, const char* kind)
{
  for (const auto& [output, other] : g_cpcOutputs) {
    if (other != kind || !IsSameFile(path, output)) continue;
    ErrorMessage(nullptr, FormatMsg("FEHLER: Die Datei '%s' ist %s einer anderen Partei dieses Laufs und wird nicht "
                                    "ueberschrieben!\n",
                                    path.c_str(), kind));
    return false;
  }
  NoteOutput(path, kind);
  return true;
}

bool CLookUp::Missing() const { return m_nError == ENOENT || m_nError == ENOTDIR; }

CLookUp LookUp(const std::string& path)
{
  struct stat info {};
  CLookUp found;
  if (stat(path.c_str(), &info) != 0) {
    found.m_nError = errno;
  } else {
    found.m_bRegular = S_ISREG(info.st_mode);
  }
  return found;
}

bool CReadFiles::IsFolder(const std::string& path)
{
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}
