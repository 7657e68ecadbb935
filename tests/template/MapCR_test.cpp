// The map CR of "-map" and "--mapr", written by the program from small and
// from real reports, and read back by it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/StringDB.h"
#include "report/InselName.h"
#include "report/Karte.h"
#include "report/Region.h"
#include "report/Report.h"
#include "support/CrFixture.h"
#include "support/ChangedInput.h"
#include "support/RunBinary.h"
#include "support/TempDir.h"

namespace {

// Runs the program with "-map" or "--mapr" and checks the map CR it writes. Small inputs are
// compared with exact texts or stored files, which also fix the order of blocks and tags; the same
// text is expected when the report comes through a pipe or its file changes during the run.
// Escaped texts are read back in this process through CReport and compared region by region. Large
// real reports are checked by rules on their blocks and a fixed region count. Maps go into a
// temporary directory, so the test data stays as it is.
const std::string kShared = PRAVLIN_REPORTS_DIR;

// Puts the configuration path and "-q" in front, so callers pass just what their test is about.
// The vector is taken by value, so the insertion changes a copy and not the caller's list.
BinaryRun RunWithConfig(std::vector<std::string> arguments, const std::string& dir)
{
  arguments.insert(arguments.begin(), {"--cfgpath", PRAVLIN_CONFIG_DIR, "-q"});
  return RunProgram(arguments, dir);
}

// Password lines in the VERSION block in three spellings; an ocean with a
// name; a land region without one on the second plane, whose herb is too short.
const char* const kReport =
    "VERSION 66\n\"Eressea\";Spiel\n\"geheim\";Passwort\n\"x\";passwort\n\"Hex\";Koordinaten\n\"y\";PASSWORT\n"
    "36;Basis\n5;Runde\n1;Zeitalter\n"
    "PARTEI 10\n\"P\";Parteiname\n\"gray\";Magiegebiet\n\"geheim\";Passwort\n"
    "REGION 0 0\n\"Ebene\";Terrain\n\"Heimat\";Name\n\"Nordinsel\";Insel\n\"Blaue Rose\";herb\n"
    "EINHEIT 7\n\"E\";Name\n10;Partei\n1;Anzahl\n\"Menschen\";Typ\n"
    "REGION 1 0\n\"Ozean\";Terrain\n\"Meer\";Name\n"
    "REGION 0 1 1\n\"Wald\";Terrain\n\"Ros\";herb\n";

struct SmallCase {
  const char* m_pcOption;
  const char* m_pcMap;
};

// GoogleTest finds this by argument-dependent lookup and shows the option in failure messages
// instead of the bytes of the struct.
void PrintTo(const SmallCase& c, std::ostream* os) { *os << c.m_pcOption; }

class MapSmall : public testing::TestWithParam<SmallCase> {};

TEST_P(MapSmall, HeadWithoutPasswordsAndOneBlockPerRegion)
{
  const TempDir dir;
  dir.Write("a.cr", kReport);
  const BinaryRun run = RunWithConfig({GetParam().m_pcOption, "karte.cr", "a.cr"}, dir.Path(""));
  EXPECT_EQ(run.m_nStatus, 0) << run.m_sErr;
  // Compares the whole file, so an extra line fails as well as a missing one. In the head the
  // three password lines must go, while "Hex";Koordinaten, which stands between two of them, must
  // stay.
  EXPECT_EQ(Contents(dir.Path("karte.cr")), GetParam().m_pcMap);
}

// The report lists its regions as 0 0, 1 0 and 0 1 1; the map has them as 0 0, 0 1 1 and 1 0. The
// ocean loses its name "Meer", the nameless land region gets an empty Name line, and the herb
// "Ros" is dropped while "Blaue Rose" stays. With "--mapr" each region also starts with 5;Runde,
// the round of the head.
INSTANTIATE_TEST_SUITE_P(
    Options, MapSmall,
    testing::Values(SmallCase{"-map",
                              "VERSION 66\n\"Eressea\";Spiel\n\"Hex\";Koordinaten\n36;Basis\n5;Runde\n1;Zeitalter\n"
                              "REGION 0 0\n\"Heimat\";Name\n\"Ebene\";Terrain\n\"Nordinsel\";Insel\n\"Blaue Rose\";herb\n"
                              "REGION 0 1 1\n\"\";Name\n\"Wald\";Terrain\n"
                              "REGION 1 0\n\"Ozean\";Terrain\n"},
                    SmallCase{"--mapr",
                              "VERSION 66\n\"Eressea\";Spiel\n\"Hex\";Koordinaten\n36;Basis\n5;Runde\n1;Zeitalter\n"
                              "REGION 0 0\n5;Runde\n\"Heimat\";Name\n\"Ebene\";Terrain\n\"Nordinsel\";Insel\n"
                              "\"Blaue Rose\";herb\n"
                              "REGION 0 1 1\n5;Runde\n\"\";Name\n\"Wald\";Terrain\n"
                              "REGION 1 0\n5;Runde\n\"Ozean\";Terrain\n"}));

// One way of feeding the report in: m_bPipe chooses between the pipe and a path on the command
// line, and m_pcMap names the stored map to expect.
struct PipeCase {
  const char* m_pcName;
  const char* m_pcOption;
  bool m_bPipe;
  const char* m_pcMap;
};

void PrintTo(const PipeCase& c, std::ostream* os) { *os << c.m_pcName; }

class MapInput : public testing::TestWithParam<PipeCase> {};

// The head is read from the CR a second time: a pipe gives it as the file does.
TEST_P(MapInput, PipeGivesTheMapOfTheFile)
{
  const std::string data = std::string(PRAVLIN_TEST_DATA) + "/rewrite/";
  const TempDir dir;
  // The pipe run does not go through RunWithConfig, so this list repeats the options added there.
  // Keep the two alike, or the runs would differ in more than their input. No report is named
  // here.
  const std::vector<std::string> arguments{"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", GetParam().m_pcOption, "karte.cr"};
  const BinaryRun run = GetParam().m_bPipe
                            ? RunProgramOnPipe(arguments, data + "unicode.cr", dir.Path(""))
                            : RunWithConfig({GetParam().m_pcOption, "karte.cr", data + "unicode.cr"}, dir.Path(""));
  EXPECT_EQ(run.m_nStatus, 0) << run.m_sErr;
  // File and pipe cases with the same option share one stored map, so a difference between the two
  // inputs makes at least one of them fail.
  EXPECT_EQ(Contents(dir.Path("karte.cr")), Contents(data + GetParam().m_pcMap));
}

// The last argument names each case in the test's full name, as in
// Inputs/MapInput.PipeGivesTheMapOfTheFile/PipeMap. GoogleTest needs these names to be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Inputs, MapInput,
                         testing::Values(PipeCase{"FileMap", "-map", false, "unicode.map"},
                                         PipeCase{"PipeMap", "-map", true, "unicode.map"},
                                         PipeCase{"FileMapRounds", "--mapr", false, "unicode.mapr"},
                                         PipeCase{"PipeMapRounds", "--mapr", true, "unicode.mapr"}),
                         [](const testing::TestParamInfo<PipeCase>& info) { return std::string(info.param.m_pcName); });

