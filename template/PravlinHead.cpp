// The template writer's preparation and the head of the template: the order
// line, the checker hint, the banner, the command line, the turn and the
// faction's standing.

#include <memory>

#include "foundation/Flags.h"
#include "foundation/Message.h"
#include "foundation/Numbers.h"
#include "foundation/Output.h"
#include "foundation/Utility.h"
#include "report/Einheit.h"
#include "report/Message.h"
#include "report/Report.h"
#include "script/CurrentObjects.h"
#include "template/Driver.h"
#include "template/Options.h"
#include "template/Player.h"
#include "template/Pravlin.h"
#include "template/TemplateFileName.h"
#include "template/Version.h"
#include "template/WrapOut.h"

namespace {

/// Persons and units of the faction in the report; wide, so that their sums
/// and changes are printed whole.
struct CStanding {
  // Persons and units are counted from the report's units. The two hero figures come from a
  // faction block and stay 0 when the report has no such block.
  long long m_nPersonen = 0;
  int m_nEinheiten = 0;
  long long m_nHelden = 0;
  long long m_nMaxHelden = 0;

  // The two halves use different keys: units are matched against the faction passed in, while the
  // heroes are read from the block of the report's own faction, whichever number is passed.
  CStanding(const CReport& report, int faction)
  {
    for (const auto& [number, unit] : report.m_coEinheiten) {
      if (unit->m_nPartei != faction) continue;
      ++m_nEinheiten;
      m_nPersonen += unit->m_nAnzahl;
    }
    auto block = report.m_coParteien.find(report.m_nPartei);
    // Without the block m_nMaxHelden stays 0, and Standing then prints its lines without heroes.
    if (block == report.m_coParteien.end()) return;
    m_nHelden = block->second->GetValue("heroes", CValue(0)).m_nValue;
    m_nMaxHelden = block->second->GetValue("max_heroes", CValue(0)).m_nValue;
  }
};

// The points as a percentage of the average: 1500 points against an average of 1200 give 125.0.
// The factor 100.0 makes the whole expression floating point. Nothing here checks the average, so
// callers must rule out 0 first.
double Percent(const CReport& report) { return report.m_nPunkte * 100.0 / report.m_nPunkteDurchschnitt; }

bool IsGame(const CReport& report, const char* game) { return IsEqual(report.m_sSpiel, game); }

// The faction number is written in the report's own number base, m_nPBase, not always in decimal.
void OrderLine(const CReport& report)
{
  // An order: the password as the report holds it (the channel's guard shows its control bytes).
  COutput::TWrite(kTemplateTarget, std::string(IsGame(report, "eressea") ? "ERESSEA " : "PARTEI ") +
                                 itoan(report.m_nPartei, report.m_nPBase) + " \"" + report.m_sPasswort + "\"\n");
  // Only these four games get the checker hint, which hands over the report's recruiting cost as
  // the value of -r. In other games the order line stands alone.
  if (IsGame(report, "eressea") || IsGame(report, "empiria") || IsGame(report, "vinyambar i") ||
      IsGame(report, "vinyambar ii")) {
    COutput::TPrintf(kTemplateTarget, "\n ; ECHECK -l -w4 -r%d\n", report.m_nRekrutierungskosten);
  }
}

void Banner()
{
  // __DATE__ and __TIME__ are fixed when this source is compiled, so they change only when it is
  // compiled again, not from run to run.
  COutput::TPrintf(kTemplateTarget, "\n ; %s [Build %d]\n ; [%s %s]\n", kProductVersion, kBuildNumber, __DATE__, __TIME__);
  WrapOut(" ;         ", g_sCmdOptions, static_cast<unsigned>(g_nLineSize), " ; ");
}

void VersionChange(const CReport& report, const CReport* previous, bool progress)
{
  // Without an earlier report there is nothing to compare, and equal versions need no warning.
  if (!previous || previous->m_nVersion == report.m_nVersion) return;
  const std::string text = "Achtung: CR-Versionswechsel von V" + ToString(previous->m_nVersion) + " auf V" +
                           ToString(report.m_nVersion) + "!";
  COutput::TPrintf(kTemplateTarget, " ; %s\n", text.c_str());
  if (progress) TraceMessage(FormatMsg("%s\n", text.c_str()));
}

/// The file and turn the player's units come from, where the run has others.
void TakenReport(const CReport& report)
{
  const std::string note = TakenReportNote(report);
  if (!note.empty()) COutput::TPrintf(kTemplateTarget, " ; %s\n", note.c_str());
}

void TurnLine(const CReport& report)
{
  const int round = report.m_nRunde;
  const int kind = report.m_nZeitalter;
  const CCalendar date(round, kind);
  // Kind 1 is dated by month and year alone; every other kind also names the week.
  if (kind == 1) {
    COutput::TPrintf(kTemplateTarget, "\n ; Zugpravlin aus Report Runde %d  (%s %d)\n", round, date.MonthName(kind),
                     date.m_nYear);
  } else {
    COutput::TPrintf(kTemplateTarget, "\n ; Zugpravlin aus Report Runde %d  (%d. Woche, %s, %d)\n", round, date.m_nWeek,
                     date.MonthName(kind), date.m_nYear);
  }
}

void Standing(const CReport& report, const CReport* previous)
{
  // This leaves out the persons and units too, not just the points. It also keeps a zero average
  // of the current report away from Percent below.
  if (report.m_nPunkte <= 0 || report.m_nPunkteDurchschnitt <= 0) return;
  const CStanding now(report, report.m_nPartei);
  if (!previous) {
    if (now.m_nMaxHelden > 0) {
      COutput::TPrintf(kTemplateTarget, " ; Personen: %lld, Einheiten: %d, Helden: %lld/%lld\n", now.m_nPersonen,
                       now.m_nEinheiten, now.m_nHelden, now.m_nMaxHelden);
    } else {
      COutput::TPrintf(kTemplateTarget, " ; Personen: %lld, Einheiten: %d\n", now.m_nPersonen, now.m_nEinheiten);
    }
    COutput::TPrintf(kTemplateTarget, " ; Punkte: %d (%.2f%% des Durchschnitts)\n", report.m_nPunkte, Percent(report));
    return;
  }
  // Counts the current report's faction in the earlier report, so that the unit and person changes
  // compare the same faction. If it had no units there, the whole present count appears as the
  // change.
  const CStanding before(*previous, report.m_nPartei);
  if (now.m_nMaxHelden > 0) {
    // The plus flag prints a sign even for no change: 120 persons after 100 give "120 (+20)", and
    // 120 after 120 give "120 (+0)".
    COutput::TPrintf(kTemplateTarget, " ; Personen: %lld (%+lld), Einheiten: %d (%+d), Helden: %lld/%lld (%+lld/%+lld)\n",
                     now.m_nPersonen, now.m_nPersonen - before.m_nPersonen, now.m_nEinheiten,
                     now.m_nEinheiten - before.m_nEinheiten, now.m_nHelden, now.m_nMaxHelden,
                     now.m_nHelden - before.m_nHelden, now.m_nMaxHelden - before.m_nMaxHelden);
  } else {
    COutput::TPrintf(kTemplateTarget, " ; Personen: %lld (%+lld), Einheiten: %d (%+d)\n", now.m_nPersonen,
                     now.m_nPersonen - before.m_nPersonen, now.m_nEinheiten, now.m_nEinheiten - before.m_nEinheiten);
  }
  // The earlier average is a divisor in Percent(*previous), so a zero there must fall through to
  // the line without a change.
  if (previous->m_nPunkte != 0 && previous->m_nPunkteDurchschnitt != 0) {
    // The last figure is a difference of two percentages, not a relative growth: 125% now after
    // 110% earlier is printed as +15.00%.
    COutput::TPrintf(kTemplateTarget, " ; Punkte: %d (%.2f%% des Durchschnitts, %+.2f%%)\n", report.m_nPunkte,
                     Percent(report), Percent(report) - Percent(*previous));
  } else {
    COutput::TPrintf(kTemplateTarget, " ; Punkte: %d (%.2f%% des Durchschnitts)\n", report.m_nPunkte, Percent(report));
  }
}

}  // namespace

