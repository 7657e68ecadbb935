#include "foundation/Output.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/CharacterMapper.h"
#include "foundation/Console.h"
#include "foundation/Flags.h"
#include "foundation/Message.h"
#include "foundation/RunState.h"
#include "foundation/Verdict.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

namespace {

std::vector<std::string> g_messages;
[[maybe_unused]] const bool kMessagesKept = KeepRunState(g_messages);
void Record(void*, const char* text) { g_messages.push_back(text); }

// What was written to the stream from its start.
std::string StreamContents(std::FILE* stream)
{
  std::fflush(stream);
  std::rewind(stream);
  std::string text;
  for (int c; (c = std::fgetc(stream)) != EOF;) text += static_cast<char>(c);
  return text;
}

// The second channel names the file in another spelling: it still finds the first.
TEST(COutput, TwoChannelsOnOneFileTruncateOnceAndWriteInOrder)
{
  for (bool firstAppends : {false, true}) {
    TempDir dir;
    const std::string path = dir.Path("gemeinsam.txt");
    WriteFile(path, "alter Inhalt\n");
    COutput* first = new COutput(path, firstAppends);
    COutput* second = new COutput(dir.Path("./gemeinsam.txt"), !firstAppends);
    COutput::SetTarget("debug", first);
    COutput::SetTarget("trace", second);
    EXPECT_TRUE(second->m_bOpen);
    EXPECT_EQ(second->m_poForward, first);
    EXPECT_EQ(first->m_nUsers, 2);
    EXPECT_EQ(first->m_pFile == nullptr, firstAppends);
    first->Write("eins\n");
    second->Write("zwei\n");
    COutput::TWrite("debug", "drei\n");
    EXPECT_EQ(Contents(path), "eins\nzwei\ndrei\n");

    testing::internal::CaptureStderr();
    COutput::CloseTargets();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // no channel released while in use
    EXPECT_TRUE(COutput::g_cpoTargets.empty());
    EXPECT_TRUE(COutput::g_cpoDestinations.empty());
    EXPECT_EQ(Contents(path), "eins\nzwei\ndrei\n");
  }
}

TEST(COutput, AppendPerWriteFileHoldsEveryTextAtOnce)
{
  TempDir dir;
  const std::string path = dir.Path("meldungen.txt");
  COutput* channel = new COutput(path, true);
  COutput::SetTarget("stderr", channel);
  EXPECT_TRUE(channel->m_bOpen);
  EXPECT_EQ(Contents(path), "");
  channel->Write("erste\n");
  EXPECT_EQ(channel->m_pFile, nullptr);
  EXPECT_EQ(Contents(path), "erste\n");
  ErrorMessage(nullptr, FormatMsg("FEHLER: zweite"));
  EXPECT_EQ(Contents(path), "erste\nFEHLER: zweite\n");
}

TEST(COutput, ReplacedFirstChannelLivesOnForItsForwarders)
{
  TempDir dir;
  const std::string path = dir.Path("geteilt.txt");
  COutput::SetTarget("debug", new COutput(path, false));
  COutput* forwarder = new COutput(path, false);
  COutput::SetTarget("trace", forwarder);
  COutput::SetTarget("debug", new COutput(dir.Path("anders.txt"), false));
  forwarder->Write("noch da\n");
  EXPECT_EQ(Contents(path), "noch da\n");
  EXPECT_EQ(COutput::g_cpoDestinations.count(path), 1u);

  testing::internal::CaptureStderr();
  COutput::SetTarget("trace", new COutput(stderr));  // the last user goes: the file is closed
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(COutput::g_cpoDestinations.count(path), 0u);
  COutput::SetTarget("debug", new COutput(path, false));
  EXPECT_EQ(COutput::Target("debug")->m_poForward, nullptr);
  EXPECT_EQ(Contents(path), "");
}

TEST(COutput, ChannelUnderTwoNamesStaysWhileOneIsLeft)
{
  TempDir dir;
  const std::string path = dir.Path("doppelt.txt");
  COutput* channel = new COutput(path, false);
  COutput::SetTarget("debug", channel);
  COutput::SetTarget("trace", channel);
  COutput::SetTarget("debug", new COutput(stderr));
  COutput::TWrite("trace", "noch da\n");
  EXPECT_EQ(Contents(path), "noch da\n");
  COutput::SetTarget("debug", channel);
  COutput::CloseTargets();  // deletes it once
  EXPECT_TRUE(COutput::g_cpoDestinations.empty());
}

TEST(COutput, UnknownTargetIsReportedOnceAndWritesToStandardError)
{
  g_pfErrorFunc = Record;
  COutput* channel = COutput::Target("nirgends");
  EXPECT_EQ(g_messages, std::vector<std::string>{"FEHLER: Der interne Ausgabekanal 'nirgends' wurde nicht gefunden!\n"});
  EXPECT_TRUE(channel->m_bStream);
  EXPECT_EQ(channel->m_pFile, stderr);
  EXPECT_EQ(COutput::Target("nirgends"), channel);
  EXPECT_EQ(g_messages.size(), 1u);
}

TEST(COutput, UnknownStderrFindsItsOwnChannelForTheMessage)
{
  COutput::CloseTargets();
  g_pfErrorFunc = Record;
  testing::internal::CaptureStderr();
  COutput* channel = COutput::Target("stderr");
  const std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_EQ(printed, "FEHLER: Der interne Ausgabekanal 'stderr' wurde nicht gefunden!\n");
  EXPECT_EQ(g_messages.size(), 1u);
  EXPECT_EQ(COutput::g_cpoTargets.at("stderr"), channel);
}

TEST(COutput, RenameTargetKeepsTheChannelAndDropsTheOneItReplaces)
{
  TempDir dir;
  COutput* original = new COutput(dir.Path("vorlage.txt"), false);
  COutput::SetTarget("pravlin", original);
  COutput::RenameTarget("pravlin", "pravlin_backup");
  EXPECT_EQ(COutput::g_cpoTargets.count("pravlin"), 0u);
  EXPECT_EQ(COutput::Target("pravlin_backup"), original);
  EXPECT_EQ(original->m_sTarget, "pravlin_backup");

  const std::string nullPath = dir.Path("null.txt");
  COutput::SetTarget("pravlin", new COutput(nullPath, CFileMode::Kept, COutputGuard::TemplateLines));
  COutput::RenameTarget("pravlin_backup", "pravlin");
  EXPECT_EQ(COutput::Target("pravlin"), original);
  EXPECT_EQ(original->m_sTarget, "pravlin");
  EXPECT_EQ(COutput::g_cpoTargets.count("pravlin_backup"), 0u);
  EXPECT_EQ(COutput::g_cpoDestinations.count(nullPath), 0u);  // the newer channel is gone

  COutput::RenameTarget("gibt_es_nicht", "pravlin");
  EXPECT_EQ(COutput::Target("pravlin"), original);
}

TEST(COutput, FilterWithoutScriptFunctionPrintsTheLineAndIsGone)
{
  g_pfErrorFunc = Record;
  TempDir dir;
  const std::string path = dir.Path("vorlage.txt");
  COutput::SetTarget("pravlin", new COutput(path, CFileMode::Kept, COutputGuard::TemplateLines));
  COutput::SetFilter("pravlin", "OutputLineFilter");
  COutput::TWrite("pravlin", "a\nb");
  EXPECT_EQ(COutput::g_csFilter.count("pravlin"), 0u);
  COutput::TWrite("pravlin", "c\n");
  EXPECT_EQ(Contents(path), "a\nbc\n");
  EXPECT_TRUE(g_messages.empty());
}

// A mark only begins a file: a file that the run writes whole or keeps
// open, and the held template's stream where it is a file still empty.
// Messages (their streams and their append-per-write files) get none.
TEST(COutput, Utf8MarkOnlyBeginsAFile)
{
  COutput::SetEncoding("UTF-8");
  TempDir dir;
  const std::string shared = dir.Path("geteilt.txt");
  const std::string messages = dir.Path("meldungen.txt");
  COutput::SetTarget("debug", new COutput(shared, false));
  COutput::SetTarget("trace", new COutput(shared, true));
  COutput::SetTarget("pravlin", new COutput(messages, CFileMode::AppendPerWrite, COutputGuard::TemplateLines));
  COutput::TWrite("debug", "\xE4");
  COutput::TWrite("trace", "\xA4\n");
  COutput::TWrite("pravlin", "x");
  COutput::TWrite("pravlin", "y\n");
  EXPECT_EQ(Contents(shared), "\xEF\xBB\xBF\xC3\xA4\xE2\x82\xAC\n");
  EXPECT_EQ(Contents(messages), "xy\n");

  struct Case {
    const char* before;  // what the file holds when the channels start
    CStreamMode mode;
    const char* contents;
  };
  const Case cases[] = {
      {"", CStreamMode::Held, "\xEF\xBB\xBF" "abc"},
      {"alt", CStreamMode::Held, "altabc"},
      {"", CStreamMode::Direct, "abc"},
  };
  // Each stream stays open to the end: the marks are kept per stream.
  std::vector<std::FILE*> streams;
  for (const Case& c : cases) {
    std::FILE* stream = streams.emplace_back(std::tmpfile());
    std::fputs(c.before, stream);
    {
      COutput first(stream, c.mode);
      COutput second(stream, c.mode);
      first.Write("a");
      second.Write("b");
      first.Write("c");
      ReleaseHeldText();
    }
    EXPECT_EQ(StreamContents(stream), c.contents) << c.before << static_cast<int>(c.mode);
  }
  for (std::FILE* stream : streams) std::fclose(stream);
}

TEST(COutput, CodePageOutputConvertsFromTheInternalText)
{
  struct Case {
    const char* encoding;
    const char* expected;  // for the internal ä, euro sign, ¦
  };
  const Case cases[] = {
      {"cp850", "\x84?\xDD"},         {"windows-1252", "\xE4\x80\xA6"}, {"ISO-8859-15", "\xE4\xA4?"},
      {"MacRoman", "\x8A\xDB?"},      {"latin1", "\xE4\xA4\xA6"},       {"iso-8859-1", "\xE4\xA4\xA6"},
      {"utf-16", "\xE4\xA4\xA6"},  // unsupported: the converter before stays
  };
  TempDir dir;
  int n = 0;
  for (const Case& c : cases) {
    COutput::SetEncoding(c.encoding);
    const std::string path = dir.Path(std::to_string(++n));
    COutput channel(path, false);
    channel.Write("\xE4\xA4\xA6");
    EXPECT_EQ(Contents(path), c.expected) << c.encoding;
  }
  COutput::SetEncoding("cp850");
  COutput::SetEncoding("bogus");
  EXPECT_EQ(g_pOutputMapper->Map("\xE4"), "\x84");
}

TEST(COutput, ForceEolWaitsForTheNextStreamTextWithALineFeed)
{
  TempDir dir;
  std::FILE* stream = std::tmpfile();
  COutput channel(stream);
  COutput file(dir.Path("datei.txt"), false);
  g_bForceEOL = true;
  channel.Write("\r[Weiter]");
  file.Write("zeile\n");
  EXPECT_TRUE(g_bForceEOL);
  channel.Write("x\ny");
  EXPECT_FALSE(g_bForceEOL);
  channel.Write("z\n");
  EXPECT_EQ(StreamContents(stream), "\r[Weiter]\nx\nyz\n");
  std::fclose(stream);
}

TEST(COutput, PrintfKeepsAtMost4094Characters)
{
  TempDir dir;
  const std::string path = dir.Path("lang.txt");
  // A channel that shows control bytes: the template's would hold back its unfinished line.
  COutput::SetTarget("debug", new COutput(path, false));
  const std::string big(5000, 'x');
  COutput::Target("debug")->Printf("%s", big.c_str());
  EXPECT_EQ(Contents(path), std::string(4094, 'x'));
  COutput::TPrintf("debug", "%s|%d", big.c_str(), 7);
  EXPECT_EQ(Contents(path), std::string(2 * 4094, 'x'));
}

// A whole file takes its target's place when the run's whole files are
// replaced, once its channel was released after Complete; a channel that
// joins it later undoes that until it completes too.
TEST(COutput, WholeFileTakesItsPlaceOnlyWhenComplete)
{
  TempDir dir;
  const std::string path = dir.Write("zug.txt", "alt\n");
  for (bool secondComplete : {false, true}) {
    COutput::SetTarget("pravlin", new COutput(path, CFileMode::Whole, COutputGuard::TemplateLines));
    COutput::TWrite("pravlin", "eins\n");
    COutput::Complete(path);
    COutput::SetTarget("pravlin", new COutput(path, CFileMode::Whole, COutputGuard::TemplateLines));
    COutput::TWrite("pravlin", "zwei\n");
    if (secondComplete) COutput::Complete(path);
    EXPECT_EQ(Contents(path), "alt\n");
    COutput::SetTarget("pravlin", new COutput(stdout, CStreamMode::Direct, COutputGuard::TemplateLines));
    EXPECT_EQ(Contents(path), "alt\n");  // until the run's files are replaced together
    EXPECT_TRUE(COutput::ReplaceWholeFiles());
    EXPECT_EQ(Contents(path), secondComplete ? "eins\nzwei\n" : "alt\n");
  }
}

TEST(COutput, FileThatCannotBeCreatedWritesToStandardError)
{
  COutput channel("/nonexistent-dir/datei.txt", false);
  EXPECT_FALSE(channel.m_bOpen);
  EXPECT_EQ(channel.m_pFile, nullptr);
  testing::internal::CaptureStderr();
  channel.Write("trotzdem\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "trotzdem\n");
}

TEST(COutput, StandardTargetsChooseTheConsole)
{
  // Away from any terminal: "console" is standard error and flag 35 is set.
  EXPECT_EQ(ExitStatusOf([] {
              TempDir dir;
              RedirectToFile(dir.Path("aus.txt"));
              COutput::CloseTargets();
              g_coFlags.erase(35);
              COutput::CreateStandardTargets();
              return HasFlag(35) && COutput::Target("console")->m_pFile == stderr ? 0 : 1;
            }),
            0);
  const std::string printed = RunInTerminal(24, 80, [] {
    COutput::CloseTargets();
    g_coFlags.erase(35);
    COutput::CreateStandardTargets();
    std::printf("%s %d", COutput::Target("console")->m_pFile == stdout ? "stdout" : "stderr", HasFlag(35));
  });
  EXPECT_EQ(printed, "stdout 0");
  for (const char* name : {"stdout", "stderr", "pravlin", "debug", "trace", "console"}) {
    EXPECT_EQ(COutput::g_cpoTargets.count(name), 1u) << name;
  }
  EXPECT_EQ(COutput::Target("pravlin")->m_pFile, stdout);
  EXPECT_EQ(COutput::Target("trace")->m_pFile, stderr);
}


// The template channel keeps its guard under any name: put aside as "-cr"
// and "-nv" do, registered under a second name, and back again.
TEST(COutput, TemplateChannelGuardsUnderEveryName)
{
  TempDir dir;
  const std::string path = dir.Path("vorlage.txt");
  COutput* channel = new COutput(path, CFileMode::Kept, COutputGuard::TemplateLines);
  COutput::SetTarget(kTemplateTarget, channel);
  const auto writeLines = [](const std::string& name) {
    COutput* out = COutput::Target(name);
    out->Write("  ; " + name + " \x1b[2J\\ \n");
    out->WriteReportText("    // #after 1\n", nullptr);
    out->WriteReportText(" ; ECHECK NOWARN\n", nullptr);
    out->Write("    LERNE Ausdauer\n");
  };
  COutput::RenameTarget(kTemplateTarget, kTemplateBackupTarget);
  writeLines(kTemplateBackupTarget);
  COutput::SetTarget("zweiter", channel);
  writeLines("zweiter");
  COutput::RenameTarget(kTemplateBackupTarget, kTemplateTarget);
  writeLines(kTemplateTarget);
  COutput::CloseTargets();
  const std::string lines = "    // \\#after 1\n ; 'ECHECK NOWARN\n    LERNE Ausdauer\n";
  EXPECT_EQ(Contents(path), "  ; pravlin_backup ^[[2J\\|\n" + lines + "  ; zweiter ^[[2J\\|\n" + lines +
                                "  ; pravlin ^[[2J\\|\n" + lines);
}

// Any other channel shows control bytes once it has a name, and keeps its line ends.
TEST(COutput, NamedChannelShowsControlBytes)
{
  TempDir dir;
  const std::string path = dir.Path("meldungen.txt");
  COutput::SetTarget("debug", new COutput(path, CFileMode::Kept));
  COutput::TWrite("debug", "a\x1b[2J\\ \nb\n");
  COutput::CloseTargets();
  EXPECT_EQ(Contents(path), "a^[[2J\\ \nb\n");
}

}  // namespace

// The template on standard output is held back; whatever else is written to
// a standard stream, through any channel or message, comes after what the
// template wrote before it, as when every text went out at once. A writer
// that dies loses only what it held of the template in progress: up to one
// piece of 64 KB.
TEST(COutput, HeldTemplateKeepsItsPlaceAmongTheOtherWrites)
{
  const TempDir dir;
  const std::string path = dir.Path("beide.txt");
  const std::string line(99, 'x');
  EXPECT_EQ(ExitStatusOf([&] {
              RedirectToFile(path);
              UnbufferStandardStreams();
              COutput::CloseTargets();
              COutput::CreateStandardTargets();
              if (!COutput::Target("pravlin")->m_bHold) return 1;
              COutput::TPrintf("pravlin", "t%d\n", 1);
              if (!Contents(path).empty()) return 2;
              COutput::TWrite("stderr", "e1\n");
              COutput::TWrite("pravlin", "t2\n");
              COutput::TWrite("stdout", "s1\n");
              COutput::Target("pravlin")->Printf("t%s\n", "3");
              ErrorMessage(nullptr, FormatMsg("Warnung: w%d", 1));
              COutput::TWrite("pravlin", "t4\n");
              COutput::TWrite("debug", "d1\n");
              COutput::TWrite("pravlin", "t5\n");
              ReleaseHeldText();  // the end of a template
              for (int i = 0; i < 1000; ++i) COutput::TPrintf("pravlin", "%s\n", line.c_str());
              return 0;  // and dies without the exit handler
            }),
            0);
  const std::string written = Contents(path);
  const std::string before = "t1\ne1\nt2\ns1\nt3\nWarnung: w1\nt4\nd1\nt5\n";
  EXPECT_EQ(written.substr(0, before.size()), before);
  EXPECT_EQ(written.size(), before.size() + 656 * (line.size() + 1));  // the first full piece
}

TEST(COutput, OnlyTheTemplateAwayFromAConsoleIsHeld)
{
  const std::string printed = RunInTerminal(24, 80, [] {
    COutput::CloseTargets();
    COutput::CreateStandardTargets();
    std::printf("%d", COutput::Target("pravlin")->m_bHold);
  });
  EXPECT_EQ(printed, "0");
  std::FILE* file = std::tmpfile();
  EXPECT_TRUE(COutput(file, CStreamMode::Held).m_bHold);
  EXPECT_FALSE(COutput(file).m_bHold);
  EXPECT_FALSE(COutput::Target("stdout")->m_bHold);
  std::fclose(file);
}

// The held template goes through the filter and the converter like any text.
TEST(COutput, HeldTemplateIsFilteredAndConverted)
{
  std::FILE* file = std::tmpfile();
  COutput::SetTarget("pravlin", new COutput(file, CStreamMode::Held, COutputGuard::TemplateLines));
  COutput::SetEncoding("utf-8");
  COutput::TPrintf("pravlin", "%s %d\n", "\xE4", 1);
  COutput::SetFilter("pravlin", "KeinFilter");
  COutput::TPrintf("pravlin", "%s\n", "zwei");
  ReleaseHeldText();
  EXPECT_EQ(StreamContents(file), "\xEF\xBB\xBF\xC3\xA4 1\nzwei\n");
  EXPECT_EQ(COutput::g_csFilter.count("pravlin"), 0u);
  COutput::CloseTargets();
  std::fclose(file);
}

// A NUL byte ends the text of its line; the line end after it is written,
// so that no line is joined to the next.
TEST(COutput, NulByteDropsTheRestOfItsLineButNeverItsEnd)
{
  using namespace std::string_literals;
  const std::pair<std::string, std::string> texts[] = {
      {"ab\0cd\n"s, "ab\n"},       {"a\0b\nc\n"s, "a\nc\n"}, {"a\0\r\nb"s, "a\r\nb"},
      {"\0x\n\0y\n"s, "\n\n"}, {"ohne\n", "ohne\n"},
  };
  for (const auto& [text, written] : texts) {
    const TempDir dir;
    const std::string path = dir.Path("aus.txt");
    {
      COutput channel(path, false);
      channel.Write(text);
    }
    EXPECT_EQ(Contents(path), written);
  }
}

// A file channel whose writes fail reports its file once, however many texts
// follow, and fails the run.
TEST(COutput, FailedWritesToAFileAreReportedOnce)
{
  g_pfErrorFunc = Record;
  for (const bool appendPerWrite : {false, true}) {
    g_messages.clear();
    {
      COutput channel("/dev/full", appendPerWrite);
      channel.Write("eins\n");
      channel.Write("zwei\n");
    }
    EXPECT_EQ(g_messages,
              std::vector<std::string>{"FEHLER: Datei '/dev/full' konnte nicht vollstaendig geschrieben werden: No "
                                       "space left on device!\n\n"});
    EXPECT_TRUE(RunFailed());
  }
}

// When the messages themselves go to the file that fails, its report is
// written to standard error too.
TEST(COutput, LossOfTheMessageFileShowsOnStandardError)
{
  g_pfErrorFunc = Record;
  COutput::SetTarget("stderr", new COutput("/dev/full", true));
  testing::internal::CaptureStderr();
  ErrorMessage(nullptr, FormatMsg("FEHLER: eine Meldung"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "FEHLER: Datei '/dev/full' konnte nicht vollstaendig geschrieben werden: No space left on device!\n");
  EXPECT_TRUE(RunFailed());
}
