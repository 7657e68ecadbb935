#include "foundation/Hash.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct HashCase {
  std::string bytes;
  unsigned initval;
  unsigned hash;
};

// Values of a separate transcription of the published lookup2.
TEST(Hash, KnownValues)
{
  const HashCase cases[] = {
      {"", 0, 0xbd49d10d},
      {"", 4711, 0xbac39679},
      {"a", 0, 0x29eec818},
      {"abc", 0, 0x251e4793},
      {"Four score and seven years ago", 0, 0x50f2424b},
      {"Four score and seven years ago", 1, 0x89deae7e},
      {"0123456789ab", 4711, 0xc3511e26},             // one whole block, no rest
      {"0123456789abcdefghijklm", 4711, 0xe33cef92},  // a block and the longest rest
      {std::string("\0\1\2\3\4\5\6\7\10\11\12", 11), 7, 0xac2b2b35},
      {"\xff\xfe\x80\x7f", 0xFFFFFFFF, 0x57b0f04a},  // bytes from 0x80 count unsigned
  };
  for (const HashCase& c : cases) {
    const auto* data = reinterpret_cast<const unsigned char*>(c.bytes.data());
    EXPECT_EQ(Hash(data, static_cast<unsigned>(c.bytes.size()), c.initval), c.hash)
        << c.bytes << " / " << c.initval;
  }
}

TEST(Hash, ReadsOnlyLengthBytes)
{
  const unsigned char data[] = "abcdef";
  EXPECT_EQ(Hash(data, 3, 0), 0x251e4793u);
}

}  // namespace
