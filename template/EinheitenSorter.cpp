// The order of the units within a region block.
#include "foundation/Flags.h"
#include "report/Einheit.h"
#include "template/ContainerGroups.h"
#include "template/Pravlin.h"

namespace {

/// -1 when a goes first, 1 when b does, 0 when the rule cannot tell.
int CommanderRule(const CEinheit& a, const CEinheit& b)
{
  if (a.m_nPosition == 0 || ContainerKey(a) != ContainerKey(b)) return 0;
  if (a.m_nPosition == 1) return -1;
  return b.m_nPosition == 1 ? 1 : 0;
}

// Compares the names of the first talents; a unit without talents goes behind those that have
// some. Testing a before b makes two units without talents equal, and the two tests keep front()
// off an empty list.
bool TalentRule(const CEinheit& a, const CEinheit& b)
{
  if (a.m_coTalente.empty()) return false;
  if (b.m_coTalente.empty()) return true;
  return a.m_coTalente.front().m_sName.Get() < b.m_coTalente.front().m_sName.Get();
}

}  // namespace

bool CEinheitenSorter::operator()(const CEinheit* a, const CEinheit* b) const
{
  if (HasFlag(kFlagCommanderFirst)) {
    if (const int rule = CommanderRule(*a, *b); rule != 0) return rule < 0;
  }
  const bool sameContainer = ContainerKey(*a) == ContainerKey(*b);
  if (!HasFlag(kFlagSortBuildings)) {
    if (HasFlag(kFlagSortPrivate) && a->m_sPrivat != b->m_sPrivat) return a->m_sPrivat.Get() < b->m_sPrivat.Get();
    return TalentRule(*a, *b);
  }
  // Here the private text counts only inside one container, so it cannot pull the units of a
  // container apart.
  if (HasFlag(kFlagSortPrivate) && sameContainer && a->m_sPrivat != b->m_sPrivat) return a->m_sPrivat.Get() < b->m_sPrivat.Get();
  if (HasFlag(kFlagSortTalents) && sameContainer) return TalentRule(*a, *b);
  // Key 0 is compared as kShipOffset: such units stand behind smaller keys and before larger ones.
  const long long keyA = ContainerKey(*a) == 0 ? kShipOffset : ContainerKey(*a);
  const long long keyB = ContainerKey(*b) == 0 ? kShipOffset : ContainerKey(*b);
  return keyA < keyB;
}
