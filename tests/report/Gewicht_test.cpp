/*
 * Checks the weight a CEinheit computes from race, head count, silver and items. Each case is a
 * plain Unit that Weight copies into a fresh CEinheit, and ExpectWeights compares the result with
 * the expected sum. The first test takes the weights the base fixture provides; the second fixture
 * names a small configuration of its own before each test, so that the fallback values show.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "report/Einheit.h"
#include "support/CrFixture.h"

namespace {

struct Unit {
  const char* typ;
  const char* wahrerTyp;
  int anzahl;
  int silber;
  std::vector<std::pair<std::string, int>> items;
};

struct Case {
  Unit unit;
  double weight;
};

class GewichtTest : public CrFixture {
protected:
  void ExpectWeights(const std::vector<Case>& cases)
  {
    for (const Case& test : cases) EXPECT_DOUBLE_EQ(Weight(test.unit), test.weight) << test.unit.typ;
  }

  double Weight(const Unit& unit)
  {
    // The header line alone builds the unit and the fields are then set by hand, so the result
    // does not depend on how tags are read.
    CEinheit einheit(Stream("EINHEIT 1\n"), nullptr);
    einheit.m_sTyp = unit.typ;
    einheit.m_sWahrerTyp = unit.wahrerTyp;
    einheit.m_nAnzahl = unit.anzahl;
    einheit.m_nSilber = unit.silber;
    for (const auto& [name, count] : unit.items) einheit.m_coGegenstaende.emplace_back(name, count);
    return einheit.Gewicht();
  }
};

TEST_F(GewichtTest, PersonsItemsAndSilverUnderTheBundledGameData)
{
  // The expected sums list their parts: 2 persons give 20, 3 horses 150, 1 wagon 40 and 250 silver
  // 2.5.
  ExpectWeights({
      {{"Menschen", "", 10, 0, {}}, 100},
      {{"Trolle", "", 2, 0, {}}, 40},
      // The true race counts.
      {{"Menschen", "Trolle", 2, 0, {}}, 40},
      // Silver counts from the unit's silver, never from its items.
      {{"Menschen", "", 2, 250, {{"Pferd", 3}, {"Wagen", 1}, {"Silber", 1000}}}, 20 + 150 + 40 + 2.5},
      {{"Zwerge", "", 1, 0, {{"Stein", 2}, {"Zauberbeutel", 4}}}, 10 + 120 + 4},
      {{"Menschen", "", 0, 0, {}}, 0},
  });
}

class GewichtDefaultsTest : public GewichtTest {
protected:
  void SetUp() override
  {
    // Zero and 0.0005 count as not configured: a horse still weighs 50 and a wagon 40, while the
    // 60 for a stone is taken.
    g_sConfigFile = m_dir.Write("game.cfg",
                                "[Things]\n"
                                "\"Pferd\", 0, 0\n"
                                "\"Wagen\", 0.0005\n"
                                "\"Stein\", 60\n"
                                "[Races]\n"
                                "\"Rasse\", \"Trolle\", \"Elfen\"\n"
                                "\"Gewicht\", 0, 0\n");
  }
};

TEST_F(GewichtDefaultsTest, UnconfiguredWeightsFallBackToTheDefaults)
{
  ExpectWeights({
      {{"Trolle", "", 3, 0, {}}, 60},
      {{"Elfen", "", 3, 0, {}}, 30},
      {{"Orks", "", 3, 0, {}}, 30},
      // Only the exact name is a troll.
      {{"trolle", "", 3, 0, {}}, 30},
      {{"Elfen", "", 1, 0, {{"Pferd", 2}, {"Wagen", 1}, {"Stein", 1}}}, 10 + 100 + 40 + 60},
      // Silver has no default weight.
      {{"Elfen", "", 1, 500, {}}, 10},
  });
}

}  // namespace
