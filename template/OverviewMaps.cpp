/*
 * For each map flag set, prints a heading and then has the map dump itself.
 */
#include "template/OverviewMaps.h"

#include "foundation/Flags.h"
#include "foundation/Output.h"
#include "report/Karte.h"

void WriteOverviewMaps(CKarte& karte)
{
  if (HasFlag(kFlagFullMap)) {
    COutput::TPrintf(kTemplateTarget, "\n ; Uebersichtskarte:\n");
    karte.DumpFullMap(kTemplateTarget, " ; ");
  }
  // No else: with both flags set, this map follows the first.
  if (HasFlag(kFlagWorldMap)) {
    COutput::TPrintf(kTemplateTarget, "\n ; Karte der bekannten Welt:\n");
    karte.DumpWorldMap(kTemplateTarget, " ; ");
  }
}
