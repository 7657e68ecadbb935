#include "report/Block.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include <map>
#include <string>
#include <vector>

#include "foundation/ConfigFile.h"
#include "report/Hierarchy.h"
#include "report/ReportStream.h"
#include "support/BlockCount.h"
#include "support/ConfigFixture.h"

namespace {

using Ids = std::vector<std::string>;

const char* const kHierarchy =
    "[CRHierarchy]\n"
    "\"VERSION\",0,0,0,1,\"version\",\"ISLAND\",\"REGION\",\"PARTEI\"\n"
    "\"REGION\",0,0,0,3,\"x\",\"y\",\"z\",\"EINHEIT\",\"KOMPONENTEN\"\n"
    "\"EINHEIT\",0,0,0,1,\"nummer\",\"COMMANDS\",\"TALENTE\"\n";

class BlockTest : public ConfigFixture {
protected:
  /// The hierarchy of this test, whatever an earlier one loaded.
  void SetUp() override
  {
    g_sConfigPathName = m_dir.Write(".pravlinrc", kHierarchy);
    CHierarchy::Init(g_sConfigPathName);
  }
};

int TypeId(const char* name) { return g_stringTable.insert(name); }

/// The IDs of the sub-blocks of a type, in order.
Ids SubBlockIds(const CBlockBase& block, const char* type)
{
  Ids ids;
  auto blocks = block.m_coBlocks.find(TypeId(type));
  if (blocks != block.m_coBlocks.end())
    for (const auto& [id, sub] : blocks->second) ids.push_back(id);
  return ids;
}

std::shared_ptr<CBlockBase> SubBlock(const CBlockBase& block, const char* type, const CValue& k1 = CValue(),
                                     const CValue& k2 = CValue(), const CValue& k3 = CValue())
{
  bool found = false;
  return block.GetBlock(type, found, k1, k2, k3);
}

/// The tag names of the values in the order of GetValue(n, name).
Ids ValueNames(const CBlockBase& block)
{
  Ids names;
  std::string name;
  for (int n = 0; n < static_cast<int>(block.m_coValues.size()); ++n) {
    block.GetValue(n, name);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    names.push_back(name);
  }
  // The order of the values and the spelling of a tag follow the names the
  // process met before: folded and sorted, they are the same in any process.
  std::sort(names.begin(), names.end());
  return names;
}

std::string Text(const CBlockBase& block, const char* name) { return block.GetValue(name, CValue("-")).AsString(false); }

std::string Id(const char* type, const char* keys) { return std::to_string(TypeId(type)) + keys; }

TEST_F(BlockTest, GenericReaderReadsValuesSubBlocksAndStopsAtAForeignHeader)
{
  CReportStream stream(PRAVLIN_TEST_DATA "/blocks/small.cr");
  stream.PrepareLine();
  CBlockBase version("VERSION", stream);

  // The header that VERSION does not admit stays current for the caller.
  EXPECT_EQ(stream.m_enType, LT_BLOCK);
  EXPECT_EQ(stream.m_sValue, "ENDE");

  EXPECT_EQ(version.m_nNameID, TypeId("VERSION"));
  EXPECT_EQ(version.m_oKey1.Value().m_nValue, 64);
  EXPECT_EQ(version.m_oKey2.Value().m_enType, VT_NON);
  // The untagged line after one tagged value is '@1'; the line of no kind
  // stores nothing; 'anzahl' replaces 'Anzahl' under the first spelling.
  EXPECT_EQ(ValueNames(version), (Ids{"@1", "anzahl", "kapazitaet", "kapazitaet:1", "kapazitaet:2", "spiel"}));
  EXPECT_EQ(Text(version, "@1"), "ein Text");
  EXPECT_EQ(Text(version, "Kapazitaet"), "12");
  EXPECT_EQ(Text(version, "Kapazitaet:1"), "7");
  EXPECT_EQ(Text(version, "Kapazitaet:2"), "3");
  EXPECT_EQ(version.GetValue("ANZAHL", CValue()).m_nValue, 5);

  EXPECT_EQ(SubBlockIds(version, "REGION"), Ids{Id("REGION", "/1/2/")});
  // Keys beyond the third are dropped.
  EXPECT_EQ(SubBlockIds(version, "PARTEI"), Ids{Id("PARTEI", "/5/6/7")});
  EXPECT_EQ(Text(*SubBlock(version, "PARTEI", CValue(5), CValue(6), CValue(7)), "Parteiname"), "Name");
  EXPECT_EQ(Text(*SubBlock(version, "ISLAND", CValue(3)), "name"), "Nordland");

  std::shared_ptr<CBlockBase> region = SubBlock(version, "REGION", CValue(1), CValue(2));
  ASSERT_TRUE(region);
  EXPECT_EQ(region->m_oKey3.Value().m_enType, VT_NON);
  EXPECT_EQ(Text(*region, "Terrain"), "Wald");
  // The second EINHEIT 4711 replaced the first one with all its sub-blocks.
  EXPECT_EQ(SubBlockIds(*region, "EINHEIT"), (Ids{Id("EINHEIT", "/12//"), Id("EINHEIT", "/4711//")}));
  std::shared_ptr<CBlockBase> alice = SubBlock(*region, "EINHEIT", CValue(4711));
  EXPECT_EQ(Text(*alice, "Name"), "Alice");
  EXPECT_TRUE(SubBlockIds(*alice, "COMMANDS").empty());
  // Of two keyless blocks of one type only the second remains.
  std::shared_ptr<CBlockBase> components = SubBlock(*region, "KOMPONENTEN");
  EXPECT_EQ(ValueNames(*components), Ids{"b"});

  std::shared_ptr<CBlockBase> carl = SubBlock(*region, "EINHEIT", CValue(12));
  // One value: the tag is stored once, under the spelling it was first met in.
  EXPECT_EQ(ValueNames(*carl), Ids{"name"});
  std::shared_ptr<CBlockBase> commands = SubBlock(*carl, "COMMANDS");
  EXPECT_EQ(commands->m_nNameID, TypeId("COMMANDS"));
  // The further number of the untagged line is dropped, so '@n' stays the line's position.
  EXPECT_EQ(commands->m_coValues.size(), 3u);
  EXPECT_EQ(Text(*commands, "@0"), "ARBEITE");
  EXPECT_EQ(Text(*commands, "@1"), "7");
  EXPECT_EQ(Text(*commands, "@2"), "LERNE Hiebwaffen");
  // A sub-block right after a sibling: its lines belong to it, not to the unit.
  std::shared_ptr<CBlockBase> talents = SubBlock(*carl, "TALENTE");
  EXPECT_EQ(Text(*talents, "Hiebwaffen"), "30");
  EXPECT_EQ(Text(*talents, "Hiebwaffen:1"), "2");
}

TEST_F(BlockTest, SubBlockReaderStopsAtTheHeaderItsOwnTypeDoesNotAdmit)
{
  const std::string file = m_dir.Write("unit.cr",
                                       "EINHEIT 7\n"
                                       "\"x\";Name\n"
                                       "TALENTE\n"
                                       "5;Reiten\n"
                                       "COMMANDS\n"
                                       "\"LERNE\"\n"
                                       "EINHEIT 8\n");
  CReportStream stream(file);
  stream.PrepareLine();
  stream.PrepareLine();
  stream.PrepareLine();
  // The unit reads its talents as a sub-block: it stops at COMMANDS, which
  // TALENTE does not admit, and leaves it to the unit.
  CBlockBase unit("EINHEIT");
  unit.LoadSubObject(stream);
  EXPECT_EQ(stream.m_sValue, "COMMANDS");
  unit.LoadSubObject(stream);
  EXPECT_EQ(stream.m_sValue, "EINHEIT");
  EXPECT_EQ(stream.m_coNumbers, std::vector<int>{8});
  EXPECT_EQ(Text(*SubBlock(unit, "TALENTE"), "Reiten"), "5");
  EXPECT_EQ(Text(*SubBlock(unit, "COMMANDS"), "@0"), "LERNE");
}

TEST_F(BlockTest, SetValueFromTheStreamStoresTaggedLinesOnly)
{
  const std::string file = m_dir.Write("lines.cr",
                                       "300 4 2;Hiebwaffen\n"
                                       "\"Text\"\n"
                                       "\"Bob\";Name\n"
                                       "17\n"
                                       "BURG 3;Name\n"
                                       "kein Typ;Name\n");
  CReportStream stream(file);
  CBlockBase block("X");
  for (stream.PrepareLine(); !stream.m_bEOF; stream.PrepareLine()) block.SetValue(stream);
  EXPECT_EQ(ValueNames(block), (Ids{"hiebwaffen", "hiebwaffen:1", "hiebwaffen:2", "name"}));
  EXPECT_EQ(Text(block, "Hiebwaffen:2"), "2");
  EXPECT_EQ(Text(block, "Name"), "Bob");
}

TEST_F(BlockTest, ATypeNestedInItselfIsReadAndFreedWithoutRecursion)
{
  g_sConfigPathName = m_dir.Write("nest.rc", "[CRHierarchy]\n\"X\",0,0,0,0,\"X\"\n");
  CHierarchy::Init(g_sConfigPathName);
  constexpr int kDepth = 100000;
  std::string text;
  for (int i = 0; i < kDepth; ++i) text += "X\n1;n\n";
  CReportStream stream(m_dir.Write("deep.cr", text));
  stream.PrepareLine();
  auto outer = std::make_shared<CBlockBase>("X", stream);
  EXPECT_TRUE(stream.m_bEOF);
  int depth = 1;
  for (auto block = SubBlock(*outer, "X"); block; block = SubBlock(*block, "X")) ++depth;
  EXPECT_EQ(depth, kDepth);
}

TEST(StringTableTest, NamesGetIdsInOrderOfFirstUseComparedExactly)
{
  const int first = g_stringTable.insert("Zauber");
  EXPECT_EQ(g_stringTable.insert(""), 0);
  EXPECT_EQ(g_stringTable.insert("zauber"), first + 1);
  EXPECT_EQ(g_stringTable.insert("Zauber"), first);
  EXPECT_EQ(g_stringTable.Name(first + 1), "zauber");
}

TEST(StringTableTest, FindAnswersTheIdsThatInsertGaveAndAddsNone)
{
  StringTable table;
  const int zauber = table.insert("Zauber");
  EXPECT_EQ(table.find("Zauber"), zauber);
  EXPECT_EQ(table.find(""), 0);
  EXPECT_EQ(table.find("zauber"), -1);
  EXPECT_EQ(table.insert("Trank"), zauber + 1);
}

TEST(BlockIdTest, KeysCompareByTheirFoldedText)
{
  const CValue none;
  EXPECT_EQ(CBlockBase::CalcID(7, CValue(4711), none, none), "7/4711//");
  EXPECT_EQ(CBlockBase::CalcID(7, none, none, none), "7///");
  EXPECT_EQ(CBlockBase::CalcID(7, CValue("12"), none, none), CBlockBase::CalcID(7, CValue(12), none, none));
  EXPECT_EQ(CBlockBase::CalcID(3, CValue("Gro\xdf B\xe4ume"), CValue(-1), CValue(1.5)), "3/grossbaeume/-1/1.500");
}

class BlockLookupTest : public testing::Test {
protected:
  BlockLookupTest()
  {
    m_block.SetValue("Silber", CValue(100));
    m_block.AddBlock(std::make_shared<CBlockBase>("X"));
    m_block.AddBlock(std::make_shared<CBlockBase>("Y", CValue(3), CValue(), CValue()));
  }

