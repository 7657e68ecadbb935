// The meta-commands that declare local variables, read configuration
// objects, copy a unit's orders, tag CR blocks and test the current unit
// and region.

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "foundation/ConfigFile.h"
#include "foundation/Flags.h"
#include "foundation/Message.h"
#include "foundation/Numbers.h"
#include "foundation/Utility.h"
#include "report/Bauwerk.h"
#include "report/CRText.h"
#include "report/Einheit.h"
#include "report/Karte.h"
#include "report/Region.h"
#include "report/Report.h"
#include "report/Schiff.h"
#include "report/TempBlock.h"
#include "script/CurrentObjects.h"
#include "script/MetaCommand.h"
#include "script/ScriptBase.h"
#include "script/ScriptExceptions.h"

namespace {

// The orders of a unit that "#default" leaves out: comments, meta lines,
// reservations and combat spells.
bool IsDefaultOrder(const std::string& order)
{
  // An empty order counts as a default order and is copied. The test also guards the access to
  // order[0] below.
  if (order.empty()) return true;
  if (order[0] == '/' || order[0] == ';') return false;
  // Both words compared below have eight letters, so an order of seven or fewer cannot start with
  // either of them. With eight or more, the first eight decide: "reserviere 5 Silber" is cut to
  // "reservie" and left out.
  if (order.size() <= 7) return true;
  const std::string start = order.substr(0, 8);
  return !IsEqual(start, "reservie") && !IsEqual(start, "kampfzau");
}

// The mode word of "#config"; -1 for any other word.
int ConfigMode(const std::string& word)
{
  if (IsEqual(word, "TABH")) return CBlockBase::CFGOBJ_TABH;
  if (IsEqual(word, "TABV")) return CBlockBase::CFGOBJ_TABV;
  if (IsEqual(word, "NESTED")) return CBlockBase::CFGOBJ_NESTED;
  // Config refuses a negative mode as a wrong parameter, so this value never reaches the cast to
  // CFGOBJMODE.
  return -1;
}

// A building or ship of the current report by its number's text.
template <class T>
CBlockBase* Numbered(const std::map<int, T*>& blocks, const std::string& text, int base)
{
  // strtol stops at the first character that is no digit in the base, and a text without digits
  // gives 0, which is then looked up like any other number. In base 36 "a1" becomes 10 * 36 + 1 =
  // 361.
  const auto found = blocks.find(static_cast<int>(std::strtol(text.c_str(), nullptr, base)));
  return found == blocks.end() ? nullptr : found->second;
}

}  // namespace

void CMetaCommand::Var(CMCI& cursor, CVariableMap& locals, std::string*, CValArray& out)
{
  // The typeless start value leaves the kind open. The last argument lets a word that is no plain
  // name, such as an assignment, be evaluated as an expression; arrays and dictionaries refuse
  // such words.
  Declare(cursor, locals, out, CValue(), true);
}

void CMetaCommand::Array(CMCI& cursor, CVariableMap& locals, std::string*, CValArray& out)
{
  Declare(cursor, locals, out, CValue(VT_ARR), false);
}

void CMetaCommand::Dict(CMCI& cursor, CVariableMap& locals, std::string*, CValArray& out)
{
  Declare(cursor, locals, out, CValue(VT_DIC), false);
}

// Shared by Var, Array and Dict, which differ in the start value and in whether expressions are
// allowed. Each word is handled on its own, so a bad one is reported and the words after it are
// still declared.
void CMetaCommand::Declare(CMCI& cursor, CVariableMap& locals, CValArray& out, const CValue& empty, bool expressions)
{
  const char* file = m_sFile.c_str();
  while (ArgumentFollows(cursor)) {
    ReadAsWritten(cursor);
    // A reference to the cursor's token, not a copy: the next read replaces it, so the loop body
    // must be done with the word before reading on.
    const std::string& word = cursor.m_sToken;
    if (IsIdentifier(word, true)) {
      // A second declaration is reported and leaves the existing variable with its value; it does
      // not reset it to empty.
      if (locals.count(word)) {
        ErrorMessage(nullptr, FormatMsg("%s(%d) : FEHLER: Im lokalen Kontext existiert bereits ein Bezeichner '%s'!",
                                        file, cursor.m_nLine, word.c_str()));
      } else {
        CExpression::SetValue(locals, word.c_str(), &empty, false);
      }
    } else if (expressions) {
      CExpression expression(word, file, cursor.m_nLine);
      CValue value;
      int assigned = 0;
      // The expression is run for its effect on the locals and its result is dropped. Only on
      // failure is value used, because Evaluate then leaves the error text in it.
      if (expression.Evaluate(locals, word.c_str(), &value, &assigned, false, true) != 0) {
        ErrorMessage(&out, FormatMsg("%s(%d) : FEHLER: Ausdruck ungueltig '%s': %s", file, cursor.m_nLine,
                                     word.c_str(), value.c_str()));
      }
    } else {
      ErrorMessage(nullptr, FormatMsg("%s(%d) : FEHLER: '%s' ist kein gueltiger Bezeichner!", file, cursor.m_nLine,
                                      word.c_str()));
    }
  }
  ReadNext(cursor, locals, out);
}

