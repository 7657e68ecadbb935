#pragma once
// Letters and letter case of the internal 8-bit text, which is Latin-1: the
// scripts and the name rules see the same letters on every machine, whatever
// locale the process runs under.

#include <array>

namespace latin1 {

constexpr bool IsUpper(int c) { return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7); }

/// ß and ÿ have no capital in Latin-1; ª, µ and º are letters without case.
constexpr bool IsLower(int c) { return (c >= 'a' && c <= 'z') || (c >= 0xDF && c <= 0xFF && c != 0xF7); }

constexpr bool IsLetter(int c) { return IsUpper(c) || IsLower(c) || c == 0xAA || c == 0xB5 || c == 0xBA; }

constexpr std::array<unsigned char, 256> MakeCase(bool upper)
{
  std::array<unsigned char, 256> table{};
  for (int c = 0; c < 256; ++c) {
    const bool moves = upper ? IsLower(c) && c != 0xDF && c != 0xFF : IsUpper(c);
    table[c] = static_cast<unsigned char>(moves ? (upper ? c - 0x20 : c + 0x20) : c);
  }
  return table;
}

constexpr std::array<bool, 256> MakeLetters()
{
  std::array<bool, 256> table{};
  for (int c = 0; c < 256; ++c) table[c] = IsLetter(c);
  return table;
}

inline constexpr std::array<unsigned char, 256> g_acUpper = MakeCase(true);
inline constexpr std::array<unsigned char, 256> g_acLower = MakeCase(false);
inline constexpr std::array<bool, 256> g_abLetter = MakeLetters();

}  // namespace latin1

inline bool IsLatin1Letter(char c) { return latin1::g_abLetter[static_cast<unsigned char>(c)]; }
inline bool IsLatin1LetterOrDigit(char c) { return IsLatin1Letter(c) || (c >= '0' && c <= '9'); }
inline char Latin1ToUpper(char c) { return static_cast<char>(latin1::g_acUpper[static_cast<unsigned char>(c)]); }
inline char Latin1ToLower(char c) { return static_cast<char>(latin1::g_acLower[static_cast<unsigned char>(c)]); }
