// The meta-commands that steer the statement loop: conditions, loops,
// counters, procedure calls, returns and assertions.

#include <algorithm>
#include <cstdlib>

#include "foundation/Message.h"
#include "script/CallFrame.h"
#include "script/Debugger.h"
#include "script/Interpreter.h"
#include "script/MetaCommand.h"
#include "script/ScriptBase.h"
#include "script/ScriptExceptions.h"

namespace {

// Reads the leading integer and stops at the first other character: "3.7" gives 3, and a text
// without a leading number gives 0.
int TextNumber(const std::string& text) { return static_cast<int>(std::strtol(text.c_str(), nullptr, 10)); }

// A counter's value: an integer or a real, or a text that is a whole integer.
bool IsNumber(const CValue& value)
{
  const CValue& v = value.Resolved();
  if (v.m_enType == VT_INT || v.m_enType == VT_FLT) return true;
  // An empty text is refused here, since strtol would leave the end pointer on its terminator and
  // the test below would take it for a number.
  if (v.m_enType != VT_STR || v.m_sValue.empty()) return false;
  char* end = nullptr;
  std::strtol(v.m_sValue.c_str(), &end, 10);
  // Only a text used up to its end counts: "12" passes, "12x" does not.
  return *end == '\0';
}

// A value as a token that reads back as that value: numbers as they are,
// everything else quoted, so that no text can become commands.
std::string Literal(const CValue& value)
{
  const CValue& v = value.Resolved();
  if (v.m_enType == VT_INT || v.m_enType == VT_FLT) return v.AsString(false);
  return QuotedString(v.AsString(false));
}

}  // namespace

// The counter token of "#after", "#every" and "#next".
struct CMetaCommand::Counter {
  int m_nValue = 0;
  /// Its position in the program.
  int m_nPos = -1;
  /// Its place, when it names one.
  std::unique_ptr<CReference> m_poRef;
};

bool CMetaCommand::Counts(const CMCI& cursor, CValArray& out, int count, const std::string& form,
                          const char* what) const
{
  if (count >= 1) return true;
  // The command's name is the usage text up to its first blank, so "#every <Periode> ..." yields
  // "#every".
  const std::string command = form.substr(0, form.find(' '));
  ErrorMessage(&out, FormatMsg("%s(%d) : FEHLER: %s von %s muss mindestens 1 sein, nicht %d!", m_sFile.c_str(),
                               cursor.m_nLine, what, command.c_str(), count));
  return false;
}

// Reads one number and leaves its text in the cursor, where the callers fetch it with TextNumber.
// With mustCount a value below 1 is refused as well. On false the cursor may stand anywhere in the
// argument, so callers reset it with SkipFailed.
bool CMetaCommand::ReadCount(CMCI& cursor, CVariableMap& locals, CValArray& out, const std::string& form,
                             const char* what, bool mustCount)
{
  const std::string command = form.substr(0, form.find(' '));
  // A "{" here means that the number was left out; reading on would take the block for the
  // argument.
  if (!ArgumentFollows(cursor) || m_coTokens[cursor.m_nPos] == "{") {
    ErrorMessage(&out, FormatMsg("%s(%d) : FEHLER: %s ohne %s: erwartet wird '%s'!", m_sFile.c_str(),
                                 cursor.m_nLine, command.c_str(), what, form.c_str()));
    return false;
  }
  // A changed error step shows that evaluating the argument has already reported something, so no
  // second message about a missing number follows.
  const int errors = g_nLastErrorStep;
  if (!ReadDeciding(cursor, locals, out) || g_nLastErrorStep != errors || cursor.m_oValue.m_enType == VT_ERR) {
    return false;
  }
  if (IsNumber(cursor.m_oValue)) return !mustCount || Counts(cursor, out, TextNumber(cursor.m_sText), form, what);
  ErrorMessage(&out, FormatMsg("%s(%d) : FEHLER: %s von %s ist keine Zahl: '%s'!", m_sFile.c_str(), cursor.m_nLine,
                               what, command.c_str(), cursor.m_sText.c_str()));
  return false;
}

