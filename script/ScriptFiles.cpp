#include "script/ScriptFiles.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <utility>

#include "foundation/Console.h"
#include "foundation/OpenFile.h"
#include "foundation/Output.h"
#include "foundation/RunState.h"
#include "foundation/Utility.h"
#include "foundation/Verdict.h"
#include "foundation/WholeFile.h"
#include "script/Debugger.h"
#include "script/Funcs.h"

extern char** environ;

std::map<int, FileInfo> g_coOpenFiles;
int g_nHandleCount = 0;

namespace {

const char* const kUnknownHandle = "Unbekanntes Datei-Handle!";

FileInfo& NewHandle(const CValue& name, int mode, int& handle)
{
  handle = ++g_nHandleCount;
  FileInfo& info = g_coOpenFiles[handle];
  info.m_sName = name.AsString(false);
  info.m_nMode = mode;
  return info;
}

void Share(FileInfo& info)
{
  SuspendHolding();
  info.m_bShared = true;
}

void Unshare(FileInfo& info)
{
  if (std::exchange(info.m_bShared, false)) ResumeHolding();
}

/// The bytes read between two looks at the clock.
constexpr std::size_t kBytesPerLook = 64 * 1024;

/// Starts the command in a shell with its standard output on a pipe; the
/// read end, or -1. The shell leads a process group of its own, so that the
/// limit and a signal that stops the run end whatever it starts; under a
/// run-time limit its output is read without blocking, to be waited for
/// with the limit in view.
int StartProcess(const std::string& command, pid_t& process)
{
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  char shell[] = "sh";
  char option[] = "-c";
  char* arguments[] = {shell, option, const_cast<char*>(command.c_str()), nullptr};
  const int failed = posix_spawn(&process, "/bin/sh", &actions, &attributes, arguments, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  close(ends[1]);
  if (failed != 0) {
    close(ends[0]);
    return -1;
  }
  NoteCommandGroup(process);
  if (g_nLimitRuntime != 0) fcntl(ends[0], F_SETFL, fcntl(ends[0], F_GETFL) | O_NONBLOCK);
  return ends[0];
}

/// Reaps the process; its wait status, -1 with errno when there is none.
int Reap(pid_t process, int options)
{
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(process, &status, options);
    if (done == process) return status;
    if (done == 0) return -2;
    if (errno != EINTR) return -1;
  }
}

/// The milliseconds until the run-time limit passes, at least 1 and at most
/// a second: the limit passes with the second after its last one.
int MillisecondsLeft()
{
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const long long left =
      (static_cast<long long>(g_nStartTime) + g_nLimitRuntime + 1 - now.tv_sec) * 1000 - now.tv_nsec / 1000000;
  return static_cast<int>(std::clamp(left, 1LL, 1000LL));
}

/// Reaps the process as soon as it ends, waiting no longer than the run-time
/// limit allows; -2 when the limit passed first. The process's descriptor
/// wakes the wait when it ends; where the system gives none, the pauses
/// start short, as most commands are, and grow to 10 ms.
int ReapWithinLimit(pid_t process)
{
#ifdef SYS_pidfd_open
  const int ending = static_cast<int>(syscall(SYS_pidfd_open, process, 0));
#else
  const int ending = -1;
#endif
  timespec pause{0, 100 * 1000};
  int status = -2;
  while (status == -2 && !RuntimePassed()) {
    if (ending >= 0) {
      pollfd ended{ending, POLLIN, 0};
      poll(&ended, 1, MillisecondsLeft());
    } else {
      nanosleep(&pause, nullptr);
      pause.tv_nsec = std::min(pause.tv_nsec * 2, 10L * 1000 * 1000);
    }
    status = Reap(process, WNOHANG);
  }
  if (ending >= 0) close(ending);
  return status;
}

/// Waits for the process to end: under a run-time limit until the limit
/// passes, and then ends its process group (ended). Its wait status, -1
/// with errno when there is none.
int AwaitProcess(pid_t process, bool& ended)
{
  int status = Reap(process, g_nLimitRuntime == 0 ? 0 : WNOHANG);
  if (status == -2) status = ReapWithinLimit(process);
  if (status == -2) {
    kill(-process, SIGKILL);
    ended = true;
    status = Reap(process, 0);
  }
  ForgetCommandGroup(process);
  return status;
}

/// Closes the stream. Data still buffered may fail to reach a full disk:
/// that is a failure with the system's text, as is a process whose wait
/// status cannot be had; a process's own exit status is no failure. A
/// process is waited for (AwaitProcess); ended, when the limit ended it.
void CloseStream(FileInfo& info, bool& ended)
{
  std::FILE* file = info.m_pFile;
  info.m_pFile = nullptr;
  Unshare(info);
  if (info.m_nMode == 3) {
    std::fclose(file);
    const int status = AwaitProcess(std::exchange(info.m_nProcess, 0), ended);
    if (status == -1) return info.Fail(std::strerror(errno));
    info.m_sStatusText = std::to_string(status);
    return;
  }
  const bool flushed = std::fflush(file) == 0;
  const int flushError = errno;
  const bool closed = std::fclose(file) == 0;
  if (!flushed) return info.Fail(std::strerror(flushError));
  if (!closed) info.Fail(std::strerror(errno));
}

/// A fresh process has no handles, and its first is 1. What a run left open
/// is closed, its commands ended first, without a word: no descriptor or
/// child outlives the run that opened it.
[[maybe_unused]] const bool kRunStateKept = RegisterRunState([] {
  for (auto& [handle, info] : g_coOpenFiles) {
    if (!info.m_pFile) continue;
    if (info.m_nProcess != 0) kill(-info.m_nProcess, SIGKILL);
    bool ended = false;
    CloseStream(info, ended);
  }
  g_coOpenFiles.clear();
  g_nHandleCount = 0;
});

/// Waits until the process has written more or the run-time limit passes
/// (CTimeoutException).
void AwaitOutput(int descriptor)
{
  pollfd ready{descriptor, POLLIN, 0};
  for (;;) {
    CheckRuntimeWithin();
    if (poll(&ready, 1, MillisecondsLeft()) != 0) return;
  }
}

}  // namespace

