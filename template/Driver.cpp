#include "template/Driver.h"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <list>
#include <string>
#include <vector>

#include "foundation/Console.h"
#include "foundation/Flags.h"
#include "foundation/Message.h"
#include "foundation/Numbers.h"
#include "foundation/Output.h"
#include "foundation/RunState.h"
#include "foundation/Utility.h"
#include "foundation/Verdict.h"
#include "foundation/WholeFile.h"
#include "names/RNENode.h"
#include "report/Databases.h"
#include "report/Hierarchy.h"
#include "report/Karte.h"
#include "report/Region.h"
#include "report/Report.h"
#include "report/World.h"
#include "script/Debugger.h"
#include "script/Expression.h"
#include "script/HookNames.h"
#include "script/MetaCommand.h"
#include "script/ScriptBase.h"
#include "script/ScriptExceptions.h"
#include "script/ScriptFiles.h"
#include "template/ErrorCallback.h"
#include "template/Options.h"
#include "template/Player.h"
#include "template/Pravlin.h"
#include "template/ScriptNames.h"
#include "template/TemplateFileName.h"
#include "template/Version.h"

long g_nTimeCorrection = 0;
int g_nOnlyGroup = -1;

namespace {
[[maybe_unused]] const bool kRunStateKept = KeepRunState(g_nTimeCorrection, g_nOnlyGroup);
}  // namespace

namespace {

#ifdef PRAVLIN_FREE_AT_EXIT
constexpr bool kFreeAtExit = true;
#else
constexpr bool kFreeAtExit = false;
#endif

// The message renderers every run has; script files may add more.
const char* const kRenderers[] = {
    "#func EMR_building $BNr\n{\n$BNr=itoan(antoi($BNr,10),36)\n#return building[$BNr].name+' ('+$BNr+')'\n}\n",
    "#func EMR_eq $Val1 $Val2\n{\n#return $Val1==$Val2\n}\n",
    "#func EMR_faction $PNr\n{\n$PNr=itoan(antoi($PNr,10),36)\n#return partei[$PNr].parteiname+' ('+$PNr+')'\n}\n",
    "#func EMR_if $CC $Val1 $Val2\n{\n#if $CC=='0'\n{\n#return $Val2\n}\n#else\n{\n#return $Val1\n}\n}\n",
    "#func EMR_int $Val\n{\n#return $Val\n}\n",
    "#func EMR_isnull $Val\n{\n#return $Val==''||$Val=='-1'\n}\n",
    // A region or unit that no report knows is named as the older form names it.
    "#func EMR_region $RegInfo\n{\n#if !$($RegInfo)\n{\n#return "
    "change(change($RegInfo,',0]$',']'),'^REGION.(.*).$',' ($1)')\n}\n#if $($RegInfo).z\n{\n#return "
    "$($RegInfo).name+' ('+$($RegInfo).x+','+$($RegInfo).y+','+$($RegInfo).z+')'\n}\n#else\n{\n#return "
    "$($RegInfo).name+' ('+$($RegInfo).x+','+$($RegInfo).y+')'\n}\n}\n",
    "#func EMR_resource $Resource $Wanted\n{\n#return $Resource\n}",
    "#func EMR_skill $Skill\n{\n#return $Skill\n}\n",
    "#func EMR_order $Order\n{\n#return $Order\n}\n",
    ("#func EMR_unit $ENr\n{\n$ENr=itoan(antoi($ENr,10),36)\n#if !unit[$ENr]\n{\n#return 'Unbekannte Einheit ('+$ENr+')'"
     "\n}\n#return unit[$ENr].name+' ('+$ENr+')'\n}\n"),
    "#func EMR_strlen $String\n{\n#return length($String)\n}\n",
};

/// Processor seconds since the clock value.
double SecondsSince(std::clock_t start, long correction = 0)
{
  return static_cast<double>(std::clock() - start - correction) / 1000000.0;
}

/// What the run keeps from start-up to exit.
struct CRun {
  /// The merged world of the run; the reports below join it.
  CWorld m_oWorld;
  COptions m_oOptions;
  std::clock_t m_nStart = 0;
  std::vector<CReport*> m_cpoReports;
  std::vector<int> m_cnFactions;
  std::list<CRegion*> m_coIslandQueue;
  std::string m_sGame;
  int m_nNewestRound = 0;
  CPravlin m_oWriter;
  /// A faction of the run got its template chosen.
  bool m_bChosen = false;
  /// A report of the player's faction was read: the messages take its encoding.
  bool m_bPlayersRead = false;

