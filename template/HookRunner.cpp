// One script pass: the hooks over the regions, buildings, ships and own
// units, and the meta lines in the units' orders.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/Flags.h"
#include "foundation/LineOriginals.h"
#include "foundation/Message.h"
#include "foundation/Numbers.h"
#include "foundation/OriginalText.h"
#include "foundation/Output.h"
#include "foundation/Utility.h"
#include "report/Bauwerk.h"
#include "report/Einheit.h"
#include "report/Karte.h"
#include "report/Region.h"
#include "report/Report.h"
#include "report/Schiff.h"
#include "report/World.h"
#include "script/CurrentObjects.h"
#include "script/Expression.h"
#include "script/MetaCommand.h"
#include "script/ScriptBase.h"
#include "template/Options.h"
#include "template/Player.h"
#include "template/Pravlin.h"

namespace {

/// Wrap, which never parts a '\\' from the character it escapes: at a
/// line's end it would escape the blank of the continuation mark instead.
std::string WrapEscaped(std::string_view& rest, unsigned width)
{
  const char* const start = rest.data();
  std::string piece = Wrap(rest, width);
  std::size_t escapes = 0;
  while (escapes < piece.size() && piece[piece.size() - 1 - escapes] == '\\') ++escapes;
  // Only a cut inside a word parts them; the rest then follows the piece at once.
  if (escapes % 2 == 1 && piece.size() > 1 && rest.data() == start + piece.size()) {
    piece.pop_back();
    rest = std::string_view(rest.data() - 1, rest.size() + 1);
  }
  return piece;
}

void SetCurrentMeta(int index)
{
  const CValue number(index);
  CExpression::SetGlobal("$CURRENTMETA", &number, false);
}

/// Progress lines of one pass on the channel "console".
class CProgress {
public:
  explicit CProgress(int units) : m_nUnits(units)
  {
    if (g_nMinPasses != 0) m_sPrefix = ("Pass " + std::to_string(g_nPassNum) + ": ").substr(0, 15);
  }

  void Line(const std::string& text) const
  {
    if (!HasFlag(kFlagProgress)) return;
    g_bForceEOL = true;
    COutput::Target("console")->CarriageReturn();
    COutput::TPrintf("console", "%sEinheiten: %3d%% %s", m_sPrefix.c_str(), Percent(), text.c_str());
  }
  void Clear() const
  {
    if (!HasFlag(kFlagProgress)) return;
    g_bForceEOL = true;
    COutput::Target("console")->CarriageReturn();
    COutput::TPrintf("console", "%70s", "");
  }
  void Done() { ++m_nDone; }
  /// Units finished in this pass, in percent of the faction's units.
  int Percent() const { return m_nUnits > 0 ? m_nDone * 100 / m_nUnits : 0; }

