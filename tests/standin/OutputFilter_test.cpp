#include "foundation/Message.h"
#include "foundation/Output.h"
#include "foundation/RunState.h"
#include "foundation/Value.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "standin/UserFunctionStandIn.h"
#include "support/TempDir.h"

namespace {

std::vector<std::string> g_messages;
[[maybe_unused]] const bool kMessagesKept = KeepRunState(g_messages);
void Record(void*, const char* text) { g_messages.push_back(text); }

// A file channel registered as "vorlage" with the filter set: a channel
// that shows control bytes, as the template's does, but holds back no
// unfinished line, which the template's guard would.
class OutputFilter : public testing::Test {
protected:
  // The calls and messages of this test only.
  void SetUp() override
  {
    g_coStandInCalls.clear();
    g_messages.clear();
  }
  void Filter(const std::string& function) { Filter(function, m_sPath); }
  // Registering under a name already in use replaces the former channel, so one test can open a
  // fresh file for each of its cases.
  void Filter(const std::string& function, const std::string& path)
  {
    g_pfErrorFunc = Record;
    COutput::SetTarget("vorlage", new COutput(path, false));
    COutput::SetFilter("vorlage", function);
  }
  void Write(const char* text) { COutput::TWrite("vorlage", text); }
  // Leaves out the function names, so that a test compares just the lines the filter was given.
  std::vector<std::string> Arguments() const
  {
    std::vector<std::string> arguments;
    for (const StandInCall& call : g_coStandInCalls) arguments.push_back(call.argument);
    return arguments;
  }

