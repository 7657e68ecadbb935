/*
 * Checks the text helpers on Latin-1 bytes, mostly by tables of an input and the exact result
 * expected. Comparison and folding come first, then quoting, identifiers, line wrapping,
 * splitting, number formatting, a file check and the reuse of a string stream. Some tests tie
 * helpers to each other: EqualityKey must agree with IsEqual, and DeEscape must undo Escape. Wrap
 * shortens the view it is given, so a caller repeats it until the view is empty.
 */
#include "foundation/Utility.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// Latin-1 bytes of the internal text.
#define AE "\xC4"
// Each letter is a literal of its own because a hex escape takes in every hex digit that follows:
// in one literal, the e of \xC4e would become part of the number.
#define OE "\xD6"
#define UE "\xDC"
#define ae "\xE4"
#define oe "\xF6"
#define ue "\xFC"
#define SZ "\xDF"

struct PairCase {
  const char* a;
  const char* b;
  bool expected;
};

// Blanks and ~ are skipped, case is ignored and an umlaut equals its two-letter form. @ equals the
// backquote: their codes, 64 and 96, lie 32 apart as those of A and a do.
TEST(IsEqual, Table)
{
  const PairCase cases[] = {
      {"Zauberbuch", "zauber buch", true},
      {"Zauberbuch", "ZAUBERBUCH", true},
      {"Zauberbuch", "Zauber~buch", true},
      {AE "rger", "AERGER", true},
      {AE "rger", "aerger", true},
      {"aerger", ae "rger", true},
      {"Stra" SZ "e", "STRASSE", true},
      {"Stra" SZ "e", "Strasse", true},
      {"Stra" SZ "e", "Strase", false},
      {"B" UE "cher", "Buecher", true},
      {"K" OE "nig", "koenig", true},
      {"@", "`", true},
      {"", " ~ ~", true},
      {"a ", "a", true},
      {"ab", "a", false},
      {"a", "ab", false},
      {ae, oe, false},
      {ue, SZ, false},
      {ae, SZ, false},
      {AE, OE, false},
      {AE, ae, true},
      {UE, ue, true},
      {AE, "A e", false},  // the second letter is not looked for behind blanks
      {AE "e", "Ae", false},
      {AE "e", "Aee", true},
      {AE, "A", false},
      {"a\tb", "ab", false},  // a tab is no blank here
      {"Elfe", "Zwerg", false},
  };
  // Each pair is checked both ways round, as the result must not depend on which side holds the
  // umlaut or the blanks.
  for (const PairCase& c : cases) {
    EXPECT_EQ(IsEqual(c.a, c.b), c.expected) << c.a << " / " << c.b;
    EXPECT_EQ(IsEqual(c.b, c.a), c.expected) << c.b << " / " << c.a;
    // A view ends where it says, though letters follow it in its buffer.
    const std::string followed = std::string(c.a) + "ex";
    EXPECT_EQ(IsEqual(std::string_view(followed).substr(0, followed.size() - 2), c.b), c.expected)
        << c.a << " / " << c.b;
  }
  EXPECT_TRUE(IsEqual(std::string("Gro" SZ), "GROSS"));
  // A view stops at a NUL as a text does, and a long one is compared whole.
  EXPECT_TRUE(IsEqual(std::string_view("ab\0c", 4), "AB"));
  const std::string longName(400, 'a');
  EXPECT_TRUE(IsEqual(std::string_view(longName), std::string(400, 'A').c_str()));
  // One letter short at the very end, so a comparison that stopped early would wrongly find the
  // two equal.
  EXPECT_FALSE(IsEqual(std::string_view(longName), std::string(399, 'a').c_str()));
}