void FileInfo::Fail(std::string text)
{
  m_nStatus = 1;
  m_sStatusText = std::move(text);
}

bool FileInfo::IsOpen()
{
  if (!m_pFile) Fail("Datei ist nicht geoeffnet!");
  return m_pFile != nullptr;
}

int FileInfo::NextByte()
{
  for (;;) {
    const int c = getc_unlocked(m_pFile);
    if (c != EOF) {
      if (++m_nUnclocked >= kBytesPerLook) {
        m_nUnclocked = 0;
        CheckRuntimeWithin();
      }
      return c;
    }
    // Only a process or a pipe under a run-time limit is read without blocking.
    if (!std::ferror(m_pFile) || errno != EAGAIN) return EOF;
    std::clearerr(m_pFile);
    AwaitOutput(fileno(m_pFile));
  }
}

FileInfo* FindFileInfo(int handle)
{
  const auto found = g_coOpenFiles.find(handle);
  return found == g_coOpenFiles.end() ? nullptr : &found->second;
}

FileInfo* BeginFileOperation(const CValue& handle)
{
  FileInfo* info = FindFileInfo(handle.m_nValue);
  if (!info) return nullptr;
  info->m_nStatus = 0;
  info->m_sStatusText.clear();
  // The stream keeps the mark of an earlier failure; this operation reports its own.
  if (info->m_pFile) std::clearerr(info->m_pFile);
  return info;
}

CValue FOpen(CExpression*, std::vector<CValue>& arguments)
{
  static const char* const modes[] = {"r", "w", "a"};
  int handle = 0;
  FileInfo& info = NewHandle(arguments[0], arguments[1].m_nValue, handle);
  if (info.m_nMode < 0 || info.m_nMode > 2) return FuncError("Falscher Modus fuer 'open(filename,mode)'!");
  // A pipe without its other end fails the open; under a run-time limit one
  // is read without blocking, as a process is, to be waited for with the limit in view.
  info.m_pFile = OpenStream(info.m_sName, modes[info.m_nMode], g_nLimitRuntime != 0);
  if (!info.m_pFile) {
    info.Fail("Couldn't open file '" + info.m_sName + "'");
  } else if (IsStandardStream(info.m_pFile)) {
    Share(info);
  }
  return CValue(handle);
}

