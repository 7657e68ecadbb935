#pragma once
// Runs the program itself in a child process, in a directory of the test's
// choosing, and collects its exit status and both output streams.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "support/OtherUser.h"
#include "support/TempDir.h"

struct BinaryRun {
  int m_nStatus = -1;
  std::string m_sOut;
  std::string m_sErr;
  /// Processor time the child used, user and system, in seconds: unlike the
  /// wall clock, it does not grow with the load of the machine.
  double m_dCpuSeconds = 0;
  /// The child's peak resident size in KB.
  long m_nPeakKB = 0;
};

/// What the child of a run does differently from the plain run.
struct ChildSetup {
  /// The value of "VIREZIVOZEZIRO" (unset when empty).
  std::string m_sEnvironment;
  /// Standard error goes into the file of standard output, as "2>&1" sends
  /// it, and m_sOut holds both.
  bool m_bOneFile = false;
  /// Standard output: collected when empty, else this file (a device such
  /// as /dev/full), or closed ("-", as ">&-" leaves it).
  std::string m_sOutput;
  /// The user the program runs as; the test's own when null.
  const OtherUser* m_poUser = nullptr;
  /// Runs in the child right before the program starts: limits, signals.
  std::function<void()> m_fnLast;
};

/// Starts the program file binary with the arguments in dir, set up as asked,
/// its standard streams into the files out and err, and returns at once with
/// its process id. Standard input is empty.
inline pid_t StartProgram(const std::string& binary, const std::vector<std::string>& arguments,
                          const std::string& dir, const ChildSetup& setup, const std::string& out,
                          const std::string& err)
{
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    if (setup.m_sEnvironment.empty()) {
      unsetenv("VIREZIVOZEZIRO");
    } else {
      setenv("VIREZIVOZEZIRO", setup.m_sEnvironment.c_str(), 1);
    }
    dup2(open("/dev/null", O_RDONLY), 0);
    dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
    dup2(setup.m_bOneFile ? 1 : open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
    if (setup.m_sOutput == "-") {
      close(1);
    } else if (!setup.m_sOutput.empty()) {
      dup2(open(setup.m_sOutput.c_str(), O_WRONLY), 1);
    }
    if (setup.m_poUser && !BecomeUser(*setup.m_poUser)) _exit(126);
    if (setup.m_fnLast) setup.m_fnLast();
    std::vector<char*> argv{const_cast<char*>(binary.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
  return pid;
}

/// Runs the program file binary with the arguments in dir, set up as asked.
/// Standard input is empty.
inline BinaryRun RunProgramSetUp(const std::string& binary, const std::vector<std::string>& arguments,
                                 const std::string& dir, const ChildSetup& setup)
{
  const TempDir streams;
  const std::string out = streams.Path("out");
  const std::string err = streams.Path("err");
  const pid_t pid = StartProgram(binary, arguments, dir, setup, out, err);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  BinaryRun run;
  run.m_nStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.m_dCpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                      static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  run.m_nPeakKB = usage.ru_maxrss;
  run.m_sOut = Contents(out);
  run.m_sErr = Contents(err);
  return run;
}

/// Runs the program file binary with the arguments in dir; environment is
/// the value of "VIREZIVOZEZIRO" (unset when empty). With oneFile, standard
/// error goes into the file of standard output (see ChildSetup).
inline BinaryRun RunProgramAt(const std::string& binary, const std::vector<std::string>& arguments,
                              const std::string& dir, const std::string& environment = "", bool oneFile = false)
{
  ChildSetup setup;
  setup.m_sEnvironment = environment;
  setup.m_bOneFile = oneFile;
  return RunProgramSetUp(binary, arguments, dir, setup);
}

/// Runs the program of this build (see RunProgramAt).
inline BinaryRun RunProgram(const std::vector<std::string>& arguments, const std::string& dir,
                            const std::string& environment = "", bool oneFile = false)
{
  return RunProgramAt(PRAVLIN_BINARY, arguments, dir, environment, oneFile);
}

/// Runs the program of this build on a pipe: cat feeds the file to the
/// program's standard input, which the program reads as its CR "/dev/stdin",
/// after the arguments.
inline BinaryRun RunProgramOnPipe(const std::vector<std::string>& arguments, const std::string& file,
                                  const std::string& dir)
{
  const auto quoted = [](const std::string& word) { return "'" + word + "'"; };
  std::string command = "cat " + quoted(file) + " | " + quoted(PRAVLIN_BINARY);
  for (const std::string& argument : arguments) command += " " + quoted(argument);
  return RunProgramAt("/bin/sh", {"-c", command + " /dev/stdin"}, dir);
}

/// Runs the program of this build with the bundled configuration and "-q"
/// before the arguments, under the shell's "ulimit" with limit ("-v 200000").
inline BinaryRun RunWithLimit(const std::string& limit, std::vector<std::string> arguments, const std::string& dir)
{
  arguments.insert(arguments.begin(), {"-c", "ulimit " + limit + " && exec \"$0\" \"$@\"", PRAVLIN_BINARY,
                                       "--cfgpath", PRAVLIN_CONFIG_DIR, "-q"});
  return RunProgramAt("/bin/sh", arguments, dir);
}
