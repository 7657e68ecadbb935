#include "template/Player.h"

#include <filesystem>
#include <string>
#include <utility>

#include "foundation/Flags.h"
#include "foundation/Message.h"
#include "foundation/Numbers.h"
#include "foundation/Utility.h"
#include "foundation/Value.h"
#include "report/Einheit.h"
#include "report/Report.h"
#include "report/ReportStream.h"
#include "report/World.h"

namespace {

/// The first report read that is a faction's own.
const CReport* FirstOwnReport(const std::vector<CReport*>& reports)
{
  for (const CReport* report : reports)
    if (report->m_nPartei > 0) return report;
  return nullptr;
}

std::string FactionOf(const CReport& report) { return itoan(report.m_nPartei, report.m_nPBase); }

/// An own unit of the report has a script that its template would run
/// were its faction the player's.
bool HasOwnScripts(const CReport& report)
{
  for (const auto& [number, unit] : report.m_coEinheiten)
    if (RunsScripts(report, *unit, report.m_nPartei) && !ScriptLines(report, *unit).empty()) return true;
  return false;
}

/// The two reports were read from the same lines, as their bytes read
/// again tell. Only two reports of one faction and turn are compared, so no
/// read pays for it. Where the bytes read can no longer be had (a pipe's,
/// a file's changed or gone since), the reports count as different: the
/// warning is then one too many, never one too few that lets a report pass
/// as the player's.
bool SameLines(const CReport& one, const CReport& other)
{
  CReportStream oneAgain = CReportStream::Again(one.m_oKeptInput, one.m_sFileName, one.m_oSeen);
  CReportStream otherAgain = CReportStream::Again(other.m_oKeptInput, other.m_sFileName, other.m_oSeen);
  return CReportStream::SameLines(oneAgain, one.m_oSeen, otherAgain, other.m_oSeen);
}

/// What the report's own password is to that of the base report, in a warning.
const char* PasswordWord(const CReport& report, const CReport& base)
{
  if (report.m_sReportPasswort.empty()) return "keines";
  return &report == &base || base.m_sReportPasswort.empty() ? "eines" : "ein anderes";
}

}  // namespace

bool RunsScripts(const CReport& report, const CEinheit& unit, int player)
{
  return report.m_nPartei == player && unit.m_nPartei == report.m_nPartei && unit.m_nVerraeter == 0 &&
         unit.GetReport() == &report;
}

std::vector<CScriptLine> ScriptLines(const CReport& report, const CEinheit& unit)
{
  std::vector<CScriptLine> lines;
  if (HasFlag(kFlagPrivateScripts)) {
    const std::string file = report.m_sFileName + ", Einheit " + itoan(unit.m_nNummer, report.m_nEBase) + ", privat";
    // The description is a program of its own: "//" marks a meta line only
    // before a meta-command, and else opens a comment, as in a script file.
    if (!unit.m_sPrivat.empty()) lines.push_back({unit.m_sPrivat, 1, -1, file, IsMetaCommand(unit.m_sPrivat.Get())});
    return lines;
  }
  for (int i = 0; i < unit.m_coCommands.Get().Size(); ++i) {
    std::string text = unit.m_coCommands.Get().GetAt(CValue(i)).AsString(true);
    if (!IsMetaCommand(text)) continue;
    const int line = i < static_cast<int>(unit.m_coCommandLines.size()) ? unit.m_coCommandLines[i] : 0;
    lines.push_back({std::move(text), line, i, report.m_sFileName});
  }
  return lines;
}

int ThePlayer(const std::vector<CReport*>& reports, const std::vector<CReport*>& bases, bool named)
{
  const CReport* player = named && !bases.empty() ? bases.front() : FirstOwnReport(reports);
  if (!player) return 0;
  std::string others;
  int count = 0;
  for (const CReport* base : bases) {
    if (base->m_nPartei == player->m_nPartei || !HasOwnScripts(*base)) continue;
    others += (count++ == 0 ? "" : ", ") + FactionOf(*base);
  }
  if (count > 0) {
    ErrorMessage(nullptr, FormatMsg("Warnung: Spieler ist Partei %s, die des ersten CRs ('-p' waehlt eine andere); "
                                    "die Metabefehle der Partei%s %s laufen nicht.",
                                    FactionOf(*player).c_str(), count == 1 ? "" : "en", others.c_str()));
  }
  return player->m_nPartei;
}

