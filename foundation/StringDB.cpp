#include "foundation/StringDB.h"

#include "foundation/RunState.h"
#include "foundation/Utility.h"

std::map<std::string, unsigned> CStringDB::m_coS2I;
std::map<unsigned, std::string> CStringDB::m_coI2S;
CTextMap<unsigned> CStringDB::m_coSpellings;

// Every holder of an id belongs to the run, so a fresh run numbers from 1 again.
const bool CStringDB::m_bRunStateKept = RegisterRunState([] {
  m_coS2I.clear();
  m_coI2S.clear();
  m_coSpellings.clear();
});

int CStringDB::Str2SID(const std::string& text)
{
  if (const auto known = m_coSpellings.find(text); known != m_coSpellings.end()) return static_cast<int>(known->second);
  const auto [entry, added] = m_coS2I.try_emplace(Flatten(text), static_cast<unsigned>(m_coS2I.size() + 1));
  if (added) m_coI2S.emplace(entry->second, text);
  m_coSpellings.emplace(text, entry->second);
  return static_cast<int>(entry->second);
}

const std::string& CStringDB::SID2Str(int id)
{
  static const std::string sUnknown = "unknown sid";
  if (id <= 0) return sUnknown;
  const auto entry = m_coI2S.find(static_cast<unsigned>(id));
  return entry == m_coI2S.end() ? sUnknown : entry->second;
}
