#include "script/ValuelessNames.h"

#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

#include <fmt/format.h>

#include "foundation/Message.h"
#include "script/Expression.h"
#include "script/MetaCommand.h"
#include "script/ScriptBase.h"

namespace {

/// The variables that the program sets itself; those of "match" begin with
/// no name character and are never taken for names here.
const char* const kProgramVariables[] = {"$PASSNUM", "$EXECINLINE", "$CURRENTMETA", "$MINPASSES", "$RETURN"};

/// The statements whose arguments are given a value: declared, read from
/// the console, or passed to a procedure that may take them by reference.
const char* const kGivingCommands[] = {"#var", "#array", "#dict", "#input", "#call"};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

/// Whether an assignment follows the name that ends at end: index lists,
/// then a single '='.
bool AssignedAt(const std::string& text, std::size_t end)
{
  std::size_t i = end;
  int depth = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\'') i = QuotedEnd(text, i) - 1;
    else if (c == '[') ++depth;
    else if (c == ']') --depth;
    else if (depth == 0 && !IsBlank(c)) break;
  }
  return i < text.size() && text[i] == '=' && (i + 1 == text.size() || text[i + 1] != '=');
}

/// Whether the character before the name at begin, blanks skipped, makes
/// a following '=' part of a comparison.
bool AfterComparison(const std::string& text, std::size_t begin)
{
  std::size_t i = begin;
  while (i > 0 && IsBlank(text[i - 1])) --i;
  return i > 0 && std::string_view("<>!=").find(text[i - 1]) != std::string_view::npos;
}

class CNameCheck {
public:
  void Give(const std::string& name) { m_csGiven.insert(name); }

  /// Notes the names of the token: each is read, and given where it is assigned.
  void Token(const CMetaCommand& program, std::size_t position, bool giving)
  {
    const std::string& text = program.m_coTokens[position];
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\'') {
        i = QuotedEnd(text, i) - 1;
        continue;
      }
      if (text[i] != '$' || i + 1 >= text.size() || !IsNameChar(text[i + 1])) continue;
      std::size_t end = i + 2;
      while (end < text.size() && IsNamePart(text[end])) ++end;
      const std::string name = text.substr(i, end - i);
      // A name that an expansion continues is made at run time.
      const bool built = text.compare(end, 2, "$(") == 0;
      if (!built) {
        if ((giving && i == 0) || (AssignedAt(text, end) && !AfterComparison(text, i))) Give(name);
        m_coReads.emplace(program.m_sFile, program.m_cnLines[position], name);
      }
      i = end - 1;
    }
  }

  /// The tokens of the program from start on.
  void Program(const CMetaCommand& program, std::size_t start)
  {
    bool giving = false;
    for (std::size_t i = start; i < program.m_coTokens.size(); ++i) {
      const std::string& token = program.m_coTokens[i];
      if (token == ":" || token == "{" || token == "}") {
        giving = false;
        continue;
      }
      if (token[0] == '#') {
        giving = false;
        for (const char* command : kGivingCommands) giving = giving || token == command;
        continue;
      }
      Token(program, i, giving);
    }
  }

  /// A definition: its parameters are given, its body is read.
  void Definition(const CMetaCommand& program)
  {
    const int parameters = std::abs(program.HeaderCount()) - 1;
    for (int i = 1; i <= parameters; ++i) Give(program.ParameterName(i));
    Program(program, static_cast<std::size_t>(parameters) + 2);
  }

  /// Warns of each read and keeps its name; the program's own definitions
  /// are left as they are.
  void Report() const
  {
    for (const auto& [file, line, name] : m_coReads) {
      if (m_csGiven.count(name) || file.starts_with("<internal")) continue;
      const std::string text = fmt::format(fmt::runtime(CExpression::kValueless), name);
      ErrorMessage(nullptr, FormatMsg("%s(%d) : Warnung: %s!", file.c_str(), line, text.c_str()));
      CExpression::m_csValueless.insert(name);
    }
  }

private:
  std::set<std::string> m_csGiven;
  /// Each name read, once per file and line, in file and line order.
  std::set<std::tuple<std::string, int, std::string>> m_coReads;
};

}  // namespace

void CheckValuelessNames(const std::vector<const CMetaCommand*>& metaLines)
{
  CNameCheck check;
  for (const char* name : kProgramVariables) check.Give(name);
  for (const auto& [name, value] : CExpression::m_coVars) check.Give(name);
  for (const auto& [name, value] : CExpression::m_coConsts) check.Give(name);
  for (const auto& [name, program] : g_oScriptBase.m_cpoProcs) check.Definition(*program);
  for (const CMetaCommand* line : metaLines) check.Program(*line, 0);
  check.Report();
}
