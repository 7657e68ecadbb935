#include "script/ScriptFiles.h"

// Scripts cannot open files yet, so none is ever left open.
void CloseAllOpenFiles() {}
