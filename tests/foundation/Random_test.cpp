#include "foundation/Random.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Output.h"
#include "foundation/RegExp.h"
#include "support/TempDir.h"

namespace {

/// The draws after the seeding call, their argument ignored.
std::vector<int> Draws(int count)
{
  std::vector<int> draws;
  for (int i = 0; i < count; ++i) draws.push_back(Random(i % 3 == 0 ? 0 : 1000 + i));
  return draws;
}

/// Sends the channel "trace" to a file of the directory and returns its path.
std::string TraceToFile(const TempDir& dir)
{
  const std::string path = dir.Path("trace.txt");
  COutput::SetTarget("trace", new COutput(path, false));
  return path;
}

struct SeedCase {
  int seed;
  // Draws 1 to 3, 351 and 352 (around the first refill of the state), 1000 and 10000;
  // computed by a separate implementation of MT11213B.
  int expected[7];
};

void ExpectSequence(const SeedCase& c)
{
  EXPECT_EQ(Random(c.seed), c.seed);
  const std::vector<int> draws = Draws(10000);
  const int at[] = {0, 1, 2, 350, 351, 999, 9999};
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(draws[at[i]], c.expected[i]) << "seed " << c.seed << " draw " << at[i] + 1;
}

TEST(Random, Seed42)
{
  TempDir dir;
  const std::string trace = TraceToFile(dir);
  ExpectSequence({42, {1518079045, 208983500, 812239652, 121457180, 2067154637, 213470415, 178040487}});
  EXPECT_EQ(Contents(trace), "Random used, seed: 0x2A\n");  // once, at the seeding
}

// 5489 is the engine's default seed; its 10000th output is the published check value 3809585648.
TEST(Random, DefaultSeedOfTheEngine)
{
  ExpectSequence(
      {5489, {1866415935, 1879581045, 1526131445, 1859621670, 1361278873, 1332348432, 1662102000}});
}

TEST(Random, NegativeSeedIsItsUnsignedPattern)
{
  TempDir dir;
  const std::string trace = TraceToFile(dir);
  ExpectSequence({-1, {1586644708, 287957304, 833632947, 879438832, 1748430831, 1985198190, 268594941}});
  EXPECT_EQ(Contents(trace), "Random used, seed: 0xFFFFFFFF\n");
}

TEST(Random, SeedZeroSeedsFromTheClock)
{
  TempDir dir;
  const std::string trace = TraceToFile(dir);
  // A draw, not the argument, and not the first draw of the engine's default seed.
  const int first = Random(0);
  EXPECT_NE(first, 0);
  EXPECT_NE(first, 1866415935);
  EXPECT_GE(first, 0);
  Random(0);
  EXPECT_TRUE(CRegExp::Match(Contents(trace), "^Random used, seed: 0x[0-9A-F]{1,8}\n$")) << Contents(trace);
}

}  // namespace
