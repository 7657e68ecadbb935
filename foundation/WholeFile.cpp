#include "foundation/WholeFile.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <filesystem>
#include <utility>
#include <vector>

#include "foundation/Message.h"
#include "foundation/OpenFile.h"

namespace {

/// More links in a row than this are a loop.
constexpr int kMostLinks = 40;
/// The buffer of a file written beside its target: a template goes to the
/// disk in few large writes.
constexpr std::size_t kBufferSize = 64 * 1024;

/// The signals whose default action ends the run and that a handler may
/// catch: from outside (Ctrl-C, kill, a closed terminal or pipe, timers,
/// limits) and from faults of the run itself; the real-time signals too
/// (StoppingSignals).
constexpr int kStoppingSignals[] = {
    SIGHUP,  SIGINT,  SIGQUIT, SIGILL,    SIGTRAP, SIGABRT,   SIGBUS,  SIGFPE, SIGUSR1, SIGSEGV, SIGUSR2,
    SIGPIPE, SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS,
};

sigset_t StoppingSignals()
{
  sigset_t signals;
  sigemptyset(&signals);
  for (const int signal : kStoppingSignals) sigaddset(&signals, signal);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) sigaddset(&signals, signal);
  return signals;
}

/// The temporary files that are being written or wait to take their
/// targets' places, as a stopping signal finds them. Changed only while the
/// signals are held (CStoppingSignalsHeld): the handler never sees it half changed.
std::vector<std::string> csPending;

/// A complete temporary file and the target whose place it takes at ReplaceTargets.
struct CWaiting {
  std::string m_sTemporary;
  std::string m_sTarget;
  std::string m_sName;
};

std::vector<CWaiting> coWaiting;

/// The names, as given, of the files the run meant to replace, in the order
/// they were opened: those that a failed run leaves as they were.
std::vector<std::string> csOutputs;

/// The process groups of the scripts' commands, as a stopping signal finds
/// them; changed only while the signals are held, as csPending.
std::vector<pid_t> cnCommandGroups;

/// Ends the commands' groups and removes every temporary file, then lets the
/// signal end the run as it would have. Its default action comes back only
/// here, while every stopping signal is held: put back as the handler is
/// entered (SA_RESETHAND), it would let a second signal that comes before
/// the hold (GNU timeout sends one to the run and one to its group,
/// microseconds apart) end the run before a file was removed.
void RemovePending(int signal)
{
  for (const pid_t group : cnCommandGroups) kill(-group, SIGKILL);
  CWholeFile::RemoveTemporaries();
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigaction(signal, &fallback, nullptr);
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
  action.sa_mask = StoppingSignals();
  for (int signal = 1; signal < NSIG; ++signal) {
    struct sigaction old {};
    if (sigismember(&action.sa_mask, signal) != 1) continue;
    if (sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_DFL) sigaction(signal, &action, nullptr);
  }
}

/// While it lives, the stopping signals wait: a temporary file is made and
/// noted in one step, and the targets are replaced all or none.
class CStoppingSignalsHeld {
public:
  CStoppingSignalsHeld()
  {
    const sigset_t held = StoppingSignals();
    sigprocmask(SIG_BLOCK, &held, &m_oBefore);
  }
  ~CStoppingSignalsHeld() { sigprocmask(SIG_SETMASK, &m_oBefore, nullptr); }
  CStoppingSignalsHeld(const CStoppingSignalsHeld&) = delete;
  CStoppingSignalsHeld& operator=(const CStoppingSignalsHeld&) = delete;

private:
  sigset_t m_oBefore;
};

/// Makes the temporary file of the mkstemp pattern and notes it for the
/// stopping signals; its descriptor, or -1 when it cannot be made.
int MakeTemporary(std::string& pattern)
{
  CatchStoppingSignals();
  const CStoppingSignalsHeld held;
  // The note is made first: with memory run out after the file, it would be left behind.
  std::string& noted = csPending.emplace_back(pattern);
  const int descriptor = mkstemp(pattern.data());
  if (descriptor < 0) {
    csPending.pop_back();
  } else {
    std::copy(pattern.begin(), pattern.end(), noted.begin());  // the same length: no allocation
  }
  return descriptor;
}