void WarnOfRivalReports(const std::vector<CReport*>& reports, const std::vector<CReport*>& bases)
{
  for (const CReport* base : bases) {
    for (const CReport* report : reports) {
      if (report == base || report->m_nPartei != base->m_nPartei || report->m_nRunde != base->m_nRunde) continue;
      if (SameLines(*base, *report)) continue;
      ErrorMessage(nullptr, FormatMsg("Warnung: '%s' und '%s' sind verschiedene Reports der Partei %s aus Runde %d; "
                                      "genommen wird '%s'.",
                                      base->m_sFileName.c_str(), report->m_sFileName.c_str(),
                                      FactionOf(*base).c_str(), base->m_nRunde, base->m_sFileName.c_str()));
    }
  }
}

char* NewerTurnMessage(const CReport& first, const std::vector<CReport*>& reports, bool chosen)
{
  // Only a report of a faction of its own sets the newest turn.
  const CReport* newest = &first;
  for (const CReport* report : reports)
    if (report->m_nPartei > 0 && report->m_nRunde > newest->m_nRunde) newest = report;
  // Advice to choose with "-p" is none to a run that chose.
  const char* advice = chosen ? "" : "; '-p' waehlt die Partei, deren Zugpravlin geschrieben wird";
  return FormatMsg("FEHLER: Partei %s aus '%s' (Runde %d) bekommt keinen Zugpravlin, denn '%s' der Partei %s ist aus "
                   "der neueren Runde %d%s!\n",
                   FactionOf(first).c_str(), first.m_sFileName.c_str(), first.m_nRunde, newest->m_sFileName.c_str(),
                   FactionOf(*newest).c_str(), newest->m_nRunde, advice);
}

std::string TakenReportNote(const CReport& base)
{
  for (const CReport* report : World().m_cpoReports) {
    if (report == &base || report->m_nPartei != base.m_nPartei) continue;
    return "Einheiten, Befehle und Passwort der Partei " + FactionOf(base) + " aus '" + base.m_sFileName +
           "' (Runde " + ToString(base.m_nRunde) + ")";
  }
  return "";
}

void TakePlayersPassword(CReport& base)
{
  if (!base.m_sReportPasswort.empty()) return;
  if (!CReport::m_sDefaultPassword.empty()) {
    base.m_sPasswort = CReport::m_sDefaultPassword;
  } else if (base.m_sPasswort.empty()) {
    base.m_sPasswort = base.m_sPlayersPasswort;
  }
}

// A hint, not a warning: a player may well add the password to the file he
// sends.
void HintAtMissingPassword(const CReport& base)
{
  if (!base.m_sPasswort.empty() || HasFlag(kFlagRewriteCR) || HasFlag(kFlagNoTemplate)) return;
  const std::string faction = itoan(base.m_nPartei, base.m_nPBase);
  const std::string& file = base.m_sPasswortDatei;
  std::error_code error;
  std::string where;
  if (base.m_bPasswortDateiGelesen) {
    where = ", und in '" + file + "' steht im Kapitel [Options] weder 'Passwort" + faction + "=' noch 'Passwort='";
  } else if (std::filesystem::exists(file, error)) {
    where = ", und die Datei '" + file + "', in deren Kapitel [Options] es stehen kann, konnte nicht gelesen werden";
  } else if (!file.empty()) {
    where = ", und die Datei '" + file + "', in deren Kapitel [Options] es als 'Passwort" + faction +
            "=' oder 'Passwort=' stehen kann, gibt es nicht";
  }
  ErrorMessage(nullptr, FormatMsg("Hinweis: Der Zugpravlin der Partei %s geht ohne Passwort hinaus: der Report nennt "
                                  "keines, '-pw' auch nicht%s.", faction.c_str(), where.c_str()));
}

void SettlePassword(const std::vector<CReport*>& reports, CReport& base)
{
  for (const CReport* report : reports) {
    if (report->m_nPartei != base.m_nPartei || report->m_sReportPasswort == base.m_sReportPasswort) continue;
    const bool given = !CReport::m_sDefaultPassword.empty();
    ErrorMessage(nullptr, FormatMsg("Warnung: Die Reports der Partei %s sind beim Passwort uneins: '%s' (Runde %d) "
                                    "hat %s, '%s' (Runde %d) %s; genommen wird das %s.",
                                    FactionOf(base).c_str(), base.m_sFileName.c_str(), base.m_nRunde,
                                    PasswordWord(base, base), report->m_sFileName.c_str(), report->m_nRunde,
                                    PasswordWord(*report, base), given ? "von '-pw'" : "der neuesten Runde"));
    if (given) base.m_sPasswort = CReport::m_sDefaultPassword;
    return;
  }
}
