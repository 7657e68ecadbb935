// The pool of shared texts.
#include "report/PooledText.h"

#include "report/Block.h"

const std::string CPooledText::kEmpty;

CPooledText& CPooledText::operator=(const std::string& text)
{
  // The table's names never move, so the pointer stays valid for the run.
  static StringTable pool;
  m_psText = &pool.Name(pool.insert(text));
  return *this;
}
