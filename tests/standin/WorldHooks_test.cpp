// The script hooks of the world model: unit capacities and region income.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Output.h"
#include "script/CurrentObjects.h"
#include "standin/UserFunctionStandIn.h"
#include "support/SmallWorld.h"

namespace {

// The current size serves as the next index, so the elements land at 0, 1, 2 and so on in the
// order given.
CValue Array(const std::vector<CValue>& elements)
{
  CValue array(VT_ARR);
  for (const CValue& element : elements) array.SetAt(CValue(array.Size()), element);
  return array;
}

// The fields stand in the order of the hook's array. They start at -1 so that an output left
// unwritten cannot pass for a computed 0.
struct Six {
  double rideCapacity = -1;
  double rideFree = -1;
  int rideSurplus = -1;
  double walkCapacity = -1;
  double walkFree = -1;
  int walkSurplus = -1;
};

class WorldHooks : public SmallWorld {
protected:
  /// A base-36 report with one unit of 10 persons (walking 54/54 built in).
  CEinheit& Unit()
  {
    CReport& report = NewReport(300);
    report.m_nEBase = 36;
    return NewUnit(NewRegion(report, 0, 0), "EINHEIT 1000\n10;Anzahl\n\"Menschen\";Typ\n");
  }

  static Six Capacities(const CEinheit& unit)
  {
    Six s;
    unit.CalcKapazitaeten(s.rideCapacity, s.rideFree, s.rideSurplus, s.walkCapacity, s.walkFree, s.walkSurplus);
    return s;
  }

