// The meta-commands that build text tables, write messages and debug text
// and ask the user for input.

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>

#include "foundation/Console.h"
#include "foundation/Flags.h"
#include "foundation/Message.h"
#include "foundation/Output.h"
#include "foundation/OutputTable.h"
#include "foundation/RunState.h"
#include "foundation/Utility.h"
#include "script/MetaCommand.h"
#include "script/ScriptFiles.h"
#include "template/Driver.h"

// Handlers that share one pattern: each pulls its arguments through the cursor, acts on them and
// hands over with ReadNext, so the script goes on behind the command even after a reported
// mistake. A read overwrites the cursor's text and value, so whatever is needed later must be used
// or copied before the next read. Results go to the script's output values in out, to the console
// or debug channel, or to a script file. The table below is the state that lasts between commands:
// cells gather in it over many "#table" calls until CLEAR, DUMP or DEBUG empties it.
COutputTable g_oOT;

namespace {

// A table that a run built without dumping it is not the next run's.
[[maybe_unused]] const bool kRunStateKept = RegisterRunState([] { g_oOT.Clear(); });

// Applies to floating-point cells only; integers and texts are passed on without it.
constexpr int kDecimals = 2;

// A cell of the table in the alignment given, or in the value's own one.
void AddCell(const CValue& cell, const COutputTable::FORMAT* format)
{
  // The type is taken from the resolved value, because the cell handed in may only refer to
  // another one.
  const CValue& value = cell.Resolved();
  switch (value.m_enType) {
    case VT_FLT:
      g_oOT.Col(value.m_dValue, kDecimals, format ? *format : COutputTable::RIGHT);
      break;
    case VT_STR:
      // The data mark goes along with the text, so the table knows which cells hold report text.
      g_oOT.Col(value.m_sValue, format ? *format : COutputTable::LEFT, value.IsData());
      break;
    case VT_INT:
      g_oOT.Col(value.m_nValue, format ? *format : COutputTable::RIGHT);
      break;
    default:
      // A value that is no number or text, such as an array or an error value, still takes up its
      // column, so the cells after it do not shift.
      g_oOT.Col("???", format ? *format : COutputTable::LEFT);
      break;
  }
}

// The alignment words of "#table"; null for any other word.
const COutputTable::FORMAT* Alignment(const std::string& word)
{
  // Static, since the caller gets a pointer to them that must outlive the call.
  static const COutputTable::FORMAT kLeft = COutputTable::LEFT;
  static const COutputTable::FORMAT kRight = COutputTable::RIGHT;
  static const COutputTable::FORMAT kCenter = COutputTable::CENTER;
  if (IsEqual(word, "LEFT")) return &kLeft;
  if (IsEqual(word, "RIGHT")) return &kRight;
  if (IsEqual(word, "CENTER")) return &kCenter;
  return nullptr;
}

// The stream of an open script handle, else null.
std::FILE* OpenHandle(const CValue& handle)
{
  // Null covers both an unknown handle and a known one without a stream. The stream still belongs
  // to the file table, so callers may flush it but do not close it.
  const FileInfo* info = FindFileInfo(handle.Resolved().m_nValue);
  return info ? info->m_pFile : nullptr;
}

// One console line; the wait is left out of the timing figures.
std::string WaitForLine()
{
  const std::clock_t start = std::clock();
  std::string line = InputFromConsole();
  g_nTimeCorrection += std::clock() - start;
  return line;
}

}  // namespace

void CMetaCommand::Table(CMCI& cursor, CVariableMap& locals, std::string*, CValArray& out)
{
  if (!ReadArgument(cursor, locals, out)) return ReadNext(cursor, locals, out);
  // A copy, because reading a handle or a cell below replaces the cursor's text.
  const std::string word = cursor.m_sText;
  if (IsEqual(word, "CLEAR")) {
    g_oOT.Clear();
  } else if (IsEqual(word, "DUMP")) {
    if (!ReadArgument(cursor, locals, out)) {
      // Without a handle the rows join the command's output, prefixed with "; ".
      g_oOT.Output(out, "; ");
    } else if (std::FILE* file = OpenHandle(cursor.m_oValue)) {
      // Flushed at once, so that a full disk is told now and not at the close.
      if (!g_oOT.Output(file) || std::fflush(file) != 0) {
        ErrorMessage(&out, FormatMsg("%s(%d) : FEHLER: #table DUMP konnte nicht in die Datei schreiben: %s",
                                     m_sFile.c_str(), cursor.m_nLine, std::strerror(errno)));
      }
    } else {
      ErrorMessage(&out, FormatMsg("%s(%d) : FEHLER: Ungueltiges Datei-Handle fuer #table DUMP verwendet!",
                                   m_sFile.c_str(), cursor.m_nLine));
    }
    // Emptied after a failed dump too, so the rows do not turn up again in the next table.
    g_oOT.Clear();
  } else if (IsEqual(word, "DEBUG")) {
    if (HasFlag(kFlagDebug)) g_oOT.Output("debug", "");
    // The table is dropped even when debugging is off; otherwise its rows would leak into the next
    // one.
    g_oOT.Clear();
  } else if (IsEqual(word, "NEXT")) {
    g_oOT.Next();
  } else if (const COutputTable::FORMAT* format = Alignment(word)) {
    // The alignment word is used up and the next argument is the cell: "#table LEFT LEFT" adds the
    // text LEFT, left-aligned.
    ReadArgument(cursor, locals, out);
    AddCell(cursor.m_oValue, format);
  } else {
    AddCell(cursor.m_oValue, nullptr);
  }
  ReadNext(cursor, locals, out);
}

