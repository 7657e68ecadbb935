/*
 * Checks how the CReport constructor reads a CR file, from the header and the faction to faults in
 * the file itself. Most tests write a configuration and a report into a temporary directory, read
 * the report and compare its fields, recorded messages and fault texts. The configuration, the
 * flags of the run and the command line password are global and must be set before the read, since
 * the constructor does all the work. TakePlayersPassword is a separate step after it. The last
 * tests read real reports under the bundled configuration.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <list>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "foundation/ConfigFile.h"
#include "foundation/Flags.h"
#include "foundation/Output.h"
#include "report/Karte.h"
#include "report/Report.h"
#include "report/World.h"
#include "support/ConfigFixture.h"
#include "support/MessageRecorder.h"
#include "support/TempDir.h"
#include "template/Player.h"

namespace {

// Enough hierarchy for the top level: VERSION admits ISLAND as a generic sub-block.
const char* const kHierarchy =
    "[CRHierarchy]\n"
    "\"VERSION\", 0, 0, 0, 1, \"version\", \"PARTEI\", \"MESSAGE\", \"BATTLE\", \"ISLAND\", \"REGION\"\n"
    "\"ISLAND\", 0, 0, 0, 1, \"id\"\n";

// The constructor writes a configuration with an empty Options chapter, so a test can read a
// report at once. A test that needs options calls UseConfig again before Read, which replaces the
// file.
class Import : public ConfigFixture {
protected:
  Import() { UseConfig(""); }

  /// Makes the configuration file with the chapter "Options" holding the lines.
  void UseConfig(const std::string& optionLines)
  {
    // The option lines are appended as they are, so each has to bring its own line end.
    g_sConfigPathName = m_dir.Write(".pravlinrc", std::string(kHierarchy) + "[Options]\n" + optionLines);
  }

  std::unique_ptr<CReport> Read(const std::string& cr, const std::string& file = "report.cr")
  {
    // The file is read inside the constructor. Tests that hold several reports at a time pass
    // different names, so that the reports do not share a path.
    return std::make_unique<CReport>(m_dir.Write(file, cr));
  }

  static std::string Value(const CReport& report, const std::string& name)
  {
    // The default is a text that no report here contains, which tells a missing tag from one with
    // an empty value. The cast selects the lookup of the base class.
    return static_cast<const CBlockBase&>(report).GetValue(name, CValue("<none>")).AsString(false);
  }
};

template <typename T>
std::string CaseName(const testing::TestParamInfo<T>& info)
{
  return info.param.name;
}

/// The flags that the import sets and erases in the report.
std::set<int> ImportFlags(const CReport& report)
{
  std::set<int> flags;
  for (int flag : {12, 13, 27, 33, 37, 40})
    if (ReportHas(&report, flag)) flags.insert(flag);
  return flags;
}

// One header with what it must lead to: presetFlags go into the run's flags before the read, flags
// are those the report must hold afterwards.
struct HeaderCase {
  const char* name;
  const char* cr;
  std::set<int> presetFlags;
  std::set<int> flags;
  int eBase;
  int pBase;
  int bBase;
  const char* spiel;
  bool gameSet;
  bool realBuildingType;
};

// GoogleTest finds this function by the type of its argument and prints the case name instead of
// the bytes of the struct.
void PrintTo(const HeaderCase& c, std::ostream* out) { *out << c.name; }

class ImportHeader : public Import, public testing::WithParamInterface<HeaderCase> {};

TEST_P(ImportHeader, SetsFlagsBasesAndGame)
{
  const HeaderCase& c = GetParam();
  // A game named in the header switches to a configuration file called after it. Both files carry
  // the same hierarchy, so the switch changes nothing else in these cases.
  for (const char* game : {".eressearc", ".vinyambarrc"}) m_dir.Write(game, kHierarchy);
  // The flags must be in place before the read, because the constructor already decides by them:
  // with 43 set, the tag noskillpoints does not lead to 40.
  g_coFlags.insert(c.presetFlags.begin(), c.presetFlags.end());
  auto report = Read(c.cr);

  EXPECT_EQ(ImportFlags(*report), c.flags);
  EXPECT_EQ(report->m_nEBase, c.eBase);
  EXPECT_EQ(report->m_nPBase, c.pBase);
  EXPECT_EQ(report->m_nBBase, c.bBase);
  EXPECT_EQ(report->m_sSpiel, c.spiel);
  EXPECT_EQ(report->m_bGameSet, c.gameSet);
  EXPECT_EQ(report->m_bRealBuildingType, c.realBuildingType);
  EXPECT_TRUE(report->m_bReadOK);
  EXPECT_TRUE(g_recordedMessages.empty());
}

// The rows climb through the versions: 29 has flag 12, 32 adds 13 and the unit base 36, 49 adds 27
// and the other two bases, 50 the real building type, 57 flag 33 and 64 flag 37. Single header
// lines then change that result. With version 36, turn 208 brings flag 27 and the bases 36, while
// turn 207 does not, and neither does turn 300 of another game. A Basis of 10 removes flag 13 and
// changes the unit base alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImportHeader,
    testing::Values(
        HeaderCase{"Eressea64", "VERSION 64\n\"Eressea\";Spiel\n1100;Runde\n", {}, {12, 13, 27, 33, 37}, 36, 36, 36,
                   "Eressea", true, true},
        HeaderCase{"Empiria", "VERSION 4\n", {}, {}, 10, 10, 10, "Empiria", true, false},
        HeaderCase{"Version29", "VERSION 29\n", {}, {12}, 10, 10, 10, "Eressea", false, false},
        HeaderCase{"Version32", "VERSION 32\n", {}, {12, 13}, 36, 10, 10, "Eressea", false, false},
        HeaderCase{"Version49", "VERSION 49\n", {}, {12, 13, 27}, 36, 36, 36, "Eressea", false, false},
        HeaderCase{"Version50", "VERSION 50\n", {}, {12, 13, 27}, 36, 36, 36, "Eressea", false, true},
        HeaderCase{"Version57", "VERSION 57\n", {}, {12, 13, 27, 33}, 36, 36, 36, "Eressea", false, true},
        HeaderCase{"HexKeepsFlag12", "VERSION 64\n\"Hex\";Koordinaten\n", {}, {12, 13, 27, 33, 37}, 36, 36, 36,
                   "Eressea", false, true},
        HeaderCase{"SquareErasesFlag12", "VERSION 64\n\"Quadrat\";Koordinaten\n", {}, {13, 27, 33, 37}, 36, 36, 36,
                   "Eressea", false, true},
        HeaderCase{"Basis10", "VERSION 64\n10;Basis\n", {}, {12, 27, 33, 37}, 10, 36, 36, "Eressea", false, true},
        HeaderCase{"Basis36", "VERSION 64\n36;Basis\n", {}, {12, 13, 27, 33, 37}, 36, 36, 36, "Eressea", false, true},
        HeaderCase{"LateTurnOfEressea", "VERSION 36\n208;Runde\n", {}, {12, 13, 27}, 36, 36, 36, "Eressea", false,
                   false},
        HeaderCase{"TurnOf207", "VERSION 36\n207;Runde\n", {}, {12, 13}, 36, 10, 10, "Eressea", false, false},
        HeaderCase{"LateTurnOfOtherGame", "VERSION 36\n\"Vinyambar\";Spiel\n300;Runde\n", {}, {12, 13}, 36, 10, 10,
                   "Vinyambar", true, false},
        HeaderCase{"OtherGameAfterVersion64", "VERSION 64\n\"Vinyambar\";Spiel\n", {}, {12, 13, 33, 37}, 36, 10, 10,
                   "Vinyambar", true, true},
        HeaderCase{"NoSkillPoints", "VERSION 64\n1;noskillpoints\n", {}, {12, 13, 27, 33, 37, 40}, 36, 36, 36,
                   "Eressea", false, true},
        HeaderCase{"NoSkillPointsUnderTs", "VERSION 64\n1;noskillpoints\n", {43}, {12, 13, 27, 33, 37}, 36, 36, 36,
                   "Eressea", false, true},
        HeaderCase{"SkillPointsZero", "VERSION 64\n0;noskillpoints\n", {}, {12, 13, 27, 33, 37}, 36, 36, 36,
                   "Eressea", false, true}),
    CaseName<HeaderCase>);

TEST_F(Import, TheRunsFiguresComeFromTheReportsAsRead)
{
  // A turn the header corrects leaves no newest turn behind, and a file
  // without a faction of its own sets none.
  auto corrected = Read("VERSION 64\n99999;Runde\n1174;Runde\nPARTEI 1\n\"gray\";Magiegebiet\n", "a.cr");
  auto older = Read("VERSION 57\n900;Runde\nPARTEI 2\n\"gray\";Magiegebiet\n", "b.cr");
  auto map = Read("VERSION 66\n99999;Runde\nPARTEI 3\n\"Fremde\";Parteiname\n", "c.cr");
  // PARTEI 3 has a name but nothing that marks it as the own faction. Its report counts for the
  // highest version, yet its turn 99999 must not become the newest.
  EXPECT_LE(map->m_nPartei, 0);

  EXPECT_EQ(corrected->m_nRunde, 1174);
  EXPECT_EQ(older->m_nVersion, 57);
  EXPECT_EQ(older->m_nRunde, 900);
  EXPECT_EQ(World().MaxVersion(), 66);
  EXPECT_EQ(World().NewestRound(), 1174);
  // A destroyed report leaves the World. With the 66 gone the highest version falls to 64, then to
  // 57, and the newest turn from 1174 to 900.
  map.reset();
  EXPECT_EQ(World().MaxVersion(), 64);
  corrected.reset();
  EXPECT_EQ(World().MaxVersion(), 57);
  EXPECT_EQ(World().NewestRound(), 900);
}

// Every report is judged by its own version, whatever was read before it.
TEST_F(Import, AVersionOfAnotherReportChangesNoReadingOfThisOne)
{
  // The first report stays alive while the others are read, so a version taken from the World
  // instead of the report itself would show up here.
  for (const char* first : {"VERSION 4\n", "VERSION 99999999999\n", "VERSION 68\n"}) {
    auto before = Read(first, "a.cr");
    auto empiria = Read("VERSION 4\n", "b.cr");
    auto old = Read("VERSION 40\n", "c.cr");
    auto newer = Read("VERSION 66\n", "d.cr");
    EXPECT_EQ(empiria->m_sSpiel, "Empiria") << first;
    EXPECT_TRUE(empiria->m_bGameSet) << first;
    EXPECT_EQ(old->m_sSpiel, "Eressea") << first;
    EXPECT_FALSE(empiria->m_bRealBuildingType) << first;
    EXPECT_FALSE(old->m_bRealBuildingType) << first;
    EXPECT_TRUE(newer->m_bRealBuildingType) << first;
  }
  // The number does not fit into an int and is held at the largest one instead of wrapping round.
  EXPECT_EQ(Read("VERSION 99999999999\n", "e.cr")->m_nVersion, 2147483647);
  // Version 1 is lower than 4 and still gives Eressea, so Empiria does not stand for low versions
  // in general.
  EXPECT_EQ(Read("VERSION 1\n", "f.cr")->m_sSpiel, "Eressea");
}

TEST_F(Import, InterpretedTagsAreNoReportValues)
{
  auto report = Read(
      "VERSION 64\n\"Eressea\";Spiel\n\"Standard\";Konfiguration\n\"Hex\";Koordinaten\n36;Basis\n1100;Runde\n"
      "3;Zeitalter\n\"ISO-8859-1\";charset\n1;noskillpoints\n\"Mail\";mailto\n42;Zahl\n\"untagged\"\n");

  for (const char* tag : {"charset", "Spiel", "Konfiguration", "Koordinaten", "Basis", "Runde", "Zeitalter"})
    EXPECT_EQ(Value(*report, tag), "<none>") << tag;
  // This tag sets flag 40 and yet stays a value of the report, unlike the header tags above.
  EXPECT_EQ(Value(*report, "noskillpoints"), "1");
  EXPECT_EQ(Value(*report, "mailto"), "Mail");
  EXPECT_EQ(Value(*report, "Zahl"), "42");
  EXPECT_EQ(report->m_nZeitalter, 3);
  EXPECT_EQ(report->m_sKonfiguration, "Standard");
  // The three are noskillpoints, mailto and Zahl; the line without a tag adds none.
  EXPECT_EQ(report->m_coValues.size(), 3u);
}

TEST_F(Import, TagsAreComparedByName)
{
  // Upper case and the blank in ZEIT ALTER do not matter for a tag. The value is kept as written,
  // so the game stays in lower case.
  auto report = Read("VERSION 64\n\"vinyambar\";SPIEL\n12;runde\n2;ZEIT ALTER\n");

  EXPECT_EQ(report->m_sSpiel, "vinyambar");
  EXPECT_EQ(report->m_nRunde, 12);
  EXPECT_EQ(report->m_nZeitalter, 2);
}

// A report keeps its bytes only where it is asked to, for an output that
// reads them again; then they are the file's, every byte as it stands.
TEST_F(Import, KeepsItsBytesOnlyWhenAsked)
{
  // Carriage returns, an empty line and a last byte without a line end are what a copy put
  // together from parsed lines could lose.
  const std::string text = "VERSION 66\r\n\"Eressea\";Spiel\r\n\r\n12;Runde\n\x01";
  const std::string path = m_dir.Write("report.cr", text);
  // Without the second argument the constructor keeps no copy.
  EXPECT_FALSE(CReport(path).m_oKeptInput);
  const CReport kept(path, true);
  ASSERT_TRUE(kept.m_oKeptInput);
  EXPECT_EQ(*kept.m_oKeptInput, text);
}

TEST_F(Import, BlocksOutsideTheHierarchyAreDroppedAndTheirLinesKept)
{
  // XYZ is not in the hierarchy, so its header opens no block and 5;Wert falls to the report.
  // ISLAND is a child of VERSION and keeps its lines, 7;Nach included.
  auto report = Read("VERSION 64\nXYZ 1\n5;Wert\nISLAND 2\n\"Eiland\";name\n7;Nach\n");

  EXPECT_EQ(Value(*report, "Wert"), "5");
  // The path names a sub-block by its type and its key in brackets, then the tag after the dot.
  EXPECT_EQ(CBlockBase::GetValue(report.get(), "ISLAND[2].name", CValue()).AsString(false), "Eiland");
  EXPECT_EQ(CBlockBase::GetValue(report.get(), "ISLAND[2].Nach", CValue()).AsString(false), "7");
  EXPECT_EQ(Value(*report, "Nach"), "<none>");
}

TEST_F(Import, SpellAndPotionDescriptionsAreSkipped)
{
  // These two blocks vanish with all their lines, whereas an unknown block such as XYZ loses just
  // its header. That header also ends the skipping, so 9;danach reaches the report.
  auto report = Read("VERSION 64\nZAUBER 1\n\"Feuer\";name\n3;stufe\nTRAENKE\n\"x\";y\nXYZ\n9;danach\n");

  EXPECT_EQ(Value(*report, "name"), "<none>");
  EXPECT_EQ(Value(*report, "stufe"), "<none>");
  EXPECT_EQ(Value(*report, "y"), "<none>");
  EXPECT_EQ(Value(*report, "danach"), "9");
}

TEST_F(Import, CharsetUtf8ConvertsTheFollowingLines)
{
  // Values are held in Latin-1: the two bytes C3 BC of the file become the single byte FC. The
  // charset line has to stand before the text it applies to.
  auto report = Read("VERSION 64\n\"UTF-8\";charset\n\"Gr\xC3\xBC\x6E\";farbe\n");

  EXPECT_TRUE(report->m_bCharsetUTF8);
  EXPECT_EQ(Value(*report, "farbe"), "Gr\xFCn");
}

TEST_F(Import, OtherCharsetsChangeNothing)
{
  // The byte FC is already Latin-1 and must pass unchanged.
  auto report = Read("VERSION 64\n\"ISO-8859-1\";charset\n\"Gr\xFCn\";farbe\n");

  EXPECT_FALSE(report->m_bCharsetUTF8);
  EXPECT_EQ(Value(*report, "farbe"), "Gr\xFCn");
}

TEST_F(Import, OptionBlockListsEachLineWithItsState)
{
  auto report = Read("VERSION 64\nOPTIONEN\n1;Nachrichten\n0;Kampf\n\"x\";Name\n5\n2;Statistik\nXYZ\n1;danach\n");

  EXPECT_EQ(report->m_coOptionen, (std::vector<std::string>{"+Nachrichten", "-Kampf", "-Name", "-", "+Statistik"}));
  EXPECT_EQ(Value(*report, "danach"), "1");
}

// Each expected pair is the number of the section and the joined text. In the cases below HANDEL
// gives 2, EINKOMMEN 3 and EREIGNISSE 1, while MELDUNGEN, PRODUKTION and BEWEGUNGEN share 0.
struct TextCase {
  const char* name;
  const char* lines;
  std::list<std::pair<int, std::string>> expected;
};

void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

class ImportText : public Import, public testing::WithParamInterface<TextCase> {};

TEST_P(ImportText, JoinsALineWithoutEndMarkToTheNext)
{
  // The number line after the section ends it: it must neither be joined to an open text nor be
  // lost, but become a value of the report.
  auto report = Read(std::string("VERSION 64\n") + GetParam().lines + "7;danach\n");

  EXPECT_EQ(report->m_coTextMessages, GetParam().expected);
  EXPECT_EQ(Value(*report, "danach"), "7");
}

// A full stop or an exclamation mark completes a line. In JoinedOnce the a has neither and takes
// the b, and the pair then counts as complete, so c begins a new message. An empty line also lacks
// a mark but takes nothing from the line after it.
INSTANTIATE_TEST_SUITE_P(
    Sections, ImportText,
    testing::Values(
        TextCase{"Joined", "MELDUNGEN\n\"Die Einheit zieht\"\n\"nach Osten.\"\n", {{0, "Die Einheit zieht nach Osten."}}},
        TextCase{"JoinedOnce", "EREIGNISSE\n\"a\"\n\"b\"\n\"c\"\n", {{1, "a b"}, {1, "c"}}},
        TextCase{"EndMarks", "HANDEL\n\"Kauf.\"\n\"Ruf!\"\n\"Rest\"\n", {{2, "Kauf."}, {2, "Ruf!"}, {2, "Rest"}}},
        TextCase{"EmptyLineStandsAlone", "EINKOMMEN\n\"\"\n\"x.\"\n", {{3, ""}, {3, "x."}}},
        TextCase{"TaggedLinesCountToo", "PRODUKTION\n\"a\";t\n\"b.\";u\n", {{0, "a b."}}},
        TextCase{"SectionsInOrder", "BEWEGUNGEN\n\"a.\"\nHANDEL\n\"b.\"\n", {{0, "a."}, {2, "b."}}},
        TextCase{"NoJoinAcrossTheEnd", "MELDUNGEN\n\"offen\"\n", {{0, "offen"}}}),
    CaseName<TextCase>);

TEST_F(Import, SectionHeadersAreExact)
{
  // Tags are matched in any case, section headers are not. In lower case this one is an unknown
  // block, and its line falls to the report as a value.
  auto report = Read("VERSION 64\nmeldungen\n\"x\";y\n");

  EXPECT_TRUE(report->m_coTextMessages.empty());
  EXPECT_EQ(Value(*report, "y"), "x");
}

struct OptionsCase {
  const char* name;
  const char* lines;
  int eBase;
  int pBase;
  int bBase;
  /// The faction's own, and that of a line without a number: the player's.
  const char* password;
  const char* players;
};

void PrintTo(const OptionsCase& c, std::ostream* out) { *out << c.name; }

class ImportOptions : public Import, public testing::WithParamInterface<OptionsCase> {};

TEST_P(ImportOptions, ChapterSetsBasesAndPassword)
{
  const OptionsCase& c = GetParam();
  // The chapter is read during the import, so the file must be written before Read.
  UseConfig(c.lines);
  // This header alone leads to the bases 36, 10 and 10, so every other number in the cases comes
  // from the chapter.
  auto report = Read("VERSION 36\n");

  EXPECT_EQ(report->m_nEBase, c.eBase);
  EXPECT_EQ(report->m_nPBase, c.pBase);
  EXPECT_EQ(report->m_nBBase, c.bBase);
  EXPECT_EQ(report->m_sPasswort, c.password);
  EXPECT_EQ(report->m_sPlayersPasswort, c.players);
  EXPECT_TRUE(g_recordedMessages.empty());
}

// The bases 40 and 1 are out of range and leave the defaults standing. A line that sets a base is
// finished with it, so a password behind it is not seen. The report has no PARTEI block, and
// Passwort-1 is then the form for its own faction, while a form with another number is ignored.
INSTANTIATE_TEST_SUITE_P(
    Chapter, ImportOptions,
    testing::Values(OptionsCase{"Bases", "EBase = 20\nPBase=16\n\"BBase =  8\"\n", 20, 16, 8, "", ""},
                    OptionsCase{"BaseOutOfRange", "EBase = 40\nPBase=1\n", 36, 10, 10, "", ""},
                    OptionsCase{"BaseWinsOverPassword", "EBase=12 Passwort=x\n", 12, 10, 10, "", ""},
                    OptionsCase{"Password", "Passwort=geheim\n", 36, 10, 10, "", "geheim"},
                    OptionsCase{"PasswordQuoted", "Passwort = \"mit Blank\"\n", 36, 10, 10, "", "mit Blank"},
                    OptionsCase{"PasswordSpelledWithD", "Password=pw\n", 36, 10, 10, "", "pw"},
                    OptionsCase{"FirstPasswordStays", "Passwort=eins\nPasswort=zwei\n", 36, 10, 10, "", "eins"},
                    OptionsCase{"OtherFactionsPassword", "Passwort4xhL=fremd\n", 36, 10, 10, "", ""},
                    OptionsCase{"OwnNumberWithoutFaction", "Passwort-1=ohne\n", 36, 10, 10, "ohne", ""},
                    OptionsCase{"BothForms", "Passwort=alle\nPasswort-1=eigen\n", 36, 10, 10, "eigen", "alle"},
                    OptionsCase{"OtherLines", "Farbe=blau\n", 36, 10, 10, "", ""}),
    CaseName<OptionsCase>);

// The player's faction takes "-pw" where it is given; the import leaves it
// to the player's template alone.
TEST_F(Import, CommandLinePasswordComesBeforeTheChapter)
{
  UseConfig("Passwort=aus-der-datei\n");
  CReport::m_sDefaultPassword = "von-pw";
  auto report = Read("VERSION 64\n");
  EXPECT_EQ(report->m_sPasswort, "");

  // This call alone fills in the password of the faction, and it prefers the value of the command
  // line to the one the import took from the chapter.
  TakePlayersPassword(*report);
  EXPECT_EQ(report->m_sPasswort, "von-pw");
}

TEST_F(Import, GameSwitchesToItsConfigurationBesideTheCurrentOne)
{
  const std::string main = g_sConfigPathName;
  auto report = Read("VERSION 64\n\"Vinyambar\";Spiel\n");

  // The path of the game's file is set although no such file exists; GetConfigFileName then falls
  // back to the main one.
  EXPECT_EQ(g_sConfigFile, m_dir.Path(".vinyambarrc"));
  EXPECT_EQ(GetConfigFileName(), main);  // no such file: the main file stays
}

TEST_F(Import, ExistingGameConfigurationBecomesTheMainFile)
{
  const std::string game = m_dir.Write(".vinyambarrc", std::string(kHierarchy) + "[Options]\nPBase=20\n");
  // The file name is formed from the game in lower case, without the blank and the tilde, which
  // gives .vinyambarrc.
  auto report = Read("VERSION 64\n\"Vin yam~bar\";Spiel\n");

  EXPECT_EQ(g_sConfigFile, game);
  EXPECT_EQ(GetConfigFileName(), game);
  // The 20 stands in the game's file alone, so the switch has to come before the Options chapter
  // is read.
  EXPECT_EQ(report->m_nPBase, 20);
}

TEST_F(Import, EachReportKeepsTheGameConfigurationItWasReadUnder)
{
  auto named = Read("VERSION 64\n\"Vinyambar\";Spiel\n", "a.cr");
  // The second report names no game and must be read under the main file again, not under the one
  // the first report switched to.
  auto unnamed = Read("VERSION 64\n", "b.cr");

  EXPECT_EQ(named->m_sConfigFile, m_dir.Path(".vinyambarrc"));
  EXPECT_EQ(unnamed->m_sConfigFile, g_sConfigPathName);
}

// What a report's header says of its numbers and features is its own: a
// report read later changes nothing of one read before, nor the run's flags.
TEST_F(Import, HeaderFeaturesStayWithTheirReport)
{
  m_dir.Write(".eressearc", kHierarchy);
  auto player = Read("VERSION 66\n\"Eressea\";Spiel\n36;Basis\n334;Runde\n", "player.cr");
  // Version 50 brings the flags 12, 13 and 27. Basis 10 then takes away 13, the square coordinates
  // take away 12 and noskillpoints adds 40, which leaves 27 and 40.
  auto ally = Read("VERSION 50\n334;Runde\n10;Basis\n\"Quadrat\";Koordinaten\n1;noskillpoints\n", "ally.cr");

  EXPECT_EQ(ImportFlags(*player), (std::set<int>{12, 13, 27, 33, 37}));
  EXPECT_EQ(player->m_nEBase, 36);
  EXPECT_EQ(ImportFlags(*ally), (std::set<int>{27, 40}));
  EXPECT_EQ(ally->m_nEBase, 10);
  // HasFlag asks the flags of the run, which neither header may touch.
  for (int flag : {12, 13, 27, 33, 37, 40}) EXPECT_FALSE(HasFlag(flag)) << flag;
}

// Groups belong to the faction of the PARTEI block they follow; another
// report's group of the same name is not the faction's.
TEST_F(Import, GroupsAreTheOwnFactionsOfTheirReport)
{
  // The line Magiegebiet marks a PARTEI block as the own faction. PARTEI 99 in the second report
  // has none, so group 3 does not count there.
  auto player = Read("VERSION 66\n334;Runde\nPARTEI 1234\n\"gray\";Magiegebiet\nGRUPPE 777\n\"Handel\";name\n"
                     "GRUPPE 778\n\"Heer\";name\n",
                     "player.cr");
  auto ally = Read("VERSION 69\n334;Runde\nPARTEI 56641\n\"gray\";Magiegebiet\nGRUPPE 5\n\"Handel\";name\n"
                   "PARTEI 99\nGRUPPE 3\n\"Heer\";name\n",
                   "ally.cr");
  auto stray = Read("VERSION 69\n334;Runde\nGRUPPE 4\n\"Handel\";name\nPARTEI 56\n\"gray\";Magiegebiet\n",
                    "stray.cr");

  // The name may be given as a pattern with anchors, as well as plain.
  EXPECT_EQ(player->GetGroupIdByName("^Handel$"), 777);
  EXPECT_EQ(player->GetGroupIdByName("Heer"), 778);
  EXPECT_EQ(ally->GetGroupIdByName("^Handel$"), 5);
  EXPECT_EQ(ally->GetGroupIdByName("Heer"), -1);  // the group of faction 99
  EXPECT_EQ(stray->GetGroupIdByName("Handel"), -1);  // before any faction
}

TEST_F(Import, GameNameThatIsAPathIsRefused)
{
  // Where the unsafe name would lead: a readable file with a password for it.
  std::filesystem::create_directories(m_dir.Path("..."));
  std::filesystem::create_directories(m_dir.Path("etc"));
  // The file name is a dot, the game and rc. For ../../etc/x that makes .../../etc/xrc, a path
  // that goes through the directory named with three dots, back out of it and down to this file.
  m_dir.Write("etc/xrc", std::string(kHierarchy) + "[Options]\nPasswort=gestohlen\nPBase=20\n");
  const std::string main = g_sConfigPathName;

  // Each game as the CR writes it, where a backslash is escaped, and as read.
  const std::pair<const char*, const char*> games[] = {
      {"../../etc/x", "../../etc/x"}, {"a/b", "a/b"}, {"a\\\\b", "a\\b"}, {"c:x", "c:x"}, {"x..y", "x..y"}};
  for (const auto& [written, game] : games) {
    // Every game has to give exactly one message, so those of the previous round must go first.
    g_recordedMessages.clear();
    auto report = Read(std::string("VERSION 64\n\"") + written + "\";Spiel\n");

    EXPECT_EQ(g_sConfigFile, main) << game;
    // The warning concerns the configuration alone: the base 10 and the empty password show that
    // the other file was not read, while the report still keeps the game's name.
    EXPECT_EQ(GetConfigFileName(), main) << game;
    EXPECT_EQ(report->m_sPasswort, "") << game;
    EXPECT_EQ(report->m_nPBase, 10) << game;
    EXPECT_EQ(report->m_sSpiel, game);
    ASSERT_EQ(g_recordedMessages.size(), 1u) << game;
    EXPECT_EQ(g_recordedMessages[0], m_dir.Path("report.cr") +
                                         "(2) : Warnung: Ungueltiger Spielname fuer eine Konfigurationsdatei: " +
                                         game + "! Behalte die aktuelle Konfiguration\n");
  }
}

TEST_F(Import, MissingOrEmptyFileIsNotRead)
{
  auto missing = std::make_unique<CReport>(m_dir.Path("missing.cr"));
  auto empty = Read("");

  for (CReport* report : {missing.get(), empty.get()}) {
    EXPECT_FALSE(report->m_bReadOK);
    // With no VERSION line read, the version remains at 36, its default.
    EXPECT_EQ(report->m_nVersion, 36);
    EXPECT_EQ(report->m_sPasswort, "");
  }
  // Reports that could not be read are listed in the World too.
  EXPECT_EQ(World().m_cpoReports.size(), 2u);
}

TEST_F(Import, AFileThatGivesNoReportSaysWhy)
{
  // A file of nothing but line ends counts as empty, just like one without a byte.
  const std::string blank = m_dir.Write("blank.cr", "\n\r\n");
  const std::string directory = m_dir.Path("folder.cr");
  std::filesystem::create_directory(directory);
  const std::string missing = m_dir.Path("missing.cr");
  // Where the system refused the file, its own error text follows the colon. An empty file is no
  // system error, so that reason ends without one.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {missing, "'" + missing + "' gibt es nicht: No such file or directory"},
      {blank, "'" + blank + "' ist leer"},
      {directory, "'" + directory + "' ist ein Verzeichnis: Is a directory"},
  };
  for (const auto& [path, reason] : cases) {
    const CReport report(path);
    EXPECT_FALSE(report.m_bReadOK);
    EXPECT_EQ(report.m_sReadFailure, reason);
  }
  EXPECT_EQ(Read("VERSION 64\n")->m_sReadFailure, "");
}

// A report cut off in a download still reads; the fault names its last
// line, which has no line end or ends inside a string. The importer itself
// says nothing: the reader of the run does.
TEST_F(Import, LastLineWithoutLineEndOrInAStringIsACut)
{
  const std::string name = "'" + m_dir.Path("report.cr") + "'";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"VERSION 64\n1100;Ru", name + " ist abgeschnitten (die letzte Zeile 2 hat kein Zeilenende), dem Zugpravlin "
                              "koennen Einheiten fehlen"},
      {"VERSION 64\n\"Ein Na\n", name + " ist abgeschnitten (die letzte Zeile 2 endet in einer Zeichenkette), dem "
                                  "Zugpravlin koennen Einheiten fehlen"},
      {"VERSION 64\n1100;Runde\n", ""},
      {"VERSION 64\n\"Name\";Parteiname\n", ""},
  };
  for (const auto& [text, fault] : cases) {
    auto report = Read(text);
    EXPECT_TRUE(report->m_bReadOK);
    EXPECT_EQ(report->m_sFault, fault) << text;
    // In these cases a fault and the cut mark go together; a file that is no CR has a fault
    // without being cut.
    EXPECT_EQ(report->m_bCut, !fault.empty());
  }
  EXPECT_TRUE(g_recordedMessages.empty());
}

// A file that does not begin with VERSION is no CR; a gzip file is named as one.
TEST_F(Import, FileWithoutVersionIsNoCR)
{
  const std::string name = "'" + m_dir.Path("report.cr") + "'";
  EXPECT_EQ(Read("ERESSEA 1bii \"\"\nREGION 0,0\n")->m_sFault,
            name + " ist keine CR-Datei (sie beginnt nicht mit VERSION)");
  // The three bytes are the UTF-8 byte order mark, which may stand before VERSION.
  EXPECT_EQ(Read("\xEF\xBB\xBFVERSION 64\n")->m_sFault, "");
  // The length is given because the text contains zero bytes, at which a plain C string would end.
  // The first two bytes, 1F 8B, identify gzip.
  auto gzip = Read(std::string("\x1F\x8B\x08\0\0\0", 6));
  EXPECT_EQ(gzip->m_sFault, name + " ist gzip-komprimiert, keine CR-Datei (erst entpacken)");
  EXPECT_FALSE(gzip->m_bCut);
}

// The case holds just the middle of the fault text, and the test adds the file name and the
// ending. An empty fault means that the report must be accepted as whole.
struct CutCase {
  const char* name;
  /// What follows the region of the unit.
  const char* tail;
  const char* fault;
};

void PrintTo(const CutCase& c, std::ostream* out) { *out << c.name; }

class ImportCutAtLineEnd : public Import, public testing::WithParamInterface<CutCase> {};

// A report cut at a line end among its regions reads without a fault; the
// own units then hold fewer persons than the faction counts. Foreign units
// count for nothing; a report that went on past its regions (blocks follow
// them) lost a piece among them.
TEST_P(ImportCutAtLineEnd, FewerPersonsThanTheFactionHoldsAreACut)
{
  // The small hierarchy of the fixture has no units below regions, so this test needs the bundled
  // configuration.
  g_sConfigPathName = PRAVLIN_CONFIG_DIR "/.pravlinrc";
  const std::string unit = "EINHEIT 7\n\"E\";Name\n10;Partei\n3;Anzahl\n\"Menschen\";Typ\n";
  // The 3 own and these 2 foreign persons make up exactly the 5 of the faction, so counting
  // foreign units by mistake would hide the loss.
  const std::string foreign = "EINHEIT 8\n\"F\";Name\n11;Partei\n2;Anzahl\n\"Menschen\";Typ\n";
  auto report = Read("VERSION 64\n5;Runde\nPARTEI 10\n\"P\";Parteiname\n\"gray\";Magiegebiet\n5;Anzahl Personen\n"
                     "REGION 0 0\n\"Ebene\";Terrain\n" +
                     unit + foreign + GetParam().tail);
  EXPECT_TRUE(report->m_bReadOK);
  const std::string fault = *GetParam().fault ? "'" + m_dir.Path("report.cr") + "' ist " + GetParam().fault +
                                                    ", dem Zugpravlin koennen Einheiten fehlen"
                                              : "";
  EXPECT_EQ(report->m_sFault, fault);
  EXPECT_TRUE(g_recordedMessages.empty());
}

// Header and faction take 6 lines, the region 2 and each unit 5, which makes 18 lines up to the
// cut. In Whole a second own unit adds the 2 missing persons. Blocks after the regions prove that
// the file did not simply stop, so the wording changes from cut to incomplete and names no line.
INSTANTIATE_TEST_SUITE_P(
    Reports, ImportCutAtLineEnd,
    testing::Values(CutCase{"Cut", "",
                            "abgeschnitten (die eigenen Einheiten haben bis Zeile 18 nur 3 der 5 Personen der Partei)"},
                    CutCase{"Whole", "REGION 1 0\n\"Ebene\";Terrain\nEINHEIT 9\n10;Partei\n2;Anzahl\n", ""},
                    // The file goes on past its regions: a piece among them is lost.
                    CutCase{"PastTheRegions", "TRANSLATION\n\"Ebene\";Ebene\n",
                            "unvollstaendig (die eigenen Einheiten haben nur 3 der 5 Personen der Partei)"},
                    CutCase{"PastTheRegionsToMessageTypes", "MESSAGETYPE 1\n\"text\";text\n",
                            "unvollstaendig (die eigenen Einheiten haben nur 3 der 5 Personen der Partei)"}),
    CaseName<CutCase>);

TEST_F(Import, ReportWithoutPasswordTakesTheCommandLineOne)
{
  CReport::m_sDefaultPassword = "von-pw";
  auto report = Read("VERSION 64\n");
  TakePlayersPassword(*report);

  EXPECT_EQ(report->m_sPasswort, "von-pw");
  EXPECT_TRUE(report->m_bReadOK);
}

// The member faction holds the lines of the PARTEI block, the other three the remaining sources
// and the password that must win.
struct PasswordCase {
  const char* name;
  const char* faction;
  const char* commandLine;
  const char* chapter;
  const char* expected;
};

void PrintTo(const PasswordCase& c, std::ostream* out) { *out << c.name; }

class ImportPassword : public Import, public testing::WithParamInterface<PasswordCase> {};

// The player's faction: the CR's password comes first, then the one of
// "-pw", then the chapter's.
TEST_P(ImportPassword, FollowsThePrecedence)
{
  const PasswordCase& c = GetParam();
  UseConfig(c.chapter);
  CReport::m_sDefaultPassword = c.commandLine;
  // The lines of the case directly follow the PARTEI header and so belong to that block. In the
  // cases without a password, 5;Punkte marks the faction as the own one.
  auto report = Read(std::string("VERSION 64\nPARTEI 123\n") + c.faction);
  TakePlayersPassword(*report);

  EXPECT_EQ(report->m_nPartei, 123);
  EXPECT_EQ(report->m_sPasswort, c.expected);
}

// The number 123 is 3 times 36 plus 15 and is written 3f in base 36. Passwort9 therefore belongs
// to another faction, and Passwort3f comes before the form without a number wherever it stands.
INSTANTIATE_TEST_SUITE_P(
    Precedence, ImportPassword,
    testing::Values(
        PasswordCase{"ReportFirst", "\"aus-dem-cr\";Passwort\n", "von-pw", "Passwort=kapitel\n", "aus-dem-cr"},
        PasswordCase{"CommandLineSecond", "5;Punkte\n", "von-pw", "Passwort=kapitel\n", "von-pw"},
        PasswordCase{"ChapterLast", "5;Punkte\n", "", "Passwort=kapitel\n", "kapitel"},
        // 123 in the faction base 36 of a version 64 report.
        PasswordCase{"ChapterForTheOwnFaction", "5;Punkte\n", "", "Passwort9=neun\nPasswort3f=eigen\n", "eigen"},
        PasswordCase{"OwnNumberBeforeNone", "5;Punkte\n", "", "Passwort=alle\nPasswort3f=eigen\n", "eigen"}),
    CaseName<PasswordCase>);

TEST_F(Import, PasswordsAreNeverWrittenToMessagesTraceOrDebug)
{
  // The three channels go to files, so that all that is written during the import can be searched
  // afterwards.
  for (const char* channel : {"stderr", "trace", "debug"})
    COutput::SetTarget(channel, new COutput(m_dir.Path(std::string(channel) + ".txt"), false));
  UseConfig("Passwort=geheim-kapitel\n");
  // The passwords of the chapter, the command line and both PARTEI blocks begin with the same
  // word, so a single search covers all of them.
  CReport::m_sDefaultPassword = "geheim-pw";
  // A second authorised faction and an unusable game name give warnings.
  auto report = Read(
      "VERSION 64\n\"../x\";Spiel\nPARTEI 123\n\"geheim-cr\";Passwort\nPARTEI 77\n\"geheim-77\";Passwort\n"
      "500;Punktedurchschnitt\n");
  // The files are read further down, so the targets have to be closed first. The standard ones are
  // then put back for the tests that follow.
  COutput::CloseTargets();
  COutput::CreateStandardTargets();

  ASSERT_EQ(g_recordedMessages.size(), 2u);
  std::string written;
  for (const std::string& message : g_recordedMessages) written += message;
  for (const char* channel : {"stderr", "trace", "debug"}) written += Contents(m_dir.Path(std::string(channel) + ".txt"));
  // Finding this warning proves that the messages were really collected; without it the next check
  // would also pass on an empty text.
  EXPECT_NE(written.find("Ignoriere 77"), std::string::npos) << written;
  EXPECT_EQ(written.find("geheim"), std::string::npos) << written;
  // The first faction with a password stays the own one, and the second does not overwrite it.
  EXPECT_EQ(report->m_sPasswort, "geheim-cr");
}

// A terminal whose other side closes makes the reader's next read fail after
// the lines written into it were delivered.
TEST_F(Import, ReadErrorLeavesTheReportUnread)
{
  // Closing the master side hangs up the terminal, which can send SIGHUP to this process. Its
  // default action would end the whole test run.
  std::signal(SIGHUP, SIG_IGN);
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  // The other side of the terminal can be opened by its name only after these two calls.
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  const std::string terminal = ptsname(master);
  const std::string lines = "VERSION 64\n1100;Runde\n";
  // The lines are written before the reader opens the terminal and wait there until it does.
  ASSERT_EQ(write(master, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
  // The constructor blocks as soon as it has read both lines, so the close must come from another
  // thread. The delay gives the reader time to take the lines first.
  std::thread hangUp([master] {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    close(master);
  });

  CReport report(terminal);
  // The thread must be joined before its object is destroyed, or the program would be terminated.
  hangUp.join();

  // What was read before the error stays in the report; m_bReadOK alone says that it is not
  // complete.
  EXPECT_EQ(report.m_nVersion, 64);
  EXPECT_EQ(report.m_nRunde, 1100);
  EXPECT_FALSE(report.m_bReadOK);
  EXPECT_EQ(report.m_sReadFailure, "'" + terminal + "' ist nicht lesbar: Input/output error");
}

struct RealReport {
  const char* file;
  int runde;
  int version;
  int partei;
  const char* parteiname;
  const char* spiel;
};

void PrintTo(const RealReport& r, std::ostream* out) { *out << r.file; }

// No temporary directory and no recorder are needed here: the tests read existing files and set
// the bundled configuration themselves.
class ImportRealReport : public testing::TestWithParam<RealReport> {};

// Turn, version, own faction and game as the files give them.
TEST_P(ImportRealReport, ReadsHeaderAndOwnFaction)
{
  g_sConfigPathName = PRAVLIN_CONFIG_DIR "/.pravlinrc";
  const RealReport& r = GetParam();
  CReport report(std::string(PRAVLIN_REPORTS_DIR "/") + r.file);

  EXPECT_TRUE(report.m_bReadOK);
  EXPECT_EQ(report.m_nRunde, r.runde);
  EXPECT_EQ(report.m_nVersion, r.version);
  EXPECT_EQ(report.m_nPartei, r.partei);
  EXPECT_EQ(report.m_sParteiname, r.parteiname);
  EXPECT_EQ(report.m_sSpiel, r.spiel);
  // All the listed reports have the unit base 36, also those of games other than Eressea.
  EXPECT_EQ(report.m_nEBase, 36);
  EXPECT_FALSE(report.m_poKarte->m_coRegions.empty());
}

// Every real report is a sound CR: it holds all the persons of its faction in its own units.
TEST_P(ImportRealReport, HoldsTheFactionsPersons)
{
  g_sConfigPathName = PRAVLIN_CONFIG_DIR "/.pravlinrc";
  CReport report(std::string(PRAVLIN_REPORTS_DIR "/") + GetParam().file);
  // Any kind of fault would show here, including the comparison of persons that the cut tests
  // above provoke on purpose.
  EXPECT_EQ(report.m_sFault, "");
}

INSTANTIATE_TEST_SUITE_P(
    Shared, ImportRealReport,
    testing::Values(RealReport{"1000-demo.cr", 1000, 69, 625488, "Paulas Crew", "Eressea"},
                    RealReport{"1234-bLa.cr", 1234, 69, 15022, "Partei bLa", "eressea"},
                    RealReport{"334-42.cr", 334, 69, 146, "Partei 6tap", "Eressea"},
                    RealReport{"drachensgrab-9.cr", 9, 66, 1045107, "Meermenschen", "Drachensgrab"},
                    RealReport{"latin1-and-merge/tc001_550-bsp.cr", 550, 64, 15289, "Die Spielkinder", "Eressea"},
                    RealReport{"latin1-and-merge/tc006_550-expl.cr", 550, 64, 696873, "The Others", "Eressea"},
                    RealReport{"latin1-and-merge/tc007_550-foo.cr", 550, 64, 1234, "Die Verstecker", "Eressea"},
                    RealReport{"latin1-and-merge/tc007_551-bsp.cr", 551, 64, 15289, "Die Spielkinder", "Eressea"},
                    RealReport{"latin1-and-merge/tc007_merged_550-bsp_550-foo_551-bsp.cr", 551, 64, 15289,
                               "Die Spielkinder", "Eressea"},
                    // Their PARTEI block has no password, score or magic field: the
                    // header's reportowner names the own faction.
                    RealReport{"latin1-and-merge/tc009_125_Eiskappe.cr", 125, 66, 1339731, "GENS ROMANI", "E3"},
                    RealReport{"latin1-and-merge/tc009_127_Eiskappe.cr", 127, 66, 1339731, "GENS ROMANI", "E3"}),
    [](const testing::TestParamInfo<RealReport>& info) {
      // The directory and the ending are dropped, so two files in the list must not share a stem.
      // The name 334-42.cr becomes 334_42.
      std::string name = std::filesystem::path(info.param.file).stem().string();
      // GoogleTest allows letters, digits and underscores in a case name. The cast is needed
      // because isalnum is undefined for negative char values.
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

// The demo report cut after 3000 of its lines, as a download cut short: 4 of
// the faction's 398 persons are in the units read.
TEST(ImportDemoReport, CutAtALineEndIsACut)
{
  g_sConfigPathName = PRAVLIN_CONFIG_DIR "/.pravlinrc";
  const TempDir dir;
  std::string text = Contents(PRAVLIN_REPORTS_DIR "/1000-demo.cr");
  std::size_t end = 0;
  // Each round moves the position just behind the next line end, so the text is cut between two
  // lines and the number of persons is the sole sign of it. The file must have at least 3000
  // lines, since a failed search would start again from the top.
  for (int line = 0; line < 3000; ++line) end = text.find('\n', end) + 1;
  const std::string name = dir.Write("cut.cr", text.substr(0, end));
  CReport report(name);
  EXPECT_EQ(report.m_sFault, "'" + name + "' ist abgeschnitten (die eigenen Einheiten haben bis Zeile 3000 nur 4 der "
                             "398 Personen der Partei), dem Zugpravlin koennen Einheiten fehlen");
}

TEST(ImportDemoReport, MapHoldsOneRegionPerCoordinate)
{
  g_sConfigPathName = PRAVLIN_CONFIG_DIR "/.pravlinrc";
  CReport report(PRAVLIN_REPORTS_DIR "/1000-demo.cr");

  // The map by coordinates and the list of regions must agree, so no region of the file is entered
  // twice or dropped.
  EXPECT_EQ(report.m_poKarte->m_coMap.size(), 667u);
  EXPECT_EQ(report.m_poKarte->m_coRegions.size(), 667u);
  EXPECT_EQ(report.m_coEinheiten.size(), 269u);
}

}  // namespace
