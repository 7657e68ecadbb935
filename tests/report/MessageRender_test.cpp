// Messages built from the report's message types, in the older "{...}" form
// and in the newer form answered by the scripts' "EMR_" functions.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ConfigFile.h"
#include "report/Message.h"
#include "report/Report.h"
#include "report/ReportStream.h"
#include "script/CurrentObjects.h"
#include "script/ScriptBase.h"
#include "support/ConfigFixture.h"
#include "support/EditedFixture.h"
#include "support/StreamAt.h"
#include "support/TempDir.h"
#include "template/Driver.h"

namespace {

// The text expected when a message has neither a usable type nor a text from the server.
const char* const kNoTypeText = "(MSG: kein Messagetyp und kein 'rendered')";

struct RenderCase {
  const char* pattern;  // the message type's template
  const char* values;   // the MESSAGE block's lines below its header
  const char* text;
  const char* message;  // the one message reported, "" for none
};


class MessageRender : public ConfigFixture {
protected:
  MessageRender() { g_sConfigPathName = PRAVLIN_CONFIG_DIR "/.eressearc"; }

  /// The text of a message with the values under the template, kept by the
  /// report (an empty one without): its type is 1 or 2097 as the values say,
  /// 0 when they name none.
  std::string Render(int form, const RenderCase& c, CReport* report = nullptr)
  {
    // Without a report of its own a case uses the fixture's empty one, so the values can only come
    // from the message block.
    if (!report) report = &m_blank;
    // Replaces the whole table, including types read from a file, so whichever of the three
    // numbers the values name, the pattern under test is used.
    report->m_coMessageTypes = {{0, c.pattern}, {1, c.pattern}, {2097, c.pattern}};
    report->m_enMsgFormat = form;
    StreamAt at(m_dir, std::string("MESSAGE 9\n") + c.values);
    CMessage message(at.m_stream, 1);
    message.m_poReport = report;
    // Cleared directly before rendering, so that messages from loading a report or reading the
    // block do not count.
    g_recordedMessages.clear();
    return message.Render();
  }

  // Compares both results of a rendering, the text and the recorded messages. A case gives its
  // message without the line end, which is added here; an empty one demands that nothing was
  // recorded. The pattern is printed on failure, since many cases share one loop.
  void Check(int form, const RenderCase& c, CReport* report = nullptr)
  {
    EXPECT_EQ(Render(form, c, report), c.text) << c.pattern;
    const std::vector<std::string> expected =
        *c.message ? std::vector<std::string>{std::string(c.message) + "\n"} : std::vector<std::string>{};
    EXPECT_EQ(g_recordedMessages, expected) << c.pattern;
  }

