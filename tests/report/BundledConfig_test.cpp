// The configuration files that come with pravlin, loaded through the
// system's own readers and checked against the game's rules.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "foundation/ConfigFile.h"
#include "report/Block.h"
#include "report/Einheit.h"
#include "report/GameData.h"
#include "report/Region.h"
#include "report/Report.h"
#include "report/ReportStream.h"
#include "report/Schiff.h"
#include "support/BlockCount.h"
#include "support/ConfigFixture.h"

namespace {

// Adjacent literals are joined before the string is built, so PRAVLIN_CONFIG_DIR has to be a
// string literal.
const std::string kGameFile = PRAVLIN_CONFIG_DIR "/.eressearc";
const std::string kMainFile = PRAVLIN_CONFIG_DIR "/.pravlinrc";

// Points the configuration at the bundled files and fails a test that leaves a recorded message,
// even if its own checks pass. Tests here can therefore rely on lookups to complain about missing
// entries.
class BundledConfig : public ConfigFixture {
protected:
  void SetUp() override
  {
    g_sConfigPathName = kMainFile;
    g_sConfigFile = kGameFile;
  }
  void TearDown() override { EXPECT_EQ(g_recordedMessages, std::vector<std::string>{}); }
};

// Accepts integers and floats, since the files may give 50 as well as 0.01, and reads m_dValue for
// both. A value that is missing or a text is reported by name instead of passing as a number.
double Number(const CBlockBase& block, const char* name)
{
  const CValue value = block.GetValue(name, CValue());
  EXPECT_TRUE(value.m_enType == VT_INT || value.m_enType == VT_FLT) << name;
  return value.m_dValue;
}

struct ThingCase {
  const char* name;
  double weight;
  double capacity;  // 0: the item carries nothing
};

TEST_F(BundledConfig, ThingsHaveTheGamesWeightsAndCapacities)
{
  const ThingCase cases[] = {
      {"Pferd", 50, 20},  {"Wagen", 40, 140},  {"Silber", 0.01, 0},
      {"Seide", 3, 0},    {"Balsam", 2, 0},    {"Kriegsaxt", 2, 0},
      // Where the game's server weighs an item otherwise than its published rules.
      {"Mallornlanze", 1, 0}, {"Schneekugel", 0.01, 0},
  };
  for (const ThingCase& c : cases) {
    const CGegenstandsInfo* thing = CGegenstandsInfo::Lookup(c.name);
    EXPECT_EQ(thing->GetValue("Name", CValue()).m_sValue, c.name);
    EXPECT_DOUBLE_EQ(Number(*thing, "Gewicht"), c.weight) << c.name;
    // Read without Number, which would report an item that has no such tag; the table expects 0
    // for those. The \xe4 is the Latin-1 byte of the umlaut, and the escape ends before the t, as
    // that is no hex digit.
    const CValue capacity = thing->GetValue("Kapazit\xe4t", CValue());
    EXPECT_DOUBLE_EQ(capacity.m_dValue, c.capacity) << c.name;
  }
  EXPECT_EQ(CGegenstandsInfo::Lookup("Schwert")->GetValue("Plural", CValue()).m_sValue, "Schwerter");
}

TEST_F(BundledConfig, RacesWeighAndCarryAsInTheRules)
{
  EXPECT_DOUBLE_EQ(Number(*CRasse::Lookup("Menschen"), "Gewicht"), 10);
  EXPECT_DOUBLE_EQ(Number(*CRasse::Lookup("Menschen"), "Kapazit\xe4t"), 5.4);
  EXPECT_DOUBLE_EQ(Number(*CRasse::Lookup("Trolle"), "Gewicht"), 20);
  EXPECT_DOUBLE_EQ(Number(*CRasse::Lookup("Trolle"), "Kapazit\xe4t"), 10.8);
}

TEST_F(BundledConfig, CastleSizesFollowTheThresholdsOfTheCastleTypes)
{
  CBurgInfo::Lookup("Burg");  // loads the chapter; the size lookup never does
  // A size belongs to the highest threshold it reaches: 9 is still a Handelsposten and 10 a
  // Befestigung, 249 a Turm and 250 a Burg. The pairs on both sides of a threshold catch a
  // comparison that is off by one.
  const std::pair<int, const char*> cases[] = {
      {2, "Handelsposten"}, {9, "Handelsposten"}, {10, "Befestigung"},
      {50, "Turm"},       {249, "Turm"},        {250, "Burg"},        {1250, "Festung"},
      {6250, "Zitadelle"},
  };
  EXPECT_EQ(CBurgInfo::Lookup(1), nullptr);  // foundations of size 1 count as no castle
  for (const auto& [size, name] : cases) {
    // An integer argument selects the lookup by size, a text the lookup by name.
    const CBurgInfo* castle = CBurgInfo::Lookup(size);
    ASSERT_NE(castle, nullptr) << size;
    EXPECT_EQ(castle->GetValue("Name", CValue()).m_sValue, name) << size;
  }
}

TEST_F(BundledConfig, ShipTypesCarryTheirCapacityAndSize)
{
  EXPECT_EQ(CSchiff::FindShip("Karavelle")->m_nCapacity, 3000);
  EXPECT_EQ(CSchiff::FindShip("Karavelle")->m_nMaxWood, 250);
  EXPECT_EQ(CSchiff::FindShip("Boot")->m_nCapacity, 50);
}

TEST_F(BundledConfig, TerrainsTellLandAndWorkplaces)
{
  const CRegion::CTerrainType* plain = CRegion::FindTerrain("Ebene");
  EXPECT_TRUE(plain->m_bLand);
  EXPECT_EQ(plain->m_nCapacity, 10000);
  EXPECT_FALSE(CRegion::FindTerrain("Ozean")->m_bLand);
  EXPECT_TRUE(CRegion::FindTerrain("Berge")->m_bIron);
}

TEST_F(BundledConfig, BuildingsHaveTheirUpkeep)
{
  // The path form of GetValue is needed here, as the figure is asked for as silber within
  // unterhalt.
  EXPECT_EQ(CBlockBase::GetValue(CBuildingInfo::Lookup("Bergwerk"), "unterhalt.silber", CValue()).m_nValue, 500);
}

/// Every report of the shared collection, converted as the import converts it.
template <class Visit>
void ForEachReportLine(Visit visit)
{
  // Walks the subdirectories too and passes over files that do not end in .cr.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(PRAVLIN_REPORTS_DIR)) {
    if (entry.path().extension() != ".cr") continue;
    CReportStream stream(entry.path().string());
    for (stream.PrepareLine(); !stream.m_bEOF; stream.PrepareLine()) {
      // Set before the visit and kept for the rest of this file, so the lines after the charset
      // line are read as UTF-8. The next file has its own stream and starts anew.
      if (stream.m_sTag == "charset" && stream.m_sValue == "UTF-8") stream.m_bUTF8 = true;
      visit(entry.path(), stream);
    }
  }
}

