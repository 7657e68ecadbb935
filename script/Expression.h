#pragma once
// Script expressions: the variables and constants they read and write, the
// tokenizer with its object paths, and the evaluator, which computes while it
// parses.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/Value.h"
#include "script/ObjectPart.h"

/// An error inside the expression language: a numbered error (1 to 14), or
/// code -1 with the message in the text. Only Evaluate catches it.
class CExpressionException {
public:
  explicit CExpressionException(int code, std::string text = std::string());

  /// The message: the text of code -1, else that of the numbered error.
  const char* Text() const;

  int m_nCode;
  std::string m_sText;
};

/// Variables by name, the '$' included; their entries count with the values.
using CVariableMap =
    std::map<std::string, CValue, std::less<std::string>, CHeldAllocator<std::pair<const std::string, CValue>>>;

/// The messages of the result codes 0 to 14 of Evaluate.
extern const char* const g_apcErrorText[15];

/// Besides the letters, these characters count as name characters:
/// the umlauts, sharp s, '~', '_' and '@'.
bool IsUmlaut(char c);
/// A character of a name: a letter or one of IsUmlaut's.
bool IsNameChar(char c);
/// A character of a name after its first: a name character or a digit.
bool IsNamePart(char c);
/// The end of the quoted string that starts at begin, after its closing quote.
std::size_t QuotedEnd(const std::string& text, std::size_t begin);

/// The text as a quoted string that the tokenizer reads back as exactly
/// that text: quotes and backslashes escaped, control characters as codes.
std::string QuotedString(const std::string& text);

/// A token as the tokenizer reads it in raw mode, without expanding "$(":
/// its type (0 for a character that starts no token), text and place.
struct CRawToken {
  int m_nType;
  std::string m_sText;
  std::size_t m_nBegin;
  std::size_t m_nEnd;
};

class CExpression {
public:
  enum TokenType {
    TT_VARIABLE = 1,  ///< a "$" name in raw mode; a path of an undeclared variable under strict declaration
    TT_PATH = 2,
    TT_NAME = 3,  ///< raw mode only
    TT_DELIMITER = 4,  ///< also the end of the text, with an empty text
    TT_INTEGER = 5,
    TT_REAL = 6,
    TT_WORD = 7,  ///< a number or name that runs on into letters and digits
    TT_STRING = 8,
  };

  /// A row of the built-in functions.
  struct FUNCTION {
    const char* m_pcName;
    /// The exact number of arguments.
    int m_nArgs;
    /// Refused under "--restricted".
    bool m_bRestricted;
    CValue (*m_pfFunction)(CExpression* expression, std::vector<CValue>& arguments);
  };

  /// A writable place of the world model that an assignment names before
  /// its right side is evaluated and fills after it. Its answer is the
  /// message when it refuses the value, null when it stored it.
  using CPlace = std::function<const char*(const CValue& value)>;

  /// The result code of a nesting too deep ("Ueberlauf der Rekursionstiefe").
  static constexpr int kDepthCode = 10;
  static constexpr const char* kIncompatibleTypes = "Inkompatible Typen in Zuweisung.";
  /// A "$" name that no statement gives a value; the format takes the name.
  static constexpr const char* kValueless = "Die Variable '{}' bekommt nirgends einen Wert";

  /// A row of the object names of the world model.
  struct OBJECTS {
    const char* m_pcName;
    /// Answers for the path from its first part on.
    CValue (*m_pfAccess)(CObjectPart* path);
  };

  /// The first construction in the process fills the name index of the
  /// built-in functions.
  CExpression(std::string text, const char* file, int line);
  ~CExpression();
  CExpression(const CExpression&) = delete;
  CExpression& operator=(const CExpression&) = delete;

  // Variables and constants. Reading for an expression looks at the locals,
  // then the globals; reading a global at the globals, then the constants;
  // writing changes a local, else an existing global, else makes a local.

