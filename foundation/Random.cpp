#include "foundation/Random.h"

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <random>

#include "foundation/Hash.h"
#include "foundation/Message.h"
#include "foundation/RunState.h"

namespace {

/// The Mersenne Twister variant MT11213B.
using MT11213B = std::mersenne_twister_engine<std::uint32_t, 32, 351, 175, 19, 0xCCAB8EE7, 11, 0xFFFFFFFF, 7,
                                              0x31B6AB00, 15, 0xFFE50000, 17, 1812433253>;

constexpr unsigned kClockSeedInit = 4711;

/// A seed from the time and from how often the clock can be read before
/// the next second begins.
unsigned ClockSeed()
{
  const std::time_t t0 = std::time(nullptr);
  long reads = 0;
  while (std::time(nullptr) == t0) ++reads;
  const char* when = std::ctime(&t0);
  char text[128];
  const int length =
      std::snprintf(text, sizeof text, "%s, %ld, %ld", when ? when : "", static_cast<long>(t0), reads);
  return Hash(reinterpret_cast<const unsigned char*>(text), static_cast<unsigned>(length), kClockSeedInit);
}

bool bTraceSeed = true;

/// The generator and whether it has been seeded: the first draw of a run seeds it.
MT11213B prng;
bool bInit = false;

[[maybe_unused]] const bool kRunStateKept = KeepRunState(bTraceSeed, bInit);

}  // namespace

void TraceRandomSeed(bool on) { bTraceSeed = on; }

int Random(int seed)
{
  if (!bInit) {
    const unsigned used = seed != 0 ? static_cast<unsigned>(seed) : ClockSeed();
    if (bTraceSeed) TraceMessage(FormatMsg("Random used, seed: 0x%lX\n", static_cast<unsigned long>(used)));
    prng.seed(used);
    bInit = true;
    if (seed != 0) return seed;
  }
  return static_cast<int>(prng() & 0x7FFFFFFF);
}
