#include "foundation/CharacterMapper.h"
#include "foundation/CodePages.h"
#include "foundation/Message.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<std::string> g_messages;
void Record(void*, const char* text) { g_messages.push_back(text); }

struct Conversion {
  const char* input;
  const char* expected;
};

TEST(Utf8, InternalTextToUtf8)
{
  const Conversion cases[] = {
      {"plain ASCII", "plain ASCII"},
      {"\xA4", "\xE2\x82\xAC"},        // the euro sign
      {"\xE4", "\xC3\xA4"},            // ä
      {"\xA6\xBD", "\xC2\xA6\xC2\xBD"},  // ¦ and ½ keep their ISO-8859-1 meaning
      {"a\x80z\xFF", "a\xC2\x80z\xC3\xBF"},
  };
  for (const Conversion& c : cases) {
    std::string text = c.input;
    EXPECT_EQ(iso885915ToUtf8(text), c.expected) << c.input;
    EXPECT_EQ(text, c.expected);
  }
}

TEST(Utf8, Utf8ToInternalText)
{
  const Conversion cases[] = {
      {"plain ASCII", "plain ASCII"},
      {"\xE2\x82\xAC", "\xA4"},
      {"\xC3\xA4", "\xE4"},
      {"\xC2\xA6", "\xA6"},
      {"x\xE2\x80\x93y", "x?y"},       // en dash
      {"\xE4\xB8\xAD" "a", "?a"},       // a CJK character
      {"\xF0\x9F\x98\x80" "b", "?b"},   // an emoji
      {"\xC5\xA0", "?"},                // Š: above U+00FF in two bytes
      {"\xC1\x81", "?"},                // overlong 'A'
      {"\x80" "c", "?c"},               // a continuation without lead
      {"\xF8\xFF", "??"},               // no lead bytes at all
      {"\xC3" "d", "?d"},               // a lead without its continuation
      {"e\xE2\x82", "e?"},              // cut off by the end of the text
      {"\xF0\x9F", "?"},
  };
  for (const Conversion& c : cases) {
    std::string text = c.input;
    EXPECT_EQ(Utf8toIso885915(text), c.expected) << c.input;
  }
}

// Only a character that became '?' counts as lost: the euro sign and the
// characters of Latin-1 do not, a broken sequence does.
TEST(Utf8, SaysWhetherCharactersWereLost)
{
  const std::pair<const char*, bool> cases[] = {
      {"plain?", false},
      {"Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC", false},
      {"x\xE2\x80\x93y", true},  // en dash
      {"\xC5\x81ukasz", true},    // Ł: two bytes above U+00FF
      {"\x80", true},
  };
  for (const auto& [input, lost] : cases) {
    std::string text = input;
    bool said = false;
    Utf8toIso885915(text, said);
    EXPECT_EQ(said, lost) << input;
  }
}

TEST(Utf8, OffsetsOfTheInternalCharacters)
{
  EXPECT_EQ(Utf8Offsets(""), std::vector<std::size_t>{0});
  // a, ä, en dash, b, an emoji, a lone continuation byte, a cut-off lead.
  EXPECT_EQ(Utf8Offsets("a\xC3\xA4\xE2\x80\x93" "b\xF0\x9F\x98\x80\x80\xE2\x82"),
            (std::vector<std::size_t>{0, 1, 3, 6, 7, 11, 12, 14}));
}

// The characters that a text lost come back from its original where the
// target holds them; the rest of the text converts as Map does.
TEST(CharacterMapper, MapOriginalRestoresLostCharacters)
{
  struct Case {
    const char* to;
    const char* text;
    const char* original;
    const char* expected;
  };
  const Case cases[] = {
      {"utf8", "?Tipp? von ?ukasz \xA4\xE4", "\xE2\x80\x9ETipp\xE2\x80\x9C von \xC5\x81ukasz \xE2\x82\xAC\xC3\xA4",
       "\xE2\x80\x9ETipp\xE2\x80\x9C von \xC5\x81ukasz \xE2\x82\xAC\xC3\xA4"},
      // A broken sequence is no character: it stays '?'.
      {"utf8", "a?b?", "a\x80" "b\xE2\x80", "a?b?"},
      // windows-1252 holds the quotation marks, not the Ł.
      {"windows-1252", "?Tipp? von ?ukasz \xA4", "\xE2\x80\x9ETipp\xE2\x80\x9C von \xC5\x81ukasz \xE2\x82\xAC",
       "\x84Tipp\x93 von ?ukasz \x80"},
      {"cp850", "?\xE4", "\xE2\x80\x93\xC3\xA4", "?\x84"},
      // Latin-1 output writes the text as it is.
      {"iso-8859-1", "?ukasz", "\xC5\x81ukasz", "?ukasz"},
      // An original that is not the text's leaves the text as Map gives it.
      {"utf8", "ab\xE4", "a\xE2\x80\x93\xC3\xA4", "ab\xC3\xA4"},
      {"utf8", "a?", "a\xE2\x80\x93z", "a?"},
      {"utf8", "a?z", "a\xE2\x80\x93", "a?z"},
  };
  for (const Case& c : cases) {
    CharacterMapper mapper("iso-8859-1", c.to);
    EXPECT_EQ(mapper.MapOriginal(c.text, c.original), c.expected) << c.to << " " << c.text;
  }
}

TEST(Utf8, Iso2Utf8CopiesAndConvertsOnRequest)
{
  const std::string text = "\xE4\xA4";
  EXPECT_EQ(iso2utf8(text, true), "\xC3\xA4\xE2\x82\xAC");
  EXPECT_EQ(iso2utf8(text, false), text);
  EXPECT_EQ(text, "\xE4\xA4");
}