void CMetaCommand::Message(CMCI& cursor, CVariableMap& locals, std::string*, CValArray& out)
{
  if (!ReadArgument(cursor, locals, out)) {
    // Without an argument the line is empty, with no "; " in front.
    out.push_back(CValue(""));
  } else {
    CValue line("; " + cursor.m_sText);
    // The joined text is a new value without the argument's mark, so the mark is set again.
    if (cursor.m_oValue.IsData()) line.MarkData();
    out.push_back(line);
  }
  ReadNext(cursor, locals, out);
}

void CMetaCommand::Error(CMCI& cursor, CVariableMap& locals, std::string*, CValArray& out)
{
  Report(cursor, locals, out, "#error", "FEHLER");
}

void CMetaCommand::Warning(CMCI& cursor, CVariableMap& locals, std::string*, CValArray& out)
{
  Report(cursor, locals, out, "#warning", "Warnung");
}

// Builds a message like "file(12) : Warnung: text". A missing text is itself reported as FEHLER,
// even for "#warning", and command names the culprit.
void CMetaCommand::Report(CMCI& cursor, CVariableMap& locals, CValArray& out, const char* command, const char* kind)
{
  if (ReadArgument(cursor, locals, out)) {
    ErrorMessage(&out, FormatMsg("%s(%d) : %s: %s", m_sFile.c_str(), cursor.m_nLine, kind, cursor.m_sText.c_str()));
  } else {
    ErrorMessage(&out, FormatMsg("%s(%d) : FEHLER: Keine Fehlermeldung fuer %s!", m_sFile.c_str(), cursor.m_nLine,
                                 command));
  }
  ReadNext(cursor, locals, out);
}

void CMetaCommand::Input(CMCI& cursor, CVariableMap& locals, std::string*, CValArray& out)
{
  const char* file = m_sFile.c_str();
  if (HasFlag(kFlagRestricted)) {
    ErrorMessage(&out, FormatMsg("%s(%d) : FEHLER: #input ist im Restricted-Modus deaktiviert!", file,
                                 cursor.m_nLine));
    while (ArgumentFollows(cursor)) ReadAsWritten(cursor);
    // The arguments were passed over as written first, so that ReadNext does not meet them as the
    // next command.
    return ReadNext(cursor, locals, out);
  }
  const bool prompted = ReadArgument(cursor, locals, out);
  if (prompted) ConsoleMessage(FormatMsg("\n%s\n", cursor.m_sText.c_str()));
  const bool target = ArgumentFollows(cursor);
  // Parsed as a place to write to, not read as a value; this leaves the reference or the name in
  // the cursor for the store below.
  if (target) Parse(cursor, locals, out, true, false);
  if (!prompted) {
    if (HasFlag(kFlagProgress)) {
      // Over the progress line.
      g_bForceEOL = true;
      if (!HasFlag(kFlagNoConsole)) COutput::Target("console")->CarriageReturn();
      ConsoleMessage(FormatMsg("[Weiter mit der Eingabetaste]"));
    } else {
      ConsoleMessage(FormatMsg("\n[Weiter mit der Eingabetaste]\n"));
    }
  }
  const bool console = !HasFlag(kFlagNoConsole);
  const bool answered = console && InputIsTerminal();
  // Without a console or terminal nothing waits, and the answer is an empty text. It is still
  // stored in the target, before the error is reported further down.
  const CValue line(answered ? WaitForLine() : std::string());
  if (target) {
    const std::string& name = cursor.m_sToken;
    bool stored = false;
    // A reference found by the parse is written directly. Otherwise the token must be an
    // identifier that SetValue accepts, and forced declaration rules this second way out.
    if (cursor.m_poRef) {
      *cursor.m_poRef = line;
      stored = true;
    } else if (!m_bForceDeclare && IsIdentifier(name, true)) {
      stored = CExpression::SetValue(locals, name.c_str(), &line, false);
    }
    if (!stored) {
      ErrorMessage(&out, FormatMsg("%s(%d) : FEHLER: Undefinierte Variable '%s' als Ziel fuer #input verwendet!",
                                   file, cursor.m_nLine, name.c_str()));
    }
  }
  if (!console) {
    ErrorMessage(&out, FormatMsg("%s(%d) : FEHLER: #input bei umgeleiteten Ausgabekanaelen verwendet!", file,
                                 cursor.m_nLine));
  } else if (!answered) {
    ErrorMessage(&out, FormatMsg("%s(%d) : FEHLER: #input ohne Terminal an der Standardeingabe verwendet!", file,
                                 cursor.m_nLine));
  }
  ReadNext(cursor, locals, out);
}

void CMetaCommand::Debug(CMCI& cursor, CVariableMap& locals, std::string*, CValArray& out)
{
  ReadArgument(cursor, locals, out);
  if (IsEqual(cursor.m_sText, "progress")) {
    // Read before the flag is tested, so the text is consumed even when no progress is shown.
    ReadArgument(cursor, locals, out);
    if (HasFlag(kFlagProgress)) {
      g_bForceEOL = true;
      COutput::Target("console")->CarriageReturn();
      // No line end is added, so the next progress text can overwrite this one after its carriage
      // return.
      COutput::TWrite("console", cursor.m_sText);
    }
  } else if (HasFlag(kFlagDebug)) {
    COutput::TWrite("debug", cursor.m_sText + "\n");
  }
  ReadNext(cursor, locals, out);
}
