// The pool of shared texts.
#include "report/PooledText.h"

#include "foundation/Spellings.h"
#include "report/Block.h"

const std::string CPooledText::kEmpty;

CPooledText& CPooledText::operator=(std::string_view text)
{
  // The table's names never move, so the pointer stays valid for the run.
  static StringTable pool;
  // The few races and items of a report come on thousands of lines; the
  // pool, keyed, answers the rest.
  static CSpellingFront<const std::string*> front;
  if (front.Find(text, m_psText)) return *this;
  m_psText = &pool.Name(pool.insert(text));
  front.Keep(text, m_psText);
  return *this;
}
