// A small generator of our own (splitmix64): fast, good enough for choosing
// blocks and columns, and the same sequence for the same seed everywhere.
#include "platform/machine/random.h"

#include "platform/dos.h"

namespace {
uint64_t state = 0x243F6A8885A308D3ull;  // any fixed start before seeding

uint64_t NextRandom64() {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

void SeedRandom(uint64_t seed) { state = seed; }

int Random(int n) {
  if (n <= 0) return 0;
  // The high 32 bits scaled to 0..n-1 (multiply-shift, no modulo bias worth
  // speaking of for the small ranges the game asks for).
  const uint64_t high = NextRandom64() >> 32;
  return static_cast<int>((high * static_cast<uint64_t>(n)) >> 32);
}
