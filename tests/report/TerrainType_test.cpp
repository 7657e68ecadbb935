/*
 * Checks how CRegion::FindTerrain reads the [Terrains] chapter on the first lookup and finds
 * terrains by their folded name. A name missing from the table is given an entry of its own with a
 * free letter, and one warning shows the config line it stands for. Because such entries fill the
 * table, a chapter that was missing at first is not read later. The empty name alone gets a
 * placeholder that is not stored.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/Region.h"
#include "report/Report.h"
#include "support/ConfigFixture.h"

namespace {

using Messages = std::vector<std::string>;
using CTerrainType = CRegion::CTerrainType;

// After the name come the own character, the other character, the capacity and the flags for land,
// iron and laen. Wald has its two letters swapped in case, Ebene appears twice and Gletscher has
// no further fields.
const char* const kTerrains =
    "[Terrains]\n"
    "\"Ebene\",\"P\",\"p\",1000,1,1,0\n"
    "\"Wald\",\"w\",\"W\",600,1,0,1\n"
    "\"Ozean\",\"O\",\"o\",0,0,0,0\n"
    "\"Ebene\",\"X\",\"x\",5,0,0,1\n"
    "\"Gletscher\"\n"
    "\"Berge\",\"B\",\"b\",\"400\",1,1,1\n";

// Rebuilds the exact text of the warning, including its double blanks. The made-up entry has
// capacity 0 and all three flags set.
std::string UnknownTerrainWarning(const char* name, char upper, char letter)
{
  return std::string("Warnung: Unbekannter Regionstyp, simuliere Config-Eintrag: \"") + name + "\", \"" + upper +
         "\", \"" + letter + "\",  0,  1,  1,  1\n";
}

class TerrainTypeTest : public ConfigFixture {
protected:
  void SetUp() override { g_sConfigFile = m_dir.Write("game.cfg", kTerrains); }
};

struct TerrainCase {
  const char* lookup;
  CTerrainType expected;
};

TEST_F(TerrainTypeTest, LinesBecomeTerrainsAndTheFirstLineOfANameWins)
{
  const TerrainCase cases[] = {
      {"Ebene", {"Ebene", 'P', 'p', 1000, true, true, false}},
      {"EBENE", {"Ebene", 'P', 'p', 1000, true, true, false}},
      {"Wald", {"Wald", 'w', 'W', 600, true, false, true}},
      {"ozean", {"Ozean", 'O', 'o', 0, false, false, false}},
      {"Gletscher", {"Gletscher", '\0', '\0', 0, false, false, false}},  // missing fields
      {"Berge", {"Berge", 'B', 'b', 0, true, true, true}},               // a quoted number reads as 0
  };
  for (const TerrainCase& c : cases) {
    const CTerrainType* terrain = CRegion::FindTerrain(c.lookup);
    ASSERT_NE(terrain, nullptr);
    const CTerrainType& e = c.expected;
    EXPECT_EQ(terrain->m_sName, e.m_sName) << c.lookup;
    EXPECT_EQ(terrain->m_cOwnChar, e.m_cOwnChar) << c.lookup;
    EXPECT_EQ(terrain->m_cChar, e.m_cChar) << c.lookup;
    EXPECT_EQ(terrain->m_nCapacity, e.m_nCapacity) << c.lookup;
    EXPECT_EQ(terrain->m_bLand, e.m_bLand) << c.lookup;
    EXPECT_EQ(terrain->m_bIron, e.m_bIron) << c.lookup;
    EXPECT_EQ(terrain->m_bLaen, e.m_bLaen) << c.lookup;
  }
  // Six lines make five entries, since the second Ebene is dropped and does not replace the first.
  EXPECT_EQ(CRegion::m_coTerrains.size(), 5u);
  EXPECT_TRUE(g_recordedMessages.empty());
}

TEST_F(TerrainTypeTest, UnknownTerrainGetsAFreeLetterAndOneWarning)
{
  // The letters of the name are tried from the left. Wald has w only as its own character and W as
  // the other, and w still counts as taken.
  const CTerrainType* desert = CRegion::FindTerrain("Wueste");  // w is in use, u is free
  EXPECT_EQ(desert->m_sName, "Wueste");
  EXPECT_EQ(desert->m_cOwnChar, 'U');
  EXPECT_EQ(desert->m_cChar, 'u');
  EXPECT_EQ(desert->m_nCapacity, 0);
  EXPECT_TRUE(desert->m_bLand && desert->m_bIron && desert->m_bLaen);
  EXPECT_EQ(g_recordedMessages, Messages{UnknownTerrainWarning("Wueste", 'U', 'u')});

  // The entry made above is found again under its folded name, so the pointer is the same and no
  // second warning appears.
  EXPECT_EQ(CRegion::FindTerrain("W\xFCste"), desert);  // the same key with the umlaut
  EXPECT_EQ(g_recordedMessages.size(), 1u);

  // Candidates strictly in order: o is taken, z is the next free one.
  const CTerrainType* ozeanien = CRegion::FindTerrain("Ozeanien");
  EXPECT_EQ(ozeanien->m_cOwnChar, 'Z');
  EXPECT_EQ(ozeanien->m_cChar, 'z');
  EXPECT_EQ(g_recordedMessages.back(), UnknownTerrainWarning("Ozeanien", 'Z', 'z'));
}

TEST_F(TerrainTypeTest, WhenEveryLetterIsTakenTheNamesOwnCharactersOrSlashServe)
{
  std::string chapter = "[Terrains]\n";
  // Takes every letter from a to z, in both cases, so that no letter of a new name can be free.
  for (char c = 'a'; c <= 'z'; ++c)
    chapter += std::string("\"T") + c + "\",\"" + static_cast<char>(c - 'a' + 'A') + "\",\"" + c + "\",1,1,1,1\n";
  g_sConfigFile = m_dir.Write("full.cfg", chapter);

  // None of the letters in Sumpf is left, and the name has no other characters to offer, so the
  // slash stands in.
  const CTerrainType* swamp = CRegion::FindTerrain("Sumpf");
  EXPECT_EQ(swamp->m_cOwnChar, '/');
  EXPECT_EQ(swamp->m_cChar, '/');
  const CTerrainType* field = CRegion::FindTerrain("Feld 7");  // folded feld7: the digit is free
  EXPECT_EQ(field->m_cOwnChar, '7');
  EXPECT_EQ(field->m_cChar, '7');
  EXPECT_EQ(g_recordedMessages,
            (Messages{UnknownTerrainWarning("Sumpf", '/', '/'), UnknownTerrainWarning("Feld 7", '7', '7')}));
}

TEST_F(TerrainTypeTest, EmptyNameGivesThePlaceholderAndAddsNothing)
{
  const CTerrainType* unknown = CRegion::FindTerrain("");
  EXPECT_EQ(unknown->m_sName, "");
  EXPECT_EQ(unknown->m_cOwnChar, '/');
  EXPECT_EQ(unknown->m_cChar, '/');
  EXPECT_EQ(unknown->m_nCapacity, 0);
  EXPECT_FALSE(unknown->m_bLand || unknown->m_bIron || unknown->m_bLaen);
  // Asking again returns the same object, and the count of five shows that the lookup loaded the
  // chapter without adding to it.
  EXPECT_EQ(CRegion::FindTerrain(""), unknown);
  EXPECT_EQ(CRegion::m_coTerrains.size(), 5u);
  EXPECT_TRUE(g_recordedMessages.empty());
}

TEST_F(TerrainTypeTest, WithoutTheChapterNamesStillGetEntriesAndTheChapterIsNotReadLater)
{
  g_sConfigFile = m_dir.Write("bare.cfg", "[Ships]\n\"Boot\",5\n");
  // The failed load is reported first, then Ebene is entered with its first letter. With the real
  // chapter its letter would be p.
  const CTerrainType* plain = CRegion::FindTerrain("Ebene");
  EXPECT_EQ(plain->m_cOwnChar, 'E');
  EXPECT_EQ(plain->m_cChar, 'e');
  EXPECT_EQ(g_recordedMessages,
            (Messages{"FEHLER: Kapitel '[Terrains]' in der Config-Datei '" + g_sConfigFile + "' nicht gefunden!\n",
                      UnknownTerrainWarning("Ebene", 'E', 'e')}));

  // The table holds an entry now, so the full chapter is never read.
  g_sConfigFile = m_dir.Path("game.cfg");
  // Both checks show a made-up entry: the chapter in game.cfg gives Wald the character W and a
  // capacity of 600.
  const CTerrainType* forest = CRegion::FindTerrain("Wald");
  EXPECT_EQ(forest->m_cChar, 'w');
  EXPECT_EQ(forest->m_nCapacity, 0);
}

TEST_F(TerrainTypeTest, TableIsLoadedOnce)
{
  // Fills the table from the first file before the path changes. The second file's q for Ebene
  // must then have no effect.
  ASSERT_EQ(CRegion::FindTerrain("Ebene")->m_cChar, 'p');
  g_sConfigFile = m_dir.Write("other.cfg", "[Terrains]\n\"Ebene\",\"Q\",\"q\",1,1,1,1\n\"Steppe\",\"S\",\"s\",1,1,1,1\n");
  EXPECT_EQ(CRegion::FindTerrain("Ebene")->m_cChar, 'p');
  EXPECT_EQ(CRegion::FindTerrain("Steppe")->m_nCapacity, 0);  // made up, not read
}

}  // namespace
