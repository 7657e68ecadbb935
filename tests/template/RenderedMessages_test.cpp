// Messages in the template ("-n") rendered from the report's message types,
// checked against the texts the game server rendered for the same messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/PasswordHint.h"
#include "support/RunBinary.h"
#include "support/TempDir.h"

namespace {

const std::string kReport = PRAVLIN_REPORTS_DIR "/drachensgrab-9.cr";

// The report without the server's texts, so that every message is rendered.
std::string WithoutRenderedTexts(const TempDir& dir)
{
  std::istringstream in(Contents(kReport));
  std::string text;
  for (std::string line; std::getline(in, line);) {
    if (!line.ends_with(";rendered")) text += line + "\n";
  }
  return dir.Write("ohne-texte.cr", text);
}

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
  const std::size_t at = text.find(from);
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

BinaryRun Template(const std::string& report, const TempDir& dir, bool force = false)
{
  std::vector<std::string> arguments{"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "-n"};
  if (force) arguments.push_back("-fr");
  arguments.push_back(report);
  return RunProgram(arguments, dir.Path(""));
}

TEST(RenderedMessages, ReadAsTheServerWroteThemButWhereNoRendererExists)
{
  const TempDir dir;
  const BinaryRun served = Template(kReport, dir);
  const BinaryRun rendered = Template(WithoutRenderedTexts(dir), dir);
  // The template is UTF-8, as the report is. None of the built-in renderers
  // knows "$ship" (and "$trail", whose text the "$if" around it drops here).
  std::string expected = Replaced(served.m_sOut, kReport, dir.Path("ohne-texte.cr"));
  expected = Replaced(expected, "an Sk\xc3\xad\xc3\xb0""bla\xc3\xb0""nir (iLjc) weiter.", "an $ship() weiter.");
  EXPECT_EQ(rendered.m_sOut, expected);
  // The report gives no password: the hint, naming the game's overlay,
  // comes with the template's head, before the messages of its body.
  EXPECT_EQ(rendered.m_sErr,
            PasswordHint("meer", PRAVLIN_CONFIG_DIR "/.drachensgrab-user-rc") +
            "Fehler: Benoetigte Render-Funktion 'EMR_trail' nicht gefunden!\n"
            "Fehler: Benoetigte Render-Funktion 'EMR_ship' nicht gefunden!\n"
            "Es traten 2 Fehler auf!\n\n");
}

TEST(RenderedMessages, ForcedRenderingUsesTheTypesWhereTheTextIsPresent)
{
  const TempDir dir;
  const BinaryRun forced = Template(kReport, dir, true);
  const BinaryRun rendered = Template(WithoutRenderedTexts(dir), dir, true);
  EXPECT_EQ(forced.m_sOut, Replaced(rendered.m_sOut, dir.Path("ohne-texte.cr"), kReport));
}

// A report without message types: the battle markers name their region.
TEST(RenderedMessages, BattleMarkersOfAReportWithoutMessageTypesNameTheirRegion)
{
  const TempDir dir;
  const BinaryRun run = Template(PRAVLIN_REPORTS_DIR "/334-42.cr", dir);
  std::vector<std::string> lines;
  std::istringstream in(run.m_sOut);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_GT(lines.size(), 15u);
  EXPECT_EQ(lines[14], " ; > In Vosal (-2011,0) fand ein Kampf statt.");
  EXPECT_EQ(run.m_sOut.find(" ; >\n"), std::string::npos);
  EXPECT_EQ(run.m_sErr, PasswordHint("42"));
}

TEST(RenderedMessages, AMessageValueIsShownAndNeverRun)
{
  const TempDir dir;
  const BinaryRun run = Template(PRAVLIN_TEST_DATA "/messages/unsafe.cr", dir, true);
  EXPECT_NE(run.m_sOut.find("\n  ; > Bob (1) in system('touch x').\n"), std::string::npos) << run.m_sOut;
  EXPECT_FALSE(std::filesystem::exists(dir.Path("x")));
}

}  // namespace