// Reads the counter and keeps its value, token position and reference, because running the block
// moves the cursor on and these are needed by StoreCounter afterwards.
bool CMetaCommand::ReadCounter(CMCI& cursor, CVariableMap& locals, CValArray& out, const std::string& form,
                               Counter& counter, bool mustCount)
{
  const int position = cursor.m_nPos;
  if (!ReadCount(cursor, locals, out, form, "Zaehler", mustCount)) {
    SkipFailed(cursor, position);
    return false;
  }
  counter.m_nValue = TextNumber(cursor.m_sText);
  // The cursor already stands behind the token it read, so the counter's own token is the one
  // before.
  counter.m_nPos = cursor.m_nPos - 1;
  counter.m_poRef = std::move(cursor.m_poRef);
  return true;
}

// Called before a notice is given or a counter changed, so that a command with an incomplete block
// leaves its counter as it was.
bool CMetaCommand::WholeBlock(CMCI& cursor, CVariableMap& locals, std::string* line, CValArray& out)
{
  if (BlockEnd(cursor.m_nPos) >= 0) return true;
  // Skipped, the block reports the brace it lacks.
  SubBlock(cursor, locals, false, line, out, -1);
  return false;
}

void CMetaCommand::SkipFailed(CMCI& cursor, int position) const
{
  // Any text but structure: the statement end skips from the position on,
  // blocks whole and silently, as after every error.
  cursor.m_nPos = position;
  cursor.m_sText = m_coTokens[position - 1];
  cursor.m_oValue = CValue();
  cursor.m_poRef.reset();
}

// Stores the new count where the old one came from: in the variable if the counter names one,
// otherwise in the token of the meta line. A null line means the code runs in a procedure, whose
// literals are shared by its calls and must not change.
void CMetaCommand::StoreCounter(const Counter& counter, int value, const char* command, bool retire, CMCI& cursor,
                                std::string* line, CValArray& out)
{
  if (counter.m_poRef) {
    *counter.m_poRef = CValue(value);
  } else if (line) {
    m_coTokens[counter.m_nPos] = std::to_string(value);
    m_coCounterTokens.insert(static_cast<std::size_t>(counter.m_nPos));
    // Only the "//" that opens the meta line: the order becomes a plain comment.
    if (retire && value <= 0 && counter.m_nPos == 2 && m_coTokens[0] == "//") {
      // Position 2 is the counter directly behind "//" and the command, so "// #after 1 { ... }"
      // turns into "; #after 0 { ... }". An #after nested deeper in the line has a higher position
      // and leaves the opening alone.
      m_coTokens[0] = ";";
      m_coCounterTokens.insert(0);
    }
    m_bRewrite = true;
  } else {
    ErrorMessage(&out, FormatMsg("%s(%d) : FEHLER: In Prozeduren sind fuer %s nur Variable erlaubt!", m_sFile.c_str(),
                                 cursor.m_nLine, command));
  }
}

void CMetaCommand::WriteBack(std::size_t position, const CValue& value) { m_coTokens[position] = Literal(value); }

void CMetaCommand::If(CMCI& cursor, CVariableMap& locals, std::string* line, CValArray& out)
{
  if (!TokenFollows(cursor)) return ReadNext(cursor, locals, out);
  if (!ReadCondition(cursor, locals, out)) return;
  // A typeless value (a token that is no expression) counts as true.
  ConditionalBlocks(cursor, locals, line, out, !(!cursor.m_oValue));
}

void CMetaCommand::While(CMCI& cursor, CVariableMap& locals, std::string* line, CValArray& out)
{
  if (!TokenFollows(cursor)) return ReadNext(cursor, locals, out);
  // A loop in a meta line is refused as its message says: the statement
  // end skips its condition and block, and the unit keeps its orders.
  if (line) {
    return ErrorMessage(&out, FormatMsg("%s(%d) : FEHLER: #while ist nur in Prozeduren erlaubt!", m_sFile.c_str(),
                                        cursor.m_nLine));
  }
  // Each round returns to this position, so the condition is evaluated afresh with the values that
  // the block has left.
  const int condition = cursor.m_nPos;
  // The depth tells #break and #continue whether a loop is there to catch them. It belongs to the
  // cursor, and CallProc gives the callee one of its own, so a called procedure cannot end its
  // caller's loop.
  ++cursor.m_nLoopDepth;
  for (;;) {
    // A round that runs no statement looks at the clock all the same.
    CheckRuntime();
    cursor.m_nPos = condition;
    if (!ReadCondition(cursor, locals, out)) break;
    const bool holds = TextNumber(cursor.m_sText) != 0;
    try {
      // A loop without a complete block, or whose block could not run,
      // would repeat its error forever.
      if (!SubBlock(cursor, locals, holds, line, out, -1) || !holds) break;
    } catch (const CBreakException&) {
      // The exception left the cursor somewhere inside the block. Reading the condition once more
      // and skipping the block brings it behind the loop; the condition is therefore evaluated one
      // extra time.
      cursor.m_nPos = condition;
      if (ReadCondition(cursor, locals, out)) SubBlock(cursor, locals, false, line, out, -1);
      break;
    } catch (const CContinueException&) {
      // The next pass.
    }
  }
  --cursor.m_nLoopDepth;
}