  static void SetConstant(const char* name, const CValue* value);
  /// False when onlyExisting keeps a missing variable from being made.
  static bool SetGlobal(const char* name, const CValue* value, bool onlyExisting);
  /// A copy of the global, else of the constant, else a typeless value.
  static CValue GetGlobal(const char* name);
  static CValue* GetGlobalRef(const char* name);
  static CValue* GetLocalRef(CVariableMap& locals, const char* name);
  /// Never writes a constant. False only when onlyExisting kept a new local
  /// from being made.
  static bool SetValue(CVariableMap& locals, const char* name, const CValue* value, bool onlyExisting);
  /// The same on the current locals; false without them.
  bool SetValue(const char* name, const CValue* value, bool onlyExisting);
  /// A copy of the local, else of the global; else out becomes the error
  /// "Undeklarierte Variable" and the result is false.
  bool GetValue(const char* name, CValue* out);
  CValue* GetValueRef(const char* name);
  /// Whether the local, else the global, is itself an array or dictionary
  /// (a reference to one does not count); *out points at it, else is null.
  bool IsContainer(const char* name, CValue** out);
  static bool ClearVar(const char* name);
  static void ClearAllVars();

  /// Evaluates the text; 0 on success, else a result code and *result an
  /// error value with the message. *assigned tells whether it was an
  /// assignment; it is left alone after an error.
  int Evaluate(CVariableMap& locals, const char* text, CValue* result, int* assigned, bool strict, bool inplace);

  /// The object path that the text begins with (after blanks), else null.
  /// Variables are found among the globals only. Syntax errors throw.
  static std::shared_ptr<CObjectPart> ParseObjectAccess(const std::string& text, int depth, CValue** container);
  /// The stored variable that a "$" path names, or the innermost container
  /// of its index lists; null when the variable exists nowhere.
  static CValue* GetObjectReference(CVariableMap& locals, const std::string& text);

  // The scanner. The inline expansion of "$(" happens where it peeks.

  /// The character offset places after the scan position; 0 at the end.
  char PeekChar(bool noExpand, int offset);
  /// The character at the scan position, which then moves on.
  char PopChar(bool noExpand);
  /// Reads the next token; raw only while an object path is read.
  void Parse(bool raw);
  /// Reads an object path token; reference is the mode of GetObjectReference.
  void ParseObject(bool reference);
  /// Replaces each "$(" expression at the examined position by its value's text.
  char ExpandInplace(int offset, bool noExpand);
  /// The tokens of the text, read as an object path reads its parts: a "$"
  /// name is one token, "$(" the token "$" and then "(". What the reading
  /// checks of scripts see, so that they name what the interpreter reads.
  static std::vector<CRawToken> RawTokens(const std::string& text);

  // The grammar levels, loosest first. Each is entered with the first token
  // of its operand read and returns with the token after it read.

  /// Assignment; true when one was made.
  bool Level1(CValue* value);
  /// "&", "&&", "|", "||".
  void Level1a(CValue* value);
  /// Comparisons.
  void Level1b(CValue* value);
  /// "+", "-".
  void Level2(CValue* value);
  /// The "+" and "-" after the first operand, which value holds.
  void Level2Rest(CValue* value);
  /// The comparisons after the first operand.
  void Level1bRest(CValue* value);
  /// The logical operators after the first operand.
  void Level1aRest(CValue* value);
  /// "$s=$s+...", the token after "=" read: appends the pieces to the stored
  /// text where it stands, true then; else value holds what the right side
  /// gave, as Level1a would have made it.
  bool AppendInPlace(const std::string& name, const CObjectPart* head, CValue* value);
  /// "*", "/", "%".
  void Level3(CValue* value);
  /// "^", once.
  void Level4(CValue* value);
  /// Prefix "-", "+", "!", once.
  void Level5(CValue* value);
  /// One operand. target, given while an assignment reads its target, can
  /// be pointed at a writable place of the world model.
  void Level6(CValue* value, CReference* target);

