/*
 * Checks the two tables that decide whether a tag in a report is known. InitTags fills g_coTags,
 * which maps folded names to ids, and AdditionalTag keeps further tags per block type, read from
 * the [CRTags] chapter of the config file. In both, case and the spelling of umlauts make no
 * difference, so the tests look names up in several forms.
 */
#include "report/TagTable.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "foundation/Utility.h"
#include "report/Report.h"
#include "support/AsciiText.h"
#include "support/ConfigFixture.h"

namespace {

// The id of a tag as a reader looks it up, -1 when it is unknown.
int TagOf(const std::string& tag)
{
  // The table's keys are in folded form, so a name has to pass through DeUmlaut first or it would
  // be missed.
  const auto found = g_coTags.find(DeUmlaut(tag));
  return found == g_coTags.end() ? -1 : found->second;
}

TEST(TagTable, HoldsEveryIdOnce)
{
  InitTags();
  std::set<int> ids;
  // A set drops repeats. 74 different ids with 0 as the smallest and 73 as the largest leave no
  // gap.
  for (const auto& [name, id] : g_coTags) ids.insert(id);
  EXPECT_EQ(g_coTags.size(), 74u);
  EXPECT_EQ(ids.size(), 74u);
  EXPECT_EQ(*ids.begin(), 0);
  EXPECT_EQ(*ids.rbegin(), 73);
}

struct TagCase {
  const char* tag;  // as a CR may write it (ISO-8859-1)
  int id;
};

// GoogleTest picks this up to print the parameter. The tags hold ISO-8859-1 bytes, which are
// turned into ASCII for the output.
void PrintTo(const TagCase& c, std::ostream* out) { *out << AsciiText(c.tag) << "->" << c.id; }

class TagIds : public testing::TestWithParam<TagCase> {};

TEST_P(TagIds, MatchWithoutCaseAndUmlautForm)
{
  InitTags();
  EXPECT_EQ(TagOf(GetParam().tag), GetParam().id) << GetParam().tag;
}

// Some literals are split, as in "Gr\xf6\xdf" "e", because a hex escape takes in every hex digit
// that follows and would swallow the e. A blank inside a name is not ignored here: "Partei name"
// is unknown although "Parteiname" is 72.
INSTANTIATE_TEST_SUITE_P(
    TagTable, TagIds,
    testing::Values(TagCase{"Alias", 0}, TagCase{"ALIAS", TAG_ALIAS}, TagCase{"B\xe4ume", 5}, TagCase{"baeume", 5},
                    TagCase{"Gr\xf6\xdf" "e", 19}, TagCase{"groesse", 19}, TagCase{"GROESSE", 19},
                    TagCase{"Sch\xf6\xdflinge", 47}, TagCase{"Schoe\xdflinge", 47}, TagCase{"Schoesslinge", 47},
                    TagCase{"Kapazit\xe4t", 27}, TagCase{"KAPAZITAET", 27}, TagCase{"Kapit\xe4n", 28},
                    TagCase{"K\xfcste", 29}, TagCase{"Stra\xdf" "e", 49}, TagCase{"Verr\xe4ter", 60},
                    TagCase{"ejcorderSCONFIRMED", 17}, TagCase{"wahrertyp", 62}, TagCase{"TS\xfc" "den", 65},
                    TagCase{"nwesten", 71}, TagCase{"Parteiname", 72}, TagCase{"maxluxus", TAG_MAXLUXUS},
                    TagCase{"Befehle", -1}, TagCase{"Partei name", -1}, TagCase{"", -1}));

using AdditionalTagTest = ConfigFixture;

TEST_F(AdditionalTagTest, ChapterLinesAllowTheirQuotedTags)
{
  // The first field of a line names the block and the quoted ones after it are its tags. Reading a
  // line ends at the first unquoted field, so morale behind the 5 is lost.
  g_sConfigFile = m_dir.Write("game.cfg",
                              "[CRTags]\n"
                  "\"EINHEIT\",\"Befehle\",\"Kommentar\"\n"
                  "; nur der Typ: nichts\n"
                  "\"BURG\"\n"
                  "\"REGION\", \"id\", 5, \"morale\"\n"
                  "[Things]\n"
                  "\"SCHIFF\", \"speed\"\n");
  AdditionalTag::Init();

  EXPECT_TRUE(AdditionalTag::Check("EINHEIT", "befehle"));
  // Unlike the lookup in g_coTags, Check also ignores blanks within a tag.
  EXPECT_TRUE(AdditionalTag::Check("Einheit", "Be fehle"));
  EXPECT_TRUE(AdditionalTag::Check("EINHEIT", "Kommentar"));
  EXPECT_TRUE(AdditionalTag::Check("REGION", "ID"));
  EXPECT_FALSE(AdditionalTag::Check("REGION", "Befehle"));
  EXPECT_FALSE(AdditionalTag::Check("REGION", "morale"));  // behind a number
  EXPECT_FALSE(AdditionalTag::Check("SCHIFF", "speed"));   // in another chapter
  // Block names are stored folded, hence the lower case key. A line with nothing but the block's
  // name leaves no entry.
  EXPECT_EQ(AdditionalTag::m_coAdditionalTags.count("burg"), 0u);
  EXPECT_TRUE(g_recordedMessages.empty());
}

TEST_F(AdditionalTagTest, LaterFilesAddToTheTagsOfEarlierOnes)
{
  // Init adds to what is there and does not clear it, so the EINHEIT tags of the first and third
  // file both hold at the end. The chapter's name is matched without case.
  const std::string files[] = {
      m_dir.Write("first.cfg", "[CRTags]\n\"EINHEIT\",\"Befehle\"\n"),
      m_dir.Write("without.cfg", "[Things]\n\"Silber\", 0.01\n"),
      m_dir.Write("second.cfg", "[crtags]\n\"REGION\",\"morale\"\n\"EINHEIT\",\"Kommentar\"\n"),
  };
  for (const std::string& file : files) {
    g_sConfigFile = file;
    AdditionalTag::Init();
  }
  EXPECT_TRUE(AdditionalTag::Check("EINHEIT", "Befehle"));
  EXPECT_TRUE(AdditionalTag::Check("EINHEIT", "Kommentar"));
  EXPECT_TRUE(AdditionalTag::Check("REGION", "morale"));
  EXPECT_TRUE(g_recordedMessages.empty());  // a missing chapter is no error
}

TEST_F(AdditionalTagTest, UmlautsFoldOnBothSides)
{
  AdditionalTag::Add("SCHIFF", "K\xfcstenschutz");
  EXPECT_TRUE(AdditionalTag::Check("schiff", "Kuesten schutz"));
  // The block name must match as a whole; a longer one beginning the same is a different block.
  EXPECT_FALSE(AdditionalTag::Check("SCHIFFE", "Kuestenschutz"));
}

}  // namespace