// Runs its block once per execution and does not loop. The loop depth stays as it is, so a #break
// inside needs a #while around it.
void CMetaCommand::Forever(CMCI& cursor, CVariableMap& locals, std::string* line, CValArray& out)
{
  SubBlock(cursor, locals, true, line, out, -1);
}

void CMetaCommand::Break(CMCI& cursor, CVariableMap& locals, std::string*, CValArray& out)
{
  // The exception unwinds the nested blocks up to the innermost #while, which catches it and goes
  // on behind its block.
  if (cursor.m_nLoopDepth > 0) throw CBreakException();
  ErrorMessage(&out, FormatMsg("%s(%d) : FEHLER: #break ausserhalb von Schleifen benutzt!", m_sFile.c_str(),
                               cursor.m_nLine));
  ReadNext(cursor, locals, out);
}

void CMetaCommand::Continue(CMCI& cursor, CVariableMap& locals, std::string*, CValArray& out)
{
  if (cursor.m_nLoopDepth > 0) throw CContinueException();
  ErrorMessage(&out, FormatMsg("%s(%d) : FEHLER: #continue ausserhalb von Schleifen benutzt!", m_sFile.c_str(),
                               cursor.m_nLine));
  ReadNext(cursor, locals, out);
}

// Runs or skips the block and tells whether it stayed free of errors. The callers store the
// counter only on true, so a failed run does not use up a count.
bool CMetaCommand::CountedBlock(CMCI& cursor, CVariableMap& locals, bool due, std::string* line, CValArray& out)
{
  const int errors = g_nLastErrorStep;
  SubBlock(cursor, locals, due, line, out, -1);
  return g_nLastErrorStep == errors;
}

// Counts down and runs the block once, when the counter stands at 1: 3 becomes 2, 2 becomes 1, and
// at 1 the block runs and 0 is stored.
void CMetaCommand::After(CMCI& cursor, CVariableMap& locals, std::string* line, CValArray& out)
{
  const char* const form = "#after <Zaehler> { ... }";
  const int position = cursor.m_nPos;
  Counter counter;
  if (!ReadCounter(cursor, locals, out, form, counter, false)) return;
  // A variable at 0 has run out; a literal there was never a count.
  if (!counter.m_poRef && !Counts(cursor, out, counter.m_nValue, form, "Zaehler")) return SkipFailed(cursor, position);
  const bool due = counter.m_nValue == 1;
  if (!WholeBlock(cursor, locals, line, out)) return;
  // Remembers where the notice will stand, ahead of the block's own output, so that exactly this
  // entry can be removed if the block fails.
  const int info = out.Size();
  if (due) out.AppendNotice("; INFO: #after ist abgelaufen!");
  if (!CountedBlock(cursor, locals, due, line, out)) {
    // The notice goes with the run it announced; there is none to take back otherwise.
    if (due) out.GetArray()->erase(out.GetArray()->begin() + info);
    return;
  }
  // The lower bound keeps a variable that has run out at 0 instead of letting it fall below.
  StoreCounter(counter, std::max(counter.m_nValue - 1, 0), "#after", true, cursor, line, out);
}

