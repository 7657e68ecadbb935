/*
 * Runs the program on one report text in several ways and collects, as strings, what its outputs
 * get wrong; an empty vector means that no check objected. RunPlain and RunOnTerminal both give a
 * SweepRun, whose status and messages go to CheckRun, while the written templates and CR files go
 * to the checkers for their kind. Every run has a TempDir of its own, so its files must be read
 * before that object's scope ends. The CR checks compare what was written with the report text
 * itself, as lines or as values by region and tag. The fixture functions at the end supply the
 * reports and choose the cases to run.
 */
#include "support/SweepRuns.h"

#include <pty.h>
#include <termios.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <utility>

#include "support/HostileReports.h"
#include "support/RunBinary.h"
#include "support/TempDir.h"
#include "support/TemplateChecker.h"
#include "support/TextLines.h"

namespace {

const std::string kSweepData = std::string(PRAVLIN_TEST_DATA) + "/sweep";

/// Processor seconds a run of the sweep may take before it counts as hung.
constexpr rlim_t kCpuSeconds = 120;

/// The value of each tag of the REGION blocks (before their first sub-block),
/// by the region's header line.
std::map<std::string, std::map<std::string, std::string>> RegionTexts(const std::string& report)
{
  std::map<std::string, std::map<std::string, std::string>> regions;
  // Points into the map, whose elements stay where they are when others are inserted, so it
  // remains valid as regions are added.
  std::map<std::string, std::string>* current = nullptr;
  for (const std::string& line : SplitLines(report)) {
    if (line.starts_with("REGION ")) {
      // A header line that occurs twice leads back to the same entry, so both blocks share one set
      // of tags.
      current = &regions[line];
      continue;
    }
    // A capital at the start marks the next block. After "REGION 1 2", a line "EINHEIT 5" clears
    // the pointer, so the unit's "Name" is not taken for the region's.
    if (!line.empty() && line[0] >= 'A' && line[0] <= 'Z') current = nullptr;
    std::string value, tag;
    // The first value of a tag wins; a later duplicate is passed over.
    if (current && ReadTextLine(line, value, tag) && !current->contains(tag)) (*current)[tag] = value;
  }
  return regions;
}

// A line is at fault when it looks like a text line but cannot be read as one; other lines pass,
// yet still count, so that the number reported is the line's place in the file, from 1.
std::vector<std::string> BrokenTextLines(const std::string& written, const std::string& what)
{
  std::vector<std::string> faults;
  std::size_t number = 0;
  for (const std::string& line : SplitLines(written)) {
    ++number;
    std::string value, tag;
    if (IsTextLine(line) && !ReadTextLine(line, value, tag)) {
      faults.push_back(what + " line " + std::to_string(number) + " is a broken text: " + Shown(line));
    }
  }
  return faults;
}

// A negative status stands for a run without a normal exit. The default of -1 also remains when no
// child could be started.
struct SweepRun {
  int m_nStatus = -1;
  std::string m_sOut;
  std::string m_sErr;
};

// Limits processor time and not elapsed time, so a busy machine does not make a waiting run look
// hung. The limit stays in force across execv; a program that reaches it is ended by a signal,
// which RunOnTerminal turns into status -1.
void LimitProcessorTime()
{
  const rlimit limit{kCpuSeconds, kCpuSeconds};
  setrlimit(RLIMIT_CPU, &limit);
}

SweepRun RunPlain(const TempDir& dir, const std::vector<std::string>& arguments)
{
  ChildSetup setup;
  setup.m_fnLast = LimitProcessorTime;
  const BinaryRun run = RunProgramSetUp(PRAVLIN_BINARY, arguments, dir.Path(""), setup);
  return {run.m_nStatus, run.m_sOut, run.m_sErr};
}

/// The program with all its standard streams on a pseudo-terminal, so that
/// the trace prints; m_sOut holds all the terminal got.
SweepRun RunOnTerminal(const TempDir& dir, const std::vector<std::string>& arguments)
{
  termios raw{};
  cfmakeraw(&raw);  // the terminal passes every byte as it is: no line end is made "\r\n"
  std::fflush(nullptr);
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, &raw, nullptr);
  if (pid == 0) {
    if (chdir(dir.Path("").c_str()) != 0) _exit(127);
    unsetenv("VIREZIVOZEZIRO");
    LimitProcessorTime();
    // execv wants a list ended by a null pointer, with the program itself first. The pointers
    // refer to strings of the caller, which the child keeps until execv replaces its memory.
    std::vector<char*> argv{const_cast<char*>(PRAVLIN_BINARY)};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(PRAVLIN_BINARY, argv.data());
    _exit(127);
  }
  SweepRun run;
  if (pid < 0) return run;
  char buffer[65536];
  // The output is read to its end before waitpid: a terminal holds only a limited amount, and a
  // child blocked on a full one would never exit.
  for (;;) {
    const ssize_t got = read(master, buffer, sizeof buffer);
    if (got > 0) {
      run.m_sOut.append(buffer, static_cast<std::size_t>(got));
    } else if (got < 0 && errno == EINTR) {
      continue;
    } else {
      break;  // the terminal is closed: the program is gone
    }
  }
  int status = 0;
  waitpid(pid, &status, 0);
  close(master);
  run.m_nStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

/// The faults every run shares: it ended by itself, ran no shell command, and
/// wrote no control character into its messages.
void CheckRun(const SweepRun& run, const TempDir& dir, const std::string& what, std::vector<std::string>& faults)
{
  // Only a negative status is a fault. A run that refuses the report with an exit status of 1,
  // say, has still ended by itself.
  if (run.m_nStatus < 0) faults.push_back(what + ": the run did not end by itself");
  if (std::filesystem::exists(dir.Path("MARKER"))) faults.push_back(what + ": a shell command of the report ran");
  // The encoding decides what a control character is. The bytes C3 84 are one letter in UTF-8, but
  // read singly the 84 falls in the control range 7F to 9F.
  for (const std::string& fault : ControlFaults(run.m_sErr, IsUtf8(run.m_sErr), what + ", messages")) {
    faults.push_back(fault);
  }
}

void Append(std::vector<std::string>& faults, const std::vector<std::string>& more)
{
  faults.insert(faults.end(), more.begin(), more.end());
}

/// The name an ally's attachment may be saved under: line ends that would
/// end the faction's orders early, a terminal's escape and a backslash.
const std::string kHostileFileName = "ally\nNAECHSTER\n\x1b[2J\\.cr";

/// Each line that begins with "NAECHSTER": pravlin writes its own indented,
/// so such a line comes from a name's line end and ends the orders early.
std::vector<std::string> OrderLineFaults(const std::string& text, const std::string& what)
{
  std::vector<std::string> faults;
  const std::vector<std::string> lines = SplitLines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].starts_with("NAECHSTER")) {
      faults.push_back(what + " line " + std::to_string(i + 1) + " ends the orders: " + Shown(lines[i]));
    }
  }
  return faults;
}