  static void Returns(const std::string& name, const CValue& value)
  {
    // The value is copied into the function, because callers pass temporaries and the hook runs
    // only later.
    g_coStandInFunctions[name] = [value](std::vector<CValue>&, CValue& result) {
      result = value;
      return true;
    };
  }
};

TEST_F(WorldHooks, CapacityHookGivesAllSixValues)
{
  // The third value, 3.9, arrives as 3: a surplus is a whole number and the fraction is cut off,
  // not rounded. The negative -5.5 is passed on as it is.
  Returns("CalcUnitCapacities", Array({CValue(1.5), CValue(2), CValue(3.9), CValue("4.25"), CValue(-5.5), CValue(6)}));
  const Six s = Capacities(Unit());
  // The hook receives the unit number in the report's base: 1000 is 27*36+28, which base 36 writes
  // as "rs".
  EXPECT_EQ(g_coStandInCalls, (std::vector<StandInCall>{{"CalcUnitCapacities", "rs"}}));
  EXPECT_DOUBLE_EQ(s.rideCapacity, 1.5);
  EXPECT_DOUBLE_EQ(s.rideFree, 2);
  EXPECT_EQ(s.rideSurplus, 3);
  EXPECT_DOUBLE_EQ(s.walkFree, -5.5);
  EXPECT_EQ(s.walkSurplus, 6);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(WorldHooks, CapacityHookWithAnotherResultFallsBackWithAnError)
{
  const std::string error = "FEHLER: '#func CalcUnitCapacities' muss ein Array mit sechs Werten liefern!\n";
  // Two wrong shapes: an array one value short, and a plain number. The number equals the built-in
  // 54, so in that case it is the message that proves the refusal.
  const CValue results[] = {Array({CValue(1), CValue(2), CValue(3), CValue(4), CValue(5)}), CValue(54)};
  for (const CValue& result : results) {
    // Each pass must bring its own single message, so those of the pass before are dropped.
    g_recordedMessages.clear();
    Returns("CalcUnitCapacities", result);
    CEinheit& unit = Unit();
    const Six s = Capacities(unit);
    EXPECT_DOUBLE_EQ(s.walkCapacity, 54);
    EXPECT_DOUBLE_EQ(s.walkFree, 54);
    EXPECT_EQ(s.rideSurplus, 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{error});
  }
}

TEST_F(WorldHooks, FailingCapacityHookFallsBackSilently)
{
  // Here the call itself fails. That is what separates this case from a result of the wrong shape,
  // which does bring a message.
  g_coStandInFunctions["CalcUnitCapacities"] = [](std::vector<CValue>&, CValue& result) {
    result.Error("kaputt");
    return false;
  };
  CEinheit& unit = Unit();
  EXPECT_DOUBLE_EQ(Capacities(unit).walkCapacity, 54);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(WorldHooks, CapacityLineShowsTheHooksValues)
{
  Returns("CalcUnitCapacities", Array({CValue(80), CValue(12.5), CValue(0), CValue(90), CValue(30), CValue(2)}));
  CEinheit& unit = NewUnit(NewRegion(NewReport(300), 0, 0), "EINHEIT 5\n1;Anzahl\nGEGENSTAENDE\n1;Pferd\n");
  const std::string path = m_dir.Path("zeile.txt");
  COutput::SetTarget("vorlage", new COutput(path, false));
  unit.Kapazitaeten("vorlage");
  // Ends the file channel, so that the line is in the file before it is compared.
  COutput::SetTarget("vorlage", new COutput(stderr));
  EXPECT_EQ(Contents(path), "  ; Gew: 60.00GE  Reiten: 12.50GE/80.00GE  (2 Pferde zuviel!)\n");
}

class RegionHooks : public WorldHooks {
protected:
  /// A report of three regions with computed income 5 and expenses 7 at 0,0.
  CReport& Report()
  {
    CReport& report = NewReport(300);
    // Created in the order x = 2, 0, 1, which is not coordinate order. Hooks run in order of
    // creation would be noticed by the tests below.
    NewRegion(report, 2, 0);
    NewRegion(report, 0, 0);
    NewRegion(report, 1, 5);
    NewUnit(*report.m_poKarte->m_coMap.at({0, 0, 0}), 10, 1);
    // Both entries belong to unit 10, which stands at 0,0. The sign decides the side: 5 counts as
    // income, -7 as expenses of 7.
    report.m_coGeldfluss = {{.m_nUnit = 10, .m_nZ = -1, .m_nAmount = 5}, {.m_nUnit = 10, .m_nZ = -1, .m_nAmount = -7}};
    return report;
  }

  /// The hook answers a running number and notes the current region's x.
  void Counting(const std::string& name, int start)
  {
    // The counter lives inside the stored function and runs on from call to call, so an answer
    // tells which call a region got. The function also keeps a pointer to the fixture and must not
    // be called after it is gone.
    g_coStandInFunctions[name] = [this, next = start](std::vector<CValue>& arguments, CValue& result) mutable {
      // A region hook gets no arguments; it learns its region from g_poCurrentRegion, which has to
      // be set before the call.
      EXPECT_TRUE(arguments.empty());
      m_seen.push_back(g_poCurrentRegion->m_nX);
      result = CValue(next++);
      return true;
    };
  }

  std::vector<int> Incomes(const CReport& report)
  {
    std::vector<int> incomes;
    // Walks the map by key, so the figures come out in coordinate order: x = 0, 1, 2.
    for (const auto& [key, region] : report.m_poKarte->m_coMap) incomes.push_back(region->m_nEinnahmen);
    return incomes;
  }
  std::vector<int> Expenses(const CReport& report)
  {
    std::vector<int> expenses;
    for (const auto& [key, region] : report.m_poKarte->m_coMap) expenses.push_back(region->m_nAusgaben);
    return expenses;
  }

  std::vector<int> m_seen;
};

TEST_F(RegionHooks, IncomeHookAloneReplacesOnlyTheIncome)
{
  Counting("CalcRegionIncome", 100);
  CReport& report = Report();
  report.CalculateStatistics();
  EXPECT_EQ(Incomes(report), (std::vector<int>{100, 101, 102}));
  EXPECT_EQ(Expenses(report), (std::vector<int>{7, 0, 0}));
  EXPECT_EQ(m_seen, (std::vector<int>{0, 1, 2}));  // coordinate order
  EXPECT_EQ(g_poCurrentRegion, report.m_poKarte->m_coMap.at({2, 0, 0}));  // the last in coordinate order
  // Calculating again does not run the hook again: the count of calls stays at three.
  report.CalculateStatistics();
  EXPECT_EQ(m_seen.size(), 3u);
}

TEST_F(RegionHooks, BothHooksRunPerRegion)
{
  // Each hook has a counter of its own, so the two series show that neither answer ends up in the
  // other's figure.
  Counting("CalcRegionIncome", 10);
  Counting("CalcRegionExpenses", 20);
  CReport& report = Report();
  report.CalculateStatistics();
  EXPECT_EQ(Incomes(report), (std::vector<int>{10, 11, 12}));
  EXPECT_EQ(Expenses(report), (std::vector<int>{20, 21, 22}));
  // Both hooks run for one region before the next region's turn; two separate passes would give 0,
  // 1, 2, 0, 1, 2.
  EXPECT_EQ(m_seen, (std::vector<int>{0, 0, 1, 1, 2, 2}));
}

TEST_F(RegionHooks, WithoutHooksTheComputedFiguresStay)
{
  CReport& report = Report();
  report.CalculateStatistics();
  EXPECT_EQ(Incomes(report), (std::vector<int>{5, 0, 0}));
  // The current region is set for the sake of the hooks; with none defined it is still null
  // afterwards.
  EXPECT_EQ(g_poCurrentRegion, nullptr);
}

}  // namespace