void CPravlin::Pravlin(CReport& report, CReport* previous, bool progress)
{
  if (HasFlag(kFlagRewriteCR) || HasFlag(kFlagNoTemplate)) {
    // With either flag the steps below run as usual, but what they write to the template target
    // goes to /dev/null.
    COutput::RenameTarget(kTemplateTarget, kTemplateBackupTarget);
    COutput::SetTarget(kTemplateTarget, new COutput("/dev/null", CFileMode::Kept, COutputGuard::TemplateLines));
  }
  // Must follow the exchange above, so that the filter is set on the output that now carries the
  // target's name.
  COutput::SetFilter(kTemplateTarget, "OutputLineFilter");
  g_nTimeCorrection = 0;
  // The region blocks read the game, the number base and the faction names through
  // g_poCurrentReport, so it has to be set before WriteBody.
  g_poCurrentReport = m_poReport = &report;
  report.CalculateStatistics();
  m_nPartei = report.m_nPartei;
  m_nEinheiten = CStanding(report, m_nPartei).m_nEinheiten;

  OrderLine(report);
  if (m_nPartei == m_nSpieler) {
    // The hint starts a line of its own, not the end of the progress line.
    g_bForceEOL = progress;
    // The flag is raised for this call alone and lowered again, so that later output is not
    // affected.
    HintAtMissingPassword(report);
    g_bForceEOL = false;
  }
  Banner();
  VersionChange(report, previous, progress);
  if (m_nPartei == m_nSpieler) TakenReport(report);
  TurnLine(report);
  Standing(report, previous);
  WriteBody(report, previous, progress);
  if (HasFlag(kFlagRewriteCR)) RewriteCR(report);
}
