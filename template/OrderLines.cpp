// The order lines of a unit block: the CR's orders, the scripts' lines cut
// at the order width, and the CR's orders and ';' lines after them under "--fullcom".
#include "template/OrderLines.h"

#include <string>
#include <vector>

#include "foundation/Flags.h"
#include "foundation/Message.h"
#include "foundation/Numbers.h"
#include "foundation/OriginalText.h"
#include "foundation/Output.h"
#include "foundation/TemplateLine.h"
#include "foundation/Utility.h"
#include "report/Einheit.h"
#include "report/Report.h"
#include "report/TempBlock.h"
#include "script/CurrentObjects.h"
#include "template/Options.h"
#include "template/Pravlin.h"
#include "template/WrapOut.h"

namespace {

/// The first character that is neither a blank nor a tab, 0 when none.
char FirstSignificant(const std::string& line)
{
  const auto at = line.find_first_not_of(" \t");
  return at == std::string::npos ? '\0' : line[at];
}

std::string OrderAt(const CEinheit& unit, int i) { return unit.m_coCommands.Get().GetAt(CValue(i)).AsString(true); }

/// Gives the CR line i with its text unless the scripts' lines replace it
/// (replaced, and the line is an order or blanks only): then it is blanked.
void CRLine(CEinheit& unit, int i, const std::string& text, bool replaced,
            const std::function<void(const COrderLine&)>& line)
{
  const char first = FirstSignificant(text);
  if (replaced && !text.empty() && first != '/' && first != ';') {
    unit.m_coCommands.Make().SetAt(CValue(i), CValue(std::string()));
    return;
  }
  line({text, false, i, false, false});
}

/// Whether the scripts' lines replace the CR's orders: "-rc" keeps them.
bool Replaced(bool scriptLines) { return scriptLines && !HasFlag(kFlagKeepOrders); }

/// The line that ends a TEMP block.
const std::string kEndOfTemp = "ENDE";

/// The CR's lines before the scripts' lines. A TEMP block holds the new
/// unit's orders, not the unit's own: the scripts' lines never replace them.
/// A block left open would take the scripts' lines for the new unit: it is
/// closed before them.
void CROrders(CEinheit& unit, const std::function<void(const COrderLine&)>& line)
{
  const CValArray& output = unit.m_coOutput;
  const bool replaced = Replaced(output.HasScriptLines());
  CTempBlock temp;
  for (int i = 0; i < unit.m_coCommands.Get().Size(); ++i) {
    const std::string text = OrderAt(unit, i);
    const bool inTemp = temp.Holds(text);
    CRLine(unit, i, text, replaced && !inTemp, line);
  }
  if (temp.IsOpen() && output.Size() > 0) line({kEndOfTemp, false, -1, false, false});
}

/// Under "--fullcom", after the scripts' lines: the CR's orders and ';'
/// lines, whose '/' lines the output-line array holds, and the TEMP blocks
/// whole in their place, their '/' lines with them.
void CRLinesAfterOutput(CEinheit& unit, const std::function<void(const COrderLine&)>& line)
{
  const bool replaced = Replaced(unit.m_coOutput.Get().m_bModified);
  CTempBlock temp;
  for (int i = 0; i < unit.m_coCommands.Get().Size(); ++i) {
    const std::string text = OrderAt(unit, i);
    const bool inTemp = temp.Holds(text);
    const char first = FirstSignificant(text);
    if (first != '\0' && (first != '/' || unit.IsTempComment(i))) CRLine(unit, i, text, replaced && !inTemp, line);
  }
}

/// The orders whose lines the reader put into the output-line array too, in
/// CR order, so that the array starts with them.
std::vector<int> CopiedComments(const CEinheit& unit)
{
  std::vector<int> copied;
  if (!HasFlag(kFlagFullComments)) return copied;
  for (int i = 0; i < unit.m_coCommands.Get().Size(); ++i) {
    if (IsCommentOrder(OrderAt(unit, i)) && !unit.IsTempComment(i)) copied.push_back(i);
  }
  return copied;
}

/// The text's characters from..to as a line between prefix and suffix, in
/// the characters of its original when there is one; as the guard knows it
/// (origin). Lines are written whole: an order may be longer than one
/// formatted text.
void PrintPiece(const std::string& text, const COriginalText* original, std::size_t from, std::size_t to,
                const std::string& prefix, const std::string& suffix, CLineOrigin origin = {})
{
  const std::string line = "    " + prefix + text.substr(from, to - from) + suffix + "\n";
  COutput* out = COutput::Target(kTemplateTarget);
  const std::string spelled = original ? "    " + prefix + original->Slice(from, to) + suffix + "\n" : std::string();
  out->WriteWithOrigin(line, original ? &spelled : nullptr, origin);
}

/// An order cut into pieces that end with the continuation mark; the last
/// piece too when the order is continued. The blanks at its end go first:
/// the guard would drop them, and a last piece of blanks alone would leave
/// a continuation onto an empty line, which the order checker joins to the
/// next line that is not. The guard reads the pieces of report text as the
/// one line that the checker joins them to.
void CutOrder(const std::string& text, const COriginalText* original, bool continued, bool reportText)
{
  const int width = g_nCommandLineSize;
  std::string prefix;
  int a = width - 4, b = width - 6, c = width - 5;
  std::size_t at = 0;
  const std::size_t size = WithoutEndBlanks(text);
  while (b > 0 && static_cast<int>(size - at) > a) {
    const int length = text[at + static_cast<size_t>(b)] == ' ' ? c : b;
    PrintPiece(text, original, at, at + static_cast<size_t>(length), prefix, "\\",
               {.m_bContinued = true, .m_bReportText = reportText});
    at += static_cast<size_t>(length);
    if (prefix.empty()) {
      prefix = "    ";
      a -= 4;
      b -= 4;
      c -= 4;
    }
  }
  PrintPiece(text, original, at, size, prefix, "", {.m_bContinued = continued, .m_bReportText = reportText});
}

/// One order line of the block, in the characters of its original when there is one.
void WriteOrderLine(const COrderLine& line, const COriginalText* original)
{
  const std::string& text = line.m_sText;
  if (!line.m_bOutput || IsCommentOrder(text)) {
    PrintPiece(text, original, 0, text.size(), "", "", {.m_bReportText = line.m_bReportText});
  } else if (!text.empty() && text[0] == ';') {
    WrapOut("    ; ", text, static_cast<unsigned>(g_nLineSize), "    ", line.m_bReportText);
  } else {
    CutOrder(text, original, line.m_bContinued, line.m_bReportText);
  }
}

/// A line that the guard stops from being a meta-command is the player's to
/// look at: the script wrote report text where the server keeps an order.
void WarnOfReportMeta(const CEinheit& unit, const COrderLine& line)
{
  if (!line.m_bReportText || MetaMarkAt(line.m_sText) == std::string::npos) return;
  std::string text = line.m_sText;
  TrimControlEnd(text, ' ');  // the blank after the script line's last word
  ErrorMessage(nullptr, FormatMsg("Warnung: Einheit %s: Die Zeile '%s' beginnt mit Report-Text wie ein Meta-Befehl "
                                  "und wird mit '\\' vor dem '#' geschrieben!",
                                  itoan(unit.m_nNummer, g_poCurrentReport->m_nEBase).c_str(),
                                  text.c_str()));
}

}  // namespace

void ForEachOrderLine(CEinheit& unit, const std::function<void(const COrderLine&)>& line)
{
  const bool fullComments = HasFlag(kFlagFullComments);
  if (!fullComments) CROrders(unit, line);
  const std::vector<int> copied = CopiedComments(unit);
  const CValArray& output = unit.m_coOutput;
  for (int i = 0; i < output.Size(); ++i) {
    const int order = static_cast<std::size_t>(i) < copied.size() ? copied[static_cast<std::size_t>(i)] : -1;
    const CValue& element = output.GetAt(CValue(i));
    line({element.AsString(true), true, order, element.m_bContinued, element.IsData()});
  }
  if (fullComments) CRLinesAfterOutput(unit, line);
}

void CPravlin::OrderLines(CEinheit& unit)
{
  ForEachOrderLine(unit, [&unit](const COrderLine& line) {
    WarnOfReportMeta(unit, line);
    const std::string* kept = unit.OriginalOf(line.m_sText);
    if (!kept) return WriteOrderLine(line, nullptr);
    const COriginalText original(*kept, line.m_sText.size());
    WriteOrderLine(line, original.Spells() ? &original : nullptr);
  });
}