  CBlockBase m_block{"TEST"};
};

TEST_F(BlockLookupTest, GetBlockFindsByKeysAndALoneKeylessBlockAnswersAnyKey)
{
  struct Case {
    const char* type;
    CValue key;
    bool block;
    bool found;
  };
  const Case cases[] = {
      {"X", CValue(5), true, true},   {"X", CValue(), true, true},  {"Y", CValue(3), true, true},
      {"Y", CValue("3"), true, true}, {"Y", CValue(5), false, true}, {"Y", CValue(), false, true},
      {"Z", CValue(1), false, false}, {"x", CValue(), false, false},  // type names compare exactly
  };
  for (const Case& c : cases) {
    bool found = !c.found;
    EXPECT_EQ(static_cast<bool>(m_block.GetBlock(c.type, found, c.key, CValue(), CValue())), c.block)
        << c.type << " " << c.key.AsString(false);
    EXPECT_EQ(found, c.found) << c.type;
  }
}

TEST_F(BlockLookupTest, GetValueMarksKeylessSubBlocksAndFindsFoldedTags)
{
  EXPECT_EQ(m_block.GetValue("X", CValue(0)).m_nValue, 1);
  EXPECT_EQ(m_block.GetValue("X", CValue(7)).m_nValue, 7);
  CValue mark = m_block.GetValue("X", CValue("text"));
  EXPECT_EQ(mark.m_enType, VT_INT);
  EXPECT_EQ(mark.m_nValue, 1);
  // Y has a key: it is not the keyless block of step 1, and no value either.
  EXPECT_EQ(m_block.GetValue("Y", CValue(9)).m_nValue, 9);
  EXPECT_EQ(m_block.GetValue("silber", CValue()).m_nValue, 100);
  EXPECT_EQ(m_block.GetValue("S ilber~", CValue()).m_nValue, 100);
  EXPECT_EQ(m_block.GetValue("Gold", CValue(-1)).m_nValue, -1);
}

TEST_F(BlockLookupTest, ValuesByPositionEndWithNothing)
{
  std::string name = "x";
  EXPECT_EQ(m_block.GetValue(0, name).m_nValue, 100);
  EXPECT_EQ(name, "Silber");
  EXPECT_EQ(m_block.GetValue(1, name).m_enType, VT_NON);
  EXPECT_EQ(name, "");
}

TEST_F(BlockTest, KampfzauberReadsTheSpellBlockWhole)
{
  CReportStream stream(m_dir.Write("spell.cr", "KAMPFZAUBER 1\n\"Feuerball\";name\n4;level\nTALENTE\n"));
  stream.PrepareLine();
  CKampfzauber spell(stream);
  EXPECT_EQ(spell.GetValue("name", CValue()).AsString(false), "Feuerball");
  EXPECT_EQ(spell.GetValue("level", CValue()).m_nValue, 4);
  EXPECT_EQ(stream.m_sValue, "TALENTE");
}

/// Real reports read with the bundled hierarchy.
class RealReportTest : public ConfigFixture {
protected:
  void SetUp() override { g_sConfigPathName = PRAVLIN_CONFIG_DIR "/.eressearc"; }
};

TEST_F(RealReportTest, TheRegionsAndUnitsOfTheDemoReportAreSubBlocks)
{
  std::map<std::string, int> counts = ReadAllBlocks(PRAVLIN_REPORTS_DIR "/1000-demo.cr");
  EXPECT_EQ(counts["VERSION"], 1);
  EXPECT_EQ(counts["REGION"], 578);
  EXPECT_EQ(counts["EINHEIT"], 269);
}

}  // namespace