class MapChangedInput : public testing::TestWithParam<InputChange> {};

// The head is that of the report the run read, whatever became of its file
// while the run worked.
TEST_P(MapChangedInput, HeadIsThatOfTheReportRead)
{
  const std::string data = std::string(PRAVLIN_TEST_DATA) + "/rewrite/";
  const TempDir dir;
  dir.Write("alt.cr", Contents(data + "gelesen.cr"));
  dir.Write("ersetzt.cr", Contents(data + "ersetzt.cr"));
  dir.Write("aendern.mc", ChangingScript(GetParam()));
  const BinaryRun run = RunWithConfig({"-i", "aendern.mc", "-map", "karte.cr", "alt.cr"}, dir.Path(""));
  ASSERT_EQ(run.m_nStatus, 0) << run.m_sErr;
  // Shows that the script did replace the report. Without this check the test would also pass if
  // alt.cr had never changed, and would then prove nothing about the head.
  ASSERT_EQ(Contents(dir.Path("alt.cr")), Contents(data + "ersetzt.cr"));
  EXPECT_EQ(Contents(dir.Path("karte.cr")), Contents(data + "gelesen.map"));
}

INSTANTIATE_TEST_SUITE_P(Changes, MapChangedInput, testing::ValuesIn(kInputChanges),
                         [](const testing::TestParamInfo<InputChange>& info) { return std::string(info.param.m_pcName); });

// The only party in kReport is 10, so "zz" matches none. The map file must not exist afterwards,
// not even as an empty one.
TEST(MapCR, RunWithoutTemplateWritesNoMap)
{
  const TempDir dir;
  dir.Write("a.cr", kReport);
  const BinaryRun run = RunWithConfig({"-p", "zz", "-map", "karte.cr", "a.cr"}, dir.Path(""));
  EXPECT_EQ(run.m_nStatus, 1);
  EXPECT_FALSE(std::filesystem::exists(dir.Path("karte.cr")));
}

