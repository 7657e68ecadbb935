/*
 * Calls the built-in script functions through whole expressions and checks their results, error
 * texts and side effects. A table covers calls that need nothing but their arguments; separate
 * tests handle functions that read or change state, such as match variables, the current report
 * and region, the random sequence and names already in use. The last two tests work on the
 * function index itself: that it agrees with the table Funcs, and that a restricted row is refused
 * once the flag is set.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <ostream>
#include <utility>
#include <string>
#include <vector>

#include "foundation/Flags.h"
#include "foundation/RunState.h"
#include "script/CurrentObjects.h"
#include "script/Funcs.h"
#include "support/SmallWorld.h"

namespace {

int g_nCalls = 0;
// The bool is there only to make the registration of the counter run during static initialisation.
[[maybe_unused]] const bool kCallsKept = KeepRunState(g_nCalls);

// Stands in as a script function for the restricted test. Its result equals the counter, so both
// the value and the number of real calls can be checked.
CValue Count(CExpression*, std::vector<CValue>&)
{
  ++g_nCalls;
  return CValue(g_nCalls);
}

// Evaluates without strict mode and with inline expansion. The caller's map keeps variables that
// the call sets, which match needs.
int Evaluate(const char* text, CValue& result, CVariableMap& locals)
{
  int assigned = 0;
  return CExpression(text, "test.mc", 1).Evaluate(locals, text, &result, &assigned, false, true);
}

// For calls that need no variables: each starts with an empty map, so $nichts in the table has no
// value.
int Evaluate(const char* text, CValue& result)
{
  CVariableMap locals;
  return Evaluate(text, result, locals);
}

struct CCallCase {
  const char* m_pcCall;
  /// 0, or -1 when the text is an error value's message.
  int m_nCode;
  const char* m_pcText;
};

// GoogleTest finds this by argument lookup and prints the call for a failing row instead of the
// bytes of the struct.
void PrintTo(const CCallCase& call, std::ostream* out) { *out << call.m_pcCall; }

class BuiltInCall : public testing::TestWithParam<CCallCase> {};

TEST_P(BuiltInCall, GivesTheResultOrTheErrorText)
{
  CValue result;
  // The code is checked along with the text because an error message alone would look like an
  // ordinary string result.
  EXPECT_EQ(Evaluate(GetParam().m_pcCall, result), GetParam().m_nCode);
  EXPECT_EQ(result.AsString(false), GetParam().m_pcText);
}

// In substr a negative start counts from the end: -2 in 'abcdef' begins at e, and the length 5 is
// cut to the two characters left, while -9 is held at the beginning. In change every match is
// replaced: in 'a1b22' each digit d becomes <dd>, giving "a<11>b<22><22>". An empty pattern is an
// error, but one that matches nothing is not.
const CCallCase kCalls[] = {
    {"substr('abcdef',-2,5)", 0, "ef"},
    {"substr('abcdef',1,-1)", 0, "bcdef"},
    {"substr('abcdef',6,1)", 0, ""},
    {"substr('abcdef',-9,2)", 0, "ab"},
    {"substr('abcdef',2,-9)", 0, ""},
    {"before('a1b2','[0-9]')", 0, "a"},
    {"after('a1b2','[0-9]')", 0, "b2"},
    {"crop('a1b2','[0-9]+')", 0, "1"},
    {"before('abc','x')", 0, "abc"},
    {"after('abc','x')", 0, ""},
    {"crop('abc','x')", 0, ""},
    {"crop('abc','x*')", 0, ""},
    {"before('abc','(')", -1, "Fehlerhafter regulaerer Ausdruck fuer 'before(val,regx)'!"},
    {"after('abc','(')", -1, "Fehlerhafter regulaerer Ausdruck fuer 'after(val,regx)'!"},
    {"crop('abc','(')", -1, "Fehlerhafter regulaerer Ausdruck fuer 'crop(val,regx)'!"},
    {"change('abc','(','x')", -1, "Fehlerhafter regulaerer Ausdruck fuer 'change(val,regx,rep)'!"},
    {"before('abc','')", -1, "Leerer regulaerer Ausdruck fuer 'before(val,regx)'!"},
    {"after('abc','')", -1, "Leerer regulaerer Ausdruck fuer 'after(val,regx)'!"},
    {"crop('abc','')", -1, "Leerer regulaerer Ausdruck fuer 'crop(val,regx)'!"},
    {"change('abc','','x')", -1, "Leerer regulaerer Ausdruck fuer 'change(val,regx,rep)'!"},
    {"match('abc','')", -1, "Leerer regulaerer Ausdruck fuer 'match(val,regx)'!"},
    {"match('abc','(')", 0, "0"},
    {"match('ABC','(?i)b')", 0, "1"},
    {"match('ABC','b')", 0, "0"},
    {"change('a1b22','([0-9])','<$&$1>')", 0, "a<11>b<22><22>"},
    {"change('ab','b','[$`]')", 0, "a[a]"},
    {"itoan(21,36)", 0, "L"},
    {"itoan(-255,16)", 0, "-ff"},
    {"itoan(5,1)", -1, "Falsche Basis fuer 'itoan(val,base)'!"},
    {"itoan(5,37)", -1, "Falsche Basis fuer 'itoan(val,base)'!"},
    {"antoi(' -z',36)", 0, "-35"},
    {"antoi('12x',10)", 0, "12"},
    {"antoi('x',10)", 0, "0"},
    {"antoi('12',37)", -1, "Falsche Basis fuer 'antoi(val,base)'!"},
    {"not(0)", 0, "-1"},
    {"not(1)", 0, "-2"},
    {"and(6,3)", 0, "2"},
    {"or(6,3)", 0, "7"},
    {"xor(6,3)", 0, "5"},
    {"sign(-0.5)", 0, "-1"},
    {"sign(0)", 0, "0"},
    {"sign(7)", 0, "1"},
    {"abs(-2)", 0, "2.000"},
    {"ceil(1.2)", 0, "2"},
    {"floor(-1.2)", 0, "-2"},
    {"float(3)", 0, "3.000"},
    {"int(2.7)", 0, "2"},
    // A real cut down to the limit keeps the end of the int range on its side.
    {"int(exp(200))", 0, "2147483647"},
    {"sqrt(2.25)", 0, "1.500"},
    {"sqrt(-1)", -1, "Negativer Parameter fuer 'sqrt(val)'!"},
    {"exp(0)", 0, "1.000"},
    {"log(0)", -1, "Negativer Parameter fuer 'log(val)'!"},
    {"log(-1)", -1, "Negativer Parameter fuer 'log(val)'!"},
    {"log10(1000)", 0, "3.000"},
    {"log10(0)", -1, "Negativer Parameter fuer 'log10(val)'!"},
    {"typeof($nichts)", 0, "0"},
    {"typeof(1)", 0, "2"},
    {"typeof(1.5)", 0, "3"},
    {"typeof('a')", 0, "4"},
    {"typeof([1])", 0, "6"},
    {"isnothing($nichts)", 0, "1"},
    {"isnothing(0)", 0, "0"},
    {"length(2.5)", 0, "5"},
    {"length([1,2,3])", 0, "12"},
    {"length($nichts)", 0, "0"},
    {"tolower('AbC')", 0, "abc"},
    {"toupper('AbC')", 0, "ABC"},
    // Latin-1 on every machine: umlauts and accents have their case; ß, ÿ and
    // µ have no capital, × and ÷ are no letters.
    {"toupper('\xE4""bc \xF6\xFC\xE9\xFE \xDF\xFF\xB5 \xF7')", 0, "\xC4""BC \xD6\xDC\xC9\xDE \xDF\xFF\xB5 \xF7"},
    {"tolower('\xC4\xD6\xDC\xC9\xDE \xD7 AB')", 0, "\xE4\xF6\xFC\xE9\xFE \xD7 ab"},
    {"flatten('A b~C')", 0, "abc"},
    {"equals('M\xFCller','mueller')", 0, "1"},
    {"equals('Hans','Hanna')", 0, "0"},
    {"LocalUnit('1')", -1, "Falscher Parameter fuer 'localunit(idx)'!"},
    {"LocalUnit(0)", -1, "Index ausserhalb des gueltigen Bereichen fuer 'localunit(idx)'!"},
    {"xname('',0)", -1, "Fehlende Regelangabe fuer 'xname(rne,maxrep)'!"},
    {"xname('[a',0)", -1,
     "Fehler in Namensausdruck beim Aufruf von xname(rne,maxrep): Erwartete '|' oder ']' aber fand beides nicht!"},
    {"xname('Jean#Luc',1)", 0, "Jean Luc"},
    {"xname('\xC4rger',1)", 0, "\xC4rger"},
    {"xname('  ',1)", 0, ""},
};

// Makes a test of its own from each row, so one failing call does not hide the others.
INSTANTIATE_TEST_SUITE_P(Funcs, BuiltInCall, testing::ValuesIn(kCalls));

TEST(Funcs, MatchLeavesTheMatchAndItsGroupsInTheVariables)
{
  // Kept over all three matches, because the test also checks which variables a later match leaves
  // alone.
  CVariableMap locals;
  CValue result;
  ASSERT_EQ(Evaluate("match('abc123','([a-z]+)([0-9]+)')", result, locals), 0);
  EXPECT_EQ(result.m_nValue, 1);
  const std::pair<const char*, const char*> kept[] = {
      {"$&", "abc123"}, {"$`", ""}, {"$\xB4", ""}, {"$+", "123"}, {"$1", "abc"}, {"$2", "123"}};
  for (const auto& [name, text] : kept) EXPECT_EQ(locals[name].AsString(false), text) << name;

  // The second group is optional and takes no part here, so "$+" is the last group that did, "-",
  // and "$2" still holds 123 from the first match.
  ASSERT_EQ(Evaluate("match('xy-z','(-)(q)?')", result, locals), 0);
  EXPECT_EQ(locals["$`"].AsString(false), "xy");
  EXPECT_EQ(locals["$\xB4"].AsString(false), "z");
  EXPECT_EQ(locals["$+"].AsString(false), "-");
  EXPECT_EQ(locals["$1"].AsString(false), "-");
  EXPECT_EQ(locals["$2"].AsString(false), "123") << "a group the match does not report keeps its value";

  // Without a match the result is 0, and the whole text counts as what follows: "$&" is empty and
  // "$\xB4" holds "abc".
  ASSERT_EQ(Evaluate("match('abc','[0-9]')", result, locals), 0);
  EXPECT_EQ(result.m_nValue, 0);
  EXPECT_EQ(locals["$&"].AsString(false), "");
  EXPECT_EQ(locals["$\xB4"].AsString(false), "abc");
  EXPECT_EQ(locals["$+"].AsString(false), "");
}

class LocalUnits : public SmallWorld {};

TEST_F(LocalUnits, CountFromZeroInTheReportsUnitBase)
{
  CReport& report = NewReport();
  // Base 36 makes the conversion visible: 35 is written "z" and 36*36 = 1296 is written "100".
  report.m_nEBase = 36;
  CRegion& region = NewRegion(report, 0, 0);
  NewUnit(region, 35, 1);
  NewUnit(region, 36 * 36, 2);
  // LocalUnit takes no report or region as argument; it works on these two globals, so they must
  // be set before the calls.
  g_poCurrentReport = &report;
  g_poCurrentRegion = &region;
  // With two units the valid indexes are 0 and 1; -1 and 2 test both sides of the range.
  const std::pair<const char*, const char*> cases[] = {
      {"LocalUnit(0)", "z"},
      {"LocalUnit(1)", "100"},
      {"LocalUnit(-1)", "Index ausserhalb des gueltigen Bereichen fuer 'localunit(idx)'!"},
      {"LocalUnit(2)", "Index ausserhalb des gueltigen Bereichen fuer 'localunit(idx)'!"},
  };
  for (const auto& [call, text] : cases) {
    CValue result;
    Evaluate(call, result);
    EXPECT_EQ(result.AsString(false), text) << call;
  }
}

TEST(Funcs, XnameGivesNoNameTwiceAndTriesTenTimesForMaxrepZeroAndAThousandAtMost)
{
  CValue first;
  CValue second;
  // A fixed seed makes the draws the same on each run with the same library.
  std::srand(7);
  ASSERT_EQ(Evaluate("xname('[Anna|Bert]',10)", first), 0);
  ASSERT_EQ(Evaluate("xname('[Anna|Bert]',10)", second), 0);
  EXPECT_NE(first.AsString(false), second.AsString(false));

  // "[a]" draws twice per name; once "a" is in use every try is spent.
  const auto nextDrawAfter = [](const char* call) {
    // With the same seed each time, the number drawn after the call depends only on how many draws
    // the call used up. Two equal numbers therefore stand for equally many tries.
    std::srand(7);
    CValue result;
    Evaluate(call, result);
    EXPECT_EQ(result.AsString(false), "a") << call;
    return std::rand();
  };
  // Puts "a" in use, so that the calls compared below go through all their tries.
  nextDrawAfter("xname('[a]',1)");
  // Zero must cost as much as 10 tries, which is 20 draws; the next line rules out 9 tries with 18
  // draws.
  EXPECT_EQ(nextDrawAfter("xname('[a]',0)"), nextDrawAfter("xname('[a]',10)"));
  EXPECT_NE(nextDrawAfter("xname('[a]',0)"), nextDrawAfter("xname('[a]',9)"));
  // A huge maxrep is held at 1000 tries. The comparison with 999 then shows that the cap is not
  // lower.
  EXPECT_EQ(nextDrawAfter("xname('[a]',2000000000)"), nextDrawAfter("xname('[a]',1000)"));
  EXPECT_NE(nextDrawAfter("xname('[a]',1000)"), nextDrawAfter("xname('[a]',999)"));
}

TEST(Funcs, TimeCountsMillisecondsOfProcessorTime)
{
  CValue before;
  CValue after;
  Evaluate("time()", before);
  const std::clock_t start = std::clock();
  // Burns processor time for a twentieth of a second, 50 ms. Sleeping would not do, since
  // std::clock counts processor time and would hardly advance.
  while (std::clock() - start < CLOCKS_PER_SEC / 20) {}
  Evaluate("time()", after);
  EXPECT_GE(after.m_nValue - before.m_nValue, 50);
  // The wide upper bound allows for a slow machine but still rules out microseconds, which would
  // give about 50000.
  EXPECT_LT(after.m_nValue - before.m_nValue, 1000);
}

TEST(Funcs, TheIndexHoldsEveryRowByItsExactName)
{
  CExpression first("", "test.mc", 1);
  int rows = 0;
  // The table ends with a row whose name is null. Each name must lead back to its own row, so a
  // name used twice would fail for one of the two.
  for (const CExpression::FUNCTION* row = Funcs; row->m_pcName; ++row, ++rows)
    EXPECT_EQ(FindFunction(row->m_pcName), row) << row->m_pcName;
  // Equal sizes show that the index holds nothing beyond the rows of the table.
  EXPECT_EQ(g_cpoFunctionMap.size(), static_cast<std::size_t>(rows));
  EXPECT_EQ(FindFunction("LENGTH"), nullptr);
  EXPECT_EQ(FindFunction("length "), nullptr);
}

TEST(Funcs, ARestrictedRowIsRefusedUnderRestrictedMode)
{
  CExpression first("", "test.mc", 1);
  // Static because the index keeps a pointer to the row, which stays there after the test's locals
  // are gone.
  static CExpression::FUNCTION row{"zaehle", 0, true, Count};
  g_cpoFunctionMap[row.m_pcName] = &row;
  CValue result;
  EXPECT_EQ(Evaluate("zaehle()", result), 0);
  EXPECT_EQ(result.m_nValue, 1);
  // Switches restricted mode on; the same call passed just before without it.
  g_coFlags.insert(52);
  EXPECT_EQ(Evaluate("zaehle()", result), 14);
  EXPECT_EQ(result.AsString(false), "Gesperrte Funktion im Restricted-Modus.");
  // The wrong number of arguments is reported even in restricted mode, with code 6 and not 14, so
  // that check comes first.
  EXPECT_EQ(Evaluate("zaehle(1)", result), 6);
  // Still 1 from the first call: neither refused call reached the function.
  EXPECT_EQ(g_nCalls, 1);
}

}  // namespace
