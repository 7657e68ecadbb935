/*
 * Pins down how CMetaCommand cuts script lines into tokens and how its Parse reads a single one.
 * The first group builds programs line by line, through the constructor and then AddScript, and
 * compares the token list with the parallel list of source lines. The second group works through a
 * fixture whose Read parses a one-token program and leaves the result in a cursor: text, value,
 * failure flag and, for variables, the place they live. Messages are recorded globally and
 * compared with file and line.
 */
#include "script/MetaCommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/AsciiText.h"
#include "support/ScriptRun.h"

namespace {

using Tokens = std::vector<std::string>;

std::unique_ptr<CMetaCommand> Program(const std::vector<std::string>& lines)
{
  auto program = std::make_unique<CMetaCommand>(lines[0], 1, false, false);
  for (std::size_t i = 1; i < lines.size(); ++i) program->AddScript(lines[i], static_cast<int>(i) + 1);
  return program;
}

TEST(MetaCommandTokens, SplitAtBlanksColonsAndCommentsOutsideQuotes)
{
  struct Case {
    std::vector<std::string> lines;
    Tokens tokens;
  };
  // A new source line puts a ':' before its tokens, even if it holds only a comment or nothing.
  // The ':' is left out after '{', before '{' and between '}' and else, so a block may spread over
  // several lines; one written before '{' is dropped as well. Inside quotes, blanks, ':' and ';'
  // are plain text, and an unclosed quote runs to the end of the line.
  const Case cases[] = {
      {{"a::b"}, {"a", ":", ":", "b"}},
      {{"'x y':z"}, {"'x y'", ":", "z"}},
      {{"  a \t b  "}, {"a", "b"}},
      {{"'it\\'s a b' c"}, {"'it\\'s a b'", "c"}},
      {{"x 'offen: ; bis zum Ende"}, {"x", "'offen: ; bis zum Ende"}},
      {{"a'b c'd e"}, {"a'b c'd", "e"}},
      {{"x ; Kommentar: y"}, {"x"}},
      {{"x;y"}, {"x"}},
      {{"a : b"}, {"a", ":", "b"}},
      {{"a", "; nur Kommentar"}, {"a", ":"}},
      {{"a", "b"}, {"a", ":", "b"}},
      {{"}", "else", "{"}, {"}", "else", "{"}},
      {{"}", "#else", "{"}, {"}", "#else", "{"}},
      {{"a:{"}, {"a", "{"}},
      {{"x {", "a"}, {"x", "{", "a"}},
      {{"a", ""}, {"a", ":"}},
  };
  for (const Case& c : cases) {
    const auto program = Program(c.lines);
    EXPECT_EQ(program->m_coTokens, c.tokens) << c.lines[0];
    EXPECT_EQ(program->m_coTokens.size(), program->m_cnLines.size()) << c.lines[0];
  }
}

TEST(MetaCommandTokens, KeepTheirSourceLinesAndBraceBalance)
{
  CMetaCommand program("#proc P {", 3, false, false);
  // The result is the opening minus the closing braces of the added line alone: one '{' gives 1,
  // "} }" gives -2, and the '{' from the constructor is not counted in.
  EXPECT_EQ(program.AddScript("#if 1 { x", 4), 1);
  EXPECT_EQ(program.AddScript("} }", 5), -2);
  EXPECT_EQ(program.AddScript("; nichts", 6), 0);
  EXPECT_EQ(program.m_coTokens, (Tokens{"#proc", "P", "{", "#if", "1", "{", "x", "}", "}", ":"}));
  // The ':' that the comment line brings carries that line's own number, 6, not the 5 of the token
  // before it.
  EXPECT_EQ(program.m_cnLines, (std::vector<int>{3, 3, 3, 4, 4, 4, 4, 5, 5, 6}));
}

TEST(MetaCommandTokens, InplaceExpansionOnlyForSourcesWithIt)
{
  EXPECT_FALSE(Program({"a $x", "b ; $x"})->m_bInplace);
  // The "$(" counts even though it stands in a comment that yields no token, and even when a later
  // line brings it.
  EXPECT_TRUE(Program({"a", "b ; $(1)"})->m_bInplace);
}

TEST(MetaCommandTokens, AsStringEndsEveryTokenWithABlank)
{
  EXPECT_EQ(Program({"// #after 3 { x }"})->AsString(), "// #after 3 { x } ");
}

TEST(MetaCommandTokens, EveryKeywordHasItsCaseNumber)
{
  CMetaCommand program("x", 1, false, false);
  ASSERT_EQ(g_cnMetaTokens.size(), 28u);
  EXPECT_EQ(g_cnMetaTokens.at("#after"), 0);
  EXPECT_EQ(g_cnMetaTokens.at("#if"), 13);
  EXPECT_EQ(g_cnMetaTokens.at("#while"), 27);
  // The number is also the index into MetaTokens, so both tables must change together when a
  // keyword is added.
  for (const auto& [name, id] : g_cnMetaTokens) EXPECT_STREQ(MetaTokens[id].m_pcName, name.c_str());
}

// One token read from a program of that token.
class MetaCommandParse : public testing::Test {
protected:
  // Runs once per test, not per Read, so a test that reads twice clears the messages itself in
  // between.
  void SetUp() override { RecordScriptMessages(); }

