#pragma once
// A CR file as a sequence of classified lines: block headers, number lines and string lines.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "report/FileSeen.h"

enum LineType { LT_BLOCK = 0, LT_NUMBERS = 1, LT_STRING = 2, LT_NONE = 4 };

/// Reads a CR file line by line; every block reader advances the same stream
/// with PrepareLine and reads the public fields of the current line.
class CReportStream {
public:
  /// Opens the file; a file that cannot be opened leaves the stream at its end
  /// at once.
  explicit CReportStream(const std::string& fileName);
  /// Reads a file a second time from the bytes its first read kept (Keep),
  /// where they are: a file replaced or rewritten since is not what is read.
  /// The bytes outlive the stream. Without kept bytes the stream is at its
  /// end at once, with m_bError: the file is never opened again.
  static CReportStream OfKept(const std::optional<std::string>& kept);
  ~CReportStream();
  CReportStream(const CReportStream&) = delete;
  CReportStream& operator=(const CReportStream&) = delete;

  /// The next raw line; the run of control bytes after its line end is
  /// swallowed. False when nothing is left.
  bool GetLine(std::string& line);
  /// Fetches and classifies the next non-empty line, or sets m_bEOF.
  void PrepareLine();
  /// Every byte read from now on is kept in kept: what is read again later
  /// is what this read saw, whatever the file holds by then (a pipe cannot
  /// be read twice at all).
  void Keep(std::optional<std::string>& kept);
  /// What the read has seen of its file so far; at its end, the whole file.
  CFileSeen Seen() const;
  /// The bytes a read read, read a second time: from kept, where it kept
  /// them (Keep), else from its file where that is still the file seen. A
  /// file replaced, rewritten, gone or no regular one leaves the stream at
  /// its end at once, with m_bError; a pipe is not even opened again.
  static CReportStream Again(const std::optional<std::string>& kept, const std::string& fileName,
                             const CFileSeen& seen);
  /// Two reads delivered the same lines, as both read again (Again) and
  /// read to their ends tell: line ends and blank lines between lines do
  /// not count, every byte of a line and their order do. Where either can
  /// no longer be read as it was, or its first read failed, false.
  static bool SameLines(CReportStream& one, const CFileSeen& oneSeen, CReportStream& other,
                        const CFileSeen& otherSeen);

  /// Size of the read buffer at construction and of each growth step.
  static constexpr std::size_t kBufferSize = 32768;
  /// Longest tag kept; the rest of a longer tag is lost.
  static constexpr std::size_t kMaxTagLength = 256;

  /// No line is left (also when the file could not be opened or read).
  bool m_bEOF = false;
  /// Every line read from now on is converted from UTF-8 before it is classified.
  bool m_bUTF8 = false;
  /// The file could not be opened or a read failed: the lines delivered are
  /// not the whole file. Set together with m_bEOF.
  bool m_bError = false;
  /// The errno of the failed open or read, 0 without one.
  int m_nErrno = 0;
  /// The last line ended with the file, without a line end: the file was
  /// probably cut off.
  bool m_bCutOff = false;
  /// The last line read is a string line without its closing double quote:
  /// the file ends inside a string.
  bool m_bOpenString = false;
  /// Why the file is damaged, null while it is not: a line holds bytes that
  /// no CR line can hold. The stream then ends before that line.
  const char* m_pcDamage = nullptr;
  /// The line that holds them.
  int m_nDamagedLine = 0;
  /// Lines fetched so far, the current one included.
  int m_nLine = 0;
  /// The file as the run names it, for the messages about its lines; empty
  /// for kept bytes read again.
  std::string m_sFileName;
  /// Text of the current line: a view into the read buffer or the kept
  /// bytes (or, for a decoded line, into the stream's copy) until the next
  /// PrepareLine.
  std::string_view m_sLine;
  /// Block name of a header, text of a string line; empty otherwise.
  std::string m_sValue;
  /// Numbers of a header or a number line; empty otherwise.
  std::vector<int> m_coNumbers;
  LineType m_enType = LT_NONE;
  /// The current line as the file holds it where decoding it from UTF-8
  /// lost characters, else empty; valid as m_sLine is.
  std::string_view m_sLostLine;
  /// Text after the ';' of the current line as written, at most
  /// kMaxTagLength bytes: a view into the line, valid as m_sLine is. Nearly
  /// every line has a tag, and a copy of it would cost a copy per line.
  std::string_view m_sTag;

private:
  /// Over the bytes from begin to end, which are all there is: nothing is read.
  CReportStream(const char* begin, const char* end);
  /// The file opened again as Again says.
  CReportStream(const std::string& fileName, const CFileSeen& seen);
  /// Every byte read so far is one the read seen read: kept bytes are, a
  /// file read again is when it is still the file seen and the bytes read
  /// and their sum agree.
  bool ReadAsSeen(const CFileSeen& seen) const;
  /// At its end at once, with m_bError.
  CReportStream();
  /// The next raw line as a view that stays valid until the next call.
  bool NextLine(std::string_view& line);
  /// Moves the unfinished rest to the front of the buffer, grows the buffer
  /// when the rest fills it, and reads more; false at the end of the file or
  /// after a failed read.
  bool Refill();
  /// Skips the line end at m_pcRead and the control bytes after it, across
  /// refills; false when a NUL among them is damage.
  bool SkipLineEndRun();
  /// The line holds bytes that no CR line can hold: the stream ends.
  void Damaged(int line, const char* why);
  void ClassifyString();
  void ClassifyHeader();
  /// Reads numbers from pos up to a ';' or the end of the line and returns
  /// where they stopped; commas separate fields only when commas is set.
  std::size_t ReadNumbers(std::size_t pos, bool commas);
  /// Takes the tag when pos holds the ';' of one.
  void ReadTag(std::size_t pos);

  int m_nFile = -1;
  /// Where the bytes read are kept, null when they are not.
  std::string* m_psKept = nullptr;
  std::vector<char> m_coBuffer;
  /// First byte not yet delivered: in m_coBuffer, or in the kept bytes.
  const char* m_pcRead = nullptr;
  /// End of the bytes read so far.
  const char* m_pcEnd = nullptr;
  /// Nothing more comes from the file: its end or a failed read was seen.
  bool m_bExhausted = false;
  /// The line end run after the line delivered last is still to be skipped.
  bool m_bSkipPending = false;
  /// The current line decoded from UTF-8, when that changed it.
  std::string m_sDecoded;
  /// Bytes read from the file so far and their sum, for Seen.
  std::uint64_t m_nBytesRead = 0;
  std::uint64_t m_nSum = 0;
};

/// Says the warning about a line of a CR file, naming the file and the line
/// as every message about a file's line does: "a.cr(915) : Warnung: ...".
/// With three CRs read, the player can tell which one it is about.
void WarnAboutLine(const std::string& file, int line, const std::string& text);
/// The same about the stream's current line.
inline void WarnAboutLine(const CReportStream& stream, const std::string& text)
{
  WarnAboutLine(stream.m_sFileName, stream.m_nLine, text);
}

/// Whether the reader takes the line for a block header.
inline bool IsHeaderLine(std::string_view line) { return !line.empty() && line[0] >= 'A' && line[0] <= 'Z'; }

/// The text of a string line (one that begins with a double quote) into
/// text: up to its last double quote, or all of it when it has no other,
/// without its escapes. Returns where that quote stands, 0 without one.
std::size_t StringLineText(std::string_view line, std::string& text);
