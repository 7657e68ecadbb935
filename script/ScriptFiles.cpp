#include "script/ScriptFiles.h"

std::map<int, FileInfo> g_coOpenFiles;

// Scripts cannot open files yet, so none is ever left open.
void CloseAllOpenFiles() {}