TEST(CharacterMapper, SupportedNames)
{
  for (const char* name : {"UTF-8", "utf8", "Latin1", "ISO_8859-15", "cp850", "437", "MacRoman", "windows-1252",
                           "latin-9", "csPC850Multilingual"}) {
    EXPECT_TRUE(CharacterMapper::IsSupported(name)) << name;
  }
  for (const char* name : {"utf-16", "latin-1", "iso8859-1", "cp8501", "xlatin1", ""}) {
    EXPECT_FALSE(CharacterMapper::IsSupported(name)) << name;
  }
}

TEST(CodePages, SampleCodePointsOfEveryPage)
{
  struct Sample {
    const char* name;
    int byte;
    int code;
  };
  const Sample samples[] = {
      {"latin1", 0xA4, 0x00A4},       {"latin1", 0xFF, 0x00FF},
      {"iso-8859-15", 0xA4, 0x20AC},  {"iso-8859-15", 0xBC, 0x0152}, {"iso-8859-15", 0xE4, 0x00E4},
      {"windows-1252", 0x80, 0x20AC}, {"windows-1252", 0x81, 0x0081}, {"windows-1252", 0x8D, 0x008D},
      {"windows-1252", 0x8F, 0x008F}, {"windows-1252", 0x90, 0x0090}, {"windows-1252", 0x9D, 0x009D},
      {"windows-1252", 0x9F, 0x0178},
      {"cp437", 0x01, 0x0001},        {"cp437", 0x7F, 0x007F},        {"cp437", 0x84, 0x00E4},
      {"cp437", 0xC9, 0x2554},        {"cp437", 0xE1, 0x00DF},
      {"cp850", 0x1F, 0x001F},        {"cp850", 0x84, 0x00E4},        {"cp850", 0x9D, 0x00D8},
      {"cp850", 0xD5, 0x0131},
      {"macroman", 0x8A, 0x00E4},     {"macroman", 0xDB, 0x20AC},     {"macroman", 0xA7, 0x00DF},
  };
  for (const Sample& s : samples) {
    const CodePage* page = FindCodePage(s.name);
    ASSERT_NE(page, nullptr) << s.name;
    EXPECT_EQ(page->m_anCodes[s.byte], s.code) << s.name << " " << s.byte;
  }
  EXPECT_EQ(CodePageArray[kCodePages - 1].m_pcPattern, nullptr);
}

TEST(CharacterMapper, ByteTables)
{
  struct Case {
    const char* from;
    const char* to;
    const char* input;
    const char* expected;
  };
  const Case cases[] = {
      {"cp850", "iso-8859-1", "\x84\xC9", "\xE4?"},         // ä, a box-drawing character
      {"windows-1252", "iso-8859-1", "\x80\xE4", "?\xE4"},  // the euro sign has no place
      {"macroman", "iso-8859-1", "\x8A\xDB", "\xE4?"},
      {"latin1", "iso-8859-1", "\xA4\xE4\x80", "\xA4\xE4\x80"},
      // From the internal text its 0xA4 is the euro sign.
      {"iso-8859-1", "windows-1252", "\xA4\xE4", "\x80\xE4"},
      {"iso-8859-1", "iso-8859-15", "\xA4\xA6", "\xA4?"},
      {"iso-8859-1", "cp850", "\xA4\xE4\xC9", "?\x84\x90"},
      {"iso-8859-1", "macroman", "\xA4", "\xDB"},
      {"cp437", "cp850", "\x84\xE1\x9B\xA9", "\x84\xE1\xBD?"},  // ä ß ¢ ⌐
  };
  for (const Case& c : cases) {
    CharacterMapper mapper(c.from, c.to);
    EXPECT_TRUE(mapper.m_bActive) << c.from << " " << c.to;
    EXPECT_EQ(mapper.Map(c.input), c.expected) << c.from << " " << c.to;
  }
}

TEST(CharacterMapper, PairsThatConvertNothing)
{
  CharacterMapper same("iso-8859-1", "ISO-8859-1");
  EXPECT_FALSE(same.m_bActive);
  EXPECT_EQ(same.Map("\xA4\xE4"), "\xA4\xE4");
}

TEST(CharacterMapper, Utf8OnlyWithTheInternalText)
{
  CharacterMapper in("UTF-8", "iso-8859-1");
  EXPECT_TRUE(in.m_bUTF8ToLatin);
  EXPECT_EQ(in.Map("\xC3\xA4\xE2\x82\xAC"), "\xE4\xA4");
  CharacterMapper out("iso-8859-1", "utf8");
  EXPECT_TRUE(out.m_bLatinToUTF8);
  EXPECT_EQ(out.Map("\xE4"), "\xC3\xA4");
}

TEST(CharacterMapper, UnknownNamesAreReportedAndConvertNothing)
{
  g_pfErrorFunc = Record;
  const struct {
    const char* from;
    const char* to;
    const char* reported;
  } cases[] = {
      {"utf-16", "iso-8859-1", "utf-16"},
      {"utf-8", "cp850", "utf-8"},
      {"cp850", "ebcdic", "ebcdic"},
  };
  for (const auto& c : cases) {
    g_messages.clear();
    CharacterMapper mapper(c.from, c.to);
    EXPECT_FALSE(mapper.m_bActive);
    EXPECT_EQ(mapper.Map("\x84\xE4"), "\x84\xE4");
    EXPECT_EQ(g_messages, std::vector<std::string>{std::string("Fehler: Keine Zeichenkonvertierung fuer '") +
                                                   c.reported + "' bekannt.\n"});
  }
}

}  // namespace
