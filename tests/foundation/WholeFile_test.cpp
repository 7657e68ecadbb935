// Files written whole: the earlier file stays as it was until the new one
// is complete, and nothing else is left beside it.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/WholeFile.h"
#include "support/OtherUser.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

namespace {

std::set<std::string> Names(const std::string& directory)
{
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) names.insert(entry.path().filename());
  return names;
}

TEST(CWholeFile, TargetStaysUntilCommit)
{
  const TempDir dir;
  const std::string path = dir.Write("zug.txt", "alt\n");
  {
    CWholeFile dropped(path);
    std::fputs("neu\n", dropped.File());
    std::fflush(dropped.File());
    EXPECT_EQ(Contents(path), "alt\n");
  }
  EXPECT_EQ(Contents(path), "alt\n");
  EXPECT_EQ(Names(dir.Path("")), std::set<std::string>{"zug.txt"});

  CWholeFile file(path);
  std::fputs("neu\n", file.File());
  EXPECT_TRUE(file.Commit());
  EXPECT_EQ(Contents(path), "alt\n");  // until every file of the run is complete
  EXPECT_EQ(CWholeFile::ReplaceTargets().m_csReplaced, std::vector<std::string>{path});
  EXPECT_EQ(Contents(path), "neu\n");
  EXPECT_EQ(Names(dir.Path("")), std::set<std::string>{"zug.txt"});
  EXPECT_EQ(CWholeFile::ReplaceTargets().m_csReplaced, std::vector<std::string>{});
}

// A link, even to a file not there yet, stays a link; the file it names is written.
TEST(CWholeFile, LinkLeadsToTheFileItNames)
{
  const TempDir dir;
  std::filesystem::create_directory(dir.Path("sub"));
  std::filesystem::create_symlink("sub/neu.txt", dir.Path("link.txt"));
  CWholeFile file(dir.Path("link.txt"));
  std::fputs("Zeile\n", file.File());
  EXPECT_TRUE(file.Commit());
  CWholeFile::ReplaceTargets();
  EXPECT_TRUE(std::filesystem::is_symlink(dir.Path("link.txt")));
  EXPECT_EQ(Contents(dir.Path("sub/neu.txt")), "Zeile\n");
  EXPECT_EQ(Names(dir.Path("sub")), std::set<std::string>{"neu.txt"});
}

TEST(CWholeFile, FailedWriteLeavesTheEarlierFile)
{
  const TempDir dir;
  const std::string path = dir.Write("zug.txt", "alt\n");
  EXPECT_EQ(ExitStatusOf([&path] {
              signal(SIGXFSZ, SIG_IGN);  // a write beyond the limit then fails instead
              const rlimit limit{8, 8};
              setrlimit(RLIMIT_FSIZE, &limit);
              CWholeFile file(path);
              std::fputs(std::string(100, 'x').c_str(), file.File());
              return file.Commit() ? 1 : 0;
            }),
            0);
  EXPECT_EQ(Contents(path), "alt\n");
  EXPECT_EQ(Names(dir.Path("")), std::set<std::string>{"zug.txt"});
}

// A file that may not be written, and one whose folder takes no new file,
// where it would have to be written in place and so be emptied at once:
// neither is opened, and both stay as they were. Tried as a user other than
// root, who may write both.
TEST(CWholeFile, AFileThatMayNotBeReplacedStaysUnopened)
{
  const std::optional<OtherUser> user = UnprivilegedUser();
  if (!user) GTEST_SKIP() << "no user other than root to run as";
  using std::filesystem::perms;
  const std::pair<perms, perms> cases[] = {{perms(0777), perms(0444)}, {perms(0555), perms(0666)}};
  for (const auto& [folderPermissions, filePermissions] : cases) {
    const TempDir dir;
    const std::string folder = dir.Path("ordner");
    std::filesystem::create_directory(folder);
    const std::string path = folder + "/zug.txt";
    WriteFile(path, "alt\n");
    std::filesystem::permissions(dir.Path(""), perms(0755));
    std::filesystem::permissions(path, filePermissions);
    std::filesystem::permissions(folder, folderPermissions);
    EXPECT_EQ(ExitStatusOf([&] {
                if (!BecomeUser(*user)) return 2;
                const CWholeFile file(path);
                return file.File() ? 1 : 0;
              }),
              0);
    std::filesystem::permissions(folder, perms(0755));
    EXPECT_EQ(Contents(path), "alt\n");
    EXPECT_EQ(Names(folder), std::set<std::string>{"zug.txt"});
  }
}

