/*
 * Checks the tables of things, races, castles and buildings that are loaded from a configuration
 * file. A lookup by name loads its table from g_sConfigFile while that table is empty; once
 * filled, it is not read again. So a test has to set the file before its first lookup. Names match
 * without regard to case or umlaut form, and unknown ones get a shared placeholder instead of
 * null. The helpers compare type and value, because the type a number gets is part of what is
 * tested.
 */
#include "report/GameData.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "report/Report.h"
#include "support/AsciiText.h"
#include "support/ConfigFixture.h"

namespace {

// One section per table, with lines made for edge cases. PFERD and MINE repeat an earlier name in
// capitals to show what a later line does. Races are laid out in columns: the first line names the
// races and each further line gives one attribute for all of them. Turm and Burg share the size 9,
// and Schloss has the size 0. Umlauts are single Latin-1 bytes.
const char* const kGameConfig =
    "[Things]\n"
    "\"Stein\", 2, 0\n"
    "\"Pferd\", 50, 20, \"Pferde\"\n"
    "\"PFERD\", 55, 0, \"R\xf6sser\"\n"
    "\"Kapit\xe4n\", 1.5\n"
    "[Races]\n"
    "\"Rasse\", \"Zwerge\", \"Kr\xf6ten\"\n"
    "\"Einzahl\", \"Zwerg\", \"Kr\xf6te\"\n"
    "\"Gewicht\", 3, 1\n"
    "\"Kapazit\xe4t\", 2.5, 0\n"
    "\"Leer\", \"\", \"x\"\n"
    "\"Zitat\", \"12\", \"-0\"\n"
    "\"Knapp\", 2.000001, 2.0001\n"
    "\"Negativ\", -2, -0.5\n"
    "\"Winzig\", 0.000001, 0\n"
    "\"Riesig\", 3000000000\n"
    "[Castles]\n"
    "\"Zitadelle\", 249, 5\n"
    "\"Baustelle\", 1, 0\n"
    "\"Festung\", 49, 3\n"
    "\"Turm\", 9, 1\n"
    "\"Burg\", 9, 2\n"
    "\"Schloss\", 0, 9\n"
    "[Buildings]\n"
    "\"Leuchtturm\", 5, \"size\", \"unterhalt\", 2, \"silber\"\n"
    "\"Schmiede\", 3, \"Stufe\", 1.5, \"Faktor\", \"unterhalt\", 300, \"Silber\", 1, \"Holz\","
    " \"talentbonus\", \"unterhalt\", 7, \"Eisen\"\n"
    "\"Mine\", 1, \"Stufe\"\n"
    "\"MINE\", \"unterhalt\", 500, \"silber\"\n";

class GameDataTest : public ConfigFixture {
protected:
  // This only writes the file and points to it; nothing is loaded until a test looks something up,
  // so a test can still put another file in its place.
  void SetUp() override { g_sConfigFile = m_dir.Write("game.cfg", kGameConfig); }
};

void ExpectInt(const CValue& value, int n)
{
  EXPECT_EQ(value.m_enType, VT_INT);
  EXPECT_EQ(value.m_nValue, n);
}

// The type check matters: a weight of 2 has to be the real 2.0 for a thing, while a race keeps a
// whole number as an integer.
void ExpectReal(const CValue& value, double x)
{
  EXPECT_EQ(value.m_enType, VT_FLT);
  EXPECT_DOUBLE_EQ(value.m_dValue, x);
}

void ExpectString(const CValue& value, const std::string& text)
{
  EXPECT_EQ(value.m_enType, VT_STR);
  EXPECT_EQ(value.m_sValue, text);
}

TEST_F(GameDataTest, ThingsKeepWeightsAsRealsAndCapacityOnlyWhenCarrying)
{
  const CGegenstandsInfo* stone = CGegenstandsInfo::Lookup("stein");
  ExpectString(stone->GetValue("Name", CValue()), "Stein");
  ExpectReal(stone->GetValue("Gewicht", CValue()), 2.0);
  // A capacity of 0 in the file means that the value is not stored at all, so the lookup returns
  // the typeless default. A missing plural is filled with the name.
  EXPECT_EQ(stone->GetValue("Kapazit\xe4t", CValue()).m_enType, VT_NON);
  ExpectString(stone->GetValue("Plural", CValue()), "Stein");
}

TEST_F(GameDataTest, LaterThingLineWritesIntoTheEntry)
{
  const CGegenstandsInfo* horse = CGegenstandsInfo::Lookup("Pferd");
  // The second line is merged into the entry of the first: name, weight and plural are
  // overwritten, but its capacity of 0 does not erase the 20.
  ExpectString(horse->GetValue("Name", CValue()), "PFERD");
  ExpectReal(horse->GetValue("Gewicht", CValue()), 55.0);
  ExpectString(horse->GetValue("Plural", CValue()), "R\xf6sser");
  // Only the first line carries; its capacity stays, under either spelling.
  ExpectReal(horse->GetValue("Kapazit\xe4t", CValue()), 20.0);
  ExpectReal(horse->GetValue("Kapazitaet", CValue()), 20.0);
}

TEST_F(GameDataTest, NamesMatchWithoutCaseAndUmlautForm)
{
  EXPECT_EQ(CGegenstandsInfo::Lookup("KAPIT\xc4N"), CGegenstandsInfo::Lookup("kapitaen"));
  EXPECT_EQ(CRasse::Lookup("Kr\xf6ten"), CRasse::Lookup("KROETEN"));
  EXPECT_EQ(CBurgInfo::Lookup("burg"), CBurgInfo::Lookup("BURG"));
  EXPECT_EQ(CBuildingInfo::Lookup("SCHMIEDE"), CBuildingInfo::Lookup("schmiede"));
  // Unknown names share one entry too, so equal pointers alone would not prove a hit; the stored
  // name does.
  ExpectString(CGegenstandsInfo::Lookup("kapitaen")->GetValue("Name", CValue()), "Kapit\xe4n");
}

struct PlaceholderCase {
  const char* name;
  // A plain function pointer lets one test cover four classes, as a lambda without captures
  // converts to it. The building table returns a shared_ptr, so its lambda passes on the raw
  // pointer and relies on the placeholder being held elsewhere.
  CBlockBase* (*lookup)();
  const char* valueName;
};

// GoogleTest finds this by argument type and calls it to print a parameter; otherwise it would
// print the bytes of the struct.
void PrintTo(const PlaceholderCase& c, std::ostream* out) { *out << c.name; }

class Placeholders : public GameDataTest, public testing::WithParamInterface<PlaceholderCase> {};

TEST_P(Placeholders, UnknownNamesShareOneEntry)
{
  CBlockBase* first = GetParam().lookup();
  EXPECT_EQ(first, GetParam().lookup());
  ExpectString(first->GetValue(GetParam().valueName, CValue()), "Unbekannt");
  // The placeholder holds nothing but its name, which for a race is stored under Einzahl.
  EXPECT_EQ(first->m_coValues.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    GameData, Placeholders,
    testing::Values(PlaceholderCase{"Thing", []() -> CBlockBase* { return CGegenstandsInfo::Lookup("Zauberstab"); }, "Name"},
                    PlaceholderCase{"Race", []() -> CBlockBase* { return CRasse::Lookup("Menschen"); }, "Einzahl"},
                    PlaceholderCase{"Castle", []() -> CBlockBase* { return CBurgInfo::Lookup("Palast"); }, "Name"},
                    PlaceholderCase{"Building", []() -> CBlockBase* { return CBuildingInfo::Lookup("Hafen").get(); },
                                    "Name"}),
    [](const testing::TestParamInfo<PlaceholderCase>& info) { return std::string(info.param.name); });

struct CellCase {
  const char* attribute;
  const char* race;
  ValueType type;
  double number;     // for VT_INT and VT_FLT
  const char* text;  // for VT_STR
};

void PrintTo(const CellCase& c, std::ostream* out) { *out << AsciiText(c.attribute) << "/" << AsciiText(c.race); }

class RaceCells : public GameDataTest, public testing::WithParamInterface<CellCase> {};

TEST_P(RaceCells, NumbersByTheFieldTheRestAsText)
{
  const CellCase& cell = GetParam();
  const CValue value = CRasse::Lookup(cell.race)->GetValue(cell.attribute, CValue());
  if (cell.type == VT_INT) ExpectInt(value, static_cast<int>(cell.number));
  if (cell.type == VT_FLT) ExpectReal(value, cell.number);
  if (cell.type == VT_STR) ExpectString(value, cell.text);
}

// A real close enough to a whole number becomes an integer: 2.000001 gives 2 and 0.000001 gives 0,
// while 2.0001 stays real. The quoted -0 stays text because it starts with a sign and not a digit,
// but the unquoted -2 is a number.
INSTANTIATE_TEST_SUITE_P(GameData, RaceCells,
                         testing::Values(CellCase{"Einzahl", "Zwerge", VT_STR, 0, "Zwerg"},
                                         CellCase{"Gewicht", "Zwerge", VT_INT, 3, ""},
                                         CellCase{"Kapazitaet", "Zwerge", VT_FLT, 2.5, ""},
                                         CellCase{"Kapazit\xe4t", "Kr\xf6ten", VT_INT, 0, ""},
                                         CellCase{"Leer", "Zwerge", VT_STR, 0, ""},
                                         CellCase{"Leer", "Kr\xf6ten", VT_STR, 0, "x"},
                                         // a digit first makes a number, which a quoted field reads as 0
                                         CellCase{"Zitat", "Zwerge", VT_INT, 0, ""},
                                         CellCase{"Zitat", "Kr\xf6ten", VT_STR, 0, "-0"},
                                         CellCase{"Knapp", "Zwerge", VT_INT, 2, ""},
                                         CellCase{"Knapp", "Kr\xf6ten", VT_FLT, 2.0001, ""},
                                         CellCase{"Negativ", "Zwerge", VT_INT, -2, ""},
                                         CellCase{"Negativ", "Kr\xf6ten", VT_FLT, -0.5, ""},
                                         CellCase{"Winzig", "Zwerge", VT_INT, 0, ""},
                                         CellCase{"Winzig", "Kr\xf6ten", VT_INT, 0, ""},
                                         // too large for an integer value: kept as a real
                                         CellCase{"Riesig", "Zwerge", VT_FLT, 3e9, ""},
                                         // a missing cell is an empty text
                                         CellCase{"Riesig", "Kr\xf6ten", VT_STR, 0, ""}));

TEST_F(GameDataTest, RacesWithoutAttributeLinesLoadNothing)
{
  g_sConfigFile = m_dir.Write("races.cfg", "[Races]\n\"Rasse\", \"Zwerge\", \"Elfen\"\n[Castles]\n");
  ExpectString(CRasse::Lookup("Zwerge")->GetValue("Einzahl", CValue()), "Unbekannt");
  EXPECT_TRUE(g_coRaceInfo.empty());
}

TEST_F(GameDataTest, RacesWithoutARaceColumnLoadNothing)
{
  // The names of line 1 end at its first empty field, field 0 included.
  for (const char* head : {"\"Rasse\"", "\"Rasse\", \"\", \"Zwerge\"", "\"\", \"Zwerge\""}) {
    // The loop can use one file name again and again because the table stays empty, so each lookup
    // reads the file anew.
    g_sConfigFile = m_dir.Write("races.cfg", std::string("[Races]\n") + head + "\n\"Einzahl\", \"Zwerg\", \"Zwerg\"\n");
    CRasse::Lookup("Zwerge");
    EXPECT_TRUE(g_coRaceInfo.empty()) << head;
  }
}

TEST_F(GameDataTest, EmptyTablesTryAgainFullOnesNever)
{
  const std::string none = m_dir.Write("none.cfg", "[Buildings]\n");
  const std::string other = m_dir.Write("other.cfg", "[Things]\n\"Stein\", 70\n\"Eisen\", 5\n");
  g_sConfigFile = none;
  ExpectString(CGegenstandsInfo::Lookup("Stein")->GetValue("Name", CValue()), "Unbekannt");
  g_sConfigFile = m_dir.Path("game.cfg");
  // The failed first try left the table empty, so this lookup reads game.cfg. From then on
  // other.cfg has no effect: Stein keeps 2 instead of 70 and Eisen stays unknown.
  ExpectReal(CGegenstandsInfo::Lookup("Stein")->GetValue("Gewicht", CValue()), 2.0);
  g_sConfigFile = other;
  ExpectReal(CGegenstandsInfo::Lookup("Stein")->GetValue("Gewicht", CValue()), 2.0);
  ExpectString(CGegenstandsInfo::Lookup("Eisen")->GetValue("Name", CValue()), "Unbekannt");
}

TEST_F(GameDataTest, CastleBySizeIsTheGreatestSizeBelow)
{
  // This has to come before the lookup by name in the next line, which fills the table.
  EXPECT_EQ(CBurgInfo::Lookup(250), nullptr);  // never loads by itself
  const CBurgInfo* zitadelle = CBurgInfo::Lookup("Zitadelle");
  ExpectInt(zitadelle->GetValue("Groesse", CValue()), 249);
  ExpectInt(zitadelle->GetValue("Bonus", CValue()), 5);

  // The castle's size must be strictly below the given one: 9 still gives Baustelle and 10 gives
  // Turm, 249 gives Festung and 250 Zitadelle. For 1 there is no castle, although Schloss with
  // size 0 would be below it, so an entry of size 0 never answers.
  const struct {
    int size;
    const char* castle;  // nullptr for none
  } cases[] = {{0, nullptr}, {1, nullptr},    {2, "Baustelle"},  {9, "Baustelle"},
               {10, "Turm"}, {50, "Festung"}, {249, "Festung"}, {250, "Zitadelle"}};
  for (const auto& c : cases) {
    const CBurgInfo* castle = CBurgInfo::Lookup(c.size);
    if (c.castle == nullptr) {
      EXPECT_EQ(castle, nullptr) << c.size;
    } else {
      // Turm and Burg share a size: the later key ("turm") wins.
      EXPECT_EQ(castle, CBurgInfo::Lookup(c.castle)) << c.size;
    }
  }
}

TEST_F(GameDataTest, BuildingLinesMakePairsAndSubObjects)
{
  // In a building line a number is followed by the name it is stored under. A word where a number
  // is due opens a sub-object that takes the pairs after it, so 2 and silber are reached as
  // unterhalt.silber.
  const std::shared_ptr<CBuildingInfo> tower = CBuildingInfo::Lookup("Leuchtturm");
  ExpectString(tower->GetValue("Name", CValue()), "Leuchtturm");
  ExpectInt(tower->GetValue("size", CValue()), 5);
  ExpectInt(CBlockBase::GetValue(tower.get(), "unterhalt.silber", CValue()), 2);

  const std::shared_ptr<CBuildingInfo> smithy = CBuildingInfo::Lookup("Schmiede");
  ExpectInt(smithy->GetValue("Stufe", CValue()), 3);
  ExpectReal(smithy->GetValue("Faktor", CValue()), 1.5);
  // A second group of the same word replaces the first.
  ExpectInt(CBlockBase::GetValue(smithy.get(), "unterhalt.Eisen", CValue()), 7);
  // The first group held 300 for Silber. Getting the default -1 back shows that the groups are not
  // merged.
  EXPECT_EQ(CBlockBase::GetValue(smithy.get(), "unterhalt.Silber", CValue(-1)).m_nValue, -1);
  ExpectInt(smithy->GetValue("talentbonus", CValue()), 1);  // a sub-object without values
}

TEST_F(GameDataTest, LaterBuildingLineReplacesTheWholeEntry)
{
  const std::shared_ptr<CBuildingInfo> mine = CBuildingInfo::Lookup("mine");
  ExpectString(mine->GetValue("Name", CValue()), "MINE");
  // Here a repeated name drops the old entry with its Stufe, unlike a thing, whose lines are
  // merged.
  EXPECT_EQ(mine->GetValue("Stufe", CValue()).m_enType, VT_NON);
  ExpectInt(CBlockBase::GetValue(mine.get(), "unterhalt.silber", CValue()), 500);
}

using BundledGameFile = ConfigFixture;

TEST_F(BundledGameFile, LoadsWithoutMessages)
{
  g_sConfigFile = PRAVLIN_CONFIG_DIR "/.eressearc";
  ExpectReal(CGegenstandsInfo::Lookup("Pferd")->GetValue("Kapazitaet", CValue()), 20.0);
  ExpectString(CRasse::Lookup("Zwerge")->GetValue("Einzahl", CValue()), "Zwerg");
  ExpectInt(CRasse::Lookup("Zwerge")->GetValue("Gewicht", CValue()), 10);
  ExpectString(CBurgInfo::Lookup("Burg")->GetValue("Name", CValue()), "Burg");
  // The search by size does not load the table, so it depends on the lookup by name in the line
  // above.
  EXPECT_EQ(CBurgInfo::Lookup(250), CBurgInfo::Lookup("Burg"));
  ExpectInt(CBlockBase::GetValue(CBuildingInfo::Lookup("Bergwerk"), "unterhalt.silber", CValue()), 500);
  // Checked last, when things, races, castles and buildings have each been looked up, so that a
  // message from loading any of them would show.
  EXPECT_EQ(g_recordedMessages, std::vector<std::string>{});
}

}  // namespace