  std::string m_sPrefix;

private:
  int m_nUnits;
  int m_nDone = 0;
};

/// Runs a program made from text on line of the file (as its messages name
/// it) as its template line. Returns the line that the run rewrote in the
/// characters of original, the UTF-8 that text was read from (empty for
/// none); empty where there is none. Without metaLine the text is no meta
/// line, and a leading "//" is a comment order of it.
std::string RunProgram(const std::string& text, int lineNumber, const std::string& file, std::string& line,
                       CValArray& out, const std::string& original = {}, bool metaLine = true)
{
  if (!original.empty()) KeepLineOriginal(file, lineNumber, text, original);
  CMetaCommand program(text, lineNumber, false, false);
  program.m_sFile = file;
  program.m_bMetaLine = metaLine;
  CMCI cursor(0);
  cursor.m_nLine = lineNumber;
  CVariableMap locals;
  program.RunScript(cursor, locals, &line, out, 0);
  if (original.empty() || line == text) return {};
  const COriginalText spelling(original, text.size());
  const std::vector<CTextPiece> pieces = program.RewrittenPieces(text);
  // Pieces that do not make the line leave it as the tokens give it.
  if (!spelling.Spells() || Joined(text, pieces) != line) return {};
  return spelling.Joined(pieces);
}

void Coordinates(const CProgress& progress, const char* hook, const CRegion& region)
{
  std::string text = std::string("- ") + hook + "(" + std::to_string(region.m_nX) + "," + std::to_string(region.m_nY);
  if (region.m_nZ != 0) text += "," + std::to_string(region.m_nZ);
  progress.Line(text + ")");
}

/// An object's own output lines; those of a region or unit are made here.
CValArray& Lines(CValArray& lines) { return lines; }
template <auto Member>
CValArray& Lines(CLazyMember<Member>& lines)
{
  return lines.Make();
}

/// Runs the hook when a script defines it, into the object's own lines, or
/// into the scratch array when the region is another report's copy. The own
/// lines of a region or unit are made only then.
template <typename Own>
void CallHook(const char* hook, Own& own, CValArray* scratch = nullptr)
{
  if (g_oScriptBase.FindProc(hook)) CMetaCommand::Call(hook, scratch ? *scratch : Lines(own));
}

/// The unit's output line n is the text.
bool OutputLineIs(const CEinheit& unit, int n, const std::string& text)
{
  const CValArray& lines = unit.m_coOutput;
  return lines.Size() > n && lines.GetAt(CValue(n)).AsString(true) == text;
}

void EnterRegion(CRegion& region, const CProgress& progress, CValArray* scratch)
{
  Coordinates(progress, "OnRegion", region);
  CallHook("OnRegion", region.m_coOutput, scratch);
  for (CBauwerk* building : region.m_coBauwerkeVec) {
    g_poCurrentBuilding = building;
    CallHook("OnBuilding", building->m_coOutput, scratch);
    g_poCurrentBuilding = nullptr;
  }
  for (CSchiff* ship : region.m_coSchiffeVec) {
    g_poCurrentShip = ship;
    CallHook("OnShip", ship->m_coOutput, scratch);
    g_poCurrentShip = nullptr;
  }
  progress.Clear();
}

/// The best copy of every entry of the region database that a report shows
/// with a text "visibility", by coordinates: the copies of other reports that
/// run the region hooks. What the reports say of a region does not change
/// once they are read, so the list serves every template of the run.
CVisibleCopies VisibleCopies()
{
  CVisibleCopies visible;
  for (auto& [key, copies] : World().m_coRDB) {
    if (copies.empty()) continue;
    CRegion* best = *copies.begin();
    if (best->DeepGetValue("visibility").m_enType == VT_STR) visible.emplace_back(key, best);
  }
  return visible;
}

/// Visits the regions of a script pass in the order of the region database:
/// the own map's copy of each entry that it holds, else the entry's best copy
/// when it is visible. A walk of the own map and the visible copies alone, so
/// that a template's pass does not grow with the regions that others' reports
/// hold; the visible copies are listed when the first pass meets an entry of
/// another report. Nothing is copied: the pass runs when the whole world is
/// in memory, and the reading is over, so the map does not change under it.
template <typename Visit>
void ForEachPassRegion(const CKarte& own, std::optional<CVisibleCopies>& visible, Visit visit)
{
  const auto entered = [](const CRegionKey& key) { return BestCopy(World().m_coRDB, key) != nullptr; };
  std::size_t owned = 0;
  for (const auto& [key, region] : own.m_coMap) owned += entered(key) ? 1 : 0;
  static const CVisibleCopies none;
  const bool all = owned == World().m_coRDB.size();
  if (!all && !visible) visible = VisibleCopies();
  const CVisibleCopies& others = all ? none : *visible;
  auto next = others.begin();
  const auto last = others.end();
  for (const auto& [key, region] : own.m_coMap) {
    if (!entered(key)) continue;
    for (; next != last && next->first < key; ++next) visit(next->second);
    if (next != last && next->first == key) ++next;
    visit(region);
  }
  for (; next != last; ++next) visit(next->second);
}

}  // namespace

