#include "script/Interpreter.h"

#include <cstdlib>
#include <string>

#include "foundation/Message.h"
#include "foundation/RunState.h"
#include "foundation/StackRoom.h"
#include "script/ScriptBase.h"
#include "script/ScriptExceptions.h"

std::vector<std::string> g_coCallStack;
bool g_bMetaLineRuns = false;

bool CallDepthReached() { return DepthReached(static_cast<long long>(g_coCallStack.size()), kMaxCallDepth); }

namespace {

bool StartsWith(const std::string& text, char c) { return !text.empty() && text[0] == c; }

// Blocks and calls open now, across all activations.
int nOpenLevels = 0;
[[maybe_unused]] const bool kRunStateKept = KeepRunState(g_coCallStack, nOpenLevels);

// One level more for as long as it lives.
class CNestingLevel {
public:
  CNestingLevel() { ++nOpenLevels; }
  ~CNestingLevel() { --nOpenLevels; }
  CNestingLevel(const CNestingLevel&) = delete;
  CNestingLevel& operator=(const CNestingLevel&) = delete;
  static bool Full() { return DepthReached(nOpenLevels, kMaxNesting); }
};

// The lines that one statement adds to the output. A statement that failed
// (reported at its own step, with no statement run inside it, whose lines
// are judged on their own) leaves its text and message as comments only:
// they are no lines of the scripts and do not displace the unit's orders,
// which therefore must not stand there as orders a second time.
class CStatementLines {
public:
  explicit CStatementLines(CValArray& out)
      : m_rOut(out), m_nStep(g_nStepCount), m_nSize(out.Size()), m_bModified(out.m_bModified)
  {
  }
  ~CStatementLines()
  {
    if (g_nLastErrorStep != m_nStep || g_nStepCount != m_nStep) return;
    for (int i = m_nSize; i < m_rOut.Size(); ++i) {
      CValue& line = (*m_rOut.GetArray())[static_cast<std::size_t>(i)];
      const std::string text = line.AsString(true);
      if (!text.empty() && text[0] != ';') {
        CValue comment("; " + text);
        if (line.IsData()) comment.MarkData();
        line = comment;
      }
      line.m_bNotice = true;
    }
    m_rOut.m_bModified = m_bModified;
  }
  CStatementLines(const CStatementLines&) = delete;
  CStatementLines& operator=(const CStatementLines&) = delete;

private:
  CValArray& m_rOut;
  int m_nStep;
  int m_nSize;
  bool m_bModified;
};

const char* const kStrayBrace = "Unerwartetes '}' gefunden!";

}  // namespace

int CMetaCommand::StrayBraceStatement(int from) const
{
  int depth = 0;
  int begin = from;
  for (std::size_t i = static_cast<std::size_t>(from); i < m_coTokens.size(); ++i) {
    const std::string& token = m_coTokens[i];
    if (token == "{") {
      ++depth;
    } else if (token == "}") {
      if (depth == 0) return begin;
      --depth;
    } else if (token == ":" && depth == 0) {
      begin = static_cast<int>(i) + 1;
    }
  }
  return -1;
}

int CMetaCommand::BlockEnd(int position) const
{
  if (position < 0 || static_cast<std::size_t>(position) >= m_coTokens.size() || m_coTokens[position] != "{")
    return -1;
  int depth = 0;
  for (std::size_t i = static_cast<std::size_t>(position); i < m_coTokens.size(); ++i) {
    if (m_coTokens[i] == "{") ++depth;
    else if (m_coTokens[i] == "}" && --depth == 0) return static_cast<int>(i) + 1;
  }
  return -1;
}

void CMetaCommand::SyntaxError(const CMCI& cursor, CValArray* out, const char* message)
{
  m_bSyntaxError = true;
  ErrorMessage(out, FormatMsg("%s(%d) : FEHLER: %s", m_sFile.c_str(), cursor.m_nLine, message));
}

