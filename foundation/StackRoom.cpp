#include "foundation/StackRoom.h"

#include <pthread.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

namespace {

/// What stays free below the last level: the deepest stretch between two
/// checks, the depth message and the way back. An eighth of the stack, within bounds.
constexpr std::size_t kLeastReserve = 64 * 1024;
constexpr std::size_t kMostReserve = 256 * 1024;
/// What the run needs above the reserve at its start, besides the
/// recursions, which look at the room themselves: the work that does not
/// (the library's own, a message) goes as deep as this and the reserve, in
/// the sanitizer build too.
constexpr std::size_t kLeastRoom = 32 * 1024;

struct CStack {
  /// The lowest address a level may start at; null when the bounds are unknown.
  const char* m_pFloor = nullptr;
  /// The whole stack, in bytes; 0 when unknown.
  std::size_t m_nSize = 0;
};

/// The stack of the calling thread, found at its first question; for the
/// main thread its bounds follow the stack limit. Per thread: a thread with
/// a stack of its own must not be judged by another one's bounds.
const CStack& Stack()
{
  static thread_local const CStack stack = [] {
    CStack found;
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0) return found;
    void* lowest = nullptr;
    std::size_t size = 0;
    const bool known = pthread_attr_getstack(&attributes, &lowest, &size) == 0;
    pthread_attr_destroy(&attributes);
    if (!known) return found;
    const std::size_t reserve = std::clamp(size / 8, kLeastReserve, kMostReserve);
    found.m_pFloor = static_cast<const char*>(lowest) + std::min(reserve, size);
    found.m_nSize = size;
    return found;
  }();
  return stack;
}

const char* Here() { return static_cast<const char*>(__builtin_frame_address(0)); }

bool StackNearlyFull()
{
  const char* floor = Stack().m_pFloor;
  return floor && Here() < floor;
}

}  // namespace

const char* CStackBoundException::Message() const
{
  // The size as the limit gives it; the thread's own bounds leave out what
  // the system put on the stack before the program began.
  rlimit limit{};
  const bool limited = getrlimit(RLIMIT_STACK, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
  const std::size_t size = limited ? static_cast<std::size_t>(limit.rlim_cur) : Stack().m_nSize;
  static char message[160];
  std::snprintf(message, sizeof message, "FEHLER: Abbruch, der Stack ist mit %zu KB zu klein (ulimit -s)!\n",
                size / 1024);
  return message;
}

void CheckStackRoom()
{
  if (StackNearlyFull()) throw CStackBoundException();
}

std::size_t StackRoomLeft()
{
  const char* floor = Stack().m_pFloor;
  const char* here = Here();
  if (!floor) return static_cast<std::size_t>(-1);
  return here > floor ? static_cast<std::size_t>(here - floor) : 0;
}

bool StackLargeEnough() { return StackRoomLeft() >= kLeastRoom; }