// Reads the object, an optional FILE with its name, the mode and then the titles up to the end of
// the arguments. Nothing is loaded until all of them have been read and checked.
void CMetaCommand::Config(CMCI& cursor, CVariableMap& locals, std::string*, CValArray& out)
{
  ReadArgument(cursor, locals, out);
  // Copied because every further ReadArgument puts its own text into the cursor.
  const std::string object = cursor.m_sText;
  ReadArgument(cursor, locals, out);
  std::string file;
  // A refusal is only noted here. The remaining arguments must still be read, so that ReadNext
  // goes on behind the whole command and not in its middle.
  bool refused = false;
  if (IsEqual(cursor.m_sText, "FILE")) {
    ReadArgument(cursor, locals, out);
    file = cursor.m_sText;
    if (HasFlag(kFlagRestricted) && HasPath(file)) {
      ErrorMessage(&out, FormatMsg("%s(%d) : FEHLER: #config darf im Restricted-Modus nur ohne Pfad benutzt werden!",
                                   m_sFile.c_str(), cursor.m_nLine));
      refused = true;
    }
    ReadArgument(cursor, locals, out);
  }
  // The cursor holds the mode word on both paths: without FILE it is the word just compared, with
  // FILE the one read after the file name.
  const int mode = ConfigMode(cursor.m_sText);
  std::vector<std::string> titles;
  while (ReadArgument(cursor, locals, out)) titles.push_back(cursor.m_sText);
  // Kept before ReadNext moves the cursor on, since the message and the configuration reader need
  // the command's own line.
  const int line = cursor.m_nLine;
  ReadNext(cursor, locals, out);
  // Titles are optional, but only TABH takes them: "NESTED" followed by a title is refused, as is
  // a missing object or an unknown mode word.
  if (object.empty() || mode < 0 || (!titles.empty() && mode != CBlockBase::CFGOBJ_TABH)) {
    ErrorMessage(&out, FormatMsg("%s(%d) : FEHLER: Falsche Parameter fuer #config <Object> [FILE <Datei>] <Mode> "
                                 "[<Titles>] benutzt!",
                                 m_sFile.c_str(), line));
    return;
  }
  if (refused) return;
  // Messages of the configuration reader name the script's place.
  g_sSrcFile = m_sFile;
  g_nSrcLine = line;
  CBlockBase::ReadConfigObjects(file, object, static_cast<CBlockBase::CFGOBJMODE>(mode), titles);
  g_nSrcLine = -1;
}

// Appends the current unit's orders to the output, less those that IsDefaultOrder rejects and
// those inside TEMP blocks. Without a current unit it only reports the error; either way the
// script goes on with the next statement.
void CMetaCommand::Default(CMCI& cursor, CVariableMap& locals, std::string*, CValArray& out)
{
  if (!g_poCurrentUnit) {
    ErrorMessage(&out, FormatMsg("%s(%d) : FEHLER: #default ausserhalb eines Einheitenkontext verwendet!",
                                 m_sFile.c_str(), cursor.m_nLine));
  } else {
    const CValArray& orders = g_poCurrentUnit->m_coCommands;
    // A TEMP block's orders are the new unit's: the template keeps them in their place.
    CTempBlock temp;
    for (int i = 0; i < orders.Size(); ++i) {
      const CValue& order = orders.GetAt(CValue(i));
      const std::string text = order.AsString(false);
      // Holds must stay the first operand. The block tracker learns of the orders only through
      // these calls, so it has to see each one in sequence, including those that IsDefaultOrder
      // would drop.
      if (!temp.Holds(text) && IsDefaultOrder(text)) out.push_back(order);
    }
  }
  ReadNext(cursor, locals, out);
}