void CMetaCommand::MissingBlock(CMCI& cursor, CValArray& out)
{
  SyntaxError(cursor, &out, "'{' zu Beginn eines Komandoblocks erwartet!");
  EndWithError(cursor);
}

void CMetaCommand::EndWithError(CMCI& cursor)
{
  cursor.m_sText = cursor.m_sToken;
  cursor.m_oValue = CValue();
}

bool CMetaCommand::ReadDeciding(CMCI& cursor, CVariableMap& locals, CValArray& out)
{
  // Only this token is a condition, however its reading ends.
  struct CConditionRead {
    CMCI& m_oCursor;
    ~CConditionRead() { m_oCursor.m_bCondition = false; }
  } const condition{cursor};
  cursor.m_bCondition = true;
  ReadNext(cursor, locals, out);
  return !cursor.m_bFailed;
}

bool CMetaCommand::ReadCondition(CMCI& cursor, CVariableMap& locals, CValArray& out)
{
  // A condition that fails is no answer, neither true nor false.
  if (ReadDeciding(cursor, locals, out)) return true;
  EndWithError(cursor);
  return false;
}

void CMetaCommand::RunScript(CMCI& cursor, CVariableMap& locals, std::string* line, CValArray& out, int start)
{
  const CSavedOutput saved;
  // Set for the run of a meta line, and put back after it however it ends.
  struct CMetaLineFlag {
    bool m_bOuter = g_bMetaLineRuns;
    ~CMetaLineFlag() { g_bMetaLineRuns = m_bOuter; }
  } const metaLine;
  if (start == 0 && line && g_coCallStack.empty()) g_bMetaLineRuns = true;
  cursor.m_nPos = start;
  if (start == 0) {
    m_bRewrite = m_bSyntaxError = false;
    m_coCounterTokens.clear();
    // A meta line starts with its comment marker.
    if (m_bMetaLine && !m_coTokens.empty() && m_coTokens[0] == "//") cursor.m_nPos = 1;
  }
  // A "}" of its own ends a meta line: the statement it ends fails, and
  // nothing after it runs.
  const int stray = start == 0 ? StrayBraceStatement(cursor.m_nPos) : -1;
  do {
    if (stray >= 0 && cursor.m_nPos >= stray) {
      cursor.m_nLine = m_cnLines[static_cast<std::size_t>(stray)];
      SyntaxError(cursor, &out, kStrayBrace);
      break;
    }
    BeforeStatement(cursor, locals);
    ++g_nStepCount;
    const CStatementLines lines(out);
    try {
      Statement(cursor, locals, line, out);
    } catch (const CStatementFailed&) {
      // Reported where its argument failed; the statement end skips the
      // rest of it, its blocks too, silently.
      EndWithError(cursor);
    } catch (const CDepthException&) {
      // The chain of calls that met the bound ends here, at the statement
      // that made its outermost call: it fails as a whole, reported already.
      // The cursor stands where the statement's own reading stopped, and the
      // statement end skips the rest of it silently.
      if (CStatementCall::Open()) throw;
    }
  } while (EndStatement(cursor, out, start));
  if (start != 0 || !line) return;
  if (!m_bSyntaxError) {
    if (m_bRewrite) *line = Rewritten();
  } else if (!m_coCounterTokens.empty()) {
    *line = WithCounters(*line);
  }
}

