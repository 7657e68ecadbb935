// How an ally's report is read beside the player's, in either order: it
// decides neither the encoding of the player's template nor whether the
// player's run fails.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/BuildTime.h"
#include "support/PasswordHint.h"
#include "support/RunBinary.h"
#include "support/TempDir.h"

namespace {

const std::string kData = std::string(PRAVLIN_TEST_DATA) + "/ally";

/// The files in both orders.
std::vector<std::vector<std::string>> BothOrders(const std::string& first, const std::string& second)
{
  return {{first, second}, {second, first}};
}

/// A run in a directory of its own that holds the files of the ally fixtures named.
BinaryRun RunOnCopies(const TempDir& dir, std::vector<std::string> options, const std::vector<std::string>& files)
{
  for (const std::string& file : files) dir.Write(file, Contents(kData + "/" + file));
  options.insert(options.begin(), {"--cfgpath", PRAVLIN_CONFIG_DIR, "-q"});
  options.insert(options.end(), files.begin(), files.end());
  return RunProgram(options, dir.Path(""));
}

/// The expected template with the call line of the run.
std::string WithCall(const std::string& expected, const std::string& alone, const std::vector<std::string>& files)
{
  std::string call = alone.substr(0, alone.rfind(' '));
  for (const std::string& file : files) call += " " + file;
  std::string text = Contents(kData + "/" + expected);
  const std::size_t at = text.find(alone);
  EXPECT_NE(at, std::string::npos);
  return text.replace(at, alone.size(), call);
}

const std::string kUnknownTerrain = "Warnung: Unbekannter Regionstyp, simuliere Config-Eintrag: \"Kr";
const std::string kUnknownTerrainEnd = "uterland\", \"K\", \"k\",  0,  1,  1,  1\n";

// A Latin-1 report of an ally, named before or after the player's UTF-8
// report, leaves the player's template in UTF-8, as the server reads its
// orders. The messages take the player's encoding from his report on.
TEST(AllyReportReading, ThePlayersTemplateTakesTheEncodingOfHisReport)
{
  for (const std::vector<std::string>& files : BothOrders("utf8.cr", "latin1.cr")) {
    const TempDir dir;
    const BinaryRun run = RunOnCopies(dir, {"-p", "ya"}, files);
    EXPECT_EQ(run.m_nStatus, 0) << files.front();
    EXPECT_EQ(WithoutBuildTime(run.m_sOut), WithCall("utf8.expected", " ; Aufruf: -q -p ya utf8.cr", files));
    // Read before the player's report, the ally's warning is written as the first report is.
    const std::string letter = files.front() == "utf8.cr" ? "\xC3\xA4" : "\xE4";
    EXPECT_EQ(run.m_sErr, kUnknownTerrain + letter + kUnknownTerrainEnd + PasswordHint("ya") +
                              "Es traten 1 Warnungen auf!\n\n");
  }
}

// Each faction's template is written as its own report is, and the messages
// as the player's: the faction of the first report named.
TEST(AllyReportReading, EachTemplateTakesTheEncodingOfItsReport)
{
  for (const std::vector<std::string>& files : BothOrders("utf8.cr", "latin1.cr")) {
    const TempDir dir;
    const BinaryRun run = RunOnCopies(dir, {"-ox", "zug"}, files);
    EXPECT_EQ(run.m_nStatus, 0) << files.front();
    const std::string utf8 = Contents(dir.Path("utf8.zug"));
    const std::string latin1 = Contents(dir.Path("latin1.zug"));
    EXPECT_EQ(utf8.substr(0, 3), "\xEF\xBB\xBF") << files.front();
    EXPECT_NE(utf8.find("    LERNE Holzf\xC3\xA4llen\n"), std::string::npos) << utf8;
    EXPECT_EQ(latin1.substr(0, 7), "ERESSEA") << files.front();
    EXPECT_NE(latin1.find("  EINHEIT 2r;  B\xE4r [1,0$]"), std::string::npos) << latin1;
    EXPECT_NE(latin1.find("    LERNE Holzf\xE4llen\n"), std::string::npos) << latin1;
    const std::string letter = files.front() == "utf8.cr" ? "\xC3\xA4" : "\xE4";
    EXPECT_EQ(run.m_sOut.substr(0, run.m_sOut.find('\n') + 1), kUnknownTerrain + letter + kUnknownTerrainEnd);
  }
}

// A region block repeated in an ally's report, the ally's unit in the second:
// the first block stays, the second is warned about and costs the run
// nothing; the report is not taken for a cut one.
TEST(AllyReportReading, ARepeatedRegionBlockIsWarnedAbout)
{
  for (const std::vector<std::string>& files : BothOrders("player.cr", "repeated.cr")) {
    const TempDir dir;
    const BinaryRun run = RunOnCopies(dir, {"-p", "ya"}, files);
    EXPECT_EQ(run.m_nStatus, 0) << files.front();
    EXPECT_EQ(WithoutBuildTime(run.m_sOut), WithCall("player.expected", " ; Aufruf: -q -p ya player.cr", files));
    EXPECT_EQ(run.m_sErr, "repeated.cr(12) : Warnung: zweiter Block der Region 100,100; es gilt der erste, der zweite "
                          "wird mit seinen Einheiten uebergangen.\n" +
                              PasswordHint("ya") + "Es traten 1 Warnungen auf!\n\n");
  }
}

// A unit that a report lists twice, in one region or in another, is one
// unit: its first block counts, the second is warned about and passed over,
// so that the template has one block of orders for it, as for a region.
TEST(AllyReportReading, ARepeatedUnitBlockIsWarnedAbout)
{
  const TempDir dir;
  const BinaryRun run = RunOnCopies(dir, {"-p", "ya"}, {"twice.cr"});
  EXPECT_EQ(run.m_nStatus, 0);
  EXPECT_EQ(WithoutBuildTime(run.m_sOut), WithCall("player.expected", " ; Aufruf: -q -p ya player.cr", {"twice.cr"}));
  const std::string second = "; es gilt der erste, der zweite wird uebergangen.\n";
  EXPECT_EQ(run.m_sErr, "twice.cr(25) : Warnung: zweiter Block der Einheit rw" + second +
                            "twice.cr(47) : Warnung: zweiter Block der Einheit rx" + second +
                            "twice.cr(54) : Warnung: zweiter Block der Einheit 2uph" + second +
                            PasswordHint("ya") + "Es traten 3 Warnungen auf!\n\n");
}

}  // namespace
