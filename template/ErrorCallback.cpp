#include "template/ErrorCallback.h"

#include <string>

#include "foundation/Flags.h"
#include "foundation/RegExp.h"
#include "foundation/Value.h"
#include "script/Debugger.h"
#include "script/MetaCommand.h"

int g_nNumErrors = 0;
int g_nNumWarnings = 0;

void PravlinErrorMsg(void* context, const char* text)
{
  if (HasFlag(kFlagDebugOnError)) CMetaCommand::g_nTrace = kTraceDebugger;
  // A notice, not a line of the scripts: it must not displace the unit's CR orders.
  if (context) static_cast<CValArray*>(context)->AppendNotice("; " + std::string(text));
  if (CRegExp::Match(text, "(?i)(Fehler|Error):")) ++g_nNumErrors;
  if (CRegExp::Match(text, "(?i)(Warnung|Warning):")) ++g_nNumWarnings;
}
