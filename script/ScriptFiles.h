#pragma once
// The files and process pipes that scripts open, by handle number, and the
// value files written and read through them.

#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "foundation/Value.h"

class CExpression;

/// One handle. Other writers (the table dump of the interpreter) may write
/// to m_pFile while it is not null; the entry itself belongs to this table.
struct FileInfo {
  /// The file name or the command, as the script gave it.
  std::string m_sName;
  /// Empty, or the text of the last failure; the wait status after closing a process.
  std::string m_sStatusText;
  /// Null when the open failed or after closing.
  std::FILE* m_pFile = nullptr;
  /// 0 ok, 1 error, -1 end of file reached.
  int m_nStatus = 0;
  /// 0 read, 1 write, 2 append, 3 process; a refused mode is kept too.
  int m_nMode = 0;
  /// Shares a standard stream (a process, or a file that is one under
  /// another name): while it is open, the template is not held back.
  bool m_bShared = false;
  /// The process of mode 3 while it has not been waited for; under a
  /// run-time limit it leads a process group of its own, which the limit ends.
  pid_t m_nProcess = 0;
  /// Bytes read since the clock was last looked at.
  std::size_t m_nUnclocked = 0;
  /// Bytes that read() passed over since it last took one (a tag, a byte of
  /// a text): a run of them is bounded as a value, so that a device without
  /// end (/dev/zero) ends there as in readline.
  std::int64_t m_nPassedBytes = 0;

  /// Status 1 with the text.
  void Fail(std::string text);
  /// Whether there is a stream; else the failure "Datei ist nicht geoeffnet!".
  bool IsOpen();
  /// The next byte of the stream, EOF at its end or at a failure. A
  /// process's output is waited for no longer than the run-time limit
  /// allows, and the limit is looked at as the bytes come.
  int NextByte();
};

/// Every handle given out in the run; numbers are never reused or removed.
extern std::map<int, FileInfo> g_coOpenFiles;
/// The last handle number given out; the first is 1.
extern int g_nHandleCount;

/// The entry of the handle, null when no open or system gave it.
FileInfo* FindFileInfo(int handle);
/// The same for an operation on the handle argument: a found entry starts
/// with status 0 and an empty status text.
FileInfo* BeginFileOperation(const CValue& handle);

/// open(name, mode): a new handle on the file.
CValue FOpen(CExpression* expression, std::vector<CValue>& arguments);
/// system(command): a new handle on the command's standard output.
CValue FSystem(CExpression* expression, std::vector<CValue>& arguments);
/// close(handle): 0; a process leaves its wait status as status text.
CValue FClose(CExpression* expression, std::vector<CValue>& arguments);
/// readline(handle): the next line without its line end.
CValue FReadLine(CExpression* expression, std::vector<CValue>& arguments);
/// writeline(handle, text): the text's length + 1, or 0 after a failure.
CValue FWriteLine(CExpression* expression, std::vector<CValue>& arguments);
/// status(handle): 0 ok, 1 error, -1 end of file.
CValue FStatus(CExpression* expression, std::vector<CValue>& arguments);
/// statustext(handle): the text of the last failure.
CValue FStatusText(CExpression* expression, std::vector<CValue>& arguments);
/// write(handle, value): 1 when written, 0 on a write error.
CValue FWriteValue(CExpression* expression, std::vector<CValue>& arguments);
/// read(handle): the next value of a value file.
CValue FReadValue(CExpression* expression, std::vector<CValue>& arguments);

/// The scripts are done: under a run-time limit their processes are closed
/// and waited for, no longer than the limit allows (CTimeoutException, with
/// the processes ended). Without a limit the end of the run waits for them.
void CloseProcesses();
/// Closes every file a script left open, at the end of the run; a file
/// written that did not get all of its text is reported as lost. A process
/// still running when the run-time limit has passed is ended.
void CloseAllOpenFiles();
