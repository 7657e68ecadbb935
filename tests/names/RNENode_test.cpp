/*
 * Tests name rules from text to finished name: rules are parsed, kept by name in a pool, drawn at
 * random and read from files. Two helpers parse a text directly, one returning a drawn value and
 * the other the parser's message; pool and file tests then draw through `$name` references. The
 * pool is static, so a rule added by one test stays for later ones in the same process, and a test
 * that expects `-` relies on that name being undefined. Draws come from `std::rand`, so a seed
 * fixes the outcome.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <regex>
#include <string>

#include "foundation/Message.h"
#include "names/RNENode.h"
#include "support/MessageRecorder.h"
#include "support/TempDir.h"

namespace {

/// One value of the rule text.
std::string Generate(const std::string& text)
{
  // Blank text parses to a null rule, not an error, hence the `<null>` marker. The owner frees the
  // rule even when drawing throws.
  const std::unique_ptr<CRNENode> rule(CRNENode::CreateFromString(text));
  return rule ? rule->GenAVal() : "<null>";
}

/// The parser's message for the text, empty when it parses.
std::string SyntaxError(const std::string& text)
{
  // Blank text also counts as parsing here, since deleting null does nothing.
  try {
    delete CRNENode::CreateFromString(text);
  } catch (const CRNEException& error) {
    return error.m_sMessage;
  }
  return "";
}

struct CRuleCase {
  const char* m_pcText;
  /// A pattern for every value of the rule.
  const char* m_pcValues;
};

// GoogleTest finds this overload by argument lookup and names a case by its rule text instead of
// dumping the struct's bytes.
void PrintTo(const CRuleCase& rule, std::ostream* out) { *out << rule.m_pcText; }

class RuleValue : public testing::TestWithParam<CRuleCase> {};

TEST_P(RuleValue, EveryDrawFitsTheRule)
{
  // The parameterised cases use this rule; adding it again for each case just replaces it.
  CRNENode::AddToPool("Silbe", "[ka|ri|to]");
  const std::regex values(GetParam().m_pcValues);
  // Forty fixed seeds vary the draws yet keep a failure repeatable. `regex_match` must cover the
  // whole value, so stray text at either end fails too.
  for (unsigned seed = 1; seed <= 40; ++seed) {
    std::srand(seed);
    const std::string value = Generate(GetParam().m_pcText);
    EXPECT_TRUE(std::regex_match(value, values)) << GetParam().m_pcText << " gave " << value;
  }
}

// A lone number after a selection is its upper bound, with 0 as the lower: `[a]3` gives zero to
// three letters, `[a]2:4` two to four. Outside brackets a space ends the rule, so `Hans Peter`
// yields `Hans`, while `#` puts a space into the name. An undefined reference yields `-`.
const CRuleCase kRules[] = {
    {"$Silbe", "ka|ri|to"},
    {"($Silbe $Silbe [n|s])", "(ka|ri|to){2}[ns]"},
    {"[a]3", "a{0,3}"},
    {"[a]2:4", "a{2,4}"},
    {"[a]0", ""},
    {"[]0", ""},
    {"[ a| b]", "a|b"},
    {"[a|b|]", "a|b"},
    {"(a b)", "ab"},
    {"Hans Peter", "Hans"},
    {"Hans#Peter", "Hans Peter"},
    {"(Hans#Peter)", "Hans Peter"},
    {"O'Neil", "O'Neil"},
    {"Jean#Luc", "Jean Luc"},
    {"(Ren\xE9#$nie)", "Ren\xE9 -"},
    {"\xC4rger", "\xC4rger"},
    {"[\xD6l|\xC9t\xE9]", "\xD6l|\xC9t\xE9"},
    {"$", "-"},
    {"   ", "<null>"},
};

INSTANTIATE_TEST_SUITE_P(NameRules, RuleValue, testing::ValuesIn(kRules));

TEST(NameRules, SyntaxErrorsGiveTheParsersMessages)
{
  const std::string noName = "Weder Namenszeichen, noch '#' gefunden!";
  const std::string noBar = "Erwartete '|' oder ']' aber fand beides nicht!";
  const std::pair<std::string, std::string> cases[] = {
      {"(a )", noName}, {"[a ]", noBar},  {"%", noName},     {"[|a]", noName}, {"(a", noName},
      {"( ", noName},   {"[", noBar},     {"[a", noBar},     {"[a|", noBar},   {"[a|b", noBar},
      {"[]", noName},   {"[]2", noName},  {"[a]3:2", noBar}, {"[a]2:", noBar}, {std::string(65, '('), "Klammern zu tief verschachtelt!"},
  };
  for (const auto& [text, message] : cases) EXPECT_EQ(SyntaxError(text), message) << text;
  // Sixty-four nested brackets are the deepest accepted; the table's last case fails with
  // sixty-five.
  EXPECT_EQ(SyntaxError(std::string(64, '[') + "a" + std::string(64, ']')), "");
}

TEST(NameRules, DrawsComeInTheOrderCountIndexAlternative)
{
  // A fixed seed: the count of the outer selection first, then per draw the
  // index and the inner selection's own count and index.
  std::srand(11);
  const int count = 1 + std::rand() % 2;
  std::string expected;
  for (int i = 0; i < count; ++i) {
    if (std::rand() % 2 == 0) {
      expected += "x";
    } else {
      // The inner selection draws a count even though it can only be one; skipping this call would
      // shift every later draw.
      std::rand();
      expected += std::rand() % 2 == 0 ? "y" : "z";
    }
  }
  // The next number of the sequence shows afterwards that generating used up exactly as many draws
  // as the model.
  const int after = std::rand();
  std::srand(11);
  EXPECT_EQ(Generate("[x|[y|z]]1:2"), expected);
  EXPECT_EQ(std::rand(), after);
}

TEST(NameRules, ARuleIsReplacedOnlyByOneThatParses)
{
  CRNENode::AddToPool("x", "erste");
  CRNENode::AddToPool("x", "zweite");
  EXPECT_EQ(Generate("$x"), "zweite");
  EXPECT_THROW(CRNENode::AddToPool("x", "[a"), CRNEException);
  // Blank text, which parses to null, is refused by the pool as well, and the earlier rule stays.
  EXPECT_THROW(CRNENode::AddToPool("x", "  "), CRNEException);
  EXPECT_EQ(Generate("$x"), "zweite");
}

TEST(NameRules, RecursionEndsWithAWayOutAndFailsWithout)
{
  // Each level ends with `a` or adds a `b` and refers to itself again, so every value is some `b`s
  // and a final `a`.
  CRNENode::AddToPool("r", "[a|(b$r)]");
  for (unsigned seed = 1; seed <= 20; ++seed) {
    std::srand(seed);
    EXPECT_TRUE(std::regex_match(Generate("$r"), std::regex("b*a")));
  }
  CRNENode::AddToPool("x", "$x");
  try {
    Generate("$x");
    ADD_FAILURE() << "no exception";
  } catch (const CRNEException& error) {
    EXPECT_EQ(error.m_sMessage, "Verweise auf Regeln zu tief verschachtelt!");
  }
  // The exception left the nesting at its limit; a leftover count would make this plain reference
  // fail.
  CRNENode::AddToPool("y", "a");
  EXPECT_EQ(Generate("$y"), "a") << "the depth count is back at 0";
}

/// The generator's message for the text, empty when it makes a name.
std::string GenerationError(const std::string& text)
{
  try {
    Generate(text);
  } catch (const CRNEException& error) {
    return error.m_sMessage;
  }
  return "";
}

TEST(NameRules, ANameEndsAtItsLengthAndItsDraws)
{
  // Each rule twice the one before: $r39 2^42 letters, $leer39 2^40 references.
  CRNENode::AddToPool("r0", "abcdefgh");
  CRNENode::AddToPool("leer0", "()");
  for (int i = 1; i < 40; ++i) {
    const std::string before = std::to_string(i - 1);
    CRNENode::AddToPool("r" + std::to_string(i), "($r" + before + " $r" + before + ")");
    CRNENode::AddToPool("leer" + std::to_string(i), "($leer" + before + " $leer" + before + ")");
  }
  const std::string tooLong = "Der Name wird laenger als 10000 Zeichen!";
  const std::string tooMany = "Mehr als 100000 Ziehungen und Verweise fuer einen Namen!";
  // `[[a]0]49999:49999` costs one outer count, 49999 picks and 49999 inner counts, 99999 in all;
  // one more round makes 100001 and passes the limit. The length limit spans nesting: 101 times
  // 100 letters is 10100.
  const std::pair<const char*, std::string> cases[] = {
      {"[a]10000:10000", ""},          {"[a]10001:10001", tooLong}, {"[[a]100:100]101:101", tooLong},
      {"$r39", tooLong},               {"[[a]0]49999:49999", ""},   {"[[a]0]50000:50000", tooMany},
      {"[$leer0]49999:49999", ""},     {"$leer39", tooMany},
  };
  for (const auto& [text, message] : cases) EXPECT_EQ(GenerationError(text), message) << text;
  // A draw's count and each pick are a draw, a reference one more; they are
  // counted per name, not over all of them.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(GenerationError("[[a]0]30000:30000"), "");
}

TEST(NameRules, TheRuleFileIsReadLineByLine)
{
  g_pfErrorFunc = RecordMessage;
  g_recordedMessages.clear();
  const TempDir dir;
  const std::string path = dir.Write("namen.txt",
                                     "; Kommentar\n"
                                     "\n"
                                     "$Vor = [Anna]\r\n"
                                     "  $Nach = (Ko#$Vor)\n"
                                     "$ Leer =\n"
                                     "$Vor = [\n"
                                     "$Spaet = $Vor\n"
                                     "$OhneGleich\n"
                                     "$Nie = x\n");
  CRNENode::ReadRules(path);
  EXPECT_EQ(Generate("$Nach"), "Ko Anna");
  EXPECT_EQ(Generate("$Spaet"), "Anna");
  EXPECT_EQ(Generate("$Nie"), "-");
  EXPECT_EQ(CRNENode::m_cpoRNEPool.count(" Leer"), 0U);
  const std::vector<std::string> expected = {
      path + "(5) : FEHLER: Fehlerhafter Namensausdruck (Weder Namenszeichen, noch '#' gefunden!)!\n\n",
      path + "(6) : FEHLER: Fehlerhafter Namensausdruck (Erwartete '|' oder ']' aber fand beides nicht!)!\n\n",
      path + "(8) : FEHLER: Erwarte '=' in Namensregel!\n\n",
  };
  EXPECT_EQ(g_recordedMessages, expected);
}

// A rule file as editors write it today, in UTF-8 without a mark, and one in
// Latin-1: both give the same rules, umlauts in names of rules too.
TEST(NameRules, TheRuleFileIsReadAsUtf8WhenItIsUtf8)
{
  g_pfErrorFunc = RecordMessage;
  g_recordedMessages.clear();
  const TempDir dir;
  // The literals are split before `ber` because `b` and `e` are hex digits and would extend the
  // escape.
  const std::pair<const char*, const char*> files[] = {
      {"utf8.txt", "$\xC3\x84hre = [Korn]\n$Feld = (\xC3\x9C""ber#$\xC3\x84hre)\n"},
      {"bom.txt", "\xEF\xBB\xBF$\xC3\x84hre = [Korn]\n$Feld = (\xC3\x9C""ber#$\xC3\x84hre)\n"},
      {"latin1.txt", "$\xC4hre = [Korn]\n$Feld = (\xDC""ber#$\xC4hre)\n"},
  };
  for (const auto& [name, text] : files) {
    // Emptying the pool keeps the previous file's rules from satisfying this one's check.
    CRNENode::m_cpoRNEPool.clear();
    CRNENode::ReadRules(dir.Write(name, text));
    EXPECT_EQ(Generate("$Feld"), "\xDC""ber Korn") << name;
  }
  EXPECT_TRUE(g_recordedMessages.empty());
}

TEST(NameRules, ARuleFileStopsAtALineWithoutDollar)
{
  g_pfErrorFunc = RecordMessage;
  g_recordedMessages.clear();
  const TempDir dir;
  const std::string path = dir.Write("namen.txt", "$a = eins\nb = zwei\n$c = drei\n");
  CRNENode::ReadRules(path);
  EXPECT_EQ(Generate("$a"), "eins");
  EXPECT_EQ(Generate("$c"), "-");
  // A file that cannot be opened is reported through the same error function, without a line
  // number, and nothing is thrown.
  CRNENode::ReadRules(dir.Path("fehlt.txt"));
  const std::vector<std::string> expected = {
      path + "(2) : FEHLER: Erwarte '$' zu Beginn eines Regelnamens!\n\n",
      "FEHLER: Konnte Regeldatei '" + dir.Path("fehlt.txt") + "' fuer Namensgenerator nicht oeffnen: No such file or directory!\n\n",
  };
  EXPECT_EQ(g_recordedMessages, expected);
}

}  // namespace