// Finds the block that "#tag" writes to, or reports why there is none and returns null. The number
// of indices selects the lookup: none means the current region or unit, two or three are a
// region's coordinates, and one is the number of a unit, building or ship.
CBlockBase* CMetaCommand::TagBlock(const CMCI& cursor, CValArray& out, const std::string& type,
                                   const std::vector<CValue>& index) const
{
  const char* file = m_sFile.c_str();
  // For a wrong number of indices or a missing context; notInReport below is for a proper index
  // that finds nothing. Both return null, so callers can report and return in one step.
  const auto wrongContext = [&](const char* block) -> CBlockBase* {
    ErrorMessage(&out, FormatMsg("%s(%d) : FEHLER: %s-Block fuer #tag falsch indiziert oder aus falschem Kontext "
                                 "aufgerufen",
                                 file, cursor.m_nLine, block));
    return nullptr;
  };
  const auto notInReport = [&](const char* block) -> CBlockBase* {
    ErrorMessage(&out, FormatMsg("%s(%d) : FEHLER: #tag fuer nicht in CR enthaltenen %s-Block aufgerufen", file,
                                 cursor.m_nLine, block));
    return nullptr;
  };
  CReport* report = g_poCurrentReport;
  const std::size_t count = index.size();
  if (IsEqual(type, "REGION")) {
    if (count == 0) return g_poCurrentRegion ? g_poCurrentRegion : wrongContext("REGION");
    if (!report || !report->m_poKarte || count < 2 || count > 3) return wrongContext("REGION");
    // The third coordinate may be left out: REGION[3,-2] looks up (3,-2) with z = 0,
    // REGION[3,-2,1] with z = 1.
    const int z = count == 3 ? index[2].Resolved().m_nValue : 0;
    CRegion* region = report->m_poKarte->GetFromECords(index[0].Resolved().m_nValue, index[1].Resolved().m_nValue,
                                                       z, false);
    // The lookup's placeholder for coordinates without a region lies on no map.
    return region->m_poKarte ? region : notInReport("REGION");
  }
  if (IsEqual(type, "EINHEIT")) {
    if (count == 0) return g_poCurrentUnit ? g_poCurrentUnit : wrongContext("EINHEIT");
    if (!report || count > 1) return wrongContext("EINHEIT");
    // Unit numbers are read in the report's m_nEBase, building and ship numbers below in its
    // m_nBBase. The two must not be swapped, or the same text would name another number.
    CEinheit* unit = report->SearchUnit(EinheitenNummer(index[0].AsString(false), report->m_nEBase), false);
    return unit ? unit : notInReport("EINHEIT");
  }
  const bool building = IsEqual(type, "BURG");
  if (!building && !IsEqual(type, "SCHIFF")) {
    ErrorMessage(&out, FormatMsg("%s(%d) : FEHLER: Unbekannter Block '%s' fuer #tag: erwartet wird REGION, EINHEIT, "
                                 "BURG[nr] oder SCHIFF[nr]!",
                                 file, cursor.m_nLine, type.c_str()));
    return nullptr;
  }
  const char* const name = building ? "BURG" : "SCHIFF";
  // Buildings and ships need exactly one index. Unlike REGION and EINHEIT, the bare name does not
  // stand for a current object.
  if (!report || count != 1) return wrongContext(name);
  const std::string number = index[0].AsString(false);
  CBlockBase* block = building ? Numbered(report->m_coBauwerke, number, report->m_nBBase)
                               : Numbered(report->m_coSchiffe, number, report->m_nBBase);
  return block ? block : notInReport(name);
}

