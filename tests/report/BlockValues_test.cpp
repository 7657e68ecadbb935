#include "report/BlockValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

/// Stores the tags in the given order (tag t gets t * 10 + its round, as an
/// integer for even tags and as a text for odd ones, so that entries owning
/// their bytes move through growth, insertion and merging too) and checks
/// against an ordered map after every store.
void StoreAndCompare(const std::vector<int>& tags)
{
  CBlockValues values;
  std::map<int, std::string> model;
  for (std::size_t round = 0; round < tags.size(); ++round) {
    const int tag = tags[round];
    const std::string number = std::to_string(tag * 10 + static_cast<int>(round % 10));
    if (tag % 2 == 0)
      values.SetInt(tag, std::stoi(number));
    else
      values.SetText(tag, "t" + number);
    model[tag] = tag % 2 == 0 ? number : "t" + number;
    ASSERT_EQ(values.size(), model.size()) << "after storing " << tag;
    ASSERT_NE(values.Find(tag), nullptr);
    ASSERT_EQ(values.Find(tag)->Value().AsString(false), model[tag]);
  }
  std::vector<std::pair<int, std::string>> walked;
  for (const CBlockValue& entry : values.Ordered()) walked.emplace_back(entry.Tag(), entry.Value().AsString(false));
  const std::vector<std::pair<int, std::string>> expected(model.begin(), model.end());
  EXPECT_EQ(walked, expected);
  for (const auto& [tag, value] : model) EXPECT_EQ(values.Find(tag)->Value().AsString(false), value);
  EXPECT_EQ(values.Find(-1), nullptr);
}

std::vector<int> Ascending(int n)
{
  std::vector<int> tags(n);
  std::iota(tags.begin(), tags.end(), 0);
  return tags;
}

TEST(BlockValuesTest, BehavesAsAnOrderedMapInEveryOrderOfTags)
{
  std::vector<int> descending = Ascending(3000);
  std::reverse(descending.begin(), descending.end());
  std::vector<int> shuffled = Ascending(3000);
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(21));
  std::vector<int> repeated;
  for (int tag : shuffled) repeated.insert(repeated.end(), {tag % 97, tag, 3000 - tag});
  std::vector<int> zigzag;
  for (int i = 0; i < 1000; ++i) zigzag.insert(zigzag.end(), {i, 5000 - i});
  for (const std::vector<int>& tags : {Ascending(3000), descending, shuffled, repeated, zigzag}) StoreAndCompare(tags);
}

TEST(BlockValuesTest, ALongDescendingRunStaysOrdered)
{
  // 200,000 tags in descending order: with an insertion that moved all the
  // values after each new one this would not end in reasonable time.
  CBlockValues values;
  const int n = 200000;
  for (int tag = n - 1; tag >= 0; --tag) values.SetInt(tag, tag);
  ASSERT_EQ(values.size(), static_cast<std::size_t>(n));
  int expected = 0;
  for (const CBlockValue& entry : values.Ordered()) ASSERT_EQ(entry.Tag(), expected++);
}

TEST(BlockValuesTest, EveryKindOfValueComesBackAsItWasStored)
{
  CValue notice(7);
  notice.m_bNotice = true;
  CValue array(VT_ARR);
  array.SetAt(CValue(0), CValue("a"));
  CValue error;
  error.Error("kaputt");
  const std::vector<CValue> cases = {CValue(42),          CValue(-1),          CValue("Bauern"),
                                     CValue(""),          CValue(std::string("a\0b", 3)),
                                     CValue(std::string(300, 'x')),          CValue(2.5),
                                     notice,              array,               error,
                                     CValue()};
  CBlockValues values;
  for (std::size_t tag = 0; tag < cases.size(); ++tag) values.Set(static_cast<int>(tag), CValue(cases[tag]));
  for (std::size_t tag = 0; tag < cases.size(); ++tag) {
    const CValue stored = values.Find(static_cast<int>(tag))->Value();
    const CValue& original = cases[tag];
    EXPECT_EQ(stored.m_enType, original.m_enType) << tag;
    EXPECT_EQ(stored.m_nValue, original.m_nValue) << tag;
    EXPECT_EQ(stored.m_dValue, original.m_dValue) << tag;
    EXPECT_EQ(stored.m_sValue, original.m_sValue) << tag;
    EXPECT_EQ(stored.m_bNotice, original.m_bNotice) << tag;
    EXPECT_EQ(stored.AsString(true), original.AsString(true)) << tag;
  }
  // A text replaced by an integer and back frees and takes the right kinds.
  values.SetInt(2, 5);
  values.SetText(0, "Pferde");
  EXPECT_EQ(values.Find(2)->Value().m_nValue, 5);
  EXPECT_EQ(values.Find(0)->Value().m_sValue, "Pferde");
}

}  // namespace
