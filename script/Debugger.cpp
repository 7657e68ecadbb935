// The checks before every statement: break conditions, the run-time limit,
// the trace and the console debugger; "#trace" and "#notrace".

#include "script/Debugger.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "foundation/Console.h"
#include "foundation/ControlBytes.h"
#include "foundation/Flags.h"
#include "foundation/Message.h"
#include "foundation/Numbers.h"
#include "foundation/Output.h"
#include "foundation/RegExp.h"
#include "foundation/RunState.h"
#include "foundation/Utility.h"
#include "report/Einheit.h"
#include "report/Report.h"
#include "script/CurrentObjects.h"
#include "script/Interpreter.h"
#include "script/MetaCommand.h"
#include "script/ScriptBase.h"
#include "script/ScriptExceptions.h"
#include "template/Driver.h"

int g_nLimitRuntime = 0;
std::time_t g_nStartTime = 0;
CMCI* g_poStepOver = nullptr;
CMCI* g_poStepOut = nullptr;
std::vector<std::string> g_coBreakConditions;
int g_nBreakCondition = 0;
bool g_bNoMoreBreaks = false;
int CMetaCommand::g_nTraceSteps = -1;

namespace {

// The seconds the scripts took before the clock of the limit was paused.
std::time_t nSecondsBefore = 0;

// The clock is read on every 102nd statement only.
constexpr int kCheckInterval = 100;
const char* const kSeparator = "----------------------------------------\n";

bool bFirstTrace = true;
// Statements since the last look at the clock.
int divider = 0;
// The statement that began last, for the place that the run-time limit names.
const CMetaCommand* poRunning = nullptr;
int nRunningLine = 0;
// Set while break conditions or a debugger expression are evaluated: the
// statements of the functions they call are neither tested nor traced.
bool bEvaluating = false;

[[maybe_unused]] const bool kRunStateKept =
    KeepRunState(g_nLimitRuntime, g_nStartTime, g_poStepOver, g_poStepOut, g_coBreakConditions, g_nBreakCondition,
                 g_bNoMoreBreaks, CMetaCommand::g_nTraceSteps, nSecondsBefore, bFirstTrace, divider, poRunning,
                 nRunningLine, bEvaluating);

const char* const kHelp[] = {
    "Metaskript-Debugger Befehlsliste:\n",
    "---------------------------------\n",
    "b [exp] Abbruchbedingungen anzeigen oder setzen\n",
    "bd n    Abbruchbedingung <n> loeschen\n",
    "e exp   Ausdruck <exp> auswerten und Ergebnis anzeigen\n",
    "g       Globals-Information auflisten\n",
    "l       Ohne Trace bis zum Verlassen des Kontextes fortfahren\n",
    "n [n]   Einen (bzw. <n>) Schritt(e) ausfuehren, Aufrufe ueberspringen\n",
    "q       Debugger beenden und ohne Trace fortfahren\n",
    "q!      Debugger beenden und weitere #trace ignorieren\n",
    "r       Ausfuehrung mit Trace fortsetzen\n",
    "s [n]   Einen (bzw. <n>) Schritt(e) in der Ausfuehrung fortsetzen\n",
    "v       Ausgeben des lokalen Kontextes\n",
    "w       Ausgeben des Call-Stacks\n",
};

// Trace and debugger texts of any length; they are shown only with a console.
void Show(const std::string& text) { COutput::Target("console")->Write(text); }

const char* KindName(const CValue& value)
{
  switch (value.m_enType) {
    case VT_ERR: return "err";
    case VT_INT: return "int";
    case VT_FLT: return "flt";
    case VT_STR: return "str";
    case VT_REF: return "ref";
    case VT_ARR: return "arr";
    case VT_DIC: return "dic";
    default: return "non";
  }
}

// Evaluates a break condition or a debugger expression in the locals;
// false when it failed, with the error value in result.
bool EvaluateQuietly(CVariableMap& locals, const std::string& text, CValue& result)
{
  const bool outer = bEvaluating;
  bEvaluating = true;
  CExpression expression(text, "<debugger>", 0);
  int assigned = 0;
  const int code = expression.Evaluate(locals, text.c_str(), &result, &assigned, false, true);
  bEvaluating = outer;
  return code == 0;
}

void TestBreakConditions(CVariableMap& locals)
{
  if (g_coBreakConditions.empty() || g_nBreakCondition != 0) return;
  for (std::size_t n = 0; n < g_coBreakConditions.size(); ++n) {
    CValue result;
    if (EvaluateQuietly(locals, g_coBreakConditions[n], result) && result.m_enType != VT_ERR && !!result) {
      CMetaCommand::g_nTrace = kTraceDebugger;
      g_nBreakCondition = static_cast<int>(n) + 1;
      return;
    }
  }
}

// The source line of a program's file: a pseudo file from its stored text,
// any other from the file.
std::string SourceLine(const std::string& file, int line)
{
  constexpr const char* kMissing = "<Zeile nicht verfuegbar>\n";
  if (line <= 0) return kMissing;
  std::istringstream text;
  std::ifstream stream;
  std::istream* in = &text;
  const auto pseudo = g_pseudoFiles.find(file);
  if (pseudo != g_pseudoFiles.end()) {
    text.str(pseudo->second);
  } else {
    stream.open(file, std::ios::binary);
    if (!stream) return "Auf die Datei '" + file + "' kann nicht zugegriffen werden!\n";
    in = &stream;
  }
  std::string wanted;
  for (int n = 0; n < line; ++n) {
    if (!std::getline(*in, wanted)) return kMissing;
  }
  return wanted + "\n";
}

// The debugger's words: runs of characters other than blanks and quotes,
// and quoted sections with backslash escapes, joined.
std::vector<std::string> Words(const std::string& line)
{
  static CRegExp words("([^ \t\n\r\f']+|'([^'\\\\]|\\\\.)*')+");
  std::vector<std::string> found;
  int start = 0;
  while (start < static_cast<int>(line.size()) && words.Find(line, start)) {
    found.push_back(line.substr(words.m_anOffsets[0], words.m_anOffsets[1] - words.m_anOffsets[0]));
    start = words.m_anOffsets[1];
  }
  return found;
}

int Number(const std::string& word) { return static_cast<int>(std::strtol(word.c_str(), nullptr, 10)); }

// Whether the outermost activation runs for the current unit: a meta line
// (no call at all) or one of the unit's hooks.
bool ForTheUnit()
{
  if (g_coCallStack.empty() || g_bMetaLineRuns) return true;
  const std::string& hook = g_coCallStack.front();
  return hook == "#proc OnUnit" || hook == "#proc EndUnit" || hook == "#proc CreateUnitHeader";
}

// The file and line of the statement that began last, and its unit.
std::string RunningPlace()
{
  if (!poRunning) return {};
  std::string place = poRunning->m_sFile + "(" + std::to_string(nRunningLine) + ")";
  if (g_poCurrentUnit && g_poCurrentReport && ForTheUnit())
    place += ", Einheit " + itoan(g_poCurrentUnit->m_nNummer, g_poCurrentReport->m_nEBase);
  return place;
}

/// The debugger's next command, after its prompt; "" at the end of the
/// input, and at once when standard input is no terminal.
std::string DebuggerLine()
{
  if (!InputIsTerminal()) return "";
  ReleaseHeldText();
  std::fputs("> ", stderr);
  std::fflush(stderr);
  const std::clock_t start = std::clock();
  std::string line = InputFromConsole();
  g_nTimeCorrection += std::clock() - start;
  return line;
}

}  // namespace

