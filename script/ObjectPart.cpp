#include "script/ObjectPart.h"

CObjectPart::~CObjectPart()
{
  // The chain is taken apart step by step, so that a long path does not
  // nest one destructor call per step.
  while (m_poNext) {
    CObjectPart* next = m_poNext;
    m_poNext = next->m_poNext;
    next->m_poNext = nullptr;
    delete next;
  }
}
