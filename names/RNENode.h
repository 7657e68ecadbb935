#pragma once
// The name generator: rule expressions parsed into trees of literals,
// references to named rules, combinations and random selections, and the
// table of named rules read from a rule file.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

/// A syntax error of a rule expression, or a generation beyond its bounds
/// (too deep, too long a name, too many draws).
class CRNEException {
public:
  explicit CRNEException(std::string message) : m_sMessage(std::move(message)) {}
  std::string m_sMessage;
};

/// A node of a rule tree; composite nodes own their children.
class CRNENode {
public:
  virtual ~CRNENode() = default;
  /// One random value; draws from the C library's rand().
  virtual std::string GenAVal() = 0;

  /// Reads the rules of the file into the table; false, with the message,
  /// when the file cannot be opened, is a folder or is not read whole (a
  /// line that is no rule, a rule with a syntax error, a read error).
  static bool ReadRules(const std::string& fileName);
  /// The node at the start of the text (owned by the caller), null when the
  /// text is empty or blank; the rest of the text is ignored.
  static CRNENode* CreateFromString(const std::string& text);
  /// Parses the text and stores it under the name, replacing an older rule;
  /// a syntax error throws before anything changes.
  static void AddToPool(const std::string& name, const std::string& text);
  /// Seeds rand() for the names of the run, once when the options are read:
  /// from the seed when it is not 0, so that the names repeat, else from the clock.
  static void SeedDraws(unsigned seed);

  /// The rules by name (without '$').
  static std::map<std::string, std::unique_ptr<CRNENode>> m_cpoRNEPool;
};

/// The recursive parser: the node at pos, which moves past it; null at the end.
CRNENode* CreateNewRNENode(const char*& pos, const char* end);

class CRNENode_Literal : public CRNENode {
public:
  explicit CRNENode_Literal(std::string text) : m_sText(std::move(text)) {}
  std::string GenAVal() override { return m_sText; }
  std::string m_sText;
};

class CRNENode_Reference : public CRNENode {
public:
  explicit CRNENode_Reference(std::string name) : m_sName(std::move(name)) {}
  /// The named rule's value, "-" when there is none.
  std::string GenAVal() override;
  std::string m_sName;
};

class CRNENode_Combination : public CRNENode {
public:
  CRNENode_Combination() = default;
  CRNENode_Combination(const CRNENode_Combination&) = delete;
  CRNENode_Combination& operator=(const CRNENode_Combination&) = delete;
  ~CRNENode_Combination() override;
  std::string GenAVal() override;
  std::vector<CRNENode*> m_coChildren;
};

class CRNENode_Selection : public CRNENode {
public:
  CRNENode_Selection() = default;
  CRNENode_Selection(const CRNENode_Selection&) = delete;
  CRNENode_Selection& operator=(const CRNENode_Selection&) = delete;
  ~CRNENode_Selection() override;
  /// minimum to maximum draws, each an alternative's value.
  std::string GenAVal() override;
  std::vector<CRNENode*> m_coAlternatives;
  int m_nMinimum = 1;
  int m_nMaximum = 1;
};
