// The TEMP blocks of a unit's orders.
#include "report/TempBlock.h"

#include <algorithm>
#include <cstddef>

#include "foundation/Utility.h"

namespace {

/// The word of the order that begins at or after from; from moves past it.
std::string NextWord(const std::string& order, std::size_t& from)
{
  const std::size_t begin = order.find_first_not_of(" \t", from);
  if (begin == std::string::npos) {
    from = order.size();
    return std::string();
  }
  const std::size_t end = std::min(order.find_first_of(" \t", begin), order.size());
  from = end;
  return order.substr(begin, end - begin);
}

bool Opens(const std::string& order)
{
  std::size_t at = 0;
  const std::string verb = NextWord(order, at);
  // The server takes "MACH" for "MACHE" as well.
  return (IsEqual(verb, "MACHE") || IsEqual(verb, "MACH")) && IsEqual(NextWord(order, at), "TEMP");
}

bool Closes(const std::string& order)
{
  std::size_t at = 0;
  return IsEqual(NextWord(order, at), "ENDE");
}

}  // namespace

bool CTempBlock::Holds(const std::string& order)
{
  if (m_bOpen) {
    m_bOpen = !Closes(order);
    return true;
  }
  m_bOpen = Opens(order);
  return m_bOpen;
}
