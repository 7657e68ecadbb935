// The program run end to end: the real binary on small reports.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/BuildTime.h"
#include "support/PasswordHint.h"
#include "support/RunBinary.h"
#include "support/TempDir.h"

namespace {

// Runs the built program on small reports and checks what a player gets from it: the exit status,
// the two output streams and the files left in the folder. Input comes from a TempDir that the
// test fills or from a stored data folder, and that folder is the working directory in which
// relative names are looked up. RunProgram starts the binary, mostly by way of RunWithConfig,
// which adds the configuration folder. Whole templates are compared with stored files after the
// build time is taken out, while other tests look for single lines. The parameterised suites run
// one test body over a table of cases.
const std::string kData = std::string(PRAVLIN_TEST_DATA) + "/driver";
const std::string kConfig = PRAVLIN_CONFIG_DIR;

/// A report of one faction with one unit of the given persons.
std::string Report(int faction, int round, int age, const std::string& game = "Eressea")
{
  // The faction's number stands here in decimal, but the tests expect it in base 36: 10 becomes a,
  // 11 b, 12 c, and 1234 = 34 * 36 + 10 becomes ya. No password is written, so a template starts
  // with empty quotes unless an option or the settings supply one. The text ends inside the block
  // of unit 7, so a caller can append a further EINHEIT block to the same region.
  return "VERSION 66\n\"" + game + "\";Spiel\n\"Hex\";Koordinaten\n36;Basis\n" + std::to_string(round) +
         ";Runde\n" + std::to_string(age) + ";Zeitalter\nPARTEI " + std::to_string(faction) +
         "\n\"Menschen\";Typ\n\"P\";Parteiname\n\"gray\";Magiegebiet\nREGION 0 0\n\"Ebene\";Terrain\nEINHEIT 7\n\"E\";Name\n" +
         std::to_string(faction) + ";Partei\n1;Anzahl\n\"Menschen\";Typ\n";
}

BinaryRun RunWithConfig(std::vector<std::string> arguments, const std::string& dir, const std::string& environment = "")
{
  // The list is a copy, so the caller's own stays as it was. The pair has to go in front: some
  // tests end with an option that lacks its values, such as a closing "-mr", and words added
  // behind it would be taken for them.
  arguments.insert(arguments.begin(), {"--cfgpath", kConfig});
  return RunProgram(arguments, dir, environment);
}

TEST(Driver, SmallReportWritesItsTemplateAndEndsWithStatusZero)
{
  const BinaryRun run = RunWithConfig({"-q", "small.cr"}, kData);
  EXPECT_EQ(run.m_nStatus, 0);
  // The template carries the time of the build, which differs from one binary to the next, so it
  // is taken out before the comparison with the stored text.
  EXPECT_EQ(WithoutBuildTime(run.m_sOut), Contents(kData + "/small.expected"));
  EXPECT_EQ(run.m_sErr, PasswordHint("ya"));  // quiet: only that the report names no password
}

// With UTF-8 output a byte-order mark begins a file and nothing else: the
// template's file of "-o", or standard output where it is a file still
// empty when the template starts; never standard error, also not under "-q".
TEST(Driver, Utf8MarkOnlyBeginsTheTemplatesFile)
{
  const std::string mark = "\xEF\xBB\xBF";
  // Counts the marks in the whole text and not just at its start, so that a second mark in front
  // of a later part is noticed too. The search goes on one byte after each hit.
  const auto marks = [&mark](const std::string& text) {
    int n = 0;
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1)) ++n;
    return n;
  };
  // The mark and the head line are tested as one string, so nothing may stand between them. rfind
  // with position 0 tries offset 0 alone, which makes it a test for "starts with" here and in the
  // tests below.
  const std::string start = mark + "ERESSEA ya \"\"\n";
  for (const bool quiet : {false, true}) {
    std::vector<std::string> arguments{"--cfgpath", kConfig, "--output-encoding", "utf-8", "small.cr"};
    // "-q" goes to the front so that the report stays the last word, which the "-o" part below
    // relies on.
    if (quiet) arguments.insert(arguments.begin(), "-q");
    const BinaryRun apart = RunProgram(arguments, kData);
    EXPECT_EQ(apart.m_nStatus, 0);
    EXPECT_EQ(apart.m_sOut.rfind(start, 0), 0u) << quiet;
    EXPECT_EQ(marks(apart.m_sOut), 1) << quiet;
    EXPECT_EQ(marks(apart.m_sErr), 0) << quiet;
    // "2>&1": the progress lines come first, so the file is no longer empty
    // when the template starts; under "-q" the template begins the file.
    const BinaryRun together = RunProgram(arguments, kData, "", true);
    EXPECT_EQ(marks(together.m_sOut), quiet ? 1 : 0) << quiet;
    EXPECT_EQ(together.m_sOut.rfind(start, 0) == 0, quiet);

    const TempDir dir;
    // The option and its value go in before the last word, the report. This run works in the
    // temporary folder, where small.cr does not exist, so the report's name is then replaced by
    // its full path. "zug.txt" stays relative and lands in that folder.
    arguments.insert(arguments.end() - 1, {"-o", "zug.txt"});
    arguments.back() = kData + "/small.cr";
    const BinaryRun file = RunProgram(arguments, dir.Path(""));
    EXPECT_EQ(file.m_nStatus, 0);
    EXPECT_EQ(Contents(dir.Path("zug.txt")).rfind(start, 0), 0u) << quiet;
    EXPECT_EQ(marks(Contents(dir.Path("zug.txt"))), 1) << quiet;
    EXPECT_EQ(marks(file.m_sOut) + marks(file.m_sErr), 0) << quiet;
  }
}