// The two encoding fields belong together: m_pcCharset is written into the CR's charset line, and
// m_pcUmlaut must hold the bytes of that encoding, one byte D6 for ISO-8859-1 and the two bytes C3
// 96 for UTF-8.
struct HostileCase {
  const char* m_pcName;
  const char* m_pcCharset;
  /// The letter O with diaeresis in the CR's encoding.
  const char* m_pcUmlaut;
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.m_pcName; }

// CrFixture brings the test base and m_dir, so only the parameter interface is added here;
// TestWithParam would bring in a second testing::Test base.
class MapHostile : public CrFixture, public testing::WithParamInterface<HostileCase> {
protected:
  /// The fixture's CR: a name that closes its string and adds a tag, an
  /// island with a double quote, names, islands and herbs ending in a
  /// backslash, and a name with control bytes and an umlaut.
  std::string Report() const
  {
    // Two levels of escaping meet here: \\\" in the source is \" in the CR and a plain quote in
    // the name once read. A hex escape in C++ takes in every hex digit after it, so when editing,
    // keep such digits away from \x1b and \x07. The leading std::string makes the + operators join
    // strings rather than add pointers.
    return std::string("VERSION 66\n\"") + GetParam().m_pcCharset +
           "\";charset\n\"Eressea\";Spiel\n36;Basis\n5;Runde\n"
           "PARTEI 10\n\"P\";Parteiname\n\"gray\";Magiegebiet\n"
           "REGION 0 0\n\"Ebene\";Terrain\n\"Vosal\\\";Terrain\";Name\n\"Nord\\\"insel\";Insel\n"
           "\"Blaue \\\"Rose\";herb\n"
           "EINHEIT 7\n\"E\";Name\n10;Partei\n1;Anzahl\n\"Menschen\";Typ\n"
           "REGION 3 0\n\"Wald\";Terrain\n\"Vosal\\\\\";Name\n\"Ost\\\\\";Insel\n\"Kraut\\\\\";herb\n"
           "REGION 6 0\n\"Berge\";Terrain\n\"" + GetParam().m_pcUmlaut + "d\x1b]2;x\x07\x1b[2J\";Name\n";
  }
};

// The map CR escapes its texts as the rewritten CR does, and reading it
// gives every region the name, terrain, island and herb of the report.
TEST_P(MapHostile, TextsAreEscapedAndReadBackByteForByte)
{
  const std::string report = m_dir.Write("a.cr", Report());
  const BinaryRun run = RunWithConfig({"-map", "karte.cr", "a.cr"}, m_dir.Path(""));
  ASSERT_EQ(run.m_nStatus, 0) << run.m_sErr;
  const std::string map = Contents(m_dir.Path("karte.cr"));
  // The escaped texts come back exactly as they stood in the report, and the control bytes pass
  // through unchanged. What differs is the layout: Name now comes before Terrain, and the party
  // and unit blocks are gone.
  EXPECT_EQ(map, std::string("VERSION 66\n\"") + GetParam().m_pcCharset +
                     "\";charset\n\"Eressea\";Spiel\n36;Basis\n5;Runde\n"
                     "REGION 0 0\n\"Vosal\\\";Terrain\";Name\n\"Ebene\";Terrain\n\"Nord\\\"insel\";Insel\n"
                     "\"Blaue \\\"Rose\";herb\n"
                     "REGION 3 0\n\"Vosal\\\\\";Name\n\"Wald\";Terrain\n\"Ost\\\\\";Insel\n\"Kraut\\\\\";herb\n"
                     "REGION 6 0\n\"" + GetParam().m_pcUmlaut + "d\x1b]2;x\x07\x1b[2J\";Name\n\"Berge\";Terrain\n");
  const CReport original(report);
  const CReport read(m_dir.Path("karte.cr"));
  ASSERT_TRUE(read.m_bReadOK);
  // The loop below walks the regions of the original only, so a surplus region in the map would go
  // unnoticed without this comparison of sizes.
  ASSERT_EQ(read.m_poKarte->m_coMap.size(), original.m_poKarte->m_coMap.size());
  for (const auto& [key, region] : original.m_poKarte->m_coMap) {
    const CRegion* back = read.m_poKarte->GetFromECords(region->m_nX, region->m_nY, region->m_nZ, false);
    EXPECT_EQ(back->m_sName, region->m_sName);
    EXPECT_EQ(back->GetRegionTypeName(), region->GetRegionTypeName());
    // Compares the islands by name, so the test does not depend on both reports giving an island
    // the same number.
    EXPECT_EQ(InselName(back->m_nInselSID), InselName(region->m_nInselSID)) << region->m_sName;
    EXPECT_EQ(back->GetValue("herb").AsString(false), region->GetValue("herb").AsString(false)) << region->m_sName;
  }
  // Ties the comparison to a known value. If the reader misread the escaped quote, both reports
  // could hold the same wrong name and the loop would still pass.
  EXPECT_EQ(original.m_poKarte->GetFromECords(0, 0, 0, false)->m_sName, "Vosal\";Terrain");
}

