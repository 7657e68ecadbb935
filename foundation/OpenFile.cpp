#include "foundation/OpenFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "foundation/Value.h"

namespace {

/// Whether a writer holds the pipe open or something is left in it. tee
/// copies from the pipe without taking anything out of it: 0 is its end (no
/// writer, nothing left), EAGAIN a writer that has not written yet. Where the
/// question cannot be asked, the pipe is read as before.
bool MayGiveBytes(int pipe)
{
  int scratch[2];
  if (pipe2(scratch, O_CLOEXEC | O_NONBLOCK) != 0) return true;
  const ssize_t copied = tee(pipe, scratch[1], 1, SPLICE_F_NONBLOCK);
  close(scratch[0]);
  close(scratch[1]);
  return copied != 0;
}

void Blocking(int file)
{
  const int flags = fcntl(file, F_GETFL);
  if (flags >= 0) fcntl(file, F_SETFL, flags & ~O_NONBLOCK);
}

/// The system says ENXIO for a FIFO without a reader, a socket and a device
/// that is not there alike: errno says which it is.
void TellNoSuchDevice(const std::string& path)
{
  struct stat info {};
  if (errno != ENXIO || stat(path.c_str(), &info) != 0) return;
  if (S_ISSOCK(info.st_mode)) errno = kSocket;
  if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) errno = kDeviceAway;
}

/// Closes the file and keeps the errno of the failure before.
void CloseKeeping(int file)
{
  const int error = errno;
  close(file);
  errno = error;
}

}  // namespace

int OpenToRead(const std::string& path, bool waitless)
{
  // Without O_NONBLOCK the open of a FIFO waits for a writer.
  const int file = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (file < 0) {
    TellNoSuchDevice(path);
    return -1;
  }
  struct stat info {};
  if (fstat(file, &info) == 0 && S_ISFIFO(info.st_mode) && !MayGiveBytes(file)) {
    close(file);
    errno = kNoWriter;
    return -1;
  }
  if (!waitless) Blocking(file);
  return file;
}

int OpenToWrite(const std::string& path, int flags, int mode)
{
  // A FIFO without a reader fails at once with ENXIO, where a plain open waits.
  const int file = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | flags, mode);
  if (file >= 0) Blocking(file);
  if (file < 0) TellNoSuchDevice(path);
  return file;
}

std::FILE* OpenStream(const std::string& path, const char* mode, bool waitless)
{
  const bool reads = mode[0] == 'r';
  const int file = reads ? OpenToRead(path, waitless) : OpenToWrite(path, O_CREAT | (mode[0] == 'a' ? O_APPEND : O_TRUNC));
  if (file < 0) return nullptr;
  std::FILE* stream = fdopen(file, mode);
  if (!stream) CloseKeeping(file);
  return stream;
}

bool ReadWhole(const std::string& path, std::string& text)
{
  text.clear();
  const int file = OpenToRead(path);
  if (file < 0) return false;
  // A regular file says its size: one past the bound (a sparse giant) is
  // refused at once, not after reading it.
  struct stat info {};
  if (fstat(file, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > CValue::kValueBound) {
    close(file);
    errno = EFBIG;
    return false;
  }
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(file, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      CloseKeeping(file);
      return got == 0;
    }
    if (static_cast<std::int64_t>(text.size()) + got > CValue::kValueBound) {
      close(file);
      text.clear();
      errno = EFBIG;
      return false;
    }
    text.append(buffer, static_cast<std::size_t>(got));
  }
}

const char* OpenFailure(int error)
{
  switch (error) {
    case kNoWriter:
      return "eine Pipe, in die niemand schreibt";
    case kNoReader:
      return "eine Pipe, aus der niemand liest";
    case EFBIG:
      return "mehr als 16 MB";
    case kSocket:
      return "ein Socket, keine Datei";
    case kDeviceAway:
      return "ein Geraet, das nicht bereitsteht (etwa /dev/tty ohne Terminal)";
    default:
      return std::strerror(error);
  }
}
