#pragma once
// Where a faction's template goes: a file named by the pattern of "-o" or by
// the CR's name and the extension of "-ox", else the channel "pravlin" as it
// stands; and the game calendar that names a turn.

#include <string>

class CPravlin;
class CReport;
struct COptions;

/// Month names of the first calendar, by round modulo 12.
extern const char* const pcJahr[12];
/// Month names of the second calendar.
extern const char* const pcJahr2[9];

/// The date of a round in the calendar of its kind ("Zeitalter").
struct CCalendar {
  int m_nYear = 0;
  /// Into pcJahr with kind 1, else into pcJahr2; negative before round 184
  /// in the second calendar.
  int m_nMonthIndex = 0;
  int m_nMonthNumber = 0;
  int m_nWeek = 0;

  CCalendar(int round, int kind);
  /// The month's name; a month before the second calendar began is named
  /// as the month that many months before its first.
  const char* MonthName(int kind) const;
};

/// The template file name from the "-o" pattern.
std::string PatternFileName(const std::string& pattern, int faction, const CReport& base);

/// Whether the options send every faction's template into one file or
/// stream: standard output, or a "-o" pattern without "@p" and "@P".
bool SharesOneOutput(const COptions& options);

/// Writes the faction's template where the options send it; false when the
/// faction got none, with the message that says why.
bool WriteFactionTemplate(CPravlin& writer, COptions& options, CReport& base, CReport* previous);
