#include "script/ValuelessNames.h"

#include <cstdlib>
#include <string_view>
#include <tuple>

#include <fmt/format.h>

#include "foundation/Message.h"
#include "script/Expression.h"
#include "script/MetaCommand.h"
#include "script/ScriptBase.h"
#include "script/TokenWalk.h"

namespace {

using CTokens = std::vector<CRawToken>;

/// The variables that the program sets itself; those of "match" begin with
/// no name character and are never taken for names here.
const char* const kProgramVariables[] = {"$PASSNUM", "$EXECINLINE", "$CURRENTMETA", "$MINPASSES", "$RETURN"};

/// Stands in a pattern for the text of an expansion.
constexpr char kAnyText = '*';

/// Whether the meta-command gives the variables that stand as its arguments a value.
bool GivesArguments(const std::string& command)
{
  const MetaToken* row = FindMetaToken(command);
  return row && row->m_bGivesArguments;
}

/// Whether the token at k begins "$(", an expansion.
bool IsExpansion(const CTokens& tokens, std::size_t k)
{
  return tokens[k].m_nType == CExpression::TT_VARIABLE && tokens[k].m_sText == "$" && k + 1 < tokens.size() &&
         IsDelimiter(tokens[k + 1], "(") && tokens[k + 1].m_nBegin == tokens[k].m_nEnd;
}

/// Whether the name matches the pattern, kAnyText standing for any text.
bool Matches(std::string_view pattern, std::string_view name)
{
  const std::size_t any = pattern.find(kAnyText);
  if (any == std::string_view::npos) return pattern == name;
  if (!name.starts_with(pattern.substr(0, any))) return false;
  const std::string_view rest = pattern.substr(any + 1);
  for (std::size_t from = any; from <= name.size(); ++from)
    if (Matches(rest, name.substr(from))) return true;
  return false;
}

/// A variable as the interpreter makes it from the tokens: a "$" name that
/// expansions may continue, or an expansion that makes the whole name. Its
/// pattern has kAnyText for each expansion.
struct CVariableRun {
  std::string m_sPattern;
  bool m_bBuilt = false;
  /// The token after it.
  std::size_t m_nEnd = 0;
  /// Where its expansions begin: these tokens begin no variable of their own.
  std::vector<std::size_t> m_cnExpansions;
};

CVariableRun VariableAt(const CTokens& tokens, const CBracketEnds& ends, std::size_t j)
{
  CVariableRun run;
  std::size_t k = j;
  do {
    if (IsExpansion(tokens, k)) {
      run.m_sPattern += kAnyText;
      run.m_bBuilt = true;
      run.m_cnExpansions.push_back(k);
      k = ends.After(k + 1);
    } else {
      run.m_sPattern += tokens[k].m_sText;
      ++k;
    }
    // Only what touches it goes on: "$a $b" are two names.
  } while (k < tokens.size() && tokens[k].m_nBegin == tokens[k - 1].m_nEnd &&
           (IsExpansion(tokens, k) || tokens[k].m_nType == CExpression::TT_NAME ||
            tokens[k].m_nType == CExpression::TT_WORD || tokens[k].m_nType == CExpression::TT_INTEGER));
  run.m_nEnd = k;
  return run;
}

/// Whether an assignment to the variable that ends at k follows: its index
/// lists and steps, then a single '='.
bool AssignedAfter(const CTokens& tokens, const CBracketEnds& ends, std::size_t k)
{
  while (k < tokens.size()) {
    if (IsDelimiter(tokens[k], "[")) k = ends.After(k);
    else if (IsDelimiter(tokens[k], ".")) k += 2;
    else break;
  }
  return k < tokens.size() && IsDelimiter(tokens[k], "=");
}

/// Whether the interpreter would read an assignment at the token: the start
/// of an expression, of a parenthesis or of an expansion.
bool BeginsExpression(const CTokens& tokens, std::size_t j) { return j == 0 || IsDelimiter(tokens[j - 1], "("); }

bool IsName(const std::string& text) { return text.size() > 1 && text[0] == '$' && IsNameChar(text[1]); }

class CNameCheck {
public:
  void Give(const std::string& name) { m_csGiven.insert(name); }

  /// Notes the variables of the token: each is read, and given where it is
  /// assigned or stands alone as the argument of a giving command.
  void Token(const CMetaCommand& program, std::size_t position, bool giving)
  {
    const CTokens tokens = CExpression::RawTokens(program.m_coTokens[position]);
    const CBracketEnds ends(tokens);
    std::vector<bool> inRun(tokens.size(), false);
    for (std::size_t j = 0; j < tokens.size(); ++j) {
      if (tokens[j].m_nType != CExpression::TT_VARIABLE || inRun[j]) continue;
      const CVariableRun run = VariableAt(tokens, ends, j);
      for (const std::size_t k : run.m_cnExpansions) inRun[k] = true;
      const bool alone = giving && j == 0 && run.m_nEnd == tokens.size();
      const bool given = alone || (BeginsExpression(tokens, j) && AssignedAfter(tokens, ends, run.m_nEnd));
      if (run.m_bBuilt) {
        // Made at run time: it may give any name that it can match.
        if (given) m_coBuiltTargets.push_back(run.m_sPattern);
        continue;
      }
      if (!IsName(run.m_sPattern)) continue;
      if (given) Give(run.m_sPattern);
      else m_coReads.emplace(program.m_sFile, program.m_cnLines[position], run.m_sPattern);
    }
  }

  /// The tokens of the program from start on.
  void Program(const CMetaCommand& program, std::size_t start)
  {
    bool giving = false;
    for (std::size_t i = start; i < program.m_coTokens.size(); ++i) {
      const std::string& token = program.m_coTokens[i];
      if (token == ":" || token == "{" || token == "}" || token[0] == '/') {
        giving = false;
        continue;
      }
      if (token[0] == '#') {
        giving = GivesArguments(token);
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

  /// Warns of each read that nothing can give a value and returns the
  /// names; the program's own definitions are left as they are.
  std::set<std::string> Report() const
  {
    std::set<std::string> valueless;
    for (const auto& [file, line, name] : m_coReads) {
      if (file.starts_with("<internal") || !Valueless(name)) continue;
      const std::string text = fmt::format(fmt::runtime(CExpression::kValueless), name);
      ErrorMessage(nullptr, FormatMsg("%s(%d) : Warnung: %s!", file.c_str(), line, text.c_str()));
      valueless.insert(name);
    }
    return valueless;
  }

private:
  bool Valueless(const std::string& name) const
  {
    if (m_csGiven.count(name)) return false;
    for (const std::string& target : m_coBuiltTargets)
      if (Matches(target, name)) return false;
    return true;
  }

  std::set<std::string> m_csGiven;
  /// The patterns of the targets that are built at run time.
  std::vector<std::string> m_coBuiltTargets;
  /// Each name read, once per file and line, in file and line order.
  std::set<std::tuple<std::string, int, std::string>> m_coReads;
};

}  // namespace

std::set<std::string> CheckValuelessNames(const std::vector<const CMetaCommand*>& metaLines)
{
  CNameCheck check;
  for (const char* name : kProgramVariables) check.Give(name);
  for (const auto& [name, value] : CExpression::m_coVars) check.Give(name);
  for (const auto& [name, value] : CExpression::m_coConsts) check.Give(name);
  for (const auto& [name, program] : g_oScriptBase.m_cpoProcs) check.Definition(*program);
  for (const CMetaCommand* line : metaLines) check.Program(*line, 0);
  return check.Report();
}
