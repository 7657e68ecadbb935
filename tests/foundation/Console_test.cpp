#include "foundation/Console.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/Flags.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

namespace {

constexpr const char* kPrompt = "[Weiter mit der Eingabetaste]";

// Writes the texts one call each under "-more", in a terminal of rows x cols.
std::string Paged(int rows, int cols, const std::vector<std::string>& texts, const std::string& input = "")
{
  return RunInTerminal(
      rows, cols,
      [&texts] {
        g_coFlags.insert(36);
        for (const std::string& text : texts) WriteToConsole(stdout, text.c_str());
      },
      input);
}

std::vector<std::string> Lines(int count)
{
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) lines.push_back("Zeile " + std::to_string(i) + "\n");
  return lines;
}

// The line feeds printed between one prompt and the next.
std::vector<int> LinesPerPage(const std::string& output)
{
  std::vector<int> pages{0};
  for (std::size_t at = 0; at < output.size(); ++at) {
    if (output.compare(at, std::string(kPrompt).size(), kPrompt) == 0) pages.push_back(0);
    if (output[at] == '\n') ++pages.back();
  }
  return pages;
}

TEST(Pager, PromptsAfterAScreenfulLessOneLine)
{
  const struct {
    int rows;
    int lines;
    std::vector<int> pages;
  } cases[] = {
      {24, 50, {23, 23, 4}},
      {6, 12, {5, 5, 2}},
      {5, 30, {30}},  // too small a console is never paused
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LinesPerPage(Paged(c.rows, 80, Lines(c.lines))), c.pages) << c.rows;
  }
}

TEST(Pager, BreaksLinesAtTheWidthAndContinuesAcrossCalls)
{
  const struct {
    int rows;
    int cols;
    std::vector<std::string> texts;
    std::string beforePrompt;
  } cases[] = {
      // Pieces of exactly the width count as lines; the terminal wraps them.
      {8, 20, {std::string(50, 'A') + "\n", std::string(50, 'B') + "\n", std::string(50, 'C') + "\n"},
       "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\nBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB\n"
       "CCCCCCCCCCCCCCCCCCCC"},
      // The second call goes on in the column where the first ended.
      {6, 8, {"12345", "678\n", "a\n", "b\n", "c\n", "d\n"}, "12345678\na\nb\nc\n"},
      // A tab that reaches the width ends the line; its other blanks start the next.
      {6, 10, {"123456789\tY\n", "a\n", "b\n", "c\n"}, "123456789 \n      Y\na\nb\nc\n"},
      // Wider than the line buffer: the line still breaks at the width only.
      {6, 600, {std::string(1000, 'D') + "\n", std::string(1000, 'E') + "\n", std::string(1000, 'F') + "\n"},
       std::string(1000, 'D') + "\n" + std::string(1000, 'E') + "\n" + std::string(600, 'F')},
  };
  for (const auto& c : cases) {
    const std::string output = Paged(c.rows, c.cols, c.texts);
    EXPECT_EQ(output.substr(0, output.find(kPrompt)), c.beforePrompt) << c.cols;
  }
}

TEST(Pager, ExpandsTabsDropsFormFeedsAndPrintsCarriageReturns)
{
  EXPECT_EQ(Paged(24, 80, {"\tX\n", "ab\fc\rde\n", "ohne Ende"}), "        X\nabc\rde\nohne Ende");
}

TEST(Pager, ConsoleInputStartsANewPage)
{
  const std::string output = RunInTerminal(
      6, 80,
      [] {
        g_coFlags.insert(36);
        for (int i = 0; i < 4; ++i) WriteToConsole(stdout, "vorher\n");
        std::printf("gelesen: %s", InputFromConsole().c_str());
        for (int i = 0; i < 4; ++i) WriteToConsole(stdout, "nachher\n");
      },
      "ja\n");
  EXPECT_EQ(output.find(kPrompt), std::string::npos);
  EXPECT_NE(output.find("gelesen: ja\n"), std::string::npos);
}

// Only a terminal can answer the pause: with standard input elsewhere the
// pages run on without a prompt.
TEST(Pager, NoPauseWithoutATerminalToAnswer)
{
  const std::string output = RunInTerminal(6, 80, [] {
    std::freopen("/dev/null", "r", stdin);
    g_coFlags.insert(36);
    for (int i = 0; i < 12; ++i) WriteToConsole(stdout, "x\n");
  });
  EXPECT_EQ(LinesPerPage(output), (std::vector<int>{12}));
}

TEST(WriteToConsole, TextIsUnchangedWithoutPagerOrConsole)
{
  const std::string text = "\tTab\fSeite\r" + std::string(300, 'w') + "\n";
  EXPECT_EQ(RunInTerminal(6, 20, [&text] { WriteToConsole(stdout, text.c_str()); }), text);
  g_coFlags.insert(36);
  TempDir dir;
  std::FILE* file = std::fopen(dir.Path("aus.txt").c_str(), "w");
  for (int i = 0; i < 10; ++i) WriteToConsole(file, text.c_str());
  std::fclose(file);
  std::string expected;
  for (int i = 0; i < 10; ++i) expected += text;
  EXPECT_EQ(Contents(dir.Path("aus.txt")), expected);
}

TEST(Console, SizeOfTheTerminal)
{
  EXPECT_EQ(RunInTerminal(33, 77,
                          [] {
                            int width = 0;
                            int height = 0;
                            const bool found = GetConsoleSize(width, height);
                            std::printf("%d %dx%d", found, width, height);
                          }),
            "1 77x33");
  // Away from a terminal nothing is measured and the values stay.
  EXPECT_EQ(ExitStatusOf([] {
              TempDir dir;
              RedirectToFile(dir.Path("aus.txt"));
              int width = 0;
              int height = 12;
              return !GetConsoleSize(width, height) && width == 0 && height == 12 ? 0 : 1;
            }),
            0);
}

