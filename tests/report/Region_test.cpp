/*
 * Checks how region blocks of a report's text become CRegion objects, and how their buildings,
 * ships, units and messages are filed in the region and in the report. Some tests build a single
 * region from a stream with no map; those where regions, neighbours, placements or the report's
 * indexes matter go through CKarte::Import. The order of blocks in the text counts throughout,
 * since later lines refer to what was read before. Warnings are recorded, so a test can demand
 * their exact wording or their absence. The last suite reads whole report files and compares the
 * number of objects.
 */
#include "report/Region.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Flags.h"
#include "report/Bauwerk.h"
#include "report/Einheit.h"
#include "report/Grenze.h"
#include "report/InselName.h"
#include "report/Message.h"
#include "report/Resource.h"
#include "report/Schiff.h"
#include "support/CrFixture.h"

namespace {

/// A value stored on the block, not a region value.
CValue Stored(const CBlockBase& block, const char* name) { return block.CBlockBase::GetValue(name, CValue()); }

// Each test gets a fresh report, and Import() fills the map of that report. Several calls in one
// test therefore add to the same map and the same indexes.
class RegionTest : public CrFixture {
protected:
  CKarte& Map() { return *m_report.m_poKarte; }
  /// Reads the region blocks of the text into the report's map.
  void Import(const std::string& text, int turn = 5) { Map().Import(Stream(text), turn); }
  // at() throws for a missing region, which fails the test, where operator[] would quietly add an
  // empty entry to the map under test.
  CRegion& At(int x, int y, int z = 0) { return *Map().m_coMap.at({x, y, z}); }