  TempDir m_oDir;
  // Built from m_oDir, which therefore has to be declared first.
  const std::string m_sPath = m_oDir.Path("vorlage.txt");
};

TEST_F(OutputFilter, GetsEveryFinishedLineWithItsLineEnd)
{
  struct Case {
    std::vector<const char*> writes;
    std::vector<std::string> lines;
    const char* printed;
  };
  // In the first case "b" waits for the next write and reaches the filter as "bc\n". A carriage
  // return finishes a line of its own, so "x\r\n" makes two calls. Text without a line end is
  // neither filtered nor printed yet, and an empty write makes no call.
  const Case cases[] = {
      {{"a\nb", "c\n"}, {"a\n", "bc\n"}, "<a\n><bc\n>"},
      {{"x\r\n"}, {"x\r", "\n"}, "<x^M><\n>"},
      {{"ohne Zeilenende"}, {}, ""},
      {{"", "\n\n"}, {"\n", "\n"}, "<\n><\n>"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // SetUp clears the calls once per test, not per case.
    g_coStandInCalls.clear();
    const std::string path = m_oDir.Path(std::to_string(++n));
    Filter("Bracket", path);
    for (const char* text : c.writes) Write(text);
    EXPECT_EQ(Arguments(), c.lines) << c.writes[0];
    EXPECT_EQ(Contents(path), c.printed) << c.writes[0];
  }
}

TEST_F(OutputFilter, DecidesTheWholePrintedText)
{
  // An empty answer is valid: both lines are passed to the filter and vanish without a message.
  Filter("Empty");
  Write("weg\nauch weg\n");
  EXPECT_EQ(g_coStandInCalls.size(), 2u);
  EXPECT_EQ(Contents(m_sPath), "");
  // A new name takes the place of the old one directly; the filter need not be removed in between.
  COutput::SetFilter("vorlage", "Echo");
  Write("bleibt\n");
  EXPECT_EQ(Contents(m_sPath), "bleibt\n");
  EXPECT_TRUE(g_messages.empty());
}

TEST_F(OutputFilter, FailingFilterIsReportedAndSwitchedOff)
{
  Filter("Broken");
  // The call for "a\n" fails in the middle of this write. That line and the remaining text are
  // printed as they came, and "b\n" makes no further call.
  Write("a\nb\nc");
  EXPECT_EQ(g_messages,
            std::vector<std::string>{"FEHLER: Fehler in Ausgabefilter 'Broken', Filter wird abgeschaltet: kaputt\n"});
  EXPECT_EQ(Arguments(), std::vector<std::string>{"a\n"});
  EXPECT_EQ(COutput::g_csFilter.count("vorlage"), 0u);
  EXPECT_EQ(Contents(m_sPath), "a\nb\nc");  // the rest unfiltered, nothing held back
  // The unfinished "c" is already in the file, so "d\n" simply continues its line.
  Write("d\n");
  EXPECT_EQ(Contents(m_sPath), "a\nb\ncd\n");
}

// A call that succeeds and gives no text (an error value, no value, a
// number, a container) gives no line: the filter fails as a failed call
// does, named with the cause, and the line is printed as it came.
TEST_F(OutputFilter, AnswerThatIsNoTextSwitchesItOff)
{
  struct Case {
    const char* name;
    CValue answer;
    const char* cause;
  };
  CValue error;
  error.Error("Division durch Null.");
  const Case cases[] = {
      {"Fehler", error, "Division durch Null."},
      {"Nichts", CValue(), "Kein Rueckgabewert fuer eine Zeile."},
      {"Zahl", CValue(14), "Kein Text als Rueckgabewert: '14'."},
      {"Liste", CValue(VT_ARR), "Kein Text als Rueckgabewert: '[0 Elements]'."},
  };
  int n = 0;
  for (const Case& c : cases) {
    g_messages.clear();
    // Holds a reference to the current case, so the functions are cleared below before the table
    // goes out of scope.
    g_coStandInFunctions[c.name] = [&c](std::vector<CValue>&, CValue& result) {
      result = c.answer;
      return true;
    };
    const std::string path = m_oDir.Path(std::to_string(++n));
    Filter(c.name, path);
    // Two lines in one write, yet one message: the filter is already off when the second line
    // comes.
    Write(" EINHEIT 2s\n    ARBEITE\n");
    EXPECT_EQ(g_messages, std::vector<std::string>{"FEHLER: Fehler in Ausgabefilter '" + std::string(c.name) +
                                                   "', Filter wird abgeschaltet: " + c.cause + "\n"})
        << c.name;
    EXPECT_EQ(COutput::g_csFilter.count("vorlage"), 0u) << c.name;
    EXPECT_EQ(Contents(path), " EINHEIT 2s\n    ARBEITE\n") << c.name;
  }
  g_coStandInFunctions.clear();
}

TEST_F(OutputFilter, PendingLineGoesThroughTheFilterWhenItIsRemoved)
{
  Filter("Bracket");
  Write("kopf\nletzte Zeile");
  // Removing the filter first sends the unfinished line through it, without a line end. The
  // newline written afterwards is unfiltered and lands behind the closing bracket.
  COutput::SetFilter("vorlage", "");
  EXPECT_EQ(Arguments(), (std::vector<std::string>{"kopf\n", "letzte Zeile"}));
  Write("\n");
  EXPECT_EQ(Contents(m_sPath), "<kopf\n><letzte Zeile>\n");
}

TEST_F(OutputFilter, PendingLineIsWrittenUnfilteredWhenTheChannelEnds)
{
  Filter("Bracket");
  Write("kopf\nrest");
  // Unlike removal, the end of the channel does not call the filter: "rest" is written without
  // brackets.
  COutput::SetTarget("vorlage", new COutput(stderr));
  EXPECT_EQ(Arguments(), std::vector<std::string>{"kopf\n"});
  EXPECT_EQ(Contents(m_sPath), "<kopf\n>rest");
}

TEST_F(OutputFilter, IsLookedUpUnderTheCurrentTargetName)
{
  Filter("Bracket");
  // The filter stays with the name "vorlage" and does not move with the channel. Text written
  // under the other name passes unchanged, and after renaming back the filter applies again
  // without being set anew.
  COutput::RenameTarget("vorlage", "vorlage_backup");
  COutput::TWrite("vorlage_backup", "roh\n");
  COutput::RenameTarget("vorlage_backup", "vorlage");
  Write("gefiltert\n");
  EXPECT_EQ(Contents(m_sPath), "roh\n<gefiltert\n>");
}

TEST_F(OutputFilter, PrintfOutputIsFilteredToo)
{
  Filter("Echo");
  COutput::TPrintf("vorlage", "%s %d\n", "Zeile", 1);
  // Printing through the channel object, without giving its name, reaches the filter as well.
  COutput::Target("vorlage")->Printf("%s %d\n", "Zeile", 2);
  EXPECT_EQ(Arguments(), (std::vector<std::string>{"Zeile 1\n", "Zeile 2\n"}));
  EXPECT_EQ(Contents(m_sPath), "Zeile 1\nZeile 2\n");
}

}  // namespace
