#pragma once
// The usage text of the program.

/// Writes the usage text to "stdout", or to "stderr" under "-e", and a line feed to "trace".
void PrintUsage();