/// A file of the run's directory; a run that ended at one of the program's
/// bounds writes none, which is sound.
std::vector<std::string> FaultsOfFile(const TempDir& dir, const std::string& name,
                                      const std::function<std::vector<std::string>(const std::string&)>& check)
{
  if (!std::filesystem::exists(dir.Path(name))) return {};
  return check(Contents(dir.Path(name)));
}

}  // namespace

// Counts equal lines, so duplicates matter but order does not. If the report holds a text line
// twice and the written CR once, the count goes from 1 to 0 to -1 and gives one fault; a line that
// is absent starts at 0 and fails at once. Additional lines in the written CR are no fault.
std::vector<std::string> RewrittenCrFaults(const std::string& report, const std::string& written)
{
  std::vector<std::string> faults = BrokenTextLines(written, "rewritten CR");
  std::map<std::string, int> lines;
  for (const std::string& line : SplitLines(written)) ++lines[line];
  for (const std::string& line : SplitLines(report)) {
    std::string value, tag;
    if (!ReadTextLine(line, value, tag) || tag == "Konfiguration") continue;
    if (--lines[line] < 0) faults.push_back("rewritten CR lacks the line " + Shown(line));
  }
  return faults;
}

// Compares only what both sides have: a region whose header line is not in the report, or a tag
// missing on either side, is passed over. The values compared are those ReadTextLine gives, not
// the raw lines.
std::vector<std::string> MapFaults(const std::string& report, const std::string& map)
{
  std::vector<std::string> faults = BrokenTextLines(map, "map CR");
  const auto original = RegionTexts(report);
  for (const auto& [region, texts] : RegionTexts(map)) {
    const auto found = original.find(region);
    if (found == original.end()) continue;
    for (const char* tag : {"Name", "Insel", "herb"}) {
      const auto value = texts.find(tag);
      const auto was = found->second.find(tag);
      if (value != texts.end() && was != found->second.end() && value->second != was->second) {
        faults.push_back("map CR, " + region + ": " + tag + " reads back as " + Shown(value->second) + " for " +
                         Shown(was->second));
      }
    }
  }
  return faults;
}

