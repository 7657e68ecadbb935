#include "foundation/Hash.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "support/CraftedKeys.h"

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

struct SipCase {
  std::string bytes;
  CHashKey key;
  std::uint64_t hash;
};

// Values of CPython's string hash, which is SipHash-1-3: under
// PYTHONHASHSEED=0 its key is zero, under 1 the key of its seeded generator.
TEST(SipHash13, KnownValues)
{
  const CHashKey seeded{0xaed66ce184be2329, 0xebe9bbf1f1499052};
  std::string fifteen;
  for (char c = 0; c < 15; ++c) fifteen += c;
  const SipCase cases[] = {
      {"a", {}, 0x407448d2b89b1813},
      {"abc", {}, 0xc03bc3a0042630f2},
      {fifteen, {}, 0xf30eb725bb91c9ea},                                   // a word and the longest rest
      {"0123456789abcdef", {}, 0x1d42b30f7e060c24},                        // two words, no rest
      {"Four score and seven years ago", {}, 0xca40ff7809f6c2a4},
      {"abc", seeded, 0xbf3a636edf177675},
      {"Four score and seven years ago", seeded, 0xdb55dbe985af0412},
  };
  for (const SipCase& c : cases) EXPECT_EQ(SipHash13(c.key, c.bytes.data(), c.bytes.size()), c.hash) << c.bytes;
}

// A text given in pieces, the rest of a word carried from one to the next,
// hashes as the text given whole.
TEST(SipHasher, PiecesHashAsTheTextWhole)
{
  const CHashKey key{0xaed66ce184be2329, 0xebe9bbf1f1499052};
  const std::vector<std::vector<std::string>> texts = {
      {},
      {"", "a", ""},
      {"Four score", " and seven", " years ago"},
      {"0123456", "7", "89abcdef", "0123456789abcdefg"},
      {"Line one", "\n", "\"Seefahrer\";Name", "\n"},
  };
  for (const std::vector<std::string>& pieces : texts) {
    CSipHasher hasher(key);
    std::string whole;
    for (const std::string& piece : pieces) {
      hasher.Add(piece);
      whole += piece;
    }
    EXPECT_EQ(hasher.Value(), SipHash13(key, whole.data(), whole.size())) << whole;
  }
}

TEST(RunHash, SpreadsNamesMadeToShareTheStringHash)
{
  const std::vector<std::string> names = crafted::NamesOfOneStringHash(64);
  std::set<std::size_t> standard;
  for (const std::string& name : names) standard.insert(std::hash<std::string>{}(name));
  if (standard.size() != 1) GTEST_SKIP() << "this standard library hashes strings otherwise";

  std::set<std::size_t> values;
  for (const std::string& name : names) values.insert(CRunHash{}(name));
  EXPECT_EQ(values.size(), names.size());
}

TEST(RunHash, TheKeyDecidesTheValue)
{
  const CHashKey first = DrawHashKey();
  const CHashKey second = DrawHashKey();
  EXPECT_FALSE(first.k0 == second.k0 && first.k1 == second.k1);
  EXPECT_NE(CRunHash{first}("Silber"), CRunHash{second}("Silber"));
  EXPECT_EQ(CRunHash{first}("Silber"), CRunHash{first}(std::string("Silber")));
}

}  // namespace
