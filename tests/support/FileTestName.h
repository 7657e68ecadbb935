#pragma once
// A test name made of a file name: letters and digits up to the first dot, '_' for the rest.

#include <cctype>
#include <string>

inline std::string FileTestName(const char* file)
{
  std::string name;
  for (const char* c = file; *c && *c != '.'; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
}
