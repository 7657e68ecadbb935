/*
 * Looks up values in a tree of blocks by path texts such as ISLAND[3].name.
 * CExpression::ParseObjectAccess turns a text into a chain of CObjectPart, and the forms of
 * CBlockBase::GetValue walk that chain through sub-blocks to a value, or fall back to the default.
 * The later tests cover texts that throw and the special answers given without a block or on the
 * root g_poConfigObjects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "report/Block.h"
#include "script/Expression.h"
#include "script/ObjectPart.h"

namespace {

// A key left out stays an empty CValue, which is not the same as 0: REGION 1 2 and REGION 1 2 0
// are two blocks.
std::shared_ptr<CBlockBase> Block(const char* type, const CValue& k1 = CValue(), const CValue& k2 = CValue(),
                                  const CValue& k3 = CValue())
{
  return std::make_shared<CBlockBase>(type, k1, k2, k3);
}

/// A block with the sub-blocks ISLAND 3, a list REGIONSBOTSCHAFTEN, REGION 1 2
/// and REGION 1 2 0, and the values of the lines '12 7;Kapazitaet', Silber and 5.
class BlockPathTest : public testing::Test {
protected:
  BlockPathTest()
  {
    auto island = Block("ISLAND", CValue(3));
    island->SetValue("name", CValue("Nordland"));
    m_block->AddBlock(island);
    auto messages = Block("REGIONSBOTSCHAFTEN");
    messages->SetValue("@0", CValue("erste"));
    messages->SetValue("@1", CValue("zweite"));
    m_block->AddBlock(messages);
    auto two = Block("REGION", CValue(1), CValue(2));
    two->SetValue("id", CValue("zwei"));
    m_block->AddBlock(two);
    auto three = Block("REGION", CValue(1), CValue(2), CValue(0));
    three->SetValue("id", CValue("drei"));
    m_block->AddBlock(three);
    m_block->SetValue("Kapazitaet", CValue(12));
    // A further number of a line is stored under the tag with its position, so Kapazitaet[1] leads
    // to 'Kapazitaet:1' and gives 7.
    m_block->SetValue("Kapazitaet:1", CValue(7));
    m_block->SetValue("Silber", CValue(100));
    m_block->SetValue("5", CValue("fuenf"));
  }

  std::shared_ptr<CBlockBase> m_block = Block("TEST");
};

// The type is checked beside the text, because the integer 1 and the text "1" read the same
// through AsString.
struct PathCase {
  const char* path;
  CValue def;
  ValueType type;
  const char* text;
};

TEST_F(BlockPathTest, PathTextsWalkSubBlocksToValues)
{
  const CValue def("def");
  // A path that ends on a block gives a mark instead of a value: an integer default other than 0
  // is returned as it is, so 5 stays 5, while 0 and the text "def" both become 1. An index past
  // the end of the message list gives the integer 0, not the default. Likewise size counts the
  // blocks of a type, or the values of a lone list block, and is 0 for the unknown Gold.
  const PathCase cases[] = {
      {"ISLAND[3].name", def, VT_STR, "Nordland"},
      {"ISLAND[4].name", def, VT_STR, "def"},  // no such block, no value 'ISLAND:4'
      {"ISLAND[3]", def, VT_INT, "1"},
      {"ISLAND[3]", CValue(5), VT_INT, "5"},
      {"ISLAND[3]", CValue(0), VT_INT, "1"},
      {"ISLAND.size", def, VT_INT, "1"},
      {"REGIONSBOTSCHAFTEN[1]", def, VT_STR, "zweite"},
      {"REGIONSBOTSCHAFTEN[5]", def, VT_INT, "0"},
      {"REGIONSBOTSCHAFTEN.size", def, VT_INT, "2"},
      {"Island[3].name", def, VT_STR, "def"},  // type names are compared exactly
      {"REGIONSBOTSCHAFTEN.SIZE", def, VT_INT, "2"},
      {"REGIONSBOTSCHAFTEN.Size.name", def, VT_INT, "2"},
      {"REGIONSBOTSCHAFTEN[9].@1", def, VT_STR, "zweite"},  // a lone list block answers any index
      {"REGIONSBOTSCHAFTEN", CValue(3), VT_INT, "3"},
      {"Kapazitaet[1]", def, VT_INT, "7"},
      {"Kapazitaet[0]", def, VT_INT, "12"},
      {"Kapazitaet", def, VT_INT, "12"},
      {"Kapazitaet[2]", def, VT_STR, "def"},
      {"kapazit aet[1]", def, VT_STR, "def"},  // the blank ends the path: 'kapazit' is no value
      {"Silber.foo", def, VT_INT, "100"},   // parts after a found value are ignored
      {"SILBER", def, VT_INT, "100"},
      {"Gold", def, VT_STR, "def"},
      {"Gold.size", def, VT_INT, "0"},
      {"REGION[1, 2].id", def, VT_STR, "zwei"},
      {"REGION[1,2,0].id", def, VT_STR, "drei"},
      {"REGION[1][2].id", def, VT_STR, "zwei"},  // two lists give one part two indices
      {"REGION['1', 2].id", def, VT_STR, "zwei"},
      {"REGION[1].id", def, VT_STR, "def"},
      {"REGION.size", def, VT_INT, "2"},
      {" ISLAND [ 3 ] . name ", def, VT_STR, "Nordland"},
      {"ISLAND['3'].name + 1", def, VT_STR, "Nordland"},  // the rest is not examined
      {"5", def, VT_STR, "fuenf"},                        // no path: a value of that name
      {"7", def, VT_STR, "def"},
  };
  for (const PathCase& c : cases) {
    const CValue result = CBlockBase::GetValue(m_block, c.path, c.def);
    EXPECT_EQ(result.m_enType, c.type) << c.path;
    EXPECT_EQ(result.AsString(false), c.text) << c.path;
  }
}

TEST(ObjectAccessTest, APathIsAChainOfPartsAndOtherTextsGiveNone)
{
  // Starts as a non-null pointer, here its own address, so that the null expected below can only
  // come from the parser. It is never dereferenced.
  CValue* container = reinterpret_cast<CValue*>(&container);
  std::shared_ptr<CObjectPart> path = CExpression::ParseObjectAccess("unit.talente[0]", 0, &container);
  ASSERT_TRUE(path);
  EXPECT_EQ(container, nullptr);
  EXPECT_EQ(path->m_sName, "unit");
  EXPECT_TRUE(path->m_coIndex.empty());
  ASSERT_TRUE(path->m_poNext);
  EXPECT_EQ(path->m_poNext->m_sName, "talente");
  ASSERT_EQ(path->m_poNext->m_coIndex.size(), 1u);
  EXPECT_EQ(path->m_poNext->m_coIndex[0].m_enType, VT_INT);
  EXPECT_EQ(path->m_poNext->m_coIndex[0].m_nValue, 0);
  EXPECT_EQ(path->m_poNext->m_poNext, nullptr);
  // A lone number or an empty text is no path and gives a null pointer without throwing. The
  // container argument may be null too.
  EXPECT_FALSE(CExpression::ParseObjectAccess("5", 0, nullptr));
  EXPECT_FALSE(CExpression::ParseObjectAccess("", 0, nullptr));
}

TEST_F(BlockPathTest, ThePathFormsAgreeWithTheTextForm)
{
  // The shared pointer keeps the whole chain alive while the calls below use the raw pointer to
  // its first part.
  std::shared_ptr<CObjectPart> path = CExpression::ParseObjectAccess("ISLAND[3].name", 0, nullptr);
  const CValue def("def");
  EXPECT_EQ(m_block->GetValue(path.get(), def).AsString(false), "Nordland");
  EXPECT_EQ(CBlockBase::GetValue(m_block.get(), path.get(), def).AsString(false), "Nordland");
  EXPECT_EQ(CBlockBase::GetValue(m_block, path.get(), def).AsString(false), "Nordland");
  // The cast picks the overload that takes a parsed path. A null path gives the default.
  EXPECT_EQ(CBlockBase::GetValue(m_block, static_cast<CObjectPart*>(nullptr), def).AsString(false), "def");
  // One part without indices is GetValue(name, def).
  EXPECT_EQ(m_block->GetValue("REGIONSBOTSCHAFTEN", CValue(0)).m_nValue, 1);
}

TEST_F(BlockPathTest, AFaultyPathTextThrows)
{
  struct ErrorCase {
    const char* text;
    int code;
  };
  // The code tells the kinds of fault apart: 2 where an index is not followed by a comma or a
  // closing bracket, 7 where an index is missing or is itself a bracket, 1 where the text cannot
  // be split into symbols.
  const ErrorCase cases[] = {
      {"ISLAND[3", 2},       // no closing bracket
      {"ISLAND[3 4]", 2},
      {"ISLAND['x", 1},      // unterminated string
      {"ISLAND[[3]]", 7},
      {"ISLAND[3,,4]", 7},
      {"1.2.3", 13},
      {"#ISLAND", 1},
  };
  for (const ErrorCase& c : cases) {
    // Caught by hand because the code inside the exception matters too. ADD_FAILURE reports a text
    // that returns normally, and the loop goes on with the next case.
    try {
      CBlockBase::GetValue(m_block, c.text, CValue());
      ADD_FAILURE() << c.text << " did not throw";
    } catch (const CExpressionException& e) {
      EXPECT_EQ(e.m_nCode, c.code) << c.text;
    }
  }
}

// Builds the error value that GetValue is expected to return. ExpectSame compares its text, so the
// wording has to match exactly.
CValue NoObject(const char* name)
{
  CValue error;
  error.Error((std::string("Zugriff auf nicht existierendes Object '") + name + "'!").c_str());
  return error;
}

void ExpectSame(const CValue& actual, const CValue& expected)
{
  EXPECT_EQ(actual.m_enType, expected.m_enType);
  EXPECT_EQ(actual.AsString(false), expected.AsString(false));
}

TEST(BlockPathRootTest, WithoutABlockAPathIsAnErrorUntilTheConfigurationRootExists)
{
  const CValue def(4);
  // Both checks need g_poConfigObjects to be empty still, so they come before the assignment. The
  // error names just the first part of the path, Waren.
  ExpectSame(CBlockBase::GetValue(static_cast<CBlockBase*>(nullptr), "Waren['x'].preis", def), NoObject("Waren"));
  // A text that is no path names no object, so even without a block it gives the default and no
  // error.
  ExpectSame(CBlockBase::GetValue(static_cast<CBlockBase*>(nullptr), "7", def), def);
  // Once a root exists, the same call with a null block gives the default, although the root holds
  // no Waren.
  CBlockBase::g_poConfigObjects = std::make_shared<CBlockBase>("ObjBase");
  ExpectSame(CBlockBase::GetValue(static_cast<CBlockBase*>(nullptr), "Waren['x'].preis", def), def);
}

TEST(BlockPathRootTest, OnTheRootOnlyAnUnknownFirstNameIsAnError)
{
  CBlockBase::g_poConfigObjects = std::make_shared<CBlockBase>("ObjBase");
  std::shared_ptr<CBlockBase>& root = CBlockBase::g_poConfigObjects;
  auto sword = Block("Waren", CValue("schwert"));
  sword->SetValue("preis", CValue(30));
  root->AddBlock(sword);
  const CValue def("def");
  // Keys are compared without regard to case, so 'Schwert' finds 'schwert'. Type names are not:
  // 'waren' below is an unknown name and gives the error.
  ExpectSame(CBlockBase::GetValue(root, "Waren['Schwert'].preis", def), CValue(30));
  // The root has blocks of type Waren, so a missing key or a missing value inside one is an
  // ordinary miss and gives the default.
  ExpectSame(CBlockBase::GetValue(root, "Waren['axt'].preis", def), def);
  ExpectSame(CBlockBase::GetValue(root, "Waren['schwert'].gewicht", def), def);
  ExpectSame(CBlockBase::GetValue(root, "Burgen['x'].preis", def), NoObject("Burgen"));
  ExpectSame(CBlockBase::GetValue(root.get(), "waren", def), NoObject("waren"));
  ExpectSame(root->GetValue("Burgen", def), NoObject("Burgen"));
  // Below the root a missing name is the default.
  ExpectSame(sword->GetValue("Burgen", def), def);
}

}  // namespace
