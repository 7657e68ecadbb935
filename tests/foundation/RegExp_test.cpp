#include "foundation/RegExp.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <cstddef>
#include <string>

namespace {

// Latin-1 bytes of the internal text.
const std::string kAUml = "\xC4";   // Ä
const std::string kaUml = "\xE4";   // ä
const std::string kSzlig = "\xDF";  // ß

std::string Repeat(const std::string& piece, int n)
{
  std::string text;
  for (int i = 0; i < n; ++i) text += piece;
  return text;
}

struct ReplaceCase {
  std::string text, pattern, replacement, expected;
  bool compiled;
};

TEST(CRegExp, ReplaceTable)
{
  const ReplaceCase cases[] = {
      {"aaa", "a", "aa", "aaaaaa", true},   // inserted text is not searched again
      {"aaa", "^a", "b", "baa", true},      // ^ holds at the text's start only
      {"abc", "x*", "-", "abc", true},      // empty matches do not count
      {"abc", "", "-", "abc", true},        // the empty pattern matches nothing
      {"abc", "(", "-", "abc", false},      // no compile, no change
      {"a b \t c", "\\s+", "_", "a_b_c", true},
      {"aaa", "a", "", "", true},
      {kAUml + "rger " + kaUml + "rger", "(?i)" + kaUml, "ae", "aerger aerger", true},
      // Each search sees the text as the replacements before it left it, as
      // far back as the pattern looks, and a match that begins before the
      // search's start (\K) takes what it matched of the new text.
      {"xaa", "(?<=[xb])a", "b", "xbb", true},
      {"xyxy", "(?<=ZZ)y|x", "ZZ", "ZZZZZZZZ", true},
      {"a-b", "\\b-", "", "ab", true},
      {"ab", "a|(?<=\\K-)b", "-", "-", true},
      {"aaa", "^a", "", "", true},
  };
  for (const ReplaceCase& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(CRegExp::Replace(text, c.pattern, c.replacement), c.compiled) << c.pattern;
    EXPECT_EQ(text, c.expected) << c.text << " / " << c.pattern;
  }
}

TEST(CRegExp, RuledReplaceTable)
{
  const ReplaceCase cases[] = {
      {"/home/u/.eressearc", "(.*)\\.(.+)rc", "$1.$2-user-rc", "/home/u/.eressea-user-rc", true},
      {"/home/u/pravlin.cfg", "(.+)\\.cfg", "$1-user.cfg", "/home/u/pravlin-user.cfg", true},
      {"Anna Berg", "(\\w+) (\\w+)", "$2, $1", "Berg, Anna", true},
      {"Anna Berg", "(\\w+) (\\w+)", "[$&]", "[Anna Berg]", true},
      {"Anna Berg", "(\\w+) (\\w+)", "$0|$01", "Anna Berg|Anna Berg", true},
      {"Anna Berg", "(\\w+) (\\w+)", "$3", "", true},
      {"Anna Berg", "(\\w+) (\\w+)", "$99999999999999999999", "", true},
      {"Anna Berg", "(\\w+) (\\w+)", "\\$1", "\\$1", true},
      {"Anna Berg", "(\\w+) (\\w+)", "$x$", "$x$", true},
      {"Anna Berg", "(\\w+) (\\w+)", "$1$1$1", "AnnaAnnaAnna", true},
      {"x-Anna-y", "Anna", "<$`|$'>", "x-<x-|-y>-y", true},
      {"abc", "b|c", "[$`]", "a[a][a[a]]", true},     // the text before the match as changed so far
      {"abc", "a|b", "[$']", "[bc][c]c", true},
      {"ab", "(a)|(b)", "[$+]", "[a][b]", true},      // the last group that took part
      {"x", "x(y)?", "[$+]", "[x]", true},            // no group took part: the whole match
      {"ab", "(a)|(b)", "<$2>", "<><b>", true},       // a group that took no part is empty
      {"aa", "a", "$&$&", "aaaa", true},
      {"abc", "[", "$&", "abc", false},
  };
  for (const ReplaceCase& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(CRegExp::RuledReplace(text, c.pattern, c.replacement), c.compiled) << c.pattern;
    EXPECT_EQ(text, c.expected) << c.text << " / " << c.pattern << " / " << c.replacement;
  }
}

void Upper(std::string& text)
{
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

void Double(std::string& text) { text += text; }

TEST(CRegExp, ReplaceCallChangesEachMatchThroughTheCallback)
{
  std::string text = "ab cd";
  EXPECT_TRUE(CRegExp::ReplaceCall(text, "\\w+", Upper));
  EXPECT_EQ(text, "AB CD");
  text = "aaa";
  EXPECT_TRUE(CRegExp::ReplaceCall(text, "a", Double));
  EXPECT_EQ(text, "aaaaaa");
  text = "abc";
  EXPECT_FALSE(CRegExp::ReplaceCall(text, "(", Upper));
  EXPECT_EQ(text, "abc");
}

TEST(CRegExp, FindSetsResultAndOffsets)
{
  CRegExp re("(b)(x)?(c)", 0);
  ASSERT_TRUE(re.Find("abcbc", 0));
  EXPECT_EQ(re.m_nResult, 4);
  const int expected[] = {1, 3, 1, 2, -1, -1, 2, 3};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(re.m_anOffsets[i], expected[i]) << i;
  ASSERT_TRUE(re.Find("abcbc", 2));
  EXPECT_EQ(re.m_anOffsets[0], 3);
  EXPECT_FALSE(re.Find("abcbc", 4));
  EXPECT_LT(re.m_nResult, 0);
  EXPECT_FALSE(re.Find("abc", 10));  // start behind the text
}

TEST(CRegExp, PrepareKeepsTheSamePatternAndReportsFailures)
{
  CRegExp re("a+", 0);
  ASSERT_TRUE(re.Find("baa", 0));
  const pcre* compiled = re.m_pPattern;
  EXPECT_TRUE(re.Prepare("a+", PCRE_CASELESS));  // options are not compared
  EXPECT_EQ(re.m_pPattern, compiled);
  EXPECT_EQ(re.m_nResult, 0);
  EXPECT_FALSE(re.Find("AA", 0));

  EXPECT_FALSE(re.Prepare("a(", 0));
  EXPECT_FALSE(re.m_sError.empty());
  EXPECT_EQ(re.m_pPattern, nullptr);
  EXPECT_FALSE(re.Find("a", 0));
  EXPECT_TRUE(re.Prepare("b", 0));
  EXPECT_TRUE(re.m_sError.empty());
  EXPECT_EQ(re.m_sPattern, "b");
}

TEST(CRegExp, MatchThroughGroupsAboveThirtyTwoCounts)
{
  // 39 groups that take no part, then group 40
  const std::string pattern = Repeat("(x)?", 39) + "(a)";
  CRegExp re(pattern, 0);
  ASSERT_TRUE(re.Find("ba", 0));
  EXPECT_EQ(re.m_nResult, CRegExp::kMaxPairs);
  EXPECT_EQ(re.m_anOffsets[0], 1);
  EXPECT_EQ(re.m_anOffsets[1], 2);
  EXPECT_TRUE(CRegExp::Match("ba", pattern));

  std::string text = "bab";
  EXPECT_TRUE(CRegExp::RuledReplace(text, pattern, "[$+|$40]"));
  EXPECT_EQ(text, "b[a|]b");

  const std::string all = Repeat("(a)", 40);
  ASSERT_TRUE(re.Prepare(all, 0));
  ASSERT_TRUE(re.Find(Repeat("a", 40), 0));
  EXPECT_EQ(re.m_nResult, CRegExp::kMaxPairs);
  EXPECT_EQ(re.m_anOffsets[62], 30);
  EXPECT_EQ(re.m_anOffsets[63], 31);
}

TEST(CRegExp, MatchEndingBeforeItsStartDoesNotCount)
{
  EXPECT_FALSE(CRegExp::Match("xab", "(?=ab\\K)"));
  std::string text = "xab";
  EXPECT_TRUE(CRegExp::Replace(text, "(?=ab\\K)", "-"));
  EXPECT_EQ(text, "xab");
}

struct MatchCase {
  std::string text, pattern;
  bool expected;
};

TEST(CRegExp, Latin1CharacterClasses)
{
  const MatchCase cases[] = {
      {kAUml, "(?i)" + kaUml, true},
      {kaUml, "(?i)" + kAUml, true},
      {kAUml, kaUml, false},
      {kAUml, "(?i)[" + kaUml + "]", true},
      {"\xC9", "(?i)\xE9", true},            // É and é
      {"\xFF", "(?i)\x9F", true},            // ÿ and Ÿ
      {"\x8A", "(?i)\x9A", true},            // Š and š
      {"\xD7", "(?i)\xF7", false},           // × and ÷ are no letters
      {kSzlig, "^\\w$", true},
      {"\xB5", "^\\w$", true},               // µ
      {"\x83", "^[[:lower:]]$", true},       // ƒ
      {"\xD7", "\\w", false},
      {"\xB3", "\\d+", true},                // ³
      {"\xB2\xB9", "^\\d\\d$", true},        // ² ¹
      {"\xBC", "\\d", false},                // ¼
      {"\xA0", "\\s", true},                 // no-break space
      {"\x0B", "\\s", false},
      {"\x0B", "[[:space:]]", true},
      {kAUml, "[[:upper:]]", true},
      {kaUml, "[[:upper:]]", false},
      {"\xF7", "[[:punct:]]", true},
      {"\x80", "[[:graph:]]", false},
      {"\x81", "[[:cntrl:]]", true},
      {"\t", "[[:print:]]", true},
      {"\xA4", "[[:print:]]", true},         // the euro sign of the internal text
      {"F", "[[:xdigit:]]", true},
      {"\xC4" "x", "\\b\\w+\\b", true},
      {"abc", "", false},
  };
  for (const MatchCase& c : cases)
    EXPECT_EQ(CRegExp::Match(c.text, c.pattern), c.expected)
        << std::hex << static_cast<int>(static_cast<unsigned char>(c.text[0])) << " / " << c.pattern;
}

// The ASCII half of the tables agrees with the library's own tables of the C
// locale, which shows that the layout is the one the library reads.
TEST(CRegExp, TablesHaveTheLibraryLayout)
{
  const unsigned char* library = pcre_maketables();
  const unsigned char* own = CRegExp::m_pCharTables;
  for (int c = 0; c < 128; ++c) {
    EXPECT_EQ(own[c], library[c]) << "lower case " << c;
    EXPECT_EQ(own[256 + c], library[256 + c]) << "flip case " << c;
    for (int bitmap = 0; bitmap < 10; ++bitmap) {
      if (bitmap == 7 && c == '\t') continue;  // the tab is printable in the internal text
      const int at = 512 + 32 * bitmap + c / 8;
      EXPECT_EQ(own[at] & (1 << (c % 8)), library[at] & (1 << (c % 8))) << "class " << bitmap << " " << c;
    }
    if (c != 0x0B) {  // \s leaves out the vertical tab
      EXPECT_EQ(own[832 + c], library[832 + c]) << "type " << c;
    }
  }
  pcre_free(const_cast<unsigned char*>(library));
}

}  // namespace

namespace {

/// Runs fn on a thread of its own with a stack of that many bytes.
void OnStack(std::size_t bytes, void (*fn)())
{
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, bytes);
  pthread_t thread;
  ASSERT_EQ(pthread_create(
                &thread, &attributes,
                [](void* run) -> void* {
                  reinterpret_cast<void (*)()>(run)();
                  return nullptr;
                },
                reinterpret_cast<void*>(fn)),
            0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
}

}  // namespace

// The library recurses once per repetition of a group: on a megabyte of text
// six of these patterns stop at the search bounds, on a stack of 4 MB,
// instead of overflowing it; the seventh repeats whole runs and matches.
TEST(CRegExp, SearchesOverAMegabyteStopAtTheirBoundsOnASmallStack)
{
  OnStack(4 << 20, [] {
    const std::string text = Repeat("ab cd ", (1 << 20) / 6);
    const char* const tooDeep[] = {"^(\\w|\\s)*$",     "(\\w+\\s*)*X",   "^(.)*$",
                                   "(?:.|\\n)*Burg", "^(\\S+\\s)*$", "(a|b|c|d| )+X"};
    for (const char* pattern : tooDeep) {
      CRegExp re(pattern, 0);
      EXPECT_FALSE(re.Find(text, 0)) << pattern;
      EXPECT_TRUE(re.TooComplex()) << pattern;
      EXPECT_FALSE(CRegExp::Match(text, pattern)) << pattern;
      std::string changed = text;
      EXPECT_FALSE(CRegExp::Replace(changed, pattern, "")) << pattern;
    }
    CRegExp runs("^([a-z ]+)*$", 0);
    EXPECT_TRUE(runs.Find(text, 0));
    EXPECT_FALSE(runs.TooComplex());
    // Short texts and repeated characters go on as before.
    EXPECT_TRUE(CRegExp::Match(Repeat("ab cd ", 100), "^(\\w|\\s)*$"));
    EXPECT_TRUE(CRegExp::Match(text, "^[\\w\\s]*$"));
    std::string words = Repeat("ab cd ", 1000);
    EXPECT_TRUE(CRegExp::Replace(words, "\\w+", "w"));
    EXPECT_EQ(words.substr(0, 12), "w w w w w w ");
  });
}

// A megabyte of matches is replaced whole, each match once, whether the
// text shrinks, keeps its length or grows. (The benchmark measures the time,
// which grows with the text alone.)
TEST(CRegExp, EveryMatchOfAMegabyteIsReplaced)
{
  const std::string text = Repeat("x", 1 << 20);
  const struct {
    const char* m_pcRule;
    std::string m_sExpected;
  } cases[] = {{"", ""}, {"y", Repeat("y", 1 << 20)}, {"<$&>", Repeat("<x>", 1 << 20)}};
  for (const auto& c : cases) {
    std::string changed = text;
    EXPECT_TRUE(CRegExp::RuledReplace(changed, "x", c.m_pcRule)) << c.m_pcRule;
    EXPECT_TRUE(changed == c.m_sExpected) << c.m_pcRule << ": " << changed.size() << " bytes";
  }
}
