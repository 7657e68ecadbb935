/*
 * Reads chapters of small configuration files into a tree of objects through
 * CBlockBase::ReadConfigObjects and checks what the tree then holds. A call names a file, a
 * chapter, one of the layouts TABH, TABV or NESTED and the titles for the fields; the objects land
 * below the shared root CBlockBase::g_poConfigObjects. ExpectValues looks the results up by path
 * texts such as Waren['oel'].preis, while Object fetches a block directly when its keys matter.
 * Root, search path, script position and recorded messages are globals, so the checks count on a
 * root that does not exist yet when a test starts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/ConfigFile.h"
#include "report/Block.h"
#include "report/Report.h"
#include "support/ConfigFixture.h"

namespace {

const std::string kObjects = PRAVLIN_TEST_DATA "/configobjects/objects.cfg";
const std::string kMore = PRAVLIN_TEST_DATA "/configobjects/more.cfg";

using Titles = std::vector<std::string>;

class ConfigObjectsTest : public ConfigFixture {
protected:
  // The [Path] chapter names the test data directory. Without it the relative name
  // configobjects/objects.cfg in the last test would not be found.
  void SetUp() override { g_sConfigPathName = m_dir.Write(".pravlinrc", "[Path]\n\"" PRAVLIN_TEST_DATA "\"\n"); }
};

// Type and text are compared separately because the text alone is ambiguous: a quoted 5 and a
// number 5 both print as "5", but one is VT_STR and the other VT_INT.
struct Expected {
  const char* path;
  ValueType type;
  const char* text;
};

void ExpectValues(const std::vector<Expected>& cases)
{
  for (const Expected& c : cases) {
    // The default is the text "-", so a path that leads nowhere shows up as VT_STR "-" and cannot
    // be mistaken for a field that exists with the value 0.
    const CValue value = CBlockBase::GetValue(CBlockBase::g_poConfigObjects, c.path, CValue("-"));
    EXPECT_EQ(value.m_enType, c.type) << c.path;
    EXPECT_EQ(value.AsString(false), c.text) << c.path;
  }
}

/// The object of the chapter and key under the root.
std::shared_ptr<CBlockBase> Object(const char* chapter, const char* key)
{
  // GetBlock needs a place for its found flag, but the flag is dropped here; callers test the
  // returned pointer instead.
  bool found = false;
  return CBlockBase::g_poConfigObjects->GetBlock(chapter, found, CValue(key), CValue(), CValue());
}

TEST_F(ConfigObjectsTest, HorizontalTableNamesTheColumnsByTheTitles)
{
  // The titles name the fields after the first, which becomes Name: the sword's row yields gewicht
  // 5 and preis 2.5, printed as "2.500".
  CBlockBase::ReadConfigObjects(kObjects, "Waren", CBlockBase::CFGOBJ_TABH, Titles{"gewicht", "preis"});
  ExpectValues({
      {"Waren['schwert'].Name", VT_STR, "Schwert"},
      {"Waren['Schwert'].gewicht", VT_INT, "5"},
      {"Waren['schwert'].preis", VT_FLT, "2.500"},
      {"Waren['\xd6l'].Name", VT_STR, "\xd6l"},  // the key is folded, and so is the index
      {"Waren['oel'].gewicht", VT_STR, "5"},    // quoted: a text
      {"Waren['oel'].preis", VT_INT, "5"},      // 5.0 is an integer
      {"Waren['oel'].zuviel", VT_STR, "-"},     // a field beyond the titles
      {"Waren['leer'].gewicht", VT_INT, "0"},   // titles beyond the fields
      {"Waren['leer'].preis", VT_INT, "0"},
      {"Waren.size", VT_INT, "3"},
  });
  std::shared_ptr<CBlockBase> oil = Object("Waren", "oel");
  ASSERT_TRUE(oil);
  EXPECT_EQ(oil->m_oKey1.Value().m_enType, VT_STR);
  // A table object has a single key; the second stays without a type.
  EXPECT_EQ(oil->m_oKey2.Value().m_enType, VT_NON);
  EXPECT_EQ(CBlockBase::g_poConfigObjects->m_nNameID, g_stringTable.insert("ObjBase"));
}

TEST_F(ConfigObjectsTest, VerticalTableMakesOneObjectPerColumn)
{
  // The title passed here appears in no path below. In this layout the field names kosten and
  // gewicht come from the file itself.
  CBlockBase::ReadConfigObjects(kObjects, "Tabelle", CBlockBase::CFGOBJ_TABV, Titles{"ignoriert"});
  ExpectValues({
      {"Tabelle['a'].Name", VT_STR, "A"},
      {"Tabelle['a'].kosten", VT_INT, "3"},
      {"Tabelle['b'].kosten", VT_STR, "x"},
      {"Tabelle['a'].gewicht", VT_FLT, "1.500"},
      {"Tabelle['b'].gewicht", VT_INT, "0"},
      {"Tabelle['kopf'].Name", VT_STR, "-"},  // the head of the name column is no object
      {"Tabelle['c'].Name", VT_STR, "-"},     // after the empty field
      {"Tabelle.size", VT_INT, "2"},
  });
}

TEST_F(ConfigObjectsTest, NestedLinesHoldNamedNumbersAndSubObjects)
{
  CBlockBase::ReadConfigObjects(kObjects, "Bauten", CBlockBase::CFGOBJ_NESTED, Titles{});
  ExpectValues({
      {"Bauten['n'].w.x", VT_INT, "3"},  // a word twice on one line continues its sub-object
      {"Bauten['n'].w.y", VT_INT, "4"},
      {"Bauten['burg'].groesse", VT_INT, "10"},
      {"Bauten['burg'].kapazitaet", VT_INT, "11"},  // the second line of the name adds to the object
      {"Bauten['burg'].Stein.stufe", VT_INT, "5"},
      {"Bauten['burg'].Stein.zwei", VT_INT, "6"},
      {"Bauten['burg'].Holz.stufe", VT_INT, "2"},
      {"Bauten['burg'].Holz.rest", VT_INT, "1"},
      {"Bauten['burg'].stein.stufe", VT_STR, "-"},  // sub-object words are type names: exact
  });
  std::shared_ptr<CBlockBase> castle = Object("Bauten", "burg");
  bool found = false;
  // A sub-object is fetched by its word alone, with three empty keys, and accordingly carries no
  // key of its own.
  std::shared_ptr<CBlockBase> stone = castle->GetBlock("Stein", found, CValue(), CValue(), CValue());
  ASSERT_TRUE(stone);
  EXPECT_EQ(stone->m_oKey1.Value().m_enType, VT_NON);
}

TEST_F(ConfigObjectsTest, ReadingAgainWritesIntoTheObjectsAndKeepsTheRest)
{
  CBlockBase::ReadConfigObjects(kObjects, "Waren", CBlockBase::CFGOBJ_TABH, Titles{"gewicht", "preis"});
  CBlockBase::ReadConfigObjects(kObjects, "Bauten", CBlockBase::CFGOBJ_NESTED, Titles{});
  // The second file is read with gewicht as its only title, so the sword's weight goes from 5 to 7
  // while its preis of 2.500 survives from the first reading.
  CBlockBase::ReadConfigObjects(kMore, "Waren", CBlockBase::CFGOBJ_TABH, Titles{"gewicht"});
  CBlockBase::ReadConfigObjects(kMore, "Bauten", CBlockBase::CFGOBJ_NESTED, Titles{});
  ExpectValues({
      {"Waren['schwert'].Name", VT_STR, "schwert"},
      {"Waren['schwert'].gewicht", VT_INT, "7"},
      {"Waren['schwert'].preis", VT_FLT, "2.500"},
      {"Waren['oel'].gewicht", VT_STR, "5"},
      {"Bauten['burg'].Eisen.menge", VT_FLT, "1.500"},
      {"Bauten['burg'].Stein.stufe", VT_INT, "5"},
      {"Bauten['burg'].groesse", VT_INT, "10"},
  });
}

TEST_F(ConfigObjectsTest, TheRootExistsAfterEveryCallEvenWhenNothingIsRead)
{
  EXPECT_FALSE(CBlockBase::g_poConfigObjects);
  CBlockBase::ReadConfigObjects(kMore, "Tabelle", CBlockBase::CFGOBJ_TABV, Titles{});
  ASSERT_TRUE(CBlockBase::g_poConfigObjects);
  EXPECT_TRUE(CBlockBase::g_poConfigObjects->m_coBlocks.empty());
  EXPECT_TRUE(g_recordedMessages.empty());
  // An unknown layout reads nothing and says nothing, not even about the file.
  CBlockBase::ReadConfigObjects("fehlt.cfg", "Waren", static_cast<CBlockBase::CFGOBJMODE>(3), Titles{"a"});
  EXPECT_TRUE(g_recordedMessages.empty());
  EXPECT_TRUE(CBlockBase::g_poConfigObjects->m_coBlocks.empty());
}

TEST_F(ConfigObjectsTest, AMissingChapterOrFileIsReported)
{
  // The script position is global state that the messages put in front, here as "skript.txt(3)".
  g_sSrcFile = "skript.txt";
  g_nSrcLine = 3;
  CBlockBase::ReadConfigObjects(kObjects, "Fehlt", CBlockBase::CFGOBJ_TABH, Titles{});
  CBlockBase::ReadConfigObjects(m_dir.Path("fehlt.cfg"), "Waren", CBlockBase::CFGOBJ_NESTED, Titles{});
  // Stops the test before the two messages are indexed; further messages are tolerated.
  ASSERT_GE(g_recordedMessages.size(), 2u);
  EXPECT_EQ(g_recordedMessages[0], "skript.txt(3) : FEHLER: Kapitel '[Fehlt]' in der Config-Datei '" + kObjects +
                                       "' nicht gefunden!\n");
  EXPECT_EQ(g_recordedMessages[1],
            "skript.txt(3) : FEHLER: Auf die Datei '" + m_dir.Path("fehlt.cfg") + "' kann nicht zugegriffen werden!\n");
  EXPECT_TRUE(CBlockBase::g_poConfigObjects->m_coBlocks.empty());
}

TEST_F(ConfigObjectsTest, TheFileIsFoundAlongThePathAndDefaultsToTheGameConfiguration)
{
  CBlockBase::ReadConfigObjects("configobjects/objects.cfg", "Waren", CBlockBase::CFGOBJ_TABH, Titles{"gewicht"});
  // An empty file name falls back to g_sConfigFile, so it must be set before the next call.
  g_sConfigFile = kMore;
  CBlockBase::ReadConfigObjects("", "Bauten", CBlockBase::CFGOBJ_NESTED, Titles{});
  ExpectValues({
      {"Waren['schwert'].gewicht", VT_INT, "5"},
      {"Bauten['burg'].Eisen.menge", VT_FLT, "1.500"},
  });
  EXPECT_TRUE(g_recordedMessages.empty());
}

}  // namespace
