// The message pool and the rendering statics, and a message's construction, registration and destruction.
#include "report/Message.h"

#include "foundation/Value.h"

std::map<int, std::vector<CMessage*>> g_oMessagePool;

int CMessage::m_enRenderer = 0;
bool CMessage::m_bForceRender = false;
const std::map<int, std::string>* CMessage::m_pcoMessageTypes = nullptr;

CMessage::CMessage(CReportStream& stream, int key) : CBlockBase("CMessage", stream) { registerMessage(key); }

CMessage::CMessage(int key) : CBlockBase("CMessage", "MESSAGE", CValue(), CValue(), CValue()) { registerMessage(key); }

CMessage::~CMessage() = default;

void CMessage::registerMessage(int key) { g_oMessagePool[key].push_back(this); }
