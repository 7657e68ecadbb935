/*
 * Checks the way of a message from FormatMsg to a callback or a named output channel. Record
 * stands in as the error callback and collects the lines in g_received, while g_nLastErrorStep
 * shows whether a message counted as an error. Flags put into g_coFlags change what is reported.
 * The tests rely on starting with an empty list and with g_nLastErrorStep at -1.
 */
#include "foundation/Flags.h"
#include "foundation/Message.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Output.h"
#include "foundation/RunState.h"
#include "support/TempDir.h"

namespace {

std::vector<std::string> g_received;
// Has to stand below g_received: globals of one file are initialised in order of definition, so
// the list exists when it is handed over.
[[maybe_unused]] const bool kReceivedKept = KeepRunState(g_received);
void Record(void*, const char* text) { g_received.push_back(text); }

TEST(ErrorMessage, PassesLineToCallbackAndCountsErrors)
{
  g_pfErrorFunc = Record;
  g_nStepCount = 7;
  ErrorMessage(nullptr, FormatMsg("FEHLER: %s", "kaputt"));
  ASSERT_EQ(g_received.size(), 1u);
  EXPECT_EQ(g_received[0], "FEHLER: kaputt\n");
  EXPECT_EQ(g_nLastErrorStep, 7);
}

TEST(ErrorMessage, WallDropsWarningsEntirely)
{
  g_pfErrorFunc = Record;
  // With this flag set, a warning neither reaches the callback nor touches g_nLastErrorStep, while
  // an error still does both.
  g_coFlags.insert(39);
  ErrorMessage(nullptr, FormatMsg("x.s(3) : Warnung: %d", 1));
  ErrorMessage(nullptr, FormatMsg("some warning: lower case"));
  EXPECT_TRUE(g_received.empty());
  EXPECT_EQ(g_nLastErrorStep, -1);
  ErrorMessage(nullptr, FormatMsg("x.s(4) : FEHLER: %d", 2));
  EXPECT_EQ(g_received, std::vector<std::string>{"x.s(4) : FEHLER: 2\n"});
  EXPECT_EQ(g_nLastErrorStep, 0);
}

TEST(ErrorMessage, OnlyTheWarningMarkerWithItsColonMakesAWarning)
{
  // The marker is found anywhere in the text and in either case, but the colon must follow it
  // directly. A text with no marker at all, such as "nur Text", counts as an error.
  const struct {
    const char* text;
    bool warning;
  } cases[] = {
      {"x.s(3) : Warnung: Zeile", true},  {"WARNING:laut", true},         {"a warning: leise", true},
      {"Warnung ohne Doppelpunkt", false}, {"Warnungen: mehrere", false}, {"Warning : Abstand", false},
      {"FEHLER: gross", false},            {"Fehler: klein", false},      {"nur Text", false},
  };
  g_pfErrorFunc = Record;
  for (const auto& c : cases) {
    // Counts from 1, so a recorded step always differs from the -1 set below, which a warning must
    // leave in place.
    g_nStepCount = static_cast<int>(g_received.size()) + 1;
    g_nLastErrorStep = -1;
    ErrorMessage(nullptr, FormatMsg("%s", c.text));
    EXPECT_EQ(g_nLastErrorStep, c.warning ? -1 : g_nStepCount) << c.text;
  }
  EXPECT_EQ(g_received.size(), std::size(cases));  // without "-wall" warnings are reported too
}

TEST(ErrorMessage, WfirstReportsOnceButCountsTwice)
{
  g_pfErrorFunc = Record;
  g_coFlags.insert(46);
  g_nStepCount = 1;
  ErrorMessage(nullptr, FormatMsg("FEHLER: doppelt"));
  // The new step shows that the repeated error is still counted although its text is not reported
  // again.
  g_nStepCount = 2;
  ErrorMessage(nullptr, FormatMsg("FEHLER: doppelt"));
  EXPECT_EQ(g_received.size(), 1u);
  EXPECT_EQ(g_nLastErrorStep, 2);
}

TEST(ErrorMessage, WfirstAlsoSuppressesTextsReportedBeforeItWasSet)
{
  g_pfErrorFunc = Record;
  // Without the flag both copies are reported, yet the text is remembered, so the third copy is
  // dropped once the flag is set.
  ErrorMessage(nullptr, FormatMsg("Warnung: frueh"));
  ErrorMessage(nullptr, FormatMsg("Warnung: frueh"));
  EXPECT_EQ(g_received.size(), 2u);
  g_coFlags.insert(46);
  ErrorMessage(nullptr, FormatMsg("Warnung: frueh"));
  ErrorMessage(nullptr, FormatMsg("x.s(1) : Warnung: frueh"));  // the prefix makes it another text
  EXPECT_EQ(g_received, (std::vector<std::string>{"Warnung: frueh\n", "Warnung: frueh\n", "x.s(1) : Warnung: frueh\n"}));
}

TEST(ErrorMessage, WritesTheLineToTheStderrChannel)
{
  TempDir dir;
  const std::string path = dir.Path("fehler.txt");
  COutput::SetTarget("stderr", new COutput(path, true));
  ErrorMessage(nullptr, FormatMsg("FEHLER: %s", "in Datei"));
  ErrorMessage(nullptr, FormatMsg("Warnung: auch"));
  // The channel is still set while the file is read, so its lines must have reached the file by
  // now.
  EXPECT_EQ(Contents(path), "FEHLER: in Datei\nWarnung: auch\n");
}

TEST(ConsoleAndTraceMessage, WriteToTheirChannels)
{
  TempDir dir;
  COutput::SetTarget("console", new COutput(dir.Path("console.txt"), false));
  COutput::SetTarget("trace", new COutput(dir.Path("trace.txt"), false));
  ConsoleMessage(FormatMsg("Region %d von %d\r", 1, 9));
  TraceMessage(FormatMsg("Zeit: %d ms\n", 42));
  // The channel shows the control byte; only CarriageReturn writes one.
  EXPECT_EQ(Contents(dir.Path("console.txt")), "Region 1 von 9^M");
  EXPECT_EQ(Contents(dir.Path("trace.txt")), "Zeit: 42 ms\n");
  g_coFlags.insert(35);  // no console: the text is dropped (and freed)
  ConsoleMessage(FormatMsg("Region %d von %d\r", 2, 9));
  EXPECT_EQ(Contents(dir.Path("console.txt")), "Region 1 von 9^M");
}

void Handler() {}

TEST(SetBreakHandler, StoresTheHandler)
{
  EXPECT_EQ(g_pfHandler, nullptr);
  SetBreakHandler(Handler);
  EXPECT_EQ(g_pfHandler, Handler);
}

TEST(FormatMsg, CutsOverlongTextInsideItsBuffer)
{
  std::string big(5000, 'x');
  char* text = FormatMsg("%s", big.c_str());
  // 4095 characters and the closing zero make 4096 bytes; the rest of the 5000 is cut off.
  EXPECT_EQ(std::string(text).size(), 4095u);
  // FormatMsg gives out an array that belongs to the caller. No message function takes it over
  // here, so the test deletes it.
  delete[] text;
}


// A message is made of pravlin's own lines: a file name's line end stays in
// its line, for the unit's messages in the template as on standard error.
TEST(ErrorMessage, ShowsTheLineEndsOfATextItQuotes)
{
  g_pfErrorFunc = Record;
  ErrorMessage(nullptr, FormatMsg("Fehler beim Einlesen! '%s' gibt es nicht.", "weg\nNAECHSTER\n.cr"));
  // The line feed that ends this text stays as it is and ErrorMessage adds its own, hence two at
  // the end.
  ErrorMessage(nullptr, FormatMsg("%s", "FEHLER: Zahl zu gross!\n"));
  EXPECT_EQ(g_received, (std::vector<std::string>{"Fehler beim Einlesen! 'weg^JNAECHSTER^J.cr' gibt es nicht.\n",
                                                  "FEHLER: Zahl zu gross!\n\n"}));
}

}  // namespace