INSTANTIATE_TEST_SUITE_P(Charsets, MapHostile,
                         testing::Values(HostileCase{"Latin1", "ISO-8859-1", "\xD6"},
                                         HostileCase{"Utf8", "UTF-8", "\xC3\x96"}),
                         [](const testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.m_pcName); });

/// The blocks of a CR: each header line with the lines after it.
std::vector<std::vector<std::string>> Blocks(const std::string& text)
{
  std::vector<std::vector<std::string>> blocks;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // Searching backwards from position 0 can match only at the start of the line. No other header
    // opens a block, so lines of a different block after a region would be counted to that region.
    if (line.rfind("REGION ", 0) == 0) blocks.emplace_back();
    // Lines before the first region, such as the VERSION head, are dropped: a head followed by two
    // regions gives two blocks.
    if (!blocks.empty()) blocks.back().push_back(line);
  }
  return blocks;
}

// One run over real reports; m_nRegions is the number of REGION blocks its map must have.
struct SharedCase {
  const char* m_pcName;
  std::vector<std::string> m_csReports;
  const char* m_pcOption;
  std::size_t m_nRegions;
};

void PrintTo(const SharedCase& c, std::ostream* os) { *os << c.m_pcName; }

class MapShared : public testing::TestWithParam<SharedCase> {};

TEST_P(MapShared, EveryKnownRegionOnceAndTheMapReadsBack)
{
  const TempDir dir;
  // The run works in kShared so that the reports can be named by relative paths. The map needs its
  // full place in the temporary directory, or it would land among the shared reports.
  std::vector<std::string> arguments{GetParam().m_pcOption, dir.Path("karte.cr")};
  arguments.insert(arguments.end(), GetParam().m_csReports.begin(), GetParam().m_csReports.end());
  const BinaryRun run = RunWithConfig(arguments, kShared);
  EXPECT_EQ(run.m_nStatus, 0) << run.m_sErr;
  const std::string map = Contents(dir.Path("karte.cr"));
  EXPECT_FALSE(std::regex_search(map, std::regex("passwort", std::regex::icase)));
  const auto blocks = Blocks(map);
  EXPECT_EQ(blocks.size(), GetParam().m_nRegions);
  const bool rounds = std::string(GetParam().m_pcOption) == "--mapr";
  for (const auto& block : blocks) {
    // Stops the test before block[1] is read from a block that has nothing but its header.
    ASSERT_GE(block.size(), 2u);
    // Checks both directions: with "--mapr" the line right after the header must be a round such
    // as 5;Runde, and with "-map" it must not be one.
    EXPECT_EQ(std::regex_match(block[1], std::regex("[0-9]+;Runde")), rounds) << block[0];
    const bool ocean = std::find(block.begin(), block.end(), "\"Ozean\";Terrain") != block.end();
    // The closing quote and semicolon are part of the ending, so "Heimat";Name counts and a tag
    // that merely ends in "Name" does not. An empty name counts too.
    const bool named = std::any_of(block.begin(), block.end(), [](const std::string& line) {
      return line.ends_with("\";Name");
    });
    if (ocean) {
      EXPECT_FALSE(named) << block[0];
    }
  }
  // Reads the map as a second file beside a real report. The message is searched for as well as
  // the status, since "-q" does not silence read errors.
  const BinaryRun back = RunWithConfig({"1000-demo.cr", dir.Path("karte.cr")}, kShared);
  EXPECT_EQ(back.m_nStatus, 0);
  EXPECT_EQ(back.m_sErr.find("Fehler beim Einlesen"), std::string::npos) << back.m_sErr;
}

// The counts belong to the contents of these reports and change with them. Adding 334-42.cr to the
// demo report raises the count from 667 to 695, so 28 regions come from the second file.
INSTANTIATE_TEST_SUITE_P(
    Reports, MapShared,
    testing::Values(SharedCase{"Demo", {"1000-demo.cr"}, "-map", 667},
                    SharedCase{"DemoAndBattles", {"1000-demo.cr", "334-42.cr"}, "--mapr", 695},
                    SharedCase{"Latin1Merge",
                               {"latin1-and-merge/tc007_550-bsp.cr", "latin1-and-merge/tc007_550-foo.cr",
                                "latin1-and-merge/tc007_551-bsp.cr"},
                               "--mapr", 7}),
    [](const testing::TestParamInfo<SharedCase>& info) { return std::string(info.param.m_pcName); });

}  // namespace
