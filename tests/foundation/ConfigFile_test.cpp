/*
 * Checks CConfigFile and the file name functions around it against small configuration files
 * written to disk. The fixture gives a test its own directory and routes messages into g_received,
 * so a test compares both the parsed result and the exact wording, file and line of what was
 * reported. The usual path is Write, then a CConfigFile on the returned path, then FetchLine,
 * which fills m_coFields for the getters. Later tests set g_sConfigPathName and go through
 * SetConfigFileName, GetConfigFileName and PathedFileName instead. The last ones cover files that
 * are refused rather than parsed.
 */
#include "foundation/ConfigFile.h"
#include "foundation/Message.h"
#include "foundation/RunState.h"
#include "foundation/Verdict.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The fixture itself never clears this list, while many tests compare its whole contents, so it
// has to be empty when a test starts.
std::vector<std::string> g_received;
// The initialiser runs before main, and so before the first test. It has to stay below g_received,
// because variables of one source file are constructed in the order they are written. The constant
// itself is not read, hence maybe_unused.
[[maybe_unused]] const bool kReceivedKept = KeepRunState(g_received);
void Record(void*, const char* text) { g_received.push_back(text); }

// A fresh directory standing in for HOME, removed after the test.
class ConfigFileTest : public testing::Test {
protected:
  void SetUp() override
  {
    // mkdtemp replaces the six X in place, so it needs a writable buffer, and pattern holds the
    // real directory name only after the call.
    std::string pattern = testing::TempDir() + "pravlin-config-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
    g_pfErrorFunc = Record;
  }
  void TearDown() override { fs::remove_all(m_dir); }

  // Writes the text byte for byte to a file under the directory and returns its path.
  std::string Write(const std::string& name, const std::string& text)
  {
    const fs::path path = m_dir / name;
    // Lets a name carry folders, as in "eins/a.txt" or "x.src/.pravlinrc". Folders that already
    // exist are no error.
    fs::create_directories(path.parent_path());
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before a caller opens the path. Writing a name again replaces the old contents.
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }

  // The fields of every line of the chapter, in order, until FetchLine gives false.
  static std::vector<std::vector<std::string>> Chapter(CConfigFile& config, const std::string& chapter)
  {
    std::vector<std::vector<std::string>> lines;
    // Lines of a chapter count from 1. The fields are copied because the next fetch refills
    // m_coFields. A line that yields no field also makes FetchLine return false, so the loop would
    // end there and leave out the lines after it.
    for (unsigned int n = 1; config.FetchLine(chapter, n, true); ++n) lines.push_back(config.m_coFields);
    return lines;
  }

  fs::path m_dir;
};

using Lines = std::vector<std::vector<std::string>>;

TEST_F(ConfigFileTest, OverlayChaptersReplaceWholeChapters)
{
  const std::string main = Write(".pravlinrc",
                                 "[Things]\n\"Eisen\", 5\n\"Holz\", 6\n\"Stein\", 60\n"
                                 "[Races]\n\"Mensch\", 1\n");
  Write(".pravlin-user-rc", "; eigene Werte\n[Options]\n\"x\"\n[things]\n\"Eisen\", 4\n\"Holz\", 5\n");
  CConfigFile config(main);
  EXPECT_EQ(config.m_sUserFileName, (m_dir / ".pravlin-user-rc").string());
  // The overlay's [things] matches despite its lower case and replaces the chapter as a whole: the
  // values are not merged, so "Stein", present only in the main file, is gone. Races still comes
  // from the main file, and Options exists only in the overlay.
  EXPECT_EQ(Chapter(config, "Things"), (Lines{{"\"Eisen\"", "4"}, {"\"Holz\"", "5"}}));
  EXPECT_EQ(Chapter(config, "Races"), (Lines{{"\"Mensch\"", "1"}}));
  EXPECT_EQ(Chapter(config, "Options"), (Lines{{"\"x\""}}));
  EXPECT_TRUE(g_received.empty());
}

TEST_F(ConfigFileTest, OverlayChapterEndsAtTheOverlaysNextHeader)
{
  const std::string main = Write("game.cfg", "[Ships]\n\"Boot\", 5\n[Terrains]\n\"Ebene\"\n");
  Write("game-user.cfg", "[Ships]\n\"Langboot\", 50\n[Terrains]\n\"Wald\"\n\"Berge\"\n");
  CConfigFile config(main);
  // One line and no more: reading the overlay chapter must not run on into its [Terrains], nor
  // return to the main file's [Ships].
  EXPECT_EQ(Chapter(config, "Ships"), (Lines{{"\"Langboot\"", "50"}}));
  EXPECT_EQ(Chapter(config, "Terrains"), (Lines{{"\"Wald\""}, {"\"Berge\""}}));
}

