/*
 * Checks how much a unit can carry riding and walking, and how much a ship can hold. A unit is
 * parsed from report text, its six computed numbers are compared with a table, and the same unit
 * is then printed to a file whose text must match exactly. The numbers and the printed line are
 * thus checked independently of each other. Ships are parsed straight from text, without a report
 * around them.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/Output.h"
#include "report/Schiff.h"
#include "support/SmallWorld.h"

namespace {

// Free values may be negative, meaning overload. A surplus counts horses beyond those the unit can
// handle in that mode.
struct Six {
  double rideCapacity;
  double rideFree;
  int rideSurplus;
  double walkCapacity;
  double walkFree;
  int walkSurplus;
};

// The expected line is compared whole, including its leading blanks and final newline.
struct Case {
  const char* what;
  std::string unit;  // lines after the header
  Six expected;
  const char* line;
};

class Kapazitaet : public SmallWorld {
protected:
  // The rising number gives units of one test different ids. It also names the output file in
  // Printed.
  CEinheit& Unit(const std::string& lines, const std::string& game = "Eressea")
  {
    CReport& report = NewReport(300);
    report.m_sSpiel = game;
    return NewUnit(NewRegion(report, 0, 0), "EINHEIT " + std::to_string(++m_nUnits) + "\n" + lines);
  }

  static Six Capacities(const CEinheit& unit)
  {
    // The results come back through six reference arguments. Several share a type, so a swapped
    // pair would still compile and only show up as wrong values.
    Six s{};
    unit.CalcKapazitaeten(s.rideCapacity, s.rideFree, s.rideSurplus, s.walkCapacity, s.walkFree, s.walkSurplus);
    return s;
  }

  std::string Printed(const CEinheit& unit)
  {
    // Each unit gets its own file, so a case never reads the line of an earlier one.
    const std::string path = m_dir.Path("kapazitaet" + std::to_string(m_nUnits) + ".txt");
    COutput::SetTarget("vorlage", new COutput(path, false));
    unit.Kapazitaeten("vorlage");
    // Points the target back to stderr before the file is read, so that later output does not end
    // up in it.
    COutput::SetTarget("vorlage", new COutput(stderr));
    return Contents(path);
  }

  void ExpectCases(const std::vector<Case>& cases)
  {
    for (const Case& c : cases) {
      const CEinheit& unit = Unit(c.unit);
      const Six s = Capacities(unit);
      // Sums such as 2 x 5.4 + 2 x 20 = 50.8 are not exact in binary, hence the comparison with a
      // small tolerance.
      EXPECT_DOUBLE_EQ(s.rideCapacity, c.expected.rideCapacity) << c.what;
      EXPECT_DOUBLE_EQ(s.rideFree, c.expected.rideFree) << c.what;
      EXPECT_EQ(s.rideSurplus, c.expected.rideSurplus) << c.what;
      EXPECT_DOUBLE_EQ(s.walkCapacity, c.expected.walkCapacity) << c.what;
      EXPECT_DOUBLE_EQ(s.walkFree, c.expected.walkFree) << c.what;
      EXPECT_EQ(s.walkSurplus, c.expected.walkSurplus) << c.what;
      EXPECT_EQ(Printed(unit), c.line) << c.what;
    }
  }

  int m_nUnits = 0;
};

TEST_F(Kapazitaet, RidingAndWalkingUnderTheBundledGameData)
{
  // Four horses at 20 give 80 riding; ten riders weigh 100, which leaves -20. Walking, the persons
  // add 54 and do not count as load: 134. A wagon drawn by horses adds 140 less its own weight of
  // 40, so four horses and one wagon give 80 + 100 = 180. Four trolls draw a wagon and carry
  // nothing themselves: of five, one is left with 10.8, and the second wagon becomes a load of 40.
  // Where walking horses are in surplus, the line reports them instead of the capacities.
  ExpectCases({
      {"persons only", "10;Anzahl\n\"Menschen\";Typ\n", {0, 0, 0, 54, 54, 0},
       "  ; Gew: 100.00GE  Gehen: 54.00GE/54.00GE\n"},
      {"riders carry themselves",
       "10;Anzahl\n\"Menschen\";Typ\nTALENTE\n30 1;Reiten\nGEGENSTAENDE\n4;Pferd\n",
       {80, -20, 0, 134, 134, 0}, "  ; Gew: 300.00GE  Reiten: -20.00GE/80.00GE  Gehen: 134.00GE/134.00GE\n"},
      {"no riding talent", "2;Anzahl\n\"Menschen\";Typ\nGEGENSTAENDE\n5;Pferd\n", {0, 0, 5, 50.8, 50.8, 3},
       "  ; Gew: 270.00GE  (3 Pferde zuviel!)\n"},
      {"one horse too many", "2;Anzahl\n\"Menschen\";Typ\nGEGENSTAENDE\n3;Pferd\n", {0, 0, 3, 50.8, 50.8, 1},
       "  ; Gew: 170.00GE  (1 Pferd zuviel!)\n"},
      {"horses pull a wagon",
       "2;Anzahl\n\"Menschen\";Typ\nTALENTE\n90 2;Reiten\nGEGENSTAENDE\n4;Pferd\n1;Wagen\n",
       {180, 160, 0, 190.8, 190.8, 0}, "  ; Gew: 260.00GE  Reiten: 160.00GE/180.00GE  Gehen: 190.80GE/190.80GE\n"},
      {"a wagon without horses, goods and silver",
       "1;Anzahl\n\"Menschen\";Typ\n100;Silber\nGEGENSTAENDE\n1;Wagen\n1;Stein\n", {0, 0, 0, 5.4, -95.6, 0},
       "  ; Gew: 111.00GE  Gehen: -95.60GE/5.40GE\n"},
      {"trolls pull wagons themselves", "8;Anzahl\n\"Trolle\";Typ\nGEGENSTAENDE\n2;Wagen\n", {0, 0, 0, 280, 280, 0},
       "  ; Gew: 240.00GE  Gehen: 280.00GE/280.00GE\n"},
      {"trolls with one team to spare", "5;Anzahl\n\"Trolle\";Typ\nGEGENSTAENDE\n2;Wagen\n",
       {0, 0, 0, 140 + 10.8, 140 + 10.8 - 40, 0}, "  ; Gew: 180.00GE  Gehen: 110.80GE/150.80GE\n"},
      {"horses draw a catapult as a wagon, the weight beyond a wagon's is load",
       "1;Anzahl\n\"Menschen\";Typ\nTALENTE\n30 1;Reiten\nGEGENSTAENDE\n2;Pferd\n1;Katapult\n",
       {100, 30, 0, 105.4, 45.4, 0}, "  ; Gew: 210.00GE  Reiten: 30.00GE/100.00GE  Gehen: 45.40GE/105.40GE\n"},
      {"the wagon, carrying more beyond its weight, is drawn before the catapult",
       "1;Anzahl\n\"Menschen\";Typ\nTALENTE\n30 1;Reiten\nGEGENSTAENDE\n2;Pferd\n1;Katapult\n1;Wagen\n",
       {140, 30, 0, 145.4, 45.4, 0}, "  ; Gew: 250.00GE  Reiten: 30.00GE/140.00GE  Gehen: 45.40GE/145.40GE\n"},
      {"trolls pull a catapult", "4;Anzahl\n\"Trolle\";Typ\nGEGENSTAENDE\n1;Katapult\n", {0, 0, 0, 100, 40, 0},
       "  ; Gew: 180.00GE  Gehen: 40.00GE/100.00GE\n"},
      {"the true race counts", "4;Anzahl\n\"Menschen\";Typ\n\"Trolle\";wahrerTyp\n", {0, 0, 0, 43.2, 43.2, 0},
       "  ; Gew: 80.00GE  Gehen: 43.20GE/43.20GE\n"},
  });
}

TEST_F(Kapazitaet, CountsAtTheEndsOfIntAreTakenWhole)
{
  // 2147483647 persons, riding level, horses and wagons: every horse rides,
  // 1073741823 wagons are pulled; no load beyond the carriers.
  const std::string top = "2147483647;Anzahl\n\"Menschen\";Typ\nTALENTE\n1 2147483647;Reiten\nGEGENSTAENDE\n"
                          "2147483647;Pferd\n2147483647;Wagen\n";
  // -2147483648 persons, horses and wagons with the top riding level.
  const std::string bottom = "-2147483648;Anzahl\n\"Menschen\";Typ\nTALENTE\n1 2147483647;Reiten\nGEGENSTAENDE\n"
                             "-2147483648;Pferd\n-2147483648;Wagen\n";
  // Top, riding: 2147483647 x 20 + 1073741823 x 100 = 150323855240. The riders take off
  // 21474836470 and the 1073741824 undrawn wagons 42949672960, leaving 85899345810. These values
  // exceed 32 bits, so int arithmetic would overflow.
  ExpectCases({
      {"top", top, {150323855240, 85899345810, 0, 161920266933.8, 118970593973.8, 0},
       "  ; Gew: 214748364700.00GE  Reiten: 85899345810.00GE/150323855240.00GE  Gehen: "
       "118970593973.80GE/161920266933.80GE\n"},
      {"bottom", bottom, {-257698037760, -236223201280, 0, -269294449459.2, -269294449459.2, 0},
       "  ; Gew: -214748364800.00GE  Reiten: -236223201280.00GE/-257698037760.00GE  Gehen: "
       "-269294449459.20GE/-269294449459.20GE\n"},
  });
}

TEST_F(Kapazitaet, VerdanonLeadsThreeHorsesPerRidingLevel)
{
  const std::string lines = "1;Anzahl\n\"Menschen\";Typ\nTALENTE\n30 1;Reiten\nGEGENSTAENDE\n8;Pferd\n";
  EXPECT_EQ(Capacities(Unit(lines)).walkSurplus, 3);  // 1 + 1 x 1 x 4 horses led
  EXPECT_EQ(Capacities(Unit(lines, "verdanon")).walkSurplus, 4);  // 1 + 1 x 1 x 3
  // Of eight horses, one person at level 1 rides two, leaving six.
  EXPECT_EQ(Capacities(Unit(lines, "Verdanon")).rideSurplus, 6);
}

TEST_F(Kapazitaet, HeavyWagonsAndUnconfiguredTrolls)
{
  // The expectations below depend on the values in this file, not on the bundled data. Three
  // horses carry 60 and the wagon adds 140 - 60 = 80, giving 140 riding.
  g_sConfigFile = std::string(PRAVLIN_TEST_DATA) + "/values/game.cfg";
  // A wagon of 60 over horses of 20 needs three of them; its capacity falls back to 140.
  ExpectCases({
      {"three horses per wagon",
       "1;Anzahl\n\"Menschen\";Typ\nTALENTE\n90 2;Reiten\nGEGENSTAENDE\n3;Pferd\n1;Wagen\n",
       {140, 130, 0, 145.4, 145.4, 0}, "  ; Gew: 220.00GE  Reiten: 130.00GE/140.00GE  Gehen: 145.40GE/145.40GE\n"},
      {"troll defaults", "3;Anzahl\n\"Trolle\";Typ\n", {0, 0, 0, 32.4, 32.4, 0},
       "  ; Gew: 60.00GE  Gehen: 32.40GE/32.40GE\n"},
  });
}

TEST_F(Kapazitaet, WithoutHookNoMessage)
{
  // Only the calculation runs, on a unit with no race or items; its results are dropped because
  // just the absence of messages matters.
  Capacities(Unit("1;Anzahl\n"));
  EXPECT_TRUE(Messages().empty());
}

// The expected capacity covers all ships of the entry and shrinks with damage; the wood limit
// depends on neither count nor damage.
struct Ship {
  const char* typ;
  int anzahl;
  int schaden;
  int capacity;
  int maxHolz;
};

TEST_F(Kapazitaet, ShipsCarryLessWhenDamagedWithoutOverflow)
{
  g_sConfigFile = std::string(PRAVLIN_TEST_DATA) + "/values/game.cfg";
  // Capacity is single capacity x count x undamaged percent / 100: 500 x 2 x 75 / 100 = 750, and
  // at 99 percent damage 500 x 3 x 1 / 100 = 15. Multiplying before dividing keeps the small
  // remainder.
  const Ship ships[] = {
      {"Langboot", 2, 25, 750, 50},
      {"Langboot", 1, 0, 500, 50},
      {"Langboot", 3, 99, 15, 50},
      {"Riesenschiff", 4, 10, 180000000, 4000},  // 5e7 x 4 x 90 needs 64 bits
      {"", 5, 0, 0, 0},
  };
  for (const Ship& s : ships) {
    CSchiff ship(Stream("SCHIFF 7\n\"" + std::string(s.typ) + "\";Typ\n" + std::to_string(s.anzahl) + ";Anzahl\n" +
                        std::to_string(s.schaden) + ";Schaden\n30;Groesse\n"),
                 300);
    EXPECT_EQ(ship.Kapazitaet(), s.capacity) << s.typ;
    EXPECT_EQ(ship.MaxHolz(), s.maxHolz) << s.typ;
    EXPECT_EQ(ship.Holz(), 30) << s.typ;
  }
  // A ship without a size entry reports zero wood.
  CSchiff bare(Stream("SCHIFF 8\n"), 300);
  EXPECT_EQ(bare.Holz(), 0);
}

}  // namespace
