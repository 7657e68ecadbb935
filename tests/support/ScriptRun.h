#pragma once
// Runs meta lines and script texts through the interpreter and keeps what
// they gave: the output lines, the rewritten meta line and the messages.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Message.h"
#include "foundation/Value.h"
#include "script/MetaCommand.h"
#include "script/ScriptBase.h"

/// Messages with the output-line array they were reported to, and those
/// reported without one.
inline std::vector<std::string> g_placedMessages;
inline std::vector<std::string> g_bareMessages;

/// The message without the line feed that ErrorMessage appends.
inline std::string MessageText(const char* text)
{
  std::string line = text;
  if (!line.empty() && line.back() == '\n') line.pop_back();
  return line;
}

inline void RecordScriptMessage(void* context, const char* text)
{
  (context ? g_placedMessages : g_bareMessages).push_back(MessageText(text));
}

inline void RecordScriptMessages()
{
  g_pfErrorFunc = RecordScriptMessage;
  g_placedMessages.clear();
  g_bareMessages.clear();
}

/// The texts of the array's elements.
inline std::vector<std::string> Lines(const CValue& array)
{
  std::vector<std::string> lines;
  for (int i = 0; i < array.Size(); ++i) lines.push_back(array.GetAt(CValue(i)).AsString(false));
  return lines;
}

struct MetaLineRun {
  std::vector<std::string> lines;
  /// The meta line's text afterwards.
  std::string text;
  /// Some line is the scripts' own, not a notice: the unit's orders give way.
  bool scriptLines = false;
};

/// Runs the meta line as a unit's order at line 7 of "test.cr", with its text
/// to rewrite; messages are recorded afresh.
inline MetaLineRun RunMetaLine(const std::string& line, CVariableMap& locals)
{
  RecordScriptMessages();
  CMetaCommand program(line, 7, false, false);
  program.m_sFile = "test.cr";
  CValArray out;
  CMCI cursor;
  MetaLineRun run{{}, line};
  program.RunScript(cursor, locals, &run.text, out, 0);
  run.lines = Lines(out);
  run.scriptLines = out.HasScriptLines();
  return run;
}

inline MetaLineRun RunMetaLine(const std::string& line)
{
  CVariableMap locals;
  return RunMetaLine(line, locals);
}

/// A meta line, the lines it gives and the messages it reports with and
/// without an output-line array.
struct MetaLineCase {
  const char* line;
  std::vector<std::string> lines;
  std::vector<std::string> placed;
  std::vector<std::string> bare;
};

inline void CheckMetaLine(const MetaLineCase& c)
{
  const MetaLineRun run = RunMetaLine(c.line);
  EXPECT_EQ(run.lines, c.lines) << c.line;
  EXPECT_EQ(g_placedMessages, c.placed) << c.line;
  EXPECT_EQ(g_bareMessages, c.bare) << c.line;
}

/// Imports the script text as the pseudo file "<test>"; one per test.
inline bool LoadScript(const std::string& text) { return g_oScriptBase.Import("<test>", text); }

/// Runs the hook of that name; its output lines.
inline std::vector<std::string> RunHook(const std::string& name)
{
  CValArray out;
  CMetaCommand::Call(name, out);
  return Lines(out);
}
