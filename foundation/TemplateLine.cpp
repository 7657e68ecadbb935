#include "foundation/TemplateLine.h"

#include <cctype>

#include "foundation/ControlBytes.h"
#include "foundation/Utility.h"

namespace {

/// Stands behind a backslash that would end a line.
constexpr const char* kContinuationStop = "|";

/// The internal text's no-break space.
constexpr char kNoBreakSpace = '\xA0';

/// A way a comment line begins, and what the checker drops from its text.
struct CCommentMark {
  std::string_view m_sMark;
  std::string_view m_sDropped;
};

constexpr CCommentMark kCommentMarks[] = {{";", "\\"}, {"//", "\\\""}};

/// A word of the checker's own after a comment mark, and whether it counts
/// only in the head.
struct CCheckerWord {
  std::string_view m_sWord;
  bool m_bHeadOnly;
};

constexpr CCheckerWord kCheckerWords[] = {{"ECHECK", false}, {"OPTION", true}};

/// The first words of a faction's orders, after which the head begins.
constexpr std::string_view kFactionWords[] = {"ERESSEA", "PARTEI"};

/// Reads a line as the checker does: past the characters it drops.
class CCheckerScan {
public:
  CCheckerScan(std::string_view line, std::string_view dropped) : m_sLine(line), m_sDropped(dropped) {}

  /// Goes past the blanks and the dropped characters.
  void SkipBlanks()
  {
    while (m_nAt < m_sLine.size() && (IsCheckerBlank(m_sLine[m_nAt]) || Dropped())) ++m_nAt;
  }
  /// Takes the letters of the text in any case, past the dropped characters
  /// before each.
  bool Take(std::string_view text)
  {
    for (const char letter : text) {
      while (m_nAt < m_sLine.size() && Dropped()) ++m_nAt;
      if (m_nAt == m_sLine.size() || std::toupper(static_cast<unsigned char>(m_sLine[m_nAt])) != letter) return false;
      ++m_nAt;
    }
    return true;
  }
  /// Whether a word ends here.
  bool AtWordEnd() const { return m_nAt == m_sLine.size() || IsCheckerBlank(m_sLine[m_nAt]); }
  std::size_t At() const { return m_nAt; }
  bool AtEnd() const { return m_nAt == m_sLine.size(); }
  /// The rest of the line is empty or a comment.
  bool AtComment() const { return m_nAt == m_sLine.size() || m_sLine[m_nAt] == ';' || m_sLine[m_nAt] == '/'; }

private:
  bool Dropped() const { return m_sDropped.find(m_sLine[m_nAt]) != std::string_view::npos; }

  std::string_view m_sLine;
  std::string_view m_sDropped;
  std::size_t m_nAt = 0;
};

/// A word of the line that a reader of orders would obey: where it stands
/// (npos for none) and what stops it.
struct CReaderWord {
  std::size_t m_nAt;
  const char* m_pcStop;
};

CReaderWord ReaderWordAt(std::string_view line, bool head)
{
  const std::size_t mark = MetaMarkAt(line);
  if (mark != std::string::npos) return {mark, kReportMetaStop};
  return {CheckerWordAt(line, head), kCheckerWordStop};
}

/// What the checker's reading of a line's start found: the place of its
/// word, npos for none; open when the line ends before the reading decided.
struct CStartReading {
  std::size_t m_nAt = std::string::npos;
  bool m_bOpen = false;
};

CStartReading CheckerReading(std::string_view line, bool head)
{
  CStartReading reading;
  for (const CCommentMark& mark : kCommentMarks) {
    CCheckerScan scan(line, mark.m_sDropped);
    scan.SkipBlanks();
    if (!scan.Take(mark.m_sMark)) {
      reading.m_bOpen |= scan.AtEnd();
      continue;
    }
    scan.SkipBlanks();
    for (const CCheckerWord& word : kCheckerWords) {
      if (!head && word.m_bHeadOnly) continue;
      CCheckerScan letters = scan;
      if (letters.Take(word.m_sWord)) return {scan.At(), false};
      reading.m_bOpen |= letters.AtEnd();
    }
  }
  return reading;
}

/// The line ends where the meta-command form may still go on.
bool MetaFormOpen(std::string_view line)
{
  const std::size_t slash = line.find_first_not_of(" \t");
  if (slash == std::string_view::npos) return true;
  if (line.compare(slash, 2, "//") != 0) return line.substr(slash) == "/";
  return line.find_first_not_of(" \t", slash + 2) == std::string_view::npos;
}

/// Whether a line that goes on may still give a reader a word at its start.
bool StartOpen(std::string_view line, bool head)
{
  if (ReaderWordAt(line, head).m_nAt != std::string::npos) return false;
  return MetaFormOpen(line) || CheckerReading(line, head).m_bOpen;
}

/// Whether some reading of a line's start skips the character.
bool IsSkipped(char c) { return IsCheckerBlank(c) || c == '\\' || c == '"'; }

/// Appends the text, each run of skipped characters cut to the first of
/// each character in it: a reading passes a run when it skips all of its
/// characters, and ends there otherwise, so the verdicts stay, and a line
/// of blanks and backslashes costs no more than a short one.
void AppendCompact(std::string& joined, std::string_view text)
{
  std::size_t run = joined.size();
  while (run > 0 && IsSkipped(joined[run - 1])) --run;
  for (const char c : text) {
    if (!IsSkipped(c)) {
      joined += c;
      run = joined.size();
    } else if (joined.find(c, run) == std::string::npos) {
      joined += c;
    }
  }
}

}  // namespace

