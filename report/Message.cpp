// The message pool and the rendering statics, and a message's construction,
// registration and coordinates.
#include "report/Message.h"
#include "foundation/RunState.h"
#include "report/World.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "foundation/Value.h"


// Adds messages to and removes them from the run-wide pool in World(), which keeps one vector per
// key, and reads coordinates out of a message's values. Both constructors end in registerMessage,
// so a message is in the pool from construction on. FindMessage relies on Messages for its range,
// and an index counts places in order of registration, so unregistering one message moves the
// later ones of its key down by one.
bool CMessage::m_bForceRender = false;

namespace {
[[maybe_unused]] const bool kRunStateKept =
    KeepRunState(CMessage::m_bForceRender);
}  // namespace

namespace {

int IntegerOf(const CValue& value)
{
  const CValue& resolved = value.Resolved();
  return resolved.m_enType == VT_INT ? resolved.m_nValue : 0;
}

/// The decimal number right after the comma at pos; 0 when there is no comma.
int NumberAfterComma(const std::string& text, std::string::size_type comma)
{
  return comma == std::string::npos ? 0 : static_cast<int>(std::strtol(text.c_str() + comma + 1, nullptr, 10));
}

}  // namespace

CMessage::CMessage(CReportStream& stream, int key) : CBlockBase("CMessage", stream) { registerMessage(key); }

CMessage::CMessage(int key) : CBlockBase("MESSAGE", CValue(), CValue(), CValue()) { registerMessage(key); }

CMessage::~CMessage() = default;

void CMessage::registerMessage(int key) { World().m_oMessagePool[key].push_back(this); }

void CMessage::unregisterMessage(int key)
{
  const auto found = World().m_oMessagePool.find(key);
  if (found == World().m_oMessagePool.end()) return;
  std::vector<CMessage*>& messages = found->second;
  // Searching from the back takes out the latest registration if the message was filed twice under
  // the key. A reverse iterator's base() points one element further on, hence the next() before
  // the erase.
  const auto it = std::find(messages.rbegin(), messages.rend(), this);
  if (it != messages.rend()) messages.erase(std::next(it).base());
}

int CMessage::Messages(int key)
{
  const auto found = World().m_oMessagePool.find(key);
  return found == World().m_oMessagePool.end() ? 0 : static_cast<int>(found->second.size());
}

CMessage* CMessage::FindMessage(int key, int index)
{
  // The range check also keeps the operator[] below from creating an empty vector for an unknown
  // key.
  if (index < 0 || index >= Messages(key)) return nullptr;
  return World().m_oMessagePool[key][static_cast<std::size_t>(index)];
}

void CMessage::GetCoords(std::string tag, int& x, int& y, int& z) const
{
  x = y = z = 0;
  const CValue value = GetValue(tag, CValue());
  // Two storage forms are read: integers under tag, tag:1 and tag:2, or a single text such as
  // "12,-3,1".
  if (value.Resolved().m_enType == VT_INT) {
    x = value.Resolved().m_nValue;
    y = IntegerOf(GetValue(tag + ":1", CValue()));
    z = IntegerOf(GetValue(tag + ":2", CValue()));
    return;
  }
  const std::string text = value.m_enType == VT_NON ? std::string() : value.AsString(false);
  if (text.empty()) return;
  x = static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
  const auto first = text.find(',');
  if (first == std::string::npos) return;
  y = NumberAfterComma(text, first);
  // For "12,-3" the second search finds no comma, so z stays 0.
  z = NumberAfterComma(text, text.find(',', first + 1));
}