// Reads the block access, the tag name and the value in this order, and writes only after all
// three have passed their checks. TagBlock runs last, so its messages appear only for a command
// that is otherwise complete.
void CMetaCommand::Tag(CMCI& cursor, CVariableMap& locals, std::string*, CValArray& out)
{
  std::shared_ptr<CObjectPart> descriptor;
  if (ArgumentFollows(cursor)) {
    ReadAsWritten(cursor);
    try {
      // Parsed, not evaluated as a value: BURG[12] yields the name BURG and one index, which
      // TagBlock resolves later.
      descriptor = CExpression::ParseObjectAccess(cursor.m_sToken, 0, nullptr);
    } catch (const CExpressionException& error) {
      // Read as written, the block's name is an argument that fails as any other.
      ReportInvalid(cursor, out, error);
      throw CStatementFailed();
    }
  }
  ReadArgument(cursor, locals, out);
  const std::string tag = cursor.m_sText;
  ReadArgument(cursor, locals, out);
  // This may refer to the cursor's own value, so the block must be written before ReadNext below
  // reads on.
  const CValue& value = cursor.m_oValue.Resolved();
  if (!descriptor || descriptor->m_sName.empty() || tag.empty() || value.m_enType == VT_NON) {
    ErrorMessage(&out, FormatMsg("%s(%d) : FEHLER: zu wenig Parameter fuer #tag <BlockName> <TagName> <Expr>",
                                 m_sFile.c_str(), cursor.m_nLine));
  } else if (!IsCRTag(tag)) {
    // The rewritten CR writes the name as the tag of a line: it must read back as one.
    ErrorMessage(&out, FormatMsg("%s(%d) : FEHLER: Ungueltiger Tag-Name '%s' fuer #tag: er darf weder '\"' noch ';' "
                                 "noch Steuerzeichen enthalten!",
                                 m_sFile.c_str(), cursor.m_nLine, tag.c_str()));
  } else if (CBlockBase* block = TagBlock(cursor, out, descriptor->m_sName, descriptor->m_coIndex)) {
    // The tag is stored under its name with a leading "!", so "foo" becomes "!foo". IsCRTag has
    // checked the name without that mark.
    block->SetValue("!" + tag, value);
  }
  ReadNext(cursor, locals, out);
}

void CMetaCommand::IfUnit(CMCI& cursor, CVariableMap& locals, std::string* line, CValArray& out)
{
  RegionCondition(cursor, locals, line, out, "#ifunit", [&](const CRegion& region) {
    // Runs only after ReadCondition, so the captured cursor already holds the unit's number as
    // text.
    return region.m_coEinheiten.count(EinheitenNummer(cursor.m_sText, CurrentUnitBase())) != 0;
  });
}

void CMetaCommand::IfRegion(CMCI& cursor, CVariableMap& locals, std::string* line, CValArray& out)
{
  RegionCondition(cursor, locals, line, out, "#ifregion",
                  [&](const CRegion& region) { return cursor.m_sText == region.m_sName; });
}

// The common course of "#ifunit" and "#ifregion": read the condition, test it against the current
// region and hand the outcome to ConditionalBlocks. The test gets a reference and is called only
// when there is a region.
void CMetaCommand::RegionCondition(CMCI& cursor, CVariableMap& locals, std::string* line, CValArray& out,
                                   const char* command, const std::function<bool(const CRegion&)>& test)
{
  if (!TokenFollows(cursor)) return ReadNext(cursor, locals, out);
  if (!ReadCondition(cursor, locals, out)) return;
  // Without a region the first block is skipped and an else block runs.
  bool holds = false;
  if (!g_poCurrentRegion) {
    ErrorMessage(&out, FormatMsg("%s(%d) : FEHLER: %s ausserhalb eines Regionskontextes benutzt!", m_sFile.c_str(),
                                 cursor.m_nLine, command));
  } else {
    holds = test(*g_poCurrentRegion);
  }
  // Also reached after the missing-region error, because the blocks must still be passed over or
  // run for the cursor to get behind them.
  ConditionalBlocks(cursor, locals, line, out, holds);
}

void CMetaCommand::ConditionalBlocks(CMCI& cursor, CVariableMap& locals, std::string* line, CValArray& out,
                                     bool holds)
{
  // Both blocks whole, or neither runs: skipped, the broken one reports its brace.
  const int end = BlockEnd(cursor.m_nPos);
  const auto isElse = [this](int position) {
    return position >= 0 && static_cast<std::size_t>(position) < m_coTokens.size() &&
           (m_coTokens[position] == "else" || m_coTokens[position] == "#else");
  };
  // Worked out before the first SubBlock, which moves the cursor and may already run statements. A
  // missing brace in the else block therefore also keeps the first block from running.
  const bool whole = end >= 0 && (!isElse(end) || BlockEnd(end + 1) >= 0);
  SubBlock(cursor, locals, whole && holds, line, out, -1);
  // The first SubBlock leaves the cursor on the token behind its block. If whole is set, exactly
  // one of the two blocks runs; if not, both calls get false.
  if (cursor.m_sText == "else" || cursor.m_sText == "#else") SubBlock(cursor, locals, whole && !holds, line, out, -1);
}
