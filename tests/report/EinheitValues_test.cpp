/*
 * Checks how units and reports answer lookups by name, on small worlds built by hand. A test makes
 * a report, then a region in it, then units from report text, because a unit reaches its bases,
 * faction names and groups through its region. Expect runs a table of names through GetValue and
 * compares type and text. The tables fix the order of search: the unit's own fields first, then
 * talents, items and block values, except that a sub name turns Tarnung into the talent.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "foundation/Flags.h"
#include "support/SmallWorld.h"

namespace {

// One lookup and its answer. The type stands beside the text because a number and a string can
// read alike: an unset ship is the integer 0, a set one a string.
struct Expected {
  const char* name;
  const char* sub;
  ValueType type;
  std::string text;
};

class EinheitValues : public SmallWorld {
protected:
  void Expect(const CEinheit& unit, const std::vector<Expected>& cases)
  {
    for (const Expected& c : cases) {
      const CValue value = unit.GetValue(c.name, c.sub);
      EXPECT_EQ(value.m_enType, c.type) << c.name << "/" << c.sub;
      EXPECT_EQ(value.AsString(false), c.text) << c.name << "/" << c.sub;
    }
  }

  /// A report in base 36 with one region at 3,-4.
  CRegion& Base36Region()
  {
    CReport& report = NewReport(300);
    // In base 36 the number 100 reads 2s (2 x 36 + 28), 37 reads 11 and 10 reads a, so a value
    // written in the wrong base fails.
    report.m_nEBase = report.m_nPBase = report.m_nBBase = 36;
    // The first character is the status, the rest the name; the two are looked up separately as
    // status and parteiname.
    report.m_coParteinamen[100] = "+Die Freunde";
    return NewRegion(report, 3, -4);
  }

  // Files a block under number, replacing an entry already there, and returns it so that tests can
  // compare pointers. An empty name or prefix is not set at all, so the block lacks that value
  // instead of holding an empty one.
  std::shared_ptr<CBlockBase> Block(std::map<int, std::shared_ptr<CBlockBase>>& into, int number,
                                    const std::string& name, const std::string& prefix)
  {
    auto block = std::make_shared<CBlockBase>("GRUPPE");
    if (!name.empty()) block->SetValue("name", CValue(name));
    if (!prefix.empty()) block->SetValue("typprefix", CValue(prefix));
    return into[number] = block;
  }
};

TEST_F(EinheitValues, NamedValuesInTheReportsBases)
{
  CEinheit& unit = NewUnit(Base36Region(),
                           "EINHEIT 1000\n"
                           "100;Partei\n"
                           "37;Anderepartei\n"
                           "5;Anzahl\n"
                           "\"Zwerge\";Typ\n"
                           "10;Burg\n"
                           "72;temp\n"
                           "2;Tarnung\n"
                           "250;Silber\n"
                           "\"geheim\";privat\n"
                           "7;hero\n"
                           "TALENTE\n"
                           "180 3;Tarnung\n"
                           "450 4;Hiebwaffen\n"
                           "GEGENSTAENDE\n"
                           "3;Pferd\n"
                           "2;Pferd\n"
                           "COMMANDS\n"
                           "\"ARBEITE\"\n");
  // Pferd is listed twice and the lookup gives the first count, 3, not the sum 5; the sub name
  // Stufe makes no difference to an item. X and Y come from the region, and temp 72 reads 20 in
  // base 36 (2 x 36 + 0). Z, which nothing here supplies, ends as the integer 0.
  Expect(unit, {
                   {"Anzahl", "", VT_INT, "5"},
                   {"silber", "", VT_INT, "250"},
                   {"Partei", "", VT_STR, "2s"},
                   {"Bauwerk", "", VT_STR, "a"},
                   {"Schiff", "", VT_INT, "0"},
                   {"Anderepartei", "", VT_STR, "11"},
                   {"Verkleidung", "", VT_STR, "11"},
                   {"X", "", VT_INT, "3"},
                   {"Y", "", VT_INT, "-4"},
                   {"privat", "", VT_STR, "geheim"},
                   {"parteiname", "", VT_STR, "Die Freunde"},
                   {"status", "", VT_STR, "+"},
                   {"temp", "", VT_STR, "20"},
                   {"alias", "", VT_INT, "0"},
                   {"hasmetas", "", VT_INT, "0"},
                   // With a sub name "Tarnung" is the talent, without it the setting.
                   {"Tarnung", "", VT_INT, "2"},
                   {"Tarnung", "Stufe", VT_INT, "3"},
                   {"Hiebwaffen", "Tage", VT_INT, "450"},
                   {"hiebwaffen", "punkte", VT_INT, "450"},
                   {"Hiebwaffen", "Mod", VT_INT, "0"},
                   // A talent with an empty sub name falls to the items and the block.
                   {"Hiebwaffen", "", VT_INT, "0"},
                   {"Pferd", "Stufe", VT_INT, "3"},
                   {"hero", "", VT_INT, "7"},
                   {"Z", "", VT_INT, "0"},
               });
}

// Every name of the unit's own values, spelt as a script may spell it; a talent
// or item of the same name does not answer.
TEST_F(EinheitValues, EveryOwnValueInAnySpelling)
{
  CEinheit& unit = NewUnit(Base36Region(),
                           "EINHEIT 1\n100;Partei\n"
                           "TALENTE\n10 1;Aura\n10 1;Tarnung\n"
                           "GEGENSTAENDE\n99;Hunger\n99;Position\n");
  // The values all differ, so two fields mixed up cannot pass. Those shown in base 36 are above
  // 35, where the two bases part: 37 has to read 11 and 41 has to read 15.
  unit.m_nAnzahl = 2, unit.m_nAura = 3, unit.m_nAuramax = 4, unit.m_nHunger = 5, unit.m_nSilber = 6;
  unit.m_nBurg = 37, unit.m_nPosition = 7, unit.m_nSchiff = 38, unit.m_nBewacht = 8, unit.m_nKampfstatus = 9;
  unit.m_nParteitarnung = 10, unit.m_nVerraeter = 11, unit.m_nAnderePartei = 39, unit.m_nTarnung = 12;
  unit.m_nTemp = 40, unit.m_nAlias = 41, unit.m_sPrivat = "p", unit.m_sBeschr = "b";
  // Case, blanks, tildes and the form of an umlaut do not matter, but the whole name has to fit:
  // Aur and Verraeterin give 0. Aura with the sub name Stufe still gives the field's 3, not the
  // talent's level 1, whereas Tarnung with Tage gives the talent's 10.
  Expect(unit, {
                   {"ANZAHL", "", VT_INT, "2"},         {"aura", "Stufe", VT_INT, "3"},
                   {"Aura max", "", VT_INT, "4"},      {"Hunger", "", VT_INT, "5"},
                   {"~Silber~", "", VT_INT, "6"},      {"partei", "", VT_STR, "2s"},
                   {"BauWerk", "", VT_STR, "11"},      {"Position", "", VT_INT, "7"},
                   {"Schiff", "", VT_STR, "12"},       {"bewacht", "", VT_INT, "8"},
                   {"Kampf status", "", VT_INT, "9"},  {"Parteitarnung", "", VT_INT, "10"},
                   {"Verr\xE4ter", "", VT_INT, "11"},  {"VERRAETER", "", VT_INT, "11"},
                   {"AnderePartei", "", VT_STR, "13"}, {"verkleidung", "", VT_STR, "13"},
                   {"x", "", VT_INT, "3"},             {"y", "", VT_INT, "-4"},
                   {"Privat", "", VT_STR, "p"},        {"BESCHR", "", VT_STR, "b"},
                   {"ParteiName", "", VT_STR, "Die Freunde"}, {"Status", "", VT_STR, "+"},
                   {"TARNUNG", "", VT_INT, "12"},      {"Temp", "", VT_STR, "14"},
                   {"ALIAS", "", VT_STR, "15"},        {"HasMetas", "", VT_INT, "0"},
                   // Near misses go on to the talents, items and the block.
                   {"Tarnung", "Tage", VT_INT, "10"},  {"Aur", "", VT_INT, "0"},
                   {"Verraeterin", "", VT_INT, "0"},  {"Verra~eter", "", VT_INT, "11"},
               });
}

TEST_F(EinheitValues, TalentPointsOfAReportWithoutThem)
{
  CRegion& region = Base36Region();
  // The flag is set on this report, not globally, and before the unit is read. With it the first
  // number of a talent line answers as Mod, and Tage is computed from the level instead.
  region.m_poKarte->m_poReport->m_coFlags.insert(40);
  // The unit has a shown and a true race, and the modifiers used are those of Zwerge. For
  // Hiebwaffen 450 is 15 x 5 x 2 x 3: level 3 with a modifier of +1.
  CEinheit& unit = NewUnit(region,
                           "EINHEIT 1\n"
                           "5;Anzahl\n"
                           "\"Menschen\";Typ\n"
                           "\"Zwerge\";wahrerTyp\n"
                           "TALENTE\n"
                           "7 3;Hiebwaffen\n"
                           "0 1;Bergbau\n"
                           "0 2;Reiten\n");
  // Levels above the true race's modifier: 15 x persons x (L - m) x (L - m + 1).
  Expect(unit, {
                   {"Hiebwaffen", "Tage", VT_INT, "450"},
                   {"Hiebwaffen", "Mod", VT_INT, "7"},
                   {"Hiebwaffen", "Stufe", VT_INT, "3"},
                   {"Bergbau", "punkte", VT_INT, "0"},  // Zwerge +2: (1 - 2) x 0
                   {"Reiten", "Tage", VT_INT, "1500"},  // Zwerge -2: 15 x 5 x 4 x 5
               });
}

TEST_F(EinheitValues, UnknownFactionAndNoReport)
{
  CEinheit& unit = NewUnit(Base36Region(), "EINHEIT 1\n12;Partei\n");
  Expect(unit, {{"parteiname", "", VT_STR, "unbekannt"}, {"status", "", VT_STR, "-"}});
  // A null region leaves the unit without a report. 7 and 3 are written alike in base 10 and base
  // 36, so what counts here is that they are still strings.
  CEinheit loose(Stream("EINHEIT 12\n7;Partei\n3;Burg\n"), nullptr);
  Expect(loose, {{"Partei", "", VT_STR, "7"}, {"Bauwerk", "", VT_STR, "3"}, {"status", "", VT_STR, "-"}});
}

TEST_F(EinheitValues, MetaCommands)
{
  // A meta command is a comment, alone or behind an order, with a # after the slashes and at least
  // one blank. The third case lacks the blank in its first line and the # in its second.
  const struct {
    const char* orders;
    bool metas;
  } cases[] = {
      {"\"ARBEITE\"\n\"//  #call Reise\"\n", true},
      {"\"LERNE Reiten // #tag\"\n", true},
      {"\"//#call\"\n\"// call\"\n", false},
      {"", false},
  };
  CRegion& region = Base36Region();
  int number = 0;
  for (const auto& c : cases) {
    CEinheit& unit = NewUnit(region, "EINHEIT " + std::to_string(++number) + "\nCOMMANDS\n" + c.orders);
    EXPECT_EQ(unit.HasMetas(), c.metas) << c.orders;
    EXPECT_EQ(unit.GetValue("hasmetas", "").m_nValue, c.metas ? 1 : 0);
  }
}

TEST_F(EinheitValues, RacePrefixFromUnitGroupOrFaction)
{
  CRegion& region = Base36Region();
  CReport& report = *region.m_poKarte->m_poReport;
  Block(report.m_cpoGruppen, 4, "Spaeher", "Wald");
  Block(report.m_coParteien, 100, "", "Berg");
  CEinheit& own = NewUnit(region, "EINHEIT 1\n100;Partei\n4;gruppe\n\"Tief\";typprefix\n\"Hohe Elfen\";Typ\n");
  CEinheit& grouped = NewUnit(region, "EINHEIT 2\n100;Partei\n4;gruppe\n\"Hohe Elfen\";Typ\n\"Zwerge\";wahrerTyp\n");
  CEinheit& faction = NewUnit(region, "EINHEIT 3\n100;Partei\n\"Hohe Elfen\";Typ\n");
  CEinheit& none = NewUnit(region, "EINHEIT 4\n5;Partei\n\"Hohe Elfen\";Typ\n");
  // The unit's own prefix wins over the group's, and that over the faction's. With a prefix the
  // race loses its blank and capitals, Tief + hoheelfen; without one it stays as written. The
  // argument true picks the true race.
  EXPECT_EQ(own.PrefixedTyp(false), "Tiefhoheelfen");
  EXPECT_EQ(grouped.PrefixedTyp(false), "Waldhoheelfen");
  EXPECT_EQ(grouped.PrefixedTyp(true), "Waldzwerge");
  EXPECT_EQ(faction.PrefixedTyp(false), "Berghoheelfen");
  EXPECT_EQ(none.PrefixedTyp(false), "Hohe Elfen");
  EXPECT_EQ(grouped.Gruppe(), "Spaeher");
  // This compares pointers: the unit hands out the block the report holds, not a copy, and null
  // when it has no group.
  EXPECT_EQ(grouped.GetGruppe(), report.m_cpoGruppen[4]);
  EXPECT_EQ(faction.Gruppe(), "");
  EXPECT_EQ(faction.GetGruppe(), nullptr);
}

TEST_F(EinheitValues, MaterialPoolAddsItemsPlainOrFolded)
{
  CEinheit& unit = NewUnit(Base36Region(), "EINHEIT 1\nGEGENSTAENDE\n3;Pferd\n2;B\xE4ume\n4;Pferd\n");
  // The pool starts with one Pferd because counts are added to what the map holds: 1 + 3 + 4 = 8.
  std::map<std::string, int> plain{{"Pferd", 1}};
  unit.AddMaterialpool(plain, false);
  EXPECT_EQ(plain, (std::map<std::string, int>{{"Pferd", 8}, {"B\xE4ume", 2}}));
  std::map<std::string, int> folded;
  unit.AddMaterialpool(folded, true);
  EXPECT_EQ(folded, (std::map<std::string, int>{{"pferd", 7}, {"baeume", 2}}));
}

TEST_F(EinheitValues, SearchUnitAcrossReports)
{
  CReport& first = NewReport(10);
  CReport& second = NewReport(10);
  CEinheit& there = NewUnit(NewRegion(second, 0, 0), 77, 3);
  // The second argument lets the search go on to other reports. The report's own units still come
  // first, as the last check shows once both reports have a 77.
  EXPECT_EQ(first.SearchUnit(77, true), &there);
  EXPECT_EQ(first.SearchUnit(77, false), nullptr);
  EXPECT_EQ(first.SearchUnit(78, true), nullptr);
  CEinheit& here = NewUnit(NewRegion(first, 0, 0), 77, 4);
  EXPECT_EQ(second.SearchUnit(77, false), &there);
  EXPECT_EQ(first.SearchUnit(77, true), &here);
}

TEST_F(EinheitValues, GroupIdByName)
{
  CReport& report = NewReport(10);
  report.m_nPartei = 100;
  EXPECT_EQ(report.GetGroupIdByName(".*"), -1);
  report.m_coGruppen[9] = {100, "Handel Nord"};
  report.m_coGruppen[3] = {100, "Heer"};
  report.m_coGruppen[5] = {100, "0"};
  // Another faction's group of the report is not the own faction's.
  report.m_coGruppen[1] = {37, "Handel"};
  // The argument is a pattern that may match anywhere in the name. Group 1 also fits ^Han and has
  // a lower number, but belongs to faction 37. Both Heer and Handel Nord contain an e; the lower
  // number 3 wins although 9 was added first.
  EXPECT_EQ(report.GetGroupIdByName("^Han"), 9);
  EXPECT_EQ(report.GetGroupIdByName("e"), 3);
  EXPECT_EQ(report.GetGroupIdByName("^0$"), 5);
  EXPECT_EQ(report.GetGroupIdByName("Flotte"), -1);
}

TEST_F(EinheitValues, ReportValuesAndFactionNames)
{
  CReport& report = NewReport(412);
  // In base 36 this is 35 x 36 + 35, hence the string zz expected for Partei.
  report.m_nPartei = 1295;
  report.m_nPBase = 36;
  report.m_nRekrutierungskosten = 75;
  report.m_nPersonen = 1020;
  report.m_sParteiname = "+Eigene";
  report.m_coParteinamen[7] = "-Fremde";
  report.SetValue("Zeitalter", CValue(3));
  const struct {
    const char* name;
    ValueType type;
    const char* text;
  } values[] = {
      {"runde", VT_INT, "412"},       {"Partei", VT_STR, "zz"},
      {"Rekrutierungskosten", VT_INT, "75"}, {"Personen", VT_INT, "1020"},
      {"Spiel", VT_STR, "Eressea"},   {"Zeitalter", VT_INT, "3"},
      {"Fehlt", VT_INT, "0"},
  };
  for (const auto& v : values) {
    EXPECT_EQ(report.GetValue(v.name).m_enType, v.type) << v.name;
    EXPECT_EQ(report.GetValue(v.name).AsString(false), v.text) << v.name;
  }
  // -1 and 0 have names without any entry in m_coParteinamen, -2 takes the own faction's
  // m_sParteiname, and 8, which has no entry, gets the fallback. Each result starts with the
  // status character.
  const std::pair<int, const char*> names[] = {
      {-1, "-parteigetarnt"}, {0, "-Monster"}, {-2, "+Eigene"}, {7, "-Fremde"}, {8, "-unbekannt"},
  };
  for (const auto& [faction, name] : names) EXPECT_EQ(report.Parteiname(faction), name) << faction;
}

}  // namespace
