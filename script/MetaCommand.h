#pragma once
// A meta-command program: the tokens of a procedure, a function or a meta
// line with their source lines, the cursor that reads it, and the keywords.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/OriginalText.h"
#include "foundation/Value.h"
#include "script/Expression.h"

class CBlockBase;
class CRegion;

/// A cursor into a program: the token read last and what it gave.
class CMCI {
public:
  explicit CMCI(int position = 0) : m_nPos(position) {}
  /// Clears a debugger mark that names this cursor: its activation ends.
  ~CMCI();
  CMCI(CMCI&&) = default;
  CMCI& operator=(CMCI&&) = default;

  /// The next token to read.
  int m_nPos;
  /// "#while" loops of this activation around the current statement.
  int m_nLoopDepth = 0;
  /// Source line of the token read last.
  int m_nLine = 0;
  /// The token read last, as written.
  std::string m_sToken;
  /// Its text after evaluation.
  std::string m_sText;
  CValue m_oValue;
  /// The variable or place the token names, if any; not owned.
  CValue* m_poTarget = nullptr;
  /// A reference to that place; a command that keeps it releases it.
  std::unique_ptr<CReference> m_poRef;
  /// The token read last failed: an unknown variable, an expression that
  /// failed or an error value (reported).
  bool m_bFailed = false;
  /// The last read went past the last token: the program ends here. A
  /// token whose value is empty does not end it.
  bool m_bPastEnd = false;
  /// The next token is read as a condition: a '=' in it is an error, and
  /// nothing is assigned.
  bool m_bCondition = false;
  /// A command reads the arguments of its statement: one that fails ends
  /// the statement (CStatementFailed), so the command does nothing with it.
  bool m_bGoverning = false;
};

class CMetaCommand {
public:
  /// Tokenizes the text as the program's first line; the file name is the
  /// builder's to set.
  CMetaCommand(std::string text, int line, bool isFunction, bool refVarArgs);
  /// Forgets the program where the run-time limit names the running statement.
  ~CMetaCommand();
  CMetaCommand(const CMetaCommand&) = delete;
  CMetaCommand& operator=(const CMetaCommand&) = delete;

  /// Appends the tokens of one source line; returns the count of "{" minus
  /// the count of "}" among them.
  int AddScript(std::string text, int line);
  /// Reads the token at the cursor and advances. True when the token was an
  /// allowed assignment or its evaluation failed; messages go to out.
  bool Parse(CMCI& cursor, CVariableMap& locals, CValArray& out, bool allowAssign, bool evaluate);
  /// Every token followed by one blank: the new text of a meta line.
  std::string AsString() const;
  /// The meta line that the last run from the start left, as pieces of the
  /// line as written (the tokens' source): the tokens and the comment that
  /// stand there unchanged are taken from it.
  std::vector<CTextPiece> RewrittenPieces(const std::string& line) const;
  /// A definition's header count: the number of parameters plus 1,
  /// negative for a variadic definition.
  int HeaderCount() const;
  /// The local name of a definition's parameter i (from 1): its token
  /// without a leading '&'.
  std::string ParameterName(int i) const;

  /// Runs statements from start to the "}" that closes the block (start > 0)
  /// or to the end. line is the text of the meta line being run, or null;
  /// a run from the start rewrites it at its end when a counter or a
  /// reference argument changed the tokens. After a brace or separator
  /// error the tokens may not be what the player meant: only the counters'
  /// tokens are then replaced in the line as written.
  void RunScript(CMCI& cursor, CVariableMap& locals, std::string* line, CValArray& out, int start);
  /// Runs or skips the block at the cursor (moved to start first unless it
  /// is -1); false when the block lacks its "{" or its "}", or was to run
  /// but had to be skipped at the nesting limit (reported).
  bool SubBlock(CMCI& cursor, CVariableMap& locals, bool run, std::string* line, CValArray& out,
                int start);
  /// Runs the definition of that name as a hook; false when there is none.
  static bool Call(const std::string& name, CValArray& out);
  /// Whether a "#proc" of that name is defined.
  static bool ProcExists(const std::string& name);

