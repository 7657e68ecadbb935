#include "report/BlockKey.h"

#include "foundation/Utility.h"
#include "report/Block.h"

namespace {

/// The texts of text keys, compared exactly. Its own table, so that key texts
/// do not shift the ids of the block type names.
StringTable& KeyTexts()
{
  static StringTable table;
  return table;
}

}  // namespace

CBlockKey::CBlockKey(int n) : m_enKind(KIND_INT), m_nValue(n) {}

CBlockKey::CBlockKey(const CValue& value)
{
  const CValue& v = value.Resolved();
  if (v.m_enType == VT_NON) return;
  if (v.m_enType == VT_INT) {
    m_enKind = KIND_INT;
    m_nValue = v.m_nValue;
    return;
  }
  m_enKind = KIND_TEXT;
  m_nValue = KeyTexts().insert(v.AsString(false));
}

CValue CBlockKey::Value() const
{
  switch (m_enKind) {
    case KIND_INT: return CValue(m_nValue);
    case KIND_TEXT: return CValue(KeyTexts().Name(m_nValue));
    default: return CValue();
  }
}

void CBlockKey::AppendIDText(std::string& id) const
{
  // The text of an integer needs no folding.
  if (m_enKind == KIND_INT) id += std::to_string(m_nValue);
  if (m_enKind == KIND_TEXT) id += Flatten(KeyTexts().Name(m_nValue));
}

void CBlockKey::AppendIDText(std::string& id, const CValue& key)
{
  const CValue& k = key.Resolved();
  if (k.m_enType == VT_INT)
    id += std::to_string(k.m_nValue);
  else if (k.m_enType != VT_NON)
    id += Flatten(k.AsString(false));
}
