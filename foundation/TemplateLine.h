#pragma once
// What a line of a template may hold, whatever road its text took: no control
// byte (they steer the terminal that shows it), no blank at its end, and no
// backslash at its end either, blanks after it or not, since the server's
// order reader joins the next line, maybe an order, to such a line. Nor may
// report text make a line a meta-command: the server sends every "//" line
// back as the unit's own order, and the next run would run it.
//
// Players run the order checker on every template before they send it, and
// a line it misreads is a wrong verdict on their orders. So report text is
// judged as the checker reads a line:
// - Its blanks are the bytes isspace names and the no-break space. A
//   template line holds the no-break space as the internal 0xA0 in every
//   encoding (written as 0xA0 in Latin-1 and windows-1252, 0xFF in cp850,
//   U+00A0 in UTF-8: the mail acceptor hands the checker UTF-8); of the
//   isspace bytes only space and tab reach a line, the others are shown.
// - Its comment words (ECHECK NOWARN, ECHECK LOHN and the others, compared
//   case-blind on their first letters) count on every line that begins with
//   ';' after blanks, and on every "//" line, whose double quotes and
//   backslashes it drops first; of a ';' line the backslashes go too.
// - After the faction's first line ("ERESSEA" or "PARTEI"), every comment
//   line up to the first order that begins with "; OPTION" or "; ECHECK"
//   gives it command-line options ("-w0" silences it).
// - A line whose last character but blanks is a backslash is joined with
//   the next line that is not empty; the server joins the next line.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/OriginalText.h"

/// What the text of a template line does not say itself.
struct CLineOrigin {
  /// pravlin's own continuation of an order: its backslash at the end stays.
  bool m_bContinued = false;
  /// The line holds report text: it may steer no reader of orders.
  bool m_bReportText = false;
};

/// Stands before the '#' of a meta-command form: no meta-line reader takes
/// "// \#", and the server sends it back as it is.
inline constexpr const char* kReportMetaStop = "\\";
/// Stands before the first word of a comment that the order checker would
/// take as its own: the checker drops backslashes and blanks, not this.
inline constexpr const char* kCheckerWordStop = "'";

/// A blank to the order checker, of the internal text.
bool IsCheckerBlank(char c);

/// The length of the text without the checker's blanks at its end.
std::size_t WithoutEndBlanks(std::string_view text);

/// Where the line gives the order checker a word of its own, read as the
/// checker reads it (a comment word, and in the head an option line): the
/// place of the word's first letter; npos when it gives none.
std::size_t CheckerWordAt(std::string_view line, bool head);

/// The gate of every line of a template channel, which reads the lines in
/// their order as the checker reads them: where the head ends, and which
/// lines pravlin's own continuations join into one.
class CTemplateLineGate {
public:
  /// The pieces that make the template line text[from, to), given without
  /// its line end: its control bytes shown (ShowControlBytes), the blanks at
  /// its end dropped, a backslash then at its end followed by '|' unless the
  /// line is continued, and in a line of report text a meta-command's '#'
  /// behind kReportMetaStop, or the order checker's word behind
  /// kCheckerWordStop, read in the line that the lines it continues make.
  std::vector<CTextPiece> Pieces(const std::string& text, std::size_t from, std::size_t to, CLineOrigin origin);

private:
  /// Learns from a line that begins one of the checker's lines whether the
  /// head goes on after it.
  void Read(std::string_view line);

  /// The line is one of the head's comment lines.
  bool m_bHead = false;
  /// The last line was continued: the next one joins m_sJoined.
  bool m_bJoining = false;
  /// The start of the line the checker reads so far, as written, without
  /// the continuations' backslashes and the indents of the lines they join,
  /// its runs of blanks and of characters the checker drops cut short.
  std::string m_sJoined;
  /// A line that goes on may still give a word at the start of m_sJoined.
  bool m_bOpen = false;
};