  bool Read(const std::string& token, bool allowAssign = false, bool evaluate = true)
  {
    m_poProgram = std::make_unique<CMetaCommand>(token, 4, false, false);
    m_poProgram->m_sFile = "p.mc";
    m_oCursor = CMCI();
    return m_poProgram->Parse(m_oCursor, m_coLocals, m_oOut, allowAssign, evaluate);
  }

  std::unique_ptr<CMetaCommand> m_poProgram;
  CMCI m_oCursor;
  CVariableMap m_coLocals;
  CValArray m_oOut;
};

TEST_F(MetaCommandParse, PastTheEndGivesAnEmptyTextAgainAndAgain)
{
  EXPECT_FALSE(Read("x"));
  // The second round shows that a call past the end changes nothing more: the text is empty, but
  // token and line stay those of the last token read.
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(m_poProgram->Parse(m_oCursor, m_coLocals, m_oOut, true, true));
    EXPECT_EQ(m_oCursor.m_sText, "");
    EXPECT_EQ(m_oCursor.m_sToken, "x");
    EXPECT_EQ(m_oCursor.m_nLine, 4);
  }
}

TEST_F(MetaCommandParse, VariablesAreFoundDirectlyWithTheirPlace)
{
  const std::string names[] = {"$_a", "$~x", "$\xC4pfel", "$caf\xE9", "$a@b", "$x1"};
  for (const std::string& name : names) {
    m_coLocals[name] = CValue(5);
    EXPECT_FALSE(Read(name)) << AsciiText(name);
    // Addresses are compared, not values: the cursor must point at the map's own entry, not at a
    // copy.
    EXPECT_EQ(m_oCursor.m_poTarget, &m_coLocals[name]) << AsciiText(name);
    ASSERT_TRUE(m_oCursor.m_poRef) << AsciiText(name);
    EXPECT_EQ(&m_oCursor.m_poRef->Resolved(), &m_coLocals[name]);
    EXPECT_EQ(m_oCursor.m_sText, "5");
  }
  EXPECT_TRUE(g_placedMessages.empty());
}

TEST_F(MetaCommandParse, OtherTokensAreEvaluatedAndNameNoPlace)
{
  m_coLocals["$a"] = CValue(5);
  m_coLocals["$1"] = CValue(7);
  // A decoy: "$a-1" must be computed as 5-1 = 4, not looked up under its whole text, which would
  // give 99.
  m_coLocals["$a-1"] = CValue(99);
  struct Case {
    const char* token;
    const char* text;
  };
  const Case cases[] = {{"$a-1", "4"}, {"$1", "7"}, {"'x y'", "x y"}, {"Hallo", "Hallo"}, {"1+2", "3"}};
  for (const Case& c : cases) {
    EXPECT_FALSE(Read(c.token)) << c.token;
    EXPECT_EQ(m_oCursor.m_sText, c.text) << c.token;
    EXPECT_EQ(m_oCursor.m_poTarget, nullptr) << c.token;
  }
}

TEST_F(MetaCommandParse, StructureTokensAreNeverEvaluated)
{
  for (const char* token : {"//", "#if", "{", "}", "/x+1"}) {
    EXPECT_FALSE(Read(token));
    EXPECT_EQ(m_oCursor.m_sText, token);
    EXPECT_EQ(m_oCursor.m_oValue.m_enType, VT_NON);
  }
}

