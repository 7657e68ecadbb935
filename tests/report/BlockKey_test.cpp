/*
 * Checks that a CBlockKey made from a CValue keeps nothing, an integer or a text as that kind and
 * turns a float into its text, and that key and value append the same ID text.
 */
#include "report/BlockKey.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

TEST(BlockKeyTest, KeysKeepTheirKindAndGiveTheIdTextOfTheirValue)
{
  struct Case {
    CValue value;
    ValueType kind;
    std::string text;
  };
  // The text "12" stays VT_STR although it reads like the integer 12, so the kind is compared
  // apart from the text. The two limits of int must keep sign and digits.
  const Case cases[] = {
      {CValue(), VT_NON, ""},
      {CValue(4711), VT_INT, "4711"},
      {CValue(-3), VT_INT, "-3"},
      {CValue(std::numeric_limits<int>::min()), VT_INT, "-2147483648"},
      {CValue(std::numeric_limits<int>::max()), VT_INT, "2147483647"},
      {CValue("Öl"), VT_STR, "Öl"},
      {CValue("12"), VT_STR, "12"},
      // Other kinds are kept as their text.
      {CValue(1.5), VT_STR, CValue(1.5).AsString(false)},
  };
  for (const Case& c : cases) {
    const CBlockKey key(c.value);
    EXPECT_EQ(key.IsAbsent(), c.kind == VT_NON);
    EXPECT_EQ(key.Value().m_enType, c.kind);
    EXPECT_EQ(key.Value().AsString(false), c.text);
    std::string fromKey;
    key.AppendIDText(fromKey);
    std::string fromValue;
    CBlockKey::AppendIDText(fromValue, c.value);
    // A block's own ID and the ID looked up with the key's value agree.
    EXPECT_EQ(fromKey, fromValue) << c.text;
  }
  EXPECT_EQ(CBlockKey(7).Value().m_nValue, 7);
  EXPECT_TRUE(CBlockKey().IsAbsent());
}

}  // namespace
