// Foreign and invisible units, and the building and ship headers of "-sb",
// in whole templates of a small world: faction ya (1234) in turns 100 and
// 101, and faction 1jk (2000) in turn 101, which sees a unit that ya does not.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/EditedFixture.h"
#include "support/RunBinary.h"
#include "support/TempDir.h"

namespace {

const std::string kData = std::string(PRAVLIN_TEST_DATA) + "/template/foreign";
const std::string kConfig = PRAVLIN_CONFIG_DIR;
const std::string kShared = PRAVLIN_REPORTS_DIR;

std::string WithoutBuildTime(const std::string& text)
{
  return std::regex_replace(text, std::regex(R"( ; \[[A-Z][a-z]{2} [ 0-9]{2} [0-9]{4} [0-9:]{8}\])"), " ; [DATE]");
}

int Count(const std::string& text, const std::string& part)
{
  int count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

struct GoldenCase {
  const char* m_pcName;
  std::vector<std::string> m_csArguments;
  const char* m_pcExpected;
};

void PrintTo(const GoldenCase& golden, std::ostream* out) { *out << golden.m_pcName; }

class ForeignGolden : public testing::TestWithParam<GoldenCase> {};

TEST_P(ForeignGolden, WholeTemplate)
{
  std::vector<std::string> arguments{"--cfgpath", kConfig, "-q", "-p", "ya"};
  arguments.insert(arguments.end(), GetParam().m_csArguments.begin(), GetParam().m_csArguments.end());
  const BinaryRun run = RunProgram(arguments, kData);
  EXPECT_EQ(run.m_nStatus, 0) << run.m_sErr;
  EXPECT_EQ(WithoutBuildTime(run.m_sOut), Contents(kData + "/" + GetParam().m_pcExpected));
}

INSTANTIATE_TEST_SUITE_P(
    Templates, ForeignGolden,
    testing::Values(
        // Marks and states of allied, foreign, hidden, unknown and monster
        // units; singular races; the origin of a unit that moved; goods,
        // talents of a unit without persons, a 59- and a 60-character
        // description; a unit that only the other report sees.
        GoldenCase{"listed",
                   {"-u", "-uv", "-b", "--strip-duplicate-descr", "a100.cr", "a101.cr", "b101.cr"},
                   "listed.expected"},
        // A unit that stood in the region a turn before is left out, also
        // when its faction changed since.
        GoldenCase{"new", {"-u", "-un", "a100.cr", "a101.cr", "b101.cr"}, "new.expected"},
        // Own units outside the group show as foreign ones, the traitor not
        // at all; the region without a unit of the group is left out.
        GoldenCase{"group", {"-gr", "Wache", "a101.cr"}, "group.expected"}),
    [](const testing::TestParamInfo<GoldenCase>& info) { return std::string(info.param.m_pcName); });

// Units grouped by building and ship, foreign units at their place, then the
// invisible unit and the buildings and ships without units. The user file
// gives two building types their places (one counting units) and silver
// masks, among them rows whose threshold is 0 or below.
TEST(ContainerHeaders, SortedInWithBuildingAndShipHeaders)
{
  const TempDir config;
  for (const char* name : {".pravlinrc", ".eressearc"}) {
    std::filesystem::copy_file(kConfig + "/" + name, config.Path(name));
  }
  std::filesystem::copy_file(kData + "/eressea-user-rc", config.Path(".eressea-user-rc"));
  const BinaryRun run = RunProgram({"--cfgpath", config.Path(""), "-q", "-p", "ya", "-us", "-sb", "-uv", "-b", "-i",
                                    "sorted.mc", "a101.cr", "b101.cr"},
                                   kData);
  EXPECT_EQ(run.m_nStatus, 0) << run.m_sErr;
  EXPECT_EQ(WithoutBuildTime(run.m_sOut), Contents(kData + "/sorted.expected"));
}

// Without unit blocks every building and ship is a leftover, with no one
// counted in it, and the invisible units are still listed.
TEST(ContainerHeaders, WithoutUnitBlocks)
{
  const BinaryRun run =
      RunProgram({"--cfgpath", kConfig, "-q", "-p", "ya", "-uq", "-us", "-sb", "a101.cr", "b101.cr"}, kData);
  EXPECT_EQ(run.m_nStatus, 0) << run.m_sErr;
  EXPECT_EQ(run.m_sOut.find("EINHEIT"), std::string::npos);
  EXPECT_EQ(run.m_sOut.find("Auf freiem Feld"), std::string::npos);
  EXPECT_NE(run.m_sOut.find(" ; Unsichtbare oder getarnte fremde Einheiten:\n\n  ; -!Schleicher (8c)"), std::string::npos);
  EXPECT_NE(run.m_sOut.find(" ; In Burg 'Feste' (a) [0/20]:\n"), std::string::npos);
  EXPECT_EQ(Count(run.m_sOut, " ; In "), 3);
  EXPECT_EQ(Count(run.m_sOut, " ; An Bord von "), 4);
}

// What a ship's header and its script values name always fits: the load
// rounded up, the capacity and the room left rounded down (47.50 GE with
// 12.90 GE aboard, 27.50 GE with 27.00 GE).
TEST(ContainerHeaders, ShipRoomIsWhatFits)
{
  const BinaryRun run = RunProgram({"--cfgpath", kConfig, "-q", "-sb", "-i", "room.mc", "room.cr"}, kData);
  EXPECT_EQ(run.m_nStatus, 0) << run.m_sErr;
  EXPECT_NE(run.m_sOut.find(" ; An Bord von Boot 'Kahn' (u) Kap: 34GE/47GE(5%):\n ; Ladung 13 MaxLadung 47\n"),
            std::string::npos)
      << run.m_sOut;
  EXPECT_NE(run.m_sOut.find(" ; An Bord von Boot 'Floss' (v) Kap: 0GE/27GE(0%):\n ; Ladung 27 MaxLadung 27\n"),
            std::string::npos);
}

struct SharedCase {
  const char* m_pcReport;
  const char* m_pcOptions;  // "list" or "sorted"
};

void PrintTo(const SharedCase& shared, std::ostream* out) { *out << shared.m_pcReport << " " << shared.m_pcOptions; }

class SharedForeign : public testing::TestWithParam<SharedCase> {};

// The foreign-unit options change nothing about the own units' blocks.
TEST_P(SharedForeign, KeepsEveryOwnUnit)
{
  const std::string path = kShared + "/" + GetParam().m_pcReport;
  const BinaryRun plain = RunProgram({"--cfgpath", kConfig, "-q", path}, kShared);
  std::vector<std::string> arguments{"--cfgpath", kConfig, "-q"};
  if (std::string(GetParam().m_pcOptions) == "list") {
    arguments.insert(arguments.end(), {"-u", "-uv", "-sb", "-kk", "-klp", "-t", "-g", "-l"});
  } else {
    arguments.insert(arguments.end(), {"-us", "-un", "-sb", "-b", "-up"});
  }
  arguments.push_back(path);
  const BinaryRun run = RunProgram(arguments, kShared);
  EXPECT_EQ(run.m_nStatus, 0) << run.m_sErr;
  EXPECT_EQ(Count(run.m_sOut, "\n  EINHEIT "), Count(plain.m_sOut, "\n  EINHEIT "));
  EXPECT_EQ(run.m_sOut.substr(run.m_sOut.size() - 13), "\n NAECHSTER\n\n");
}

std::vector<SharedCase> SharedCases()
{
  std::vector<SharedCase> cases;
  for (const char* report : {"1000-demo.cr", "1234-bLa.cr", "334-42.cr", "drachensgrab-9.cr",
                             "latin1-and-merge/tc001_550-bsp.cr", "latin1-and-merge/tc006_550-expl.cr",
                             "latin1-and-merge/tc007_550-foo.cr",
                             "latin1-and-merge/tc007_merged_550-bsp_550-foo_551-bsp.cr"}) {
    for (const char* options : {"list", "sorted"}) cases.push_back({report, options});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Reports, SharedForeign, testing::ValuesIn(SharedCases()),
                         [](const testing::TestParamInfo<SharedCase>& info) {
                           return std::regex_replace(info.param.m_pcReport, std::regex("[^A-Za-z0-9]"), "_") + "_" +
                                  info.param.m_pcOptions;
                         });

// A group that no unit belongs to leaves only the head and the end word.
TEST(GroupChoice, GroupWithoutUnits)
{
  const BinaryRun run =
      RunProgram({"--cfgpath", kConfig, "-q", "-gr", "Spalter", kShared + "/latin1-and-merge/tc001_550-bsp.cr"}, kShared);
  EXPECT_EQ(run.m_nStatus, 0);
  EXPECT_EQ(run.m_sOut.find("REGION"), std::string::npos);
  EXPECT_NE(run.m_sOut.find("\n NAECHSTER\n"), std::string::npos);
}

// One person of a race takes the singular of the configuration, with its
// umlauts and after the race prefix; a race that the configuration lacks
// loses its plural's end. On a copy of 334-42.cr whose foreign units 2uph and
// d3o0 and the own unit u4fh, given away, are single.
TEST(ForeignRace, OnePersonTakesTheSingular)
{
  const TempDir dir;
  dir.Write("334-42.cr", EditedFixture(kShared + "/334-42.cr",
                                       {{"998;Anzahl\n\"Menschen\";Typ", "1;Anzahl\n\"Teufelchen\";Typ"},
                                        {"1000;Anzahl\n\"Menschen\";Typ",
                                         "1;Anzahl\n\"W\xC3\xB6lfe\";Typ\n\"Schnee\";typprefix"},
                                        {"\"Einheit u4fh\";Name\n146;Partei\n3;Anzahl\n\"Menschen\";Typ",
                                         "\"Einheit u4fh\";Name\n56641;Partei\n1;Anzahl\n\"Schatten\";Typ"},
                                        // the faction's persons without u4fh, or the report counts as cut
                                        {"2019;Anzahl Personen", "2016;Anzahl Personen"}}));
  const BinaryRun run =
      RunProgram({"--cfgpath", kConfig, "-q", "--output-encoding", "utf-8", "-u", "334-42.cr"}, dir.Path(""));
  EXPECT_EQ(run.m_nStatus, 0) << run.m_sErr;
  for (const char* line : {"  ; - Einheit 2uph (2uph), Partei 17pd (17pd), 1 Teufelchen\n",
                           "  ; - Einheit d3o0 (d3o0), Partei 17pd (17pd), 1 Schneewolf\n",
                           "  ; - Einheit u4fh (u4fh), Partei 17pd (17pd), 1 Schatt\n"}) {
    EXPECT_NE(run.m_sOut.find(line), std::string::npos) << line << run.m_sOut;
  }
}

struct WrapCase {
  const char* m_pcWidth;
  std::string m_sLines;
};

// A foreign unit's line wraps its words at blanks, but its persons and goods
// only between their entries: no figure is parted from its name.
TEST(ForeignLine, ListsWrapBetweenTheirEntries)
{
  const TempDir dir;
  dir.Write("a.cr", "VERSION 66\n\"Eressea\";Spiel\n\"Standard\";Konfiguration\n\"Hex\";Koordinaten\n36;Basis\n"
                    "101;Runde\n1;Zeitalter\nPARTEI 1234\n\"de\";locale\n\"Menschen\";Typ\n60;Rekrutierungskosten\n"
                    "\"Die Tester\";Parteiname\n\"geheim\";Passwort\nPARTEI 2000\n\"Fremde\";Parteiname\nREGION 1 2\n\"Ebene\";Terrain\n"
                    "\"Nordland\";Name\nEINHEIT 100\n\"Erster\";Name\n1234;Partei\n1;Anzahl\n\"Menschen\";Typ\n"
                    "COMMANDS\n\"ARBEITE\"\nEINHEIT 200\n\"Kurier\";Name\n2000;Partei\n1;Anzahl\n\"Zwerge\";Typ\n"
                    "GEGENSTAENDE\n19253;Eisen\n7;Holz\n12;Steine\nEINHEIT 203\n\"Wanderbote\";Name\n2000;Partei\n"
                    "1;Anzahl\n\"Zwerge\";Typ\nGEGENSTAENDE\n19253;Eisen\n");
  const WrapCase cases[] = {
      {"40", "  ; - Kurier (5k), Fremde (1jk),\n  ;   1 Zwerg, hat: 19253 Eisen, 7 Holz,\n  ;   12 Steine\n"},
      {"60", "  ; - Wanderbote (5n), Fremde (1jk), 1 Zwerg, hat:\n  ;   19253 Eisen\n"},
  };
  for (const WrapCase& c : cases) {
    const BinaryRun run = RunProgram({"--cfgpath", kConfig, "-q", "-u", "-uv", "-w", c.m_pcWidth, "a.cr"}, dir.Path(""));
    EXPECT_EQ(run.m_nStatus, 0) << run.m_sErr;
    EXPECT_NE(run.m_sOut.find(c.m_sLines), std::string::npos) << c.m_pcWidth << "\n" << run.m_sOut;
  }
}

}  // namespace
