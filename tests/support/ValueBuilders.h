#pragma once
// Short ways for tests to write error values, report texts and arrays.

#include <vector>

#include "foundation/Value.h"

inline CValue Failed(const char* text)
{
  CValue v;
  v.Error(text);
  return v;
}

/// A text marked as report text.
inline CValue ReportText(const char* text)
{
  CValue v(text);
  v.MarkData();
  return v;
}

inline CValue Array(std::vector<CValue> const& elements)
{
  CValue a(VT_ARR);
  for (CValue const& e : elements) a.SetAt(CValue(a.Size()), e);
  return a;
}
