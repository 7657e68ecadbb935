// Scripts run by the program itself: what their commands put into the
// template, and the limits of time, memory and stack that end them.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/RegExp.h"
#include "support/BuildTime.h"
#include "support/PasswordHint.h"
#include "support/RunBinary.h"
#include "support/TempDir.h"

namespace {

const std::string kHooks = std::string(PRAVLIN_TEST_DATA) + "/template/hooks";
const std::string kDemo = std::string(PRAVLIN_REPORTS_DIR) + "/1000-demo.cr";
const std::string kLimits = std::string(PRAVLIN_TEST_DATA) + "/template/limits";
/// The reports of these runs give no password: the player's template is
/// written with the hint, after the messages of reading.
const std::string kHint = PasswordHint("ya");

TEST(MetaScript, SortedArraysGoBelowTheTemplate)
{
  const BinaryRun plain = RunProgram({"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", kDemo}, kHooks);
  const BinaryRun sorted = RunProgram({"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "-i", "sortiert.mc", kDemo}, kHooks);
  ASSERT_EQ(plain.m_nStatus, 0);
  EXPECT_EQ(sorted.m_nStatus, 0);
  EXPECT_EQ(sorted.m_sErr, plain.m_sErr);  // no message of the script
  // The template without the script, with the script on the command line
  // and its lines after the last region.
  std::string expected = WithoutBuildTime(plain.m_sOut);
  const std::string call = " ; Aufruf: -q " + kDemo + "\n";
  ASSERT_NE(expected.find(call), std::string::npos);
  expected.replace(expected.find(call), call.size(), " ; Aufruf: -q -i sortiert.mc " + kDemo + "\n");
  ASSERT_EQ(expected.substr(expected.size() - 12), " NAECHSTER\n\n");
  expected +=
      " ; 3\n"
      " ; 12\n"
      " ; Axt\n"
      " ; Bogen\n"
      " ; Schwert\n"
      "\n"
      " ; 40\n"
      " ; 7\n"
      " ; 7\n"
      " ; -2\n";
  EXPECT_EQ(WithoutBuildTime(sorted.m_sOut), expected);
}

// The limit is wall time, so on a loaded machine the run may stop later; the
// processor time it spent is bounded all the same.
TEST(MetaScript, RunTimeLimitEndsAnEndlessHook)
{
  const BinaryRun run = RunProgram({"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "--limit-runtime", "1", "-i", "endlos.mc",
                                    std::string(PRAVLIN_TEST_DATA) + "/driver/small.cr"},
                                   kHooks);
  EXPECT_LT(run.m_dCpuSeconds, 30);
  EXPECT_EQ(run.m_nStatus, 1);
  // The check counts whole seconds: a limit of 1 ends after 2 or more. The
  // message names the statement where the run stopped.
  ASSERT_EQ(run.m_sErr.substr(0, kHint.size()), kHint);
  EXPECT_TRUE(CRegExp::Match(
      run.m_sErr.substr(kHint.size()),
      "^FEHLER: Abbruch durch zu lange Skriptlaufzeit nach ([2-9]|[1-9][0-9]+) Sekunden in endlos\\.mc\\(4\\)!\n"))
      << run.m_sErr;
}

// Loading grows with the script's size, however deep its expressions nest:
// a procedure that is never called, nesting "$(", "[" and an object's index
// 100,000 and 200,000 deep, loads and is checked within the run-time limit
// (one second at 100,000). Twice the nesting costs about twice the processor
// time (a walk per level cost four times, a quarter of a minute at
// 100,000); a ratio holds in every build, however slow its code. Both
// depths lie past the one that first needs the larger stack, whose
// setting up is a cost of its own and no growth.
TEST(MetaScript, DeeplyNestedExpressionsLoadInTimeOfTheirSize)
{
  const TempDir dir;
  const auto loadSeconds = [&dir](int depth, const char* limit) {
    const auto nested = [depth](const std::string& open, const std::string& inner, const std::string& close) {
      std::string text;
      for (int i = 0; i < depth; ++i) text += open;
      text += inner;
      for (int i = 0; i < depth; ++i) text += close;
      return text;
    };
    dir.Write("tief.mc", "#proc Nie\n{\n  $x=" + nested("$(", "1", ")") + "\n  $y=$a" + nested("[$b", "", "]") +
                             "\n  $z=unit" + nested("[unit", ".Silber", "]") + "\n}\n");
    const BinaryRun run = RunProgram({"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "--limit-runtime", limit, "-i", "tief.mc",
                                      std::string(PRAVLIN_TEST_DATA) + "/driver/small.cr"},
                                     dir.Path(""));
    EXPECT_EQ(run.m_nStatus, 0) << depth << ": " << run.m_sErr;
    return run.m_dCpuSeconds;
  };
  const double half = loadSeconds(100000, "1");
  const double whole = loadSeconds(200000, "5");
  EXPECT_LT(whole, 3 * half + 0.5) << half << " s at 100,000";
}

// In a unit's hook the message names the unit too.
TEST(MetaScript, RunTimeLimitNamesTheUnitWhoseHookRan)
{
  const TempDir dir;
  dir.Write("einheit.mc", "#proc OnUnit\n{\n  #while 1 { }\n}\n");
  const BinaryRun run = RunProgram({"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "--limit-runtime", "1", "-i", "einheit.mc",
                                    std::string(PRAVLIN_TEST_DATA) + "/driver/small.cr"},
                                   dir.Path(""));
  EXPECT_EQ(run.m_nStatus, 1);
  EXPECT_TRUE(CRegExp::Match(run.m_sErr, "Sekunden in einheit\\.mc\\(3\\), Einheit 2s!\n")) << run.m_sErr;
}

// A command that the scripts start runs no longer than the run-time limit:
// when the scripts wait for its output, close it or end while it runs, the
// limit ends it and the run, with status 1 and the template file as it was.
TEST(MetaScript, RunTimeLimitEndsACommandTheScriptsStarted)
{
  const char* const scripts[] = {
      "#proc OnInit\n{\n  $h=system('sleep 30')\n  $z=readline($h)\n}\n",
      "#proc OnInit\n{\n  $h=system('sleep 30')\n  $z=close($h)\n}\n",
      "#proc OnInit\n{\n  $h=system('sleep 30')\n}\n",
  };
  for (const char* script : scripts) {
    const TempDir dir;
    dir.Write("kind.mc", script);
    dir.Write("zug.txt", "alt\n");
    const BinaryRun run = RunProgram({"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "--limit-runtime", "1", "-i", "kind.mc",
                                      "-o", "zug.txt", std::string(PRAVLIN_TEST_DATA) + "/driver/small.cr"},
                                     dir.Path(""));
    EXPECT_EQ(run.m_nStatus, 1) << script;
    // After the scripts the place is their last statement.
    EXPECT_TRUE(CRegExp::Match(run.m_sOut, "FEHLER: Abbruch durch zu lange Skriptlaufzeit nach [0-9]+ Sekunden in "
                                           "kind\\.mc\\([34]\\)(, Einheit [0-9a-z]+)?!\n"))
        << script << run.m_sOut;
    EXPECT_EQ(Contents(dir.Path("zug.txt")), "alt\n") << script;
  }
}

// A text of a megabyte with as many matches changed as the last statement:
// the change is done at once, within a run-time limit, and the run with it.
TEST(MetaScript, AChangeOfAMillionMatchesIsDoneWithinTheLimit)
{
  const TempDir dir;
  dir.Write("aendern.mc",
            "#proc OnInit\n{\n  $s='x'\n  $i=0\n  #while $i<20 { $s=$s+$s : $i=$i+1 }\n"
            "  $t=change($s,'x','y')\n  #message length($t)\n  $t=change($s,'x','')\n}\n");
  const BinaryRun run = RunProgram({"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "--limit-runtime", "60", "-i",
                                    "aendern.mc", std::string(PRAVLIN_TEST_DATA) + "/driver/small.cr"},
                                   dir.Path(""));
  EXPECT_EQ(run.m_nStatus, 0) << run.m_sErr;
  EXPECT_NE(run.m_sOut.find("; 1048576\n"), std::string::npos) << run.m_sOut.substr(0, 2000);
}

// A message that quotes a script line shows the typographic quotes the
// player wrote where the messages' encoding holds them, '?' where not.
TEST(MetaScript, MessagesShowTheScriptsOwnCharacters)
{
  const TempDir dir;
  dir.Write("zitat.mc", "#proc OnInit\n{\n  #message \u2019Hallo\u2019\n}\n");
  const std::string report = std::string(PRAVLIN_TEST_DATA) + "/driver/small.cr";
  const std::string message = "zitat.mc(3) : FEHLER: Ausdruck ungueltig '";
  const BinaryRun utf8 =
      RunProgram({"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "--output-encoding", "utf-8", "-i", "zitat.mc", report},
                 dir.Path(""));
  EXPECT_NE(utf8.m_sErr.find(message + "\u2019Hallo\u2019': Syntaktischer Fehler."), std::string::npos) << utf8.m_sErr;
  const BinaryRun latin1 = RunProgram({"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "-i", "zitat.mc", report}, dir.Path(""));
  EXPECT_NE(latin1.m_sErr.find(message + "?Hallo?': Syntaktischer Fehler."), std::string::npos) << latin1.m_sErr;
}

// Rules whose names grow without end and a name that is always taken end
// at their bounds, quickly, under the options of an unattended run (a
// run-time limit far above what they need, which a loaded machine cannot reach).
TEST(MetaScript, NamesThatGrowWithoutEndStopAtTheirBounds)
{
  const BinaryRun run = RunProgram({"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "--restricted", "--limit-runtime", "120",
                                    "-xn", "verdoppelt.rne", "-i", "xname.mc", "limits.cr"},
                                   kLimits);
  EXPECT_LT(run.m_dCpuSeconds, 10);
  EXPECT_EQ(run.m_nStatus, 0);
  EXPECT_EQ(WithoutBuildTime(run.m_sOut), Contents(kLimits + "/xname.expected"));
}

// A text of 8 MB that a script shows as a message and writes as an order is
// wrapped and cut whole, every character in lines of their widths. (The
// benchmark measures its time, which grows with the text alone.)
TEST(MetaScript, LongScriptTextsAreWrappedAndCutWhole)
{
  const BinaryRun run =
      RunProgram({"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "-wc", "80", "-i", "langtext.mc", "limits.cr"}, kLimits);
  EXPECT_EQ(run.m_nStatus, 0);
  EXPECT_EQ(run.m_sErr, kHint);
  const std::string text(std::size_t{1} << 23, 'x');
  std::string message;
  std::string order;
  std::istringstream lines(run.m_sOut);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with(" ; x")) {
      EXPECT_LE(line.size(), 100u);
      message += line.substr(3);
    } else if (line.starts_with("    BENENNE") || (!order.empty() && order.back() == '\\')) {
      EXPECT_LE(line.size(), 80u);
      if (!order.empty()) order.pop_back();
      order += line.substr(line.find_first_not_of(' '));
    }
  }
  EXPECT_TRUE(message == text) << message.size();
  EXPECT_TRUE(order == "BENENNE EINHEIT " + text) << order.size();
}

// A less-than function that sorts again and a path that walks the accessors
// ten thousand times deep end with their messages on a stack of 4 MB.
TEST(MetaScript, DeepScriptsEndWithTheirMessageOnASmallStack)
{
  struct Case {
    const char* m_pcScript;
    const char* m_pcMessage;
  };
  const Case cases[] = {
      {"sort", "sort.mc(4) : FEHLER: Zu tief verschachtelte Bloecke und Aufrufe, der Block wird uebersprungen!\n"},
      {"path", "path.mc(13) : FEHLER: Ausdruck ungueltig '$n=$($p)': Ueberlauf der Rekursionstiefe.\n"},
  };
  for (const Case& c : cases) {
    const std::string script = c.m_pcScript;
    const BinaryRun run = RunWithLimit("-s 4096", {"-i", script + ".mc", "limits.cr"}, kLimits);
    EXPECT_EQ(run.m_nStatus, 0) << script;
    EXPECT_EQ(WithoutBuildTime(run.m_sOut), Contents(kLimits + "/" + script + ".expected"));
    EXPECT_EQ(run.m_sErr, kHint + c.m_pcMessage + "Es trat 1 Fehler auf!\n\n");
  }
}

/// Runs the script over limits.cr with "-f -o zug.txt" in dir, which holds
/// a template file zug.txt already, under the resource limit; the run ends
/// early, so the file stays as it was, with nothing beside it.
BinaryRun EndedRun(const std::string& limit, const std::string& script, const TempDir& dir,
                   std::vector<std::string> options = {})
{
  dir.Write("zug.txt", "alt\n");
  options.insert(options.end(), {"-f", "-o", "zug.txt", "-i", kLimits + "/" + script, kLimits + "/limits.cr"});
  const BinaryRun run = RunWithLimit(limit, options, dir.Path(""));
  EXPECT_EQ(Contents(dir.Path("zug.txt")), "alt\n") << script;
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path(""))) names.push_back(entry.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"zug.txt"}) << script;
  return run;
}

/// The message of a run that ended early: its template file keeps its old text.
const std::string kTemplateNotReplaced =
    "FEHLER: Der Lauf ist fehlgeschlagen, keine Datei wurde ersetzt. Nicht ersetzt wurden: 'zug.txt'.\n\n";

// Values that grow in a loop run out of memory below the bounds, in an
// address space smaller than all values may take: the run ends with its message.
TEST(MetaScript, ExhaustedMemoryEndsTheRunAndKeepsTheTemplateFile)
{
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator ends the process itself where memory runs out";
#endif
  const TempDir dir;
  const BinaryRun run = EndedRun("-v 250000", "anhaengen.mc", dir);
  EXPECT_EQ(run.m_nStatus, 1);
  // The report of the shortage allocates nothing: no list of the files kept.
  EXPECT_EQ(run.m_sOut, kHint + "FEHLER: Abbruch durch Speichermangel!\n\n");
}

// With the messages in a file of their own ("-e"), the shortage is said there too.
TEST(MetaScript, ExhaustedMemoryIsSaidInTheMessageFile)
{
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator ends the process itself where memory runs out";
#endif
  const TempDir dir;
  const TempDir logs;
  const BinaryRun run = EndedRun("-v 250000", "anhaengen.mc", dir, {"-e", logs.Path("log.txt")});
  EXPECT_EQ(run.m_nStatus, 1);
  EXPECT_EQ(run.m_sOut, "");
  EXPECT_EQ(Contents(logs.Path("log.txt")), kHint + "FEHLER: Abbruch durch Speichermangel!\n\n");
}

// A text that doubles, an array that holds itself twice and an array that
// takes a text of 16 MB again and again end at the bounds of one value or
// of all values, with their message, quickly and far below a gigabyte.
TEST(MetaScript, ValuesThatGrowWithoutEndStopAtTheirBounds)
{
  struct Case {
    const char* m_pcScript;
    const char* m_pcMessage;
  };
  const Case cases[] = {
      {"verdoppeln.mc", "FEHLER: Abbruch, ein Wert wuerde mehr als 16 MB belegen!\n\n"},
      {"verschachteln.mc", "FEHLER: Abbruch, ein Wert wuerde mehr als 16 MB belegen!\n\n"},
      {"anhaengen.mc", "FEHLER: Abbruch, alle Werte zusammen wuerden mehr als 256 MB belegen!\n\n"},
      {"rekursion.mc", "FEHLER: Abbruch, alle Werte zusammen wuerden mehr als 256 MB belegen!\n\n"},
  };
#if defined(__SANITIZE_ADDRESS__)
  const std::string limit = "-s 8192";  // the sanitizer cannot run in a limited address space
#else
  const std::string limit = "-v 4000000";  // a safety net of 4 GB
#endif
  for (const Case& c : cases) {
    const TempDir dir;
    const BinaryRun run = EndedRun(limit, c.m_pcScript, dir);
    EXPECT_LT(run.m_dCpuSeconds, 60) << c.m_pcScript;
    EXPECT_EQ(run.m_nStatus, 1) << c.m_pcScript;
    EXPECT_EQ(run.m_sOut, kHint + c.m_pcMessage + kTemplateNotReplaced);
    EXPECT_LT(run.m_nPeakKB, 1 << 20) << c.m_pcScript << ": peak resident size in KB";
  }
}

// A script that sets the pass number back every pass would run forever:
// past a hundred passes beyond "-mi" the run ends and replaces no file.
TEST(MetaScript, PassesThatNeverSettleEndTheRun)
{
  const TempDir dir;
  const BinaryRun run = EndedRun("-t 60", "durchlauf.mc", dir, {"-mi", "2"});
  EXPECT_EQ(run.m_nStatus, 1);
  EXPECT_EQ(run.m_sOut, kHint + "FEHLER: Abbruch nach 102 Durchlaeufen (-mi 2 und hoechstens 100 weitere): ein Skript setzt "
                        "$PASSNUM immer wieder zurueck!\n\n" + kTemplateNotReplaced);
}

// The regular-expression functions over a megabyte of text, on a stack of
// 4 MB: a search that would go too deep ends with its error value.
TEST(MetaScript, RegularExpressionsOverALongTextEndWithTheirErrorOnASmallStack)
{
  const BinaryRun run = RunWithLimit("-s 4096", {"-i", "ausdruecke.mc", "limits.cr"}, kLimits);
  EXPECT_EQ(run.m_nStatus, 0);
  EXPECT_EQ(WithoutBuildTime(run.m_sOut), Contents(kLimits + "/ausdruecke.expected"));
  EXPECT_EQ(run.m_sErr, kHint + Contents(kLimits + "/ausdruecke.err"));
}

}  // namespace
