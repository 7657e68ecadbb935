// The comment lines of a region block: description, balance, material pool,
// effects, texts, messages, passages and the lines of the hook "OnRegion".
#include <map>
#include <string>

#include "foundation/Flags.h"
#include "foundation/Output.h"
#include "foundation/Utility.h"
#include "report/Einheit.h"
#include "report/GameData.h"
#include "report/Message.h"
#include "report/Region.h"
#include "report/Report.h"
#include "script/CurrentObjects.h"
#include "template/Options.h"
#include "template/RegionComments.h"
#include "template/WrapOut.h"

namespace {

unsigned Width() { return static_cast<unsigned>(g_nLineSize); }

void Balance(const CRegion& region, int faction)
{
  long long food = 0;
  for (const CEinheit* unit : region.m_coEinheitenVec) {
    if (unit->m_nPartei != faction) continue;
    // One factor is widened before multiplying, so the product cannot leave the int range. A race
    // without "Unterhalt" adds nothing.
    food += static_cast<long long>(unit->m_nAnzahl) *
            CRasse::Lookup(unit->m_sTyp)->GetValue("Unterhalt", CValue(0)).m_nValue;
  }
  if (region.m_nEinnahmen > 0) COutput::TPrintf(kTemplateTarget, " ; Regionseinnahmen:%6d Silber\n", region.m_nEinnahmen);
  // Food is shown once only. Expenses of 500 with food for 1000 give one line with 1500; without
  // expenses the 1000 stand in a line of their own, and with neither there is no line.
  if (region.m_nAusgaben > 0) {
    COutput::TPrintf(kTemplateTarget, " ; Regionsausgaben: %6lld Silber\n", region.m_nAusgaben + food);
  } else if (food != 0) {
    COutput::TPrintf(kTemplateTarget, " ; Nahrungskosten:  %6lld Silber\n", food);
  }
}

void MaterialPool(CRegion& region, int faction)
{
  std::map<std::string, int> pool;
  region.AddMaterialpool(faction, pool, true);
  // An empty pool gives no line at all, not a bare label.
  if (pool.empty()) return;
  const std::map<std::string, std::string> names = region.ItemNames(faction);
  std::string text;
  for (const auto& [key, count] : pool) {
    text += (text.empty() ? "" : ", ") + std::to_string(count) + " " + names.at(key);
  }
  WrapOut(" ;               ", "Materialpool: " + text, Width(), " ; ", true, CWrapAt::Entries);
}

bool IsBattleMessage(const CMessage& message)
{
  const CValue type = message.GetValue("type", CValue(0));
  // The answer means "leave this message out": without the flag even a battle message gives false.
  // A message of type -1 is always kept, and the section lookup below is not reached for it.
  if (type == CValue(-1) || !HasFlag(kFlagNoBattleMessages)) return false;
  return IsEqual(g_poCurrentReport->m_coMessageSections[type.m_nValue], "battle");
}

void Texts(const CRegion& region)
{
  for (const std::string& text : region.m_coTexte) WrapOut(" ;   ", text, Width(), " ; > ");
  for (const auto& message : region.m_coMessages) {
    // The message is rendered only after the check, so messages left out cost no rendering.
    if (!IsBattleMessage(*message)) WrapOut(" ;   ", message->Render(), Width(), " ; > ");
  }
  for (const std::string& line : region.m_coDurchreise) CommentLine(" ; Durchgereist:  " + line);
  for (const std::string& line : region.m_coDurchschiffung) CommentLine(" ; Durchgesegelt: " + line);
}

}  // namespace

void RegionDescriptionLines(const CRegion& region, int faction)
{
  // The region's text and its balance depend on separate flags, so either can appear without the
  // other.
  if (HasFlag(kFlagDescriptions) && !region.m_sBeschr.empty()) WrapOut(" ; ", region.m_sBeschr, Width(), "");
  if (HasFlag(kFlagBalance)) Balance(region, faction);
}

void RegionCommentLines(CRegion& region, int faction)
{
  if (HasFlag(kFlagMaterialPool)) MaterialPool(region, faction);
  // Effects belong to the extended template only, whatever the other flags say.
  if (HasFlag(kFlagExtended)) {
    for (const std::string& effect : region.m_coEffects) WrapOut(" ; ", effect, Width(), "");
  }
  if (HasFlag(kFlagMessages)) Texts(region);
  // The hook's lines do not depend on a flag and follow all the report's own lines.
  WriteCommentLines(region.m_coOutput, " ; ");
  if (!HasFlag(kFlagExtended)) COutput::TPrintf(kTemplateTarget, "\n");
}
