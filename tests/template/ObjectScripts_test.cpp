// Scripts that read the world, run end to end by the real binary on the
// shared reports.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/EditedFixture.h"
#include "support/RunBinary.h"
#include "support/TempDir.h"
#include "support/TextLines.h"

namespace {

const std::string kObjects = std::string(PRAVLIN_TEST_DATA) + "/objects";
const std::string kShared = PRAVLIN_REPORTS_DIR;

BinaryRun RunScript(std::vector<std::string> arguments)
{
  arguments.insert(arguments.begin(), {"--cfgpath", PRAVLIN_CONFIG_DIR, "-q"});
  return RunProgram(arguments, kObjects);
}

/// The number as the game writes it in base 36, 21 as 'L'.
std::string Base36(long n)
{
  std::string text;
  do {
    const int digit = static_cast<int>(n % 36);
    text.insert(text.begin(), digit < 10 ? static_cast<char>('0' + digit) : digit == 21 ? 'L' : static_cast<char>('a' + digit - 10));
    n /= 36;
  } while (n > 0);
  return text;
}

/// The line that the hook writes for each unit of the report's own faction,
/// taken from the CR's own lines: REGION headers, EINHEIT headers and the
/// unit's "Partei" and "Anzahl" before its first sub-block.
std::vector<std::string> OwnUnitLines(const std::string& path)
{
  std::ifstream in(path);
  std::string line;
  long own = -1, x = 0, y = 0, number = -1, faction = -1, persons = 1;
  bool inUnit = false;
  std::vector<std::string> lines;
  auto close = [&] {
    if (number >= 0 && faction == own) {
      const std::string at = std::to_string(x) + " " + std::to_string(y);
      lines.push_back("    ; OnUnit " + Base36(number) + " " + std::to_string(persons) + " " + at + " " + at);
    }
    number = -1;
  };
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const bool header = !line.empty() && line.find(';') == std::string::npos && line[0] != '"';
    if (header) {
      std::istringstream words(line);
      std::string word;
      words >> word;
      if (word == "PARTEI" && own < 0) words >> own;
      if (word == "REGION") {
        close();
        words >> x >> y;
      }
      if (word == "EINHEIT") {
        close();
        words >> number;
        faction = -1;
        persons = 1;
      }
      inUnit = word == "EINHEIT";
      continue;
    }
    if (!inUnit) continue;
    const std::size_t semicolon = line.find(';');
    const std::string tag = line.substr(semicolon + 1);
    if (tag == "Partei") faction = std::stol(line.substr(0, semicolon));
    if (tag == "Anzahl") persons = std::stol(line.substr(0, semicolon));
  }
  close();
  return lines;
}

TEST(ObjectScripts, UnitHookSeesEachOwnUnitWithItsValues)
{
  const std::string report = kShared + "/1000-demo.cr";
  const BinaryRun run = RunScript({"-i", "onunit.mc", report});
  EXPECT_EQ(run.m_nStatus, 0);
  std::vector<std::string> expected = OwnUnitLines(report);
  std::vector<std::string> written = LinesStartingWith(run.m_sOut, "    ; OnUnit ");
  ASSERT_EQ(expected.size(), 266u);
  std::sort(expected.begin(), expected.end());
  std::sort(written.begin(), written.end());
  EXPECT_EQ(written, expected);
}

TEST(ObjectScripts, WalkOverEveryAttributeOfEveryObjectRunsClean)
{
  std::vector<std::string> reports;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kShared))
    if (entry.path().extension() == ".cr") reports.push_back(entry.path().string());
  std::sort(reports.begin(), reports.end());
  ASSERT_FALSE(reports.empty());
  for (const std::string& report : reports) {
    SCOPED_TRACE(report);
    const BinaryRun run = RunScript({"-i", "walkall.mc", report});
    EXPECT_EQ(run.m_sErr.find("AddressSanitizer"), std::string::npos);
    EXPECT_EQ(run.m_sErr.find("runtime error"), std::string::npos);
    // The reports of a game without configuration end without a template.
    if (run.m_nStatus == 0) {
      EXPECT_NE(run.m_sOut.find(" ; Durchlauf beendet"), std::string::npos);
      EXPECT_EQ(run.m_sErr.find("walkall.mc("), std::string::npos);
    } else {
      EXPECT_EQ(run.m_nStatus, 1);
    }
  }
}

// Two turns of faction 42: the older one saw Vosal only as a neighbour. Where
// the faction's units stand now, the region shows in full, in either order of
// the files.
TEST(ObjectScripts, VisibilityIsTheNewestCopysOwn)
{
  const TempDir dir;
  const std::string report = Contents(kShared + "/334-42.cr");
  dir.Write("334.cr", report);
  dir.Write("333.cr", EditedFixture(kShared + "/334-42.cr",
                                    {{"334;Runde", "333;Runde"},
                                     {"\"Vosal\";Name\n\"Ebene\";Terrain", "\"Vosal\";Name\n\"Ebene\";Terrain\n\"neighbour\";visibility"}}));
  dir.Write("sicht.mc", "#proc OnUnit\n{\n  #if unit.Nummer=='xda9' {\n    '; Sicht' region.visibility\n    #default\n  }\n}\n");
  for (const std::vector<std::string>& files : {std::vector<std::string>{"333.cr", "334.cr"},
                                                std::vector<std::string>{"334.cr", "333.cr"}}) {
    std::vector<std::string> arguments{"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "-i", "sicht.mc"};
    arguments.insert(arguments.end(), files.begin(), files.end());
    const BinaryRun run = RunProgram(arguments, dir.Path(""));
    EXPECT_EQ(run.m_nStatus, 0) << run.m_sErr;
    EXPECT_NE(run.m_sOut.find("\n    ; Sicht 0"), std::string::npos) << files[0] << run.m_sOut;
  }
}

}  // namespace
