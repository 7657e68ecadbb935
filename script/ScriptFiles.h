#pragma once
// The files that scripts open.

#include <cstdio>
#include <map>
#include <string>

/// A script's file or process handle.
struct FileInfo {
  /// The file name or the command, as the script passed it.
  std::string m_sName;
  /// Empty, or the text of the last failure.
  std::string m_sStatusText;
  /// Null when the open failed or after closing.
  std::FILE* m_pFile = nullptr;
  /// 0 ok, 1 error, -1 end of file reached.
  int m_nStatus = 0;
  /// 0 read, 1 write, 2 append, 3 process.
  int m_nMode = 0;
};

/// The handles by number, counted up from 1 and never reused.
extern std::map<int, FileInfo> g_coOpenFiles;

/// Closes every file a script left open: at program exit.
void CloseAllOpenFiles();
