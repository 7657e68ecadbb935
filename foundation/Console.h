#pragma once
// The system's access to the console: writing with the pager of "-more", reading a line.

#include <cstdio>
#include <string>

/// Prints the text on the stream; paged under "-more" (flag 36) when the
/// stream is a console. The text is written as it is, never converted.
/// Held text (HeldText) is written first.
void WriteToConsole(std::FILE* stream, const char* text);

/// The buffer of text held back for the stream, to append to: many texts
/// then go out in one write. Text held for another stream is written first.
/// Held text is written before anything else is written through this
/// writer or read from the console, once HeldTextAdded finds the buffer
/// full, and by ReleaseHeldText; a crash loses it. The stream should be no
/// console, which is to show each text at once.
std::string& HeldText(std::FILE* stream);
/// Call after appending to HeldText: writes a full buffer, or everything
/// while holding is suspended.
void HeldTextAdded();
/// Writes the held text: before the program writes to a standard stream by
/// other means, and where a template ends.
void ReleaseHeldText();
/// While another writer shares a standard stream unseen (a script's file
/// that is standard output under another name, a script's process, which
/// writes its errors to ours), nothing is held: the writes keep their order.
/// The two calls come in pairs and may nest.
void SuspendHolding();
void ResumeHolding();
/// Whether every text written to the stream so far reached it, the held text
/// written first: a failed write marks the stream for good.
bool StreamWritten(std::FILE* stream);
/// Closes the descriptor of standard output, where a file system may report
/// a write it could not complete; false then. Nothing is written after it.
bool CloseStandardOutput();
/// Puts a file that takes no writes (/dev/null, read only) on each standard
/// descriptor that is closed: no file the run opens takes its number, and a
/// text written to the closed stream fails as it would there.
void OccupyClosedStandardDescriptors();
/// Whether the file is the file, pipe or device of standard output or
/// standard error.
bool IsStandardStream(std::FILE* file);
/// The next line of standard input with its line feed, at most 1,022
/// characters; "" at the end of the input. The pager starts a new page.
std::string InputFromConsole();
/// Whether the stream's file is a terminal; /dev/null, files and pipes are none.
bool IsConsole(std::FILE* stream);
/// Whether standard input is a terminal, where someone may answer: "-wait",
/// the pager's pause, "#input" and the debugger read only then.
bool InputIsTerminal();
/// Whether the stream writes a regular file that is still empty.
bool IsEmptyFile(std::FILE* stream);
/// Fills width and height from the terminal on standard error, else on
/// standard output; zero counts leave the old values. True when both are positive.
bool GetConsoleSize(int& width, int& height);