CMetaCommand::~CMetaCommand()
{
  if (poRunning == this) poRunning = nullptr;
}

void StartRuntimeClock()
{
  if (g_nLimitRuntime != 0 && g_nStartTime == 0) g_nStartTime = std::time(nullptr) - nSecondsBefore;
}

void PauseRuntimeClock()
{
  if (g_nStartTime == 0) return;
  nSecondsBefore = std::time(nullptr) - g_nStartTime;
  g_nStartTime = 0;
}

bool RuntimePassed()
{
  return g_nLimitRuntime != 0 && g_nStartTime != 0 && std::time(nullptr) > g_nStartTime + g_nLimitRuntime;
}

void CheckRuntimeNow()
{
  if (g_nLimitRuntime == 0) return;
  StartRuntimeClock();
  if (RuntimePassed()) throw CTimeoutException(static_cast<int>(std::time(nullptr) - g_nStartTime), RunningPlace());
}

void CheckRuntimeWithin()
{
  if (g_nStartTime != 0) CheckRuntimeNow();
}

void CheckRuntime()
{
  if (g_nLimitRuntime == 0) return;
  StartRuntimeClock();
  if (divider <= kCheckInterval) {
    ++divider;
    return;
  }
  divider = 0;
  CheckRuntimeNow();
}

