/*
 * Checks how CSchiff::FindShip turns the [Ships] chapter of the config file into a table of ship
 * types and looks names up in it. The first lookup reads the file named by g_sConfigFile, and
 * later lookups use the table as long as it has entries. A name that is not found yields a shared
 * empty ship type.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/Report.h"
#include "report/Schiff.h"
#include "support/ConfigFixture.h"

namespace {

using CShipType = CSchiff::CShipType;

// The second field is the capacity and the sixth the wood limit. The other lines cover a repeated
// name, missing fields and numbers in quotes.
const char* const kShips =
    "[Ships]\n"
    "\"Boot\",5,1,2,3,50\n"
    "\"Langboot\",50,0,0,0,200\n"
    "\"Boot\",99,0,0,0,999\n"
    "\"Flo\xDF\",20\n"
    "\"Karavelle\",\"300\",0,0,0,\"250\"\n";

class ShipTypeTest : public ConfigFixture {
protected:
  // Only the path is set here; the chapter is read by the first FindShip of each test.
  void SetUp() override { g_sConfigFile = m_dir.Write("game.cfg", kShips); }
};

struct ShipCase {
  const char* lookup;
  const char* name;
  int capacity;
  int maxWood;
};

TEST_F(ShipTypeTest, LinesBecomeShipTypesAndTheFirstLineOfANameWins)
{
  const ShipCase cases[] = {
      {"Boot", "Boot", 5, 50},        {"LANGBOOT", "Langboot", 50, 200},
      {"Floss", "Flo\xDF", 20, 0},    // umlauts written out, missing fields 0
      {"Karavelle", "Karavelle", 0, 0},  // quoted numbers read as 0
  };
  for (const ShipCase& c : cases) {
    const CShipType* ship = CSchiff::FindShip(c.lookup);
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->m_sName, c.name) << c.lookup;
    EXPECT_EQ(ship->m_nCapacity, c.capacity) << c.lookup;
    EXPECT_EQ(ship->m_nMaxWood, c.maxWood) << c.lookup;
  }
  EXPECT_TRUE(g_recordedMessages.empty());
}

TEST_F(ShipTypeTest, UnknownTypeGivesThePlaceholderSilently)
{
  const CShipType* unknown = CSchiff::FindShip("Drachenschiff");
  EXPECT_EQ(unknown->m_sName, "");
  EXPECT_EQ(unknown->m_nCapacity, 0);
  EXPECT_EQ(unknown->m_nMaxWood, 0);
  // Failed lookups share one placeholder and add nothing: five lines less the repeated Boot leave
  // four entries.
  EXPECT_EQ(CSchiff::FindShip(""), unknown);
  EXPECT_EQ(CSchiff::m_coShips.size(), 4u);
  EXPECT_TRUE(g_recordedMessages.empty());
}

TEST_F(ShipTypeTest, LoadThatFoundNothingIsTriedAgain)
{
  const std::string game = g_sConfigFile;
  g_sConfigFile = m_dir.Write("bare.cfg", "[Terrains]\n\"Ebene\"\n");
  // An empty table does not count as loaded, so this lookup reports the missing chapter and the
  // one after the path changes reads again.
  EXPECT_EQ(CSchiff::FindShip("Boot")->m_nCapacity, 0);
  EXPECT_EQ(g_recordedMessages, std::vector<std::string>{"FEHLER: Kapitel '[Ships]' in der Config-Datei '" +
                                                         g_sConfigFile + "' nicht gefunden!\n"});
  g_sConfigFile = game;
  EXPECT_EQ(CSchiff::FindShip("Boot")->m_nCapacity, 5);
}

TEST_F(ShipTypeTest, TableIsLoadedOnce)
{
  // This lookup has to come before the path changes, since it fills the table. Kogge stands only
  // in the second file and therefore gets the placeholder's 0.
  ASSERT_EQ(CSchiff::FindShip("Boot")->m_nCapacity, 5);
  g_sConfigFile = m_dir.Write("other.cfg", "[Ships]\n\"Boot\",7\n\"Kogge\",100\n");
  EXPECT_EQ(CSchiff::FindShip("Boot")->m_nCapacity, 5);
  EXPECT_EQ(CSchiff::FindShip("Kogge")->m_nCapacity, 0);
}

}  // namespace
