// The region block says what the report says, on copies of a real report
// (faction 42, Menschen, VERSION 69; own units in Vosal, Sanwopavor and
// Susot): the wage that the faction's units earn, and the items of the
// material pools as the report names them.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/EditedFixture.h"
#include "support/RunBinary.h"
#include "support/TempDir.h"
#include "support/TextLines.h"

namespace {

const std::string kReport = std::string(PRAVLIN_REPORTS_DIR) + "/334-42.cr";

/// Runs the program with the options on 334-42.cr, edited as given.
BinaryRun RunOn(const LineReplacements& edits, const std::vector<std::string>& options)
{
  const TempDir dir;
  dir.Write("334-42.cr", EditedFixture(kReport, edits));
  std::vector<std::string> arguments{"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "--output-encoding", "utf-8"};
  arguments.insert(arguments.end(), options.begin(), options.end());
  arguments.push_back("334-42.cr");
  return RunProgram(arguments, dir.Path(""));
}

// Vosal's first building, a lighthouse, and the lines of the other regions'
// wages.
const char* const kVosalBuilding = "BURG 979180\n\"Leuchtturm\";Typ\n\"Leuchtturm\";Name\n10;Groesse";
const char* const kSanwopavorWage = "28;Rekruten\n11;Lohn";
const char* const kSusotWage = "127;Rekruten\n11;Lohn";

std::string Castle(int size) { return "BURG 979180\n\"Burg\";Typ\n\"Feste\";Name\n" + std::to_string(size) + ";Groesse"; }

struct WageCase {
  const char* m_pcName;
  LineReplacements m_coEdits;
  /// The wage lines of Vosal, Sanwopavor and Susot.
  std::vector<int> m_cnWages;
};

void PrintTo(const WageCase& c, std::ostream* out) { *out << c.m_pcName; }

class EcheckWage : public testing::TestWithParam<WageCase> {};

TEST_P(EcheckWage, IsWhatTheFactionsUnitsEarn)
{
  const BinaryRun run = RunOn(GetParam().m_coEdits, {});
  EXPECT_EQ(run.m_nStatus, 0) << run.m_sErr;
  std::vector<std::string> expected;
  for (const int wage : GetParam().m_cnWages) expected.push_back(" ; ECheck Lohn " + std::to_string(wage));
  EXPECT_EQ(LinesStartingWith(run.m_sOut, " ; ECheck Lohn "), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Report, EcheckWage,
    testing::Values(
        // The peasants earn 11 without a castle, the units 10, as the
        // server's own template says.
        WageCase{"WithoutCastle", {}, {10, 10, 10}},
        // A castle of 250 is the fifth size step; one of 10 the third,
        // whatever the peasants' wage claims.
        WageCase{"Castle250", {{kVosalBuilding, Castle(250)}}, {13, 10, 10}},
        WageCase{"Castle10", {{kVosalBuilding, Castle(10)}}, {11, 10, 10}},
        // Without a castle, the peasants' wage tells the step: 13 is the fourth.
        WageCase{"PeasantsWage", {{kSusotWage, "127;Rekruten\n13;Lohn"}}, {10, 10, 12}},
        // Mourning peasants earn 10; the units still earn by the castle.
        WageCase{"Mourning",
                 {{kVosalBuilding, Castle(250)},
                  {"3247;Unterh\n125;Rekruten\n11;Lohn", "3247;Unterh\n125;Rekruten\n10;Lohn\n1;mourning"},
                  {kSanwopavorWage, "28;Rekruten\n10;Lohn\n1;mourning"}},
                 {13, 10, 10}},
        WageCase{"Orks",
                 {{"\"Menschen\";Typ\n75;Rekrutierungskosten", "\"Orks\";Typ\n70;Rekrutierungskosten"},
                  {kVosalBuilding, Castle(250)},
                  {kSusotWage, "127;Rekruten\n13;Lohn"}},
                 {12, 10, 11}},
        // Before VERSION 66 the report's wage stands as it is.
        WageCase{"OldReport", {{"\xEF\xBB\xBFVERSION 69", "\xEF\xBB\xBFVERSION 65"}}, {11, 11, 11}}),
    [](const testing::TestParamInfo<WageCase>& info) { return std::string(info.param.m_pcName); });

// Items as the report names them, with their umlauts and case, in the
// overview of the other factions ("-up -m", the neighbour 2uph) and in the
// own material pool ("-m", the unit xda9).
TEST(MaterialPool, NamesItemsAsTheReportDoes)
{
  const LineReplacements edits = {
      {"999;Plattenpanzer\n999;Schild\n998;Schwert",
       "346;Bih\xC3\xA4nder\n100;Rostiger Schild\n5;Rostiges Kettenhemd\n2;Kr\xC3\xA4uterbeutel"},
      {"1000;Schild\n999;Schwert", "1000;Schild\n999;Schwert\n3;Tiegel mit Kr\xC3\xB6tenschleim\n4;Wasser des Lebens"}};
  const BinaryRun run = RunOn(edits, {"-up", "-m"});
  EXPECT_EQ(run.m_nStatus, 0) << run.m_sErr;
  // A wrap falls between the entries: a figure stays with its name.
  EXPECT_NE(run.m_sOut.find(" ; Materialpool: 1000 Bogen, 1000 Plattenpanzer, 1999 Schild, 999 Schwert, 180058 Silber,\n"
                            " ;               3 Tiegel mit Kr\xC3\xB6tenschleim, 4 Wasser des Lebens\n"),
            std::string::npos)
      << run.m_sOut;
  EXPECT_NE(run.m_sOut.find("  ; - Partei 17pd (17pd), 1998 Personen, hat: 1000 Armbrust, 346 Bih\xC3\xA4nder, 2 "
                            "Kr\xC3\xA4uterbeutel,\n  ;   100 Rostiger Schild, 5 Rostiges Kettenhemd, 1000 Schild\n"),
            std::string::npos)
      << run.m_sOut;
}

}  // namespace