CMCI::~CMCI()
{
  // No mark may outlive its activation: another cursor may take its place.
  if (g_poStepOver == this) g_poStepOver = nullptr;
  if (g_poStepOut == this) g_poStepOut = nullptr;
}

void StepOut(const CMCI& cursor)
{
  if (g_poStepOut == &cursor) CMetaCommand::g_nTrace = kTraceDebugger;
}

void CMetaCommand::BeforeStatement(CMCI& cursor, CVariableMap& locals)
{
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
  // Fuzzed scripts loop without end as readily as written ones: a budget of
  // statements per input stands in for the run-time limit there.
  constexpr int kFuzzStepBudget = 4000;
  if (g_nStepCount >= kFuzzStepBudget) throw CTimeoutException(0, {});
#endif
  poRunning = this;
  nRunningLine = cursor.m_nPos >= 0 && static_cast<std::size_t>(cursor.m_nPos) < m_cnLines.size()
                     ? m_cnLines[cursor.m_nPos]
                     : cursor.m_nLine;
  // The limit holds while conditions are evaluated too: they may call
  // functions that never end.
  if (bEvaluating) return CheckRuntime();
  bool again = true;
  while (again) {
    again = false;
    TestBreakConditions(locals);
    CheckRuntime();
    if (g_nTrace == kTraceOff || HasFlag(kFlagNoConsole)) return;
    if (g_poStepOver && g_poStepOver != &cursor) return;
    if (g_nTraceSteps == 0) {
      if (g_nTrace == kTraceDebugger) again = Debugger(cursor, locals);
      continue;
    }
    TraceStatement(cursor, locals);
    if (g_nTraceSteps > 0 && --g_nTraceSteps == 0) g_nTrace = kTraceDebugger;
    if (g_nTrace == kTraceDebugger) again = Debugger(cursor, locals);
  }
}

void CMetaCommand::TraceStatement(const CMCI& cursor, const CVariableMap& locals) const
{
  std::string block = bFirstTrace ? std::string("\n") + kSeparator : kSeparator;
  bFirstTrace = false;
  const bool inside = cursor.m_nPos >= 0 && static_cast<std::size_t>(cursor.m_nPos) < m_cnLines.size();
  const int line = inside ? m_cnLines[cursor.m_nPos] : 0;
  block += "File: " + m_sFile + "(" + std::to_string(line) + ")\n";
  block += SourceLine(m_sFile, line);
  if (g_nBreakCondition != 0) {
    block += "Ausnahme duch Abbruchbedingung " + std::to_string(g_nBreakCondition) + ": " +
             g_coBreakConditions[g_nBreakCondition - 1] + "\n";
    g_nBreakCondition = 0;
  }
  Show(block);
  DumpContext(locals);
}

