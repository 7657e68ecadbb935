#include "foundation/ReadFiles.h"

#include <sys/stat.h>

#include "foundation/Message.h"

std::map<std::pair<dev_t, ino_t>, const char*> CReadFiles::g_cpcKinds;

void CReadFiles::Note(const std::string& path, const char* kind)
{
  struct stat info {};
  if (stat(path.c_str(), &info) == 0) g_cpcKinds.emplace(std::make_pair(info.st_dev, info.st_ino), kind);
}

bool CReadFiles::MayWrite(const std::string& path)
{
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return true;
  const auto found = g_cpcKinds.find({info.st_dev, info.st_ino});
  if (found == g_cpcKinds.end()) return true;
  ErrorMessage(nullptr, FormatMsg("FEHLER: Die Datei '%s' ist %s dieses Laufs und wird nicht ueberschrieben!\n",
                                  path.c_str(), found->second));
  return false;
}