  /// Every end of the run frees the reports alike where leaks are looked
  /// for: the end at a bound too, which leaves through the exit.
  ~CRun() { DeleteReports(); }

  /// Traces the text when the timing switch is on.
  void Trace(char* text) const
  {
    if (m_oOptions.m_bTiming) {
      TraceMessage(text);
    } else {
      delete[] text;
    }
  }
  /// Frees the reports only where leaks are looked for: the process ends
  /// right after, and freeing the whole world is a measurable part of a run.
  void DeleteReports()
  {
    if (!kFreeAtExit) return;
    for (CReport* report : m_cpoReports) delete report;
    m_cpoReports.clear();
  }
  [[noreturn]] void Fail(char* text)
  {
    ErrorMessage(nullptr, text);
    DeleteReports();
    EXIT(1);
  }
};

void StartUp(CRun& run)
{
  OccupyClosedStandardDescriptors();
  std::atexit(ExitHandler);
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  std::setvbuf(stderr, nullptr, _IONBF, 0);
  COutput::CreateStandardTargets();
  g_pfErrorFunc = PravlinErrorMsg;
  ImportMessageRenderers();
  const CValue build(kBuildNumber);
  CExpression::SetConstant("BUILDNUMBER", &build);
  const CValue version(kToolVersion);
  CExpression::SetConstant("TOOLVERSION", &version);
  run.m_nStart = std::clock();
  if (run.m_nStart == static_cast<std::clock_t>(-1)) {
    TraceMessage(FormatMsg("Keine Zeitmessung m\xF6glich!\n"));
    run.m_oOptions.m_bTiming = false;
  }
  std::setlocale(LC_CTYPE, "German");
  SetBreakHandler(MyBreak);
}

/// The game of the run is the first one a CR names; a CR naming another is warned about.
void CheckGame(CRun& run, const CReport& report)
{
  if (!report.m_bGameSet) return;
  if (run.m_sGame.empty()) run.m_sGame = report.m_sSpiel;
  if (report.m_sSpiel != run.m_sGame) {
    ErrorMessage(nullptr, FormatMsg("Warnung: Wiederspruechliche Spielangaben in den CRs!\n"));
  }
}

/// A report of no round, no faction and no region holds nothing, as a
/// download cut after its first line does.
bool HoldsNothing(const CReport& report)
{
  return report.m_nRunde == 0 && report.m_nPartei <= 0 && report.m_poKarte->m_coRegions.empty();
}

/// The faction that "-p" names, read in the base report's faction base;
/// negative when it names none (every faction is chosen); 0, which no
/// faction has, when that base does not read the choice whole ("1bii" in a
/// report that counts in tens names none of its factions, not faction 1).
long ChosenFaction(const CRun& run, const CReport& base)
{
  const std::string& choice = run.m_oOptions.m_sFaction;
  if (choice.empty()) return -1;
  char* end = nullptr;
  const long chosen = std::strtol(choice.c_str(), &end, base.m_nPBase);
  return *end == '\0' ? chosen : 0;
}

/// The report is of the player's faction: the one "-p" names, else any
/// faction of its own (the first such report read is the player's).
bool IsPlayers(const CRun& run, const CReport& report)
{
  const long chosen = ChosenFaction(run, report);
  return report.m_nPartei > 0 && (chosen < 0 || chosen == report.m_nPartei);
}

/// The encoding a template of the report is written in: the server reads
/// the orders of a UTF-8 report only as UTF-8.
const char* ReportEncoding(const CReport& report) { return report.m_bCharsetUTF8 ? "utf-8" : "iso-8859-1"; }

/// Without "--output-encoding" the messages are written as the first report
/// is until the player's is read, then as that one, and from the templates
/// on as the player's newest (SettlePlayer).
void TakeReportEncoding(const CRun& run, const CReport& report)
{
  if (!run.m_oOptions.m_bEncodingGiven) COutput::SetEncoding(ReportEncoding(report));
}

/// Without "--output-encoding" each faction's template is written as its
/// report is, whatever the other reports of the run are written in.
void TakeTemplateEncoding(const CRun& run, const CReport& base)
{
  if (!run.m_oOptions.m_bEncodingGiven) COutput::SetTemplateEncoding(ReportEncoding(base));
}

/// The rewritten CR and the map CR's head read a report's bytes again; no
/// other output does.
bool ReadsReportsAgain(const COptions& options) { return HasFlag(kFlagRewriteCR) || !options.m_sMapFile.empty(); }

void ReadReport(CRun& run, const std::string& name)
{
  run.Trace(FormatMsg("lese '%s'...", name.c_str()));
  const std::clock_t start = std::clock();
  auto* report = new CReport(name, ReadsReportsAgain(run.m_oOptions));
  CheckGame(run, *report);
  if (ReportFault(*report)) {
    // A file that is no CR is left out; a cut one still gives its template, on standard output only.
    FailRun();
    if (!report->m_bCut) {
      report->m_bReadOK = false;
      report->m_sReadFailure = report->m_sFault;
    }
  }
  if (report->m_bReadOK && HoldsNothing(*report)) {
    report->m_bReadOK = false;
    report->m_sReadFailure = "'" + name + "' enthaelt weder Runde noch Partei noch Regionen";
  }
  if (!report->m_bReadOK) {
    // The run goes on, for what standard output shows, but replaces no file.
    FailRun();
    run.Trace(FormatMsg("\n"));  // the progress line ends where the cause goes elsewhere
    ReportReadFailure(*report);
    delete report;
    return;
  }
  const int faction = report->m_nPartei;
  const bool again = std::find(run.m_cnFactions.begin(), run.m_cnFactions.end(), faction) != run.m_cnFactions.end();
  if (!again) run.m_cnFactions.push_back(faction);
  run.Trace(FormatMsg(again ? " (%1.2f sek.), wieder Partei %s.\n" : " (%1.2f sek.), Partei %s.\n",
                      SecondsSince(start), itoan(faction, report->m_nPBase).c_str()));
  run.m_cpoReports.push_back(report);
  report->m_poKarte->FillIslandQueue(run.m_coIslandQueue);
  if (!run.m_bPlayersRead && (run.m_cpoReports.size() == 1 || IsPlayers(run, *report))) {
    TakeReportEncoding(run, *report);
    run.m_bPlayersRead = IsPlayers(run, *report);
  }
}

void ReadReports(CRun& run)
{
  const auto& words = run.m_oOptions.m_csWords;
  for (std::size_t i = run.m_oOptions.m_nFirstCR; i < words.size(); ++i) {
    if (words[i] != "-mr") {
      ReadReport(run, words[i]);
      continue;
    }
    // An option file's "-mr" takes its offsets from that file alone.
    const std::size_t given = run.m_oOptions.ValuesAfter(i, 2);
    if (given < 2) run.Fail(FormatMsg("%s", MissingValuesMessage("-mr", given)));
    if (!ReadMoveOffsets(words[i + 1], words[i + 2])) {
      run.DeleteReports();
      EXIT(1);
    }
    i += 2;
    // Offsets that no CR file follows would move nothing: the command line is not what the player meant.
    if (i + 1 == words.size()) {
      run.Fail(FormatMsg("FEHLER: Nach den Koordinatenoffsets der Option '-mr' steht keine CR-Datei!\n"));
    }
  }
}

void Summary()
{
  if (g_nNumErrors > 0 && g_nNumWarnings > 0) {
    TraceMessage(FormatMsg("Es traten %d Fehler und %d Warnungen auf!\n", g_nNumErrors, g_nNumWarnings));
  } else if (g_nNumErrors > 0) {
    TraceMessage(FormatMsg("Es trat%s %d Fehler auf!\n", g_nNumErrors == 1 ? "" : "en", g_nNumErrors));
  } else if (g_nNumWarnings > 0) {
    TraceMessage(FormatMsg("Es traten %d Warnungen auf!\n", g_nNumWarnings));
  }
}

/// A script that cannot be loaded ends the run before any template, with
/// the messages that end every failed run.
[[noreturn]] void FailImport(CRun& run, const std::string& script)
{
  ErrorMessage(nullptr, FormatMsg("FEHLER: Die Skript-Datei '%s' konnte nicht geladen werden, es wurde keine "
                                  "Zugvorlage geschrieben.",
                                  script.c_str()));
  Summary();
  TraceMessage(FormatMsg("\n"));
  run.DeleteReports();
  EXIT(1);
}

CReport* BaseReport(const CRun& run, int faction);
const CReport* PlayersFirstReport(const CRun& run);

/// The player's report of the newest turn ranks its own view of the player's regions first.
void SettlePlayersReport(CRun& run)
{
  const CReport* first = PlayersFirstReport(run);
  run.m_oWorld.m_poSpielerReport = first ? BaseReport(run, first->m_nPartei) : nullptr;
}

void Prepare(CRun& run)
{
  run.m_nNewestRound = run.m_oWorld.NewestRound();
  // A file of no faction decides no turn, but a run of such files alone
  // ends where a run without templates does.
  const bool turns = std::any_of(run.m_cpoReports.begin(), run.m_cpoReports.end(),
                                 [](const CReport* report) { return report->m_nRunde > 0; });
  if (!turns || run.m_cnFactions.empty()) {
    run.Fail(FormatMsg("FEHLER: Kein Pravlintauglicher Basisreport gefunden!\n"));
  }
  // The limit holds while the scripts load; the databases that follow are no script's work.
  StartRuntimeClock();
  for (const std::string& script : run.m_oOptions.m_csScripts) {
    run.Trace(FormatMsg("importiere '%s'...", script.c_str()));
    const std::clock_t start = std::clock();
    // A message of the import starts a line of its own, not the end of this one.
    g_bForceEOL = run.m_oOptions.m_bTiming;
    const bool imported = g_oScriptBase.Import(script);
    g_bForceEOL = false;
    if (!imported) FailImport(run, script);
    run.Trace(FormatMsg(" (%1.2f sek.)\n", SecondsSince(start)));
  }
  WarnNearHookNames(g_oScriptBase);
  PauseRuntimeClock();
  run.Trace(FormatMsg("Aktuelle Runde: %d\n", run.m_nNewestRound));
  run.Trace(FormatMsg("Regions- und Einheitendatenbanken werden aufgebaut..."));
  std::clock_t start = std::clock();
  SettlePlayersReport(run);
  CPravlin::InitDBS(run.m_nNewestRound, run.m_cpoReports);
  run.Trace(FormatMsg(" (%1.2f sek.)\n", SecondsSince(start)));
  if (!run.m_coIslandQueue.empty()) {
    run.Trace(FormatMsg("werte %d Insel Tags aus...", static_cast<int>(run.m_coIslandQueue.size())));
    start = std::clock();
    CPravlin::Islandize(run.m_coIslandQueue, run.m_oWorld.m_coRDB);
    run.Trace(FormatMsg(" (%1.2f sek.)\n", SecondsSince(start)));
  }
  run.m_oWorld.m_nCurrentRound = run.m_nNewestRound;
}

/// The first report of the faction in the newest round.
CReport* BaseReport(const CRun& run, int faction)
{
  for (CReport* report : run.m_cpoReports) {
    if (report->m_nPartei == faction && report->m_nRunde == run.m_nNewestRound) return report;
  }
  return nullptr;
}

/// The first read of the faction's reports of the highest earlier round.
CReport* PreviousReport(const CRun& run, int faction)
{
  CReport* previous = nullptr;
  for (CReport* report : run.m_cpoReports) {
    if (report->m_nPartei != faction || report->m_nRunde >= run.m_nNewestRound) continue;
    if (!previous || report->m_nRunde > previous->m_nRunde) previous = report;
  }
  return previous;
}

/// The base reports of the chosen factions, in the order of the factions.
std::vector<CReport*> ChosenBaseReports(const CRun& run)
{
  std::vector<CReport*> bases;
  for (int faction : run.m_cnFactions) {
    if (faction <= 0) continue;
    CReport* base = BaseReport(run, faction);
    if (!base) continue;
    const long chosen = ChosenFaction(run, *base);
    if (chosen < 0 || chosen == faction) bases.push_back(base);
  }
  return bases;
}

/// The first report of the faction that "-p" names, else the first own one.
const CReport* PlayersFirstReport(const CRun& run)
{
  for (const CReport* report : run.m_cpoReports) {
    if (IsPlayers(run, *report)) return report;
  }
  return nullptr;
}

/// The player's report decides the game of the run: its configuration file
/// holds the game's tables for every template. Another game's report would
/// mix its units with the player's under the wrong rules, so the run refuses it.
void SettleGame(CRun& run)
{
  const CReport* players = PlayersFirstReport(run);
  if (!players) return;
  for (const CReport* report : run.m_cpoReports) {
    if (!report->m_bGameSet || IsEqual(report->m_sSpiel, players->m_sSpiel.c_str())) continue;
    run.Fail(FormatMsg("FEHLER: '%s' ist ein Report des Spiels '%s', der Report '%s' der Partei %s einer des Spiels "
                       "'%s': Reports verschiedener Spiele werden nicht zusammen gelesen, es wurde keine Zugvorlage "
                       "geschrieben!\n",
                       report->m_sFileName.c_str(), report->m_sSpiel.c_str(), players->m_sFileName.c_str(),
                       itoan(players->m_nPartei, players->m_nPBase).c_str(), players->m_sSpiel.c_str()));
  }
  g_sConfigFile = players->m_sConfigFile;
}

/// A file that ends inside its faction's block, before "Anzahl Personen",
/// holds none of the faction's units: where it gives a template, or where no
/// template could be written, it was cut. (The head of an ally's report,
/// read beside the player's, gives no template and costs nothing.)
void FailAtCutHead(const CReport& report)
{
  FailRun();
  ErrorMessage(nullptr, FormatMsg("FEHLER: '%s' ist abgeschnitten (die Datei endet im Block ihrer Partei, vor "
                                  "'Anzahl Personen')! Keine Datei des Laufs wird ersetzt.",
                                  report.m_sFileName.c_str()));
}

/// Only the base reports' bytes are read again, for their rewritten CRs and
/// the map CR's head: the others' go before the templates.
void DropUnreadInput(const CRun& run, const std::vector<CReport*>& bases)
{
  for (CReport* report : run.m_cpoReports) {
    if (std::find(bases.begin(), bases.end(), report) == bases.end()) report->m_oKeptInput.reset();
  }
}

/// The player's template is taken from the faction's report of the newest
/// turn: a run in which it has none fails before any template.
void SettlePlayer(CRun& run)
{
  const CReport* first = PlayersFirstReport(run);
  if (!first) return;
  CReport* base = BaseReport(run, first->m_nPartei);
  if (!base) run.Fail(NewerTurnMessage(*first, run.m_cpoReports, !run.m_oOptions.m_sFaction.empty()));
  const std::string note = TakenReportNote(*base);
  if (!note.empty()) run.Trace(FormatMsg("%s\n", note.c_str()));
  TakePlayersPassword(*base);
  SettlePassword(run.m_cpoReports, *base);
  TakeReportEncoding(run, *base);
}

void WriteTemplates(CRun& run)
{
  SettlePlayer(run);
  run.Trace(FormatMsg("erzeuge Zugpravlin(n)..."));
  const std::vector<CReport*> bases = ChosenBaseReports(run);
  // A CR ends where the next one's head begins: no reader takes two in one file.
  if (bases.size() > 1 && HasFlag(kFlagRewriteCR) && SharesOneOutput(run.m_oOptions)) {
    run.Fail(FormatMsg("FEHLER: Die CRs von %d Parteien koennen nicht in einer Ausgabe stehen: '-p' waehlt eine "
                       "Partei, '@p' oder '@P' im Dateinamen von '-o' gibt jeder Partei ihre eigene Datei!\n",
                       static_cast<int>(bases.size())));
  }
  const bool named = !bases.empty() && ChosenFaction(run, *bases.front()) >= 0;
  const int player = run.m_oWriter.m_nSpieler = ThePlayer(run.m_cpoReports, bases, named);
  // Rival reports are compared by the bytes they kept, before they go.
  WarnOfRivalReports(run.m_cpoReports, bases);
  DropUnreadInput(run, bases);
  // Judged are the lines that run: those of the player's own units.
  g_bForceEOL = run.m_oOptions.m_bTiming;
  CheckScriptNames(run.m_cpoReports, player > 0 ? BaseReport(run, player) : nullptr, player);
  g_bForceEOL = false;
  for (CReport* base : bases) {
    run.m_bChosen = true;
    const std::string& group = run.m_oOptions.m_sGroup;
    g_nOnlyGroup = group.empty() ? -1 : base->GetGroupIdByName(group);
    TakeTemplateEncoding(run, *base);
    if (base->m_bEndsInFactionBlock) FailAtCutHead(*base);
    if (!WriteFactionTemplate(run.m_oWriter, run.m_oOptions, *base, PreviousReport(run, base->m_nPartei))) FailRun();
  }
}

[[noreturn]] void End(CRun& run, bool timedOut, std::clock_t loopStart)
{
  run.Trace(FormatMsg("(%1.2f sek.)\n", SecondsSince(loopStart, g_nTimeCorrection)));
  // A run that wrote no template has failed, before anything replaces its file.
  if (!run.m_bChosen) FailRun();
  if (!run.m_bChosen && !timedOut) {
    const std::string& choice = run.m_oOptions.m_sFaction;
    // Nothing to write for may mean a file cut in its head: that is said as the cut.
    for (const CReport* report : run.m_cpoReports) {
      if (report->m_bEndsInFactionBlock) FailAtCutHead(*report);
    }
    ErrorMessage(nullptr, choice.empty()
                              ? FormatMsg("FEHLER: Konnte keine Befehle finden, habe nichts ausgefuehrt.")
                              : FormatMsg("FEHLER: Konnte keine Befehle fuer Partei '%s' finden, habe nichts "
                                          "ausgefuehrt.",
                                          choice.c_str()));
  }
  if (const std::string& map = run.m_oOptions.m_sMapFile; !map.empty()) {
    // A failed run replaces no file: its map is not made, only named among those kept.
    if (RunFailed()) {
      CWholeFile::NoteUnopened(map);
    } else {
      run.Trace(FormatMsg("schreibe Karten-CR..."));
      const std::clock_t start = std::clock();
      run.m_oWriter.WriteMap(map);
      run.Trace(FormatMsg(" (%1.2f sek.)\n", SecondsSince(start)));
    }
  }
  // The closing lines count what the end step had to say.
  SettleRun();
  run.DeleteReports();
  ReportRepeatedMessages();
  if (g_nTimeCorrection == 0) {
    run.Trace(FormatMsg("Zeit ueber alles (%1.2f sek.)\n", SecondsSince(run.m_nStart)));
  } else {
    run.Trace(FormatMsg("Zeit ueber alles (%1.2f sek. + %1.2f sek. fuer Eingaben)\n",
                        SecondsSince(run.m_nStart, g_nTimeCorrection),
                        static_cast<double>(g_nTimeCorrection) / 1000000.0));
  }
  Summary();
  // A quiet run that had nothing to say leaves standard error untouched.
  if (run.m_oOptions.m_bTiming || g_nNumErrors + g_nNumWarnings > 0) TraceMessage(FormatMsg("\n"));
  EXIT(0);
}

/// The one run of the process.
CRun& TheRun()
{
  static CRun run;
  return run;
}

}  // namespace

