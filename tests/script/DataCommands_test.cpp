/*
 * Runs single meta lines of script text through the data commands (#var, #array, #dict, #config,
 * #default, #ifunit, #ifregion, #tag) and compares the output lines and messages with exact
 * expected texts. Most tests hand tables of cases to Check; the others call RunMetaLine or RunHook
 * and then look at the state left behind. That state is largely global: the script variables, the
 * configuration objects, the flags, the recorded messages and the current report, region and unit.
 * A test therefore sets up its globals first, runs the line and reads them last.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/ConfigFile.h"
#include "foundation/Flags.h"
#include "report/Schiff.h"
#include "script/CurrentObjects.h"
#include "script/Expression.h"
#include "support/ScriptRun.h"
#include "support/SmallWorld.h"

namespace {

using Strings = std::vector<std::string>;

// The file name and line number under which messages of a meta line are reported; the expected
// messages are compared whole, so they need this prefix.
const std::string kAt = "test.cr(7) : ";

using Case = MetaLineCase;

void Check(const Case& c) { CheckMetaLine(c); }

TEST(Declaration, DeclaresLocalsOnce)
{
  // A case holds the script text, the expected output lines and two separate lists of expected
  // messages. Statements are split at ':', and a failing one does not end the line: after 1/0 the
  // x is still written. The second #var $a only reports, so $a keeps 3 and the output is "3 ".
  // #dict takes no initial value, which is why '$d=1' as a whole is refused as a name.
  const Case cases[] = {
      {"// #var $a : $a='x' : $a", {"x "}, {}, {}},
      {"// #var $a $b=2 : $b", {"2 "}, {}, {}},
      {"// #var $a : $a=3 : #var $a : $a", {"3 "}, {}, {kAt + "FEHLER: Im lokalen Kontext existiert bereits ein Bezeichner '$a'!"}},
      {"// #var 1/0 : x", {"x "}, {kAt + "FEHLER: Ausdruck ungueltig '1/0': Division durch Null."}, {}},
      {"// #array a : x", {"x "}, {}, {kAt + "FEHLER: 'a' ist kein gueltiger Bezeichner!"}},
      {"// #dict $d=1", {}, {}, {kAt + "FEHLER: '$d=1' ist kein gueltiger Bezeichner!"}},
      {"// #array $a : $a[0]=5 : $a[0]", {"5 "}, {}, {}},
      {"// #dict $d : $d['k']='v' : $d['k']", {"v "}, {}, {}},
  };
  for (const Case& c : cases) Check(c);
}

TEST(Declaration, KindsOfTheEmptyValues)
{
  // The map is passed in so that the variables can still be inspected after the run.
  CVariableMap locals;
  RunMetaLine("// #var $v : #array $a $b : #dict $d", locals);
  EXPECT_EQ(locals["$v"].m_enType, VT_NON);
  EXPECT_EQ(locals["$a"].m_enType, VT_ARR);
  EXPECT_EQ(locals["$b"].m_enType, VT_ARR);
  EXPECT_EQ(locals["$d"].m_enType, VT_DIC);
}

TEST(Declaration, AnExistingGlobalIsEmptiedInsteadOfHidden)
{
  CExpression::m_coVars["$g"] = CValue(5);
  CVariableMap locals;
  RunMetaLine("// #var $g", locals);
  // Uses count because operator[] would itself insert the missing entry.
  EXPECT_EQ(locals.count("$g"), 0u);
  EXPECT_EQ(CExpression::m_coVars["$g"].m_enType, VT_NON);
}

TEST(Declaration, InsideAProcedure)
{
  ASSERT_TRUE(LoadScript("#proc P\n{\n#var $n\n$n='a'\n#array $l\n$l[0]=$n\n$l[0]\n}\n"));
  // Has to come before the hook runs, since the last check relies on messages having been
  // recorded.
  RecordScriptMessages();
  EXPECT_EQ(RunHook("P"), Strings{"a "});
  EXPECT_EQ(RunHook("P"), Strings{"a "});  // a new context per call
  // If $n or $l survived the first call, the second would declare them again, which is reported as
  // an error.
  EXPECT_TRUE(g_bareMessages.empty());
}

// The two literals are joined at compile time, so PRAVLIN_TEST_DATA must be defined as a quoted
// string.
const std::string kObjects = PRAVLIN_TEST_DATA "/configobjects/objects.cfg";

// Looks a path up from the root of the configuration objects; "-" marks a path that has no value.
CValue ConfigValue(const char* path) { return CBlockBase::GetValue(CBlockBase::g_poConfigObjects, path, CValue("-")); }

TEST(Config, ReadsTheChapterInItsMode)
{
  // One file is read twice in one line, under two object names and in two modes. Both lookups
  // below must succeed, so the second #config has to add to the first one's result and not replace
  // it.
  RunMetaLine("// #config Waren FILE '" + kObjects + "' TABH gewicht preis : #config Bauten FILE '" + kObjects +
              "' NESTED");
  EXPECT_TRUE(g_placedMessages.empty());
  EXPECT_EQ(ConfigValue("Waren['schwert'].gewicht").AsString(false), "5");
  EXPECT_EQ(ConfigValue("Bauten['burg'].Name").AsString(false), "Burg");
}

TEST(Config, WrongParameters)
{
  const std::string wrong =
      kAt + "FEHLER: Falsche Parameter fuer #config <Object> [FILE <Datei>] <Mode> [<Titles>] benutzt!";
  // TABV and NESTED are refused when a title follows, and SPALTEN is no known mode. The refusal
  // concerns its own statement only: the x after it is still written.
  const Case cases[] = {
      {"// #config Tabelle TABV a : x", {"x "}, {wrong}, {}},
      {"// #config Tabelle NESTED a", {}, {wrong}, {}},
      {"// #config Tabelle SPALTEN", {}, {wrong}, {}},
      {"// #config '' TABH", {}, {wrong}, {}},
      {"// #config : x", {"x "}, {wrong}, {}},
  };
  for (const Case& c : cases) Check(c);
  // A refused #config must not even create the root object, and this holds after all the cases
  // together.
  EXPECT_EQ(CBlockBase::g_poConfigObjects, nullptr);
}

TEST(Config, RestrictedModeReadsNoFileWithAPath)
{
  // Flag 52 switches the restricted mode on and has to be set before the line runs.
  g_coFlags.insert(52);
  RunMetaLine("// #config Waren FILE '" + kObjects + "' TABH gewicht");
  EXPECT_EQ(g_placedMessages, Strings{kAt + "FEHLER: #config darf im Restricted-Modus nur ohne Pfad benutzt werden!"});
  EXPECT_EQ(CBlockBase::g_poConfigObjects, nullptr);
}

TEST(Config, RestrictedModeRefusesDrivesAndBackslashes)
{
  g_coFlags.insert(52);
  // The colon inside the quotes belongs to the file name and does not split the statement. Four
  // backslashes in the C++ literal reach the script as two. Two refusals are expected, so the
  // first one does not keep the second statement from running.
  RunMetaLine("// #config Waren FILE 'x:y' TABH : #config Waren FILE 'a\\\\b' TABH");
  const std::string refused = kAt + "FEHLER: #config darf im Restricted-Modus nur ohne Pfad benutzt werden!";
  EXPECT_EQ(g_placedMessages, (Strings{refused, refused}));
}

/// The text of the block's value of that tag, "-" when it has none.
std::string Tagged(const CBlockBase& block, const char* tag)
{
  // The qualified name calls the GetValue of CBlockBase itself, without virtual dispatch, whatever
  // class the block has.
  return block.CBlockBase::GetValue(tag, CValue("-")).AsString(false);
}

// Provides a report with one region at 1,2 and the units 7 and 36 in it. Building this world does
// not choose a context: each test calls Enter to say which of the objects are current.
class WorldCommand : public SmallWorld {
protected:
  void SetUp() override
  {
    m_poReport = &NewReport(5);
    m_poRegion = &NewRegion(*m_poReport, 1, 2);
    m_poRegion->m_sName = "Goldtal";
    // The orders are picked for #default: the meta line, the comment, RESERVIEREN and KAMPFZAUBER
    // must be left out, the last three copied. RESERVE shares its first letters with RESERVIEREN
    // and still counts as a plain order.
    m_poUnit = &NewUnit(*m_poRegion,
                        "EINHEIT 7\n1;Partei\nCOMMANDS\n\"// #after 3 { x }\"\n\"; Notiz\"\n\"RESERVIEREN 5 Silber\"\n"
                        "\"KAMPFZAUBER Feuer\"\n\"LERNE Hiebwaffen\"\n\"ARBEITE\"\n\"RESERVE\"\n");
    NewUnit(*m_poRegion, 36, 1);
  }

  // Sets all three globals on every call, to null where the argument is false, so a test can
  // switch context halfway without leftovers from the previous one.
  void Enter(bool report, bool region, bool unit)
  {
    g_poCurrentReport = report ? m_poReport : nullptr;
    g_poCurrentRegion = region ? m_poRegion : nullptr;
    g_poCurrentUnit = unit ? m_poUnit : nullptr;
  }

  CReport* m_poReport = nullptr;
  CRegion* m_poRegion = nullptr;
  CEinheit* m_poUnit = nullptr;
};

TEST_F(WorldCommand, DefaultCopiesThePlainOrders)
{
  Enter(true, true, true);
  // Copied orders appear exactly as in the unit, while the script's own line x gets a trailing
  // blank.
  Check({"// #default : x", {"LERNE Hiebwaffen", "ARBEITE", "RESERVE", "x "}, {}, {}});
  // A current region is not enough: #default needs the unit whose orders it copies.
  Enter(true, true, false);
  Check({"// #default", {}, {kAt + "FEHLER: #default ausserhalb eines Einheitenkontext verwendet!"}, {}});
}

TEST_F(WorldCommand, IfUnitAndIfRegion)
{
  Enter(true, true, true);
  // Region names are compared whole and with case, so 'goldtal' and 'Gold' both miss. Both else
  // and #else are accepted. Without the '{' the #ifunit is only reported, and b runs as an
  // ordinary next statement.
  const Case cases[] = {
      {"// #ifunit 10 { a } else { b }", {"a "}, {}, {}},  // 36 in base 36
      {"// #ifunit 8 { a } #else { b }", {"b "}, {}, {}},
      {"// #ifregion 'Goldtal' { a } else { b }", {"a "}, {}, {}},
      {"// #ifregion 'goldtal' { a } else { b }", {"b "}, {}, {}},
      {"// #ifregion 'Gold' { a }", {}, {}, {}},
      {"// #ifunit 7 a : b", {"b "}, {kAt + "FEHLER: '{' zu Beginn eines Komandoblocks erwartet!"}, {}},
  };
  // Unit numbers in the script are read in this base: "10" becomes 1*36+0 = 36, the second unit,
  // while "8" stays 8 and matches none.
  m_poReport->m_nEBase = 36;
  for (const Case& c : cases) Check(c);
}

TEST_F(WorldCommand, IfUnitAndIfRegionWithoutARegion)
{
  // Without a region the condition is reported and then counts as false, so the else block runs.
  Enter(true, false, false);
  const Case cases[] = {
      {"// #ifunit 7 { a } else { b }", {"b "}, {kAt + "FEHLER: #ifunit ausserhalb eines Regionskontextes benutzt!"}, {}},
      {"// #ifregion 'Goldtal' { a } else { b }",
       {"b "},
       {kAt + "FEHLER: #ifregion ausserhalb eines Regionskontextes benutzt!"},
       {}},
  };
  for (const Case& c : cases) Check(c);
}

TEST_F(WorldCommand, TagStoresTheValueUnderTheBangName)
{
  CBauwerk& burg = NewBuilding(*m_poRegion, "BURG 35\n\"Turm\";Name\n");
  // #tag finds a building by its number in this map, so the new one is entered here by hand.
  m_poReport->m_coBauwerke[burg.m_nNummer] = &burg;
  // In base 36 the index 'z' is 35, the number of the building above.
  m_poReport->m_nBBase = 36;
  Enter(true, true, true);
  // Without an index REGION and EINHEIT mean the current ones. Name of the region is set twice,
  // and the later value has to win.
  RunMetaLine("// #tag REGION Name 'Neu' : #tag REGION[1,2] Bauern 10 : #tag EINHEIT Name 'Held' : "
              "#tag EINHEIT[36] Talent 3 : #tag BURG['z'] Groesse 4.5 : #tag REGION Name 'Neuer'");
  // The streamed part is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(g_placedMessages.empty()) << g_placedMessages.front();
  EXPECT_EQ(Tagged(*m_poRegion, "!Name"), "Neuer");
  EXPECT_EQ(Tagged(*m_poRegion, "!Bauern"), "10");
  EXPECT_EQ(Tagged(*m_poUnit, "!Name"), "Held");
  EXPECT_EQ(Tagged(*m_poReport->SearchUnit(36, false), "!Talent"), "3");
  EXPECT_EQ(Tagged(burg, "!Groesse"), "4.500");
}

TEST_F(WorldCommand, TagMessages)
{
  Enter(true, true, true);
  const std::string few = kAt + "FEHLER: zu wenig Parameter fuer #tag <BlockName> <TagName> <Expr>";
  // Two kinds of failure are kept apart. An index of the right form that finds nothing, such as
  // REGION[3,3], is "nicht in CR enthalten"; a wrong number of indices, such as REGION[1] or
  // EINHEIT[1,2], is "falsch indiziert". A region takes two or three indices, a unit at most one,
  // a building or ship exactly one.
  const Case cases[] = {
      {"// #tag REGION Name", {}, {few}, {}},
      // A part that fails fails the statement with its own message only.
      {"// #tag REGION Name $nix", {}, {kAt + "FEHLER: Unbekannte Variable '$nix'!"}, {}},
      {"// #tag REGION Name 1/0", {}, {kAt + "FEHLER: Ausdruck ungueltig '1/0': Division durch Null."}, {}},
      // A block name that is no path fails there: the arguments after it are not read.
      {"// #tag REGION[1 Name $nix : x",
       {"x "},
       {kAt + "FEHLER: Ausdruck ungueltig 'REGION[1': Klammerung Fehlerhaft."},
       {}},
      {"// #tag : x", {"x "}, {few}, {}},
      {"// #tag REGION[3,3] Name 'x'", {}, {kAt + "FEHLER: #tag fuer nicht in CR enthaltenen REGION-Block aufgerufen"}, {}},
      {"// #tag REGION[3,3,0] Name 'x'", {}, {kAt + "FEHLER: #tag fuer nicht in CR enthaltenen REGION-Block aufgerufen"}, {}},
      {"// #tag REGION[1] Name 'x'",
       {},
       {kAt + "FEHLER: REGION-Block fuer #tag falsch indiziert oder aus falschem Kontext aufgerufen"},
       {}},
      {"// #tag EINHEIT[99] Name 'x'",
       {},
       {kAt + "FEHLER: #tag fuer nicht in CR enthaltenen EINHEIT-Block aufgerufen"},
       {}},
      {"// #tag EINHEIT[1,2] Name 'x'",
       {},
       {kAt + "FEHLER: EINHEIT-Block fuer #tag falsch indiziert oder aus falschem Kontext aufgerufen"},
       {}},
      {"// #tag BURG[5] Name 'x'", {}, {kAt + "FEHLER: #tag fuer nicht in CR enthaltenen BURG-Block aufgerufen"}, {}},
      {"// #tag SCHIFF[5] Name 'x'", {}, {kAt + "FEHLER: #tag fuer nicht in CR enthaltenen SCHIFF-Block aufgerufen"}, {}},
      // Other blocks, and ships or buildings without one index, are refused.
      {"// #tag PARTEI Name 'x' : #tag EINHET Notiz 'x' : #tag BURG Name 'x' : #tag SCHIFF[1,2] Name 'x'",
       {},
       {kAt + "FEHLER: Unbekannter Block 'PARTEI' fuer #tag: erwartet wird REGION, EINHEIT, BURG[nr] oder SCHIFF[nr]!",
        kAt + "FEHLER: Unbekannter Block 'EINHET' fuer #tag: erwartet wird REGION, EINHEIT, BURG[nr] oder SCHIFF[nr]!",
        kAt + "FEHLER: BURG-Block fuer #tag falsch indiziert oder aus falschem Kontext aufgerufen",
        kAt + "FEHLER: SCHIFF-Block fuer #tag falsch indiziert oder aus falschem Kontext aufgerufen"},
       {}},
  };
  for (const Case& c : cases) Check(c);
}

// The rewritten CR writes a tag name after the value's ';': a name that
// would not read back as that line's tag is refused, and nothing is stored.
TEST_F(WorldCommand, TagNamesThatAreNoCRTagAreRefused)
{
  Enter(true, true, true);
  // Takes the name as the message shows it, which can differ from the name in the script: a
  // carriage return appears as ^M, the character \x1b unchanged.
  const auto refused = [](const std::string& name) {
    return kAt + "FEHLER: Ungueltiger Tag-Name '" + name +
           "' fuer #tag: er darf weder '\"' noch ';' noch Steuerzeichen enthalten!";
  };
  const Case cases[] = {
      {"// #tag REGION 'Na\"me' 'x'", {}, {refused("Na\"me")}, {}},
      {"// #tag REGION 'Name;Terrain' 'x'", {}, {refused("Name;Terrain")}, {}},
      // A carriage return stays inside the message's line.
      {"// #tag REGION 'Na\rme' 'x'", {}, {refused("Na^Mme")}, {}},
      {"// #tag EINHEIT 'Beschr\x1b' 'x'", {}, {refused("Beschr\x1b")}, {}},
  };
  for (const Case& c : cases) Check(c);
  // The message shows the name as messages show texts.
  RunMetaLine("// #tag REGION 'Na\nme' 'x'");
  // Stops the test here if there is no message, because the next line reads the first element.
  ASSERT_EQ(g_placedMessages.size(), 1u);
  EXPECT_TRUE(g_placedMessages[0].starts_with(kAt + "FEHLER: Ungueltiger Tag-Name 'Na")) << g_placedMessages[0];
  // The casts give both pointers one type; a braced list of different pointer types could not be
  // deduced.
  for (const CBlockBase* block : {static_cast<CBlockBase*>(m_poRegion), static_cast<CBlockBase*>(m_poUnit)}) {
    std::string name;
    // Walks the block's values by index. The end is an empty value without a name; an empty value
    // that has a name does not stop the loop.
    for (int i = 0; !(block->GetValue(i, name).m_enType == VT_NON && name.empty()); ++i) {
      // #tag stores under a name with a leading '!', so finding none shows that no refused tag was
      // stored.
      EXPECT_NE(name[0], '!') << name;
    }
  }
}

TEST_F(WorldCommand, TagWithoutContext)
{
  Enter(false, false, false);
  // With no report there is nothing to search, so even well-formed indices such as REGION[1,2] get
  // the message about the wrong context and not the one about a missing block.
  const Case cases[] = {
      {"// #tag REGION Name 'x'",
       {},
       {kAt + "FEHLER: REGION-Block fuer #tag falsch indiziert oder aus falschem Kontext aufgerufen"},
       {}},
      {"// #tag REGION[1,2] Name 'x'",
       {},
       {kAt + "FEHLER: REGION-Block fuer #tag falsch indiziert oder aus falschem Kontext aufgerufen"},
       {}},
      {"// #tag EINHEIT Name 'x'",
       {},
       {kAt + "FEHLER: EINHEIT-Block fuer #tag falsch indiziert oder aus falschem Kontext aufgerufen"},
       {}},
      {"// #tag BURG[1] Name 'x'",
       {},
       {kAt + "FEHLER: BURG-Block fuer #tag falsch indiziert oder aus falschem Kontext aufgerufen"},
       {}},
      {"// #tag SCHIFF[1] Name 'x'",
       {},
       {kAt + "FEHLER: SCHIFF-Block fuer #tag falsch indiziert oder aus falschem Kontext aufgerufen"},
       {}},
  };
  for (const Case& c : cases) Check(c);
}

}  // namespace
