#pragma once
// The files that scripts open.

/// Closes every file a script left open: at program exit.
void CloseAllOpenFiles();