bool CMetaCommand::Debugger(CMCI& cursor, CVariableMap& locals)
{
  g_nTraceSteps = 0;
  g_poStepOver = nullptr;
  g_poStepOut = nullptr;
  for (;;) {
    const std::string line = DebuggerLine();
    if (line.empty()) {
      // The end of the input, or no terminal there: nobody can answer.
      Show("Ende der Eingabe, der Debugger wird beendet.\n");
      g_nTrace = kTraceOff;
      g_nTraceSteps = -1;
      return false;
    }
    const std::vector<std::string> words = Words(line);
    if (words.empty()) continue;
    const std::string& command = words[0];
    const auto is = [&](const char* name) { return IsEqual(command, name); };
    if (is("b")) {
      if (words.size() == 1) {
        for (std::size_t n = 0; n < g_coBreakConditions.size(); ++n) {
          Show(std::string(n < 9 ? " " : "") + std::to_string(n + 1) + ": " + g_coBreakConditions[n] + "\n");
        }
      } else if (words.size() == 2) {
        g_coBreakConditions.push_back(words[1]);
        Show("Als " + std::to_string(g_coBreakConditions.size()) + ". Abbruchbedingung gesetzt.\n");
      } else {
        Show("Zu viele Parameter!\n");
      }
    } else if (is("bd")) {
      const int n = words.size() == 2 ? Number(words[1]) : 0;
      if (words.size() != 2) {
        Show("Falsche Parameterzahl!\n");
      } else if (n < 1 || n > static_cast<int>(g_coBreakConditions.size())) {
        Show("Ungueltige Nummer fuer Abbruchbedingung!\n");
      } else {
        g_coBreakConditions.erase(g_coBreakConditions.begin() + (n - 1));
        Show("Abbruchbedingung aus Liste geloescht.\n");
      }
    } else if (is("e")) {
      if (words.size() < 2) {
        Show("Ausdruck fehlt!\n");
        continue;
      }
      const int trace = g_nTrace;
      const int steps = g_nTraceSteps;
      g_nTrace = kTraceOff;
      g_nTraceSteps = -1;
      CValue result;
      if (EvaluateQuietly(locals, words[1], result)) DumpVariable("Ergebnis", result, false);
      else Show("Fehler in Ausdruck: " + result.AsString(false) + "\n");
      g_nTrace = trace;
      g_nTraceSteps = steps;
    } else if (is("g")) {
      DumpContext(CExpression::m_coVars);
      return true;
    } else if (is("l")) {
      g_nTrace = kTraceOff;
      g_nTraceSteps = -1;
      g_poStepOut = &cursor;
      return false;
    } else if (is("q") || is("q!")) {
      g_nTrace = kTraceOff;
      g_nTraceSteps = -1;
      if (is("q!")) g_bNoMoreBreaks = true;
      return false;
    } else if (is("r")) {
      g_nTrace = kTraceOn;
      g_nTraceSteps = -1;
      return false;
    } else if (is("s") || is("n")) {
      g_nTraceSteps = words.size() > 1 ? std::max(Number(words[1]), 1) : 1;
      g_nTrace = kTraceOn;
      if (is("n")) g_poStepOver = &cursor;
      return false;
    } else if (is("v")) {
      DumpContext(locals);
    } else if (is("w")) {
      for (std::size_t n = 0; n < g_coCallStack.size(); ++n) {
        Show(std::to_string(n) + ":  " + g_coCallStack[g_coCallStack.size() - 1 - n] + "\n");
      }
    } else if (command == "?" || is("hilfe") || is("help")) {
      for (const char* text : kHelp) Show(text);
    } else {
      Show("Unbekannter Befehl! (?=Hilfe)\n");
    }
  }
}

void CMetaCommand::DumpVariable(const std::string& name, const CValue& value, bool)
{
  std::string shown = !name.empty() && name[0] == '#' ? name.substr(1) : name;
  if (shown.size() < 16) shown.append(16 - shown.size(), ' ');
  Show(ShowControlBytes(shown + " (" + KindName(value) + "): " + value.AsString(false)) + "\n");
}

void CMetaCommand::DumpContext(const CVariableMap& variables)
{
  for (const auto& [name, value] : variables) {
    if (!name.empty() && name[0] != '#') DumpVariable(name, value, false);
  }
}

void CMetaCommand::Trace(CMCI& cursor, CVariableMap& locals, std::string*, CValArray& out)
{
  ReadNext(cursor, locals, out);
  if (HasFlag(kFlagRestricted)) {
    ErrorMessage(&out, FormatMsg("%s(%d) : FEHLER: #trace ist im Restricted-Modus deaktiviert!", m_sFile.c_str(),
                                 cursor.m_nLine));
  } else if (!g_bNoMoreBreaks) {
    g_nTrace = Number(cursor.m_sText);
  }
  ReadNext(cursor, locals, out);
}

void CMetaCommand::NoTrace(CMCI& cursor, CVariableMap& locals, std::string*, CValArray& out)
{
  g_nTrace = kTraceOff;
  ReadNext(cursor, locals, out);
}
