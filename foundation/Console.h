#pragma once
// The system's access to the console: writing with the pager of "-more", reading a line.

#include <cstdio>
#include <string>

/// Prints the text on the stream; paged under "-more" (flag 36) when the
/// stream is a console. The text is written as it is, never converted.
void WriteToConsole(std::FILE* stream, const char* text);
/// The next line of standard input with its line feed, at most 1,022
/// characters; "" at the end of the input. The pager starts a new page.
std::string InputFromConsole();
/// Whether the stream's file is a character device.
bool IsConsole(std::FILE* stream);
/// Fills width and height from the terminal on standard error, else on
/// standard output; zero counts leave the old values. True when both are positive.
bool GetConsoleSize(int& width, int& height);
