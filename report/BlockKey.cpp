#include "report/BlockKey.h"

#include <cstring>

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

CBlockKey::CBlockKey(Kind kind, int n) : m_enKind(kind) { std::memcpy(m_acNumber, &n, sizeof n); }

CBlockKey::CBlockKey(int n) : CBlockKey(KIND_INT, n) {}

CBlockKey::CBlockKey(const CValue& value)
{
  const CValue& v = value.Resolved();
  if (v.m_enType == VT_NON) return;
  if (v.m_enType == VT_INT)
    *this = CBlockKey(KIND_INT, v.m_nValue);
  else
    *this = CBlockKey(KIND_TEXT, KeyTexts().insert(v.AsString(false)));
}

int CBlockKey::Number() const
{
  int n;
  std::memcpy(&n, m_acNumber, sizeof n);
  return n;
}

CValue CBlockKey::Value() const
{
  switch (m_enKind) {
    case KIND_INT: return CValue(Number());
    case KIND_TEXT: return CValue(KeyTexts().Name(Number()));
    default: return CValue();
  }
}

void CBlockKey::AppendIDText(std::string& id) const
{
  // The text of an integer needs no folding.
  if (m_enKind == KIND_INT) id += std::to_string(Number());
  if (m_enKind == KIND_TEXT) id += Flatten(KeyTexts().Name(Number()));
}

void CBlockKey::AppendIDText(std::string& id, const CValue& key)
{
  const CValue& k = key.Resolved();
  if (k.m_enType == VT_INT)
    id += std::to_string(k.m_nValue);
  else if (k.m_enType != VT_NON)
    id += Flatten(k.AsString(false));
}
