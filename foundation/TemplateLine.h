#pragma once
// What a line of a template may hold, whatever road its text took: no control
// byte (they steer the terminal that shows it), no blank at its end, and no
// backslash at its end either, blanks after it or not, since the server's
// order reader joins the next line, maybe an order, to such a line. Nor may
// report text make a line a meta-command: the server sends every "//" line
// back as the unit's own order, and the next run would run it.

#include <cstddef>
#include <string>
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

/// The pieces that make the template line text[from, to), given without its
/// line end: its control bytes shown (ShowControlBytes), the blanks and tabs
/// at its end dropped, a backslash then at its end followed by '|' unless
/// the line is continued, and in a line of report text a meta-command's '#'
/// behind kReportMetaStop, or the order checker's word behind kCheckerWordStop.
std::vector<CTextPiece> TemplateLinePieces(const std::string& text, std::size_t from, std::size_t to,
                                           CLineOrigin origin);
