/*
 * Checks the table of block types that CHierarchy builds from the chapters CRHierarchy and CRTags
 * of the configuration file. The table is filled on first use and then kept in static members
 * until Free, so a test must set g_sConfigPathName before its first IsChild or Lookup. IsChild
 * answers from the table, while Lookup hands out shared entries and makes one from the tags when a
 * type has no line.
 */
#include "report/Hierarchy.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/ConfigFile.h"
#include "foundation/Message.h"
#include "support/ConfigFixture.h"

namespace {

using Names = std::set<std::string>;

// After the name and three numbers comes the count of keys, then the keys, and what remains are
// the children. REGION with the count 3 has the keys x, y and z and the children EINHEIT, BURG and
// SCHIFF.
const char* const kConfig =
    "[CRHierarchy]\n"
    "\"VERSION\",1,0,0,1,\"nummer\",\"REGION\",\"PARTEI\"\n"
    "\"REGION\",1,0,0,3,\"x\",\"y\",\"z\",\"EINHEIT\",\"BURG\",\"SCHIFF\"\n"
    "\"EINHEIT\",0,0,0,1,\"nummer\",\"TALENTE\",\"Kampf Zauber\"\n"
    "\"MESSAGE\",0,0,0,0\n"
    "\"BURG\",0,0,0,1,\"nummer\",\"INHALT\"\n"
    "\"Burg\",0,0,0,1,\"nummer\",\"GEBAEUDE\"\n"
    "\"LISTE\",0,0,0,0,\"A\",\"B\",\"\",\"C\"\n"
    "\"PUNKT\",0,0,0,3,\"X\",\"y\",\"x\"\n"
    "\"GROSS\",0,0,0,2000000000,\"a\",\"b\"\n"
    "\"\",0,0,0,0,\"WURZEL\"\n"
    "[CRTags]\n"
    "\"EINHEIT\",\"Befehle\",\"Hunger\",7,\"Zauber\"\n"
    "\"ein heit\",\"Aura\"\n"
    "\"ZAUBER\",\"Ziel\"\n"
    "\"REGION\"\n";

class HierarchyTest : public ConfigFixture {
protected:
  void SetUp() override { g_sConfigPathName = m_dir.Write(".pravlinrc", kConfig); }
};

struct ChildCase {
  const char* parent;
  const char* child;
  bool expected;
};

TEST_F(HierarchyTest, IsChildAnswersFromTheChildListsOfTheLines)
{
  // BURG and Burg fold to the same name, so the second line takes the place of the first and
  // INHALT is lost. REGIONE with INHEIT joins to the same text as REGION with EINHEIT, so a
  // remembered answer must keep the two names apart.
  const ChildCase cases[] = {
      {"einheit", "TALENTE", true},      {"EINHEIT", "kampfzauber", true},  // both sides folded
      {"EINHEIT", "nummer", false},      // a key, not a child
      {"REGION", "Burg", true},          {"VERSION", "REGION", true},
      {"REGION", "x", false},            {"MESSAGE", "EINHEIT", false},
      {"TALENTE", "EINHEIT", false},     // listed only as a child
      {"UNBEKANNT", "EINHEIT", false},   {"BURG", "GEBAEUDE", true},  // the later line replaces
      {"BURG", "INHALT", false},         {"LISTE", "A", true},
      {"LISTE", "B", true},              {"LISTE", "C", false},  // after the empty field
      {"GROSS", "b", false},             {"", "WURZEL", true},   // the empty name is a name
      {"REGION", "EINHEIT", true},       {"REGIONE", "INHEIT", false},  // one text joined, another pair
      {"REGIO", "NEINHEIT", false},
  };
  for (const ChildCase& c : cases)
    EXPECT_EQ(CHierarchy::IsChild(c.parent, c.child), c.expected) << c.parent << " / " << c.child;
  // A name of more than 127 bytes, whose length takes two bytes of the answer's key.
  const std::string longName(200, 'R');
  EXPECT_FALSE(CHierarchy::IsChild(longName, "EINHEIT"));
  // Asked a second time after all the other pairs: the answer must still be the one from the table
  // above.
  EXPECT_TRUE(CHierarchy::IsChild("REGION", "EINHEIT"));
  EXPECT_TRUE(g_recordedMessages.empty());
}

TEST_F(HierarchyTest, LookupGivesTheEntryOfALineWithItsTags)
{
  const std::shared_ptr<CHierarchyInfo> unit = CHierarchy::Lookup("Einheit");
  ASSERT_TRUE(unit);
  EXPECT_EQ(unit->m_sName, "EINHEIT");
  EXPECT_FALSE(unit->m_bFlag);
  EXPECT_EQ(unit->m_coKeys, std::vector<std::string>{"nummer"});
  // Children are stored folded, while tags keep the spelling of the file. The line "ein heit"
  // folds to the same type and adds Aura; Zauber stands behind the 7 and is left out.
  EXPECT_EQ(unit->m_coChildren, (Names{"kampfzauber", "talente"}));
  // Every line named like the type counts; a tag list ends at the first unquoted field.
  EXPECT_EQ(unit->m_coTags, (Names{"Aura", "Befehle", "Hunger"}));

  const std::shared_ptr<CHierarchyInfo> region = CHierarchy::Lookup("REGION");
  ASSERT_TRUE(region);
  EXPECT_TRUE(region->m_bFlag);
  EXPECT_EQ(region->m_coKeys, (std::vector<std::string>{"x", "y", "z"}));
  EXPECT_TRUE(region->m_coTags.empty());
}

TEST_F(HierarchyTest, RepeatedKeyKeepsItsLaterPosition)
{
  const std::shared_ptr<CHierarchyInfo> point = CHierarchy::Lookup("PUNKT");
  ASSERT_TRUE(point);
  // The list keeps both x, but the position map has one place for each name, so the 2 of the last
  // x overwrites the 0 of the first.
  EXPECT_EQ(point->m_coKeys, (std::vector<std::string>{"x", "y", "x"}));
  EXPECT_EQ(point->m_coKeyPositions, (std::map<std::string, int>{{"x", 2}, {"y", 1}}));
  EXPECT_TRUE(point->m_coChildren.empty());
}

TEST_F(HierarchyTest, KeyCountBeyondTheLineTakesTheKeysThatAreThere)
{
  // The line promises two thousand million keys and holds two fields. Reading has to end with the
  // line, which makes both fields keys and leaves no children.
  const std::shared_ptr<CHierarchyInfo> big = CHierarchy::Lookup("GROSS");
  ASSERT_TRUE(big);
  EXPECT_EQ(big->m_coKeys, (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(big->m_coChildren.empty());
}

TEST_F(HierarchyTest, TypeWithTagsOnlyGetsAnEntryThatStays)
{
  const std::shared_ptr<CHierarchyInfo> spell = CHierarchy::Lookup("Zauber");
  ASSERT_TRUE(spell);
  // No CRHierarchy line gives this type a name, so the entry takes the spelling of the first
  // request. A later request in another spelling gets the same entry.
  EXPECT_EQ(spell->m_sName, "Zauber");
  EXPECT_EQ(spell->m_coTags, Names{"Ziel"});
  EXPECT_TRUE(spell->m_coChildren.empty());
  EXPECT_EQ(CHierarchy::Lookup("ZAUBER"), spell);
  EXPECT_FALSE(CHierarchy::IsChild("ZAUBER", "Ziel"));
}

TEST_F(HierarchyTest, TypeWithoutLineOrTagsIsRememberedAsEmpty)
{
  const std::shared_ptr<CHierarchyInfo> first = CHierarchy::Lookup("Talente");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->m_sName, "Talente");
  EXPECT_TRUE(first->m_coTags.empty());
  // The first request gives an empty entry, the second a null pointer, so whoever calls Lookup has
  // to be ready for null.
  EXPECT_FALSE(CHierarchy::Lookup("TALENTE"));
  EXPECT_FALSE(CHierarchy::IsChild("TALENTE", "EINHEIT"));
}

TEST_F(HierarchyTest, HierarchyIsLoadedOnceButLookupReadsTheCurrentFile)
{
  ASSERT_TRUE(CHierarchy::IsChild("REGION", "EINHEIT"));
  g_sConfigPathName = m_dir.Write("other.cfg",
                                  "[CRHierarchy]\n\"REGION\",0,0,0,0,\"NEU\"\n\"NEU\",0,0,0,0,\"KIND\"\n"
                                  "[CRTags]\n\"NEU\",\"Marke\"\n");
  // The table was filled from the first file and is not read again, so REGION keeps its old
  // children. NEU is missing from it, and Lookup builds the entry from the tags of the file named
  // now; its child KIND stays unknown because the CRHierarchy chapter is not consulted.
  EXPECT_TRUE(CHierarchy::IsChild("REGION", "EINHEIT"));
  EXPECT_FALSE(CHierarchy::IsChild("REGION", "NEU"));
  const std::shared_ptr<CHierarchyInfo> added = CHierarchy::Lookup("NEU");
  ASSERT_TRUE(added);
  EXPECT_EQ(added->m_coTags, Names{"Marke"});
  EXPECT_FALSE(CHierarchy::IsChild("NEU", "KIND"));
}

TEST_F(HierarchyTest, MissingChapterGivesNoMessageAndNoChildren)
{
  // The file can be read but has no CRHierarchy chapter. That counts as an empty table and not as
  // an error, unlike the unreadable file in the next test.
  g_sConfigPathName = m_dir.Write("bare.cfg", "[Things]\n\"Eisen\",5\n");
  EXPECT_FALSE(CHierarchy::IsChild("REGION", "EINHEIT"));
  EXPECT_FALSE(CHierarchy::IsChild("EINHEIT", "TALENTE"));
  EXPECT_TRUE(g_recordedMessages.empty());
}

TEST_F(HierarchyTest, UnreadableFileIsReportedAndLeavesTheTableEmpty)
{
  g_sConfigPathName = m_dir.Path("missing.cfg");
  EXPECT_FALSE(CHierarchy::IsChild("REGION", "EINHEIT"));
  EXPECT_TRUE(CHierarchy::m_coHInfos.empty());
  EXPECT_EQ(g_recordedMessages,
            std::vector<std::string>{"FEHLER: Auf die Datei '" + g_sConfigPathName +
                                     "' kann nicht zugegriffen werden!\n"});
}

TEST_F(HierarchyTest, FreeReleasesTheTableButNotTheEntriesBlocksHold)
{
  const std::shared_ptr<CHierarchyInfo> held = CHierarchy::Lookup("EINHEIT");
  ASSERT_TRUE(held);
  // Blocks share ownership of their entry, so it has to outlive the table it came from.
  CHierarchy::Free();
  EXPECT_EQ(held->m_coChildren, (Names{"kampfzauber", "talente"}));
  EXPECT_FALSE(CHierarchy::IsChild("EINHEIT", "TALENTE"));
  // Not loaded again: the type is rebuilt from its tags alone.
  const std::shared_ptr<CHierarchyInfo> rebuilt = CHierarchy::Lookup("EINHEIT");
  ASSERT_TRUE(rebuilt);
  EXPECT_NE(rebuilt, held);
  EXPECT_TRUE(rebuilt->m_coChildren.empty());
  EXPECT_EQ(rebuilt->m_coTags, (Names{"Aura", "Befehle", "Hunger"}));
}

TEST(HierarchyFree, WithNothingLoadedDoesNothing)
{
  // This test runs without the fixture, so it routes messages to the recorder itself.
  g_pfErrorFunc = RecordMessage;
  CHierarchy::Free();  // loading now would report the unset configuration file
  CHierarchy::Free();
  EXPECT_FALSE(CHierarchy::m_bInitialized);
  EXPECT_TRUE(CHierarchy::m_coHInfos.empty());
  EXPECT_TRUE(g_recordedMessages.empty());
}

}  // namespace
