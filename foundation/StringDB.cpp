/*
 * Interns names by trying the exact spelling first and flattening only one not met before, so
 * spellings with the same key share one id.
 */
#include "foundation/StringDB.h"

#include "foundation/RunState.h"
#include "foundation/Utility.h"

std::map<std::string, unsigned> CStringDB::m_coS2I;
std::map<unsigned, std::string> CStringDB::m_coI2S;
CSpellingTable<unsigned> CStringDB::m_coSpellings;

// Every holder of an id belongs to the run, so a fresh run numbers from 1 again.
const bool CStringDB::m_bRunStateKept = RegisterRunState([] {
  m_coS2I.clear();
  m_coI2S.clear();
  m_coSpellings.clear();
});

int CStringDB::Str2SID(std::string_view text)
{
  unsigned id = 0;
  if (m_coSpellings.Find(text, id)) return static_cast<int>(id);
  const std::string spelling(text);
  // The size is read before the insertion, so with two keys held a new one gets 3.
  const auto [entry, added] = m_coS2I.try_emplace(Flatten(spelling), static_cast<unsigned>(m_coS2I.size() + 1));
  if (added) m_coI2S.emplace(entry->second, spelling);
  m_coSpellings.Add(text, entry->second);
  return static_cast<int>(entry->second);
}

const std::string& CStringDB::SID2Str(int id)
{
  // Static because a reference is returned; one into the map lasts until the run's reset clears
  // it.
  static const std::string sUnknown = "unknown sid";
  if (id <= 0) return sUnknown;
  const auto entry = m_coI2S.find(static_cast<unsigned>(id));
  return entry == m_coI2S.end() ? sUnknown : entry->second;
}
