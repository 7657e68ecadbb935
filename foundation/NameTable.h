#pragma once
// Fixed names looked up as IsEqual compares them.

#include <initializer_list>
#include <string>
#include <unordered_map>
#include <utility>

#include "foundation/Utility.h"

/// Fixed names of plain letters, each with what it stands for, found by the
/// EqualityKey of the name asked for: one hash lookup where a chain of IsEqual
/// tests would try every name in turn. A name finds an entry exactly when it
/// IsEqual that entry's name; of two names with one key the first is kept, as
/// the chain would have matched it first.
template <typename Answer>
class CNameTable {
public:
  CNameTable(std::initializer_list<std::pair<const char*, Answer>> entries)
  {
    for (const auto& [name, answer] : entries) m_coAnswers.emplace(EqualityKey(name), answer);
  }

  /// The answer of the name with this key, null when there is none.
  const Answer* Find(const std::string& key) const
  {
    const auto found = m_coAnswers.find(key);
    return found == m_coAnswers.end() ? nullptr : &found->second;
  }

private:
  std::unordered_map<std::string, Answer> m_coAnswers;
};
