/*
 * Checks letter tests and case changes for single Latin-1 bytes against a table of edge cases.
 */
#include "foundation/Letters.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

struct LetterCase {
  char c;
  bool letter;
  char upper;
  char lower;
};

// The edges of the Latin-1 letters, under a locale that knows none of them.
TEST(Letters, FollowLatin1WhateverTheLocale)
{
  std::setlocale(LC_ALL, "C");
  // 0xD7 and 0xF7 lie 0x20 apart like a letter pair, but are signs and must stay unchanged. 0xFF
  // has no capital in Latin-1: taking off 0x20 would wrongly give 0xDF.
  const LetterCase cases[] = {
      {'a', true, 'A', 'a'},          {'Z', true, 'Z', 'z'},          {'@', false, '@', '@'},
      {'[', false, '[', '['},         {'0', false, '0', '0'},         {'\xA4', false, '\xA4', '\xA4'},
      {'\xAA', true, '\xAA', '\xAA'}, {'\xB5', true, '\xB5', '\xB5'}, {'\xC0', true, '\xC0', '\xE0'},
      {'\xC4', true, '\xC4', '\xE4'}, {'\xD7', false, '\xD7', '\xD7'}, {'\xDE', true, '\xDE', '\xFE'},
      {'\xDF', true, '\xDF', '\xDF'}, {'\xE4', true, '\xC4', '\xE4'}, {'\xF7', false, '\xF7', '\xF7'},
      {'\xFE', true, '\xDE', '\xFE'}, {'\xFF', true, '\xFF', '\xFF'},
  };
  for (const LetterCase& c : cases) {
    // Through unsigned char, bytes from 0x80 print as 128 to 255, not as negative numbers.
    const int byte = static_cast<unsigned char>(c.c);
    EXPECT_EQ(IsLatin1Letter(c.c), c.letter) << byte;
    EXPECT_EQ(Latin1ToUpper(c.c), c.upper) << byte;
    EXPECT_EQ(Latin1ToLower(c.c), c.lower) << byte;
  }
  EXPECT_TRUE(IsLatin1LetterOrDigit('7'));
  EXPECT_FALSE(IsLatin1LetterOrDigit('\xB2'));  // superscript two
}

}  // namespace