TEST_F(MetaCommandParse, ReferenceVariableRefersToItsTarget)
{
  CValue global(3);
  m_coLocals.emplace("$r", CValue(global, true));
  Read("$r");
  // The target is the local variable itself; only Resolved() follows the reference to the global,
  // whose text and type the cursor shows.
  EXPECT_EQ(m_oCursor.m_poTarget, &m_coLocals["$r"]);
  EXPECT_EQ(&m_oCursor.m_poRef->Resolved(), &global);
  EXPECT_EQ(m_oCursor.m_sText, "3");
  EXPECT_EQ(m_oCursor.m_oValue.m_enType, VT_INT);
}

TEST_F(MetaCommandParse, UnknownVariableIsReportedOnlyWhenEvaluated)
{
  Read("$nichtda");
  EXPECT_EQ(m_oCursor.m_sText, "$nichtda");
  EXPECT_TRUE(m_oCursor.m_bFailed);
  EXPECT_EQ(g_placedMessages, std::vector<std::string>{"p.mc(4) : FEHLER: Unbekannte Variable '$nichtda'!"});
  g_placedMessages.clear();
  // Without evaluation a missing variable is no failure: no message, no place.
  Read("$nichtda", false, false);
  EXPECT_EQ(m_oCursor.m_poTarget, nullptr);
  EXPECT_FALSE(m_oCursor.m_bFailed);
  EXPECT_TRUE(g_placedMessages.empty());
}

// An error value is no answer, whether a token computes it or a variable holds it.
TEST_F(MetaCommandParse, VariableHoldingAnErrorValueFails)
{
  CValue error;
  error.Error("kaputt");
  m_coLocals["$e"] = error;
  Read("$e");
  EXPECT_TRUE(m_oCursor.m_bFailed);
  EXPECT_EQ(g_placedMessages, std::vector<std::string>{"p.mc(4) : FEHLER: Ausdruck ungueltig '$e': kaputt"});
}

TEST_F(MetaCommandParse, AssignmentTakesEffectButIsReportedWhereNotAllowed)
{
  EXPECT_FALSE(Read("$x=5"));
  EXPECT_EQ(g_placedMessages,
            std::vector<std::string>{"p.mc(4) : FEHLER: Zuweisung in Anweisung oder Ausdruck verwendet!"});
  // The report does not undo the assignment: $x holds 5 although Read returned false.
  EXPECT_EQ(m_coLocals["$x"].m_nValue, 5);
  g_placedMessages.clear();
  EXPECT_TRUE(Read("$x=6", true));
  EXPECT_TRUE(g_placedMessages.empty());
  EXPECT_EQ(m_coLocals["$x"].m_nValue, 6);
}

TEST_F(MetaCommandParse, InvalidExpressionIsReportedAndMarksTheToken)
{
  // True does not mean success, as a failed expression returns it too; m_bFailed tells the
  // difference.
  EXPECT_TRUE(Read("1/0"));
  EXPECT_TRUE(m_oCursor.m_bFailed);
  EXPECT_EQ(g_placedMessages,
            std::vector<std::string>{"p.mc(4) : FEHLER: Ausdruck ungueltig '1/0': Division durch Null."});
}

TEST_F(MetaCommandParse, PlaceOfAPathWithoutEvaluation)
{
  CValue inner(VT_ARR);
  inner.SetAt(CValue(0), CValue(1));
  m_coLocals["$a"] = CValue(VT_ARR);
  m_coLocals["$a"].SetAt(CValue(0), inner);
  EXPECT_FALSE(Read("$a[0]", true, false));
  // The path is followed to the inner array's own place, though no value is read.
  EXPECT_EQ(m_oCursor.m_poTarget, &m_coLocals["$a"].GetAt(CValue(0)));
  ASSERT_TRUE(m_oCursor.m_poRef);
  EXPECT_EQ(&m_oCursor.m_poRef->Resolved(), m_oCursor.m_poTarget);
  EXPECT_EQ(m_oCursor.m_oValue.m_enType, VT_NON);
}

TEST_F(MetaCommandParse, PathThatCannotBeReadNamesNoPlace)
{
  m_coLocals["$a"] = CValue(VT_ARR);
  // Unlike in the test before, element 0 is the number 1 and not an array; read without
  // evaluation, the path then gives a message and a null target.
  m_coLocals["$a"].SetAt(CValue(0), CValue(1));
  EXPECT_FALSE(Read("$a[0]", true, false));
  EXPECT_EQ(m_oCursor.m_poTarget, nullptr);
  EXPECT_EQ(g_placedMessages,
            std::vector<std::string>{"p.mc(4) : FEHLER: Ausdruck ungueltig '$a[0]': Index oder Key ungueltig."});
}

}  // namespace
