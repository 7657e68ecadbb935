// The world model's script hooks, written as scripts and run by the real
// interpreter: the capacity hook replaces the built-in figures of a unit.
#include <gtest/gtest.h>

#include <string>

#include "foundation/Output.h"
#include "support/ScriptRun.h"
#include "support/SmallWorld.h"

namespace {

class WorldHookScripts : public SmallWorld {
protected:
  CEinheit& Unit()
  {
    CReport& report = NewReport(300);
    return NewUnit(NewRegion(report, 0, 0), "EINHEIT 5\n1;Anzahl\n\"Menschen\";Typ\nGEGENSTAENDE\n1;Pferd\n");
  }

  // Catches the printed line by pointing the channel "vorlage" at a file for the length of one
  // call.
  std::string CapacityLine(const CEinheit& unit)
  {
    const std::string path = m_dir.Path("zeile.txt");
    COutput::SetTarget("vorlage", new COutput(path, false));
    unit.Kapazitaeten("vorlage");
    // Replacing the target ends the file channel, so its text is in the file before it is read.
    COutput::SetTarget("vorlage", new COutput(stderr));
    return Contents(path);
  }
};

TEST_F(WorldHookScripts, CapacityHookScriptGivesTheCapacityLine)
{
  // In order: riding capacity 80, free 12.5, surplus 0, then walking capacity 90, free 30, surplus
  // 2. The line below shows 12.50 of 80.00 and takes its two surplus horses from the sixth value.
  ASSERT_TRUE(LoadScript(R"(#func CalcUnitCapacities $nummer
{
  #return [80,12.5,0,90,30,2]
}
)"));
  EXPECT_EQ(CapacityLine(Unit()), "  ; Gew: 60.00GE  Reiten: 12.50GE/80.00GE  (2 Pferde zuviel!)\n");
}

TEST_F(WorldHookScripts, CapacityHookScriptWithFiveValuesFallsBackWithAnError)
{
  ASSERT_TRUE(LoadScript(R"(#func CalcUnitCapacities $nummer
{
  #return [1,2,3,4,5]
}
)"));
  // Recording starts after loading, so the list compared below holds what the run reports.
  RecordScriptMessages();
  const std::string builtIn = CapacityLine(Unit());
  EXPECT_EQ(g_bareMessages,
            std::vector<std::string>{"FEHLER: '#func CalcUnitCapacities' muss ein Array mit sechs Werten liefern!"});
  EXPECT_NE(builtIn.find("  ; Gew: 60.00GE"), std::string::npos);
}

}  // namespace