  std::string m_sText;
  /// What the scanner reads; the inline expansion rewrites it.
  std::string m_sWork;
  /// Points into m_sWork at m_nPos.
  const char* m_pcScan;
  int m_nPos;
  /// A variable that exists nowhere is an error.
  bool m_bStrict;
  /// "$(" text is expanded inline.
  bool m_bInplace;
  /// The text decides (a condition, a counter): a '=' in it compares
  /// nothing and assigns nothing; it is an error. Set before Evaluate.
  bool m_bCondition = false;
  /// The text is a statement of its own: nobody reads the value of its
  /// assignment. Set before Evaluate.
  bool m_bStatement = false;
  /// The evaluation failed in a chain of calls that met a depth bound, whose
  /// message is given already (CDepthException): the caller gives none.
  bool m_bReported = false;
  /// The result of a statement's evaluation, null for other evaluations.
  const CValue* m_poStatementResult = nullptr;
  /// Nesting of token reads.
  int m_nDepth;
  int m_nTokenType;
  /// Capacity of m_pcToken in bytes.
  int m_nTokenSize;
  /// The current token's text, NUL-terminated; malloc'ed.
  char* m_pcToken;
  int m_nLine;
  /// Not owned.
  const char* m_pcFile;
  /// The path of the last path token.
  std::shared_ptr<CObjectPart> m_poPath;
  /// The value of the last path token.
  CValue m_oTokenValue;
  /// The array or dictionary that the last path's index list applies to.
  CValue* m_poContainer;
  /// The variable, or innermost container, that the last path names.
  CValue* m_poVarRef;
  /// The locals of the current evaluation; not owned.
  CVariableMap* m_pLocals;

  static CVariableMap m_coVars;
  static CVariableMap m_coConsts;
  /// The "$" names that no statement of the scripts gives a value, as the
  /// interpreter hands them (null: none): a read of one that exists nowhere
  /// fails; an assignment to it never does.
  const std::set<std::string>* m_pcsValueless = nullptr;
  /// The names of path levels that nothing can hold (UnheldName; null:
  /// none): a read of one fails.
  const std::set<std::string>* m_pcsUnheld = nullptr;
  /// True only while the target of an assignment is evaluated.
  static bool m_bAssign;
  /// Where an accessor asked while m_bAssign is set puts the place that the
  /// path names; left empty for a path that names none.
  static CPlace m_oPlace;

  /// Where a path's container lives: the variable and the keys that lead
  /// from it to the innermost container. Any evaluation may move or free a
  /// container, so it is looked up anew before it is used after one.
  struct CContainerPlace {
    std::string m_sVariable;  ///< empty: no container
    std::vector<CValue> m_coKeys;
  };

private:

  /// Counts one level of nesting for its lifetime; beyond the limit it is
  /// error 10.
  class CLevel {
  public:
    CLevel(int& counter, int limit);
    ~CLevel() { --m_rnCounter; }
    CLevel(const CLevel&) = delete;
    CLevel& operator=(const CLevel&) = delete;

  private:
    int& m_rnCounter;
  };

  void SetPosition(int pos);
  char CharAt(int pos) const;
  void ClearToken();
  /// Appends a character to the token text, growing the buffer.
  void StoreChar(char c);
  void SetToken(const std::string& text);
  void SkipBlanks(bool noExpand);
  void ParseString();
  void ParseDelimiter();
  void ParseNumber();
  /// The '$' name or the identifier of raw mode.
  void ParseName();
  void RunOnAsWord();
  /// Whether the current token is the delimiter text.
  bool IsToken(const char* text) const;
  /// The first character of the current token when it is a delimiter, else 0.
  char Operator() const;

