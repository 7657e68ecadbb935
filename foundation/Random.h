#pragma once
// The one pseudo-random generator of the system.

/// The first call seeds the generator, from the clock when seed is 0, and
/// returns a seed other than 0 itself; every other call returns the next
/// number from 0 to 2147483647 and ignores its argument.
int Random(int seed);

/// Whether the seeding traces the seed ("Random used, seed: ..."), as the
/// other start-up texts are traced: not under "-q". On at start.
void TraceRandomSeed(bool on);
