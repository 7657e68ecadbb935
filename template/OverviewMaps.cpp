#include "template/OverviewMaps.h"

#include "foundation/Flags.h"
#include "foundation/Output.h"
#include "report/Karte.h"

void WriteOverviewMaps(CKarte& karte)
{
  if (HasFlag(kFlagFullMap)) {
    COutput::TPrintf("pravlin", "\n ; Uebersichtskarte:\n");
    karte.DumpFullMap("pravlin", " ; ");
  }
  if (HasFlag(kFlagWorldMap)) {
    COutput::TPrintf("pravlin", "\n ; Karte der bekannten Welt:\n");
    karte.DumpWorldMap("pravlin", " ; ");
  }
}