struct OverlayNameCase {
  const char* main;     // path of the main file under the directory
  const char* overlay;  // its overlay file, "" for none
  const char* decoy;    // what rewriting the whole path would find instead, "" for nothing
};

TEST_F(ConfigFileTest, OverlayNameComesFromTheBaseNameOnly)
{
  // Two endings lead to an overlay: "rc" becomes "-user-rc", and "-user" goes in front of ".cfg".
  // The decoys sit where the same replacement would lead if it hit a folder: "conf.src/plain.txt"
  // would turn into "conf.s-user-rc/plain.txt".
  const OverlayNameCase cases[] = {
      {".pravlinrc", ".pravlin-user-rc", ""},
      {"game.cfg", "game-user.cfg", ""},
      {"x.src/.pravlinrc", "x.src/.pravlin-user-rc", ""},
      {"conf.src/plain.txt", "", "conf.s-user-rc/plain.txt"},
      {"conf.cfg/plain", "", "conf-user.cfg/plain"},
      {"plain", "", ""},
  };
  for (const OverlayNameCase& c : cases) {
    SCOPED_TRACE(c.main);
    const std::string main = Write(c.main, "[Options]\n\"main\"\n");
    if (*c.overlay) Write(c.overlay, "[Options]\n\"overlay\"\n");
    if (*c.decoy) Write(c.decoy, "[Options]\n\"decoy\"\n");
    CConfigFile config(main);
    EXPECT_EQ(config.m_sUserFileName, *c.overlay ? (m_dir / c.overlay).string() : "");
    ASSERT_TRUE(config.FetchLine("Options", 1, true));
    EXPECT_EQ(config.GetString(0), *c.overlay ? "overlay" : "main");
  }
}

TEST_F(ConfigFileTest, TrimmingCommentsAndHeaders)
{
  const std::string main = Write("t.cfg",
                                 "\"vor\", 1\n"
                                 "[Things] ; Bemerkung\n"
                                 "\"falsch\", 2\n"
                                 "  [ things ]\t\n"
                                 "   \t; Kommentar\n"
                                 "\xC4\"Eisen\", 1\xE4\n"
                                 " \t \n"
                                 "\"Holz\", 2\n"
                                 "[Things]\n"
                                 "\"zweites Kapitel\", 3\n");
  // Physical line numbers of the lines that were kept: 5 holds only a comment and 7 only blanks,
  // so both are missing here. Messages depend on this mapping to name the right line.
  CConfigFile config(main);
  EXPECT_EQ(config.m_cnLineNos, (std::vector<int>{1, 2, 3, 4, 6, 8, 9, 10}));
  EXPECT_EQ(config.m_coLines[3], "[ things ]");
  // "[Things] ; Bemerkung" does not count as a header because of the text after the bracket, so
  // "falsch" stays outside. The chapter starts at "[ things ]", where blanks and case do not
  // matter, and ends at the second [Things], whose lines are never reached. The bytes 0xC4 and
  // 0xE4 around the Eisen line are trimmed like blanks.
  EXPECT_EQ(Chapter(config, "Things"), (Lines{{"\"Eisen\"", "1"}, {"\"Holz\"", "2"}}));
  // An index into m_coLines, counted from 0, not a physical line number: entry 3 is "[ things ]".
  EXPECT_EQ(config.m_nHeaderIndex, 3u);
  EXPECT_TRUE(g_received.empty());
}

TEST_F(ConfigFileTest, CrlfReadsAsLf)
{
  const std::string text = "[Things]\n\n\"Eisen\", 5\n; x\n\"Holz\", 1.\n[Races]\nSpiel=Eressea";
  std::string crlf;
  // The text has no line feed at its end, so the last line is also read without any terminator in
  // both variants.
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const std::string lfName = Write("lf.cfg", text);
  const std::string crlfName = Write("crlf.cfg", crlf);
  CConfigFile lf(lfName);
  CConfigFile dos(crlfName);
  EXPECT_EQ(dos.m_coLines, lf.m_coLines);
  EXPECT_EQ(dos.m_cnLineNos, lf.m_cnLineNos);
  EXPECT_EQ(Chapter(dos, "Things"), (Lines{{"\"Eisen\"", "5"}, {"\"Holz\""}}));
  EXPECT_EQ(Chapter(dos, "Races"), (Lines{{"Spiel=Eressea"}}));
  EXPECT_EQ(g_received, (std::vector<std::string>{crlfName + "(5) : FEHLER: Fehlerhaftes Zahlenformat (1.)!\n"}));
}

