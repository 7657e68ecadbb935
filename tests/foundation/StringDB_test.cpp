/*
 * Checks that texts differing only in case, umlaut form, blanks, tabs or ~ share one id, counted
 * from 1, and that the first text is kept. Both tests need the static tables empty when they
 * start, as they expect fixed ids.
 */
#include "foundation/StringDB.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

TEST(CStringDB, SameKeySameIdAndFirstTextKept)
{
  struct Case {
    const char* text;
    int id;
    const char* stored;
  };
  const Case cases[] = {
      {"B\xE4ume", 1, "B\xE4ume"},
      {"baeume", 1, "B\xE4ume"},
      {"BAEU ME", 1, "B\xE4ume"},
      {"Stra\xDF"
       "e",
       2,
       "Stra\xDF"
       "e"},
      {"strasse", 2,
       "Stra\xDF"
       "e"},
      {"Bauer", 3, "Bauer"},
      {"b~a\tu e r", 3, "Bauer"},
      {"", 4, ""},
      {" ~", 4, ""},
      {"Bauern", 5, "Bauern"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CStringDB::Str2SID(c.text), c.id) << c.text;
    EXPECT_EQ(CStringDB::SID2Str(c.id), c.stored) << c.text;
  }
  // The ten texts make five keys, since the empty text and " ~" share one too.
  EXPECT_EQ(CStringDB::m_coS2I.size(), 5u);
  EXPECT_EQ(CStringDB::m_coI2S.size(), 5u);
}

TEST(CStringDB, UnknownIds)
{
  CStringDB::Str2SID("Name");
  for (int id : {0, -1, 2, INT_MIN, INT_MAX}) EXPECT_EQ(CStringDB::SID2Str(id), "unknown sid") << id;
  EXPECT_EQ(CStringDB::SID2Str(1), "Name");
}

}  // namespace