// A name against a name of plain letters, as the lookup tables of values hold them.
TEST(EqualityKey, IsTheSameExactlyWhenIsEqualMatchesAPlainName)
{
  // The right-hand names hold no blanks and no umlauts. The agreement needs that: "A e" shares the
  // key of "Ae", though IsEqual tells it apart from an umlaut.
  const PairCase cases[] = {
      {"Zauber buch", "Zauberbuch", true}, {"ZAUBER~BUCH", "zauberbuch", true}, {AE "rger", "Aerger", true},
      {"aerger", "AErger", true},         {"Stra" SZ "e", "strasse", true},    {"Stra" SZ "e", "Strase", false},
      {"K" OE "nig", "Koenig", true},     {UE, "UE", true},                    {AE, "A", false},
      {"A e", "Ae", true},                {"a\tb", "ab", false},              {"Verr" ae "ter", "Verraeter", true},
      {"", "", true},                     {"Elfe", "Elf", false},
  };
  for (const PairCase& c : cases) {
    EXPECT_EQ(IsEqual(c.a, c.b), c.expected) << c.a << " / " << c.b;
    EXPECT_EQ(EqualityKey(c.a) == EqualityKey(c.b), c.expected) << c.a << " / " << c.b;
  }
  // Names that are equal have one key whatever their letters; IsEqual stops at a NUL, so does the key.
  EXPECT_EQ(EqualityKey(AE "rger"), EqualityKey(ae "rger"));
  EXPECT_EQ(EqualityKey("Gro" SZ), "gross");
  EXPECT_EQ(EqualityKey(std::string("ab\0c", 4)), "ab");
}

struct FoldCase {
  std::string text, flattened, deumlauted;
};

// Both helpers lower the case and spell out umlauts, but only Flatten drops blanks, tabs and ~.
// DeUmlaut also moves @ by 32 to the backquote, while [ just behind Z stays as it is.
TEST(Flatten, AndDeUmlautTable)
{
  const FoldCase cases[] = {
      {"Gro" SZ " " AE "rger~X", "grossaergerx", "gross aerger~x"},
      {OE "l\t" UE "ber", "oelueber", "oel\tueber"},
      {"@Hi[]", "@hi[]", "`hi[]"},
      {"", "", ""},
      {"\xC9t\xE9", "\xC9t\xE9", "\xC9t\xE9"},  // other bytes from 0x80 keep their case
  };
  for (const FoldCase& c : cases) {
    EXPECT_EQ(Flatten(c.text), c.flattened) << c.text;
    EXPECT_EQ(DeUmlaut(c.text), c.deumlauted) << c.text;
  }
}

TEST(Flatten, HandlesLongTextsOfUmlauts)
{
  const std::string umlauts(1000, '\xE4');
  std::string expected;
  for (int i = 0; i < 1000; ++i) expected += "ae";
  EXPECT_EQ(Flatten(umlauts + " X"), expected + "x");
}

// The limit counts characters read, not written: 250 letters and one sharp s give 252 characters,
// and 251 umlauts give 502.
TEST(DeUmlaut, UsesTheFirst251Characters)
{
  const std::string text = std::string(250, 'A') + std::string(50, '\xDF');
  EXPECT_EQ(DeUmlaut(text), std::string(250, 'a') + "ss");
  EXPECT_EQ(DeUmlaut(std::string(300, '\xFC')).size(), 502u);
}

struct TextCase {
  std::string text, expected;
};