TEST_F(BundledConfig, EveryTerrainOfTheSharedReportsIsKnown)
{
  // A set, so that a terrain named by many regions is looked up once.
  std::set<std::string> terrains;
  ForEachReportLine([&](const std::filesystem::path&, const CReportStream& stream) {
    if (stream.m_enType == LT_STRING && stream.m_sTag == "Terrain") terrains.insert(stream.m_sValue);
  });
  // Without this an empty or unread collection would pass, as the loop below would have nothing to
  // check.
  EXPECT_GE(terrains.size(), 10u);
  for (const std::string& name : terrains) EXPECT_NE(CRegion::FindTerrain(name)->m_sName, "") << name;
  // An unknown terrain would have been reported by FindTerrain (checked in TearDown).
}

TEST_F(BundledConfig, TheSharedReportsReadThroughTheBlockModelWithoutMessages)
{
  // No header is lost, and reading never asks for a chapter the files lack
  // (TearDown checks that nothing was reported).
  for (const auto& entry : std::filesystem::recursive_directory_iterator(PRAVLIN_REPORTS_DIR)) {
    if (entry.path().extension() != ".cr") continue;
    const std::string file = entry.path().string();
    // ReadAllBlocks counts what the block model built, CountHeaders the headers in the file. A
    // header swallowed by another block would make the first sum smaller.
    EXPECT_EQ(Total(ReadAllBlocks(file)), CountHeaders(file)) << file;
  }
  CConfigFile config(kGameFile);
  for (const char* chapter :
       {"CRHierarchy", "CRTags", "Things", "Races", "Castles", "Buildings", "Terrains", "Ships", "Resources"})
    EXPECT_TRUE(config.FetchLine(chapter, 1, true)) << chapter;
}

// A familiar names its mage; the main file and every game's file know the tag.
TEST_F(BundledConfig, AFamiliarsMageIsAKnownTag)
{
  // The empty text stands for a report without a Spiel line, which is read with the main file.
  for (const std::string game : {"", "\"Eressea\";Spiel\n", "\"Drachensgrab\";Spiel\n", "\"E3\";Spiel\n"}) {
    // Set again in each round, so that a report starts from the main file whatever the round
    // before left here.
    g_sConfigFile = kMainFile;
    const std::string cr = m_dir.Write("vertraut.cr", "VERSION 66\n" + game +
                                                          "36;Basis\n100;Runde\nPARTEI 1234\nREGION 0 0\n"
                                                          "\"Ebene\";Terrain\nEINHEIT 2\n\"Kater\";Name\n"
                                                          "1234;Partei\n1;Anzahl\n593777;familiarmage\n");
    CReport report(cr);
    // Stops before the unit is looked up and dereferenced in a report that was not read.
    ASSERT_TRUE(report.m_bReadOK) << game;
    // The number has to come back as a value, and the fixture's TearDown also fails if the tag
    // drew a message.
    EXPECT_EQ(report.SearchUnit(2, false)->GetValue("familiarmage", "").m_nValue, 593777) << game;
  }
}

TEST(BundledConfigFiles, AreUpToDateWithTheirSource)
{
  // The check runs the generator through the shell, so it is skipped where python3 cannot be
  // started. An exit status of 0 from --check counts as up to date.
  if (std::system("python3 --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3 to run the generator";
  const std::string command = "python3 " PRAVLIN_CONFIG_DIR "/generate.py --check";
  EXPECT_EQ(std::system(command.c_str()), 0);
}

}  // namespace