struct FieldCase {
  const char* line;
  std::vector<std::string> fields;
};

TEST_F(ConfigFileTest, FieldRules)
{
  // Quoted fields keep their quotes in m_coFields, which lets "5" as text differ from 5 as a
  // number. A comma inside quotes does not separate, and one at the end of the line adds no empty
  // field. A line that begins with a name and has a '=' before any quote stays one single field,
  // commas included.
  const FieldCase cases[] = {
      {"\"Eisen\" , 5,\"Barren\" ,  12.5", {"\"Eisen\"", "5", "\"Barren\"", "12.5"}},
      {"12, -3, +0.25, -.5, 007", {"12", "-3", "+0.25", "-.5", "007"}},
      {"\"a, b\" ,\t\"\"", {"\"a, b\"", "\"\""}},
      {"\"Eisen\", 5,", {"\"Eisen\"", "5"}},
      {"\"x\"\t,\t7 \t", {"\"x\"", "7"}},
      {"Spiel=Eressea", {"Spiel=Eressea"}},
      {"Name = \"a, b\"", {"Name = \"a, b\""}},
      {"x=\"y\" , 5", {"x=\"y\" , 5"}},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.line);
    CConfigFile config(Write("f.cfg", std::string("[F]\n") + c.line + "\n"));
    EXPECT_TRUE(config.FetchLine("F", 1, true));
    EXPECT_EQ(config.m_coFields, c.fields);
  }
  EXPECT_TRUE(g_received.empty());
}

TEST_F(ConfigFileTest, Getters)
{
  CConfigFile config(Write("g.cfg", "[G]\n\"Eisen\" , 5,\"Barren\" ,  12.5, \"\", -.5\n"));
  ASSERT_TRUE(config.FetchLine("G", 1, true));
  EXPECT_TRUE(config.IsString(0));
  EXPECT_FALSE(config.IsString(1));
  // Field 4 is an empty text and field 6 does not exist. GetString gives "" for both, so only
  // IsString tells them apart.
  EXPECT_TRUE(config.IsString(4));
  EXPECT_FALSE(config.IsString(6));
  EXPECT_EQ(config.GetString(0), "Eisen");
  EXPECT_EQ(config.GetString(1), "5");
  EXPECT_EQ(config.GetString(4), "");
  EXPECT_EQ(config.GetString(6), "");
  EXPECT_EQ(config.GetLong(1), 5);
  // GetLong drops the fraction of 12.5. Text and missing fields read as 0 without a message, so a
  // caller cannot tell them from a real 0.
  EXPECT_EQ(config.GetLong(3), 12);
  EXPECT_EQ(config.GetLong(0), 0);
  EXPECT_EQ(config.GetLong(6), 0);
  EXPECT_DOUBLE_EQ(config.GetReal(3), 12.5);
  EXPECT_DOUBLE_EQ(config.GetReal(5), -0.5);
  EXPECT_DOUBLE_EQ(config.GetReal(0), 0.0);
  EXPECT_DOUBLE_EQ(config.GetReal(6), 0.0);
}

struct SyntaxCase {
  const char* line;
  const char* message;  // after "<file>(4) : FEHLER: "
  // What FetchLine returns: true as soon as one field was read before the error. The fields up to
  // that point remain usable, the rest of the line is dropped.
  bool result;
  std::vector<std::string> fields;
};

