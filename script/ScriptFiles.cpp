#include "script/ScriptFiles.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "foundation/Console.h"
#include "foundation/Output.h"
#include "foundation/Utility.h"

#include "script/Funcs.h"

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

/// Closes the stream. Data still buffered may fail to reach a full disk:
/// that is a failure with the system's text, as is a process whose wait
/// status cannot be had; a process's own exit status is no failure.
void CloseStream(FileInfo& info)
{
  std::FILE* file = info.m_pFile;
  info.m_pFile = nullptr;
  Unshare(info);
  if (info.m_nMode == 3) {
    const int status = pclose(file);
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
  info.m_pFile = std::fopen(info.m_sName.c_str(), modes[info.m_nMode]);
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
  info.m_pFile = popen(info.m_sName.c_str(), "r");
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
  if (info->m_pFile) CloseStream(*info);
  return CValue(0);
}

CValue FReadLine(CExpression*, std::vector<CValue>& arguments)
{
  FileInfo* info = BeginFileOperation(arguments[0]);
  if (!info) return FuncError(kUnknownHandle);
  if (!info->IsOpen()) return CValue("");
  char* buffer = nullptr;
  std::size_t capacity = 0;
  errno = 0;
  const ssize_t length = getline(&buffer, &capacity, info->m_pFile);
  std::string line = length > 0 ? std::string(buffer, static_cast<std::size_t>(length)) : std::string();
  std::free(buffer);
  CutAtNul(line);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  if (length < 0) info->Fail(std::strerror(errno));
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

void CloseAllOpenFiles()
{
  for (auto& [handle, info] : g_coOpenFiles) {
    if (!info.m_pFile) continue;
    info.m_nStatus = 0;
    CloseStream(info);
    // No script sees this close: a text of its file lost here is the run's loss.
    const bool written = info.m_nMode == 1 || info.m_nMode == 2;
    if (written && info.m_nStatus != 0) COutput::ReportLostFile(info.m_sName, info.m_sStatusText);
  }
}