void CMetaCommand::Statement(CMCI& cursor, CVariableMap& locals, std::string* line, CValArray& out)
{
  // Whether an argument that fails ends the statement is each statement's
  // own: a block's statements may run inside a command and return to it.
  struct CGoverning {
    CMCI& m_oCursor;
    bool m_bOuter = m_oCursor.m_bGoverning;
    ~CGoverning() { m_oCursor.m_bGoverning = m_bOuter; }
  } const governing{cursor};
  cursor.m_bGoverning = false;
  const bool assigned = Parse(cursor, locals, out, true, true);
  if (cursor.m_bFailed) {
    // A line of words whose first word failed stays as a comment; a word
    // alone is a failed statement, reported only.
    if (ArgumentFollows(cursor)) return OrderLine(cursor, locals, out);
    return ReadNext(cursor, locals, out);
  }
  if (assigned) return ReadNext(cursor, locals, out);
  const std::string& text = cursor.m_sText;
  // Report text is an order: never a command, a block or a definition.
  if (cursor.m_oValue.IsData()) {
    OrderLine(cursor, locals, out);
  } else if (const MetaToken* command = FindMetaToken(text)) {
    cursor.m_bGoverning = !command->m_bPassesFailure;
    (this->*command->m_pfRun)(cursor, locals, line, out);
  } else if (StartsWith(text, '{')) {
    SyntaxError(cursor, nullptr, "Unerwarteter Beginn eines Befehlsblocks!");
  } else if (text == "#proc" || text == "#func" || text == "#const" || text == "#include") {
    ErrorMessage(nullptr, FormatMsg("%s(%d) : FEHLER: '%s' Ist nicht innerhalb von Bloecken erlaubt! Vermutlich "
                                    "fehlt davor ein schliessendes '}'.",
                                    m_sFile.c_str(), cursor.m_nLine, text.c_str()));
  } else if (StartsWith(text, '#')) {
    ErrorMessage(nullptr, FormatMsg("%s(%d) : FEHLER: '%s' ist kein gueltiger Befehl!", m_sFile.c_str(),
                                    cursor.m_nLine, text.c_str()));
  } else {
    OrderLine(cursor, locals, out);
  }
}

bool CMetaCommand::EndStatement(CMCI& cursor, CValArray& out, int start)
{
  for (;;) {
    const std::string& text = cursor.m_sText;
    const bool structure = !cursor.m_oValue.IsData();
    // A token whose value is empty is no end: a token follows it.
    if (text.empty() && structure && !TokenFollows(cursor)) return false;
    if (text == ":" && structure) return true;
    if (text == "}" && structure) {
      // A "}" of its own ends a meta line; the rest of it does not run.
      if (start == 0) SyntaxError(cursor, &out, kStrayBrace);
      return false;
    }
    if (g_nLastErrorStep != g_nStepCount) {
      SyntaxError(cursor, &out, "Fehlendes ':' als Befehlstrenner oder ueberzaehlige Parameter!");
    }
    SkipTokens(cursor, true);
  }
}

void CMetaCommand::OrderLine(CMCI& cursor, CVariableMap& locals, CValArray& out)
{
  // Any word that failed, the first one included, fails the line; so does
  // a word without a value among others. Alone it was read for what it does
  // (a function that writes lines itself), and the line is empty.
  bool failed = false;
  std::string text;
  bool reportText = false;
  int depth = 0;
  int words = 0;
  std::string valueless;
  int valuelessLine = 0;
  while (!cursor.m_bPastEnd) {
    if (cursor.m_oValue.Resolved().m_enType == VT_NON && !cursor.m_bFailed && cursor.m_sText.empty()) {
      if (valueless.empty()) valueless = cursor.m_sToken;
      valuelessLine = cursor.m_nLine;
      cursor.m_sText = cursor.m_sToken;
    }
    const std::string& token = cursor.m_sText;
    if (cursor.m_oValue.IsData()) {
      // Report text is shown as it stands, never taken as structure.
    } else if (token == "{") {
      ++depth;
    } else if (token == "}") {
      if (depth == 0) break;
      --depth;
    } else if (token == ":" && depth == 0) {
      break;
    }
    ++words;
    if (cursor.m_oValue.m_enType == VT_STR) {
      std::string piece = token;
      for (char& c : piece) {
        if (c == '|') c = '"';
      }
      text += piece;
    } else if (cursor.m_oValue.m_enType == VT_FLT) {
      cursor.m_oValue = CValue(cursor.m_oValue.m_nValue);
      text += cursor.m_oValue.AsString(false);
    } else {
      text += token;
    }
    reportText = reportText || cursor.m_oValue.IsData();
    text += ' ';
    failed = failed || cursor.m_bFailed;
    ReadNext(cursor, locals, out);
  }
  if (!valueless.empty() && !failed) {
    if (words == 1) return;
    ErrorMessage(&out, FormatMsg("%s(%d) : FEHLER: '%s' hat keinen Wert!", m_sFile.c_str(), valuelessLine,
                                 valueless.c_str()));
    failed = true;
  }
  // A line that failed stays as a comment; like a message it is no line of
  // the scripts, so it does not displace the unit's orders.
  if (failed) {
    out.AppendNotice("; " + text);
    // The notice quotes the line's report text: it keeps the mark.
    if (reportText) out.GetArray()->back().MarkData();
    return;
  }
  if (text.empty()) return;
  // The line keeps the mark of its report text: in the template it may
  // steer no reader of orders.
  CValue line(text);
  line.m_bData = reportText;
  out.push_back(line);
}

