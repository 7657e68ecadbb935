/*
 * Tests containers that share one lazily made part through a union. Reads through the names must
 * see empty containers while the part is absent. The first write through one name makes the part,
 * and the other names then see it. A container behind a further pointer of the part needs its own
 * first write. The object's destructor frees the part.
 */
#include "foundation/LazyPart.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

/// An object with two seldom filled containers and a rarer one, held as the
/// world objects hold theirs.
struct CObject {
  struct CSeldom {
    struct CRarer {
      std::vector<int> m_coNumbers;
    };
    std::vector<std::string> m_coLines;
    std::map<int, std::string> m_coByNumber;
    std::unique_ptr<CRarer> m_poRarer;
  };
  // These names lie over the same storage, so a part made through one of them is there for the
  // others. Only one union member may have an initialiser, and m_oSeldom's sets up the shared
  // state.
  union {
    CLazyPart<CSeldom> m_oSeldom{};
    CLazyMember<&CSeldom::m_coLines> m_coLines;
    CLazyMember<&CSeldom::m_coByNumber> m_coByNumber;
    CLazyMember<&CSeldom::m_poRarer, &CSeldom::CRarer::m_coNumbers> m_coNumbers;
  };
  // Union members are not destroyed on their own, so the part has to be freed here.
  ~CObject() { m_oSeldom.Free(); }
};

TEST(LazyPart, ReadingAnAbsentPartSeesEmptyContainersAndMakesNothing)
{
  CObject object;
  const CObject& read = object;
  EXPECT_TRUE(read.m_coLines.empty());
  EXPECT_EQ(read.m_coLines.size(), 0u);
  EXPECT_EQ(read.m_coLines, std::vector<std::string>{});
  // Iterators may be compared only within one container, so both calls must reach the same empty
  // map.
  EXPECT_EQ(object.m_coByNumber.find(3), object.m_coByNumber.end());
  for ([[maybe_unused]] const std::string& line : object.m_coLines) ADD_FAILURE() << line;
  EXPECT_EQ(object.m_coLines.Existing(), nullptr);
  EXPECT_EQ(object.m_oSeldom.m_poPart, nullptr);
}

TEST(LazyPart, TheFirstWriteMakesThePartThatEveryNameShares)
{
  CObject object;
  object.m_coByNumber.emplace(2, "zwei");
  ASSERT_NE(object.m_oSeldom.m_poPart, nullptr);
  EXPECT_EQ(object.m_coByNumber.at(2), "zwei");
  EXPECT_NE(object.m_coLines.Existing(), nullptr);
  EXPECT_TRUE(object.m_coLines.empty());

  // Kept to prove that later writes reuse this part instead of making another.
  CObject::CSeldom* part = object.m_oSeldom.m_poPart;
  object.m_coLines.push_back("erste");
  object.m_coLines.Make().push_back("zweite");
  EXPECT_EQ(object.m_oSeldom.m_poPart, part);
  EXPECT_EQ(object.m_coLines, (std::vector<std::string>{"erste", "zweite"}));
  EXPECT_EQ(object.m_coLines[1], "zweite");
  EXPECT_EQ(object.m_coLines.back(), "zweite");

  // The destructor calls Free again at the end of the test, so a second call must do no harm.
  object.m_oSeldom.Free();
  EXPECT_EQ(object.m_oSeldom.m_poPart, nullptr);
  EXPECT_TRUE(object.m_coLines.empty());
}

TEST(LazyPart, AContainerBehindAPointerOfThePartIsMadeByItsOwnFirstWrite)
{
  CObject object;
  object.m_coLines.push_back("erste");
  EXPECT_TRUE(object.m_coNumbers.empty());
  EXPECT_EQ(object.m_coNumbers.Existing(), nullptr);
  EXPECT_EQ(object.m_oSeldom.m_poPart->m_poRarer, nullptr);

  CObject fresh;
  // One write has to make two levels here: the part, then the CRarer behind its pointer.
  fresh.m_coNumbers.push_back(7);
  ASSERT_NE(fresh.m_oSeldom.m_poPart, nullptr);
  EXPECT_EQ(fresh.m_coNumbers.Existing(), &fresh.m_oSeldom.m_poPart->m_poRarer->m_coNumbers);
  EXPECT_EQ(fresh.m_coNumbers, std::vector<int>{7});
  EXPECT_TRUE(fresh.m_coLines.empty());
}

}  // namespace
