/*
 * Runs the "#sort" statement on small script arrays and compares the resulting order and the
 * reported messages with what is expected. The fixture loads a set of comparison functions, puts
 * the elements into the global $liste, runs one statement as a meta line and reads $liste back, so
 * a test sees the array exactly as the sort left it. The comparison functions read that same
 * global by name, which is also how some of them can change it in the middle of a sort. The later
 * tests cover large inputs and the run-time limit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "script/Debugger.h"
#include "script/Expression.h"
#include "script/ScriptExceptions.h"
#include "support/ScriptRun.h"
#include "support/ValueBuilders.h"

namespace {

using Strings = std::vector<std::string>;

// Prefix of messages placed at the "#sort" statement itself; an error inside a loaded function
// carries a "<test>(line)" position instead.
const std::string kAt = "test.cr(7) : ";

const char* const kFunctions = R"(#func Groesser $n $i $j
{
  #return $liste[$i]>$liste[$j]
}
#func Kleiner $n $i $j
{
  #return $liste[$i]<$liste[$j]
}
#func Versetzt $n $i $j $d
{
  #return ($liste[$i]+$d)%5<($liste[$j]+$d)%5
}
#func Immer $n $i $j
{
  #return 1
}
#func Wechselnd $n $i $j
{
  #return ($i+$j)%2
}
#func Leeren $n $i $j
{
  $liste=[]
  #return 0
}
#func Wachsen $n $i $j
{
  $liste[5]=0
  #return 0
}
#func Ersetzen $n $i $j
{
  $liste=[3,2,1]
  #return 0
}
#proc Referenz
{
}
#func Fehler $n $i $j
{
  #return 1/0
}
)";

class Sorting : public testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(LoadScript(kFunctions)); }

  /// Sorts the global $liste of those elements with the statement; its elements afterwards.
  Strings Sorted(const std::vector<CValue>& elements, const std::string& statement)
  {
    // Set afresh for each statement, so no case starts from the order that an earlier one left.
    CExpression::m_coVars["$liste"] = Array(elements);
    m_oRun = RunMetaLine("// " + statement);
    return Lines(CExpression::m_coVars["$liste"]);
  }

  // Kept beside the returned elements so that a test can also check the text which the statement's
  // line put out.
  MetaLineRun m_oRun;
};

TEST_F(Sorting, OrdersTheArrayInPlace)
{
  struct Case {
    std::vector<CValue> elements;
    const char* statement;
    Strings sorted;
  };
  // Fehlt is defined nowhere, yet arrays of none or one element give no message: without a
  // comparison the function is not needed. In the last case the 2 after the name arrives as $d, so
  // 3 gets the key (3+2)%5=0, 4 gets 1 and 0 gets 2.
  const Case cases[] = {
      {{3, 1, 2}, "#sort $liste", {"1", "2", "3"}},
      // Every comparison involves a text: texts are compared.
      {{"b", "a", 10}, "#sort $liste", {"10", "a", "b"}},
      {{2.5, 1, -3, 2}, "#sort $liste", {"-3", "1", "2", "2.500"}},
      {{}, "#sort $liste Fehlt", {}},
      {{7}, "#sort $liste Fehlt", {"7"}},
      {{3, 1, 2, 5, 4}, "#sort $liste Groesser", {"5", "4", "3", "2", "1"}},
      {{3, 1, 2, 5, 4, 0}, "#sort $liste Kleiner", {"0", "1", "2", "3", "4", "5"}},
      // (x+2)%5 orders 3, 4, 0, 1, 2.
      {{0, 1, 2, 3, 4}, "#sort $liste Versetzt 2", {"3", "4", "0", "1", "2"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Sorted(c.elements, c.statement), c.sorted) << c.statement;
    EXPECT_TRUE(g_placedMessages.empty()) << c.statement;
  }
}

TEST_F(Sorting, InconsistentFunctionsEndWithAPermutation)
{
  // Immer claims "less" for both orders of a pair, and Wechselnd looks only at the indices, so no
  // particular order can be expected. The elements are sorted again here before comparing; the
  // doubled 3 and 5 would reveal an element lost or copied.
  const std::vector<CValue> elements{5, 3, 8, 1, 9, 2, 7, 4, 6, 0, 5, 3};
  for (const char* statement : {"#sort $liste Immer", "#sort $liste Wechselnd"}) {
    Strings sorted = Sorted(elements, statement);
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (Strings{"0", "1", "2", "3", "3", "4", "5", "5", "6", "7", "8", "9"})) << statement;
    EXPECT_TRUE(g_placedMessages.empty());
  }
}

TEST_F(Sorting, RefusesWhatIsNoArray)
{
  CExpression::m_coVars["$dict"] = CValue(VT_DIC);
  CExpression::m_coVars["$zahl"] = CValue(4);
  const std::string refused = kAt + "#sort <array> <lessfunc> unterstuetzt nur Arrays!";
  // A dictionary, a number, a variable not set here and a literal are refused with one and the
  // same message.
  for (const char* statement : {"#sort $dict : x", "#sort $zahl : x", "#sort $nix : x", "#sort 5 : x"}) {
    RunMetaLine(std::string("// ") + statement);
    EXPECT_EQ(g_placedMessages, Strings{refused}) << statement;
  }
  // With no operand at all the statement gives no message, and the text after the colon is put
  // out.
  EXPECT_EQ(RunMetaLine("// #sort : x").lines, Strings{"x "});
  EXPECT_TRUE(g_placedMessages.empty());
}

TEST_F(Sorting, MissingFunctionStopsAtTheFirstComparison)
{
  // Referenz exists, but as a "#proc", so it counts as not found just like Fehlt. Three elements
  // would take more than one comparison; the single message shows that the sort ended at the
  // first.
  for (const char* name : {"Fehlt", "Referenz"}) {
    EXPECT_EQ(Sorted({2, 1, 3}, std::string("#sort $liste ") + name), (Strings{"2", "1", "3"}));
    EXPECT_EQ(g_placedMessages, Strings{kAt + "FEHLER: Die kleiner-als-Funktion '#func " + name +
                                        " $arrayname $i1 $i2' fuer #sort <array> <lessfunc> wurde nicht gefunden!"});
  }
}

// An error is no answer and names no function: nothing more is sorted.
TEST_F(Sorting, ErrorsStopTheSort)
{
  const std::string answer = kAt + "FEHLER: Die kleiner-als-Funktion 'Fehler' fuer #sort <array> <lessfunc> lieferte "
                                   "einen Fehler statt einer Antwort, das Sortieren wird abgebrochen!";
  EXPECT_EQ(Sorted({2, 1, 3}, "#sort $liste Fehler"), (Strings{"2", "1", "3"}));
  // Two messages for one failure: the cause at its line inside the function, then the abort at the
  // "#sort" statement.
  EXPECT_EQ(g_placedMessages,
            (Strings{"<test>(41) : FEHLER: Ausdruck ungueltig '1/0': Division durch Null.", answer}));
  const std::string division = kAt + "FEHLER: Ausdruck ungueltig '1/0': Division durch Null.";
  // Here the statement's own operands fail, before any function is asked, so only the cause is
  // reported. The array keeps its order and the text after the colon still appears.
  const std::pair<const char*, std::string> failed[] = {
      {"#sort $liste $nix : NACH", kAt + "FEHLER: Unbekannte Variable '$nix'!"},
      {"#sort $liste 1/0 : NACH", division},
      {"#sort $liste Versetzt 1/0 : NACH", division},
  };
  for (const auto& [statement, message] : failed) {
    EXPECT_EQ(Sorted({2, 1, 3}, statement), (Strings{"2", "1", "3"})) << statement;
    EXPECT_EQ(m_oRun.lines, Strings{"NACH "}) << statement;
    EXPECT_EQ(g_placedMessages, Strings{message}) << statement;
  }
}

TEST_F(Sorting, FunctionThatChangesTheArrayStopsTheSort)
{
  struct Case {
    const char* name;
    Strings after;
  };
  // The expected elements are what the function left behind, unsorted: Wachsen writes index 5 of a
  // five-element array, which appends a sixth element, 0, to the untouched 4, 1, 3, 2, 5.
  const Case cases[] = {
      {"Leeren", {}},
      {"Wachsen", {"4", "1", "3", "2", "5", "0"}},
      {"Ersetzen", {"3", "2", "1"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Sorted({4, 1, 3, 2, 5}, std::string("#sort $liste ") + c.name), c.after) << c.name;
    EXPECT_EQ(g_placedMessages,
              Strings{kAt + "FEHLER: Die kleiner-als-Funktion '" + c.name +
                      "' hat das Array von #sort <array> <lessfunc> veraendert, das Sortieren wird abgebrochen!"});
  }
}

// An arithmetic series: (3, 10, -1) gives 10, 9, 8, and a step of 0 repeats the first number.
std::vector<CValue> Numbers(int count, int first, int step)
{
  std::vector<CValue> numbers;
  for (int i = 0; i < count; ++i) numbers.emplace_back(first + i * step);
  return numbers;
}

// Compares as numbers, since as texts "10" would come before "9". Equal neighbours pass, and so
// does an empty list, which is why callers check the size too.
bool Ascending(const Strings& texts)
{
  for (std::size_t i = 1; i < texts.size(); ++i) {
    if (std::stoi(texts[i - 1]) > std::stoi(texts[i])) return false;
  }
  return true;
}

TEST_F(Sorting, LargeArraysInAnyOrder)
{
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "a matter of the plain build's speed";
#endif
  constexpr int kCount = 100000;
  // Ascending, descending and all equal are the inputs on which a naive quicksort turns quadratic,
  // about 10^10 steps at this size. No time is asserted; such a sort would show as a very long
  // run.
  for (const auto& [first, step] : {std::pair{0, 1}, std::pair{kCount, -1}, std::pair{7, 0}}) {
    const Strings sorted = Sorted(Numbers(kCount, first, step), "#sort $liste");
    EXPECT_EQ(sorted.size(), static_cast<std::size_t>(kCount));
    EXPECT_TRUE(Ascending(sorted)) << first << " " << step;
  }
}

// Each comparison looks at the clock, as a statement does.
TEST_F(Sorting, ComparisonsLookAtTheClock)
{
  g_nLimitRuntime = 1;
  // The start lies ten seconds back, so the limit has already passed when the first comparison is
  // made.
  g_nStartTime = std::time(nullptr) - 10;
  EXPECT_THROW(Sorted(Numbers(1000, 1000, -1), "#sort $liste"), CTimeoutException);
}

TEST_F(Sorting, ThousandElementsWithAFunction)
{
  const Strings sorted = Sorted(Numbers(1000, 1000, -1), "#sort $liste Kleiner");
  EXPECT_EQ(sorted.size(), 1000u);
  EXPECT_TRUE(Ascending(sorted));
  EXPECT_EQ(sorted.front(), "1");
}

}  // namespace
