// The game's random number generator (Random in dos.h), seeded by the back
// end's Randomize.
#pragma once

#include <cstdint>

void SeedRandom(uint64_t seed);