  // The control meta-commands: each reads its arguments at the cursor and
  // leaves the cursor on the token after them.
  void If(CMCI& cursor, CVariableMap& locals, std::string* line, CValArray& out);
  void While(CMCI& cursor, CVariableMap& locals, std::string* line, CValArray& out);
  void Forever(CMCI& cursor, CVariableMap& locals, std::string* line, CValArray& out);
  void Break(CMCI& cursor, CVariableMap& locals, std::string* line, CValArray& out);
  void Continue(CMCI& cursor, CVariableMap& locals, std::string* line, CValArray& out);
  void After(CMCI& cursor, CVariableMap& locals, std::string* line, CValArray& out);
  void Every(CMCI& cursor, CVariableMap& locals, std::string* line, CValArray& out);
  void Next(CMCI& cursor, CVariableMap& locals, std::string* line, CValArray& out);
  void CallProc(CMCI& cursor, CVariableMap& locals, std::string* line, CValArray& out);
  void Return(CMCI& cursor, CVariableMap& locals, std::string* line, CValArray& out);
  void Assert(CMCI& cursor, CVariableMap& locals, std::string* line, CValArray& out);

  // The data and output meta-commands.
  void Var(CMCI& cursor, CVariableMap& locals, std::string* line, CValArray& out);
  void Array(CMCI& cursor, CVariableMap& locals, std::string* line, CValArray& out);
  void Dict(CMCI& cursor, CVariableMap& locals, std::string* line, CValArray& out);
  void Config(CMCI& cursor, CVariableMap& locals, std::string* line, CValArray& out);
  void Default(CMCI& cursor, CVariableMap& locals, std::string* line, CValArray& out);
  void Tag(CMCI& cursor, CVariableMap& locals, std::string* line, CValArray& out);
  void IfUnit(CMCI& cursor, CVariableMap& locals, std::string* line, CValArray& out);
  void IfRegion(CMCI& cursor, CVariableMap& locals, std::string* line, CValArray& out);
  void Table(CMCI& cursor, CVariableMap& locals, std::string* line, CValArray& out);
  void Message(CMCI& cursor, CVariableMap& locals, std::string* line, CValArray& out);
  void Error(CMCI& cursor, CVariableMap& locals, std::string* line, CValArray& out);
  void Warning(CMCI& cursor, CVariableMap& locals, std::string* line, CValArray& out);
  void Input(CMCI& cursor, CVariableMap& locals, std::string* line, CValArray& out);
  void Debug(CMCI& cursor, CVariableMap& locals, std::string* line, CValArray& out);
  void Sort(CMCI& cursor, CVariableMap& locals, std::string* line, CValArray& out);
  void Trace(CMCI& cursor, CVariableMap& locals, std::string* line, CValArray& out);
  void NoTrace(CMCI& cursor, CVariableMap& locals, std::string* line, CValArray& out);

  /// A running "#sort": the array's place and the less-than function.
  struct SortRun;
  /// Sorts the index range lo to hi of the array; false when the sort had
  /// to stop (reported).
  bool QuicksortHelper2(SortRun& run, int lo, int hi);
  /// One partition step of the range: the split position, or -1 when the
  /// sort has to stop.
  int Partition(SortRun& run, int lo, int hi);

  /// Shows a variable as the debugger lists it.
  static void DumpVariable(const std::string& name, const CValue& value, bool);
  /// Shows the variables of the map, without the argument entries.
  static void DumpContext(const CVariableMap& variables);

  /// A "#func" definition.
  bool m_bFunction;
  /// A variadic "#proc" whose extra arguments are references ("&...").
  bool m_bRefVarArgs;
  /// Some source line contained "$(": evaluations expand in place.
  bool m_bInplace = false;
  /// A leading "//" is the marker of a meta line, which the run passes over;
  /// in a text that is none it is a comment order like any other.
  bool m_bMetaLine = true;
  std::vector<std::string> m_coTokens;
  /// The source line of each token.
  std::vector<int> m_cnLines;
  /// The byte offset of each token in its source line; npos for the
  /// separator that a line break adds.
  std::vector<std::size_t> m_cnColumns;
  std::string m_sFile;
  /// What the last source line held after its last token (its comment from
  /// the ';' on), as written: a rewritten meta line keeps it.
  std::string m_sComment;

  /// Undeclared variables are errors (option "-fd").
  static bool m_bForceDeclare;
  /// Trace mode of the statement loop; 2 enters the debugger at the next statement.
  static int g_nTrace;
  /// Traced statements left before the debugger stops; -1 without limit.
  static int g_nTraceSteps;

private:
  /// A counter or a reference argument changed the tokens in this run.
  bool m_bRewrite = false;
  /// A brace or separator error was reported in this run.
  bool m_bSyntaxError = false;
  /// The tokens that counters changed in this run, by position.
  std::set<std::size_t> m_coCounterTokens;

