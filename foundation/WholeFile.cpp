#include "foundation/WholeFile.h"

#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <utility>

namespace {

/// More links in a row than this are a loop.
constexpr int kMostLinks = 40;
/// The buffer of a file written beside its target: a template goes to the
/// disk in few large writes.
constexpr std::size_t kBufferSize = 64 * 1024;

/// The signals that stop a run from outside: the player (Ctrl-C), the
/// system, a closed terminal, a file-size limit.
constexpr int kStoppingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGXFSZ};

/// A temporary file being written, as a stopping signal finds it: in a fixed
/// table, so that the handler neither allocates nor locks.
struct CPendingTemporary {
  volatile std::sig_atomic_t m_bUsed = 0;
  char m_acPath[PATH_MAX] = {};
};

/// More whole files than the run ever writes at once.
CPendingTemporary aoPending[8];

/// Removes every temporary file being written, then lets the signal end the
/// run as it would have (its default action is back: SA_RESETHAND).
void RemovePending(int signal)
{
  for (const CPendingTemporary& pending : aoPending) {
    if (pending.m_bUsed) unlink(pending.m_acPath);
  }
  raise(signal);
}

/// Puts RemovePending before the stopping signals, once; a signal that is
/// ignored (nohup) or caught by someone else stays so.
void CatchStoppingSignals()
{
  static bool caught = false;
  if (std::exchange(caught, true)) return;
  struct sigaction action {};
  action.sa_handler = RemovePending;
  sigemptyset(&action.sa_mask);
  for (const int signal : kStoppingSignals) sigaddset(&action.sa_mask, signal);
  action.sa_flags = SA_RESETHAND;
  for (const int signal : kStoppingSignals) {
    struct sigaction old {};
    if (sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_DFL) sigaction(signal, &action, nullptr);
  }
}

/// While it lives, the stopping signals wait, so that a temporary file is
/// made and noted in one step.
class CStoppingSignalsHeld {
public:
  CStoppingSignalsHeld()
  {
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : kStoppingSignals) sigaddset(&held, signal);
    sigprocmask(SIG_BLOCK, &held, &m_oBefore);
  }
  ~CStoppingSignalsHeld() { sigprocmask(SIG_SETMASK, &m_oBefore, nullptr); }
  CStoppingSignalsHeld(const CStoppingSignalsHeld&) = delete;
  CStoppingSignalsHeld& operator=(const CStoppingSignalsHeld&) = delete;

private:
  sigset_t m_oBefore;
};

/// Makes the temporary file of the mkstemp pattern and notes it for the
/// stopping signals in the slot; its descriptor, or -1 when it cannot be made.
int MakeTemporary(std::string& pattern, int& slot)
{
  CatchStoppingSignals();
  const CStoppingSignalsHeld held;
  CPendingTemporary* free = std::find_if(std::begin(aoPending), std::end(aoPending),
                                         [](const CPendingTemporary& pending) { return !pending.m_bUsed; });
  if (free == std::end(aoPending) || pattern.size() >= sizeof free->m_acPath) return -1;
  const int descriptor = mkstemp(pattern.data());
  if (descriptor < 0) return -1;
  std::memcpy(free->m_acPath, pattern.c_str(), pattern.size() + 1);
  free->m_bUsed = 1;
  slot = static_cast<int>(free - std::begin(aoPending));
  return descriptor;
}

/// The temporary file of the slot is gone or in its target's place.
void Forget(int slot)
{
  if (slot >= 0) aoPending[slot].m_bUsed = 0;
}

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
  const int descriptor = MakeTemporary(pattern, m_nSlot);
  if (descriptor < 0) return;
  fchmod(descriptor, Permissions(m_sTarget));
  m_pFile = fdopen(descriptor, "w");
  if (!m_pFile) {
    close(descriptor);
    std::remove(pattern.c_str());
    Forget(std::exchange(m_nSlot, -1));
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
  Forget(m_nSlot);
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
  const bool placed = written && std::rename(temporary.c_str(), m_sTarget.c_str()) == 0;
  if (!placed) std::remove(temporary.c_str());
  Forget(std::exchange(m_nSlot, -1));
  return placed;
}