// Runs the block when the counter stands at 1 and then restarts it at the period. With period 3
// and counter 1 it runs and stores 3; the following executions store 2 and 1, and the next one
// runs again.
void CMetaCommand::Every(CMCI& cursor, CVariableMap& locals, std::string* line, CValArray& out)
{
  const char* const form = "#every <Periode> <Zaehler> { ... }";
  const int position = cursor.m_nPos;
  if (!ReadCount(cursor, locals, out, form, "Periode", true)) return SkipFailed(cursor, position);
  // Taken now, because reading the counter overwrites the cursor's text.
  const int period = TextNumber(cursor.m_sText);
  Counter counter;
  if (!ReadCounter(cursor, locals, out, form, counter, true)) return;
  if (!WholeBlock(cursor, locals, line, out)) return;
  const bool due = counter.m_nValue == 1;
  if (!CountedBlock(cursor, locals, due, line, out)) return;
  StoreCounter(counter, due ? period : counter.m_nValue - 1, "#every", false, cursor, line, out);
}

// Runs the block as long as the counter is positive: a 2 gives two runs, storing 1 and then 0. The
// notice of expiry comes from the execution after the last run, and from each later one, with the
// counter unchanged.
void CMetaCommand::Next(CMCI& cursor, CVariableMap& locals, std::string* line, CValArray& out)
{
  Counter counter;
  if (!ReadCounter(cursor, locals, out, "#next <Zaehler> { ... }", counter, false)) return;
  if (!WholeBlock(cursor, locals, line, out)) return;
  const bool due = counter.m_nValue > 0;
  if (!CountedBlock(cursor, locals, due, line, out)) return;
  if (!due) out.AppendNotice("; INFO: #next ist abgelaufen!");
  StoreCounter(counter, due ? counter.m_nValue - 1 : counter.m_nValue, "#next", false, cursor, line, out);
}

// Reads all arguments first, even for an unknown name, so that the cursor gets past the call; only
// then are the errors reported. The callee sees its arguments in a variable map of its own, and
// reference parameters are copied back after it has ended.
void CMetaCommand::CallProc(CMCI& cursor, CVariableMap& locals, std::string* line, CValArray& out)
{
  if (!TokenFollows(cursor)) return ReadNext(cursor, locals, out);
  ReadNext(cursor, locals, out);
  const std::string name = cursor.m_sText;
  // The messages after the arguments name the call's line, not the next statement's.
  const int callLine = cursor.m_nLine;
  std::string stack = "#proc " + name;
  CMetaCommand* proc = g_oScriptBase.FindProc(name);
  const bool isProc = proc && !proc->m_bFunction;
  // The header count includes the procedure's name, and a negative one admits extra arguments: 3
  // means two parameters, -3 two parameters and any number of further arguments.
  const bool extra = isProc && proc->HeaderCount() < 0;
  const int parameters = isProc ? std::abs(proc->HeaderCount()) - 1 : 0;

  CVariableMap context;
  std::vector<std::unique_ptr<CReference>> places;
  std::vector<std::size_t> positions;
  int count = 0;
  while (ArgumentFollows(cursor)) {
    ReadNext(cursor, locals, out);
    ++count;
    stack += " " + cursor.m_sText;
    context["#ARG" + std::to_string(count)] = cursor.m_oValue;
    // The reference and token position of each argument are kept for the copying back at the end,
    // as the next read replaces those of the cursor.
    places.push_back(std::move(cursor.m_poRef));
    positions.push_back(cursor.m_nPos - 1);
    if (!isProc) continue;
    if (count <= parameters) {
      const std::string parameter = proc->ParameterName(count);
      context[parameter] = cursor.m_oValue;
      // Every argument is found by number, as "#ARG1"; a declared one also under its parameter's
      // name, which "#REF1" holds.
      context["#REF" + std::to_string(count)] = CValue(parameter);
    } else if (!extra) {
      ErrorMessage(&out, FormatMsg("%s(%d) : Warnung: Ueberzaehliges Argument '%s' fuer Prozedur '%s'!",
                                   m_sFile.c_str(), cursor.m_nLine, cursor.m_sText.c_str(), name.c_str()));
    }
  }
  context["#ARG0"] = CValue(count);
  context["#REF0"] = CValue(parameters);
  ReadNext(cursor, locals, out);

  if (!proc) {
    ErrorMessage(&out, FormatMsg("%s(%d) : FEHLER: Unbekannte Prozedur '%s'!%s", m_sFile.c_str(), callLine,
                                 name.c_str(), g_oScriptBase.CaseHint(name).c_str()));
    return;
  }
  if (!isProc) {
    ErrorMessage(&out, FormatMsg("%s(%d) : FEHLER: Funktion '#func %s' kann nicht mit #call aufgerufen werden!",
                                 m_sFile.c_str(), callLine, name.c_str()));
    return;
  }
  if (count < parameters && !extra) {
    ErrorMessage(&out, FormatMsg("%s(%d) : Warnung: Zu wenig Argumente fuer Prozedur '%s'!", m_sFile.c_str(),
                                 callLine, name.c_str()));
  }
  // Missing arguments read as 0, while "#ARG0" keeps the number really passed.
  for (int i = count + 1; i <= parameters; ++i) context[proc->ParameterName(i)] = CValue(0);
  if (CallDepthReached()) {
    ErrorMessage(&out, FormatMsg("%s(%d) : FEHLER: Zu tief verschachtelte Aufrufe, '#call %s' wird nicht "
                                 "ausgefuehrt!",
                                 m_sFile.c_str(), callLine, name.c_str()));
    // Inside another open call the exception also ends the callers, since CallProc catches only a
    // return. Otherwise just this call is dropped.
    if (CStatementCall::Open()) throw CDepthException();
    return;
  }

  CMCI callee;
  {
    // The three guards live only in this scope, so they are released before StepOut and the
    // copying back, and also when an exception passes through.
    const CStatementCall call;
    const CCallFrame frame(stack);
    const CCallStackEntry entry(stack);
    try {
      proc->SubBlock(callee, context, true, nullptr, out, parameters + 2);
    } catch (const CReturnException&) {
      // A procedure returns no value.
    }
  }
  StepOut(callee);

  // Reference parameters give their final values back.
  for (int k = 1; k <= count; ++k) {
    const CValue* result = nullptr;
    // Two tokens precede the parameters, so parameter k is token k + 1; a leading "&" marks it as
    // a reference.
    if (k <= parameters && proc->m_coTokens[k + 1][0] == '&') result = &context[proc->ParameterName(k)];
    else if (k > parameters && proc->m_bRefVarArgs) result = &context["#ARG" + std::to_string(k)];
    if (!result) continue;
    // A variable receives the value directly. A literal is replaced only in a meta line; in a
    // procedure its result is dropped.
    if (places[k - 1]) *places[k - 1] = *result;
    else if (line) WriteBack(positions[k - 1], *result);
  }
  if (line) m_bRewrite = true;
}