bool CMetaCommand::SubBlock(CMCI& cursor, CVariableMap& locals, bool run, std::string* line, CValArray& out,
                            int start)
{
  if (start >= 0) cursor.m_nPos = start;
  // The token as written: a value "{" opens no block, and a token that
  // stands in its place is part of the failed statement, not evaluated.
  if (!TokenFollows(cursor) || m_coTokens[cursor.m_nPos] != "{") {
    MissingBlock(cursor, out);
    return false;
  }
  const int opened = m_cnLines[static_cast<std::size_t>(cursor.m_nPos)];
  // A block that nothing closes runs nothing: it is skipped to the end and reported.
  if (BlockEnd(cursor.m_nPos) < 0) run = false;
  ReadNext(cursor, locals, out);
  const bool skipped = run && CNestingLevel::Full();
  if (skipped) {
    ErrorMessage(&out, FormatMsg("%s(%d) : FEHLER: Zu tief verschachtelte Bloecke und Aufrufe, der Block wird "
                                 "uebersprungen!",
                                 m_sFile.c_str(), cursor.m_nLine));
    if (CStatementCall::Open()) throw CDepthException();
    run = false;
  }
  if (run) {
    const CNestingLevel level;
    RunScript(cursor, locals, line, out, cursor.m_nPos);
  } else {
    SkipTokens(cursor, false);
  }
  if (cursor.m_sText != "}") {
    // Where the end is reported is where the text ends; the block may have opened far above.
    std::string message = "'}' am Ende eines Komandoblocks erwartet!";
    if (opened != cursor.m_nLine) message += " Offen seit Zeile " + std::to_string(opened) + ".";
    SyntaxError(cursor, &out, message.c_str());
    return false;
  }
  ReadNext(cursor, locals, out);
  return !skipped;
}

void CMetaCommand::SkipTokens(CMCI& cursor, bool statement) const
{
  int depth = 0;
  while (ReadAsWritten(cursor)) {
    const std::string& text = cursor.m_sText;
    if (text == "{") ++depth;
    else if (text == "}" && depth-- == 0) return;
    else if (text == ":" && depth == 0 && statement) return;
  }
}

bool CMetaCommand::Call(const std::string& name, CValArray& out)
{
  CMetaCommand* program = g_oScriptBase.FindProc(name);
  if (!program) return false;
  const CSavedOutput saved;
  CMCI cursor;
  CVariableMap locals;
  const CCallStackEntry entry("#proc " + name);
  try {
    program->SubBlock(cursor, locals, true, nullptr, out, std::abs(program->HeaderCount()) + 1);
  } catch (const CReturnException&) {
    // A hook's return value is not used.
  }
  return true;
}

bool CMetaCommand::ProcExists(const std::string& name)
{
  const CMetaCommand* program = g_oScriptBase.FindProc(name);
  return program && !program->m_bFunction;
}
