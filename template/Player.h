#pragma once
// The player of a run: whose units run their meta lines, and which of the
// reports that claim a faction's turn is taken.

#include <string>
#include <vector>

class CEinheit;
class CReport;

/// A text of a unit that runs as script: its text, its line in the CR (0
/// for none) and its place among the unit's orders (-1 for the private
/// description).
struct CScriptLine {
  std::string m_sText;
  int m_nLine;
  int m_nOrder;
  /// The file its messages name.
  std::string m_sFile;
  /// Whether it is a meta line, whose leading "//" only marks it.
  bool m_bMetaLine = true;
};

/// Whether the unit's script lines run in the template of the report, a
/// base report, when player is the player's faction: the report is the
/// player's, the unit one of its faction's own, no traitor, and it stands
/// in the report's own map (not in another report's copy of a region).
bool RunsScripts(const CReport& report, const CEinheit& unit, int player);

/// The unit's texts in the report that run as script, in order: under
/// "-pm" its private description, the unit's one-line script, whose
/// messages name the unit; else its meta lines at their lines of the CR.
std::vector<CScriptLine> ScriptLines(const CReport& report, const CEinheit& unit);

/// The player's faction: the one that "-p" names (named: the only base
/// report is its), else that of the first report read. bases are the reports
/// whose templates are written, in their order; the run is warned once of
/// the other factions among them whose own units' scripts do not run.
int ThePlayer(const std::vector<CReport*>& reports, const std::vector<CReport*>& bases, bool named);

/// Warns of every report of the run that claims the faction and turn of a
/// base report and differs from it: the base report, the first named, is
/// taken.
void WarnOfRivalReports(const std::vector<CReport*>& reports, const std::vector<CReport*>& bases);

/// The message that ends a run in which the player's faction, of its first
/// report read, gets no template: another faction's report is of a newer
/// turn; chosen tells that "-p" chose the faction, so the message does not
/// advise it.
char* NewerTurnMessage(const CReport& first, const std::vector<CReport*>& reports, bool chosen);

/// Where the run holds other reports of the base report's faction: which
/// file and turn its template takes its units, orders and password from.
/// Empty where the base report is the faction's only one.
std::string TakenReportNote(const CReport& base);

/// Gives the player's base report, where the CR gives it no password, that
/// of "-pw", else that of its number, else the options' one without a
/// number. No other faction's template gets these: the player forwards them.
void TakePlayersPassword(CReport& base);

/// Warns, before any template, of a report of the player's faction that
/// gives it another password than the base report (or one where that gives
/// none, or none where it gives one); the template then takes that of
/// "-pw", if given.
void SettlePassword(const std::vector<CReport*>& reports, CReport& base);

/// The server refuses orders without the password: when the player's template
/// goes out without one, a hint names the overlay file pravlin looked in. No
/// hint for a template that is not written ("-cr", "-nv").
void HintAtMissingPassword(const CReport& base);
