// What a new player meets first: installing, a run without configuration,
// and the reports of the other games on Eressea's server software.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/PasswordHint.h"
#include "support/RunBinary.h"
#include "support/TempDir.h"
#include "support/TextLines.h"

namespace {

const std::string kSourceDir = std::filesystem::path(PRAVLIN_CONFIG_DIR).parent_path().string();
const std::string kDemo = kSourceDir + "/examples/demo.cr";

int Count(const std::string& text, const std::string& part)
{
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

std::vector<std::string> Lines(const std::string& text)
{
  std::vector<std::string> lines;
  std::size_t begin = 0;
  for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', begin)) {
    lines.push_back(text.substr(begin, end - begin));
    begin = end + 1;
  }
  return lines;
}

TEST(FirstRun, InstalledProgramRunsTheDemoWithTheInstalledConfiguration)
{
  const TempDir dest;
  const std::string build = std::filesystem::path(PRAVLIN_BINARY).parent_path().string();
  // What "make install" does once it has built: the build under test is
  // never built again while its tests run.
  const std::string prefix = PRAVLIN_INSTALL_PREFIX;
  const std::string command = "make -s -C '" + kSourceDir + "' install-only BUILD='" + build + "' PREFIX='" + prefix +
                              "' DESTDIR='" + dest.Path("root") + "' >'" + dest.Path("make.log") + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << Contents(dest.Path("make.log"));

  const std::string share = dest.Path("root") + PRAVLIN_DATADIR;
  for (const char* file : {".pravlinrc", ".eressearc", ".drachensgrabrc", ".e3rc"})
    EXPECT_TRUE(std::filesystem::is_regular_file(share + "/" + file)) << file;
  const BinaryRun run =
      RunProgramAt(dest.Path("root") + prefix + "/bin/pravlin", {"--cfgpath", share, "-q", kDemo}, dest.Path(""));
  EXPECT_EQ(run.m_nStatus, 0);
  // A quiet run whose only message is the demo's missing password, with the
  // overlay in the installed folder that a player following the README has.
  EXPECT_EQ(run.m_sErr, PasswordHint("1bii", share + "/.eressea-user-rc"));
  EXPECT_EQ(WithoutByteOrderMark(run.m_sOut).rfind("ERESSEA 1bii", 0), 0u);
}

TEST(FirstRun, MissingConfigurationSaysOnceWhereItWasLookedForAndWhatToDo)
{
  const TempDir home;
  setenv("HOME", home.Path("").c_str(), 1);
  const BinaryRun run = RunProgram({"-q", kDemo}, home.Path(""));
  EXPECT_EQ(run.m_nStatus, 0);
  const std::vector<std::string> lines = Lines(run.m_sErr);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "FEHLER: Auf die Datei '" + home.Path(".eressearc") + "' kann nicht zugegriffen werden!");
  EXPECT_EQ(lines[1], "Hinweis: pravlin sucht seine Konfigurationsdateien (.pravlinrc und die Datei des Spiels, etwa "
                      ".eressearc) im Verzeichnis '" +
                          home.Path("") +
                          "' (dem von --cfgpath, sonst HOME). Kopieren Sie die mitgelieferten Dateien (installiert "
                          "in " PRAVLIN_DATADIR ", im Quellbaum in config/) dorthin oder nennen Sie deren Verzeichnis "
                          "mit --cfgpath.");
  // That one, and the missing password's, with the overlay in the same folder.
  EXPECT_EQ(Count(run.m_sErr, "Hinweis:"), 2);
  EXPECT_EQ(Count(run.m_sErr, lines[1] + "\n"), 1);
  EXPECT_EQ(Count(run.m_sErr, PasswordHint("1bii", home.Path(".eressea-user-rc"))), 1);
  // Each chapter that the missing files lack is named once per file.
  for (const std::string& line : lines) {
    if (line.find("Kapitel") == std::string::npos) continue;
    EXPECT_EQ(Count(run.m_sErr, line + "\n"), 1) << line;
  }
}

TEST(FirstRun, ReportsOfDrachensgrabAndE3ReadWithTheirBundledGameFiles)
{
  const TempDir dir;
  const std::string cr = PRAVLIN_REPORTS_DIR "/";
  const BinaryRun drachensgrab = RunProgram({"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", cr + "drachensgrab-9.cr"}, dir.Path(""));
  // Each game's overlay is named after its own configuration file.
  EXPECT_EQ(drachensgrab.m_sErr, PasswordHint("meer", PRAVLIN_CONFIG_DIR "/.drachensgrab-user-rc"));
  EXPECT_EQ(drachensgrab.m_nStatus, 0);
  EXPECT_EQ(WithoutByteOrderMark(drachensgrab.m_sOut).rfind("PARTEI meer ", 0), 0u) << drachensgrab.m_sOut.substr(0, 40);
  // Another client wrote these: the header's reportowner names the faction,
  // also the one that "-p" chooses.
  for (const char* report : {"tc009_125_Eiskappe.cr", "tc009_127_Eiskappe.cr"}) {
    for (const std::vector<std::string>& choice : {std::vector<std::string>{}, std::vector<std::string>{"-p", "spqr"}}) {
      std::vector<std::string> arguments{"--cfgpath", PRAVLIN_CONFIG_DIR, "-q"};
      arguments.insert(arguments.end(), choice.begin(), choice.end());
      arguments.push_back(cr + "latin1-and-merge/" + report);
      const BinaryRun e3 = RunProgram(arguments, dir.Path(""));
      EXPECT_EQ(e3.m_sErr, PasswordHint("spqr", PRAVLIN_CONFIG_DIR "/.e3-user-rc")) << report;
      EXPECT_EQ(e3.m_nStatus, 0) << report;
      EXPECT_EQ(WithoutByteOrderMark(e3.m_sOut).rfind("PARTEI spqr ", 0), 0u) << e3.m_sOut.substr(0, 40);
    }
  }
}

}  // namespace
