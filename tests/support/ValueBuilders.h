#pragma once
// Short ways for tests to write error values and arrays.

#include <vector>

#include "foundation/Value.h"

inline CValue Failed(const char* text)
{
  CValue v;
  v.Error(text);
  return v;
}

inline CValue Array(std::vector<CValue> const& elements)
{
  CValue a(VT_ARR);
  for (CValue const& e : elements) a.SetAt(CValue(a.Size()), e);
  return a;
}
