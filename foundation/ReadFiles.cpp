#include "foundation/ReadFiles.h"

#include <sys/stat.h>

#include <filesystem>

#include "foundation/Message.h"

std::map<std::pair<dev_t, ino_t>, const char*> CReadFiles::g_cpcKinds;
std::map<std::string, const char*> CReadFiles::g_cpcOutputs;

namespace {

/// One name for the file however it is named: links and dots resolved as
/// far as the path exists.
std::string OutputKey(const std::string& path)
{
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) return path;
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, error);
  return error ? path : resolved.string();
}

/// What the run holds the file for; null when nothing.
const char* KindOf(const std::string& path, const char* kind)
{
  struct stat info {};
  if (stat(path.c_str(), &info) == 0) {
    const auto found = CReadFiles::g_cpcKinds.find({info.st_dev, info.st_ino});
    if (found != CReadFiles::g_cpcKinds.end()) return found->second;
  }
  const auto output = CReadFiles::g_cpcOutputs.find(OutputKey(path));
  return output != CReadFiles::g_cpcOutputs.end() && output->second != kind ? output->second : nullptr;
}

}  // namespace

void CReadFiles::Note(const std::string& path, const char* kind)
{
  struct stat info {};
  if (stat(path.c_str(), &info) == 0) g_cpcKinds.emplace(std::make_pair(info.st_dev, info.st_ino), kind);
}

void CReadFiles::NoteOutput(const std::string& path, const char* kind) { g_cpcOutputs[OutputKey(path)] = kind; }

bool CReadFiles::MayWrite(const std::string& path, const char* kind)
{
  const char* held = KindOf(path, kind);
  if (!held) return true;
  ErrorMessage(nullptr, FormatMsg("FEHLER: Die Datei '%s' ist %s dieses Laufs und wird nicht ueberschrieben!\n",
                                  path.c_str(), held));
  return false;
}

bool CReadFiles::IsFolder(const std::string& path)
{
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}
