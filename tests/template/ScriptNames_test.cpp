// The check of names before the first pass reads the lines that run as
// script and no others: the player's own units in his base report, no
// traitor, and under "-pm" their private descriptions.

#include "template/ScriptNames.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "foundation/Flags.h"
#include "script/ScriptBase.h"
#include "support/ScriptRun.h"
#include "support/SmallWorld.h"

namespace {

using Strings = std::vector<std::string>;

std::string Warning(const std::string& file, int line, const std::string& name)
{
  return file + "(" + std::to_string(line) + ") : Warnung: Die Variable '" + name + "' bekommt nirgends einen Wert!";
}

/// A unit of the faction with the orders and the private description.
std::string UnitText(int number, int faction, const Strings& orders, const std::string& privat = "",
                     bool traitor = false)
{
  std::string text = "EINHEIT " + std::to_string(number) + "\n" + std::to_string(faction) + ";Partei\n";
  if (traitor) text += "1;Verraeter\n";
  if (!privat.empty()) text += "\"" + privat + "\";privat\n";
  text += "COMMANDS\n";
  for (const std::string& order : orders) text += "\"" + order + "\"\n";
  return text;
}

class ScriptNames : public SmallWorld {
protected:
  /// The player's report (faction 1) and an ally's (faction 2), each with
  /// its own units; the player's has a traitor and a copy of the ally's unit.
  void Build()
  {
    CReport& own = NewReport(5);
    own.m_nPartei = 1;
    own.m_sFileName = "eigen.cr";
    CRegion& region = NewRegion(own, 0, 0);
    NewUnit(region, UnitText(10, 1, {"// #message 'eigen '+$eigen", "LERNE Taktik"}, "#message $privat"));
    NewUnit(region, UnitText(11, 1, {"// #message $verraeter"}, "", true));
    NewUnit(region, UnitText(12, 2, {"// #message $kopie"}));
    CReport& ally = NewReport(5);
    ally.m_nPartei = 2;
    ally.m_sFileName = "verbuendet.cr";
    CRegion& other = NewRegion(ally, 1, 0);
    NewUnit(other, UnitText(20, 2, {"// #message $verbuendet", "// #if 1 { REKRUTIERE $soll_Menschen }"}));
    m_player = &own;
    m_ally = &ally;
  }

  Strings Check()
  {
    RecordScriptMessages();
    EXPECT_TRUE(LoadScript("#proc OnUnit\n{\n  $soll_$(unit.Typ)=5\n}\n"));
    g_bareMessages.clear();
    CheckScriptNames({m_player, m_ally}, m_player, 1);
    return g_bareMessages;
  }

  CReport* m_player = nullptr;
  CReport* m_ally = nullptr;
};

TEST_F(ScriptNames, ReadTheLinesThatRun)
{
  Build();
  EXPECT_EQ(Check(), (Strings{Warning("eigen.cr", 5, "$eigen")}));
  EXPECT_EQ(g_oScriptBase.m_csValueless, (std::set<std::string>{"$eigen"}));
}

TEST_F(ScriptNames, ReadThePrivateDescriptionsUnderPm)
{
  Build();
  g_coFlags.insert(kFlagPrivateScripts);
  // The description is the unit's one-line script: its messages name the unit.
  EXPECT_EQ(Check(), (Strings{Warning("eigen.cr, Einheit 10, privat", 1, "$privat")}));
}

// Another player's run: the lines of faction 2 run, those of faction 1 not.
TEST_F(ScriptNames, FollowThePlayer)
{
  Build();
  RecordScriptMessages();
  ASSERT_TRUE(LoadScript("#proc OnInit\n{\n}\n"));
  CheckScriptNames({m_player, m_ally}, m_ally, 2);
  EXPECT_EQ(g_bareMessages, (Strings{Warning("verbuendet.cr", 4, "$verbuendet"),
                                     Warning("verbuendet.cr", 5, "$soll_Menschen")}));
}

}  // namespace
