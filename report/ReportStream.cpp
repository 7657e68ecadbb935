#include "report/ReportStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <tuple>

#include "foundation/ByteScan.h"
#include "foundation/CharacterMapper.h"
#include "foundation/Message.h"
#include "foundation/OpenFile.h"
#include "foundation/Utility.h"
#include "foundation/Value.h"

namespace {

// Every test here is byte-wise: the internal text is never read through the locale.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsControl(char c) { return static_cast<unsigned char>(c) <= 0x1F; }

/// No CR line is longer than a value may be; nor is a run of NUL bytes
/// between lines (an endless device is no file).
constexpr std::size_t kLongestRun = static_cast<std::size_t>(CValue::kValueBound);

const char* FindLineEnd(const char* p, const char* end)
{
  // Of the bytes up to '\n' only '\0' and '\n' end a line: a carriage
  // return inside a line is one of its bytes (CR LF ends are cut by CutReturns).
  for (;; ++p) {
    p += FindByteBelow(p, end, '\n' + 1) - p;
    if (p == end || *p == '\n' || *p == '\0') return p;
  }
}

/// The line without the carriage returns before its end: only CR LF is a
/// line end, a lone carriage return stays where it stands.
std::string_view CutReturns(std::string_view line)
{
  while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

/// The longest decimal prefix with an optional sign, saturated to the int
/// range; p moves behind it.
int ReadNumber(const char*& p, const char* end)
{
  constexpr long long kMagnitudeLimit = 2147483648LL;
  bool negative = false;
  if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
  long long magnitude = 0;
  for (; p < end && IsDigit(*p); ++p) magnitude = std::min(magnitude * 10 + (*p - '0'), kMagnitudeLimit);
  return static_cast<int>(negative ? -magnitude : std::min(magnitude, kMagnitudeLimit - 1));
}

/// The bytes as the 8-byte words of the file that they are part of, offset
/// the place of the first one in the file, summed: any cut of the file into
/// pieces gives the same sum, and a byte changed, or moved to another place
/// in its word, changes it. It costs a few instructions per word, where a
/// hash of the bytes cost many: it guards against a file written again
/// unseen, not against a forger, whose bytes are compared.
std::uint64_t SumOfWords(std::uint64_t offset, const char* p, std::size_t size)
{
  auto word = [](const unsigned char* bytes) {
    std::uint64_t value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
  };
  std::uint64_t sum = 0;
  auto partial = [&](std::size_t at, std::size_t count) {
    unsigned char bytes[8] = {};
    std::memcpy(bytes + at, p, count);
    sum += word(bytes);
    p += count;
    size -= count;
  };
  if (const std::size_t at = offset % 8; at != 0) partial(at, std::min(size, 8 - at));
  // Eight words at a time, in four sums of two words each that stay in
  // vector registers where the machine has them.
  using Pair = std::uint64_t __attribute__((vector_size(16)));
  auto pair = [&p](std::size_t at) {
    Pair value;
    std::memcpy(&value, p + at, sizeof value);
    return value;
  };
  Pair first{};
  Pair second{};
  Pair third{};
  Pair fourth{};
  for (; size >= 4 * sizeof(Pair); p += 4 * sizeof(Pair), size -= 4 * sizeof(Pair)) {
    first += pair(0);
    second += pair(16);
    third += pair(32);
    fourth += pair(48);
  }
  const Pair all = first + second + third + fourth;
  sum += all[0] + all[1];
  for (; size >= 8; p += 8, size -= 8) sum += word(reinterpret_cast<const unsigned char*>(p));
  if (size > 0) partial(0, size);
  return sum;
}

/// One regular file, not written to, as two looks at it tell.
bool SameFile(const CFileSeen& one, const CFileSeen& other)
{
  return std::tie(one.m_bRegular, one.m_nDevice, one.m_nInode, one.m_nSize, one.m_nModified, one.m_nChanged) ==
             std::tie(other.m_bRegular, other.m_nDevice, other.m_nInode, other.m_nSize, other.m_nModified,
                      other.m_nChanged) &&
         one.m_bRegular;
}

std::int64_t Nanoseconds(const timespec& time)
{
  return static_cast<std::int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

ssize_t ReadRetrying(int file, char* into, std::size_t size)
{
  ssize_t got;
  do got = ::read(file, into, size);
  while (got < 0 && errno == EINTR);
  return got;
}

}  // namespace

CReportStream::CReportStream(const std::string& fileName) : m_sFileName(fileName)
{
  m_coBuffer.resize(kBufferSize);
  m_pcRead = m_pcEnd = m_coBuffer.data();
  m_nFile = OpenToRead(fileName);
  if (m_nFile < 0) {
    m_bEOF = m_bError = m_bExhausted = true;
    m_nErrno = errno;
  }
}

void WarnAboutLine(const std::string& file, int line, const std::string& text)
{
  ErrorMessage(nullptr, FormatMsg("%s(%d) : Warnung: %s", file.c_str(), line, text.c_str()));
}

CReportStream::CReportStream(const char* begin, const char* end) : m_pcRead(begin), m_pcEnd(end), m_bExhausted(true) {}

CReportStream::CReportStream() : m_bEOF(true), m_bError(true), m_bExhausted(true) {}

CReportStream::CReportStream(const std::string& fileName, const CFileSeen& seen) : CReportStream()
{
  // A file that is no longer the one seen is not read at all: a FIFO put in
  // its place would give its writer's bytes.
  if (!seen.m_bWhole || !seen.m_bRegular) return;
  m_nFile = OpenToRead(fileName);
  if (m_nFile < 0) return;
  if (!SameFile(Seen(), seen)) {
    ::close(m_nFile);
    m_nFile = -1;
    return;
  }
  m_sFileName = fileName;
  m_coBuffer.resize(kBufferSize);
  m_pcRead = m_pcEnd = m_coBuffer.data();
  m_bEOF = m_bError = m_bExhausted = false;
}

CReportStream CReportStream::Again(const std::optional<std::string>& kept, const std::string& fileName,
                                   const CFileSeen& seen)
{
  if (kept) return OfKept(kept);
  return CReportStream(fileName, seen);
}

CFileSeen CReportStream::Seen() const
{
  CFileSeen seen;
  seen.m_bWhole = !m_bError;
  seen.m_nBytes = m_nBytesRead;
  seen.m_nSum = m_nSum;
  struct stat info {};
  if (m_nFile < 0 || fstat(m_nFile, &info) != 0 || !S_ISREG(info.st_mode)) return seen;
  seen.m_bRegular = true;
  seen.m_nDevice = static_cast<std::uint64_t>(info.st_dev);
  seen.m_nInode = static_cast<std::uint64_t>(info.st_ino);
  seen.m_nSize = static_cast<std::int64_t>(info.st_size);
  seen.m_nModified = Nanoseconds(info.st_mtim);
  seen.m_nChanged = Nanoseconds(info.st_ctim);
  return seen;
}

bool CReportStream::ReadAsSeen(const CFileSeen& seen) const
{
  // Kept bytes are those read, all of them when no read failed; a file read
  // again must still be the file seen, read as far with the same sum.
  if (m_nFile < 0) return !m_bError && seen.m_bWhole;
  return Seen() == seen;
}

bool CReportStream::SameLines(CReportStream& one, const CFileSeen& oneSeen, CReportStream& other,
                              const CFileSeen& otherSeen)
{
  for (;;) {
    std::string_view line;
    std::string_view otherLine;
    const bool more = one.NextLine(line);
    if (more != other.NextLine(otherLine) || line != otherLine) return false;
    if (!more) return one.ReadAsSeen(oneSeen) && other.ReadAsSeen(otherSeen);
  }
}

CReportStream CReportStream::OfKept(const std::optional<std::string>& kept)
{
  if (!kept) return CReportStream();
  return CReportStream(kept->data(), kept->data() + kept->size());
}

void CReportStream::Keep(std::optional<std::string>& kept)
{
  if (m_nFile < 0) return;
  m_psKept = &kept.emplace();
  // A regular file's size is known: the copy grows once, not by doubling.
  struct stat info {};
  if (fstat(m_nFile, &info) == 0 && S_ISREG(info.st_mode)) m_psKept->reserve(static_cast<std::size_t>(info.st_size));
}

CReportStream::~CReportStream()
{
  if (m_nFile >= 0) ::close(m_nFile);
}

bool CReportStream::Refill()
{
  if (m_bExhausted) return false;
  const std::size_t pending = static_cast<std::size_t>(m_pcEnd - m_pcRead);
  if (m_pcRead != m_coBuffer.data()) std::memmove(m_coBuffer.data(), m_pcRead, pending);
  if (pending == m_coBuffer.size()) m_coBuffer.resize(m_coBuffer.size() + kBufferSize);
  char* const into = m_coBuffer.data() + pending;
  m_pcRead = m_coBuffer.data();
  m_pcEnd = into;
  const ssize_t got = ReadRetrying(m_nFile, into, m_coBuffer.size() - pending);
  if (got <= 0) {
    m_bExhausted = true;
    m_bError = got < 0;
    if (m_bError) m_nErrno = errno;
    return false;
  }
  if (m_psKept) m_psKept->append(into, static_cast<std::size_t>(got));
  m_nSum += SumOfWords(m_nBytesRead, into, static_cast<std::size_t>(got));
  m_nBytesRead += static_cast<std::uint64_t>(got);
  m_pcEnd += got;
  return true;
}

bool CReportStream::SkipLineEndRun()
{
  // A NUL is no line end a CR is written with: one that more text follows
  // is damage; a tail of them (a download cut where its file was reserved)
  // ends the file as today.
  // Nearly every line ends in one line feed before the next line's text.
  if (m_pcEnd - m_pcRead > 1 && m_pcRead[0] == '\n' && !IsControl(m_pcRead[1])) {
    ++m_pcRead;
    return true;
  }
  const bool nulEnd = m_pcRead < m_pcEnd && *m_pcRead == '\0';
  bool nul = nulEnd;
  std::size_t run = 0;
  do {
    const char* start = m_pcRead;
    while (m_pcRead < m_pcEnd && IsControl(*m_pcRead)) nul |= *m_pcRead++ == '\0';
    run += static_cast<std::size_t>(m_pcRead - start);
    if (nul && run > kLongestRun) break;
  } while (m_pcRead == m_pcEnd && Refill());
  if (!nul || (m_pcRead == m_pcEnd && run <= kLongestRun)) return true;
  Damaged(nulEnd ? m_nLine : m_nLine + 1, "enthaelt ein Nullbyte");
  return false;
}

void CReportStream::Damaged(int line, const char* why)
{
  m_pcDamage = why;
  m_nDamagedLine = line;
  m_bExhausted = true;
}

bool CReportStream::GetLine(std::string& line)
{
  std::string_view view;
  if (!NextLine(view)) return false;
  line.assign(view);
  return true;
}

bool CReportStream::NextLine(std::string_view& line)
{
  // The line end of the line before is skipped only now: a refill there
  // would have moved the bytes its view still shows.
  if (m_bSkipPending) {
    m_bSkipPending = false;
    if (!SkipLineEndRun()) return false;
  }
  std::size_t scanned = 0;
  do {
    const char* end = FindLineEnd(m_pcRead + scanned, m_pcEnd);
    if (end != m_pcEnd) {
      line = CutReturns(std::string_view(m_pcRead, static_cast<std::size_t>(end - m_pcRead)));
      m_pcRead = end;
      m_bSkipPending = true;
      return true;
    }
    scanned = static_cast<std::size_t>(m_pcEnd - m_pcRead);
    if (scanned > kLongestRun) {
      Damaged(m_nLine + 1, "ist laenger als 16 MB");
      return false;
    }
  } while (Refill());
  // A line cut off by a failed read or by damage is not delivered.
  if (m_bError || m_pcDamage || m_pcRead == m_pcEnd) return false;
  m_bCutOff = true;
  // Nothing is read after the end, so the bytes stay where they are.
  line = CutReturns(std::string_view(m_pcRead, static_cast<std::size_t>(m_pcEnd - m_pcRead)));
  m_pcRead = m_pcEnd;
  return true;
}

void CReportStream::PrepareLine()
{
  m_sValue.clear();
  m_sTag = {};
  m_coNumbers.clear();
  m_enType = LT_NONE;
  m_sLostLine = {};
  do {
    if (m_bEOF) return;
    std::string_view line;
    if (!NextLine(line)) {
      m_sLine = {};
      m_bEOF = true;
      return;
    }
    if (m_nLine == 0 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
    // Only a line with a byte above ASCII changes when decoded; it gets a copy.
    if (m_bUTF8 && FindHighByte(line.data(), line.data() + line.size()) != line.data() + line.size()) {
      m_sDecoded.assign(line);
      bool lost = false;
      Utf8toIso885915(m_sDecoded, lost);
      m_sLostLine = lost ? line : std::string_view();
      line = m_sDecoded;
    }
    m_sLine = line;
    ++m_nLine;
  } while (m_sLine.empty());
  m_bOpenString = false;

  const char first = m_sLine[0];
  if (first == '"') {
    ClassifyString();
  } else if (IsHeaderLine(m_sLine)) {
    ClassifyHeader();
  } else if (first == '-' || IsDigit(first)) {
    m_enType = LT_NUMBERS;
    ReadTag(ReadNumbers(0, true));
  }
  if (!m_pcDamage) return;
  // Nothing of a damaged line is read, nor anything after it.
  m_sValue.clear();
  m_coNumbers.clear();
  m_enType = LT_NONE;
  m_sLine = {};
  m_bEOF = true;
}

void CReportStream::ClassifyString()
{
  m_enType = LT_STRING;
  const std::size_t close = StringLineText(m_sLine, m_sValue);
  m_bOpenString = close == 0;
  if (close != 0) ReadTag(close + 1);
}

void CReportStream::ClassifyHeader()
{
  m_enType = LT_BLOCK;
  const char* line = m_sLine.data();
  const std::size_t size = m_sLine.size();
  std::size_t pos = 1;
  while (pos < size && !IsBlank(line[pos]) && line[pos] != ';') ++pos;
  m_sValue.assign(line, pos);
  if (pos == size) return;
  while (pos < size && IsBlank(line[pos])) ++pos;
  if (pos < size && (line[pos] == '-' || IsDigit(line[pos]))) pos = ReadNumbers(pos, false);
  ReadTag(pos);
}

std::size_t CReportStream::ReadNumbers(std::size_t pos, bool commas)
{
  const char* line = m_sLine.data();
  const char* end = line + m_sLine.size();
  auto isSeparator = [commas](char c) { return IsBlank(c) || (commas && c == ','); };
  const char* p = line + pos;
  while (p < end && *p != ';') {
    m_coNumbers.push_back(ReadNumber(p, end));
    while (p < end && *p != ';' && !isSeparator(*p)) ++p;
    while (p < end && isSeparator(*p)) ++p;
  }
  return static_cast<std::size_t>(p - line);
}

void CReportStream::ReadTag(std::size_t pos)
{
  if (pos >= m_sLine.size() || m_sLine[pos] != ';') return;
  // A tag is a word of the game's own: a control byte in one is damage.
  const std::string_view tag = m_sLine.substr(pos + 1);
  // Every byte tested without a branch: this runs for nearly every line.
  bool control = false;
  for (const char c : tag) control |= IsControl(c) || c == '\x7F';
  if (control) {
    Damaged(m_nLine, "enthaelt ein Steuerzeichen in ihrer Feldkennung");
    return;
  }
  m_sTag = tag.substr(0, kMaxTagLength);
}

std::size_t StringLineText(std::string_view line, std::string& text)
{
  const std::size_t close = line.rfind('"');
  const std::size_t textEnd = close == 0 ? line.size() : close;
  text.assign(line.substr(1, textEnd - 1));
  // Most strings hold no escape; only those pay for the copy.
  if (text.find('\\') != std::string::npos) text = DeEscape(text);
  return close;
}