  CReport m_report{""};
};

TEST_F(RegionTest, HeaderGivesKindAndCoordinatesMovedByTheOffsets)
{
  struct Case {
    const char* header;
    int kind;
    CRegionKey key;
  };
  // The offsets are static members that are added while a header is read, so they must be set
  // before the first region is made.
  CRegion::m_nMoveX = 10;
  CRegion::m_nMoveY = -5;
  // A coordinate missing from the header counts as 0 before the offset is added, so a bare
  // "REGION" ends at 10, -5. The level Z is not moved.
  const Case cases[] = {
      {"REGION 3 4", RT_REGION, {13, -1, 0}},
      {"REGION 3 4 2", RT_REGION, {13, -1, 2}},
      {"REGION", RT_REGION, {10, -5, 0}},
      {"DURCHREISEREGION -3 -4", RT_DURCHREISE, {7, -9, 0}},
      {"SPEZIALREGION 1 1 1", RT_SPEZIAL, {11, -4, 1}},
  };
  for (const Case& test : cases) {
    CRegion region(Stream(std::string(test.header) + "\n\"Ebene\";Terrain\n"), nullptr, 5, 3);
    EXPECT_EQ(region.m_nTyp, test.kind) << test.header;
    EXPECT_EQ((CRegionKey{region.m_nX, region.m_nY, region.m_nZ}), test.key) << test.header;
    EXPECT_EQ(region.m_nIndex, 3);
    EXPECT_EQ(region.m_nRunde, 5);
  }
}

TEST_F(RegionTest, OceanZeroesItsCountsButKeepsWageAndRoad)
{
  struct Case {
    const char* lines;
    int bauern;
    int silber;
    int eisen;
    int laen;
    bool land;
  };
  // Ocean loses its counts on either side of the terrain line, so they cannot be settled when the
  // terrain is read. For iron the order matters: a number after the terrain stays (3), one before
  // it is overwritten by the terrain's own mark, -1 for "Ebene" and -2 for "Berge". Text where a
  // number belongs, as in "viele", counts as 0.
  const Case cases[] = {
      {"\"Ozean\";Terrain\n100;Bauern\n50;Silber\n3;Eisen\n", 0, 0, 0, 0, false},
      {"100;Bauern\n\"Ozean\";Terrain\n50;Silber\n", 0, 0, 0, 0, false},
      {"\"Ebene\";Terrain\n100;Bauern\n50;Silber\n", 100, 50, -1, -1, true},
      // The terrain tells whether iron can be there; a later report of it wins.
      {"\"Ebene\";Terrain\n3;Eisen\n", 0, 0, 3, -1, true},
      {"3;Eisen\n\"Ebene\";Terrain\n", 0, 0, -1, -1, true},
      {"\"Berge\";Terrain\n", 0, 0, -2, -2, true},
      // Without a terrain the region is of the empty terrain: no land.
      {"100;Bauern\n", 0, 0, 0, 0, false},
      {"\"viele\";Bauern\n\"Ebene\";Terrain\n", 0, 0, -1, -1, true},
  };
  for (const Case& test : cases) {
    // Wage, road and horses are appended to each case, after the terrain and the counts. Horses
    // are dropped at sea like the other counts, while wage and road stay.
    CRegion region(Stream(std::string("REGION 1 2\n") + test.lines + "11;Lohn\n40;Strasse\n7;Pferde\n"), nullptr, 5,
                   0);
    EXPECT_EQ(region.m_nBauern, test.bauern) << test.lines;
    EXPECT_EQ(region.m_nSilber, test.silber) << test.lines;
    EXPECT_EQ(region.m_nEisen, test.eisen) << test.lines;
    EXPECT_EQ(region.m_nLaen, test.laen) << test.lines;
    EXPECT_EQ(region.m_nPferde, test.land ? 7 : 0) << test.lines;
    EXPECT_EQ(region.m_nLohn, 11) << test.lines;
    EXPECT_EQ(region.m_nStrasse, 40) << test.lines;
    // Land starts as an island of its own, named by its own coordinates; anything else gets the
    // key that stands for no island.
    EXPECT_EQ(region.m_oIsland, test.land ? CRegionKey({1, 2, 0}) : CRegionKey::NoIsland()) << test.lines;
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(RegionTest, ReadsItsTagsIntoFieldsAndValues)
{
  // The text mixes tags with a field of their own and tags that are kept as values of the block.
  // "Runde" overrides the turn 5 handed to the constructor. "Partei" and "maxLuxus" are known but
  // kept nowhere, so they raise no warning either.
  CRegion region(Stream("REGION 0 0\n"
                        "\"Ebene\";Terrain\n"
                        "\"Mittelland\";Name\n"
                        "\"grün\";Beschr\n"
                        "12;Baeume\n"
                        "1;Mallorn\n"
                        "30;Rekruten\n"
                        "44;Unterh\n"
                        "2;Laen\n"
                        "1;Verorkt\n"
                        "412;Runde\n"
                        "7;Partei\n"
                        "3;maxLuxus\n"
                        "\"Flachwurz\";herb\n"
                        "4;Schoesslinge\n"
                        "9;Steine\n"
                        "\"lighthouse\";visibility\n"),
                 nullptr, 5, 0);
  EXPECT_EQ(region.m_sName, "Mittelland");
  EXPECT_EQ(region.m_sBeschr, "grün");
  EXPECT_EQ(region.m_nBaeume, 12);
  EXPECT_EQ(region.m_nMallorn, 1);
  EXPECT_EQ(region.m_nRekruten, 30);
  EXPECT_EQ(region.m_nUnterh, 44);
  EXPECT_EQ(region.m_nLaen, 2);
  EXPECT_TRUE(region.m_bVerorkt);
  EXPECT_EQ(region.m_nRunde, 412);
  EXPECT_EQ(Stored(region, "herb").m_sValue, "Flachwurz");
  EXPECT_EQ(Stored(region, "Schoesslinge").m_nValue, 4);
  EXPECT_EQ(Stored(region, "Steine").m_nValue, 9);
  EXPECT_EQ(Stored(region, "visibility").m_sValue, "lighthouse");
  // Passed over: neither fields nor values.
  EXPECT_EQ(region.m_coValues.size(), 4u);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(RegionTest, IslandNamesComeFromTheTextOrTheReportsIslandBlock)
{
  // A number in "Insel" is looked up among the report's ISLAND blocks, so these have to be loaded
  // before the regions.
  m_report.LoadSubObject(Stream("ISLAND 5\n\"Nordland\";name\n"));
  m_report.LoadSubObject(Stream("ISLAND 6\n3;id\n"));
  struct Case {
    const char* line;
    const char* name;
  };
  const Case cases[] = {
      {"\"Südinsel\";Insel", "Südinsel"},
      {"5;Insel", "Nordland"},
      // No ISLAND block, or one without a name: no island name at all.
      {"4;Insel", ""},
      {"6;Insel", ""},
      {"", ""},
  };
  for (const Case& test : cases) {
    // The region gets the report's map here instead of nullptr, because the island's number has to
    // be resolved through the report.
    CRegion region(Stream(std::string("REGION 0 0\n") + test.line + "\n"), m_report.m_poKarte, 5, 0);
    EXPECT_EQ(InselName(region.m_nInselSID), test.name) << test.line;
  }
}

TEST_F(RegionTest, NeighbourTagsFilePlaceholdersWhereTheMapKnowsNoTerrain)
{
  // A T line sets the terrain for the N lines after it, whatever direction it names: "Ozean"
  // serves both north and east until "Ebene" replaces it for the west. North lowers Y, so the
  // neighbour of 5, 5 lies at 5, 4. The last region has no T line, and its northern neighbour is
  // known already.
  Import("REGION 0 -1\n\"Wald\";Terrain\n"
         "REGION 5 5\n\"Berge\";Terrain\n"
         "\"Ozean\";TOsten\n"
         "1;NNorden\n"
         "1;NOsten\n"
         "\"Ebene\";TWesten\n"
         "1;NWesten\n"
         "REGION 0 0\n"
         "1;NNorden\n"
         "1;NSueden\n");
  // A region already read keeps its kind and terrain; a neighbour line does not turn it into a
  // placeholder.
  EXPECT_EQ(At(0, -1).m_nTyp, RT_REGION);
  EXPECT_EQ(At(0, -1).m_poTerrain->m_sName, "Wald");
  EXPECT_EQ(At(5, 4).m_nTyp, RT_PLACEHOLDER);
  EXPECT_EQ(At(5, 4).m_poTerrain->m_sName, "Ozean");
  EXPECT_EQ(At(6, 5).m_poTerrain->m_sName, "Ozean");
  EXPECT_EQ(At(4, 5).m_poTerrain->m_sName, "Ebene");
  EXPECT_EQ(At(4, 5).m_nRunde, 0);
  // The neighbour terrain starts empty in each region.
  EXPECT_EQ(At(0, 1).m_nTyp, RT_PLACEHOLDER);
  EXPECT_EQ(At(0, 1).m_poTerrain->m_sName, "");
  // Three regions come from the text, and four placeholders from its neighbour lines: 5, 4 and 6,
  // 5 and 4, 5 and 0, 1.
  EXPECT_EQ(Map().m_coMap.size(), 7u);
}

TEST_F(RegionTest, GhostAtAKnownRegionIsDroppedAndTheRegionGoesOn)
{
  // A ghost does not become the current region: the PREISE block after two ghosts still belongs to
  // region 0, 0. The ghost at 1, 0 meets a known region and the second one at 2, 0 meets the
  // first, so both are dropped together with their names.
  Import("REGION 1 0\n\"Ebene\";Terrain\n"
         "REGION 0 0\n\"Wald\";Terrain\n"
         "SCHEMEN 1 0\n\"Geist\";Name\n"
         "SCHEMEN 2 0\n\"Nebelland\";Name\n"
         "PREISE\n-30;Balsam\n"
         "REGION 3 0\n\"Ozean\";Terrain\n"
         "SCHEMEN 2 0\n\"Zweiter\";Name\n");
  EXPECT_EQ(At(1, 0).m_nTyp, RT_REGION);
  EXPECT_EQ(At(1, 0).m_sName, "");
  EXPECT_EQ(At(2, 0).m_nTyp, RT_SCHEMEN);
  EXPECT_EQ(At(2, 0).m_sName, "Nebelland");
  EXPECT_EQ(At(2, 0).m_nIndex, 1);
  EXPECT_EQ(At(0, 0).m_coPreise.size(), 1u);
  EXPECT_EQ(At(3, 0).m_poTerrain->m_sName, "Ozean");
  EXPECT_EQ(Map().m_coMap.size(), 4u);
}

TEST_F(RegionTest, PricesKeepTheirOrderAndTheLastNegativeOneIsTheLuxury)
{
  struct Case {
    const char* lines;
    std::vector<std::pair<std::string, int>> prices;
    int luxus;
  };
  // The expected luxury is a position in the price list, counted from 0: of Seide at 1 and
  // Weihrauch at 2 the later one wins. Without a negative price it stays -1, also when the price
  // is text, which counts as 0.
  const Case cases[] = {
      {"-30;Balsam\n12;Gewuerz\n", {{"Balsam", -30}, {"Gewuerz", 12}}, 0},
      {"5;Öl\n-4;Seide\n-9;Weihrauch\n7;Juwel\n", {{"Öl", 5}, {"Seide", -4}, {"Weihrauch", -9}, {"Juwel", 7}}, 2},
      {"\"teuer\";Myrrhe\n", {{"Myrrhe", 0}}, -1},
      {"", {}, -1},
  };
  for (const Case& test : cases) {
    // The EFFECTS block behind the prices shows that the price list ends at the next block name,
    // even when it has no entries.
    CRegion region(Stream(std::string("REGION 0 0\nPREISE\n") + test.lines + "EFFECTS\n\"warm\"\n"), nullptr, 5, 0);
    std::vector<std::pair<std::string, int>> prices;
    for (const CRegion::CPreis& price : region.m_coPreise) prices.emplace_back(price.Name(), price.m_nPreis);
    EXPECT_EQ(prices, test.prices) << test.lines;
    EXPECT_EQ(region.m_nLuxus, test.luxus) << test.lines;
    EXPECT_EQ(region.m_coEffects, std::vector<std::string>{"warm"}) << test.lines;
  }
}

TEST_F(RegionTest, TextBlocksAndPassingUnitsAndShipsAreLists)
{
  // Region messages and surroundings share one list in reading order, while passing units and
  // ships have lists of their own. "REGIONSBOTSCHAFTEN" comes twice, because the shared list keeps
  // the lines of both blocks and the block found by name does not.
  CRegion region(Stream("REGION 0 0\n"
                        "\"Ebene\";Terrain\n"
                        "REGIONSBOTSCHAFTEN\n\"erste\"\n\"zweite\"\n"
                        "UMGEBUNG\n\"Hügel\"\n"
                        "DURCHREISE\n\"Wanderer (abc)\"\n\"Händler (def)\"\n"
                        "DURCHSCHIFFUNG\n\"Kogge (12)\"\n"
                        "REGIONSBOTSCHAFTEN\n\"dritte\"\n"
                        "3;Bauern\n"),
                 nullptr, 5, 0);
  EXPECT_EQ(region.m_coTexte, (std::list<std::string>{"erste", "zweite", "Hügel", "dritte"}));
  EXPECT_EQ(region.m_coDurchreise, (std::vector<std::string>{"Wanderer (abc)", "Händler (def)"}));
  EXPECT_EQ(region.m_coDurchschiffung, std::vector<std::string>{"Kogge (12)"});
  bool found = false;
  // A second block of the same name replaces the first.
  auto block = region.GetBlock("REGIONSBOTSCHAFTEN", found, CValue(), CValue(), CValue());
  ASSERT_TRUE(block);
  EXPECT_EQ(block->m_coValues.size(), 1u);
  // A bare text line has no tag and is filed by its place in the block; "@0" is the first one.
  EXPECT_EQ(block->GetValue("@0", CValue()).m_sValue, "dritte");
  EXPECT_EQ(region.GetBlock("UMGEBUNG", found, CValue(), CValue(), CValue())->GetValue("@0", CValue()).m_sValue,
            "Hügel");
  // The number line after a list belongs to the region.
  EXPECT_EQ(region.m_nBauern, 3);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(RegionTest, OnlyTheSeldomBlocksMakeTheRegionsSeldomPart)
{
  struct Case {
    const char* blocks;
    bool made;
  };
  // The first case has prices, a resource and a unit, none of which needs the separate part, so
  // its pointer stays null. Each of the other cases has a single block, to show that this block
  // alone is enough to make it.
  const Case cases[] = {
      {"PREISE\n-30;Balsam\nRESOURCE 1\n\"Holz\";type\n3;number\nEINHEIT 7\n3;Anzahl\n", false},
      {"GRENZE 1\n\"Wand\";typ\n2;richtung\n", true},
      {"DURCHREISE\n\"Wanderer (abc)\"\n", true},
      {"DURCHSCHIFFUNG\n\"Kogge (12)\"\n", true},
      {"REGIONSBOTSCHAFTEN\n\"erste\"\n", true},
      {"EFFECTS\n\"warm\"\n", true},
  };
  for (const Case& test : cases) {
    const CRegion region(Stream(std::string("REGION 0 0\n\"Ebene\";Terrain\n") + test.blocks), nullptr, 5, 0);
    EXPECT_EQ(region.m_oSeldom.m_poPart != nullptr, test.made) << test.blocks;
  }
}

TEST_F(RegionTest, TwoBordersOfOneDirectionAreBothListed)
{
  CRegion region(Stream("REGION 0 0\n"
                        "GRENZE 1\n\"Straße\";typ\n2;richtung\n100;prozent\n"
                        "GRENZE 2\n\"Wand\";typ\n2;richtung\n"
                        "GRENZE 3\n\"Straße\";typ\n4;richtung\n"),
                 nullptr, 5, 0);
  // The vector holds each border in reading order. The map by direction takes the first border of
  // a direction, so the road stays at 2 and the wall can be reached through the vector alone.
  ASSERT_EQ(region.m_coGrenzenVec.size(), 3u);
  EXPECT_EQ(region.m_coGrenzenVec[1]->m_sTyp, "Wand");
  ASSERT_EQ(region.m_coGrenzen.size(), 2u);
  EXPECT_EQ(region.m_coGrenzen.at(2), region.m_coGrenzenVec[0]);
  EXPECT_EQ(region.m_coGrenzen.at(4), region.m_coGrenzenVec[2]);
}

TEST_F(RegionTest, ResourcesAreKeyedByTheirFlattenedType)
{
  // "Bauern" and "BAUERN" flatten to the same key and the first keeps it. A resource without a
  // type is filed under "0". So three resources stand in the vector and two in the map.
  CRegion region(Stream("REGION 0 0\n"
                        "RESOURCE 1\n\"Bauern\";type\n300;number\n"
                        "RESOURCE 2\n\"BAUERN\";type\n1;number\n"
                        "RESOURCE 3\n5;number\n"),
                 nullptr, 5, 0);
  ASSERT_EQ(region.m_coResourcesVec.size(), 3u);
  ASSERT_EQ(region.m_coResources.size(), 2u);
  EXPECT_EQ(region.FindResource("bauern"), region.m_coResourcesVec[0]);
  EXPECT_EQ(region.FindResource("0"), region.m_coResourcesVec[2]);
}

TEST_F(RegionTest, BuildingsAndShipsAreFiledInTheRegionAndTheReport)
{
  // Building 7 and ship 3 come twice, with different size or type, to tell which one each index
  // keeps: the region's map holds the first, the report's map the last. The region's vector holds
  // all four buildings.
  Import("REGION 0 0\n\"Ebene\";Terrain\n"
         "BURG 7\n\"Burg\";Typ\n10;Groesse\n"
         "BURG 8\n\"Turm\";Typ\n60;Groesse\n"
         "BURG 9\n\"Leuchtturm\";Typ\n500;Groesse\n"
         "BURG 7\n\"Burg\";Typ\n20;Groesse\n"
         "SCHIFF 3\n\"Boot\";Typ\n"
         "SCHIFF 3\n\"Kogge\";Typ\n");
  CRegion& region = At(0, 0);
  ASSERT_EQ(region.m_coBauwerkeVec.size(), 4u);
  EXPECT_EQ(region.m_coBauwerke.size(), 3u);
  EXPECT_EQ(region.m_coBauwerke.at(7)->m_nGroesse, 10);
  EXPECT_EQ(m_report.m_coBauwerke.at(7)->m_nGroesse, 20);
  EXPECT_EQ(region.m_coSchiffe.at(3)->m_sTyp, "Boot");
  EXPECT_EQ(m_report.m_coSchiffe.at(3)->m_sTyp, "Kogge");
  // The biggest castle gives the size and its type's bonus; a lighthouse is none.
  EXPECT_EQ(region.m_nBurgGroesse.Get(), 60);
  EXPECT_EQ(region.m_nBonus.Get(), 2);
  // The building takes over the turn given to Import(), here its default of 5.
  EXPECT_EQ(region.m_coBauwerke.at(9)->GetValue("runde", CValue()).m_nValue, 5);
}

TEST_F(RegionTest, UnitsTakeTheirPlacesInBuildingsAndShipsInReadingOrder)
{
  // Buildings and ships stand before the units because a unit is placed while it is read. Unit 20
  // comes before unit 10, so that the order of reading and the order of numbers differ.
  Import("REGION 0 0\n\"Ebene\";Terrain\n"
         "BURG 7\n\"Burg\";Typ\n"
         "SCHIFF 3\n\"Boot\";Typ\n"
         "EINHEIT 20\n3;Anzahl\n7;Burg\n"
         "EINHEIT 10\n5;Anzahl\n7;Burg\n"
         "EINHEIT 30\n2;Anzahl\n3;Schiff\n"
         // Its building is not here: it is not looked up on its ship either.
         "EINHEIT 40\n4;Anzahl\n99;Burg\n3;Schiff\n"
         "EINHEIT 50\n6;Anzahl\n3;Schiff\n"
         "EINHEIT 60\n1;Anzahl\n98;Schiff\n");
  struct Case {
    int unit;
    int position;
  };
  // A position is the place of the unit's first person: the 3 persons of unit 20 take 1 to 3, so
  // unit 10 starts at 4. On the ship 2 persons go first, so unit 50 starts at 3. A unit whose
  // building or ship is not in the region gets 0.
  const Case cases[] = {{20, 1}, {10, 4}, {30, 1}, {40, 0}, {50, 3}, {60, 0}};
  const CRegion& region = At(0, 0);
  for (const Case& test : cases) EXPECT_EQ(region.m_coEinheiten.at(test.unit)->m_nPosition, test.position) << test.unit;
  // The occupants are the sum of persons, 3 + 5 here and 2 + 6 on the ship. Unit 40 is in neither
  // sum.
  EXPECT_EQ(region.m_coBauwerke.at(7)->m_nInsassen, 8);
  EXPECT_EQ(region.m_coSchiffe.at(3)->m_nInsassen, 8);
}

TEST_F(RegionTest, ShipsWithoutCargoFiguresCarryTheWeightOfTheUnitsAboard)
{
  // Ship 3 has no cargo figure and gets the sum of its units. Ships 4 and 5 bring a figure under
  // different tags, and the units aboard must not change it.
  Import("REGION 0 0\n\"Ozean\";Terrain\n"
         "SCHIFF 3\n\"Boot\";Typ\n"
         "SCHIFF 4\n\"Kogge\";Typ\n77;Ladung\n"
         "SCHIFF 5\n\"Kogge\";Typ\n12345;cargo\n"
         "EINHEIT 10\n2;Anzahl\n\"Menschen\";Typ\n3;Schiff\n"
         "EINHEIT 11\n1;Anzahl\n\"Menschen\";Typ\n150;Silber\n3;Schiff\n"
         "GEGENSTAENDE\n1;Pferd\n"
         "EINHEIT 12\n1;Anzahl\n\"Menschen\";Typ\n4;Schiff\n"
         "EINHEIT 13\n1;Anzahl\n\"Menschen\";Typ\n5;Schiff\n");
  // Truncating per unit matters: 20.9901 and 62.4901 would make 83 if they were added first, but
  // give 82.
  const CRegion& region = At(0, 0);
  // 20 + 0.9901 and 61.5 + 0.9901, each truncated.
  EXPECT_EQ(region.m_coSchiffe.at(3)->m_nLadung, 20 + 62);
  EXPECT_EQ(region.m_coSchiffe.at(4)->m_nLadung, 77);
  // "cargo" is in hundredths of the unit used by "Ladung" and is rounded up: 123.45 becomes 124.
  EXPECT_EQ(region.m_coSchiffe.at(5)->m_nLadung, 124);
}

TEST_F(RegionTest, OwnersOfTheOwnFactionPayTheUpkeepOfTheirBuildings)
{
  // The report's faction has to be known before the import, since upkeep is added up while the
  // units are read.
  m_report.m_nPartei = 5;
  // An owner pays when the unit is of the report's faction and stands in the building it owns.
  // Unit 101 does, which gives the 20 for the tavern. Unit 102 owns the harbour but sits in
  // building 7, and unit 201 is of another faction, so neither adds anything.
  Import("REGION 0 0\n\"Ebene\";Terrain\n"
         "BURG 7\n\"Taverne\";Typ\n4;Groesse\n101;Besitzer\n"
         "BURG 8\n\"Leuchtturm\";Typ\n201;Besitzer\n"
         "BURG 9\n\"Hafen\";Typ\n102;Besitzer\n"
         "EINHEIT 101\n5;Partei\n7;Burg\n"
         "EINHEIT 102\n5;Partei\n7;Burg\n"
         "EINHEIT 201\n6;Partei\n8;Burg\n"
         "REGION 1 0\n\"Ebene\";Terrain\n"
         "EINHEIT 301\n5;Partei\n3;Burg\n"
         "BURG 3\n\"Leuchtturm\";Typ\n301;Besitzer\n");
  EXPECT_EQ(At(0, 0).m_nAusgaben, 20);
  // The building must come before its owner.
  EXPECT_EQ(At(1, 0).m_nAusgaben, 0);
}

TEST_F(RegionTest, MessageTypesAfterTheLastRegionGoIntoTheReport)
{
  // These blocks follow a region in the text but do not belong to it. "MESSAGETYPE" keeps text and
  // section under its number, and the unknown tag in it, like the two blocks after it, passes
  // without a warning.
  Import("REGION 0 0\n"
         "MESSAGETYPE 77\n\"Gewonnen: $int($amount)\";text\n\"events\";section\n\"x\";other\n"
         "TRANSLATION\n\"Schwert\";sword\n"
         "BATTLESPEC 1\n1;x\n");
  EXPECT_EQ(m_report.m_enMsgFormat, 2);
  EXPECT_EQ(m_report.m_coMessageTypes.at(77), "Gewonnen: $int($amount)");
  EXPECT_EQ(m_report.m_coMessageSections.at(77), "events");
  // Nothing from the blocks behind the region may end up among its own values.
  EXPECT_TRUE(At(0, 0).m_coValues.empty());
  // The list form "MESSAGETYPES" sets format 1, replacing the 2 from the first import. Its line
  // "5;13" has a number where the text belongs and is left out.
  Import("REGION 1 0\nMESSAGETYPES\n\"Geld: %d\";12\n5;13\n");
  EXPECT_EQ(m_report.m_enMsgFormat, 1);
  EXPECT_EQ(m_report.m_coMessageTypes.at(12), "Geld: %d");
  EXPECT_EQ(m_report.m_coMessageTypes.count(13), 0u);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(RegionTest, MessagesOfTheRegionCarryItsCoordinates)
{
  // The name of the game is set before the import, because it has to be known while the messages
  // are read.
  m_report.m_sSpiel = "Eressea";
  Import("REGION 4 5 1\n"
         "MESSAGE 101\n1638122429;type\n\"orkisch\";rendered\n"
         "MESSAGE 102\n7;type\n"
         "REGION 6 7\n"
         "MESSAGE 103\n7;type\n");
  ASSERT_EQ(m_report.m_coMessages.size(), 3u);
  // Message 101 marks its region as m_bVerorkt. Region 6, 7 has just a message of type 7 and stays
  // unmarked.
  EXPECT_TRUE(At(4, 5, 1).m_bVerorkt);
  EXPECT_FALSE(At(6, 7).m_bVerorkt);
  const CMessage& first = *m_report.m_coMessages.begin()->second;
  // The coordinates are stored as "region" for X, "region:1" for Y and "region:2" for Z.
  EXPECT_EQ(first.GetValue("localmsg", CValue()).m_nValue, 1);
  EXPECT_EQ(first.GetValue("region", CValue()).m_nValue, 4);
  EXPECT_EQ(first.GetValue("region:1", CValue()).m_nValue, 5);
  EXPECT_EQ(first.GetValue("region:2", CValue()).m_nValue, 1);
  const CMessage& last = *m_report.m_coMessages.rbegin()->second;
  // On level 0 no third coordinate is stored, so the value is missing rather than 0.
  EXPECT_EQ(last.GetValue("region:2", CValue()).m_enType, VT_NON);
}

TEST_F(RegionTest, UnknownTagsAndBlocksAreWarnedWithTheirLine)
{
  // The line "17" has no tag, which gives a warning with an empty name. The line inside the
  // unknown block goes with the block and is not reported on its own. "id" and "ALTEINHEIT" are
  // known, so they are kept silently.
  const std::string text =
      "REGION 0 0\n"
      "4;Fremd\n"
      "5;id\n"
      "17\n"
      "FREMDBLOCK 3\n"
      "1;a\n"
      "ALTEINHEIT 9\n"
      "\"alt\";Name\n"
      "2;Bauern\n";
  AdditionalTag::Init();
  {
    CRegion region(Stream(text), nullptr, 5, 0);
    // A tag that is warned about is still stored, so its content is not lost; an unknown block, in
    // contrast, cannot be found afterwards.
    EXPECT_EQ(Stored(region, "Fremd").m_nValue, 4);
    EXPECT_EQ(Stored(region, "id").m_nValue, 5);
    bool found = false;
    EXPECT_TRUE(region.GetBlock("ALTEINHEIT", found, CValue(9), CValue(), CValue()));
    EXPECT_FALSE(region.GetBlock("FREMDBLOCK", found, CValue(3), CValue(), CValue()));
  }
  const std::string& file = m_stream->m_sFileName;
  EXPECT_EQ(Messages(), (std::vector<std::string>{file + "(2) : Warnung: Unbekannte Feldkennung: Fremd\n",
                                                  file + "(4) : Warnung: Unbekannte Feldkennung: \n",
                                                  file + "(5) : Warnung: Unbekannter Block: FREMDBLOCK\n"}));
  // The warnings of the first reading have to go, or they would stand before those of the second
  // one in the comparison.
  g_recordedMessages.clear();
  // With flag 28 set, unknown tags are stored without a warning, while unknown blocks are still
  // reported.
  g_coFlags.insert(28);
  CRegion region(Stream(text), nullptr, 5, 0);
  EXPECT_EQ(Stored(region, "Fremd").m_nValue, 4);
  EXPECT_EQ(Messages(),
            std::vector<std::string>{m_stream->m_sFileName + "(5) : Warnung: Unbekannter Block: FREMDBLOCK\n"});
}

TEST_F(RegionTest, DestroyedDuplicateLeavesNoIndexEntryBehind)
{
  // The second and third headers name a place that is already taken, so these regions are
  // destroyed after their contents were read. Numbers 5, 7 and 9 repeat those of the first region;
  // the others occur in the destroyed ones alone.
  Import("REGION 0 0\n\"Ebene\";Terrain\n"
         "EINHEIT 5\nBURG 7\nSCHIFF 9\n"
         "REGION 0 0\n\"Wald\";Terrain\n"
         "EINHEIT 5\nEINHEIT 6\nBURG 7\nBURG 8\nSCHIFF 9\nSCHIFF 10\n"
         "SPEZIALREGION 0 0\nEINHEIT 11\nBURG 12\n");
  ASSERT_EQ(Map().m_coMap.size(), 1u);
  const CRegion& region = At(0, 0);
  EXPECT_EQ(region.m_poTerrain->m_sName, "Ebene");
  ASSERT_EQ(m_report.m_coEinheiten.size(), 1u);
  // The report's index must lead to the unit of the surviving region. An entry left by the
  // destroyed copy would be a dangling pointer, and its size alone would not show that.
  EXPECT_EQ(m_report.m_coEinheiten.at(5), region.m_coEinheiten.at(5));
  ASSERT_EQ(m_report.m_coBauwerke.size(), 1u);
  EXPECT_EQ(m_report.m_coBauwerke.at(7), region.m_coBauwerke.at(7));
  ASSERT_EQ(m_report.m_coSchiffe.size(), 1u);
  EXPECT_EQ(m_report.m_coSchiffe.at(9), region.m_coSchiffe.at(9));
  EXPECT_EQ(m_report.m_coEinheiten.at(5)->m_poRegion, &region);
}

}  // namespace

namespace {

// The path is relative to the directory of the shared reports; the counts are those expected after
// reading the whole file.
struct SharedReport {
  const char* file;
  std::size_t regions;
  std::size_t units;
  std::size_t buildings;
  std::size_t ships;
};

void PrintTo(const SharedReport& r, std::ostream* out) { *out << r.file; }

// These tests read files from disk into a report of their own, so they need neither the stream
// helper nor the report of CrFixture.
class RegionsOfSharedReports : public testing::TestWithParam<SharedReport> {};

// One region per coordinate of each kind, every unit, building and ship, and
// no warning about a tag, block or terrain of the bundled configuration, nor
// about a missing file or chapter: the bundle has a file for every game.
TEST_P(RegionsOfSharedReports, ReadWithoutWarnings)
{
  // The recorder and the path of the bundled configuration must be set before the report is made,
  // because its constructor already reads the file and may warn.
  g_pfErrorFunc = RecordMessage;
  g_sConfigPathName = PRAVLIN_CONFIG_DIR "/.pravlinrc";
  const SharedReport& r = GetParam();
  // The directory is joined with "/" as adjacent string literals, so the macro must expand to a
  // literal.
  CReport report(std::string(PRAVLIN_REPORTS_DIR "/") + r.file);
  EXPECT_TRUE(report.m_bReadOK);
  EXPECT_EQ(report.m_poKarte->m_coMap.size(), r.regions);
  EXPECT_EQ(report.m_coEinheiten.size(), r.units);
  EXPECT_EQ(report.m_coBauwerke.size(), r.buildings);
  EXPECT_EQ(report.m_coSchiffe.size(), r.ships);
  EXPECT_EQ(g_recordedMessages, std::vector<std::string>{});
}

// No name function is given, so GoogleTest numbers the cases, and PrintTo() shows which file
// belongs to a number.
INSTANTIATE_TEST_SUITE_P(Shared, RegionsOfSharedReports,
                         testing::Values(SharedReport{"1000-demo.cr", 667, 269, 3, 1},
                                         SharedReport{"1234-bLa.cr", 7, 1, 0, 0},
                                         SharedReport{"334-42.cr", 28, 13, 16, 8},
                                         SharedReport{"drachensgrab-9.cr", 10, 22, 3, 1},
                                         SharedReport{"latin1-and-merge/tc001_550-bsp.cr", 7, 2, 1, 1},
                                         SharedReport{"latin1-and-merge/tc006_550-expl.cr", 7, 2, 1, 1},
                                         SharedReport{"latin1-and-merge/tc007_550-bsp.cr", 7, 2, 1, 1},
                                         SharedReport{"latin1-and-merge/tc007_550-foo.cr", 7, 3, 1, 1},
                                         SharedReport{"latin1-and-merge/tc007_551-bsp.cr", 7, 2, 1, 1},
                                         SharedReport{"latin1-and-merge/tc007_merged_550-bsp_550-foo_551-bsp.cr", 7,
                                                      2, 1, 1},
                                         SharedReport{"latin1-and-merge/tc009_125_Eiskappe.cr", 1, 2, 1, 0},
                                         SharedReport{"latin1-and-merge/tc009_127_Eiskappe.cr", 1, 2, 1, 0}));

}  // namespace