TEST_F(ConfigFileTest, SyntaxErrorsNameFileAndPhysicalLine)
{
  // Offsets count from 0 within the line: in "a",,"b" the second comma is at 4. A number may start
  // with a point only after a sign, so -.5 is accepted and .5 is not. In Spiel "x"=1 the quote
  // comes before the '=', so the line is not taken whole as x="y" is.
  const SyntaxCase cases[] = {
      {"\"offen, 5", "Fehlendes schliessendes Anfuehrungszeichen!", false, {}},
      {"\"a\", \"offen", "Fehlendes schliessendes Anfuehrungszeichen!", true, {"\"a\""}},
      {"1..2", "Fehlerhaftes Zahlenformat (1..2)!", false, {}},
      {"1-2", "Fehlerhaftes Zahlenformat (1-2)!", false, {}},
      {"+", "Fehlerhaftes Zahlenformat (+)!", false, {}},
      {"-.5, 1.2.3", "Fehlerhaftes Zahlenformat (1.2.3)!", true, {"-.5"}},
      {"\"Eisen\", 1.", "Fehlerhaftes Zahlenformat (1.)!", true, {"\"Eisen\""}},
      {"\"a\",,\"b\"", "Unerwartetes Zeichen an Offset 4!", true, {"\"a\""}},
      {".5", "Unerwartetes Zeichen an Offset 0!", false, {}},
      {"5, x=1", "Unerwartetes Zeichen an Offset 3!", true, {"5"}},
      {"Spiel \"x\"=1", "Fehlendes oeffnendes Anfuehrungszeichen!", false, {}},
      {"Eisen, 5", "Fehlendes oeffnendes Anfuehrungszeichen!", false, {}},
      {"\"a\" \"b\"", "Fehlendes Komma zur Trennung der Eintraege!", true, {"\"a\""}},
      {"5 kg", "Fehlendes Komma zur Trennung der Eintraege!", true, {"5"}},
  };
  for (const SyntaxCase& c : cases) {
    SCOPED_TRACE(c.line);
    g_received.clear();
    const std::string name = Write("s.cfg", std::string("[S]\n; Kommentar\n\n") + c.line + "\n");
    CConfigFile config(name);
    EXPECT_EQ(config.FetchLine("S", 1, true), c.result);
    EXPECT_EQ(config.m_coFields, c.fields);
    EXPECT_EQ(g_received, (std::vector<std::string>{name + "(4) : FEHLER: " + c.message + "\n"}));
  }
}

TEST_F(ConfigFileTest, SyntaxErrorOfAnOverlayChapterNamesTheOverlayFile)
{
  const std::string main = Write(".pravlinrc", "[A]\n\"a\"\n[B]\n\n\"b\" \"c\"\n");
  const std::string user = Write(".pravlin-user-rc", "\n\n[A]\n; x\n\"a\",,\n");
  CConfigFile config(main);
  EXPECT_TRUE(config.FetchLine("A", 1, true));
  EXPECT_TRUE(config.FetchLine("B", 1, true));
  EXPECT_EQ(g_received, (std::vector<std::string>{
                            user + "(5) : FEHLER: Unerwartetes Zeichen an Offset 4!\n",
                            main + "(5) : FEHLER: Fehlendes Komma zur Trennung der Eintraege!\n"}));
}

TEST_F(ConfigFileTest, RepeatedFetchOfTheSameLineIsCached)
{
  CConfigFile config(Write("c.cfg", "[C]\n\"a\" \"b\"\n1..2\n"));
  EXPECT_TRUE(config.FetchLine("C", 1, true));
  EXPECT_TRUE(config.FetchLine("C", 1, true));
  EXPECT_EQ(config.m_coFields, (std::vector<std::string>{"\"a\""}));
  // A line that gave no field stays false, however often it is asked for.
  EXPECT_FALSE(config.FetchLine("C", 2, true));
  EXPECT_FALSE(config.FetchLine("C", 2, true));
  // Two faulty lines were each fetched twice, yet each was reported once: a repeated fetch must
  // not parse the line again.
  EXPECT_EQ(g_received.size(), 2u);
  // Line 0 is the header itself, never a line of the chapter.
  CConfigFile fresh(Write("c.cfg", "[C]\n\"a\"\n"));
  EXPECT_FALSE(fresh.FetchLine("", 0, true));
  EXPECT_TRUE(fresh.FetchLine("C", 1, true));
  EXPECT_FALSE(fresh.FetchLine("C", 2, true));
  EXPECT_FALSE(fresh.FetchLine("C", 0, true));
  EXPECT_TRUE(fresh.m_coFields.empty());
}