  CReport m_blank{""};
};

TEST_F(MessageRender, OlderFormFillsItsPlaceholdersFromTheReport)
{
  CReport report(PRAVLIN_TEST_DATA "/messages/world.cr");
  ASSERT_TRUE(report.m_bReadOK);
  // The leading minus is a mark in the name table and not part of the name: the case below expects
  // "Andere (25)". 77 is 2 * 36 + 5, hence 25 in base 36.
  report.m_coParteinamen[77] = "-Andere";
  // Numbers of units, factions, buildings and ships appear in base 36: 99 is 2 * 36 + 27, written
  // 2r, and 46 is 1a. A region shows its third coordinate only if it isn't 0. A missing value
  // gives 0, but a ship number that belongs to a building gives "unbekannt". An unclosed brace
  // keeps the text before it and records an error.
  const RenderCase cases[] = {
      {"{unit} reist nach {region}.", "1;type\n1;unit\n3 4 0;region\n", "Bob (1) reist nach Ebenheim (3,4).", ""},
      {"{unit} reist nach {region}.", "1;type\n1;unit\n3 4 2;region\n", "Bob (1) reist nach Tiefe (3,4,2).", ""},
      {"{target} von {start} nach {end}", "1;type\n99;target\n3 4 0;start\n3 4 2;end\n",
       "Unbekannte Einheit (2r) von Ebenheim (3,4) nach Tiefe (3,4,2)", ""},
      {"{$travel mode}, {$travel m2}, {$travel m3}", "1;type\n2;mode\n1;m2\n5;m3\n", "wandert, reitet, reist", ""},
      {"{$earn mode} {$earn m2}", "1;type\n7;mode\n1;m2\n", "dunklen Gesch\xe4""ften Unterhaltung", ""},
      {"[{$of wanted}]", "1;type\n5;amount\n5;wanted\n", "[]", ""},
      {"[{$of wanted}]", "1;type\n5;amount\n9;wanted\n", "[von 9 ]", ""},
      {"[{$of wanted}]", "2097;type\n5;amount\n5;wanted\n", "[Silber]", ""},
      {"[{$of wanted}]", "2097;type\n5;amount\n9;wanted\n", "[von 9 Silber]", ""},
      {"{$travelthru regions}", "1;type\n\"A, B\";regions\n", " Dabei wurde A, B durchquert.", ""},
      {"[{$travelthru regions}]", "1;type\n", "[]", ""},
      {"{from} an {to}", "1;type\n77;from\n1234;to\n", "Andere (25) an Bobs (ya)", ""},
      {"{building}, {ship}, {building2}", "1;type\n46;building\n47;ship\n", "Feste (1a), Kahn (1b), 0", ""},
      {"{ship}", "1;type\n46;ship\n", "unbekannt", ""},
      {"{amount} St\xfc""ck, {fehlt}", "1;type\n5;amount\n", "5 St\xfc""ck, 0", ""},
      {"{$kurz}", "1;type\n", "$kurz", ""},
      {"ohne Platzhalter", "1;type\n", "ohne Platzhalter", ""},
      {"kaputt {unit", "1;type\n1;unit\n", "kaputt ",
       "Fehler: Syntaktischer Fehler in Message-Typ: kaputt {unit"},
  };
  for (const RenderCase& c : cases) Check(1, c, &report);
}

// Two reports give the same message type different texts: each message is
// rendered through the types of the report that keeps it, whichever report
// the template or script at work belongs to.
TEST_F(MessageRender, AMessageIsRenderedThroughItsOwnReportsTypes)
{
  const std::string types = PRAVLIN_TEST_DATA "/messages/types.cr";
  const TempDir dir;
  CReport first(types);
  // The second report is the same file with the text of type 77 exchanged, so any difference in
  // the output comes from the type table alone.
  CReport second(dir.Write("zwei.cr", EditedFixture(types, {{"\"Erster Typ: {amount}\";77", "\"Zweiter Typ: {amount}\";77"}})));
  ASSERT_TRUE(first.m_bReadOK);
  ASSERT_TRUE(second.m_bReadOK);
  // Finds the first message whose type is 77 by its resolved value and returns an empty pointer if
  // there is none, which the ASSERT below catches before the pointer is used.
  const auto typed = [](const CReport& report) {
    for (const auto& [key, message] : report.m_coMessages)
      if (message->GetValue("type", CValue()).Resolved().m_nValue == 77) return message;
    return std::shared_ptr<CMessage>();
  };
  ASSERT_TRUE(typed(first) && typed(second));
  // Makes each report the current one in turn; the two expected texts must not change with it.
  for (CReport* current : {&first, &second}) {
    g_poCurrentReport = current;
    EXPECT_EQ(typed(first)->Render(), "Erster Typ: 5");
    EXPECT_EQ(typed(second)->Render(), "Zweiter Typ: 5");
  }
  // Both reports end with this test, so the global must not go on pointing to one of them.
  g_poCurrentReport = nullptr;
}

TEST_F(MessageRender, TheFactionWithoutANameIsNoFault)
{
  CReport report(PRAVLIN_TEST_DATA "/messages/world.cr");
  // With the name empty only the blanks around it and the number remain, "an  (-2)", and no error
  // may be recorded.
  report.m_sParteiname.clear();
  Check(1, {"an {to}", "1;type\n-2;to\n", "an  (-2)", ""}, &report);
}

TEST_F(MessageRender, TheServersTextStandsUnlessRenderingIsForced)
{
  const RenderCase served{"\"vom Typ\"", "1;type\n\"vom Server\";rendered\n", "vom Server", ""};
  Check(2, served);
  Check(0, {"", "1;type\n", "", ""});
  // With no types and no server text in the block, form 2 has nothing to show and yields the fixed
  // notice.
  m_blank.m_coMessageTypes.clear();
  m_blank.m_enMsgFormat = 2;
  StreamAt at(m_dir, "MESSAGE 9\n5;type\n");
  CMessage untyped(at.m_stream, 1);
  untyped.m_poReport = &m_blank;
  EXPECT_EQ(untyped.Render(), kNoTypeText);

  // The switch is static and affects each message rendered afterwards, so the unforced checks have
  // to come before it.
  CMessage::m_bForceRender = true;
  Check(2, {"\"vom Typ\"", "1;type\n\"vom Server\";rendered\n", "vom Typ", ""});
  // Without message types there is nothing to render from: the text stays.
  Check(0, served);
}

// The markers of battles and of the regions' start carry no server text;
// a report without message types holds their older-form texts.
TEST_F(MessageRender, MarkersAreRenderedInTheOlderFormWithoutMessageTypes)
{
  CReport report(PRAVLIN_TEST_DATA "/messages/world.cr");
  ASSERT_TRUE(report.m_bReadOK);
  // Marker types are negative. At (8,9) the report knows no region, so the name stays empty and
  // two blanks stand before the coordinates.
  const std::pair<const char*, const char*> markers[] = {
      {"-1;type\n3 4 0;region\n", "In Ebenheim (3,4) fand ein Kampf statt."},
      {"-1;type\n8 9 0;region\n", "In  (8,9) fand ein Kampf statt."},
      {"-2;type\n", "Ende der globalen Nachrichten."},
  };
  // Both the form without message types and the older form must give the same marker texts.
  for (const int form : {0, 1}) {
    report.m_enMsgFormat = form;
    for (const auto& [values, text] : markers) {
      StreamAt at(m_dir, std::string("MESSAGE 9\n") + values);
      CMessage marker(at.m_stream, 1);
      marker.m_poReport = &report;
      EXPECT_EQ(marker.Render(), text) << form << " " << values;
    }
  }
  EXPECT_TRUE(g_recordedMessages.empty());
  // Any other message of such a report keeps its server text, here none.
  report.m_enMsgFormat = 0;
  StreamAt at(m_dir, "MESSAGE 9\n7;type\n");
  CMessage other(at.m_stream, 1);
  other.m_poReport = &report;
  EXPECT_EQ(other.Render(), "");
}

// Adds the script functions that the newer form calls: a pattern's $name(...) is answered by the
// function EMR_name. They go into the global script base, so they must be imported before the
// first Render.
class NewerForm : public MessageRender {
protected:
  NewerForm()
  {
    ImportMessageRenderers();
    // Shows what a renderer is handed.
    g_oScriptBase.Import("<test>", std::string("#func EMR_show $X\n{\n#return '['+$X+']'\n}\n"));
  }
};

TEST_F(NewerForm, ValuesCallsAndTextsMakeTheLine)
{
  // The blocks name no type, so the pattern kept under 0 applies. Quoted parts are text, a dot
  // joins parts, and $if without a third argument gives nothing when its condition fails: with a =
  // 2 the nested case takes the last branch and becomes "x nicht 2.". Coordinates reach a renderer
  // as REGION[x,y,z]. An unknown function leaves its name with empty brackets, a stray word before
  // the closing bracket is reported, but a pattern that simply ends inside a call is accepted
  // silently.
  const RenderCase cases[] = {
      {"\"${amount} Silber\"", "5;amount\n", "5 Silber", ""},
      {"\"Wert (gesamt): $int($x)\"", "7;x\n", "Wert (gesamt): 7", ""},
      {"\"a, b\"", "", "a, b", ""},
      {"\"\"", "", "", ""},
      {"\"$if($eq($a,$b),ja)\"", "3;a\n3;b\n", "ja", ""},
      {"\"$if($eq($a,$b),ja)\"", "3;a\n4;b\n", "", ""},
      {"\"x$if($eq($a,1),\"eins\",\" nicht $int($a)\").\"", "2;a\n", "x nicht 2.", ""},
      {"\"$int(\"a\" . \"b\".$c)\"", "\"c\";c\n", "abc", ""},
      {"\"$show()\"", "", "[]", ""},
      {"\"$show($region)\"", "3;region\n4;region:1\n", "[REGION[3,4,0]]", ""},
      {"\"$show($region)\"", "-3 4 -1;region\n", "[REGION[-3,4,-1]]", ""},
      {"\"$show($name)\"", "\"Bob\";name\n", "[Bob]", ""},
      {"\"$strlen($name) Zeichen\"", "\"Bob\";name\n", "3 Zeichen", ""},
      {"\"$isnull($x)$isnull($y)\"", "-1;x\n", "11", ""},
      {"\"$foo($a) da\"", "1;a\n", "$foo() da", "Fehler: Benoetigte Render-Funktion 'EMR_foo' nicht gefunden!"},
      {"\"$int($a x) da\"", "1;a\n", "1x) da", "Fehler: Fehlende Klammer fuer Funktion 'EMR_int' in Renderregel!"},
      {"\"$int($a", "1;a\n", "1", ""},
      {"\"bis $", "", "bis ", ""},
  };
  for (const RenderCase& c : cases) Check(2, c);
}

TEST_F(NewerForm, IsNullHoldsForAnEmptyTextAndMinusOneOnly)
{
  // 0 is a real value and keeps the passage. The passage falls away for -1, for an empty text and
  // for a value that the block lacks.
  const char* const pattern = "\"Reise$if($isnull($r),\"\",\" mit $int($r)\").\"";
  const RenderCase cases[] = {
      {pattern, "5;r\n", "Reise mit 5.", ""},     {pattern, "0;r\n", "Reise mit 0.", ""},
      {pattern, "\"x\";r\n", "Reise mit x.", ""}, {pattern, "-1;r\n", "Reise.", ""},
      {pattern, "\"\";r\n", "Reise.", ""},       {pattern, "", "Reise.", ""},
      // A movement message's passage: no built-in renderer lists regions.
      {"\"$if($isnull($regions),\"\",\" Dabei wurde $trail($regions) durchquert.\")\"", "\"Ebene (1,2)\";regions\n",
       " Dabei wurde $trail() durchquert.", "Fehler: Benoetigte Render-Funktion 'EMR_trail' nicht gefunden!"},
  };
  for (const RenderCase& c : cases) Check(2, c);
}

// A unit or region that no report knows is named as the older form names it,
// without an error.
TEST_F(NewerForm, UnknownUnitsAndRegionsAreNamedWithoutAnError)
{
  CReport report(PRAVLIN_TEST_DATA "/messages/world.cr");
  ASSERT_TRUE(report.m_bReadOK);
  // A renderer is handed only a number or coordinates, so the current report and map are set
  // before rendering to give it something to look them up in.
  g_poCurrentReport = &report;
  g_poKarte = report.m_poKarte;
  const char* const unit = "\"$unit($unit) gibt 5 Silber.\"";
  const char* const region = "\"in $region($region).\"";
  // A unit that isn't given is named with number 0. Regions without a name leave two blanks before
  // the coordinates, whose third part is left out only when it is 0.
  const RenderCase cases[] = {
      {unit, "1;unit\n", "Bob (1) gibt 5 Silber.", ""},
      {unit, "99;unit\n", "Unbekannte Einheit (2r) gibt 5 Silber.", ""},
      {unit, "", "Unbekannte Einheit (0) gibt 5 Silber.", ""},
      {region, "3 4 0;region\n", "in Ebenheim (3,4).", ""},
      {region, "3 4 2;region\n", "in Tiefe (3,4,2).", ""},
      {region, "5 -7 0;region\n", "in  (5,-7).", ""},
      {region, "0 0 0;region\n", "in  (0,0).", ""},
      {region, "5 7 10;region\n", "in  (5,7,10).", ""},
      {region, "-5 0 -1;region\n", "in  (-5,0,-1).", ""},
  };
  for (const RenderCase& c : cases) Check(2, c);
}

TEST_F(NewerForm, AMessageValueIsNeverRunAsAScript)
{
  const std::filesystem::path marker = m_dir.Path("x");
  // If this value were evaluated, the command would create the marker file. The test therefore
  // checks both that the text comes out unchanged and that the file does not exist.
  const std::string value = "system('touch " + marker.string() + "')";
  Check(2, {"\"in $region($region).\"", ("\"" + value + "\";region\n").c_str(), ("in " + value + ".").c_str(), ""});
  // This value begins like a genuine region reference, but the rest makes it plain text, which
  // must be shown whole.
  Check(2, {"\"in $region($region).\"", "\"REGION[1,2,3]+system('x')\";region\n", "in REGION[1,2,3]+system('x').", ""});
  EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(NewerForm, ARendererOfTheScriptsGetsItsValuesAsData)
{
  // $($X) expands its argument a second time. Even then "1+2" must come back as written and not as
  // 3, and "abs(-4)" not as 4.
  g_oScriptBase.Import("<expand>", std::string("#func EMR_expand $X\n{\n#return $($X)\n}\n"));
  Check(2, {"\"$expand($a)\"", "\"1+2\";a\n", "1+2", ""});
  Check(2, {"\"$expand($a)\"", "\"abs(-4)\";a\n", "abs(-4)", ""});
}

TEST_F(NewerForm, DeepNestingIsCutOffWithAMessage)
{
  std::string pattern = "\"";
  // Opens 5000 calls and closes none. One unclosed call is accepted without a message, so it is
  // the depth that triggers the error here.
  for (int i = 0; i < 5000; ++i) pattern += "$int(";
  const std::string text = Render(2, {pattern.c_str(), "", "", ""});
  EXPECT_EQ(text, "");
  // Only the first recorded message is compared; its line end is part of the recorded text.
  EXPECT_EQ(g_recordedMessages.front(), "Fehler: Zu tief verschachtelte Renderregel!\n");
}

}  // namespace
