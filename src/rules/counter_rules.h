// What SCORE and CLEAR count.
#pragma once

#include <cstdint>

constexpr int MatchPoints = 10;    // a typed code clears a block
constexpr int LandingPenalty = 5;  // a block lands, while SCORE is above 0
constexpr int SweepPoints = 900;   // NEW in free play, for each block it explodes

// SCORE after a landing: the penalty only while there is score to lose.
constexpr int32_t ScoreAfterLanding(int32_t score) {
  return score > 0 ? score - LandingPenalty : score;
}
