// The order lines of a unit block: the CR's orders, the scripts' lines cut
// at the order width, and the CR's comments after them under "--fullcom".
#include <string>

#include "foundation/Flags.h"
#include "foundation/Output.h"
#include "foundation/Utility.h"
#include "report/Einheit.h"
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

// Lines are written whole: an order may be longer than one formatted text.
void PrintLine(const std::string& line) { COutput::TWrite("pravlin", "    " + line + "\n"); }

void CROrders(CEinheit& unit)
{
  const bool replaced = unit.m_coOutput.Get().HasScriptLines() && !HasFlag(kFlagKeepOrders);
  for (int i = 0; i < unit.m_coCommands.Size(); ++i) {
    const std::string text = unit.m_coCommands.GetAt(CValue(i)).AsString(true);
    const char first = FirstSignificant(text);
    if (replaced && !text.empty() && first != '/' && first != ';') {
      unit.m_coCommands.SetAt(CValue(i), CValue(std::string()));
      continue;
    }
    PrintLine(text);
  }
}

/// An order cut into pieces that end with the continuation mark.
void CutOrder(std::string rest)
{
  const int width = g_nCommandLineSize;
  std::string prefix;
  int a = width - 4, b = width - 6, c = width - 5;
  while (b > 0 && static_cast<int>(rest.size()) > a) {
    const int length = rest[static_cast<size_t>(b)] == ' ' ? c : b;
    PrintLine(prefix + rest.substr(0, static_cast<size_t>(length)) + "\\");
    rest.erase(0, static_cast<size_t>(length));
    if (prefix.empty()) {
      prefix = "    ";
      a -= 4;
      b -= 4;
      c -= 4;
    }
  }
  PrintLine(prefix + rest);
}

}  // namespace

void CPravlin::OrderLines(CEinheit& unit)
{
  const bool fullComments = HasFlag(kFlagFullComments);
  if (!fullComments) CROrders(unit);
  const CValArray& output = unit.m_coOutput;
  for (int i = 0; i < output.Size(); ++i) {
    const std::string text = output.GetAt(CValue(i)).AsString(true);
    if (!text.empty() && text[0] == ';') {
      WrapOut("    ; ", text, static_cast<unsigned>(g_nLineSize), "    ");
    } else if (IsCommentOrder(text)) {
      PrintLine(text);
    } else {
      CutOrder(text);
    }
  }
  if (!fullComments || output.m_bModified) return;
  for (int i = 0; i < unit.m_coCommands.Size(); ++i) {
    const std::string text = unit.m_coCommands.GetAt(CValue(i)).AsString(true);
    const char first = FirstSignificant(text);
    if (first != '\0' && first != '/') PrintLine(text);
  }
}