/// The temporary file is gone or in its target's place.
void Forget(const std::string& temporary)
{
  const CStoppingSignalsHeld held;
  const auto found = std::find(csPending.begin(), csPending.end(), temporary);
  if (found != csPending.end()) csPending.erase(found);
}

/// The temporary files that could not be removed (a folder made read-only
/// meanwhile), with the system's reason: the run names them.
std::vector<std::pair<std::string, int>> coStaying;

/// Removes the temporary file, and from the notes.
void Drop(const std::string& temporary)
{
  if (std::remove(temporary.c_str()) != 0 && errno != ENOENT) coStaying.emplace_back(temporary, errno);
  Forget(temporary);
}

/// The output among those the run meant to replace, once.
void NoteOutput(const std::string& path)
{
  if (std::find(csOutputs.begin(), csOutputs.end(), path) == csOutputs.end()) csOutputs.push_back(path);
}

/// What exists and is no regular file, and the names of the standard
/// streams, whose links lead to wherever the stream was sent.
bool WrittenDirectly(const std::string& path)
{
  if (path.rfind("/dev/", 0) == 0 || path.rfind("/proc/", 0) == 0) return true;
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
}

/// Gives the new file the owner, group and permissions of the file it
/// replaces (those of a file newly made when there is none); false when the
/// owner or group cannot be given.
bool TakeOwnerAndMode(int descriptor, const struct stat* old)
{
  if (!old) {
    const mode_t mask = umask(0);
    umask(mask);
    return fchmod(descriptor, 0666 & ~mask) == 0;
  }
  struct stat made {};
  if (fstat(descriptor, &made) != 0) return false;
  if ((made.st_uid != old->st_uid || made.st_gid != old->st_gid) && fchown(descriptor, old->st_uid, old->st_gid) != 0) {
    return false;
  }
  // After the owner: a change of owner clears the set-user and set-group bits.
  return fchmod(descriptor, old->st_mode & 07777) == 0;
}

/// Why the existing file may not be replaced by a new one; null when it may.
/// Another hard link would keep the old text under its name.
const char* Refusal(const struct stat& old)
{
  return old.st_nlink > 1 ? "FEHLER: Die Datei '%s' hat weitere harte Links und wird nicht ersetzt!\n" : nullptr;
}