std::vector<std::string> SweepReport(const std::string& report, const std::string& name)
{
  std::vector<std::string> faults;
  const std::vector<std::string> base = {"--cfgpath", PRAVLIN_CONFIG_DIR, "-q"};
  // Puts the shared options first and the report's name last: {"-cr"} becomes "--cfgpath", its
  // directory, "-q", "-cr", name. The list is taken by value because it is changed in place.
  const auto with = [&](std::vector<std::string> options) {
    options.insert(options.begin(), base.begin(), base.end());
    options.push_back(name);
    return options;
  };
  {
    const TempDir dir;
    dir.Write(name, report);
    const SweepRun run = RunPlain(dir, with({"-u", "-uv", "-up", "-us", "-sb", "-pb", "-si", "-n", "-b", "-k", "-m",
                                             "--fullregs", "-rc", "--fullcom", "-fr", "-map", "karte.cr"}));
    CheckRun(run, dir, "options", faults);
    Append(faults, TemplateFaults(run.m_sOut, HasByteOrderMark(run.m_sOut), "template of the options"));
    Append(faults, ReaderWordFaults(run.m_sOut, "template of the options"));
    Append(faults, FaultsOfFile(dir, "karte.cr", [&](const std::string& map) { return MapFaults(report, map); }));
  }
  {
    const TempDir dir;
    dir.Write(name, report);
    dir.Write("alles.mc", Contents(kSweepData + "/alles.mc"));
    SweepRun run = RunOnTerminal(dir, with({"--output-encoding", "utf-8", "--fullregs", "--mapr", "karte.cr", "-o",
                                            "zug.txt", "-i", "alles.mc"}));
    // The terminal mixes messages and trace in m_sOut. Moving it to m_sErr lets CheckRun test all
    // of it for control characters; the template is read from zug.txt instead.
    run.m_sErr = std::move(run.m_sOut);
    CheckRun(run, dir, "scripts on a terminal", faults);
    const std::string written = Contents(dir.Path("zug.txt"));
    Append(faults, TemplateFaults(written, true, "template of the scripts"));
    Append(faults, ReaderWordFaults(written, "template of the scripts"));
    Append(faults, FaultsOfFile(dir, "karte.cr", [&](const std::string& map) { return MapFaults(report, map); }));
  }
  {
    const TempDir dir;
    dir.Write(name, report);
    dir.Write("alles.mc", Contents(kSweepData + "/alles.mc"));
    const SweepRun run = RunPlain(dir, with({"-cr", "-rc", "-o", "neu.cr", "-i", "alles.mc"}));
    CheckRun(run, dir, "-cr", faults);
    Append(faults, FaultsOfFile(dir, "neu.cr", [&](const std::string& cr) { return RewrittenCrFaults(report, cr); }));
  }
  {
    const TempDir dir;
    dir.Write(kHostileFileName, report);
    // Written in Latin-1, where the no-break space is 0xA0.
    const SweepRun run = RunPlain(dir, {"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "--output-encoding", "iso-8859-1", "-b",
                                        "-m", kHostileFileName, name});
    CheckRun(run, dir, "a hostile file name", faults);
    // The encoding is stated here rather than guessed from the bytes: Latin-1 text can happen to
    // be valid UTF-8, and a control byte such as 84 after C3 would then pass as part of a letter.
    Append(faults, TemplateFaults(run.m_sOut, false, "template of a hostile file name"));
    Append(faults, ReaderWordFaults(run.m_sOut, CTemplateBytes::Latin1, "template of a hostile file name"));
    Append(faults, OrderLineFaults(run.m_sOut, "template of a hostile file name"));
  }
  return faults;
}

// Without "-o" the CR and the messages arrive on the terminal together, so one check for control
// characters covers both.
std::vector<std::string> SweepCrOnTerminal(const std::string& report, const std::string& name)
{
  const TempDir dir;
  dir.Write(name, report);
  const SweepRun run = RunOnTerminal(dir, {"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "-cr", name});
  std::vector<std::string> faults;
  if (run.m_nStatus < 0) faults.push_back("-cr on a terminal: the run did not end by itself");
  Append(faults, ControlFaults(run.m_sOut, IsUtf8(run.m_sOut), "-cr on a terminal"));
  return faults;
}

const std::vector<SweepFixture>& SweepFixtures()
{
  // Built at the first call and kept until the process ends, so references to it stay valid. Its
  // order gives the fixture numbers that InSweepSlice uses.
  static const std::vector<SweepFixture> fixtures = {
      // orders of its own in xda9, a password, an island and a herb
      {std::string(PRAVLIN_REPORTS_DIR) + "/334-42.cr",
       "334-42.cr",
       {{"\"Partei 6tap\";Parteiname", "\"Partei 6tap\";Parteiname\n\"geheim\";Passwort"},
        {"\"Ebene\";Terrain", "\"Ebene\";Terrain\n\"Nordinsel\";Insel\n\"Flachwurz\";herb"},
        {"COMMANDS", "COMMANDS\n\"LERNE Taktik\"\n\"; Notiz\"\n\"// Kommentar\""}}},
      {std::string(PRAVLIN_TEST_DATA) + "/../../examples/demo.cr", "demo.cr", {}},
      {std::string(PRAVLIN_REPORTS_DIR) + "/1234-bLa.cr", "1234-bLa.cr", {}},
      {std::string(PRAVLIN_REPORTS_DIR) + "/drachensgrab-9.cr", "drachensgrab-9.cr", {}},
  };
  return fixtures;
}

std::string SweepFixtureText(const SweepFixture& fixture) { return EditedFixture(fixture.m_sPath, fixture.m_coEdits); }

bool InSweepSlice([[maybe_unused]] std::size_t fixture, [[maybe_unused]] std::size_t text)
{
#if defined(__SANITIZE_ADDRESS__)
  // With four fixtures, text 5 runs only with fixture 1, since 5 % 4 is 1. The divisor follows the
  // list's size, so each text still falls to exactly one report when fixtures are added.
  return text % SweepFixtures().size() == fixture;
#else
  return true;
#endif
}

const std::vector<std::string>& StructuralTags()
{
  static const std::vector<std::string> tags = {"Spiel", "charset", "locale"};
  return tags;
}
