#pragma once
// Texts that nest: open repeated count times, then inner, then close as often.

#include <string>

inline std::string Nested(const char* open, const char* inner, const char* close, int count)
{
  std::string text;
  for (int i = 0; i < count; ++i) text += open;
  text += inner;
  for (int i = 0; i < count; ++i) text += close;
  return text;
}