CValue FSystem(CExpression*, std::vector<CValue>& arguments)
{
  int handle = 0;
  FileInfo& info = NewHandle(arguments[0], 3, handle);
  Share(info);  // before the process starts: it writes its errors to ours
  const int output = StartProcess(info.m_sName, info.m_nProcess);
  info.m_pFile = output < 0 ? nullptr : fdopen(output, "r");
  if (!info.m_pFile) {
    info.Fail("Couldn't execute command '" + info.m_sName + "'");
    Unshare(info);
  }
  return CValue(handle);
}

CValue FClose(CExpression*, std::vector<CValue>& arguments)
{
  FileInfo* info = BeginFileOperation(arguments[0]);
  if (!info) return FuncError("Unbekanntes Filehandle!");
  bool ended = false;
  if (info->m_pFile) CloseStream(*info, ended);
  if (ended) CheckRuntimeNow();
  return CValue(0);
}

CValue FReadLine(CExpression*, std::vector<CValue>& arguments)
{
  FileInfo* info = BeginFileOperation(arguments[0]);
  if (!info) return FuncError(kUnknownHandle);
  if (!info->IsOpen()) return CValue("");
  // The line keeps every byte, a NUL too, but the carriage returns at its
  // end; each byte read counts toward the bound of a value, and reading
  // stops there.
  std::string line;
  std::size_t returns = 0;
  errno = 0;
  int c = 0;
  while ((c = info->NextByte()) != EOF && c != '\n') {
    CValue::CheckValueBound(static_cast<std::int64_t>(line.size() + returns + 1));
    if (c == '\r') {
      ++returns;
    } else {
      line.append(std::exchange(returns, 0), '\r');
      line += static_cast<char>(c);
    }
  }
  if (c == EOF && std::ferror(info->m_pFile)) info->Fail(std::strerror(errno));
  if (std::feof(info->m_pFile)) {
    info->m_nStatus = -1;
    info->m_sStatusText.clear();
  }
  return CValue(line);
}

CValue FWriteLine(CExpression*, std::vector<CValue>& arguments)
{
  FileInfo* info = BeginFileOperation(arguments[0]);
  if (!info) return FuncError(kUnknownHandle);
  if (!info->IsOpen()) return CValue(0);
  std::string line = arguments[1].AsString(false);
  line += '\n';
  // The text may hold NUL bytes; all of it is written, and a short write is
  // a failure like an error.
  if (std::fwrite(line.data(), 1, line.size(), info->m_pFile) != line.size()) info->Fail(std::strerror(errno));
  return CValue(info->m_nStatus != 0 ? 0 : static_cast<int>(line.size()));
}

CValue FStatus(CExpression*, std::vector<CValue>& arguments)
{
  const FileInfo* info = FindFileInfo(arguments[0].m_nValue);
  return info ? CValue(info->m_nStatus) : FuncError(kUnknownHandle);
}

CValue FStatusText(CExpression*, std::vector<CValue>& arguments)
{
  const FileInfo* info = FindFileInfo(arguments[0].m_nValue);
  return info ? CValue(info->m_sStatusText) : FuncError(kUnknownHandle);
}

void CloseProcesses()
{
  if (g_nLimitRuntime == 0) return;
  bool ended = false;
  for (auto& [handle, info] : g_coOpenFiles) {
    if (info.m_pFile && info.m_nMode == 3) CloseStream(info, ended);
  }
  if (ended) CheckRuntimeNow();
}

void CloseAllOpenFiles()
{
  for (auto& [handle, info] : g_coOpenFiles) {
    if (!info.m_pFile) continue;
    info.m_nStatus = 0;
    bool ended = false;
    CloseStream(info, ended);
    // Ended at the limit: the run fails, whichever road it ends by and
    // whichever message that road gives.
    if (ended) FailRun();
    // No script sees this close: a text of its file lost here is the run's loss.
    const bool written = info.m_nMode == 1 || info.m_nMode == 2;
    if (written && info.m_nStatus != 0) COutput::ReportLostFile(info.m_sName, info.m_sStatusText);
  }
}
