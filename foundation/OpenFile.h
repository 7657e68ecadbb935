#pragma once
// Every file the run reads or writes is opened here, without waiting: a FIFO
// or pipe whose other end nobody holds would block the run for ever, so it is
// refused; one whose other end is open is read or written as any file.

#include <cerrno>
#include <cstdio>
#include <string>

/// errno of an input that is a FIFO or pipe without a writer (and with
/// nothing left in it).
inline constexpr int kNoWriter = ENODATA;
/// errno of an output that is a FIFO without a reader, as the system says it.
inline constexpr int kNoReader = ENXIO;
/// errno of a socket in the place of a file, which no open reads or writes.
inline constexpr int kSocket = ESOCKTNOSUPPORT;
/// errno of a device that is not there to open: a terminal without its
/// line, /dev/tty in a run without a terminal.
inline constexpr int kDeviceAway = ENODEV;

/// Opens the file to read; -1 with errno when it cannot be opened or is a
/// pipe without a writer (kNoWriter), a socket (kSocket) or a device that is
/// not there (kDeviceAway). The descriptor blocks as any file's,
/// unless waitless: then a pipe's read that would wait fails with EAGAIN,
/// for a reader that waits with the run-time limit in view.
int OpenToRead(const std::string& path, bool waitless = false);
/// Opens the file to write with the open flags (O_TRUNC or O_APPEND, O_CREAT)
/// and, for a new file, the mode; -1 with errno when it cannot be opened or
/// is a FIFO without a reader (kNoReader), a socket or a device not there. The descriptor blocks as any file's.
int OpenToWrite(const std::string& path, int flags, int mode = 0666);
/// A stream of OpenToRead, or of OpenToWrite emptying the file or, with
/// append, adding to it; null with errno.
std::FILE* OpenStream(const std::string& path, const char* mode, bool waitless = false);
/// The whole file into text; false with errno when it cannot be opened or
/// read, or when it holds more than a value may (EFBIG): an endless device
/// such as /dev/zero ends there.
bool ReadWhole(const std::string& path, std::string& text);
/// Why an open or read failed, for the messages: the system's text, a pipe
/// without its other end and a file past the bound said as such.
const char* OpenFailure(int error);