// A password given without a faction (-pw, a "Passwort=" line) goes into the
// player's template alone, the one "-p" names or the first report's; one
// given for a faction's number into that faction's alone: the player
// forwards an ally's template.
struct PasswordCase {
  // Becomes the last part of the test's name, so it has to be unique in the table and made of
  // letters, digits or underscores.
  const char* name;
  std::vector<std::string> options;
  /// The lines of the chapter "Options" in the player's own settings.
  const char* lines;
  /// The head lines the templates must hold, and those they must not.
  std::vector<std::string> heads;
  // Searched without a line end, unlike the heads: "ERESSEA b" rules out a template for b whatever
  // its password, and "alt" rules out that password anywhere in standard output.
  std::vector<std::string> absent;
};

// Adds nothing to the base class. It gives the table of cases a suite name to attach to.
class Passwords : public testing::TestWithParam<PasswordCase> {};

TEST_P(Passwords, GoOnlyToTheirFactionsTemplate)
{
  const PasswordCase& c = GetParam();
  const TempDir dir;
  // The program looks for the player's settings beside the configuration files. They are copied so
  // that the test can put its own .eressea-user-rc next to them without touching the shared
  // folder.
  for (const char* file : {".pravlinrc", ".eressearc"}) dir.Write(file, Contents(kConfig + "/" + file));
  dir.Write(".eressea-user-rc", std::string("[Options]\n") + c.lines);
  std::string ally = Report(12, 100, 1);
  // Both reports come from the same function and would each describe a unit 7, owned by b in one
  // and by c in the other. The ally's unit gets number 8 to keep them apart. The 9 is the length
  // of "EINHEIT 7".
  ally.replace(ally.find("EINHEIT 7"), 9, "EINHEIT 8");
  dir.Write("own.cr", Report(11, 100, 1));
  dir.Write("ally.cr", ally);
  std::vector<std::string> arguments{"--cfgpath", dir.Path(""), "-q"};
  // The case's options come before the reports, and own.cr before ally.cr: without "-p" the first
  // report's faction, 11 or b, counts as the player.
  arguments.insert(arguments.end(), c.options.begin(), c.options.end());
  arguments.insert(arguments.end(), {"own.cr", "ally.cr"});
  const BinaryRun run = RunProgram(arguments, dir.Path(""));
  EXPECT_EQ(run.m_nStatus, 0) << run.m_sErr;
  // The line end belongs to the search, so a head that carries more text after the password does
  // not pass.
  for (const std::string& head : c.heads) EXPECT_NE(run.m_sOut.find(head + "\n"), std::string::npos) << head;
  for (const std::string& head : c.absent) EXPECT_EQ(run.m_sOut.find(head), std::string::npos) << head;
}