void ImportMessageRenderers()
{
  int n = 0;
  for (const char* text : kRenderers) g_oScriptBase.Import("<internal:" + ToString(++n) + ">", std::string(text));
}

namespace {

/// Start-up and the option words, up to the end they decide.
COptionsEnd StartAndReadOptions(CRun& run, int argc, const char* const* argv)
{
  StartUp(run);
  COptions& options = run.m_oOptions;
  GatherOptionWords(options, argc, argv);
  BuildConfigPath(options);
  return ReadOptions(options);
}

}  // namespace

void EndOnSmallStack(int argc, const char* const* argv)
{
  CRun& run = TheRun();
  run.m_oOptions.m_bStackTooSmall = true;
  StartAndReadOptions(run, argc, argv);
  EXIT(1);
}

void ReadAndMerge(int argc, const char* const* argv)
{
  CRun& run = TheRun();
  COptions& options = run.m_oOptions;
  switch (StartAndReadOptions(run, argc, argv)) {
    case COptionsEnd::Version:
      g_bWait = false;  // the version ends the run at once
      EXIT(0);
    case COptionsEnd::Usage:
      EXIT(0);
    case COptionsEnd::Failed:
      EXIT(1);
    case COptionsEnd::Run:
      break;
  }
  CRNENode::SeedDraws(static_cast<unsigned>(options.m_nRandomSeed));
  ReadReports(run);
  SettleGame(run);
  Prepare(run);
}