  /// Reports a brace or separator error: only counters then change the meta line.
  void SyntaxError(const CMCI& cursor, CValArray* out, const char* message);
  /// Reports a missing "{" and ends the statement (EndWithError).
  void MissingBlock(CMCI& cursor, CValArray& out);
  /// Leaves the token read last as written, so that the statement end skips
  /// the rest of the statement, its blocks whole, silently whatever that
  /// token evaluated to: for a statement whose error has been reported.
  static void EndWithError(CMCI& cursor);

  /// Where the trace, the run-time limit and the debugger look at each statement.
  void BeforeStatement(CMCI& cursor, CVariableMap& locals);
  /// The trace block of the statement at the cursor.
  void TraceStatement(const CMCI& cursor, const CVariableMap& locals) const;
  /// The console debugger; true when it leaves for the statement's checks
  /// to run again ("g").
  bool Debugger(CMCI& cursor, CVariableMap& locals);

  /// "#var", "#array" and "#dict": declares the names up to the statement's end.
  void Declare(CMCI& cursor, CVariableMap& locals, CValArray& out, const CValue& empty, bool expressions);
  /// The block that "#tag" names by its type and indexes; null (reported
  /// where the command says so) when there is none.
  CBlockBase* TagBlock(const CMCI& cursor, CValArray& out, const std::string& type,
                       const std::vector<CValue>& index) const;
  /// "#ifunit" and "#ifregion": the argument, the test of the current
  /// region, the blocks.
  void RegionCondition(CMCI& cursor, CVariableMap& locals, std::string* line, CValArray& out, const char* command,
                       const std::function<bool(const CRegion&)>& test);
  /// "#if", "#ifunit" and "#ifregion": the blocks after the condition.
  void ConditionalBlocks(CMCI& cursor, CVariableMap& locals, std::string* line, CValArray& out, bool holds);
  /// "#error" and "#warning": reports the text with the kind's prefix.
  void Report(CMCI& cursor, CVariableMap& locals, CValArray& out, const char* command, const char* kind);
  /// Whether element a is less than element b; stop is set when the sort
  /// has to stop.
  bool Less(SortRun& run, int a, int b, bool& stop);
  /// Whether the array is still where and as large as the sort found it.
  bool ArrayUnchanged(SortRun& run);
  /// The place the array's token names now: a less-than function may have
  /// moved or removed what it named before.
  CValue* SortPlace(SortRun& run);
  /// One statement from its first token on.
  void Statement(CMCI& cursor, CVariableMap& locals, std::string* line, CValArray& out);
  /// Moves the cursor over tokens as written, each block in them whole, up
  /// to the "}" that closes the block they stand in or the end; with
  /// statement also up to a ":" outside their blocks.
  void SkipTokens(CMCI& cursor, bool statement) const;

  /// Resets the cursor's read state and takes the next token as written;
  /// false past the last token (the text is then empty).
  bool ReadAsWritten(CMCI& cursor) const;
  /// Parse of the next token with evaluation and without assignments.
  void ReadNext(CMCI& cursor, CVariableMap& locals, CValArray& out);
  /// ReadNext of a value that decides (a condition, a counter): an
  /// assignment there is refused, with nothing assigned. False when the
  /// token failed (reported).
  bool ReadDeciding(CMCI& cursor, CVariableMap& locals, CValArray& out);
  /// Whether a token follows the cursor at all.
  bool TokenFollows(const CMCI& cursor) const;
  /// Whether a token follows that is neither ":" nor "}".
  bool ArgumentFollows(const CMCI& cursor) const;
  /// Reads a condition (or a counter): false when it failed or holds a '='
  /// (reported, nothing assigned); the statement has then ended (EndWithError)
  /// and the caller runs none of its blocks.
  bool ReadCondition(CMCI& cursor, CVariableMap& locals, CValArray& out);
  /// Reads the next token when it is an argument; else the cursor stays and
  /// its text and value are empty. Whether one was read.
  bool ReadArgument(CMCI& cursor, CVariableMap& locals, CValArray& out);
  /// Reports a token that failed as an expression or object path.
  void ReportInvalid(CMCI& cursor, CValArray& out, const CExpressionException& error) const;
  /// Reports a variable that exists nowhere and marks the token read last as failed.
  void UnknownVariable(CMCI& cursor, CValArray& out, const std::string& name) const;
  /// Reports the token read last as failed with the error's text and marks it.
  void ReportFailed(CMCI& cursor, CValArray& out, const char* error, const std::string& expanded = {}) const;