INSTANTIATE_TEST_SUITE_P(
    Templates, Passwords,
    testing::Values(
        PasswordCase{"Option", {"-pw", "geheim"}, "", {"ERESSEA b \"geheim\"", "ERESSEA c \"\""}, {}},
        PasswordCase{"OptionsLine", {}, "Passwort=geheim\n", {"ERESSEA b \"geheim\"", "ERESSEA c \"\""}, {}},
        PasswordCase{"NamedPlayer", {"-p", "c", "-pw", "geheim"}, "Passwort=alt\n", {"ERESSEA c \"geheim\""},
                     {"ERESSEA b"}},
        PasswordCase{"AllysNumber", {}, "Passwortc=freund\n", {"ERESSEA b \"\"", "ERESSEA c \"freund\""}, {}},
        // The player's own number is closer than a line without one.
        PasswordCase{"NamedPlayersNumber", {"-p", "c"}, "Passwort=alt\nPasswortc=freund\n", {"ERESSEA c \"freund\""},
                     {"alt"}},
        // The player's second faction gets its password by number, beside -pw.
        PasswordCase{"EveryFormAtOnce",
                     {"-pw", "geheim"},
                     "Passwort=alt\nPasswortc=\"freund\"\n",
                     {"ERESSEA b \"geheim\"", "ERESSEA c \"freund\""},
                     {"alt"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Driver, BaseAndPreviousReportOfTwoTurns)
{
  // The older report is named first. The output is compared as a whole, so a change in how the two
  // reports are combined shows up even where no single line was expected to change.
  const BinaryRun run = RunWithConfig({"-q", "small99.cr", "small.cr"}, kData);
  EXPECT_EQ(run.m_nStatus, 0);
  EXPECT_EQ(WithoutBuildTime(run.m_sOut), Contents(kData + "/two-turns.expected"));
}

// Standard error sent into the file of the template ("2>&1"): each text
// stands where it was written, the filter's debug lines right before the
// unit lines they announce and the closing line feed after the template.
TEST(Driver, MessagesKeepTheirPlaceInTheTemplateOnOneFile)
{
  const TempDir dir;
  // The second unit is appended to the open region, so the filter has two unit lines to announce.
  // One unit alone could not show whether each debug line stands before its own unit.
  dir.Write("order.cr", Report(1234, 100, 1) + "EINHEIT 8\n\"F\";Name\n1234;Partei\n2;Anzahl\n\"Menschen\";Typ\n");
  dir.Write("order.mc", Contents(kData + "/order.mc"));
  // Both streams have to share one file here, since two separate files would say nothing about the
  // order of the writes. Text held back in a buffer of one stream would turn up in the wrong
  // place.
  const BinaryRun run =
      RunProgram({"--cfgpath", kConfig, "-q", "-d", "-i", "order.mc", "order.cr"}, dir.Path(""), "", true);
  EXPECT_EQ(run.m_nStatus, 0);
  // The stored text cannot know where the configuration folder lies on this machine, so
  // WithConfigDir adapts it before the comparison.
  EXPECT_EQ(WithoutBuildTime(run.m_sOut), WithConfigDir(Contents(kData + "/order.expected")));
}

TEST(Driver, TraceOfTheRunNamesEachFileAndFaction)
{
  // Runs without "-q", as the progress lines are what is tested. The same report is named twice to
  // get the second wording, "wieder Partei ya", for a faction that is already known.
  const BinaryRun run = RunWithConfig({"small.cr", "small.cr"}, kData);
  EXPECT_EQ(run.m_nStatus, 0);
  // The measured seconds change from run to run, so they are replaced by a fixed S. The long text
  // is searched for and not compared as a whole, because the banner is written to the same stream.
  const std::string trace = WithoutTimings(run.m_sErr);
  // The hint of the missing password starts a line of its own.
  EXPECT_NE(trace.find("lese 'small.cr'... (S sek.), Partei ya.\n"
                       "lese 'small.cr'... (S sek.), wieder Partei ya.\n"
                       "Aktuelle Runde: 100\n"
                       "Regions- und Einheitendatenbanken werden aufgebaut... (S sek.)\n"
                       "Einheiten, Befehle und Passwort der Partei ya aus 'small.cr' (Runde 100)\n"
                       "erzeuge Zugpravlin(n)...\n" +
                       PasswordHint("ya") + " [1 Inseln (S sek.)]\n(S sek.)\n"
                       "Zeit ueber alles (S sek.)\n\n"),
            std::string::npos)
      << trace;
  EXPECT_NE(trace.find("\nPravlin 1.7.4.1-5d14867 [Build 564],\n"), std::string::npos);
}

TEST(Driver, UnreadableReportIsReportedAndNoBaseReportEndsWithStatusOne)
{
  // "-q" silences the progress lines but not the errors. The unreadable file is reported by name
  // first, then the lack of a base report ends the run.
  const BinaryRun run = RunWithConfig({"-q", "missing.cr"}, kData);
  EXPECT_EQ(run.m_nStatus, 1);
  EXPECT_EQ(run.m_sOut, "");
  EXPECT_EQ(run.m_sErr, "Fehler beim Einlesen! 'missing.cr' gibt es nicht: No such file or directory.\n"
                        "FEHLER: Kein Pravlintauglicher Basisreport gefunden!\n\n");
}

TEST(Driver, FactionChoiceIsReadInTheFactionBase)
{
  const BinaryRun chosen = RunWithConfig({"-q", "-p", "ya", "small.cr"}, kData);
  EXPECT_EQ(chosen.m_nStatus, 0);
  EXPECT_EQ(chosen.m_sOut.rfind("ERESSEA ya \"\"\n", 0), 0u);

  // yb is 34 * 36 + 11 = 1235, one more than the faction of small.cr. A choice that matches no
  // faction is an error with status 1, and the program does not fall back on the faction that the
  // report does hold.
  const BinaryRun other = RunWithConfig({"-q", "-p", "yb", "small.cr"}, kData);
  EXPECT_EQ(other.m_nStatus, 1);
  EXPECT_EQ(other.m_sOut, "");
  EXPECT_EQ(other.m_sErr,
            "FEHLER: Konnte keine Befehle fuer Partei 'yb' finden, habe nichts ausgefuehrt.\n"
            "Es trat 1 Fehler auf!\n\n");
}

// A file that ends inside its faction's block, before "Anzahl Personen", was
// cut there: the run says so before it says that it found nothing to write.
TEST(Driver, ReportWithoutOwnFactionWritesNothingAndFails)
{
  const TempDir dir;
  dir.Write("a.cr", "VERSION 66\n\"Eressea\";Spiel\n5;Runde\n1;Zeitalter\nPARTEI 10\n\"P\";Parteiname\n");
  const BinaryRun run = RunWithConfig({"-q", "a.cr"}, dir.Path(""));
  EXPECT_EQ(run.m_nStatus, 1);
  EXPECT_EQ(run.m_sOut, "");
  // Both errors enter the closing count, which therefore has the plural form "Es traten 2 Fehler
  // auf". A single error gives "Es trat 1 Fehler auf".
  EXPECT_EQ(run.m_sErr, "FEHLER: 'a.cr' ist abgeschnitten (die Datei endet im Block ihrer Partei, vor 'Anzahl "
                        "Personen')! Keine Datei des Laufs wird ersetzt.\n"
                        "FEHLER: Konnte keine Befehle finden, habe nichts ausgefuehrt.\nEs traten 2 Fehler auf!\n\n");
}

// One turn and the file name expected for it. The age is part of the case because the same round
// gives another name in another age: round 200 ends in 01-5-2 in age 2 and in 01-05-2 in age 3.
struct PatternCase {
  int m_nRound;
  int m_nAge;
  const char* m_pcName;
};

class DriverPattern : public testing::TestWithParam<PatternCase> {};

TEST_P(DriverPattern, PlaceholdersNameTheTemplateFile)
{
  const TempDir dir;
  dir.Write("a.cr", Report(1234, GetParam().m_nRound, GetParam().m_nAge));
  // Uses each placeholder once, with a dash between them, so the parts of the expected name stand
  // in the same order. For 1234 "@p" gives the decimal number and "@P" the base 36 form ya.
  const BinaryRun run = RunWithConfig({"-q", "-o", "z-@p-@P-@r-@j-@m-@w.txt", "a.cr"}, dir.Path(""));
  EXPECT_EQ(run.m_nStatus, 0) << run.m_sErr;
  EXPECT_EQ(run.m_sOut, PasswordHint("ya"));  // "-o" sends the messages to standard output
  const std::string file = dir.Path(GetParam().m_pcName);
  ASSERT_TRUE(std::filesystem::exists(file)) << GetParam().m_pcName;
  EXPECT_EQ(Contents(file).rfind("ERESSEA ya \"\"\n", 0), 0u);
}

// In the first age twelve rounds make up a year. Round 96 closes year 8 with month 12, and for
// round 100 the 99 rounds before it are 8 * 12 + 3, which gives year 9 and month 4. In the second
// age the month is written without a leading zero.
INSTANTIATE_TEST_SUITE_P(Calendars, DriverPattern,
                         testing::Values(PatternCase{96, 1, "z-1234-ya-96-08-12-1.txt"},
                                         PatternCase{100, 1, "z-1234-ya-100-09-04-1.txt"},
                                         PatternCase{184, 2, "z-1234-ya-184-01-9-1.txt"},
                                         PatternCase{200, 2, "z-1234-ya-200-01-5-2.txt"},
                                         PatternCase{200, 3, "z-1234-ya-200-01-05-2.txt"}));

TEST(Driver, OptionFileNamedRightAfterMinusOIsThePattern)
{
  const TempDir dir;
  dir.Write("a.cr", Report(10, 5, 1));
  // Elsewhere a word that starts with "@" names a file of options, as "@opts" does further below.
  // Directly after "-o" it has to be taken as the pattern instead, so faction 10 gets the file
  // 10.zug.
  EXPECT_EQ(RunWithConfig({"-q", "-o", "@p.zug", "a.cr"}, dir.Path("")).m_nStatus, 0);
  EXPECT_TRUE(std::filesystem::exists(dir.Path("10.zug")));
}

// A report's name, the value given to "-ox" and the template's name that must come of them. The
// three cases show that the dot before the extension may be left out, and that ".CR" is recognised
// in capitals while the rest of the name keeps its case.
struct ExtensionCase {
  const char* m_pcReport;
  const char* m_pcExtension;
  const char* m_pcTemplate;
};

class DriverExtension : public testing::TestWithParam<ExtensionCase> {};

TEST_P(DriverExtension, ExtensionReplacesCr)
{
  const TempDir dir;
  dir.Write(GetParam().m_pcReport, Report(10, 5, 1));
  const BinaryRun run = RunWithConfig({"-q", "-ox", GetParam().m_pcExtension, GetParam().m_pcReport}, dir.Path(""));
  EXPECT_EQ(run.m_nStatus, 0) << run.m_sOut;
  EXPECT_EQ(Contents(dir.Path(GetParam().m_pcTemplate)).rfind("ERESSEA a \"\"\n", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(Names, DriverExtension,
                         testing::Values(ExtensionCase{"a.cr", "zug", "a.zug"}, ExtensionCase{"a.cr", ".zug", "a.zug"},
                                         ExtensionCase{"A.CR", "zug", "A.zug"}));

TEST(Driver, ExtensionOfAReportNotNamedCrIsAnError)
{
  const TempDir dir;
  dir.Write("a.txt", Report(10, 5, 1));
  const BinaryRun run = RunWithConfig({"-q", "-ox", "zug", "a.txt"}, dir.Path(""));
  EXPECT_EQ(run.m_nStatus, 1);
  // With "-ox" the error text goes to standard output, as it does with "-o", while the closing
  // count stays on standard error. The two streams are therefore checked apart.
  EXPECT_EQ(run.m_sOut, "FEHLER: Der Name des CRs 'a.txt' endet nicht auf '.cr', keine Datei fuer '-ox'!\n\n");
  EXPECT_EQ(run.m_sErr, "Es trat 1 Fehler auf!\n\n");
}

TEST(Driver, ExistingTemplateFileIsKeptUnlessForced)
{
  const TempDir dir;
  dir.Write("a.cr", Report(10, 5, 1));
  dir.Write("a.zug", "alt\n");
  // The first run has no "-f" and must leave the file as it was. The second differs by that option
  // alone, so the change in the result comes from it.
  const BinaryRun kept = RunWithConfig({"-q", "-ox", "zug", "a.cr"}, dir.Path(""));
  EXPECT_EQ(kept.m_nStatus, 1);
  EXPECT_NE(kept.m_sOut.find("FEHLER: Datei 'a.zug' existiert bereits!\n"), std::string::npos);
  EXPECT_EQ(Contents(dir.Path("a.zug")), "alt\n");

  EXPECT_EQ(RunWithConfig({"-q", "-f", "-ox", "zug", "a.cr"}, dir.Path("")).m_nStatus, 0);
  EXPECT_EQ(Contents(dir.Path("a.zug")).rfind("ERESSEA a \"\"\n", 0), 0u);
}

TEST(Driver, TwoFactionsOneMissingTemplateFailsTheRun)
{
  const TempDir dir;
  dir.Write("a.cr", Report(10, 5, 1));
  dir.Write("b.cr", Report(11, 5, 1));
  // Only the second faction's file is in the way. The first one's template could be written, which
  // makes the next check meaningful: a file put in place as soon as its own template is done would
  // already be there when b fails.
  dir.Write("b.zug", "alt\n");
  const BinaryRun run = RunWithConfig({"-q", "-ox", "zug", "a.cr", "b.cr"}, dir.Path(""));
  EXPECT_EQ(run.m_nStatus, 1);
  // A failed run replaces no file: the other faction gets none either.
  EXPECT_FALSE(std::filesystem::exists(dir.Path("a.zug")));
  EXPECT_EQ(Contents(dir.Path("b.zug")), "alt\n");
}

TEST(Driver, OutputFileThatIsAReportOfTheRunIsRefused)
{
  const TempDir dir;
  const std::string report = Report(10, 5, 1);
  dir.Write("a.cr", report);
  // "./a.cr" and "a.cr" are different texts for one file, so comparing the names as given would
  // not notice the clash. The run with "-e" below does the same with the full path.
  const BinaryRun pattern = RunWithConfig({"-q", "-o", "./a.cr", "a.cr"}, dir.Path(""));
  EXPECT_EQ(pattern.m_nStatus, 1);
  EXPECT_NE(pattern.m_sOut.find("FEHLER: Die Datei './a.cr' ist einer der CRs dieses Laufs"), std::string::npos);
  const BinaryRun errors = RunWithConfig({"-q", "-e", dir.Path("a.cr"), "a.cr"}, dir.Path(""));
  EXPECT_EQ(errors.m_nStatus, 1);
  EXPECT_EQ(Contents(dir.Path("a.cr")), report);
}

TEST(Driver, ErrorDebugAndTraceFiles)
{
  const TempDir dir;
  dir.Write("a.cr", Report(10, 5, 1));
  // The report belongs to faction 10, which is a, so "-p b" fails the run on purpose and puts an
  // error into the first file. "-q" is left out because the banner and the trace are expected in
  // the files.
  const BinaryRun run = RunWithConfig({"-e", "err.txt", "-do", "dbg.txt", "-to", "tr.txt", "-p", "b", "a.cr"}, dir.Path(""));
  EXPECT_EQ(run.m_nStatus, 1);
  EXPECT_EQ(run.m_sOut, "");
  const std::string errors = Contents(dir.Path("err.txt"));
  EXPECT_EQ(errors.rfind("\nPravlin 1.7.4.1-5d14867 [Build 564],\n", 0), 0u) << errors;
  EXPECT_NE(errors.find("FEHLER: Konnte keine Befehle fuer Partei 'b' finden, habe nichts ausgefuehrt.\n"),
            std::string::npos);
  EXPECT_EQ(Contents(dir.Path("dbg.txt")), "");
  const std::string trace = Contents(dir.Path("tr.txt"));
  EXPECT_NE(trace.find("Aktuelle Runde: 5\n"), std::string::npos);
  // The closing count goes with the trace and not with the error text, so it is looked for in
  // tr.txt.
  EXPECT_NE(trace.find("Es trat 1 Fehler auf!\n"), std::string::npos);
}

TEST(Driver, SummaryCountsErrorsAndWarnings)
{
  const TempDir dir;
  dir.Write("a.txt", Report(10, 5, 1));
  // The game is spelled with a small e here. That makes it differ from the "Eressea" of a.txt and
  // brings the one warning, which alone leaves the status at 0.
  dir.Write("b.txt", Report(11, 5, 1, "eressea"));  // compared with case
  const BinaryRun warning = RunWithConfig({"-q", "a.txt", "b.txt"}, dir.Path(""));
  EXPECT_EQ(warning.m_nStatus, 0);
  EXPECT_NE(warning.m_sErr.find("Warnung: Wiederspruechliche Spielangaben in den CRs!\n"), std::string::npos);
  EXPECT_NE(warning.m_sErr.find("Es traten 1 Warnungen auf!\n"), std::string::npos);

  // Names that do not end in ".cr" are a simple way to get one error for each faction. The same
  // report given twice is still one faction, hence one error, while the run with b.txt below has
  // two factions and two errors.
  const BinaryRun errors = RunWithConfig({"-q", "-ox", "zug", "a.txt", "a.txt"}, dir.Path(""));
  EXPECT_EQ(errors.m_sErr, "Es trat 1 Fehler auf!\n\n");

  const BinaryRun both = RunWithConfig({"-q", "-ox", "zug", "a.txt", "b.txt"}, dir.Path(""));
  EXPECT_EQ(both.m_nStatus, 1);
  EXPECT_NE(both.m_sErr.find("Es traten 2 Fehler und 1 Warnungen auf!\n"), std::string::npos) << both.m_sErr;
}

TEST(Driver, UsageTextByteForByte)
{
  // No report is named, so the program prints its usage text and ends with status 0. Under "-q" a
  // single line feed is left of the banner on standard error.
  const BinaryRun run = RunProgram({"-q"}, kData);
  EXPECT_EQ(run.m_nStatus, 0);
  EXPECT_EQ(run.m_sOut, Contents(kData + "/usage.expected"));
  EXPECT_EQ(run.m_sErr, "\n");
}

TEST(Driver, BannerOnStandardErrorUnlessQuiet)
{
  const BinaryRun run = RunProgram({}, kData);
  EXPECT_EQ(run.m_nStatus, 0);
  EXPECT_EQ(run.m_sErr, "\nPravlin 1.7.4.1-5d14867 [Build 564],\n"
                        "Befehlsvorlagen und Meta-Skripte fuer Eressea-Reports\n\n\n");
}

TEST(Driver, VersionTextEndsTheRunBeforeAnyReport)
{
  // The report does not exist. Status 0 and the lack of an error message show that the run ended
  // before it was looked for.
  const BinaryRun run = RunProgram({"-v", "missing.cr"}, kData);
  EXPECT_EQ(run.m_nStatus, 0);
  EXPECT_EQ(run.m_sOut, "");
  EXPECT_EQ(run.m_sErr, "\nPravlin 1.7.4.1-5d14867,\nBefehlsvorlagen und Meta-Skripte fuer Eressea-Reports\n");
}

TEST(Driver, UnknownOptionEndsTheRun)
{
  const BinaryRun run = RunProgram({"-q", "-zz", "small.cr"}, kData);
  EXPECT_EQ(run.m_nStatus, 1);
  EXPECT_EQ(run.m_sOut, "");
  // The report named after the option is readable, yet no template follows. A wrong option ends
  // the run at once, and the closing count of errors is not printed either.
  EXPECT_EQ(run.m_sErr, "FEHLER: Unbekannte Option '-zz'!\n\n");
}

TEST(Driver, EnvironmentWordsComeFirstAndThePasswordIsHidden)
{
  // "-q" is passed in the environment string, not in the argument list.
  const BinaryRun run = RunWithConfig({"-pw", "geheim", "small.cr"}, kData, "-q");
  EXPECT_EQ(run.m_nStatus, 0);
  EXPECT_NE(run.m_sOut.find("ERESSEA ya \"geheim\"\n"), std::string::npos);
  // The words of the environment stand before those of the command line. The password appears in
  // the template's head, where the server needs it, but as *** in the line that repeats the call.
  // That line also leaves out the "--cfgpath" pair which RunWithConfig put in front.
  EXPECT_NE(run.m_sOut.find(" ; Aufruf: -q -pw *** small.cr\n"), std::string::npos) << run.m_sOut;
}

TEST(Driver, MoveOptionBetweenReportsNeedsTwoValues)
{
  // One value and no value at all have separate messages, so the option is tried at the end of the
  // list with both.
  const BinaryRun one = RunWithConfig({"-q", "small.cr", "-mr", "1"}, kData);
  EXPECT_EQ(one.m_nStatus, 1);
  EXPECT_EQ(one.m_sErr, "FEHLER: Nur ein Koordinatenoffset fuer die Option '-mr'!\n\n");
  const BinaryRun none = RunWithConfig({"-q", "small.cr", "-mr"}, kData);
  EXPECT_EQ(none.m_sErr, "FEHLER: Keine Koordinatenoffsets fuer die Option '-mr'!\n\n");
}

// The template takes the earlier file's place whole: through a link, with
// the earlier file's permissions, and no other file is left beside it.
TEST(Driver, TemplateFileReplacesTheEarlierOneWhole)
{
  const TempDir dir;
  dir.Write("a.cr", Report(10, 5, 1));
  dir.Write("zug.txt", "alt\n");
  std::filesystem::permissions(dir.Path("zug.txt"), std::filesystem::perms(0640));
  // The link's target is given relative to its own folder. The program has to write through it: a
  // plain rename onto link.txt would replace the link itself and leave zug.txt with its old text.
  std::filesystem::create_symlink("zug.txt", dir.Path("link.txt"));
  EXPECT_EQ(RunWithConfig({"-q", "-o", "link.txt", "a.cr"}, dir.Path("")).m_nStatus, 0);
  EXPECT_TRUE(std::filesystem::is_symlink(dir.Path("link.txt")));
  EXPECT_EQ(Contents(dir.Path("zug.txt")).rfind("ERESSEA a \"\"\n", 0), 0u);
  EXPECT_EQ(std::filesystem::status(dir.Path("zug.txt")).permissions(), std::filesystem::perms(0640));
  // Lists the folder after the run, so that a helper file left over from the replacement would
  // show up as an extra name.
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path(""))) names.insert(entry.path().filename());
  EXPECT_EQ(names, (std::set<std::string>{"a.cr", "link.txt", "zug.txt"}));
}

// A pattern without "@p": the templates follow one another in one file.
TEST(Driver, OneFileForEveryFactionHoldsAllTemplates)
{
  const TempDir dir;
  dir.Write("a.cr", Report(10, 5, 1));
  dir.Write("b.cr", Report(11, 5, 1));
  EXPECT_EQ(RunWithConfig({"-q", "-o", "zug.txt", "a.cr", "b.cr"}, dir.Path("")).m_nStatus, 0);
  const std::string text = Contents(dir.Path("zug.txt"));
  EXPECT_EQ(text.rfind("ERESSEA a \"\"\n", 0), 0u);
  // Ties the end of the first template to the head of the second. The run has no "-f", so the file
  // that the first faction began must not count as an existing one for the next.
  EXPECT_NE(text.find("\n NAECHSTER\n\nERESSEA b \"\"\n"), std::string::npos);
}

TEST(Driver, FailedWriteOfTheTemplateFailsTheRun)
{
  // /dev/full can be opened, but writes to it fail as on a full disk. The error therefore appears
  // only when the text is really written out, and it still has to reach the exit status.
  const BinaryRun run = RunWithConfig({"-q", "-o", "/dev/full", "small.cr"}, kData);
  EXPECT_EQ(run.m_nStatus, 1);
  EXPECT_EQ(run.m_sOut, PasswordHint("ya") +
                            "FEHLER: Datei '/dev/full' konnte nicht vollstaendig geschrieben werden: No space left on "
                            "device!\n\n");
}

// Each faction tries the file again and gets its own error; no template
// goes to standard error instead.
TEST(Driver, UnopenableTemplateFileCostsEveryFactionItsTemplate)
{
  const TempDir dir;
  dir.Write("a.cr", Report(10, 5, 1));
  dir.Write("b.cr", Report(11, 5, 1));
  const BinaryRun run = RunWithConfig({"-q", "-o", "fehlt/zug.txt", "a.cr", "b.cr"}, dir.Path(""));
  EXPECT_EQ(run.m_nStatus, 1);
  const std::string error =
      "FEHLER: Datei 'fehlt/zug.txt' konnte nicht fuer die Ausgabe geoeffnet werden: No such file or directory!\n\n";
  // One error for each of the two factions and one for the failed run make the three that standard
  // error counts.
  EXPECT_EQ(run.m_sOut, error + error +
                            "FEHLER: Der Lauf ist fehlgeschlagen, keine Datei wurde ersetzt. Nicht ersetzt wurden: "
                            "'fehlt/zug.txt'.\n\n");
  EXPECT_EQ(run.m_sErr, "Es traten 3 Fehler auf!\n\n");
}

TEST(Driver, MoveOptionBetweenReportsIsReadWide)
{
  // 4294967297 is 2^32 + 1. Cut down to 32 bits it would become 1 and pass as a valid offset, so
  // the range has to be checked on the wider number.
  const BinaryRun run = RunWithConfig({"-q", "small.cr", "-mr", "4294967297", "0", "small99.cr"}, kData);
  EXPECT_EQ(run.m_nStatus, 1);
  EXPECT_EQ(run.m_sErr, "FEHLER: Wert fuer die Option '-mr' ausserhalb von -2147483648 bis 2147483647!\n\n");
}

struct ReadFileCase {
  std::vector<std::string> m_csOptions;
  /// The output file as the options name it.
  const char* m_pcTarget;
  /// The file the run reads and must leave as it was.
  const char* m_pcFile;
  // The German words for the kind of file, with their article, as they stand in the middle of the
  // refusal.
  const char* m_pcKind;
};

class DriverReadFile : public testing::TestWithParam<ReadFileCase> {};

// A script that includes another, an option file, a rule file and the
// configuration beside the report: none of them is written over.
TEST_P(DriverReadFile, IsRefusedAsOutputFile)
{
  const TempDir dir;
  dir.Write("a.cr", Report(10, 5, 1));
  dir.Write("s.mc", "#include inc.mc\n");
  dir.Write("inc.mc", "#proc OnInit\n{\n}\n");
  dir.Write("opts", "-q\n");
  dir.Write("rules.txt", "name = 'x'\n");
  // Gives the script a second name. For this case the refusal names link.mc, as the user wrote it,
  // while the file that must stay unchanged is s.mc.
  std::filesystem::create_symlink("s.mc", dir.Path("link.mc"));
  for (const char* config : {".pravlinrc", ".eressearc"}) {
    std::filesystem::copy_file(kConfig + "/" + config, dir.Path(config));
  }
  const std::string file = dir.Path(GetParam().m_pcFile);
  const std::string before = Contents(file);
  std::vector<std::string> arguments{"--cfgpath", dir.Path(""), "-q"};
  arguments.insert(arguments.end(), GetParam().m_csOptions.begin(), GetParam().m_csOptions.end());
  arguments.push_back("a.cr");
  const BinaryRun run = RunProgram(arguments, dir.Path(""));
  EXPECT_EQ(run.m_nStatus, 1);
  const std::string refusal = std::string("FEHLER: Die Datei '") + GetParam().m_pcTarget + "' ist " +
                              GetParam().m_pcKind + " dieses Laufs und wird nicht ueberschrieben!\n";
  // Where the refusal appears depends on the options, since "-o" moves the messages to standard
  // output. Both streams are joined so that one check serves the whole table.
  EXPECT_NE((run.m_sOut + run.m_sErr).find(refusal), std::string::npos) << run.m_sOut << run.m_sErr;
  EXPECT_EQ(Contents(file), before);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DriverReadFile,
    testing::Values(ReadFileCase{{"-i", "s.mc", "-o", "s.mc"}, "s.mc", "s.mc", "eine Skriptdatei"},
                    ReadFileCase{{"-i", "s.mc", "-e", "s.mc"}, "s.mc", "s.mc", "eine Skriptdatei"},
                    ReadFileCase{{"-i", "s.mc", "-o", "inc.mc"}, "inc.mc", "inc.mc", "eine Skriptdatei"},
                    ReadFileCase{{"-i", "s.mc", "-o", "link.mc"}, "link.mc", "s.mc", "eine Skriptdatei"},
                    ReadFileCase{{"@opts", "-o", "opts"}, "opts", "opts", "eine Steuerdatei"},
                    ReadFileCase{{"-xn", "rules.txt", "-do", "rules.txt"}, "rules.txt", "rules.txt",
                                 "die Namensregeldatei"},
                    ReadFileCase{{"-o", ".pravlinrc"}, ".pravlinrc", ".pravlinrc", "eine Konfigurationsdatei"},
                    ReadFileCase{{"-o", ".eressearc"}, ".eressearc", ".eressearc", "eine Konfigurationsdatei"},
                    ReadFileCase{{"-to", ".eressearc", "-cfg", "eressea"}, ".eressearc", ".eressearc",
                                 "eine Konfigurationsdatei"}));

// Without "--output-encoding" the template is written as the first report
// read is; the option still chooses.
struct EncodingCase {
  const char* name;
  std::vector<std::string> arguments;
  /// The unit's order "KÄMPFE FLIEHE" of 1234-bLa.cr as the template holds it.
  const char* order;
};

class TemplateEncoding : public testing::TestWithParam<EncodingCase> {};

TEST_P(TemplateEncoding, IsThePlayersReportsUnlessTheOptionNamesOne)
{
  const BinaryRun run = RunWithConfig(GetParam().arguments, PRAVLIN_REPORTS_DIR);
  EXPECT_EQ(run.m_nStatus, 0) << run.m_sErr;
  // The order is compared as bytes, with its indent and line end, so text in the wrong encoding is
  // not found.
  EXPECT_NE(run.m_sOut.find(std::string("\n    ") + GetParam().order + "\n"), std::string::npos) << run.m_sOut;
}

// The same order in both encodings: the letter Ä is the two bytes C3 84 in UTF-8 and the single
// byte C4 in Latin-1. The M that follows is no hexadecimal digit, so it ends the escape.
constexpr const char* kUtf8Order = "K\xC3\x84MPFE FLIEHE";
constexpr const char* kLatin1Order = "K\xC4MPFE FLIEHE";
const std::string kLatin1Report = "latin1-and-merge/tc001_550-bsp.cr";

INSTANTIATE_TEST_SUITE_P(
    Reports, TemplateEncoding,
    testing::Values(EncodingCase{"Utf8Report", {"-q", "1234-bLa.cr"}, kUtf8Order},
                    EncodingCase{"Utf8ReportFirst", {"-q", "1234-bLa.cr", kLatin1Report}, kUtf8Order},
                    // An ally's Latin-1 report named first leaves the player's template in UTF-8.
                    EncodingCase{"Latin1ReportFirst", {"-q", "-p", "bLa", kLatin1Report, "1234-bLa.cr"}, kUtf8Order},
                    EncodingCase{"OptionNamesLatin1", {"-q", "--output-encoding", "iso-8859-1", "1234-bLa.cr"},
                                 kLatin1Order},
                    EncodingCase{"OptionNamesUtf8",
                                 {"-q", "-p", "bLa", "--output-encoding", "utf-8", kLatin1Report, "1234-bLa.cr"},
                                 kUtf8Order}),
    [](const auto& info) { return std::string(info.param.name); });

// Whole templates without the option: a Latin-1 report's in Latin-1 (the
// umlauts of the table's prices and roads), a UTF-8 report's in UTF-8 with
// its byte-order mark ("kämpft nicht").
TEST(Driver, TemplatesOfALatin1AndAUtf8ReportInTheirEncodings)
{
  const std::string dir = std::string(PRAVLIN_REPORTS_DIR) + "/latin1-and-merge";
  const BinaryRun latin1 = RunWithConfig({"-q", "-klp", "tc001_550-bsp.cr"}, dir);
  EXPECT_EQ(latin1.m_nStatus, 0);
  // Compared byte for byte, so the stored file has to stay in Latin-1. Saving it in another
  // encoding would break the test.
  EXPECT_EQ(WithoutBuildTime(latin1.m_sOut), Contents(kData + "/latin1-klp.expected"));
  const BinaryRun utf8 = RunWithConfig({"-q", "-klp", "tc009_125_Eiskappe.cr"}, dir);
  EXPECT_EQ(utf8.m_nStatus, 0);
  EXPECT_EQ(WithoutBuildTime(utf8.m_sOut), Contents(kData + "/utf8-klp.expected"));
}

}  // namespace