// The temporary file beside a name as long as the folder takes still fits:
// its name is cut, the target's is not.
TEST(CWholeFile, ALongNameGetsATemporaryFileThatFits)
{
  for (const std::size_t length : {247u, 248u, 251u, 255u}) {
    const TempDir dir;
    const std::string name(length, 'z');
    const std::string path = dir.Write(name, "alt\n");
    CWholeFile file(path);
    ASSERT_NE(file.File(), nullptr) << length;
    std::fputs("neu\n", file.File());
    std::fflush(file.File());
    std::set<std::string> names = Names(dir.Path(""));
    ASSERT_EQ(names.size(), 2u);
    names.erase(name);
    const std::string temporary = *names.begin();
    EXPECT_EQ(temporary.substr(0, 1 + std::min<std::size_t>(length, 247)), "." + name.substr(0, 247)) << length;
    EXPECT_LE(temporary.size(), 255u);
    EXPECT_TRUE(file.Commit());
    CWholeFile::ReplaceTargets();
    EXPECT_EQ(Contents(path), "neu\n") << length;
    EXPECT_EQ(Names(dir.Path("")), std::set<std::string>{name});
  }
}

// A failed run drops every file that waits, names every file it meant to
// replace (also one that never opened), and names them once.
TEST(CWholeFile, DroppedTargetsStayAndAreNamed)
{
  const TempDir dir;
  const std::string first = dir.Write("zug.txt", "alt\n");
  const std::string second = dir.Path("karte.cr");
  const std::string missing = dir.Path("fehlt/karte.cr");
  CWholeFile one(first);
  std::fputs("neu\n", one.File());
  CWholeFile two(second);
  std::fputs("neu\n", two.File());
  const CWholeFile unopened(missing);
  EXPECT_EQ(unopened.File(), nullptr);
  EXPECT_EQ(unopened.Error(), ENOENT);
  EXPECT_TRUE(one.Commit());
  EXPECT_TRUE(two.Commit());
  EXPECT_EQ(CWholeFile::DropTargets(), (std::vector<std::string>{first, second, missing}));
  EXPECT_EQ(Contents(first), "alt\n");
  EXPECT_EQ(Names(dir.Path("")), std::set<std::string>{"zug.txt"});
  EXPECT_EQ(CWholeFile::DropTargets(), std::vector<std::string>{});
  EXPECT_EQ(CWholeFile::ReplaceTargets().m_csReplaced, std::vector<std::string>{});
}

// An output the run never opened is named among those it did not replace.
TEST(CWholeFile, AnUnopenedOutputIsNamedToo)
{
  const TempDir dir;
  const std::string opened = dir.Write("zug.txt", "alt\n");
  CWholeFile one(opened);
  EXPECT_TRUE(one.Commit());
  CWholeFile::NoteUnopened(dir.Path("karte.cr"));
  CWholeFile::NoteUnopened("/dev/null");
  EXPECT_EQ(CWholeFile::DropTargets(), (std::vector<std::string>{opened, dir.Path("karte.cr")}));
}

// When a file cannot take its target's place, those after it are not
// tried: every target from there on keeps its old text, and no temporary
// file stays behind.
TEST(CWholeFile, AFailedReplacingKeepsTheFilesAfterIt)
{
  const TempDir dir;
  const std::string first = dir.Write("zug.txt", "alt\n");
  const std::string second = dir.Path("neu.cr");
  const std::string third = dir.Write("karte.cr", "alt\n");
  for (const std::string& path : {first, second, third}) {
    CWholeFile file(path);
    std::fputs("neu\n", file.File());
    ASSERT_TRUE(file.Commit()) << path;
  }
  // A folder that is not empty takes no file's place.
  std::filesystem::create_directories(second + "/drin");
  const CWholeFile::CReplacement outcome = CWholeFile::ReplaceTargets();
  EXPECT_EQ(outcome.m_csReplaced, std::vector<std::string>{first});
  EXPECT_EQ(outcome.m_sFailed, second);
  EXPECT_EQ(outcome.m_csKept, std::vector<std::string>{third});
  EXPECT_EQ(Contents(first), "neu\n");
  EXPECT_EQ(Contents(third), "alt\n");
  EXPECT_EQ(Names(dir.Path("")), (std::set<std::string>{"karte.cr", "neu.cr", "zug.txt"}));
}

TEST(CWholeFile, PipeIsWrittenDirectly)
{
  const TempDir dir;
  const std::string path = dir.Path("rohr");
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  // A reader first, so that opening the pipe for writing does not wait.
  const int reader = open(path.c_str(), O_RDWR | O_NONBLOCK);
  CWholeFile file(path);
  std::fputs("Zeile\n", file.File());
  EXPECT_TRUE(file.Commit());
  char buffer[16] = {};
  EXPECT_EQ(read(reader, buffer, sizeof buffer - 1), 6);
  EXPECT_STREQ(buffer, "Zeile\n");
  close(reader);
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

}  // namespace
