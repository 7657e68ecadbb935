#include "script/ValuelessNames.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "script/Expression.h"
#include "support/ScriptRun.h"

namespace {

using Strings = std::vector<std::string>;

struct Case {
  const char* name;
  const char* script;
  Strings warnings;
};

std::string Warning(int line, const std::string& name)
{
  return "<test>(" + std::to_string(line) + ") : Warnung: Die Variable '" + name + "' bekommt nirgends einen Wert!";
}

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class ValuelessNames : public testing::TestWithParam<Case> {};

TEST_P(ValuelessNames, WarnsOfEachReadThatNoStatementGivesAValue)
{
  RecordScriptMessages();
  ASSERT_TRUE(LoadScript(GetParam().script));
  g_bareMessages.clear();
  const std::set<std::string> valueless = CheckValuelessNames({});
  EXPECT_EQ(g_bareMessages, GetParam().warnings);
  // The verdict names each name warned of.
  for (const std::string& warning : GetParam().warnings)
    EXPECT_EQ(valueless.count(warning.substr(warning.find('\'') + 1, warning.rfind('\'') - warning.find('\'') - 1)),
              1u)
        << warning;
}

const Case kCases[] = {
    {"Typo", "#proc OnUnit\n{\n  $mindest=unit.Anzahl*100\n  #if unit.Silber<$mindset { ARBEITE }\n}\n",
     {Warning(4, "$mindset")}},
    // Every statement that can give a name its value.
    {"EveryGiver",
     "#var $global\n"
     "#proc OnUnit $p &$r\n{\n"
     "  #var $v : #array $a : #dict $d\n"
     "  #input 'Wie viel?' $e\n"
     "  $x[1]=2 : ($y=5)+1\n"
     "  '; '+$global+$p+$r+$v+$a+$d+$e+$x+$y\n}\n",
     {}},
    // An argument of "#call" is read: a procedure's "&$" parameter writes
    // back only into a variable that exists.
    {"CallArgumentGivesNothing", "#proc Zaehle &$n\n{\n  $n=1\n}\n#proc OnInit\n{\n  #call Zaehle $z\n}\n",
     {Warning(7, "$z")}},
    // A target built at run time may give any name that its literal parts
    // allow: those are not judged, the others are.
    {"BuiltPrefix", "#proc OnUnit\n{\n  $soll_$(unit.Typ)=5\n  REKRUTIERE $soll_Menschen+$sol\n}\n",
     {Warning(4, "$sol")}},
    {"BuiltSuffix", "#proc OnInit\n{\n  $i=1\n  $v$($i)=2 : $$($i)x=3\n  $v1+$w+$ax+$x+$y\n}\n",
     {Warning(5, "$w"), Warning(5, "$y")}},
    {"BuiltWhole", "#proc OnInit\n{\n  $p='$ziel'\n  $($p)=7\n  $ziel+$irgendwas\n}\n", {}},
    {"BuiltIndirect", "#proc OnInit\n{\n  $n='w'\n  $$($n)=4\n  $w+$irgendwas\n}\n", {}},
    {"BuiltDeclared", "#proc OnInit\n{\n  $i=2\n  #array $liste$($i)\n  $liste2[0]+$list\n}\n",
     {Warning(5, "$list")}},
    // A built name that is read is made at run time too, and no target.
    {"BuiltRead", "#proc OnInit\n{\n  $i=2\n  $a$($i)\n  $a2\n}\n", {Warning(5, "$a2")}},
    // The program's own variables and those of match.
    {"ProgramsOwn", "#proc OnInit\n{\n  $PASSNUM+$EXECINLINE+$CURRENTMETA+$MINPASSES+$RETURN+$1+$&\n}\n", {}},
    // A comparison gives nothing; "$a=$b=3" assigns to $a only.
    {"Comparisons",
     "#proc OnInit\n{\n  #if $a==1 { x }\n  #if 1<=$b { x }\n  $c=$d=3\n}\n",
     {Warning(3, "$a"), Warning(4, "$b"), Warning(5, "$d")}},
    // Text in quotes names nothing; a name that an expansion continues is
    // made at run time, the names inside the expansion are read.
    {"QuotesAndExpansions", "#proc OnInit\n{\n  '; $nix'\n  $wert$($nr)\n}\n", {Warning(4, "$nr")}},
    // Each line that reads the name, once.
    {"OncePerLine", "#proc OnInit\n{\n  $q+$q\n  $q\n}\n", {Warning(3, "$q"), Warning(4, "$q")}},
};

INSTANTIATE_TEST_SUITE_P(Scripts, ValuelessNames, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// Reading the name fails its statement, with and without a condition; a
// variable declared without a value still compares as false.
TEST(ValuelessName, ReadFailsItsStatement)
{
  RecordScriptMessages();
  ASSERT_TRUE(LoadScript("#var $leer\n"
                         "#proc OnInit\n{\n"
                         "  #if 1<$mindset { a } else { b }\n"
                         "  '; Silber '+$mindset\n"
                         "  #if $leer<1 { c } else { d }\n}\n"));
  g_oScriptBase.m_csValueless = CheckValuelessNames({});
  g_bareMessages.clear();
  EXPECT_EQ(RunHook("OnInit"), (Strings{"d "}));
  EXPECT_EQ(g_placedMessages,
            (Strings{"<test>(4) : FEHLER: Ausdruck ungueltig '1<$mindset': Die Variable '$mindset' bekommt nirgends "
                     "einen Wert.",
                     "<test>(5) : FEHLER: Ausdruck ungueltig ''; Silber '+$mindset': Die Variable '$mindset' bekommt "
                     "nirgends einen Wert."}));
}

// The verdict fails a read only: an assignment to a name of it works, and
// once the name has a value it reads as any other; the line that reads one
// without a value becomes a comment. An import makes the verdict stale and
// empties it.
TEST(ValuelessName, AssignmentNeverFails)
{
  g_oScriptBase.m_csValueless = {"$x", "$y"};
  const MetaLineRun run = RunMetaLine("// #if 1 { $x=5 : ERSTENS $x : ZWEITENS $y+1 }");
  EXPECT_EQ(run.lines, (Strings{"ERSTENS 5 ", "; ZWEITENS $y+1 "}));
  EXPECT_EQ(g_placedMessages, (Strings{"test.cr(7) : FEHLER: Ausdruck ungueltig '$y+1': Die Variable '$y' bekommt "
                                       "nirgends einen Wert."}));
  ASSERT_TRUE(LoadScript("#proc OnInit\n{\n}\n"));
  EXPECT_TRUE(g_oScriptBase.m_csValueless.empty());
}

struct GivenCase {
  const char* name;
  /// The scripts, each a file of its own.
  Strings scripts;
  /// A meta line that runs beside them, or none.
  const char* metaLine;
  /// What OnInit, then the meta line, give.
  Strings lines;
};

void PrintTo(const GivenCase& given, std::ostream* out) { *out << given.name; }

class GivenNames : public testing::TestWithParam<GivenCase> {};

// Every way a script gives a name its value: no warning, no failed
// statement, and the orders the script means.
TEST_P(GivenNames, RunAsWritten)
{
  RecordScriptMessages();
  for (std::size_t i = 0; i < GetParam().scripts.size(); ++i)
    ASSERT_TRUE(g_oScriptBase.Import("<test" + std::to_string(i) + ">", GetParam().scripts[i]));
  std::unique_ptr<CMetaCommand> line;
  std::vector<const CMetaCommand*> lines;
  if (GetParam().metaLine) {
    line = std::make_unique<CMetaCommand>(GetParam().metaLine, 7, false, false);
    line->m_sFile = "test.cr";
    lines.push_back(line.get());
  }
  g_oScriptBase.m_csValueless = CheckValuelessNames(lines);
  EXPECT_EQ(g_bareMessages, Strings{});
  Strings given = g_oScriptBase.FindProc("OnInit") ? RunHook("OnInit") : Strings{};
  const Strings placed = g_placedMessages;
  if (GetParam().metaLine) {
    const Strings meta = RunMetaLine(GetParam().metaLine).lines;
    given.insert(given.end(), meta.begin(), meta.end());
  }
  EXPECT_EQ(given, GetParam().lines);
  EXPECT_EQ(placed, Strings{});
  EXPECT_EQ(g_placedMessages, Strings{});
}

const GivenCase kGivenCases[] = {
    {"Assignment", {"#proc OnInit\n{\n  $a=3 : $s='x' : $s=$s+'y'\n  A $a : B $s\n}\n"}, nullptr, {"A 3 ", "B xy "}},
    {"Declarations",
     {"#var $g\n#proc OnInit\n{\n  #var $v : #array $r : #dict $d\n  $g=1 : $v=2 : $r[0]=3 : $d['k']=4\n"
      "  X $g+$v+$r[0]+$d['k']\n}\n"},
     nullptr,
     {"X 10 "}},
    {"Parameters",
     {"#proc Plus $p &$r\n{\n  $r=$r+$p\n}\n#proc OnInit\n{\n  $x=1\n  #call Plus 4 $x\n  X $x\n}\n"},
     nullptr,
     {"X 5 "}},
    {"FunctionAndReturn",
     {"#func Doppelt $n\n{\n  $RETURN=$n*2\n}\n#func Halb $n\n{\n  #return $n/2\n}\n"
      "#proc OnInit\n{\n  X Doppelt(4)+Halb(4)\n}\n"},
     nullptr,
     {"X 10 "}},
    {"Match", {"#proc OnInit\n{\n  #if match('ab12','([a-z]+)([0-9]+)') { X $1 : Y $2 }\n}\n"}, nullptr,
     {"X ab ", "Y 12 "}},
    {"BuiltPrefix",
     {"#proc OnInit\n{\n  $typ='Menschen'\n  $soll_$($typ)=5\n  REKRUTIERE $soll_Menschen\n}\n"},
     nullptr,
     {"REKRUTIERE 5 "}},
    {"BuiltWhole", {"#proc OnInit\n{\n  $p='$ziel'\n  $($p)=7\n  X $ziel\n}\n"}, nullptr, {"X 7 "}},
    {"BuiltSuffix", {"#proc OnInit\n{\n  $i=3\n  $v$($i)=2\n  X $v3\n}\n"}, nullptr, {"X 2 "}},
    {"BuiltIndirect", {"#proc OnInit\n{\n  $n='w'\n  $$($n)=4\n  X $w\n}\n"}, nullptr, {"X 4 "}},
    // Given in one file, read in another; a hook's global.
    {"AcrossFiles",
     {"#var $g\n#proc Setze\n{\n  $g=5\n}\n", "#proc OnInit\n{\n  #call Setze\n  X $g\n}\n"},
     nullptr,
     {"X 5 "}},
    // A meta line gives its own names, built ones too, and reads the scripts'.
    {"MetaLine", {"#var $g\n#proc OnInit\n{\n  $g=2\n}\n"},
     "// #if 1 { $t='Menschen' : $n_$($t)=3 : REKRUTIERE $n_Menschen+$g }", {"REKRUTIERE 5 "}},
};

INSTANTIATE_TEST_SUITE_P(Scripts, GivenNames, testing::ValuesIn(kGivenCases),
                         [](const testing::TestParamInfo<GivenCase>& info) { return info.param.name; });

}  // namespace