TEST_F(ConfigFileTest, MissingChapterIsReportedOncePerHeaderInARow)
{
  const std::string name = Write("m.cfg", "[Da]\n\"x\"\n");
  CConfigFile config(name);
  // A fetch that asks for no report stays silent and does not use up the report, so the next fetch
  // still gives the message.
  EXPECT_FALSE(config.FetchLine("Fehlt", 1, false));
  EXPECT_TRUE(g_received.empty());
  EXPECT_FALSE(config.FetchLine("Fehlt", 1, true));
  EXPECT_FALSE(config.FetchLine("Fehlt", 1, true));
  EXPECT_FALSE(config.FetchLine("Auch", 1, true));
  // With a script position set, the message is prefixed with that place. "Fehlt" is reported again
  // here because "Auch" was reported in between; only the same header in a row is suppressed.
  g_sSrcFile = "skript.txt";
  g_nSrcLine = 12;
  EXPECT_FALSE(config.FetchLine("Fehlt", 2, true));
  EXPECT_EQ(g_received, (std::vector<std::string>{
                            "FEHLER: Kapitel '[Fehlt]' in der Config-Datei '" + name + "' nicht gefunden!\n",
                            "FEHLER: Kapitel '[Auch]' in der Config-Datei '" + name + "' nicht gefunden!\n",
                            "skript.txt(12) : FEHLER: Kapitel '[Fehlt]' in der Config-Datei '" + name +
                                "' nicht gefunden!\n"}));
}

TEST_F(ConfigFileTest, MissingFileIsReportedOnceUntilAnotherFileIsReported)
{
  const std::string missing = (m_dir / "fehlt.cfg").string();
  const std::string other = (m_dir / "auch.cfg").string();
  const std::string access = "FEHLER: Auf die Datei '" + missing + "' kann nicht zugegriffen werden!\n";
  CConfigFile first(missing);
  CConfigFile again(missing);
  EXPECT_EQ(g_LastConfigFileName, missing);
  CConfigFile third(other);
  // Only the last reported name is remembered, in g_LastConfigFileName. The report on the other
  // file displaced it, so this name is reported a second time.
  CConfigFile fourth(missing);
  EXPECT_TRUE(first.m_coLines.empty());
  EXPECT_EQ(g_received, (std::vector<std::string>{
                            access, "FEHLER: Auf die Datei '" + other + "' kann nicht zugegriffen werden!\n",
                            access}));
  g_received.clear();
  // An object whose file could not be read remains usable: it has no lines, and a fetch fails like
  // one for any missing chapter.
  EXPECT_FALSE(first.FetchLine("Options", 1, true));
  EXPECT_EQ(g_received, (std::vector<std::string>{"FEHLER: Kapitel '[Options]' in der Config-Datei '" + missing +
                                                  "' nicht gefunden!\n"}));
}

TEST_F(ConfigFileTest, EmptyNameIsAnInternalError)
{
  CConfigFile config("");
  EXPECT_EQ(g_received,
            (std::vector<std::string>{"FEHLER: Interner Fehler beim Zugriff auf Konfigurations-Daten!\n"}));
  EXPECT_TRUE(g_LastConfigFileName.empty());
}

TEST_F(ConfigFileTest, LongLinesAreReadWhole)
{
  const std::string text(100000, 'x');
  const std::string digits(50000, '7');
  CConfigFile config(Write("l.cfg", "[L]\n\"" + text + "\", " + digits + "\n"));
  ASSERT_TRUE(config.FetchLine("L", 1, true));
  EXPECT_EQ(config.GetString(0), text);
  // Compared as text, since 50000 digits fit no integer type; the field keeps all its digits.
  EXPECT_EQ(config.GetString(1), digits);
}

TEST_F(ConfigFileTest, ConfigFileNameChangesOnlyToAReadableFile)
{
  const std::string name = Write(".pravlinrc", "");
  g_sConfigPathName = name;
  SetConfigFileName((m_dir / ".eresrc").string());
  EXPECT_EQ(GetConfigFileName(), name);
  // Creates the very path that was refused above, so the name now changes only because the file
  // has become readable.
  const std::string game = Write(".eresrc", "[Options]\n");
  SetConfigFileName(game);
  EXPECT_EQ(GetConfigFileName(), game);
}

TEST_F(ConfigFileTest, PathedFileNameSearchesTheChapterPath)
{
  const std::string dir = m_dir.string();
  // The entries are tried in order. "leer" exists but holds no file, "eins/" must not produce a
  // double slash, and a.txt lies in two folders so that the first must win. A name found nowhere,
  // like c.txt, comes back unchanged.
  g_sConfigPathName = Write(".pravlinrc", "[Path]\n\"" + dir + "/leer\"\n\"" + dir + "/eins/\"\n\"" + dir +
                                              "/zwei\"\n\"\"\n");
  Write("eins/a.txt", "");
  Write("zwei/a.txt", "");
  Write("zwei/b.txt", "");
  fs::create_directories(m_dir / "leer");
  EXPECT_EQ(PathedFileName("a.txt"), dir + "/eins/a.txt");
  EXPECT_EQ(PathedFileName("b.txt"), dir + "/zwei/b.txt");
  EXPECT_EQ(PathedFileName("c.txt"), "c.txt");
  EXPECT_TRUE(g_received.empty());
}