// In a function the value travels to the caller in the exception. In a procedure an empty one ends
// the call and is caught by CallProc. Directly in a meta line there is no call to leave, so an
// error is reported and reading goes on.
void CMetaCommand::Return(CMCI& cursor, CVariableMap& locals, std::string* line, CValArray& out)
{
  if (m_bFunction) {
    ReadNext(cursor, locals, out);
    throw CReturnException(cursor.m_oValue);
  }
  if (ArgumentFollows(cursor)) {
    ErrorMessage(&out, FormatMsg("%s(%d) : FEHLER: #return <expr> ausserhalb von Funktionen benutzt!",
                                 m_sFile.c_str(), cursor.m_nLine));
    return ReadNext(cursor, locals, out);
  }
  if (!line) throw CReturnException(CValue());
  ErrorMessage(&out, FormatMsg("%s(%d) : FEHLER: #return direkt im Zug verwendet!", m_sFile.c_str(), cursor.m_nLine));
  ReadNext(cursor, locals, out);
}

void CMetaCommand::Assert(CMCI& cursor, CVariableMap& locals, std::string*, CValArray& out)
{
  ReadNext(cursor, locals, out);
  // Kept before the message is read, which overwrites the cursor's value. The message is read even
  // if the condition holds, to get past it.
  const bool fails = !cursor.m_oValue;
  if (ArgumentFollows(cursor)) {
    ReadNext(cursor, locals, out);
    if (fails) {
      ErrorMessage(&out, FormatMsg("%s(%d) : #assert fehlgeschlagen: %s", m_sFile.c_str(), cursor.m_nLine,
                                   cursor.m_sText.c_str()));
    }
  } else if (fails) {
    ErrorMessage(&out, FormatMsg("%s(%d) : #assert fehlgeschlagen!", m_sFile.c_str(), cursor.m_nLine));
  }
  ReadNext(cursor, locals, out);
}