  /// Reads one bracketed index list into the step; '[' is read already.
  void ParseIndexList(CObjectPart* step, bool container);
  /// The name of the step after a '.'.
  std::string ParseStepName();
  /// Throws when the container is an array and the index no number.
  static void RefuseTextIndex(const CValue& container, const CValue& index);
  /// The container at the place; error 11 when it is gone or no container now.
  CValue* FindContainer(const CContainerPlace& place);
  void ExpandAt(int pos);
  /// What replaces the "$(" expression from begin to end: the value's text.
  /// Report text is never read as script: it becomes a quoted string, or a
  /// name when it holds name characters only (digits too where it is joined
  /// to a name).
  std::string InlineText(const CValue& value, int begin, int end) const;
  /// Replaces the working text from begin to end, data when the new text is
  /// report text.
  void ReplaceWork(int begin, int end, const std::string& text, bool data);
  /// Whether report text lies in the working text from begin to end.
  bool HoldsData(int begin, int end) const;
  /// Reports a warning with the expression's file and line.
  void Warn(const char* text) const;
  /// An operand or a result that is an error stops the evaluation: no
  /// operator may turn it into an answer, and no operand after it runs.
  void RefuseError(const CValue& operand) const;
  /// The error of an operation on a typeless operand names the variable or
  /// attribute that has no value: the left one's name is given, the right
  /// one's is m_sOperandName. The result is no named operand.
  void NameTypeless(CValue* result, bool leftTypeless, const std::string& leftName, const CValue& right);

  bool IsAssignment();
  void Assign(CValue* value);
  /// The variable that holds the argument the head's index names: "#ARG"
  /// and its number, or the local of a procedure's parameter.
  std::string ArgumentEntry(const CObjectPart* head);
  /// The integer of an argument entry such as "#ARG0"; 0 when it is missing.
  int ArgumentCount(const char* name);

  void PathValue(CValue* value, CReference* target);
  void ContainerValue(CValue* value, CObjectPart* head);
  void ArgumentValue(CValue* value, const CObjectPart* head);
  /// Throws the error of a read of a name that nothing can hold.
  void FailUnheld(const CObjectPart& head) const;
  void ObjectValue(CValue* value, CReference* target, CObjectPart* head, const OBJECTS& row);
  /// Asks the accessor for the place that the target names; empty when it
  /// names none. An error of the accessor is thrown.
  CPlace NamePlace(CValue* value, CObjectPart* head, const OBJECTS& row);
  void CallFunction(CValue* value, const std::string& name);
  void ParseArguments(std::vector<CValue>& arguments);
  void Parenthesised(CValue* value);
  void ArrayLiteral(CValue* value);

  /// The length of the token text, which may hold a NUL byte.
  int m_nTokenLength;
  /// The end of the last token, before the blanks after it.
  int m_nTokenEnd;
  /// The object row of an assignment's target, found while the target is read.
  const OBJECTS* m_poTargetObject = nullptr;
  /// Where the current path token keeps its container.
  CContainerPlace m_oContainerPlace;
  /// Where an inline expansion put report text into the working text: the
  /// tokens read there give report text again, and a name read there is
  /// never a function.
  std::vector<std::pair<int, int>> m_coDataSpans;
  /// The variable or attribute that gave the operand read last when it is
  /// typeless; empty for any other operand.
  std::string m_sOperandName;
  /// The current token holds report text.
  bool m_bDataToken = false;
  /// The name that begins the current path token holds report text.
  bool m_bDataName = false;
  /// The current path token is a variable of m_pcsValueless that exists nowhere.
  bool m_bValuelessPath = false;
  /// The inline expansions of this expression and of those it expands in;
  /// points at m_nExpansions of the outermost one.
  int* m_pnExpansions;
  int m_nExpansions;

  /// Active recursion levels of all expressions: operands inside operands,
  /// and inline expansions inside inline expansions. A level that calls a
  /// script function costs up to 8 KB of stack in the sanitizer build.
  static int m_nNesting;
  static constexpr int kMaxNesting = 200;
  /// Active inline expansions of all expressions.
  static int m_nInplaceNesting;
  static constexpr int kMaxInplaceNesting = 32;
};
