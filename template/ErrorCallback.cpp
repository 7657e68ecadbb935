#include "template/ErrorCallback.h"

#include <map>
#include <string>
#include <utility>

#include "foundation/Flags.h"
#include "foundation/Message.h"
#include "foundation/RegExp.h"
#include "foundation/RunState.h"
#include "foundation/Value.h"
#include "script/Debugger.h"
#include "script/MetaCommand.h"

int g_nNumErrors = 0;
int g_nNumWarnings = 0;

namespace {

/// A message beside the lines of one array: how often it came there, and
/// the element that holds its last copy or, past the bound, its count.
struct CShown {
  long long m_nCount = 0;
  int m_nElement = -1;
};

std::map<std::pair<const CValArray*, std::string>, CShown> coShown;

[[maybe_unused]] const bool kRunStateKept = KeepRunState(g_nNumErrors, g_nNumWarnings, coShown);

/// The notice that says how often the message came.
std::string CountLine(const std::string& notice, long long count)
{
  return RepeatedMessage(notice.substr(0, notice.find_last_not_of('\n') + 1), count) + "\n";
}

/// Whether element i of the lines is still that notice: the array may have
/// been emptied, or be a new one where an old one was.
bool Holds(const CValArray& lines, int i, const std::string& notice)
{
  if (i < 0 || i >= lines.Size()) return false;
  const CValue& element = (*lines.GetArray())[static_cast<std::size_t>(i)];
  return element.m_bNotice && element.m_sValue == notice;
}

/// The message beside the lines up to the bound, then one line that counts it.
void AppendMessage(CValArray& lines, const std::string& notice)
{
  CShown& shown = coShown[{&lines, notice}];
  const auto shownText = [&] { return shown.m_nCount > kMaxShownRepeats ? CountLine(notice, shown.m_nCount) : notice; };
  if (!Holds(lines, shown.m_nElement, shownText())) shown = CShown();
  ++shown.m_nCount;
  if (shown.m_nCount > kMaxShownRepeats + 1) {
    CValue& element = (*lines.GetArray())[static_cast<std::size_t>(shown.m_nElement)];
    element = CValue(shownText());
    element.m_bNotice = true;
    return;
  }
  lines.AppendNotice(shownText());
  shown.m_nElement = lines.Size() - 1;
}

}  // namespace

void PravlinErrorMsg(void* context, const char* text)
{
  if (HasFlag(kFlagDebugOnError)) CMetaCommand::g_nTrace = kTraceDebugger;
  // A notice, not a line of the scripts: it must not displace the unit's CR orders.
  if (context) AppendMessage(*static_cast<CValArray*>(context), "; " + std::string(text));
  if (CRegExp::Match(text, "(?i)(Fehler|Error):")) ++g_nNumErrors;
  if (CRegExp::Match(text, "(?i)(Warnung|Warning):")) ++g_nNumWarnings;
}