// With true, the quotes go and a run of blanks and tabs between them becomes a single ~. Text
// outside quotes keeps its blanks, so an empty pair of quotes leaves the two blanks around it
// standing.
TEST(Escape, QuotedPartsBecomeOneWord)
{
  const TextCase cases[] = {
      {"say \"hello  world\"", "say hello~world"},
      {"say \"hello \t world", "say hello~world"},  // unclosed: up to the end
      {"a \"b c\" d \"e  f\"", "a b~c d e~f"},
      {"x \"\" y", "x  y"},
      {"no quotes  here", "no quotes  here"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(Escape(c.text, true), c.expected) << c.text;
}

// With false, a backslash is put before each backslash and each quote, so the two characters \"
// become four. DeEscape must give back the text it started from.
TEST(Escape, BackslashesAndQuotesRoundTripThroughDeEscape)
{
  const TextCase cases[] = {
      {"plain", "plain"},
      {"a\\b", "a\\\\b"},
      {"say \"hi\"", "say \\\"hi\\\""},
      {"\\\"", "\\\\\\\""},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(Escape(c.text, false), c.expected) << c.text;
    EXPECT_EQ(DeEscape(c.expected), c.text) << c.expected;
  }
}

// A backslash is dropped and the character behind it kept as it is: \n written as two characters
// gives the letter n, not a line break. A backslash at the end has nothing to keep and vanishes.
TEST(DeEscape, Table)
{
  const TextCase cases[] = {
      {"a\\nb", "anb"},
      {"\\\\", "\\"},
      {"end\\", "end"},
      {"", ""},
  };
  for (const TextCase& c : cases) EXPECT_EQ(DeEscape(c.text), c.expected) << c.text;
}

struct IdentifierCase {
  std::string text;
  bool dollar;
  bool expected;
};

// With dollar set, the text must start with $ and have a name behind it, so "$" alone fails.
// Without it, a $ is refused.
TEST(IsIdentifier, Table)
{
  const IdentifierCase cases[] = {
      {"", false, false},
      {"", true, false},
      {"$", true, false},
      {"$x1", true, true},
      {"x1", true, false},
      {"$x1", false, false},
      {"x1", false, true},
      {"1x", false, false},
      {"_x", false, true},
      {"~a", false, true},
      {AE "rger" SZ, false, true},
      {"a@b", false, false},
      {"a b", false, false},
      {"\xC9t\xE9", false, true},  // the letters of Latin-1, whatever the locale
      {"\xD7x", false, false},      // the multiplication sign is none
  };
  for (const IdentifierCase& c : cases)
    EXPECT_EQ(IsIdentifier(c.text, c.dollar), c.expected) << c.text << " " << c.dollar;
}

// A line counts when its first characters other than blanks and tabs are //, and the next such
// character is #.
TEST(IsMetaCommand, Table)
{
  const std::pair<std::string, bool> cases[] = {
      {"\t// #if", true},
      {"//#end", true},
      {"  //\t\t#", true},
      {"//", false},
      {"/ #", false},
      {"//x #", false},
      {"#if", false},
      {"", false},
  };
  for (const auto& [line, expected] : cases) EXPECT_EQ(IsMetaCommand(line), expected) << line;
}

struct WrapCase {
  std::string text;
  unsigned int n;
  std::string line, rest;
};

// Wrap returns one line of at most n characters and moves the view on to the rest, without the
// blanks at the break. A width of 0 still takes one character, so a loop over the text comes to an
// end.
TEST(Wrap, Table)
{
  // In "abc,de fghijkl" the line ends behind the comma at 4, although the blank at 6 would fit as
  // well. In "ab, cdef ghij klm" a blank follows the comma, and the last blank that fits, at 8,
  // decides.
  const WrapCase cases[] = {
      {"alpha beta gamma", 10, "alpha beta", "gamma"},
      {"abcdefghijklmno", 10, "abcdefghij", "klmno"},
      {"abc,de fghijkl", 10, "abc,", "de fghijkl"},
      {"ab, cdef ghij klm", 10, "ab, cdef", "ghij klm"},
      {"short", 10, "short", ""},
      {"0123456789", 10, "0123456789", ""},
      {"0123456789   \t ", 10, "0123456789", ""},
      {"alpha\tbeta gamma", 6, "alpha", "beta gamma"},
      {"abc", 0, "a", "bc"},
  };
  for (const WrapCase& c : cases) {
    std::string_view text = c.text;
    EXPECT_EQ(Wrap(text, c.n), c.line) << c.text;
    EXPECT_EQ(text, c.rest) << c.text;
  }
}

struct ListWrapCase {
  std::string text;
  std::vector<CListSpan> lists;
  unsigned int n;
  std::string line, rest;
};

// Inside a list a line ends only after the ", " between two entries; the
// words around it still end at their blanks.
TEST(Wrap, ListsAmongWords)
{
  // A span gives the start of a list and the position behind its end. In the first case the list
  // covers 5 to 28; a width of 24 would reach the blank at 21, but that lies inside an entry, so
  // the line ends behind the comma at 15.
  const ListWrapCase cases[] = {
      {"hat: 2 Schwert, 19253 Silber", {{5, 28}}, 24, "hat: 2 Schwert,", "19253 Silber"},
      {"hat: 19253 Silber", {{5, 17}}, 12, "hat:", "19253 Silber"},
      {"Talente: Handeln 2[90]; Ein Haendler", {{9, 22}}, 20, "Talente:", "Handeln 2[90]; Ein Haendler"},
      {"Talente: Handeln 2[90]; Ein Haendler", {{9, 22}}, 30, "Talente: Handeln 2[90]; Ein", "Haendler"},
      {"a, b, Talente: x 1", {{15, 18}}, 17, "a, b, Talente:", "x 1"},
      // An entry longer than a line is cut at its blanks.
      {"Ein sehr langer Name", {{0, 20}}, 12, "Ein sehr", "langer Name"},
      // Without lists the blanks decide.
      {"hat: 19253 Silber", {}, 12, "hat: 19253", "Silber"},
  };
  for (const ListWrapCase& c : cases) {
    std::string_view text = c.text;
    EXPECT_EQ(Wrap(text, c.n, c.lists, 0), c.line) << c.text;
    EXPECT_EQ(text, c.rest) << c.text;
  }
}

// The lists stand in the whole text: a rest that starts inside it finds them.
TEST(Wrap, ListsOfARestStandInTheWholeText)
{
  const std::string whole = "Bote, hat: 7 Holz, 19253 Silber";
  // The last argument of Wrap is where the rest starts in the whole text. With 6, the list starts
  // at 5 in the rest; with 0 it would seem to start at 11, and the blank behind the 7 would count
  // as one between words.
  const std::vector<CListSpan> lists = {{11, whole.size()}};
  std::string_view rest = std::string_view(whole).substr(6);
  EXPECT_EQ(Wrap(rest, 11, lists, 6), "hat:");
  EXPECT_EQ(rest, "7 Holz, 19253 Silber");
}

TEST(Wrap, RepeatedCallsNeverExceedTheWidth)
{
  // The last word has 24 characters, twice the width, so it can only be cut inside.
  std::string_view text = "Die Einheit hat 1234 Silber, 5 Pferde, 3 Wagen und einen sehr langen Namenszusatz_ohne_Blanks";
  std::vector<std::string> lines;
  while (!text.empty()) lines.push_back(Wrap(text, 12));
  for (const std::string& line : lines) EXPECT_LE(line.size(), 12u) << line;
  EXPECT_EQ(lines.front(), "Die Einheit");
}

struct SplitCase {
  std::string text, separators, quotes;
  char escape;
  std::vector<std::string> words;
};

// A run of separators gives no empty word, but an empty pair of quotes does. An escaped quote does
// not close the word and stays in it together with its backslash.
TEST(Split, Table)
{
  const SplitCase cases[] = {
      {"a  b\tc", " \t", "", 0, {"a", "b", "c"}},
      {"  ", " ", "", 0, {}},
      {"-o \"my file\" x", " ", "\"", 0, {"-o", "my file", "x"}},
      {"'' x", " ", "'\"", 0, {"", "x"}},
      {"\"a\\\"b\" c", " ", "\"", '\\', {"a\\\"b", "c"}},
      {"\"open end", " ", "\"", 0, {"open end"}},
      {"\"esc\\", " ", "\"", '\\', {"esc\\"}},
      {"x\"y z", " ", "\"", 0, {"x\"y", "z"}},  // a quote inside a word is a character
  };
  for (const SplitCase& c : cases) {
    // The word already there must survive, as split appends to the vector.
    std::vector<std::string> out = {"kept"};
    split(out, c.text, c.separators, c.quotes, c.escape);
    std::vector<std::string> expected = {"kept"};
    expected.insert(expected.end(), c.words.begin(), c.words.end());
    EXPECT_EQ(out, expected) << c.text;
  }
}

TEST(ToString, Table)
{
  EXPECT_EQ(ToString(0), "0");
  EXPECT_EQ(ToString(-42), "-42");
  EXPECT_EQ(ToStringS(0), "+0");
  EXPECT_EQ(ToStringS(7), "+7");
  EXPECT_EQ(ToStringS(-3), "-3");
  // Twelve digits are asked for and eight come out.
  EXPECT_EQ(ToString(0.25, 12), "0.25000000");
  // 2.5 lies exactly between 2 and 3 and goes to the even digit. 1.005 has no exact binary form
  // and is stored slightly below, so the next case gives -1.00.
  EXPECT_EQ(ToString(2.5, 0), "2");
  EXPECT_EQ(ToString(-1.005, 2), "-1.00");
  EXPECT_EQ(ToString(1234.5678, 2), "1234.57");
}

TEST(FileExists, ReadableFilesOnly)
{
  // The test's own source serves as the readable file, so it must be reachable at run time under
  // the path the compiler recorded.
  EXPECT_TRUE(FileExists(__FILE__));
  EXPECT_FALSE(FileExists(std::string(__FILE__) + ".missing"));
  EXPECT_FALSE(FileExists(""));
}

TEST(GetAndReset, EmptiesTheStreamAndClearsItsState)
{
  std::ostringstream stream;
  stream << "abc";
  // A stream in a failed state ignores output, so the 12 written below arrives only if the state
  // was cleared along with the text.
  stream.setstate(std::ios::failbit);
  EXPECT_EQ(getAndReset(stream), "abc");
  EXPECT_TRUE(stream.good());
  stream << 12;
  EXPECT_EQ(getAndReset(stream), "12");
}

}  // namespace
