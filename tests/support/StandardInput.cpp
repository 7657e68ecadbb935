// Tests put standard input on files, pipes and terminals of their own and
// read it to its end; the stream's end stays seen, and glibc then reads
// nothing more, even in a child on a terminal. Every test gets the process's
// own standard input back, unread and with nothing left in its buffer.

#include <fcntl.h>
#include <stdio_ext.h>
#include <unistd.h>

#include <cstdio>

#include "foundation/RunState.h"

namespace {

// Closed on exec, and far above the descriptors a test counts from the
// lowest free one: a program that a test starts sees none of it.
constexpr int kFarAbove = 200;
const int g_nOwnInput = fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, kFarAbove);

void RestoreStandardInput()
{
  if (g_nOwnInput >= 0) dup2(g_nOwnInput, STDIN_FILENO);
  __fpurge(stdin);
  std::clearerr(stdin);
}

[[maybe_unused]] const bool kRunStateKept = RegisterRunState(RestoreStandardInput);

}  // namespace