bool IsCheckerBlank(char c) { return c == ' ' || c == '\t' || c == kNoBreakSpace; }

std::size_t WithoutEndBlanks(std::string_view text)
{
  std::size_t end = text.size();
  while (end > 0 && IsCheckerBlank(text[end - 1])) --end;
  return end;
}

std::size_t CheckerWordAt(std::string_view line, bool head) { return CheckerReading(line, head).m_nAt; }

std::vector<CTextPiece> CTemplateLineGate::Pieces(const std::string& text, std::size_t from, std::size_t to,
                                                  CLineOrigin origin)
{
  const std::size_t end = from + WithoutEndBlanks(std::string_view(text).substr(from, to - from));
  // The checker reads a line that continues another after it, without its indent.
  std::size_t lead = from;
  while (m_bJoining && lead < end && IsCheckerBlank(text[lead])) ++lead;
  const std::string_view own = std::string_view(text).substr(lead, end - lead);
  std::vector<CTextPiece> pieces;
  std::size_t rest = from;
  // Where the start of the line it goes on is settled, no word begins here.
  if (origin.m_bReportText && (!m_bJoining || m_bOpen)) {
    const std::string joined = m_bJoining ? m_sJoined + std::string(own) : std::string();
    CReaderWord word = ReaderWordAt(m_bJoining ? std::string_view(joined) : own, m_bHead);
    const std::size_t before = m_bJoining ? m_sJoined.size() : 0;
    if (word.m_nAt != std::string::npos && word.m_nAt < before) {
      // A word that began on the lines before is broken where this one
      // begins, unless it was whole before: then it was stopped there or is
      // pravlin's own.
      word.m_nAt = ReaderWordAt(m_sJoined, m_bHead).m_nAt == std::string::npos ? before : std::string::npos;
    }
    if (word.m_nAt != std::string::npos) {
      const std::size_t at = lead + word.m_nAt - before;
      AppendShownPieces(text, from, at, pieces);
      pieces.push_back({std::string::npos, 0, word.m_pcStop});
      rest = at;
    }
  }
  AppendShownPieces(text, rest, end, pieces);
  if (end > from && text[end - 1] == '\\' && !origin.m_bContinued) {
    pieces.push_back({std::string::npos, 0, kContinuationStop});
  }
  if (!m_bJoining) Read(own);
  if (origin.m_bContinued && (!m_bJoining || m_bOpen)) {
    if (!m_bJoining) m_sJoined.clear();
    // The blanks of the indent are shown as they are; the continuation's
    // backslash goes.
    const std::string written = Joined(text, pieces);
    std::string_view part = std::string_view(written).substr(lead - from);
    if (part.ends_with('\\')) part.remove_suffix(1);
    AppendCompact(m_sJoined, part);
    m_bOpen = StartOpen(m_sJoined, m_bHead);
  }
  m_bJoining = origin.m_bContinued;
  return pieces;
}

void CTemplateLineGate::Read(std::string_view line)
{
  CCheckerScan scan(line, "");
  scan.SkipBlanks();
  for (const std::string_view word : kFactionWords) {
    CCheckerScan first = scan;
    if (first.Take(word) && first.AtWordEnd()) {
      m_bHead = true;
      return;
    }
  }
  if (!scan.AtComment()) m_bHead = false;
}