TEST_F(ConfigFileTest, PathedFileNameOfAReadableNameDoesNotReadTheConfiguration)
{
  // The relative name is found through the working directory, so that has to be the test's
  // directory first.
  fs::current_path(m_dir);
  Write("hier.txt", "");
  // Points to a missing file on purpose: any attempt to read the configuration would leave a
  // message in g_received.
  g_sConfigPathName = (m_dir / "fehlt").string();
  EXPECT_EQ(PathedFileName("hier.txt"), "hier.txt");
  EXPECT_TRUE(g_received.empty());
}

TEST_F(ConfigFileTest, ConfigurationWithoutPathIsReportedOnce)
{
  g_sConfigPathName = Write(".pravlinrc", "[Options]\n");
  EXPECT_EQ(PathedFileName("x.txt"), "x.txt");
  EXPECT_EQ(PathedFileName("y.txt"), "y.txt");
  // Two different names were looked up, but the missing [Path] is reported only once, and both
  // names came back as given.
  EXPECT_EQ(g_received, (std::vector<std::string>{"FEHLER: Kapitel '[Path]' in der Config-Datei '" +
                                                  g_sConfigPathName + "' nicht gefunden!\n"}));
}

}  // namespace

// A folder or a FIFO in the place of a configuration file, or of its
// overlay, is no missing file: the run would go on without its chapters. It
// is refused, once however many tables look it up, fails the run and is
// never opened, so that a FIFO without a writer does not hold the run.
TEST_F(ConfigFileTest, NoRegularFileIsRefused)
{
  fs::create_directory(m_dir / "ordner.cfg");
  const std::string fifo = (m_dir / "fifo.cfg").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string main = Write("spiel.cfg", "[L]\n\"haupt\"\n");
  // Here the main file is an ordinary one and only its overlay name is taken by a folder, so the
  // message must name the overlay.
  fs::create_directory(m_dir / "spiel-user.cfg");
  const std::pair<std::string, std::string> cases[] = {
      {(m_dir / "ordner.cfg").string(), "ein Verzeichnis, keine Datei"},
      {fifo, "eine Pipe, keine Datei"},
      {main, "ein Verzeichnis, keine Datei"},
  };
  for (const auto& [name, reason] : cases) {
    const std::string refused = name == main ? (m_dir / "spiel-user.cfg").string() : name;
    g_received.clear();
    for (int lookups = 0; lookups < 2; ++lookups) {
      // A new object for each lookup: that the message came only once cannot rest on a member of
      // the object.
      const CConfigFile config(name);
      EXPECT_TRUE(config.m_coUserLines.empty());
      EXPECT_EQ(config.m_sUserFileName, "");
    }
    EXPECT_EQ(g_received, (std::vector<std::string>{"FEHLER: Die Datei '" + refused +
                                                    "' konnte nicht gelesen werden: " + reason + "!\n"}));
    EXPECT_TRUE(RunFailed());
  }
  g_sConfigPathName = Write(".pravlinrc", "");
  // The pipe exists but is refused as a configuration name too, so the earlier name stays.
  SetConfigFileName(fifo);
  EXPECT_EQ(GetConfigFileName(), (m_dir / ".pravlinrc").string());
}

// A file that no value could hold is refused whole, at once by its size:
// none of its lines counts, not the short ones around a long one either.
TEST_F(ConfigFileTest, FileBeyondTheValueBoundIsRefused)
{
  // 17 << 20 is 17825792 bytes, 1 MB above the bound of 16777216 that the message names.
  const std::string name = Write("gross.cfg", "[L]\n\"" + std::string(17 << 20, 'x') + "\"\n\"klein\"\n");
  CConfigFile config(name);
  EXPECT_EQ(g_received, (std::vector<std::string>{"FEHLER: Die Datei '" + name +
                                                  "' konnte nicht gelesen werden: mehr als 16 MB!\n"}));
  EXPECT_TRUE(config.m_coLines.empty());
  EXPECT_TRUE(RunFailed());
}
