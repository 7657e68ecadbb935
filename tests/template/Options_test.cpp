// The option words: where they come from, what each sets, what it refuses.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/ConfigFile.h"
#include "foundation/Flags.h"
#include "foundation/Message.h"
#include "foundation/Value.h"
#include "report/Message.h"
#include "report/Region.h"
#include "report/Report.h"
#include "script/Debugger.h"
#include "script/MetaCommand.h"
#include "support/MessageRecorder.h"
#include "support/TempDir.h"
#include "template/Options.h"

namespace {

/// Carries out the words as the option loop does.
COptionsEnd Read(COptions& options, std::vector<std::string> words)
{
  // The recorder goes in before ReadOptions, because the tests below take the refusals from
  // g_recordedMessages.
  g_pfErrorFunc = RecordMessage;
  // The words skip GatherOptionWords, so neither the environment nor an "@" file has a part in
  // tests that call this helper.
  options.m_csWords = std::move(words);
  return ReadOptions(options);
}

// One row of the switch table: an option and the complete set of flags that must be in force after
// "-nrzv" and that option.
struct SwitchCase {
  const char* m_pcOption;
  // Empty for an option that leaves no flag behind; "-f", "-fr" and "-wait" set variables of their
  // own, which ValuesGoToTheirSettings checks.
  CFlagSet m_cnFlags;
};

class OptionSwitch : public testing::TestWithParam<SwitchCase> {};

// The whole set is compared, so a flag too many fails just as a missing one does. The row
// {"-nrzv", {}} gives the starting point: after that word alone no flag is left. "-st" must
// therefore end at {1}, while "-t" must end at {2, 38}, having put 38 back.
TEST_P(OptionSwitch, AddsItsFlags)
{
  COptions options;
  EXPECT_EQ(Read(options, {"-nrzv", GetParam().m_pcOption, "a.cr"}), COptionsEnd::Run);
  EXPECT_EQ(g_coFlags, GetParam().m_cnFlags);
}

// After "-nrzv", so that flag 38 shows whether the option adds it again.
INSTANTIATE_TEST_SUITE_P(
    Table, OptionSwitch,
    testing::Values(SwitchCase{"-st", {1}}, SwitchCase{"-t", {2, 38}},
                    SwitchCase{"-td", {2, 23, 38}}, SwitchCase{"-g", {3, 38}}, SwitchCase{"-n", {5}},
                    SwitchCase{"-pm", {6}}, SwitchCase{"-l", {7}}, SwitchCase{"-si", {9}}, SwitchCase{"-hb", {10}},
                    SwitchCase{"-pb", {11}}, SwitchCase{"-sp", {15}}, SwitchCase{"-m", {18}},
                    SwitchCase{"-uq", {21}}, SwitchCase{"-up", {24}},
                    SwitchCase{"-b", {26, 38}}, SwitchCase{"-ws", {28}}, SwitchCase{"-d", {29}},
                    SwitchCase{"-pi", {30}}, SwitchCase{"-rc", {31}}, SwitchCase{"-sk", {34}},
                    SwitchCase{"-more", {36}}, SwitchCase{"-wall", {39}}, SwitchCase{"-nv", {41}},
                    SwitchCase{"--pedantic", {42}}, SwitchCase{"-ts", {43}}, SwitchCase{"--version2", {44}},
                    SwitchCase{"--fullregs", {45}}, SwitchCase{"-wfirst", {46}}, SwitchCase{"-fd", {47}},
                    SwitchCase{"--fullcom", {49}}, SwitchCase{"--strip-duplicate-descr", {51}},
                    SwitchCase{"--restricted", {52}}, SwitchCase{"--no-battle-messages", {53}},
                    SwitchCase{"-nrzv", {}}, SwitchCase{"-f", {}}, SwitchCase{"-fr", {}}, SwitchCase{"-wait", {}}));

// Switches and options with a value are mixed in one call, so an option that took one word too
// many or too few would shift the rest and spoil the flags or the stored values.
TEST(Options, SwitchesAndValuesOfTheLaterOptionsAreStored)
{
  COptions options;
  // One map CR: "--mapr" names it and adds flag 48.
  EXPECT_EQ(Read(options, {"-kl", "-klp", "-cr", "-et", "--limit-runtime", "0x10", "--mapr", "r.cr", "-sb", "-u",
                           "-uv", "-un", "-us", "-gr", "Wache.*", "a.cr"}),
            COptionsEnd::Run);
  // 38 is expected here because no "-nrzv" is among the words.
  EXPECT_EQ(g_coFlags, (CFlagSet{0, 4, 14, 16, 17, 19, 20, 22, 25, 32, 38, 48}));
  EXPECT_EQ(options.m_sGroup, "Wache.*");
  // The prefix decides the base: "0x10" is read as hexadecimal, hence 16.
  EXPECT_EQ(g_nLimitRuntime, 16);
  EXPECT_EQ(options.m_sMapFile, "r.cr");
}

// Gives many options with a value in one call and checks that each value reaches its own variable,
// be it a member of COptions, a global or a static member of another class.
TEST(Options, ValuesGoToTheirSettings)
{
  COptions options;
  EXPECT_EQ(Read(options, {"-w", "60", "-cl", "16", "-mi", "10", "-p", "ya", "-pw", "geheim",
                           "-o", "x@p", "-ox", "zug", "-i", "a.mc", "-i", "b.mc", "-fd", "-fr", "-wait", "-f",
                           "-mr", "3", "-4", "-cfg", "spiel", "--output-encoding", "utf-8", "a.cr"}),
            COptionsEnd::Run);
  EXPECT_EQ(g_nLineSize, 60);
  // No "-wc" is given, so the command line width follows "-w". CommandLineWidthKeepsItsOwnValue
  // covers the call with both.
  EXPECT_EQ(g_nCommandLineSize, 60);
  EXPECT_EQ(g_nContainerLimit, 16);
  EXPECT_EQ(g_nMinPasses, 10);
  EXPECT_EQ(options.m_sFaction, "ya");
  EXPECT_EQ(CReport::m_sDefaultPassword, "geheim");
  EXPECT_EQ(options.m_sPattern, "x@p");
  EXPECT_EQ(options.m_sExtension, "zug");
  // "-i" may be repeated: the names add up in the order given, where a second one does not replace
  // the first.
  EXPECT_EQ(options.m_csScripts, (std::vector<std::string>{"a.mc", "b.mc"}));
  EXPECT_TRUE(CMetaCommand::m_bForceDeclare);
  EXPECT_TRUE(CMessage::m_bForceRender);
  EXPECT_TRUE(g_bWait);
  EXPECT_TRUE(options.m_bForce);
  EXPECT_EQ(CRegion::m_nMoveX, 3);
  // "-mr" takes two words, and the second is a value even though "-4" starts like an option.
  EXPECT_EQ(CRegion::m_nMoveY, -4);
  EXPECT_EQ(g_sSpiel, "spiel");
  // An index into m_csWords, counted from 0: the 29 words from "-w" to "utf-8" take 0 to 28, so
  // "a.cr" is 29. Adding or removing a word in the call above changes this number.
  EXPECT_EQ(options.m_nFirstCR, 29u);
  // 11 is the length of " utf-8 a.cr" with its leading blank. Only the end of the text is
  // compared; were the text shorter than that, the subtraction would wrap and substr would throw.
  EXPECT_EQ(g_sCmdOptions.substr(g_sCmdOptions.size() - 11), " utf-8 a.cr");
}

// "-wc" stands first on purpose: if "-w" always set both widths, the later 80 would overwrite the
// 45.
TEST(Options, CommandLineWidthKeepsItsOwnValue)
{
  COptions options;
  EXPECT_EQ(Read(options, {"-wc", "45", "-w", "80", "a.cr"}), COptionsEnd::Run);
  EXPECT_EQ(g_nCommandLineSize, 45);
  EXPECT_EQ(g_nLineSize, 80);
}

// One call with the verdict on it; the words are the complete list, including the CR file where
// the case needs one.
struct CheckCase {
  std::vector<std::string> m_csWords;
  // True asks only that the end is not Failed.
  bool m_bPasses;
  // Holds the message with one newline; the test appends the second that the recorded text ends
  // with. It is not looked at where m_bPasses is true.
  const char* m_pcMessage;
};

// Used by two tables. The numbers in "Wide" are picked so that cutting them to 32 bits would give
// a permitted value: 4294967297 would become 1, which "-mi" takes, 4294967336 would become 40 for
// "-w", and both 4294967312 and -4294967280 would become 16 for "-cl". Such a row fails if a value
// is narrowed before its range is checked.
class OptionCheck : public testing::TestWithParam<CheckCase> {};

TEST_P(OptionCheck, ValueIsValidated)
{
  COptions options;
  std::vector<std::string> words = GetParam().m_csWords;
  const COptionsEnd end = Read(options, words);
  EXPECT_EQ(end == COptionsEnd::Failed, !GetParam().m_bPasses);
  if (!GetParam().m_bPasses) {
    // An ASSERT, since back() on an empty vector is undefined; it leaves the test before the next
    // line.
    ASSERT_FALSE(g_recordedMessages.empty());
    // Only the last message counts, so earlier ones do not disturb the case.
    EXPECT_EQ(g_recordedMessages.back(), std::string(GetParam().m_pcMessage) + "\n");
  }
}

// Limits are tested from both sides, such as 39 and 40 for "-w" or 10 and 11 for "-mi". A word
// that is no number behaves like 0: "x" passes for "-mi", whose range starts at 0, while "breit"
// is too small for "-w". For "-p" a leading blank is accepted and a trailing one refused. The rows
// without a CR file end where a value is due, and each option has its own wording for that.
INSTANTIATE_TEST_SUITE_P(
    Limits, OptionCheck,
    testing::Values(
        CheckCase{{"-w", "39", "a.cr"}, false, "FEHLER: Zeilenlaenge darf nicht kleiner als 40 sein!\n"},
        CheckCase{{"-w", "40", "a.cr"}, true, ""},
        CheckCase{{"-w", "breit", "a.cr"}, false, "FEHLER: Zeilenlaenge darf nicht kleiner als 40 sein!\n"},
        CheckCase{{"-wc", "39", "a.cr"}, false, "FEHLER: Zeilenlaenge darf nicht kleiner als 40 sein!\n"},
        CheckCase{{"-cl", "15", "a.cr"}, false, "FEHLER: Behaelterlimit darf nicht kleiner als 16 sein!\n"},
        CheckCase{{"-cl", "16", "a.cr"}, true, ""},
        CheckCase{{"-mi", "10", "a.cr"}, true, ""}, CheckCase{{"-mi", "x", "a.cr"}, true, ""},
        CheckCase{{"-mi", "11", "a.cr"}, false, "FEHLER: Falscher Wert fuer die Anzahl der Durchlaeufe (0-10)!\n"},
        CheckCase{{"-mi", "-1", "a.cr"}, false, "FEHLER: Falscher Wert fuer die Anzahl der Durchlaeufe (0-10)!\n"},
        CheckCase{{"--rseed", "0x10", "a.cr"}, true, ""},
        CheckCase{{"--output-encoding", "klingonisch", "a.cr"}, false,
                  "FEHLER: Encoding 'klingonisch' wird nicht unterstuetzt!\n"},
        CheckCase{{"-zz", "a.cr"}, false, "FEHLER: Unbekannte Option '-zz'!\n"},
        CheckCase{{"-p", "1bii", "a.cr"}, true, ""}, CheckCase{{"-p", " -1bii", "a.cr"}, true, ""},
        CheckCase{{"-p", "1bii!", "a.cr"}, false, "FEHLER: '1bii!' ist keine Parteinummer fuer die Option '-p'!\n"},
        CheckCase{{"-p", "1bii;rm", "a.cr"}, false,
                  "FEHLER: '1bii;rm' ist keine Parteinummer fuer die Option '-p'!\n"},
        CheckCase{{"-p", "1bii ", "a.cr"}, false, "FEHLER: '1bii ' ist keine Parteinummer fuer die Option '-p'!\n"},
        CheckCase{{"-p", "", "a.cr"}, false, "FEHLER: '' ist keine Parteinummer fuer die Option '-p'!\n"},
        CheckCase{{"-p", "-", "a.cr"}, false, "FEHLER: '-' ist keine Parteinummer fuer die Option '-p'!\n"},
        // A word that looks like an option is named before any option is carried out.
        CheckCase{{"-w", "39", "--foo", "a.cr"}, false, "FEHLER: Unbekannte Option '--foo'!\n"},
        CheckCase{{"-w"}, false, "FEHLER: Keine Zeilenlaenge fuer die Option '-w'!\n"},
        CheckCase{{"-wc"}, false, "FEHLER: Keine Zeilenlaenge fuer die Option '-wc'!\n"},
        CheckCase{{"-cl"}, false, "FEHLER: Keine Groessenangabe fuer die Option '-cl'!\n"},
        CheckCase{{"-mi"}, false, "FEHLER: Anzahl der Durchlaeufe fehlt fuer die Option '-mi'!\n"},
        CheckCase{{"--limit-runtime"}, false, "FEHLER: Keine Zeit fuer die Option '--limit-runtime'!\n"},
        CheckCase{{"--rseed"}, false, "FEHLER: Kein Initialisierungswert fuer die Option '--rseed'!\n"},
        CheckCase{{"-p"}, false, "FEHLER: Keine Parteinummer fuer die Option '-p'!\n"},
        CheckCase{{"-gr"}, false, "FEHLER: Kein Gruppenname fuer die Option '-gr'!\n"},
        CheckCase{{"-pw"}, false, "FEHLER: Kein Passwort fuer die Option '-pw'!\n"},
        CheckCase{{"-o"}, false, "FEHLER: Kein Dateiname fuer die Ausgabe mit Option '-o'!\n"},
        CheckCase{{"-ox"}, false, "FEHLER: Keine Dateierweiterung fuer die Ausgabe mit Option '-ox'!\n"},
        CheckCase{{"-map"}, false, "FEHLER: Kein Dateiname fuer die Option '-map'!\n"},
        CheckCase{{"--mapr"}, false, "FEHLER: Kein Dateiname fuer die Option '--mapr'!\n"},
        CheckCase{{"-i"}, false, "FEHLER: Kein Dateiname fuer Import!\n"},
        CheckCase{{"-xn"}, false, "FEHLER: Kein Dateiname fuer den Namensregeln!\n"},
        CheckCase{{"-e"}, false, "FEHLER: Kein Dateiname fuer die Fehlerausgabe mit Option '-e'!\n"},
        CheckCase{{"-do"}, false, "FEHLER: Kein Dateiname fuer die Debugausgabe mit Option '-do'!\n"},
        CheckCase{{"-to"}, false, "FEHLER: Kein Dateiname fuer die Traceausgabe mit Option '-to'!\n"},
        CheckCase{{"--output-encoding"}, false, "FEHLER: Kein Encoding fuer die Option '--output-encoding'!\n"},
        CheckCase{{"-cfg"}, false, "FEHLER: Kein Spielname fuer die Option '-cfg'!\n"},
        CheckCase{{"-mr"}, false, "FEHLER: Keine Koordinatenoffsets fuer die Option '-mr'!\n"},
        CheckCase{{"-mr", "1"}, false, "FEHLER: Nur ein Koordinatenoffset fuer die Option '-mr'!\n"},
        CheckCase{{"-insel"}, false, "FEHLER: Kein Dateiname fuer den Inseltest!\n"}));

// Read wide: a number beyond an int is refused, never wrapped into range.
INSTANTIATE_TEST_SUITE_P(
    Wide, OptionCheck,
    testing::Values(
        CheckCase{{"-mi", "4294967297", "a.cr"}, false, "FEHLER: Falscher Wert fuer die Anzahl der Durchlaeufe (0-10)!\n"},
        CheckCase{{"-w", "4294967336", "a.cr"}, false, "FEHLER: Zeilenlaenge darf nicht groesser als 2147483647 sein!\n"},
        CheckCase{{"-w", "99999999999999999999999", "a.cr"}, false,
                  "FEHLER: Zeilenlaenge darf nicht groesser als 2147483647 sein!\n"},
        CheckCase{{"-w", "2147483647", "a.cr"}, true, ""},
        CheckCase{{"-wc", "4294967336", "a.cr"}, false,
                  "FEHLER: Zeilenlaenge darf nicht groesser als 2147483647 sein!\n"},
        CheckCase{{"-cl", "4294967312", "a.cr"}, false,
                  "FEHLER: Behaelterlimit darf nicht groesser als 2147483647 sein!\n"},
        CheckCase{{"-cl", "-4294967280", "a.cr"}, false, "FEHLER: Behaelterlimit darf nicht kleiner als 16 sein!\n"},
        CheckCase{{"--limit-runtime", "0x100000000", "a.cr"}, false,
                  "FEHLER: Wert fuer die Option '--limit-runtime' ausserhalb von -2147483648 bis 2147483647!\n"},
        CheckCase{{"--rseed", "-4294967297", "a.cr"}, false,
                  "FEHLER: Wert fuer die Option '--rseed' ausserhalb von -2147483648 bis 2147483647!\n"},
        CheckCase{{"-mr", "1", "4294967297", "a.cr"}, false,
                  "FEHLER: Wert fuer die Option '-mr' ausserhalb von -2147483648 bis 2147483647!\n"}));

// "-to" sends the trace to a file in the temporary directory, where the seed line is then looked
// up.
TEST(Options, RandomSeedIsReadWithItsBase)
{
  const TempDir dir;
  COptions options;
  EXPECT_EQ(Read(options, {"-to", dir.Path("trace"), "--rseed", "0x10", "a.cr"}), COptionsEnd::Run);
  // The trace repeats the seed as it was written, "0x10" and not 16.
  EXPECT_NE(Contents(dir.Path("trace")).find("Random used, seed: 0x10\n"), std::string::npos);
}

// The order of the words is the rule here: the environment first, then the arguments, with the
// words of an option file standing exactly where its "@" word stood.
TEST(Options, EnvironmentWordsComeFirstAndOptionFilesAreSplicedIn)
{
  const TempDir dir;
  // Two blanks, a tab and CRLF line ends must all act as separators, leaving neither empty words
  // nor a stray "\r" on "-n" or "-b".
  const std::string file = dir.Write("opts", "-u  -n\r\n\t-b\r\n");
  // The variable outlives this test within the process, so each test that calls GatherOptionWords
  // sets or unsets it first.
  setenv("VIREZIVOZEZIRO", "-k\t-t", 1);
  const std::string at = "@" + file;
  // After "-o" a word with "@" is a file name and stays as it is, whereas after "-ox" it is still
  // replaced by the file's words. argv holds a pointer into the string "at", which must live as
  // long as the array.
  const char* argv[] = {"pravlin", at.c_str(), "-o", "@p.zug", "-ox", at.c_str(), "a.cr"};
  COptions options;
  // The count includes the program name, which does not become an option word.
  GatherOptionWords(options, 7, argv);
  EXPECT_EQ(options.m_csWords, (std::vector<std::string>{"-k", "-t", "-u", "-n", "-b", "-o", "@p.zug", "-ox", "-u",
                                                         "-n", "-b", "a.cr"}));
}

// Gathering drops the word and goes on; the error is kept in the options until ReadOptions reports
// it, and the run is not ended by it.
TEST(Options, MissingOptionFileIsReportedAndSkipped)
{
  // Set by hand, as this test calls ReadOptions without the Read helper.
  g_pfErrorFunc = RecordMessage;
  unsetenv("VIREZIVOZEZIRO");
  const char* argv[] = {"pravlin", "@/nonexistent/opts", "a.cr"};
  COptions options;
  GatherOptionWords(options, 3, argv);
  EXPECT_EQ(options.m_csWords, (std::vector<std::string>{"a.cr"}));
  // Said once the message channels are made.
  EXPECT_EQ(ReadOptions(options), COptionsEnd::Run);
  // The literal is split after \xF6 because a hex escape takes every hex digit that follows, and
  // the "ff" of "ffnet" would be swallowed. The byte is the o umlaut in ISO 8859-1. The reason at
  // the end is the system's own error text.
  EXPECT_EQ(g_recordedMessages.back(),
            "FEHLER: Steuerdatei-Datei '/nonexistent/opts' konnte nicht ge\xF6" "ffnet werden: No such file or directory!\n\n");
}

// g_sCmdOptions shows the words as gathered, so "-n" from the environment comes before "-t", and
// the program name is left out.
TEST(Options, CommandLineWordsAfterAufrufWithTheEnvironmentFirst)
{
  setenv("VIREZIVOZEZIRO", "-n", 1);
  const char* argv[] = {"pravlin", "-t", "a.cr"};
  COptions options;
  GatherOptionWords(options, 3, argv);
  EXPECT_EQ(ReadOptions(options), COptionsEnd::Run);
  EXPECT_EQ(g_sCmdOptions, "Aufruf: -n -t a.cr");
}

TEST(Options, ConfigurationDirectoryWithOrWithoutSlash)
{
  unsetenv("VIREZIVOZEZIRO");
  const char* argv[] = {"pravlin", "--cfgpath", "/etc/spiel/", "a.cr"};
  COptions options;
  GatherOptionWords(options, 4, argv);
  // GatherOptionWords takes out "--cfgpath" together with its value, so ReadOptions does not meet
  // them among the words.
  EXPECT_EQ(options.m_csWords, (std::vector<std::string>{"a.cr"}));
  BuildConfigPath(options);
  EXPECT_EQ(g_sConfigPathName, "/etc/spiel/.pravlinrc");
  // The same directory without its final slash must give the same path: the slash is added only
  // where it is missing.
  options.m_sCfgPath = "/etc/spiel";
  BuildConfigPath(options);
  EXPECT_EQ(g_sConfigPathName, "/etc/spiel/.pravlinrc");
  // "-cfg" makes ReadOptions build the path anew. The directory is still the one in options, as
  // Read replaces only the words; the file name changes from ".pravlinrc" to ".eressearc".
  Read(options, {"-cfg", "eressea", "a.cr"});
  EXPECT_EQ(g_sConfigPathName, "/etc/spiel/.eressearc");
}

// With m_sCfgPath left empty, the directory comes from HOME, and a slash is put between it and the
// file name.
TEST(Options, ConfigurationInTheHomeDirectory)
{
  setenv("HOME", "/home/spieler", 1);
  COptions options;
  BuildConfigPath(options);
  EXPECT_EQ(g_sConfigPathName, "/home/spieler/.pravlinrc");
}

// Usage is decided by the missing CR file, yet the options before it are still carried out, as
// flag 21 from "-uq" shows.
TEST(Options, OptionsWithoutReportShowTheUsage)
{
  COptions options;
  EXPECT_EQ(Read(options, {"-q", "-uq"}), COptionsEnd::Usage);
  EXPECT_TRUE(HasFlag(21));
}

// An option after the first CR ends the run before any option is carried
// out; an option word as the value of one stays a value.
TEST(Options, AnOptionAfterTheFirstCREndsTheRun)
{
  COptions options;
  EXPECT_EQ(Read(options, {"-p", "-q", "a.cr", "-v"}), COptionsEnd::Failed);
  // "-p" stands before the offending "-v" but has stored nothing, which shows that the order of
  // the words is checked before the first option takes effect.
  EXPECT_TRUE(options.m_sFaction.empty());
  // The whole list is compared: exactly one message, with nothing left over from before.
  EXPECT_EQ(g_recordedMessages, (std::vector<std::string>{"FEHLER: Die Option '-v' steht nach der CR-Datei 'a.cr'! "
                                                          "Optionen stehen vor den CR-Dateien; eine Datei dieses "
                                                          "Namens ist './-v'.\n\n"}));
  // The same words without "-v", in fresh options: "-q" is now stored as the faction, so it was
  // the position of "-v" that ended the first run and not the look of "-q".
  COptions value;
  EXPECT_EQ(Read(value, {"-p", "-q", "a.cr"}), COptionsEnd::Run);
  EXPECT_EQ(value.m_sFaction, "-q");
}

}  // namespace