/// The temporary file's mkstemp pattern beside the target: ".<name>.XXXXXX",
/// the name cut at its end where the whole would pass the longest name the
/// directory takes.
std::string TemporaryPattern(const std::filesystem::path& target)
{
  constexpr std::size_t kAround = std::char_traits<char>::length("..XXXXXX");
  const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
  const long most = pathconf(folder.c_str(), _PC_NAME_MAX);
  const std::size_t longest = most > static_cast<long>(kAround) ? static_cast<std::size_t>(most) : NAME_MAX;
  const std::size_t room = longest - kAround;
  return (target.parent_path() / ("." + target.filename().string().substr(0, room) + ".XXXXXX")).string();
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

CWholeFile::CWholeFile(const std::string& path) : m_sName(path), m_sTarget(path)
{
  if (!WrittenDirectly(path)) m_sTarget = FollowLinks(path);
  if (WrittenDirectly(m_sTarget)) {
    m_pFile = OpenStream(m_sTarget, "w");
    if (!m_pFile) m_nError = errno;
    return;
  }
  NoteOutput(path);
  // A file that may not be written is not replaced either, as the shell refuses it.
  if (access(m_sTarget.c_str(), W_OK) != 0 && errno != ENOENT) {
    m_nError = errno;
    return;
  }
  struct stat old {};
  const bool exists = stat(m_sTarget.c_str(), &old) == 0;
  if (const char* refusal = exists ? Refusal(old) : nullptr) {
    ErrorMessage(nullptr, FormatMsg(refusal, path.c_str()));
    return;
  }
  std::string pattern = TemporaryPattern(m_sTarget);
  // A directory that takes no new file leaves the target unopened: writing
  // it directly would empty it before its new text is complete.
  const int descriptor = MakeTemporary(pattern);
  if (descriptor < 0) {
    m_nError = errno;
    return;
  }
  if (!TakeOwnerAndMode(descriptor, exists ? &old : nullptr)) {
    close(descriptor);
    Drop(pattern);
    ErrorMessage(nullptr, FormatMsg("FEHLER: Die Datei '%s' kann nicht ersetzt werden, ohne ihren Besitzer oder ihre "
                                    "Gruppe zu verlieren!\n",
                                    path.c_str()));
    return;
  }
  m_pFile = fdopen(descriptor, "w");
  if (!m_pFile) {
    m_nError = errno;
    close(descriptor);
    Drop(pattern);
    return;
  }
  m_pcBuffer = std::make_unique<char[]>(kBufferSize);
  std::setvbuf(m_pFile, m_pcBuffer.get(), _IOFBF, kBufferSize);
  m_sTemporary = pattern;
}

CWholeFile::~CWholeFile()
{
  if (m_pFile) std::fclose(m_pFile);
  if (!m_sTemporary.empty()) Drop(m_sTemporary);
}

bool CWholeFile::Commit()
{
  if (!m_pFile) return false;
  errno = 0;
  bool written = std::fflush(m_pFile) == 0 && !std::ferror(m_pFile);
  // On the disk before it takes the target's place, or a power cut could leave neither file.
  if (!m_sTemporary.empty()) written = fsync(fileno(m_pFile)) == 0 && written;
  if (!written) m_nError = errno;
  written = std::fclose(std::exchange(m_pFile, nullptr)) == 0 && written;
  if (!written && m_nError == 0) m_nError = errno;
  if (m_sTemporary.empty() || !written) return written;  // the destructor removes the temporary file
  coWaiting.push_back({std::exchange(m_sTemporary, {}), m_sTarget, m_sName});
  return true;
}

void CWholeFile::NoteUnopened(const std::string& path)
{
  if (!WrittenDirectly(path) && !WrittenDirectly(FollowLinks(path))) NoteOutput(path);
}

void CWholeFile::RemoveTemporaries()
{
  for (const std::string& pending : csPending) unlink(pending.c_str());
}

CWholeFile::CReplacement CWholeFile::ReplaceTargets()
{
  CReplacement outcome;
  const CStoppingSignalsHeld held;
  csOutputs.clear();
  for (const CWaiting& waiting : std::exchange(coWaiting, {})) {
    if (!outcome.m_sFailed.empty()) {
      Drop(waiting.m_sTemporary);
      outcome.m_csKept.push_back(waiting.m_sName);
      continue;
    }
    if (std::rename(waiting.m_sTemporary.c_str(), waiting.m_sTarget.c_str()) == 0) {
      Forget(waiting.m_sTemporary);
      outcome.m_csReplaced.push_back(waiting.m_sName);
    } else {
      Drop(waiting.m_sTemporary);
      outcome.m_sFailed = waiting.m_sName;
    }
  }
  return outcome;
}

std::vector<std::pair<std::string, int>> CWholeFile::TakeStayingTemporaries() { return std::exchange(coStaying, {}); }

std::vector<std::string> CWholeFile::DropTargets()
{
  for (const CWaiting& waiting : std::exchange(coWaiting, {})) Drop(waiting.m_sTemporary);
  return std::exchange(csOutputs, {});
}

void NoteCommandGroup(pid_t group)
{
  CatchStoppingSignals();
  const CStoppingSignalsHeld held;
  cnCommandGroups.push_back(group);
}

void ForgetCommandGroup(pid_t group)
{
  const CStoppingSignalsHeld held;
  std::erase(cnCommandGroups, group);
}
