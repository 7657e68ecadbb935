// The information table of the region blocks and the lines that follow it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/BuildTime.h"
#include "support/EditedFixture.h"
#include "support/RunBinary.h"
#include "support/TempDir.h"

namespace {

const std::string kData = std::string(PRAVLIN_TEST_DATA) + "/template/table";
const std::string kShared = PRAVLIN_REPORTS_DIR;

BinaryRun RunWithOptions(std::vector<std::string> arguments, const std::string& dir)
{
  arguments.insert(arguments.begin(), {"--cfgpath", PRAVLIN_CONFIG_DIR, "-q"});
  return RunProgram(arguments, dir);
}

// Hex map with a missing neighbour; the resource rows of a newer report,
// three columns a row, with the changes since the earlier turn (a resource
// gone, one new, trees that fell to 0); price rows without the produced good,
// the production line, orcs and borders; a region the faction did not hold
// before shows no changes, takes its herb from an older copy and fills its
// last resource row; the astral region has no table.
TEST(RegionTable, HexReportWithItsEarlierTurn)
{
  const BinaryRun run = RunWithOptions({"-klp", "hex-100.cr", "hex-101.cr"}, kData);
  EXPECT_EQ(run.m_nStatus, 0);
  EXPECT_EQ(WithoutBuildTime(run.m_sOut), Contents(kData + "/hex.expected"));
}

// Square map; iron and laen beside the other figures, with no change against
// an unknown or missing amount; mallorn trees; "-kl" shows the production line.
TEST(RegionTable, SquareReportOfAnOldVersion)
{
  const BinaryRun run = RunWithOptions({"-kl", "square-50.cr", "square-51.cr"}, kData);
  EXPECT_EQ(run.m_nStatus, 0);
  EXPECT_EQ(WithoutBuildTime(run.m_sOut), Contents(kData + "/square.expected"));
}

// A road's line names the other half where the report holds it incomplete;
// a complete one, one the report does not hold and other borders are as
// the region's half says.
TEST(RegionTable, RoadsWithTheirOtherHalf)
{
  const BinaryRun run = RunWithOptions({"-k", "roads.cr"}, kData);
  EXPECT_EQ(run.m_nStatus, 0);
  EXPECT_NE(run.m_sOut.find("\n ; Stra\xDF" "e (100%, Gegenseite 46%) in Nordwesten\n"
                            " ; Stra\xDF" "e (100%) in Nordosten\n"
                            " ; Stra\xDF" "e (60%, Gegenseite 30%) in Osten\n"
                            " ; Mauer (50%) in Suedwesten\n"
                            " ; Stra\xDF" "e (100%) in Westen\n"
                            " ; Stra\xDF" "e (100%, Gegenseite 10%) in Suedosten\n"),
            std::string::npos)
      << run.m_sOut;
}

// Beside a region its report shows in full, a neighbour of that report
// without a half toward it has none: the server would have written it. A
// region seen only as a neighbour gets only the halves whose other half
// exists, so there nothing is known of the other side.
TEST(RegionTable, NeighbourOfTheSameReportWithoutAHalfHasNone)
{
  const BinaryRun run = RunWithOptions({"-k", "roads-unseen-half.cr"}, kData);
  EXPECT_EQ(run.m_nStatus, 0);
  EXPECT_NE(run.m_sOut.find("\n ; Stra\xDF" "e (100%, Gegenseite 0%) in Nordosten\n"
                            " ; Stra\xDF" "e (40%, Gegenseite 0%) in Osten\n"
                            " ; Stra\xDF" "e (100%) in Westen\n"),
            std::string::npos)
      << run.m_sOut;
  EXPECT_NE(run.m_sOut.find("\n ; Stra\xDF" "e (100%) in Nordosten\n"), std::string::npos) << run.m_sOut;
}

TEST(RegionTable, PlainOptionLeavesThePricesOut)
{
  const BinaryRun run = RunWithOptions({"-k", "hex-100.cr", "hex-101.cr"}, kData);
  EXPECT_EQ(run.m_nStatus, 0);
  EXPECT_NE(run.m_sOut.find(" ;  . b  |Bauern:   1199 +99|"), std::string::npos) << run.m_sOut;
  EXPECT_EQ(run.m_sOut.find("|Balsam:"), std::string::npos);
  EXPECT_EQ(run.m_sOut.find(" ; Prod.: "), std::string::npos);
  EXPECT_NE(run.m_sOut.find("\n ; Kraut: Flachwurz\n ; Die Region ist verorkt!\n"), std::string::npos);
}

TEST(RegionTable, ScriptHeaderReplacesTheTable)
{
  const BinaryRun run = RunWithOptions({"-klp", "-i", "header.mc", "hex-100.cr", "hex-101.cr"}, kData);
  EXPECT_EQ(run.m_nStatus, 0);
  EXPECT_NE(run.m_sOut.find("\n Kopf\n"), std::string::npos) << run.m_sOut;
  for (const char* part : {"|Bauern:", " ; Prod.: ", " ; Kraut: ", " ; Stra\xDF" "e "}) {
    EXPECT_EQ(run.m_sOut.find(part), std::string::npos) << part;
  }
}

/// The real report with its only region given 100 peasants and 2,000 trees:
/// the trees leave 6,400 workplaces fewer than none.
void WriteCrowdedForest(const TempDir& dir)
{
  dir.Write("wald.cr", EditedFixture(kShared + "/1234-bLa.cr", {{"4004;Bauern", "100;Bauern"},
                                                                 {"500;Baeume", "2000;Baeume"},
                                                                 {"4004;number", "100;number"},
                                                                 {"500;number", "2000;number"}}));
}

/// The bundled configuration with a player's chapter "Resources" for a game
/// whose trees may take every workplace: no floor.
void WriteGameWithoutFloor(const TempDir& dir)
{
  for (const std::string file : {".pravlinrc", ".eressearc"}) dir.Write(file, Contents(PRAVLIN_CONFIG_DIR "/" + file));
  dir.Write(".eressea-user-rc", "[Resources]\n\"B\xe4ume\", 8\n\"Sch\xf6\xdflinge\", 8, 2\nUntergrenzeTeiler=0\n");
}

// Peasants who find no work lose their upkeep and no more: the profit counts
// no fewer than no workplaces, and the free ones are never fewer than minus
// the peasants.
TEST(RegionTable, ProfitOfPeasantsWithoutWorkIsTheirUpkeep)
{
  const TempDir dir;
  WriteCrowdedForest(dir);
  WriteGameWithoutFloor(dir);
  const BinaryRun run =
      RunProgram({"--cfgpath", dir.Path(""), "-q", "--output-encoding", "utf-8", "-k", "wald.cr"}, dir.Path(""));
  EXPECT_EQ(run.m_nStatus, 0);
  EXPECT_EQ(WithoutBuildTime(run.m_sOut), Contents(kData + "/wald.expected"));
}

// The scripts see the same profit; their workplaces stay the figure below none.
TEST(RegionTable, ScriptsSeeTheProfitAndTheWorkplacesBelowNone)
{
  const TempDir dir;
  WriteCrowdedForest(dir);
  WriteGameWithoutFloor(dir);
  const BinaryRun run =
      RunProgram({"--cfgpath", dir.Path(""), "-q", "-i", kData + "/gewinn.mc", "wald.cr"}, dir.Path(""));
  EXPECT_EQ(run.m_nStatus, 0);
  EXPECT_NE(run.m_sOut.find("\n ; Gewinn -1000, Arbeitsplaetze -6400, Bauern 100\n"), std::string::npos) << run.m_sOut;
}

// The server leaves a tenth of the forest's 10,000 workplaces, at most 200,
// to the 100 peasants however many trees stand: 100 free, 11 x 100 - 10 x 100.
TEST(RegionTable, TreesLeaveTheFloorOfTheWorkplaces)
{
  const TempDir dir;
  WriteCrowdedForest(dir);
  const BinaryRun table = RunWithOptions({"-k", "wald.cr"}, dir.Path(""));
  EXPECT_EQ(table.m_nStatus, 0);
  EXPECT_NE(table.m_sOut.find("|Gewinn:      100|"), std::string::npos) << table.m_sOut;
  EXPECT_NE(table.m_sOut.find("|Pl. frei: 100|"), std::string::npos) << table.m_sOut;
  const BinaryRun script = RunWithOptions({"-i", kData + "/gewinn.mc", "wald.cr"}, dir.Path(""));
  EXPECT_NE(script.m_sOut.find("\n ; Gewinn 100, Arbeitsplaetze 200, Bauern 100\n"), std::string::npos)
      << script.m_sOut;
}

class SharedReportTable : public testing::TestWithParam<std::vector<std::string>> {};

// Every own region of the real reports gets its table; tc007 is read with its
// earlier turn, so that its region is compared.
TEST_P(SharedReportTable, EveryRegionBlockHasItsTable)
{
  std::vector<std::string> arguments = {"-klp", "-t", "-g", "-l"};
  arguments.insert(arguments.end(), GetParam().begin(), GetParam().end());
  const BinaryRun run = RunWithOptions(arguments, kShared);
  EXPECT_EQ(run.m_nStatus, 0);
  const std::string separator = "\n; ----";
  std::size_t at = run.m_sOut.find(separator);
  ASSERT_NE(at, std::string::npos);
  while (at != std::string::npos) {
    const std::size_t next = run.m_sOut.find(separator, at + 1);
    const std::string block = run.m_sOut.substr(at, next - at);
    EXPECT_NE(block.find("\n ; ECheck Lohn "), std::string::npos) << block;
    EXPECT_NE(block.find("|Bauern:"), std::string::npos) << block;
    at = next;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Reports, SharedReportTable,
    testing::Values(std::vector<std::string>{"1000-demo.cr"}, std::vector<std::string>{"1234-bLa.cr"},
                    std::vector<std::string>{"334-42.cr"}, std::vector<std::string>{"drachensgrab-9.cr"},
                    std::vector<std::string>{"latin1-and-merge/tc001_550-bsp.cr"},
                    std::vector<std::string>{"latin1-and-merge/tc006_550-expl.cr"},
                    std::vector<std::string>{"latin1-and-merge/tc007_550-foo.cr"},
                    std::vector<std::string>{"latin1-and-merge/tc007_550-bsp.cr", "latin1-and-merge/tc007_551-bsp.cr"},
                    std::vector<std::string>{"latin1-and-merge/tc007_merged_550-bsp_550-foo_551-bsp.cr"}));

}  // namespace
