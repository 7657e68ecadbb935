#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/Flags.h"
#include "foundation/Output.h"
#include "foundation/Utility.h"
#include "script/Debugger.h"
#include "script/Funcs.h"
#include "script/ScriptExceptions.h"
#include "script/ScriptFiles.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

namespace {

/// The value of the expression; its text, or the message of an error.
std::string Eval(const std::string& text, int* code = nullptr)
{
  CVariableMap locals;
  CValue result;
  int assigned = 0;
  const int status = CExpression(text, "test.mc", 1).Evaluate(locals, text.c_str(), &result, &assigned, false, true);
  if (code) *code = status;
  return result.AsString(false);
}

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

TEST(ScriptFiles, HandlesCountFromOneAndAreNeverGivenAgain)
{
  const TempDir dir;
  const std::string missing = dir.Path("fehlt.txt");
  EXPECT_EQ(Eval("open(" + Quoted(missing) + ",0)"), "1");
  EXPECT_EQ(Eval("status(1)"), "1");
  EXPECT_EQ(Eval("statustext(1)"), "Couldn't open file '" + missing + "'");
  int code = 0;
  EXPECT_EQ(Eval("open(" + Quoted(missing) + ",3)", &code), "Falscher Modus fuer 'open(filename,mode)'!");
  EXPECT_EQ(code, -1);
  EXPECT_EQ(Eval("open(" + Quoted(dir.Path("neu.txt")) + ",1)"), "3");
  EXPECT_EQ(Eval("close(3)"), "0");
  EXPECT_EQ(Eval("system('true')"), "4");
  EXPECT_EQ(Eval("status(2)"), "0");
}

TEST(ScriptFiles, ReadlineGivesWholeLinesWithoutTheirEnds)
{
  const TempDir dir;
  const std::string longLine(1500, 'x');
  const std::string line510(510, 'y');
  const std::string path = dir.Write("zeilen.txt", line510 + "\n" + longLine + "\nmit cr\r\n\r\nb");
  ASSERT_EQ(Eval("open(" + Quoted(path) + ",0)"), "1");
  const std::pair<std::string, const char*> lines[] = {
      {line510, "0"}, {longLine, "0"}, {"mit cr", "0"}, {"", "0"}, {"b", "-1"}, {"", "-1"}};
  for (const auto& [line, status] : lines) {
    EXPECT_EQ(Eval("readline(1)"), line);
    EXPECT_EQ(Eval("status(1)"), status);
    EXPECT_EQ(Eval("statustext(1)"), "");
  }
}

TEST(ScriptFiles, WritelineAndCloseReportFailuresInTheStatus)
{
  const TempDir dir;
  const std::string path = dir.Path("aus.txt");
  ASSERT_EQ(Eval("open(" + Quoted(path) + ",1)"), "1");
  EXPECT_EQ(Eval("writeline(1,'abc')"), "4");
  EXPECT_EQ(Eval("writeline(1,12)"), "3");
  EXPECT_EQ(Eval("close(1)"), "0");
  EXPECT_EQ(Contents(path), "abc\n12\n");
  EXPECT_EQ(Eval("close(1)"), "0");
  EXPECT_EQ(Eval("status(1)"), "0");
  EXPECT_EQ(Eval("writeline(1,'abc')"), "0");
  EXPECT_EQ(Eval("status(1)"), "1");
  EXPECT_EQ(Eval("statustext(1)"), "Datei ist nicht geoeffnet!");
  EXPECT_EQ(Eval("readline(1)"), "");
  EXPECT_EQ(Eval("statustext(1)"), "Datei ist nicht geoeffnet!");

  ASSERT_EQ(Eval("open(" + Quoted(path) + ",2)"), "2");
  EXPECT_EQ(Eval("writeline(2,'')"), "1");
  EXPECT_EQ(Eval("close(2)"), "0");
  EXPECT_EQ(Contents(path), "abc\n12\n\n");

  // The line waits in the buffer; the full disk shows when it is flushed.
  ASSERT_EQ(Eval("open('/dev/full',1)"), "3");
  EXPECT_EQ(Eval("writeline(3,'abc')"), "4");
  EXPECT_EQ(Eval("close(3)"), "0");
  EXPECT_EQ(Eval("status(3)"), "1");
  EXPECT_EQ(Eval("statustext(3)"), "No space left on device");
}

// A line ends at its first NUL byte, as a script's own texts do; the next
// line follows whole.
// A line keeps its NUL bytes, and they count toward the bound of a value:
// a line of NUL bytes without end ends there.
TEST(ScriptFiles, ALineFromAFileOrAProcessKeepsItsNulBytes)
{
  const TempDir dir;
  using namespace std::string_literals;
  const std::string path = dir.Write("nul.txt", "ab\0cd\n\0\nef\n"s);
  for (const std::string& handle : {Eval("open(" + Quoted(path) + ",0)"), Eval("system('cat " + path + "')")}) {
    EXPECT_EQ(Eval("readline(" + handle + ")"), "ab\0cd"s);
    EXPECT_EQ(Eval("length(readline(" + handle + "))"), "1");
    EXPECT_EQ(Eval("readline(" + handle + ")"), "ef");
    EXPECT_EQ(Eval("status(" + handle + ")"), "0");
  }
  const std::string zero = Eval("open('/dev/zero',0)");
  EXPECT_THROW(Eval("readline(" + zero + ")"), CValueBoundException);
}

struct AfterFailureCase {
  int m_nMode;
  /// An operation on the handle H that its stream refuses, and the next one.
  const char* m_pcFailing;
  const char* m_pcLater;
  const char* m_pcResult;
  /// The file afterwards.
  const char* m_pcFile;
};

void PrintTo(const AfterFailureCase& c, std::ostream* out) { *out << c.m_pcFailing << " then " << c.m_pcLater; }

class ScriptFileAfterFailure : public testing::TestWithParam<AfterFailureCase> {};

// One failed operation marks the C stream; the next one still reports its
// own result, and what it writes reaches the file.
TEST_P(ScriptFileAfterFailure, TheNextOperationReportsItsOwnResult)
{
  const TempDir dir;
  const std::string path = dir.Write("datei.txt", "<int>5</int>\n");
  const std::string handle = Eval("open(" + Quoted(path) + "," + std::to_string(GetParam().m_nMode) + ")");
  const auto on = [&handle](std::string call) { return Eval(call.replace(call.find('H'), 1, handle)); };
  on(GetParam().m_pcFailing);
  ASSERT_EQ(on("status(H)"), "1") << GetParam().m_pcFailing;
  EXPECT_EQ(on(GetParam().m_pcLater), GetParam().m_pcResult);
  EXPECT_EQ(on("status(H)"), "0");
  EXPECT_EQ(on("statustext(H)"), "");
  on("close(H)");
  EXPECT_EQ(Contents(path), GetParam().m_pcFile);
}

INSTANTIATE_TEST_SUITE_P(
    Handles, ScriptFileAfterFailure,
    testing::Values(AfterFailureCase{1, "readline(H)", "write(H,5)", "1", "<int>5</int>\n"},
                    AfterFailureCase{1, "readline(H)", "writeline(H,'abc')", "4", "abc\n"},
                    AfterFailureCase{0, "writeline(H,'x')", "read(H)", "5", "<int>5</int>\n"},
                    AfterFailureCase{0, "write(H,1)", "readline(H)", "<int>5</int>", "<int>5</int>\n"}));

TEST(ScriptFiles, AProcessLeavesItsWaitStatusAsStatusText)
{
  ASSERT_EQ(Eval("system('echo eins; echo zwei; exit 3')"), "1");
  EXPECT_EQ(Eval("readline(1)"), "eins");
  EXPECT_EQ(Eval("readline(1)"), "zwei");
  EXPECT_EQ(Eval("close(1)"), "0");
  EXPECT_EQ(Eval("status(1)"), "0");
  EXPECT_EQ(Eval("statustext(1)"), "768");
  ASSERT_EQ(Eval("system('true')"), "2");
  EXPECT_EQ(Eval("close(2)"), "0");
  EXPECT_EQ(Eval("statustext(2)"), "0");
}

TEST(ScriptFiles, AnUnknownHandleIsAnError)
{
  const std::pair<const char*, const char*> calls[] = {
      {"close(999)", "Unbekanntes Filehandle!"},          {"readline(999)", "Unbekanntes Datei-Handle!"},
      {"writeline(999,'x')", "Unbekanntes Datei-Handle!"}, {"status(999)", "Unbekanntes Datei-Handle!"},
      {"statustext(999)", "Unbekanntes Datei-Handle!"},   {"read(999)", "Unbekanntes Datei-Handle!"},
      {"write(999,1)", "Unbekanntes Datei-Handle!"},
  };
  for (const auto& [call, text] : calls) {
    int code = 0;
    EXPECT_EQ(Eval(call, &code), text);
    EXPECT_EQ(code, -1) << call;
  }
}

TEST(ScriptFiles, EveryRestrictedRowIsRefusedUnderRestrictedMode)
{
  const TempDir dir;
  const std::string path = dir.Path("nie.txt");
  CExpression first("", "test.mc", 1);
  g_coFlags.insert(52);
  const std::vector<std::string> restricted = {"open", "close", "readline", "writeline", "read",
                                               "write", "status", "statustext", "system"};
  for (const std::string& name : restricted) {
    const CExpression::FUNCTION* row = FindFunction(name);
    ASSERT_TRUE(row && row->m_bRestricted) << name;
    std::string call = name + "(" + Quoted(path);
    for (int i = 1; i < row->m_nArgs; ++i) call += ",1";
    int code = 0;
    Eval(call + ")", &code);
    EXPECT_EQ(code, 14) << call;
  }
  EXPECT_TRUE(g_coOpenFiles.empty());
  EXPECT_FALSE(FileExists(path));
}

// A process writes its errors to the program's own standard error: while it
// runs, the template is written at once, as every text then takes its place.
TEST(ScriptFiles, TheTemplateIsNotHeldWhileAProcessRuns)
{
  const TempDir dir;
  const std::string path = dir.Path("beide.txt");
  EXPECT_EQ(ExitStatusOf([&] {
              RedirectToFile(path);
              UnbufferStandardStreams();
              COutput::CloseTargets();
              COutput::CreateStandardTargets();
              COutput::TWrite("pravlin", "a\n");
              if (Eval("system('echo b >&2')") != "1" || Eval("readline(1)") != "") return 1;
              COutput::TWrite("pravlin", "c\n");
              if (Contents(path) != "a\nb\nc\n") return 2;
              Eval("close(1)");
              COutput::TWrite("pravlin", "d\n");
              return Contents(path) == "a\nb\nc\n" ? 0 : 3;
            }),
            0);
}

TEST(ScriptFiles, FilesLeftOpenAreWrittenAtTheExit)
{
  const TempDir dir;
  const std::string path = dir.Path("offen.txt");
  ASSERT_EQ(Eval("open(" + Quoted(path) + ",1)"), "1");
  ASSERT_EQ(Eval("system('exit 1')"), "2");
  Eval("writeline(1,'bleibt')");
  CloseAllOpenFiles();
  EXPECT_EQ(Contents(path), "bleibt\n");
  EXPECT_EQ(g_coOpenFiles[1].m_pFile, nullptr);
  EXPECT_EQ(Eval("statustext(2)"), "256");
}

struct BoundCase {
  const char* m_pcName;
  /// The file's text around the value's own: before and after it.
  const char* m_pcBefore;
  const char* m_pcAfter;
  /// The letters of the value's own text: the bound less this many.
  long m_nShort;
  /// Whether the value is beyond the bound, with what the text around adds.
  bool m_bBeyond;
  const char* m_pcCall;
};

void PrintTo(const BoundCase& c, std::ostream* out) { *out << c.m_pcName; }

class ScriptFileBound : public testing::TestWithParam<BoundCase> {};

// A line or a value file's text is read no further than the bound of one
// value, before the whole of it is in memory: beyond it the run ends with
// the bound's message (its exception); up to it, the text comes whole. Every
// byte of a line counts, the carriage returns it loses too; what a value
// file's text loses (the entities' letters) does not.
TEST_P(ScriptFileBound, ReadingStopsAtTheBoundOfAValue)
{
  const BoundCase& c = GetParam();
  const TempDir dir;
  const std::string path = dir.Path("gross.txt");
  {
    std::ofstream file(path, std::ios::binary);
    file << c.m_pcBefore << std::string(static_cast<std::size_t>(CValue::kValueBound - c.m_nShort), 'x')
         << c.m_pcAfter;
  }
  ASSERT_EQ(Eval("open(" + Quoted(path) + ",0)"), "1");
  if (c.m_bBeyond) {
    EXPECT_THROW(Eval(c.m_pcCall), CValueBoundException);
  } else {
    EXPECT_EQ(Eval("length(" + std::string(c.m_pcCall) + ")"), std::to_string(CValue::kValueBound));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Values, ScriptFileBound,
    testing::Values(BoundCase{"LineAtTheBound", "", "\n", 0, false, "readline(1)"},
                    BoundCase{"LineBeyondByItsCarriageReturns", "", "\r\r\n", 1, true, "readline(1)"},
                    BoundCase{"LineBeyond", "", "\n", -1, true, "readline(1)"},
                    BoundCase{"LineBeyondWithoutEnd", "", "", -1, true, "readline(1)"},
                    BoundCase{"TextAtTheBound", "<str>", "&am</str>", 3, false, "read(1)"},
                    BoundCase{"TextBeyondByAnEntity", "<str>", "&amp;</str>", 0, true, "read(1)"},
                    BoundCase{"KeyBeyond", "<dic><pair id=\"", "\"><int>1</int></pair></dic>", -1, true, "read(1)"}),
    [](const testing::TestParamInfo<BoundCase>& info) { return std::string(info.param.m_pcName); });

// Reading looks at the run-time limit as the bytes come: a long line or
// value ends the run within the call once the limit has passed.
TEST(ScriptFiles, ReadingLooksAtTheRunTimeLimit)
{
  const TempDir dir;
  const std::string text(1 << 20, 'x');
  const std::string line = dir.Write("zeile.txt", text + "\n");
  const std::string value = dir.Write("wert.txt", "<str>" + text + "</str>\n");
  ASSERT_EQ(Eval("open(" + Quoted(line) + ",0)"), "1");
  ASSERT_EQ(Eval("open(" + Quoted(value) + ",0)"), "2");
  g_nLimitRuntime = 1;
  g_nStartTime = std::time(nullptr) - 10;
  EXPECT_THROW(Eval("readline(1)"), CTimeoutException);
  EXPECT_THROW(Eval("read(2)"), CTimeoutException);
}

bool Ended(const std::string& process) { return ProcessEnded(std::stoi(process)); }
bool EndsSoon(const std::string& process) { return ProcessEndsSoon(std::stoi(process)); }

// Under a run-time limit a command is waited for until the limit passes:
// reading its output, closing it and the end of the scripts then end the
// run (the time-out), and the end of the run ends the command and whatever
// it started, its whole process group.
TEST(ScriptFiles, TheRunTimeLimitEndsACommandWithAllItStarted)
{
  g_nLimitRuntime = 1;
  g_nStartTime = std::time(nullptr);
  std::vector<std::string> started;
  for (const char* handle : {"1", "2", "3"}) {
    ASSERT_EQ(Eval("system('sleep 100 & echo $!; wait')"), handle);
    started.push_back(Eval(std::string("readline(") + handle + ")"));
    ASSERT_FALSE(Ended(started.back()));
  }
  const std::string& reader = started[0];
  EXPECT_THROW(Eval("readline(1)"), CTimeoutException);
  EXPECT_FALSE(Ended(reader));
  EXPECT_THROW(Eval("close(2)"), CTimeoutException);
  EXPECT_TRUE(EndsSoon(started[1]));
  EXPECT_EQ(Eval("statustext(2)"), "9");  // killed
  const std::string& left = started[2];
  EXPECT_THROW(CloseProcesses(), CTimeoutException);
  EXPECT_TRUE(EndsSoon(left));
  CloseAllOpenFiles();
  EXPECT_TRUE(EndsSoon(reader));
}

// Within the limit a command's output and wait status are what they are
// without one.
TEST(ScriptFiles, ACommandThatEndsWithinTheLimitIsAsWithoutOne)
{
  g_nLimitRuntime = 100;
  g_nStartTime = std::time(nullptr);
  ASSERT_EQ(Eval("system('echo eins; sleep 1; echo zwei; exit 3')"), "1");
  EXPECT_EQ(Eval("readline(1)"), "eins");
  EXPECT_EQ(Eval("readline(1)"), "zwei");
  EXPECT_EQ(Eval("readline(1)"), "");
  EXPECT_EQ(Eval("status(1)"), "-1");
  EXPECT_EQ(Eval("close(1)"), "0");
  EXPECT_EQ(Eval("statustext(1)"), "768");
  ASSERT_EQ(Eval("system('echo \"<int>7</int>\"')"), "2");
  EXPECT_EQ(Eval("read(2)"), "7");
  CloseProcesses();
  EXPECT_EQ(Eval("statustext(2)"), "0");
}

}  // namespace
