// Character tables of the internal 8-bit text for the pattern library, classified
// as the windows-1252 code page does, so that patterns treat umlauts, accented
// letters and the no-break space as a Latin-1 player expects.
//
// Layout of the library: 256 bytes lower case, 256 bytes case flip, ten class
// bitmaps of 32 bytes, 256 bytes character types.

#include "foundation/RegExp.h"

#include <initializer_list>

namespace {

struct Range {
  int lo;
  int hi;
};
using Ranges = std::initializer_list<Range>;

constexpr int kLowerCase = 0;
constexpr int kFlipCase = 256;
constexpr int kClassBits = 512;
constexpr int kCharTypes = 512 + 320;

// Class bitmaps in the library's order.
enum ClassBitmap { kSpace, kXDigit, kDigit, kUpper, kLower, kWord, kGraph, kPrint, kPunct, kCntrl };

// Character type flags of the library.
constexpr unsigned char kTypeSpace = 0x01;
constexpr unsigned char kTypeLetter = 0x02;
constexpr unsigned char kTypeDigit = 0x04;
constexpr unsigned char kTypeXDigit = 0x08;
constexpr unsigned char kTypeWord = 0x10;
constexpr unsigned char kTypeMeta = 0x80;

constexpr Ranges kSpaceBytes = {{0x09, 0x0D}, {0x20, 0x20}, {0xA0, 0xA0}};
constexpr Ranges kXDigitBytes = {{0x30, 0x39}, {0x41, 0x46}, {0x61, 0x66}};
constexpr Ranges kDigitBytes = {{0x30, 0x39}, {0xB2, 0xB3}, {0xB9, 0xB9}};
constexpr Ranges kUpperBytes = {{0x41, 0x5A}, {0x8A, 0x8A}, {0x8C, 0x8C}, {0x8E, 0x8E},
                                {0x9F, 0x9F}, {0xC0, 0xD6}, {0xD8, 0xDE}};
constexpr Ranges kLowerBytes = {{0x61, 0x7A}, {0x83, 0x83}, {0x9A, 0x9A}, {0x9C, 0x9C},
                                {0x9E, 0x9E}, {0xAA, 0xAA}, {0xB5, 0xB5}, {0xBA, 0xBA},
                                {0xDF, 0xF6}, {0xF8, 0xFF}};
constexpr Ranges kGraphBytes = {{0x21, 0x7E}, {0x82, 0x87}, {0x89, 0x8C}, {0x8E, 0x8E},
                                {0x91, 0x97}, {0x9A, 0x9C}, {0x9E, 0x9F}, {0xA1, 0xFF}};
constexpr Ranges kPrintExtraBytes = {{0x09, 0x09}, {0x20, 0x20}, {0xA0, 0xA0}};
constexpr Ranges kPunctBytes = {{0x21, 0x2F}, {0x3A, 0x40}, {0x5B, 0x60}, {0x7B, 0x7E},
                                {0x82, 0x82}, {0x84, 0x87}, {0x89, 0x89}, {0x8B, 0x8B},
                                {0x91, 0x97}, {0x9B, 0x9B}, {0xA1, 0xBF}, {0xD7, 0xD7},
                                {0xF7, 0xF7}};
constexpr Ranges kCntrlBytes = {{0x00, 0x1F}, {0x7F, 0x7F}, {0x81, 0x81}, {0x8D, 0x8D},
                                {0x8F, 0x90}, {0x9D, 0x9D}};

constexpr bool In(Ranges ranges, int c)
{
  for (const Range& r : ranges)
    if (c >= r.lo && c <= r.hi) return true;
  return false;
}

// Upper-case bytes with a lower-case partner, and the distance to it.
constexpr int ToLower(int c)
{
  if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
  if (c == 0x8A || c == 0x8C || c == 0x8E) return c + 0x10;
  if (c == 0x9F) return 0xFF;
  return c;
}

constexpr int FlipCase(int c)
{
  if (ToLower(c) != c) return ToLower(c);
  for (int u = 0; u < 256; ++u)
    if (u != c && ToLower(u) == c) return u;
  return c;
}

constexpr bool IsMeta(int c)
{
  for (const char* p = "\\*+?{^.$|()["; *p; ++p)
    if (c == static_cast<unsigned char>(*p)) return true;
  return c == 0;  // a zero byte ends a run of literal characters, too
}

constexpr bool IsWord(int c)
{
  return In(kDigitBytes, c) || In(kUpperBytes, c) || In(kLowerBytes, c) || c == '_';
}

constexpr bool InClass(ClassBitmap bitmap, int c)
{
  switch (bitmap) {
    case kSpace: return In(kSpaceBytes, c);
    case kXDigit: return In(kXDigitBytes, c);
    case kDigit: return In(kDigitBytes, c);
    case kUpper: return In(kUpperBytes, c);
    case kLower: return In(kLowerBytes, c);
    case kWord: return IsWord(c);
    case kGraph: return In(kGraphBytes, c);
    case kPrint: return In(kGraphBytes, c) || In(kPrintExtraBytes, c);
    case kPunct: return In(kPunctBytes, c);
    case kCntrl: return In(kCntrlBytes, c);
  }
  return false;
}

constexpr unsigned char CharType(int c)
{
  unsigned char type = 0;
  if (In(kSpaceBytes, c) && c != 0x0B) type |= kTypeSpace;  // \s leaves out the vertical tab
  if (In(kUpperBytes, c) || In(kLowerBytes, c)) type |= kTypeLetter;
  if (In(kDigitBytes, c)) type |= kTypeDigit;
  if (In(kXDigitBytes, c)) type |= kTypeXDigit;
  if (IsWord(c)) type |= kTypeWord;
  if (IsMeta(c)) type |= kTypeMeta;
  return type;
}

constexpr std::array<unsigned char, 1088> MakeTables()
{
  std::array<unsigned char, 1088> tables{};
  for (int c = 0; c < 256; ++c) {
    tables[kLowerCase + c] = static_cast<unsigned char>(ToLower(c));
    tables[kFlipCase + c] = static_cast<unsigned char>(FlipCase(c));
    for (int bitmap = kSpace; bitmap <= kCntrl; ++bitmap)
      if (InClass(static_cast<ClassBitmap>(bitmap), c))
        tables[kClassBits + 32 * bitmap + c / 8] |= static_cast<unsigned char>(1 << (c % 8));
    tables[kCharTypes + c] = CharType(c);
  }
  return tables;
}

}  // namespace

constinit const std::array<unsigned char, 1088> pcre_ISO_8859_1_tables = MakeTables();
