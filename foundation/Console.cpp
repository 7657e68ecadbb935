#include "foundation/Console.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>

#include "foundation/Flags.h"
#include "foundation/RunState.h"

namespace {

constexpr int kDefaultWidth = 80;
constexpr int kDefaultHeight = 25;
constexpr int kFewestPagedRows = 6;
constexpr int kTabWidth = 8;
constexpr std::size_t kLineBufferSize = 512;
constexpr int kInputBufferSize = 1024;
constexpr const char* kPrompt = "[Weiter mit der Eingabetaste]";
/// Held text is written in pieces of about this size (a pipe's capacity).
constexpr std::size_t kHeldPiece = 64 * 1024;

// Whether each stream written to is a console, found at its first write.
std::map<std::FILE*, bool> _bStreamMap;
// Lines printed by the pager since the last pause or console input.
int _nLineCount = 0;
char pcBuffer[kInputBufferSize];

// The text held back for one stream, and the count of open suspensions.
std::FILE* pHeldStream = nullptr;
std::string sHeldText;
int nHoldingSuspended = 0;

// Reads one line into pcBuffer; false at the end of the input.
bool ReadLine() { return std::fgets(pcBuffer, kInputBufferSize - 1, stdin) != nullptr; }

bool IsCachedConsole(std::FILE* stream)
{
  auto found = _bStreamMap.find(stream);
  if (found == _bStreamMap.end()) found = _bStreamMap.emplace(stream, IsConsole(stream)).first;
  return found->second;
}

// Breaks the text into lines of the console's width, counts them and pauses
// after a screenful. Its column, size and buffer are shared by all streams
// and kept between calls, so a text continues the line of the one before.
class Pager {
public:
  void Write(std::FILE* stream, const char* text)
  {
    m_pStream = stream;
    if (_nLineCount == 0 && !GetConsoleSize(m_nWidth, m_nHeight)) {
      m_nWidth = kDefaultWidth;
      m_nHeight = kDefaultHeight;
    }
    for (; *text; ++text) Take(*text);
    Print("");
  }

private:
  void Take(char c)
  {
    switch (c) {
      case '\n': return EndLine("\n");
      case '\f': return;
      case '\r':
        Add(c);
        Print("");
        m_nPos = 0;
        return;
      case '\t': return Tab();
      default:
        Add(c);
        if (++m_nPos >= m_nWidth) EndLine("");
    }
  }

  // Blanks up to the next stop; those beyond the width begin the next line.
  void Tab()
  {
    const int stop = (m_nPos / kTabWidth + 1) * kTabWidth;
    if (stop < m_nWidth) return Blanks(stop - m_nPos);
    Blanks(m_nWidth - m_nPos);
    EndLine("\n");
    Blanks(stop - m_nWidth);
  }

  void Blanks(int count)
  {
    for (int i = 0; i < count; ++i) Add(' ');
    m_nPos += count;
  }

  // The buffer is only a buffer: when full it is printed, the line goes on.
  void Add(char c)
  {
    if (m_nUsed == kLineBufferSize - 1) Print("");
    m_pcBuff[m_nUsed++] = c;
  }

  void Print(const char* end)
  {
    std::fwrite(m_pcBuff, 1, m_nUsed, m_pStream);
    std::fputs(end, m_pStream);
    m_nUsed = 0;
  }

  // Prints the line with the end given (none where the terminal wraps by itself).
  void EndLine(const char* end)
  {
    Print(end);
    m_nPos = 0;
    if (++_nLineCount >= m_nHeight - 1 && m_nHeight >= kFewestPagedRows) Pause();
  }

  // Only a terminal answers: without one the pages run on.
  void Pause()
  {
    if (!InputIsTerminal()) return;
    std::fputs(kPrompt, m_pStream);
    std::fflush(m_pStream);
    ReadLine();
    _nLineCount = 0;
  }

  std::FILE* m_pStream = nullptr;
  int m_nPos = 0;
  int m_nWidth = 0;
  int m_nHeight = 0;
  char m_pcBuff[kLineBufferSize];
  std::size_t m_nUsed = 0;
};

Pager oPager;

// What the writer holds, pages and knows of the streams belongs to the run:
// the held text goes out, and the next run starts a page of its own.
[[maybe_unused]] const bool kRunStateKept =
    RegisterRunState(ReleaseHeldText) &&
    KeepRunState(_bStreamMap, _nLineCount, pHeldStream, nHoldingSuspended, oPager);

}  // namespace

void WriteToConsole(std::FILE* stream, const char* text)
{
  ReleaseHeldText();
  if (HasFlag(kFlagMore) && IsCachedConsole(stream)) {
    oPager.Write(stream, text);
  } else {
    std::fputs(text, stream);
  }
}

std::string& HeldText(std::FILE* stream)
{
  if (stream != pHeldStream) {
    ReleaseHeldText();
    pHeldStream = stream;
  }
  return sHeldText;
}

void HeldTextAdded()
{
  if (sHeldText.size() >= kHeldPiece || nHoldingSuspended > 0) ReleaseHeldText();
}

void ReleaseHeldText()
{
  if (sHeldText.empty()) return;
  std::fwrite(sHeldText.data(), 1, sHeldText.size(), pHeldStream);
  std::fflush(pHeldStream);  // a no-op on the unbuffered standard streams
  sHeldText.clear();
}

void SuspendHolding()
{
  ReleaseHeldText();
  ++nHoldingSuspended;
}

void ResumeHolding()
{
  if (nHoldingSuspended > 0) --nHoldingSuspended;
}

bool StreamWritten(std::FILE* stream)
{
  ReleaseHeldText();
  return std::fflush(stream) == 0 && !std::ferror(stream);
}

bool CloseStandardOutput() { return close(STDOUT_FILENO) == 0 || errno == EINTR; }

void OccupyClosedStandardDescriptors()
{
  for (const int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free number: this one, as the lower ones are taken by now.
    const int stand = open("/dev/null", O_RDONLY);
    if (stand >= 0 && stand != descriptor) {
      dup2(stand, descriptor);
      close(stand);
    }
  }
}

bool IsStandardStream(std::FILE* file)
{
  struct stat info;
  if (fstat(fileno(file), &info) != 0) return false;
  for (int descriptor : {STDOUT_FILENO, STDERR_FILENO}) {
    struct stat standard;
    if (fstat(descriptor, &standard) == 0 && standard.st_dev == info.st_dev && standard.st_ino == info.st_ino) return true;
  }
  return false;
}

std::string InputFromConsole()
{
  ReleaseHeldText();  // what was written so far shows before the answer is awaited
  _nLineCount = 0;
  return ReadLine() ? pcBuffer : "";
}

bool IsConsole(std::FILE* stream) { return isatty(fileno(stream)) == 1; }

bool InputIsTerminal() { return isatty(STDIN_FILENO) == 1; }

bool IsEmptyFile(std::FILE* stream)
{
  std::fflush(stream);
  struct stat info;
  return fstat(fileno(stream), &info) == 0 && S_ISREG(info.st_mode) && info.st_size == 0;
}

bool GetConsoleSize(int& width, int& height)
{
  std::FILE* terminal = IsConsole(stderr) ? stderr : IsConsole(stdout) ? stdout : nullptr;
  if (!terminal) return false;
  winsize size{};
  if (ioctl(fileno(terminal), TIOCGWINSZ, &size) == 0) {
    if (size.ws_row) height = size.ws_row;
    if (size.ws_col) width = size.ws_col;
  }
  return width > 0 && height > 0;
}