// Only a terminal is a console: /dev/null, the idiom of a job in the
// background, is none.
TEST(Console, OnlyTerminalsAreConsoles)
{
  EXPECT_EQ(RunInTerminal(6, 80, [] { std::printf("%d %d", IsConsole(stdout), InputIsTerminal()); }), "1 1");
  std::FILE* devNull = std::fopen("/dev/null", "w");
  EXPECT_FALSE(IsConsole(devNull));
  std::fclose(devNull);
  std::FILE* file = std::tmpfile();
  EXPECT_FALSE(IsConsole(file));
  std::fclose(file);
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  std::FILE* pipeEnd = fdopen(ends[1], "w");
  EXPECT_FALSE(IsConsole(pipeEnd));
  std::fclose(pipeEnd);
  close(ends[0]);
}

TEST(Console, InputLinesAreCutAndEndWithAnEmptyText)
{
  TempDir dir;
  const std::string path = dir.Path("eingabe.txt");
  WriteFile(path, "eins\n" + std::string(2000, 'x') + "\nletzte");
  ASSERT_NE(std::freopen(path.c_str(), "r", stdin), nullptr);
  EXPECT_EQ(InputFromConsole(), "eins\n");
  EXPECT_EQ(InputFromConsole(), std::string(1022, 'x'));
  EXPECT_EQ(InputFromConsole(), std::string(978, 'x') + "\n");
  EXPECT_EQ(InputFromConsole(), "letzte");
  EXPECT_EQ(InputFromConsole(), "");
}

}  // namespace

namespace {

// What was written to the file stream so far.
std::string Written(std::FILE* stream)
{
  std::fflush(stream);
  const long end = std::ftell(stream);
  std::rewind(stream);
  std::string text(static_cast<std::size_t>(end), '\0');
  text.resize(std::fread(text.data(), 1, text.size(), stream));
  std::fseek(stream, 0, SEEK_END);
  return text;
}

}  // namespace

// Held text waits for the next write to any stream, for a full piece, for
// its release and for a switch to another stream; while holding is
// suspended it goes at once.
TEST(HeldText, GoesOutBeforeTheNextWriteAndInPieces)
{
  std::FILE* held = std::tmpfile();
  std::FILE* other = std::tmpfile();
  HeldText(held) += "eins\n";
  HeldTextAdded();
  EXPECT_EQ(Written(held), "");
  WriteToConsole(other, "zwei\n");
  EXPECT_EQ(Written(held), "eins\n");
  EXPECT_EQ(Written(other), "zwei\n");

  HeldText(held) += "drei\n";
  HeldText(other) += "vier\n";  // another stream: the first one's text goes first
  EXPECT_EQ(Written(held), "eins\ndrei\n");
  ReleaseHeldText();
  EXPECT_EQ(Written(other), "zwei\nvier\n");

  const std::string line(99, 'x');
  for (int i = 0; i < 1000; ++i) {
    HeldText(held) += line + "\n";
    HeldTextAdded();
  }
  EXPECT_EQ(Written(held).size(), 10 + 656 * 100u);  // the first full piece of 64 KB

  SuspendHolding();
  EXPECT_EQ(Written(held).size(), 10 + 1000 * 100u);
  SuspendHolding();
  ResumeHolding();
  HeldText(held) += "fuenf\n";
  HeldTextAdded();
  EXPECT_EQ(Written(held).size(), 10 + 1000 * 100u + 6);
  ResumeHolding();
  HeldText(held) += "sechs\n";
  HeldTextAdded();
  EXPECT_EQ(Written(held).size(), 10 + 1000 * 100u + 6);
  ASSERT_NE(std::freopen("/dev/null", "r", stdin), nullptr);
  EXPECT_EQ(InputFromConsole(), "");  // an answer is awaited after what was written
  EXPECT_EQ(Written(held).size(), 10 + 1000 * 100u + 12);
  std::fclose(held);
  std::fclose(other);
}

TEST(Console, StandardStreamsUnderOtherNames)
{
  EXPECT_EQ(ExitStatusOf([] {
              TempDir dir;
              RedirectToFile(dir.Path("aus.txt"));
              std::FILE* same = std::fopen("/dev/stdout", "a");
              std::FILE* error = std::fopen("/proc/self/fd/2", "a");
              std::FILE* other = std::fopen(dir.Path("anders.txt").c_str(), "w");
              return IsStandardStream(same) && IsStandardStream(error) && !IsStandardStream(other) ? 0 : 1;
            }),
            0);
}

// A closed standard stream keeps its number taken: a file opened later is
// never written by what goes to that stream, and writing to it fails.
TEST(Console, ClosedStandardDescriptorsStayTaken)
{
  const TempDir dir;
  const std::string path = dir.Path("datei.txt");
  EXPECT_EQ(ExitStatusOf([&path] {
              close(STDOUT_FILENO);
              OccupyClosedStandardDescriptors();
              std::FILE* file = std::fopen(path.c_str(), "w");
              if (!file || fileno(file) == STDOUT_FILENO) return 1;
              std::setvbuf(stdout, nullptr, _IONBF, 0);
              std::fputs("verloren\n", stdout);
              std::fclose(file);
              return StreamWritten(stdout) ? 2 : 0;
            }),
            0);
  EXPECT_EQ(Contents(path), "");
}
