/*
 * Checks writing and reading numbers in bases 2 to 36, and finding bracketed numbers and
 * coordinates in message texts. The find functions take a position by reference and move it to the
 * closing bracket of a hit, so repeated calls walk through a text. A miss leaves the position
 * alone. Most checks are tables run by one loop each.
 */
#include "foundation/Numbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>


namespace {

struct ItoanCase {
  int n;
  int base;
  const char* text;
};

TEST(Itoan, Table)
{
  // Digit 21 is written as a capital L, so 777 = 21 * 36 + 21 gives "LL", while the other letters
  // here are small. INT_MIN has no positive counterpart in int, so its digits cannot come from
  // simply negating it.
  const ItoanCase cases[] = {
      {0, 36, "0"},
      {0, 10, "0"},
      {21, 36, "L"},
      {21, 22, "L"},
      {20, 21, "k"},
      {777, 36, "LL"},
      {1295, 36, "zz"},
      {46656, 36, "1000"},
      {-35, 36, "-z"},
      {255, 16, "ff"},
      {-5, 2, "-101"},
      {2147483647, 36, "zik0zj"},
      {2147483647, 10, "2147483647"},
      {INT_MIN, 36, "-zik0zk"},
      {INT_MIN, 10, "-2147483648"},
      {INT_MIN, 2, "-10000000000000000000000000000000"},
      {-1, 10, "-1"},
      // Bases nobody can write give the decimal text.
      {123, 1, "123"},
      {123, 0, "123"},
      {-123, 37, "-123"},
      {123, -16, "123"},
  };
  for (const ItoanCase& c : cases) EXPECT_EQ(itoan(c.n, c.base), c.text) << c.n << " base " << c.base;
}

struct ReadCase {
  const char* text;
  int n;
};

TEST(EinheitenNummer, Base36)
{
  // Leading blanks are skipped, both cases of a letter count alike, and reading stops at the first
  // character that is no digit: "ab cd" gives 10 * 36 + 11 = 371. Values beyond int are held at
  // INT_MAX or INT_MIN, and a text without a leading number gives 0.
  const ReadCase cases[] = {
      {"zz", 1295},
      {" L", 21},
      {"l", 21},
      {"LL", 777},
      {"-z", -35},
      {"+10", 36},
      {"zik0zj", INT_MAX},
      {"zik0zk", INT_MAX},
      {"-zik0zk", INT_MIN},
      {"-zzzzzzzzz", INT_MIN},
      {"zzzzzzzzzzzzzzzz", INT_MAX},
      {"", 0},
      {"?x", 0},
      {"ab cd", 371},
      {"1000", 46656},
  };
  for (const ReadCase& c : cases) EXPECT_EQ(EinheitenNummer(c.text, 36), c.n) << c.text;
}

TEST(EinheitenNummer, Base10)
{
  const ReadCase cases[] = {
      {"zz", 0},
      {"12ab", 12},
      {"  -7", -7},
      {"", 0},
      {"2147483647", INT_MAX},
      {"2147483648", INT_MAX},
      {"-99999999999", INT_MIN},
  };
  for (const ReadCase& c : cases) EXPECT_EQ(EinheitenNummer(c.text, 10), c.n) << c.text;
}

// A report's "Basis" is any number: one that is no base reads as itoan writes it.
TEST(EinheitenNummer, BaseOutsideTwoTo36ReadsDecimal)
{
  for (int base : {0, 1, 37, -36, 1000}) {
    // Neither "0x" nor a leading 0 picks a base, as they would in strtol with base 0: reading
    // stops at the x, and "012" is twelve.
    EXPECT_EQ(EinheitenNummer("0x1f", base), 0) << base;
    EXPECT_EQ(EinheitenNummer("012", base), 12) << base;
    EXPECT_EQ(EinheitenNummer("zz", base), 0) << base;
  }
  EXPECT_EQ(EinheitenNummer("101", 2), 5);
  // z is digit 35, one more than base 35 has.
  EXPECT_EQ(EinheitenNummer("z", 35), 0);
}

struct ENumCase {
  const char* text;
  unsigned pos;
  bool base36;
  int result;
  unsigned posAfter;
};

TEST(FindNextENum, Table)
{
  // A group with a comma is passed over as coordinates, so the first row skips "(3,4)" and reads
  // x1y as 33 * 1296 + 1 * 36 + 34 = 42838. The position 25 is that of its closing bracket.
  const ENumCase cases[] = {
      {"Talent (3,4) von Abc (x1y) gelernt", 0, true, 42838, 25},
      {"Talent (3,4) von Abc (x1y) gelernt", 25, true, -1, 25},
      {"Talent (3,4) von Abc (x1y) gelernt", 0, false, 0, 25},  // no decimal digits
      {"(ab (c) d)", 0, true, 371, 6},                          // the group ends at the first ')'
      {"(12) und (34)", 0, false, 12, 3},
      {"(12) und (34)", 3, false, 34, 12},
      {"(12) und (34)", 12, false, -1, 12},
      {"(12) und (34)", 99, false, -1, 99},
      {"(12", 0, false, -1, 0},
      {"12)", 0, false, -1, 0},
      {"(1,2) (3,4)", 0, false, -1, 0},
      {"", 0, false, -1, 0},
      {"a ( 7) b", 0, false, 7, 5},
      {"((,)5)", 0, false, -1, 0},  // each '(' meets the same comma before ')'
  };
  for (const ENumCase& c : cases) {
    // A copy, because the call moves the position.
    unsigned pos = c.pos;
    EXPECT_EQ(FindNextENum(c.text, pos, c.base36 ? 36 : 10), c.result) << c.text << " from " << c.pos;
    EXPECT_EQ(pos, c.posAfter) << c.text << " from " << c.pos;
  }
}

TEST(FindNextENum, WalksAllGroupsOfAMessage)
{
  const std::string text = "Einheit (abc) gibt (def) 5 Silber in (1,2).";
  unsigned pos = 0;
  EXPECT_EQ(FindNextENum(text, pos, 36), 13368);
  EXPECT_EQ(FindNextENum(text, pos, 36), 17367);
  // What is left holds just "(1,2)", whose comma rules it out.
  EXPECT_EQ(FindNextENum(text, pos, 36), -1);
}

struct RegionCase {
  const char* text;
  unsigned pos;
  bool found;
  unsigned posAfter;
  int x, y, z;
};

TEST(FindNextRegion, Table)
{
  constexpr int u = 99;  // left unchanged
  // A hit needs at least one comma between the brackets, so "(3)" is none. A missing third number
  // gives z = 0, a fourth is ignored, and a number that cannot be read counts as 0.
  const RegionCase cases[] = {
      {"Region Foo (3,-4) nahe (5,6)", 0, true, 16, 3, -4, 0},
      {"Region Foo (3,-4) nahe (5,6)", 16, true, 27, 5, 6, 0},
      {"Region Foo (3,-4) nahe (5,6)", 27, false, 27, u, u, u},
      {"(1,2,3)", 0, true, 6, 1, 2, 3},
      {"keine Klammern", 0, false, 0, u, u, u},
      {"", 0, false, 0, u, u, u},
      {"(1,2)", 5, false, 5, u, u, u},
      {"Einheit (abc) in ( 7, +8 ,-9 )", 0, true, 29, 7, 8, -9},
      {"(ab) (a1,b2)", 0, true, 11, 0, 0, 0},  // always base 10
      {"(1,2,3,4)", 0, true, 8, 1, 2, 3},
      {"(1,2) (3)", 6, false, 6, u, u, u},
      {"(1,2", 0, false, 0, u, u, u},
      {"(x (1,2) y)", 0, true, 7, 0, 2, 0},  // x is read right after the first '('
      {"(99999999999,-99999999999)", 0, true, 25, INT_MAX, INT_MIN, 0},
  };
  for (const RegionCase& c : cases) {
    unsigned pos = c.pos;
    // Set afresh for each case: a miss must leave all three at 99, while a hit with two numbers
    // must overwrite z with 0.
    int x = u, y = u, z = u;
    EXPECT_EQ(FindNextRegion(c.text, pos, x, y, z), c.found) << c.text << " from " << c.pos;
    EXPECT_EQ(pos, c.posAfter) << c.text;
    EXPECT_EQ(x, c.x) << c.text;
    EXPECT_EQ(y, c.y) << c.text;
    EXPECT_EQ(z, c.z) << c.text;
  }
}

}  // namespace