void RunPravlin(int argc, const char* const* argv)
{
  ReadAndMerge(argc, argv);
  CRun& run = TheRun();
  const std::clock_t loopStart = std::clock();
  bool timedOut = false;
  try {
    WriteTemplates(run);
    // The last statement or built-in may have taken the run past its limit,
    // or a command the scripts started may still run.
    CloseProcesses();
    CheckRuntimeWithin();
  } catch (const CTimeoutException& timeout) {
    ReportTimeout(timeout);
    timedOut = true;
  } catch (const CPassBoundException&) {
    FailRun();
    timedOut = true;
  }
  // The last template file is complete before the map: they replace their files in that order.
  COutput::ReleaseTemplateChannel();
  End(run, timedOut, loopStart);
}

void ReportTimeout(const CTimeoutException& timeout)
{
  FailRun();
  // Past its limit the run runs no script, not even a filter of a line it still writes.
  COutput::DropFilters();
  const std::string place = timeout.m_sPlace.empty() ? std::string() : " in " + timeout.m_sPlace;
  ErrorMessage(nullptr, FormatMsg("FEHLER: Abbruch durch zu lange Skriptlaufzeit nach %d Sekunden%s!\n",
                                  timeout.m_nSeconds, place.c_str()));
}

void ReportReadFailure(const CReport& report)
{
  ErrorMessage(nullptr, FormatMsg("Fehler beim Einlesen! %s.", report.m_sReadFailure.c_str()));
}

