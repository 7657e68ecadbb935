#pragma once
// printf formatting into a growing text, for the output channels.

#include <cstdarg>
#include <cstddef>
#include <string>

/// Appends the text that vsnprintf makes of the format and arguments to
/// text, cut after at most `most` characters and at its first NUL byte (a
/// "%c" of 0), where the channels' texts end. The conversions the system
/// prints with (d, i, u, s, c and %, with the flags "-+ 0", a width and the
/// lengths l and ll) are formatted here; a format with any other goes to
/// vsnprintf whole. A text of "%s" shows its line ends (ShowInnerLineEnds).
void AppendPrintf(std::string& text, std::size_t most, const char* format, va_list args);
