#pragma once
// Test parameters printed in ASCII, so that test names stay readable.

#include <cstdio>
#include <string>

/// The text with every byte from 0x80 written as \xNN.
inline std::string AsciiText(const std::string& text)
{
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out += c;
    } else {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      out += escaped;
    }
  }
  return out;
}