bool ReportFault(const CReport& report)
{
  if (report.m_sFault.empty()) return false;
  ErrorMessage(nullptr, FormatMsg("FEHLER: %s! Keine Datei des Laufs wird ersetzt.", report.m_sFault.c_str()));
  return true;
}

void EXIT(int status)
{
  // A run that ends with a failure replaces none of its files; the verdict
  // of the end step is the status, whatever a closing line meets later.
  if (status != 0) FailRun();
  const bool failed = SettleRun();
  if (g_bWait && !HasFlag(kFlagNoConsole) && InputIsTerminal()) {
    ConsoleMessage(FormatMsg("Fertig, weiter mit der Eingabetaste.\n"));
    // The end of the input answers as the Enter key does: the run is settled.
    char line[28];
    if (!std::fgets(line, sizeof line, stdin)) std::clearerr(stdin);
  }
  // The world and the other static objects are left to the end of the process.
  ExitHandler();
  COutput::CloseStandardStreams();
  if (status == 0 && failed) status = 1;
  if (kFreeAtExit) std::exit(status);
  std::fflush(nullptr);
  std::_Exit(status);
}

void ExitHandler()
{
  CHierarchy::Free();
  CExpression::ClearAllVars();
  // A road that ends the process past EXIT has not said how the run went: it keeps every file.
  if (!OutputsSettled()) FailRun();
  SettleRun();
  // No script runs while the channels close: what is still pending goes out as it is.
  COutput::DropFilters();
  COutput::CloseTargets();
}

void MyBreak() { CMetaCommand::g_nTrace = kTraceDebugger; }
