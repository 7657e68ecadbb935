// The driver's error callback: counting, and the comment line in the array.

#include <gtest/gtest.h>

#include "foundation/Flags.h"
#include "foundation/Message.h"
#include "foundation/Value.h"
#include "script/MetaCommand.h"
#include "template/ErrorCallback.h"

namespace {

// Calls the error callback directly, or through ErrorMessage once it is installed as
// g_pfErrorFunc, and checks the global counts, the trace level and the line added to an array. The
// expected counts start from zero and nothing here resets them, so each test needs the globals in
// their initial state.
TEST(ErrorCallback, CountsErrorsAndWarningsWithoutCase)
{
  PravlinErrorMsg(nullptr, "FEHLER: eins\n");
  PravlinErrorMsg(nullptr, "x.mc(3) : some error: zwei\n");
  PravlinErrorMsg(nullptr, "Warnung: drei\n");
  PravlinErrorMsg(nullptr, "Fehler: und Warning: beides\n");
  // Without the colon the word does not count. The line before it holds both words and adds one to
  // each count, which gives 3 errors and 2 warnings.
  PravlinErrorMsg(nullptr, "Fehler ohne Doppelpunkt\n");
  EXPECT_EQ(g_nNumErrors, 3);
  EXPECT_EQ(g_nNumWarnings, 2);
  EXPECT_EQ(CMetaCommand::g_nTrace, 0);
}

TEST(ErrorCallback, AppendsTheMessageAsCommentLine)
{
  CValArray lines;
  lines.push_back(CValue("GIB 1 2 Silber"));
  // Cleared after the array is filled, so that the check below sees the effect of the callback
  // alone.
  lines.m_bModified = false;
  PravlinErrorMsg(&lines, "Warnung: Variable unbekannt\n");
  PravlinErrorMsg(&lines, "nichts davon\n");
  ASSERT_EQ(lines.Size(), 3);
  EXPECT_EQ(lines.GetAt(CValue(1)).AsString(false), "; Warnung: Variable unbekannt\n");
  EXPECT_EQ(lines.GetAt(CValue(2)).AsString(false), "; nichts davon\n");
  // Notices, not lines of the scripts: the unit keeps its CR orders.
  EXPECT_FALSE(lines.m_bModified);
  EXPECT_TRUE(lines.GetAt(CValue(1)).m_bNotice);
  EXPECT_EQ(g_nNumWarnings, 1);
  EXPECT_EQ(g_nNumErrors, 0);
}

TEST(ErrorCallback, ArrayAtTheContainerLimitStillTakesTheLine)
{
  // The array is filled exactly to this limit, and the message must still become element 17.
  g_nContainerLimit = 16;
  CValArray lines;
  for (int i = 0; i < 16; ++i) lines.push_back(CValue(i));
  g_pfErrorFunc = PravlinErrorMsg;
  ErrorMessage(&lines, FormatMsg("FEHLER: voll"));
  EXPECT_EQ(lines.Size(), 17);
}

TEST(ErrorCallback, DebugOnErrorStopsAtTheNextStatementAlsoForWarnings)
{
  g_coFlags.insert(32);
  PravlinErrorMsg(nullptr, "Warnung: x\n");
  EXPECT_EQ(CMetaCommand::g_nTrace, 2);
}

TEST(ErrorCallback, ReportedThroughTheMessageFunctionUnlessDropped)
{
  g_pfErrorFunc = PravlinErrorMsg;
  g_coFlags.insert(39);  // "-wall"
  ErrorMessage(nullptr, FormatMsg("Warnung: weg"));
  ErrorMessage(nullptr, FormatMsg("FEHLER: da"));
  EXPECT_EQ(g_nNumWarnings, 0);
  EXPECT_EQ(g_nNumErrors, 1);
}

}  // namespace
