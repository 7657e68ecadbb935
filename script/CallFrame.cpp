/*
 * Books each call's frame in the shared byte total; Admit comes first, because a constructor that
 * throws runs no destructor.
 */
#include "script/CallFrame.h"

#include "foundation/Value.h"

CCallFrame::CCallFrame(const std::string& entry)
    : m_nBytes(kFrameBytes + static_cast<std::int64_t>(entry.capacity()))
{
  CValue::Admit(m_nBytes);
  CValue::m_nAllHeld += m_nBytes;
}

CCallFrame::~CCallFrame() { CValue::m_nAllHeld -= m_nBytes; }
