#include "script/Objects.h"

#include "foundation/Utility.h"

CExpression::OBJECTS Objects[] = {
    {nullptr, nullptr},
};

const CExpression::OBJECTS* FindObject(const std::string& name)
{
  for (const CExpression::OBJECTS* row = Objects; row->m_pcName; ++row)
    if (IsEqual(name, row->m_pcName)) return row;
  return nullptr;
}
