#include "script/AttributeNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/TagTable.h"
#include "script/CurrentObjects.h"
#include "support/ScriptRun.h"
#include "support/SmallWorld.h"

namespace {

using Strings = std::vector<std::string>;

struct Case {
  const char* name;
  const char* body;
  Strings warnings;
};

std::string Warning(int line, const std::string& name)
{
  return "<test>(" + std::to_string(line) + ") : Warnung: '" + name + "' ist kein bekanntes Attribut von unit!";
}

class AttributeNames : public SmallWorld, public testing::WithParamInterface<Case> {};

// The report's one unit carries a tag that no reader knows; the
// configuration allows units another.
TEST_P(AttributeNames, WarnsOnceOfEachNameNoUnitKnows)
{
  CReport& report = NewReport();
  NewUnit(NewRegion(report, 0, 0), "EINHEIT 7\n3;Partei\n1;Sonderbar\n");
  AdditionalTag::Add("EINHEIT", "Kommentar");
  RecordScriptMessages();
  ASSERT_TRUE(LoadScript(std::string("#proc OnUnit\n{\n") + GetParam().body + "}\n"));
  g_bareMessages.clear();
  CheckUnitAttributes({}, {&report});
  EXPECT_EQ(g_bareMessages, GetParam().warnings);
}

const Case kCases[] = {
    {"Typo", "  #if unit.Silbr<100 { '; arm' : #default }\n", {Warning(3, "Silbr")}},
    // Each name once, at its first read, whatever its case; "einheit" and
    // indexed units are units too.
    {"OncePerName", "  unit.Silbr\n  einheit.SILBR+unit[$n].Anzhl\n  region.unit[0].silbr\n",
     {Warning(3, "Silbr"), Warning(4, "Anzhl")}},
    // The accessor's own names, with their forms and sub-attributes.
    {"AccessorNames",
     "  unit.Nummer+unit.kap.reiten+unit.Region[0,0].Name+unit.talente.size+unit.OUTPUT\n"
     "  unit.parteiname+unit.hasmetas+unit.Tarnung+einheit.silber\n",
     {}},
    // Tags of the tag table, items, talents with their sub-attributes and
    // races of the game data, the extra tags of the configuration, case and
    // umlauts as the accessors compare.
    {"GameNames",
     "  unit.ejcOrdersConfirmed+unit.KAPAZITAET+unit.Schwert+unit.Hiebwaffen.Tage+unit.Elfen+unit.KOMMENTAR\n", {}},
    // Whatever a unit of the report carries.
    {"ReportTags", "  unit.Sonderbar+unit.SONDERBAR+unit.Sonderbarer\n", {Warning(3, "Sonderbarer")}},
    // Quoted text, variables, expansions, names that merely end in "unit",
    // and a region's list of units.
    {"NotRead", "  '; unit.Silbr'+$unit.Silbr+unit.Silb$(x)+myunit.Silbr+region.unit.size+db.region[0].unit.size\n", {}},
};

INSTANTIATE_TEST_SUITE_P(Scripts, AttributeNames, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// The warning changes nothing: the attribute a unit lacks still reads 0.
class UnknownAttribute : public SmallWorld {};

TEST_F(UnknownAttribute, StillReadsZero)
{
  CReport& report = NewReport();
  CEinheit& unit = NewUnit(NewRegion(report, 0, 0), 7, 3);
  RecordScriptMessages();
  ASSERT_TRUE(LoadScript("#proc OnUnit\n{\n  '; '+unit.Silbr\n}\n"));
  CheckUnitAttributes({}, {&report});
  EXPECT_EQ(g_bareMessages, Strings{Warning(3, "Silbr")});
  g_poCurrentReport = &report;
  g_poCurrentUnit = &unit;
  EXPECT_EQ(RunHook("OnUnit"), Strings{"; 0 "});
}

}  // namespace
