#include "foundation/OriginalText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr std::size_t npos = std::string::npos;

// "„Tipp“ von Łukasz" as the internal text holds it: "?Tipp? von ?ukasz".
const std::string kOriginal = "\xE2\x80\x9ETipp\xE2\x80\x9C von \xC5\x81ukasz";

TEST(OriginalText, SlicesByTheCharactersOfTheText)
{
  const COriginalText original(kOriginal, 17);
  ASSERT_TRUE(original.Spells());
  EXPECT_EQ(original.Slice(0, 6), "\xE2\x80\x9ETipp\xE2\x80\x9C");
  EXPECT_EQ(original.Slice(11, 17), "\xC5\x81ukasz");
  EXPECT_EQ(original.Slice(5, 5), "");
  EXPECT_EQ(original.Slice(11, 99), "\xC5\x81ukasz");
  EXPECT_FALSE(COriginalText(kOriginal, 16).Spells());
  EXPECT_FALSE(COriginalText(kOriginal, kOriginal.size()).Spells());
}

// The pieces make the same text of the internal text and of its original:
// slices of the one or the other, and texts of their own.
TEST(OriginalText, JoinsPiecesOfTheTextOrOfItsOriginal)
{
  const std::string text = "?Tipp? von ?ukasz";
  const std::vector<CTextPiece> pieces = {{11, 17, {}}, {npos, 0, " gr\xFC\xDFt "}, {0, 6, {}}};
  EXPECT_EQ(Joined(text, pieces), "?ukasz gr\xFC\xDFt ?Tipp?");
  EXPECT_EQ(COriginalText(kOriginal, text.size()).Joined(pieces),
            "\xC5\x81ukasz gr\xC3\xBC\xC3\x9Ft \xE2\x80\x9ETipp\xE2\x80\x9C");
}

}  // namespace
