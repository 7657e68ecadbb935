#pragma once
#include <string>
#include <vector>

#include "foundation/Utility.h"

/// Writes one line of the template (the line end is added) to the channel
/// "pravlin", whose guard makes it a template line (CTemplateLineGate).
void CommentLine(const std::string& line);

/// Prints the text to the channel "pravlin", wrapped to width with the first
/// prefix (contPrefix when it is empty) before the first line and contPrefix
/// before every further one; at least one line, each as CommentLine writes
/// it. A text that may be report text (reportText) steers no reader of
/// orders on any of its lines (COutput::WriteReportText); the lines after
/// the first are guarded so in any case. The lines of a list end after its
/// entries (CWrapAt::Entries).
void WrapOut(const std::string& contPrefix, const std::string& text, unsigned width, const std::string& firstPrefix,
             bool reportText = true, CWrapAt at = CWrapAt::Blanks);

/// A part of a line's text: words, or a list of entries (CWrapAt::Entries).
struct CLinePart {
  std::string m_sText;
  CWrapAt m_enAt = CWrapAt::Blanks;
};
using CLineParts = std::vector<CLinePart>;

/// WrapOut of a text made of its parts joined: a line ends at a blank of a
/// part of words, and in a list only after the ", " between two entries.
void WrapOut(const std::string& contPrefix, const CLineParts& parts, unsigned width, const std::string& firstPrefix,
             bool reportText = true);

/// printf to the channel "pravlin" without the length limit of one formatted
/// text: for lines that carry a text of the report or of a script.
void PrintfWhole(const char* format, ...) __attribute__((format(printf, 1, 2)));

class CValArray;

/// An output-line array as comment lines: an empty element as an empty line,
/// a ';' element from its third character on after prefix, others left out.
void WriteCommentLines(const CValArray& lines, const std::string& prefix);

/// A header hook's output-line array, each line after indent; a line of
/// report text can make no meta-command (COutput::WriteReportText).
void WriteHeaderLines(const CValArray& lines, const std::string& indent);