  /// Parse after the token is read as written: its value, its place or its assignment.
  bool ReadToken(CMCI& cursor, CVariableMap& locals, CValArray& out, bool allowAssign, bool evaluate);
  void ReadVariable(CMCI& cursor, CVariableMap& locals, CValArray& out, bool evaluate);
  bool EvaluateToken(CMCI& cursor, CVariableMap& locals, CValArray& out, bool allowAssign);
  void FindPlace(CMCI& cursor, CVariableMap& locals, CValArray& out);

  /// The rest of an order line from its first token; appended to out.
  void OrderLine(CMCI& cursor, CVariableMap& locals, CValArray& out);
  /// The statement end after a statement; false when the run of the block ends.
  bool EndStatement(CMCI& cursor, CValArray& out, int start);

  struct Counter;
  /// Reads a count of "#after", "#every" and "#next" (what: its name) at
  /// the cursor; false, reported with the command's form, when it is
  /// missing, fails or is no number.
  /// With mustCount a count below 1 fails too: it could never come round.
  bool ReadCount(CMCI& cursor, CVariableMap& locals, CValArray& out, const std::string& form, const char* what,
                 bool mustCount);
  /// Whether the count is at least 1; else reported with the command's form.
  bool Counts(const CMCI& cursor, CValArray& out, int count, const std::string& form, const char* what) const;
  /// Reads the counter and keeps its reference; false when it failed: the
  /// statement is then skipped.
  bool ReadCounter(CMCI& cursor, CVariableMap& locals, CValArray& out, const std::string& form, Counter& counter,
                   bool mustCount);
  /// Runs or skips a counter's block; false when a statement in it failed
  /// (reported): the block then does not count as run.
  bool CountedBlock(CMCI& cursor, CVariableMap& locals, bool due, std::string* line, CValArray& out);
  /// Whether a whole block follows, its "{" and the "}" that closes it:
  /// a counter's block without them neither runs nor counts. Else skips
  /// what there is and reports the brace it lacks.
  bool WholeBlock(CMCI& cursor, CVariableMap& locals, std::string* line, CValArray& out);
  /// The position after the "}" that closes the "{" at position; -1 when
  /// no "{" stands there or nothing closes it.
  int BlockEnd(int position) const;
  /// In a meta line from position on: where the statement begins that a
  /// "}" of its own ends, or -1 when there is none.
  int StrayBraceStatement(int from) const;
  /// Leaves the cursor so that the statement end skips the failed
  /// statement from position on, its blocks with it.
  void SkipFailed(CMCI& cursor, int position) const;
  /// Stores the counter's new value: into its place, into the meta line, or
  /// reports that a literal counter cannot be kept.
  /// With retire an "#after" that ran out turns its meta line into a comment.
  void StoreCounter(const Counter& counter, int value, const char* command, bool retire, CMCI& cursor,
                    std::string* line, CValArray& out);
  /// Writes the value into the program's token at position as a literal.
  void WriteBack(std::size_t position, const CValue& value);
  /// The meta line as it is written back: the tokens and the comment.
  std::string Rewritten() const;
  /// The line as written with only the tokens that counters changed
  /// replaced, for a run whose syntax error leaves the other tokens in doubt.
  std::string WithCounters(const std::string& line) const;
  /// WithCounters as pieces of the line.
  std::vector<CTextPiece> CounterPieces(const std::string& line) const;
};

/// A meta-command keyword with the case number of its dispatch and its command.
struct MetaToken {
  const char* m_pcName;
  int m_nId;
  void (CMetaCommand::*m_pfRun)(CMCI&, CVariableMap&, std::string*, CValArray&);
  /// A variable that stands as its argument is given a value (declared, or
  /// read from the console).
  bool m_bGivesArguments;
  /// An argument that fails is what the command passes on (a message's text
  /// as a notice, a function's failed answer): its statement goes on with it.
  /// Any other command's statement ends at such an argument.
  bool m_bPassesFailure = false;
};

/// The meta-command keywords in case-number order, ended by a null row.
extern const MetaToken MetaTokens[];
/// Keyword to case number, filled from MetaTokens by the first program built.
extern std::map<std::string, int> g_cnMetaTokens;
/// The row of a keyword, or null.
const MetaToken* FindMetaToken(const std::string& text);
/// The output-line array of the token read last; functions write there.
extern CValArray* _pcoCmd;
