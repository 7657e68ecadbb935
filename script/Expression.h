#pragma once
// Script expressions. For now only the reading of object paths: names,
// bracketed index lists of number and string literals, and ".name" steps.

#include <memory>
#include <string>

#include "script/ObjectPart.h"

class CValue;

/// An error inside the expression language: a numbered error, or code -1
/// with the message in the text.
class CExpressionException {
public:
  explicit CExpressionException(int code, std::string text = std::string());

  int m_nCode;
  std::string m_sText;
};

/// Besides the letters, these characters count as name characters:
/// the umlauts, sharp s, '~', '_' and '@'.
bool IsUmlaut(char c);

class CExpression {
public:
  /// Parses the text as one operand. A text that begins (after blanks) with a
  /// name or a "$" variable gives its object path; any other text gives an
  /// empty pointer. The rest after the operand is not examined. The nesting
  /// starts at depth. When container is not null, it receives the script
  /// container that the operand names, if any. A syntax error throws
  /// CExpressionException.
  static std::shared_ptr<CObjectPart> ParseObjectAccess(const std::string& text, int depth,
                                                        CValue** container);

private:
  CExpression(const std::string& text, int depth);

  /// Reads the operand at the scan position: its path, or nothing.
  std::shared_ptr<CObjectPart> ParseOperand();
  /// Reads the index lists and ".name" steps after the first name.
  void ParseSteps(CObjectPart& first);
  /// Reads one bracketed, comma-separated index list into the part; the '['
  /// is read already.
  void ParseIndexList(CObjectPart& part);
  /// The name after a '.'.
  std::string ParseStepName();
  /// A number or string literal, with an optional minus before a number.
  CValue ParseLiteral();
  std::string ReadName();
  /// Passes over a "$" name.
  void ReadVariableName();
  std::string ReadString();
  /// The text of a number token; two dots are an error.
  std::string ReadNumberText();
  CValue NumberValue(const std::string& text);

  /// One more level of nested token reads; too many are an error.
  void Enter();
  void Leave() { --m_nDepth; }
  char Peek() const { return m_nPos < m_sText.size() ? m_sText[m_nPos] : '\0'; }
  void SkipBlanks();

  std::string m_sText;
  std::size_t m_nPos = 0;
  int m_nDepth;
};
