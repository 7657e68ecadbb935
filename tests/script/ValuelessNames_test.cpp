#include "script/ValuelessNames.h"

#include <gtest/gtest.h>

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

class ValuelessNames : public testing::TestWithParam<Case> {};

TEST_P(ValuelessNames, WarnsOfEachReadThatNoStatementGivesAValue)
{
  RecordScriptMessages();
  ASSERT_TRUE(LoadScript(GetParam().script));
  g_bareMessages.clear();
  CheckValuelessNames({});
  EXPECT_EQ(g_bareMessages, GetParam().warnings);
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
     "  #call Zaehle $z\n"
     "  $x[1]=2 : ($y=5)+1\n"
     "  '; '+$global+$p+$r+$v+$a+$d+$e+$z+$x+$y\n}\n",
     {}},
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
  CheckValuelessNames({});
  g_bareMessages.clear();
  EXPECT_EQ(RunHook("OnInit"), (Strings{"d "}));
  EXPECT_EQ(g_placedMessages,
            (Strings{"<test>(4) : FEHLER: Ausdruck ungueltig '1<$mindset': Die Variable '$mindset' bekommt nirgends "
                     "einen Wert.",
                     "<test>(5) : FEHLER: Ausdruck ungueltig ''; Silber '+$mindset': Die Variable '$mindset' bekommt "
                     "nirgends einen Wert."}));
}

}  // namespace
