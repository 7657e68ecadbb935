#include "foundation/StackRoom.h"

#include <pthread.h>

#include <algorithm>
#include <cstddef>

namespace {

/// What stays free below the last level: the deepest stretch between two
/// checks, the depth message and the way back. An eighth of the stack, within bounds.
constexpr std::size_t kLeastReserve = 64 * 1024;
constexpr std::size_t kMostReserve = 256 * 1024;

/// The lowest address a level may start at; null when the stack's bounds
/// are unknown. For the main thread they follow the stack limit.
const char* Floor()
{
  static const char* const floor = [] {
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0) return static_cast<const char*>(nullptr);
    void* lowest = nullptr;
    std::size_t size = 0;
    const bool known = pthread_attr_getstack(&attributes, &lowest, &size) == 0;
    pthread_attr_destroy(&attributes);
    if (!known) return static_cast<const char*>(nullptr);
    const std::size_t reserve = std::clamp(size / 8, kLeastReserve, kMostReserve);
    return static_cast<const char*>(lowest) + std::min(reserve, size);
  }();
  return floor;
}

}  // namespace

bool StackNearlyFull()
{
  const char* floor = Floor();
  return floor && static_cast<const char*>(__builtin_frame_address(0)) < floor;
}
