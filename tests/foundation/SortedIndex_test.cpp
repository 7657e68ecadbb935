/*
 * Checks a sorted index from int keys to objects it holds by pointer: entries come out in
 * ascending key order, a repeated key keeps its first object, and further entries can be filed
 * after a compaction. The tests own the objects in vectors, which must stay in place while the
 * index points at them.
 */
#include "foundation/SortedIndex.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using Entries = std::vector<std::pair<int, int>>;

/// The index's entries in its order, each with the value its object holds.
Entries EntriesOf(const CSortedIndex<int, int>& index)
{
  Entries entries;
  for (const auto& [key, object] : index) entries.emplace_back(key, *object);
  return entries;
}

}  // namespace

TEST(SortedIndex, FindsEveryKeyInOrderAndKeepsTheFirstObjectOfAKey)
{
  struct Case {
    const char* name;
    Entries filed;
    Entries expected;
  };
  const Case cases[] = {
      {"ascending", {{1, 10}, {2, 20}, {3, 30}}, {{1, 10}, {2, 20}, {3, 30}}},
      {"descending", {{3, 30}, {2, 20}, {1, 10}}, {{1, 10}, {2, 20}, {3, 30}}},
      {"repeated key", {{5, 1}, {4, 2}, {5, 3}, {5, 4}}, {{4, 2}, {5, 1}}},
      {"repeated at once", {{7, 1}, {7, 2}}, {{7, 1}}},
      {"one", {{-2, 9}}, {{-2, 9}}},
  };
  for (const Case& test : cases) {
    std::vector<int> objects;
    // The index is given pointers into this vector, so the room is reserved first; a reallocation
    // during the filing would leave the earlier pointers dangling.
    objects.reserve(test.filed.size());
    CSortedIndex<int, int> index;
    for (const auto& [key, value] : test.filed) index.emplace(key, &objects.emplace_back(value));
    EXPECT_EQ(EntriesOf(index), test.expected) << test.name;
    EXPECT_EQ(index.size(), test.expected.size()) << test.name;
    for (const auto& [key, value] : test.expected) {
      ASSERT_NE(index.find(key), index.end()) << test.name;
      EXPECT_EQ(*index.at(key), value) << test.name;
    }
    EXPECT_EQ(index.count(1000), 0u) << test.name;
    EXPECT_THROW(index.at(1000), std::out_of_range) << test.name;
  }
}

TEST(SortedIndex, GrowsAcrossItsRoomAndTakesNewEntriesAfterARead)
{
  // Past every power of two of room, read between the filings: each read
  // sorts and may shrink, and the filings after it must still be found.
  std::vector<int> objects(3000);
  CSortedIndex<int, int> index;
  for (int i = 0; i < 3000; ++i) {
    // 7919 and 3000 share no factor, so the keys are a permutation of 0 to 2999 in scattered
    // order: 0, 1919, 838 and so on.
    const int key = (i * 7919) % 3000;
    objects[static_cast<std::size_t>(i)] = key;
    index.emplace(key, &objects[static_cast<std::size_t>(i)]);
    if (i % 97 == 0) index.Compact();
  }
  ASSERT_EQ(index.size(), 3000u);
  int expected = 0;
  for (const auto& [key, object] : index) {
    EXPECT_EQ(key, expected);
    EXPECT_EQ(*object, expected);
    ++expected;
  }
  const CSortedIndex<int, int> none;
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(none.find(1), none.end());
}
