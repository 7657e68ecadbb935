// The spelling table: every spelling kept is found with its value, whatever
// its front kept last, and nothing else is.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Spellings.h"

namespace {

/// Spellings that stress the front: short and long ones, ones longer than a
/// place keeps, prefixes of each other, the empty one, and many that must
/// share places (there are far more of them than places).
std::vector<std::string> Spellings()
{
  std::vector<std::string> spellings = {"",       "a",        "ab",   "Name", "Namen",   "Partei", "Parteitarnung",
                                        "Anzahl", "Kapitaen", "Kap\xE4t", std::string(23, 'x'), std::string(24, 'x'),
                                        std::string(200, 'y'), std::string("N\0me", 4)};
  for (int n = 0; n < 5000; ++n) spellings.push_back("Feld" + std::to_string(n));
  return spellings;
}

TEST(SpellingTable, FindsEverySpellingKeptAndNoOther)
{
  const std::vector<std::string> spellings = Spellings();
  CSpellingTable<int> table;
  for (std::size_t n = 0; n < spellings.size(); ++n) {
    int value = -1;
    EXPECT_FALSE(table.Find(spellings[n], value)) << n;
    table.Add(spellings[n], static_cast<int>(n));
  }
  // Twice over, in both orders: each lookup may evict another from the front.
  for (int round = 0; round < 2; ++round) {
    for (std::size_t i = 0; i < spellings.size(); ++i) {
      const std::size_t n = round == 0 ? i : spellings.size() - 1 - i;
      int value = -1;
      ASSERT_TRUE(table.Find(spellings[n], value)) << n;
      EXPECT_EQ(value, static_cast<int>(n)) << n;
    }
  }
  for (const char* other : {"Nam", "name", "NameX", "Feld5000", "Feld-1"}) {
    int value = -1;
    EXPECT_FALSE(table.Find(other, value)) << other;
  }
}

TEST(SpellingTable, KeepsTheFirstValueAndForgetsAllOnClear)
{
  CSpellingTable<int> table;
  table.Add("Silber", 1);
  table.Add("Silber", 2);
  int value = 0;
  ASSERT_TRUE(table.Find("Silber", value));
  EXPECT_EQ(value, 1);
  table.clear();
  EXPECT_FALSE(table.Find("Silber", value));
}

TEST(SpellingFront, AnswersOnlyWhatItsPlaceKeptLast)
{
  CSpellingFront<int> front;
  int value = 0;
  EXPECT_FALSE(front.Find("", value));
  front.Keep("Silber", 7);
  ASSERT_TRUE(front.Find("Silber", value));
  EXPECT_EQ(value, 7);
  EXPECT_FALSE(front.Find("Silbe", value));
  // A spelling longer than a place keeps is never kept.
  front.Keep(std::string(24, 'x'), 8);
  EXPECT_FALSE(front.Find(std::string(24, 'x'), value));
  front.clear();
  EXPECT_FALSE(front.Find("Silber", value));
}

}  // namespace