void CPravlin::RunMetacommands(CReport& report)
{
  m_nPartei = report.m_nPartei;
  g_poKarte = m_poKarte = report.m_poKarte;
  g_poCurrentReport = &report;
  CProgress progress(m_nEinheiten);
  if (HasFlag(kFlagProgress) && g_nPassNum <= 1) TraceMessage(FormatMsg("\n"));
  progress.Line("- OnInit");
  SetCurrentMeta(-1);
  CMetaCommand::Call("OnInit", m_oHead);

  // The faction's own units stand in its own report's copy, also when
  // another report's copy of the region is the best one.
  ForEachPassRegion(*m_poKarte, m_oVisibleCopies, [&](CRegion* region) {
    SetCurrentMeta(-1);
    g_poCurrentRegion = m_poRegion = region;
    const bool foreign = region->m_poKarte != m_poKarte;
    // Lines for another report's copy would show in that report's template.
    CValArray scratch;
    CValArray* lines = foreign ? &scratch : nullptr;
    bool entered = false;
    auto enter = [&] {
      if (!entered) EnterRegion(*region, progress, lines);
      entered = true;
    };
    if (HasFlag(kFlagFullRegions)) enter();
    for (CEinheit* unit : region->m_coEinheitenVec) {
      if (unit->m_nPartei != m_nPartei || unit->m_nVerraeter != 0) continue;
      enter();
      const std::string number = itoan(unit->m_nNummer, report.m_nEBase);
      m_poEinheit = g_poCurrentUnit = unit;
      progress.Line("- OnUnit(" + number + ")      ");
      CallHook("OnUnit", unit->m_coOutput);
      // Only the player's own report holds his scripts: a unit of another
      // report (an ally's, an older turn's) that claims the faction runs none.
      if (RunsScripts(report, *unit, m_nSpieler) && CExpression::GetGlobal("$EXECINLINE").m_nValue != 0) {
        progress.Line("- [" + number + "]            ");
        if (HasFlag(kFlagPrivateScripts)) {
          RunPrivateScript(report, *unit);
        } else {
          RunUnitMetas(report, *unit);
        }
      }
      progress.Line("- EndUnit(" + number + ")     ");
      progress.Done();
      CallHook("EndUnit", unit->m_coOutput);
    }
    if (!entered) return;
    Coordinates(progress, "EndRegion", *region);
    CallHook("EndRegion", region->m_coEndOutput, lines);
    progress.Clear();
  });
  progress.Line("- OnExit");
  CMetaCommand::Call("OnExit", m_oTail);
  progress.Line("\n");
}

void CPravlin::RunUnitMetas(CReport& report, CEinheit& unit)
{
  int comments = 0;
  for (int i = 0; i < unit.m_coCommands.Get().Size(); ++i) {
    const std::string text = unit.m_coCommands.Get().GetAt(CValue(i)).AsString(true);
    if (IsMetaCommand(text)) {
      const int lineNumber = i < static_cast<int>(unit.m_coCommandLines.size()) ? unit.m_coCommandLines[i] : 0;
      SetCurrentMeta(!unit.IsTempComment(i) && OutputLineIs(unit, comments, text) ? comments : -1);
      std::string line = text;
      const std::string* kept = unit.OriginalOf(text);
      const std::string original =
          RunProgram(text, lineNumber, report.m_sFileName, line, unit.m_coOutput.Make(), kept ? *kept : std::string());
      if (!original.empty()) unit.KeepOriginal(line, original);
      SetCurrentMeta(-1);
      if (!HasFlag(kFlagFullComments) || unit.IsTempComment(i)) {
        unit.m_coCommands.Make().SetAt(CValue(i), CValue(line));
      } else if (!IsEqual(line, text.c_str())) {
        if (OutputLineIs(unit, comments, text)) {
          unit.m_coOutput.Make().SetAt(CValue(comments), CValue(line));
        } else {
          ErrorMessage(&unit.m_coOutput.Make(),
                       FormatMsg("%s(%d) : Warnung: Konflikt zwischen manueller Aenderung von 'UNIT.OUTPUT[%d]' "
                                 "und Referenzparametern!",
                                 report.m_sFileName.c_str(), lineNumber, comments));
        }
      }
    }
    if (IsCommentOrder(text) && !unit.IsTempComment(i)) ++comments;
  }
}

void CPravlin::RunPrivateScript(CReport& report, CEinheit& unit)
{
  if (unit.m_sPrivat.empty()) return;
  const CScriptLine script = ScriptLines(report, unit).front();
  CValArray& output = unit.m_coOutput.Make();
  RunProgram(script.m_sText, script.m_nLine, script.m_sFile, unit.m_sPrivat.Make(), output, {}, script.m_bMetaLine);
  const bool continued = report.m_nVersion > 34 && IsEqual(report.m_sSpiel, "Eressea");
  // The server's reader ends a quoted word at a '"' and takes the character
  // after a backslash as it stands: both are escaped to come back as written.
  const std::string order = "BESCHREIBE PRIVAT \"" + Escape(unit.m_sPrivat.Get(), false) + "\"";
  std::string_view rest = order;
  std::string indent;
  unsigned width = static_cast<unsigned>(g_nLineSize - 1);
  // The order that keeps the description is the system's own line, no line
  // of the script: a description that writes nothing keeps the CR's orders.
  do {
    CValue piece(indent + WrapEscaped(rest, width));
    if (!rest.empty() && continued) {
      piece.m_sValue += " \\";
      piece.m_bContinued = true;
    }
    piece.m_bNotice = true;
    output.SetAt(CValue(output.Size()), piece);
    indent = std::string(15, ' ');
    width = static_cast<unsigned>(g_nLineSize - 16);
  } while (!rest.empty());
}
