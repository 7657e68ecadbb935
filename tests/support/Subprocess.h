#pragma once
// Runs a piece of a test in a child process: with its own standard streams,
// or on a pseudo-terminal of a given size.

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

/// Whether the process has ended: gone, or a zombie that nobody reaped yet.
inline bool ProcessEnded(pid_t process)
{
  std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
  std::string pid, name, state;
  return !(stat >> pid >> name >> state) || state == "Z";
}

/// Waits a generous while for the process to end.
inline bool ProcessEndsSoon(pid_t process)
{
  for (int i = 0; i < 1000 && !ProcessEnded(process); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return ProcessEnded(process);
}

/// Points standard output and standard error at a new regular file: no console.
inline void RedirectToFile(const std::string& path)
{
  std::FILE* file = std::fopen(path.c_str(), "w");
  dup2(fileno(file), 1);
  dup2(fileno(file), 2);
}

/// Standard output and standard error write every text at once, as the
/// program sets them at its start.
inline void UnbufferStandardStreams()
{
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  std::setvbuf(stderr, nullptr, _IONBF, 0);
}

/// The exit status of fn run in a child (-1 when it did not exit normally).
inline int ExitStatusOf(const std::function<int()>& fn)
{
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int status = fn();
    std::fflush(nullptr);
    _exit(status);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// Runs fn in a child whose standard streams are a new raw pseudo-terminal
/// of rows x cols and returns all it printed. input is typed before the
/// child starts; every appearance of prompt is answered with a line feed.
inline std::string RunInTerminal(int rows, int cols, const std::function<void()>& fn, const std::string& input = "",
                                 const std::string& prompt = "[Weiter mit der Eingabetaste]")
{
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(cols);
  termios raw{};
  cfmakeraw(&raw);
  raw.c_cflag |= CREAD;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  cfsetspeed(&raw, B38400);
  std::fflush(nullptr);
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, &raw, &size);
  if (pid == 0) {
    UnbufferStandardStreams();
    fn();
    std::fflush(nullptr);
    _exit(0);
  }
  if (pid < 0) return "forkpty failed";
  if (!input.empty() && write(master, input.data(), input.size()) < 0) return "typing failed";
  std::string output;
  std::size_t answered = 0;
  for (;;) {
    pollfd ready{master, POLLIN, 0};
    if (poll(&ready, 1, 10000) <= 0) {
      kill(pid, SIGKILL);
      output += "<timeout>";
      break;
    }
    char buffer[4096];
    const ssize_t got = read(master, buffer, sizeof buffer);
    if (got <= 0) break;  // the child is gone
    output.append(buffer, static_cast<std::size_t>(got));
    std::size_t prompts = 0;
    for (std::size_t at = output.find(prompt); at != std::string::npos; at = output.find(prompt, at + 1)) ++prompts;
    for (; answered < prompts; ++answered) {
      if (write(master, "\n", 1) < 0) break;
    }
  }
  waitpid(pid, nullptr, 0);
  close(master);
  return output;
}
