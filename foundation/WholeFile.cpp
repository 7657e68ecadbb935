#include "foundation/WholeFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <utility>

namespace {

/// More links in a row than this are a loop.
constexpr int kMostLinks = 40;
/// The buffer of a file written beside its target: a template goes to the
/// disk in few large writes.
constexpr std::size_t kBufferSize = 64 * 1024;

/// What exists and is no regular file, and the names of the standard
/// streams, whose links lead to wherever the stream was sent.
bool WrittenDirectly(const std::string& path)
{
  if (path.rfind("/dev/", 0) == 0 || path.rfind("/proc/", 0) == 0) return true;
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
}

/// The permissions the new file gets: those of the file it replaces, else
/// those of a file newly made.
mode_t Permissions(const std::string& target)
{
  struct stat info {};
  if (stat(target.c_str(), &info) == 0) return info.st_mode & 07777;
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

std::string FollowLinks(const std::string& path)
{
  std::filesystem::path current = path;
  std::error_code error;
  for (int hops = 0; hops < kMostLinks && std::filesystem::is_symlink(current, error); ++hops) {
    const std::filesystem::path link = std::filesystem::read_symlink(current, error);
    if (error) break;
    current = link.is_absolute() ? link : current.parent_path() / link;
  }
  return current.string();
}

CWholeFile::CWholeFile(const std::string& path) : m_sTarget(path)
{
  if (!WrittenDirectly(path)) m_sTarget = FollowLinks(path);
  if (WrittenDirectly(m_sTarget)) {
    m_pFile = std::fopen(m_sTarget.c_str(), "w");
    return;
  }
  // A file that may not be written is not replaced either, as the shell refuses it.
  if (access(m_sTarget.c_str(), W_OK) != 0 && errno != ENOENT) return;
  const std::filesystem::path target(m_sTarget);
  std::string pattern = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
  // A directory that takes no new file leaves the target unopened: writing
  // it directly would empty it before its new text is complete.
  const int descriptor = mkstemp(pattern.data());
  if (descriptor < 0) return;
  fchmod(descriptor, Permissions(m_sTarget));
  m_pFile = fdopen(descriptor, "w");
  if (!m_pFile) {
    close(descriptor);
    std::remove(pattern.c_str());
    return;
  }
  m_pcBuffer = std::make_unique<char[]>(kBufferSize);
  std::setvbuf(m_pFile, m_pcBuffer.get(), _IOFBF, kBufferSize);
  m_sTemporary = pattern;
}

CWholeFile::~CWholeFile()
{
  if (m_pFile) std::fclose(m_pFile);
  if (!m_sTemporary.empty()) std::remove(m_sTemporary.c_str());
}

bool CWholeFile::Commit()
{
  if (!m_pFile) return false;
  bool written = std::fflush(m_pFile) == 0 && !std::ferror(m_pFile);
  // On the disk before it takes the target's place, or a power cut could leave neither file.
  if (!m_sTemporary.empty()) written = fsync(fileno(m_pFile)) == 0 && written;
  written = std::fclose(std::exchange(m_pFile, nullptr)) == 0 && written;
  const std::string temporary = std::exchange(m_sTemporary, {});
  if (temporary.empty()) return written;
  if (written && std::rename(temporary.c_str(), m_sTarget.c_str()) == 0) return true;
  std::remove(temporary.c_str());
  return false;
}
