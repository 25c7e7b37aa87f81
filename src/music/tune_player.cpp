// The timer-driven player: PlayerTick on the user timer tick, and the
// primitives that hook it, start it and stop it.
#include "music/tune_player.h"

#include <atomic>
#include <thread>

#include "music/player_state.h"
#include "music/tune_buffer.h"
#include "platform/crt.h"
#include "platform/dos.h"

std::atomic<int> tuneEnded{0};

namespace {

// Everything here is shared with the timer handler, which may run on a
// thread of its own: only atomics, each written by one side at a time.
std::atomic<TimerVector> savedVector{nullptr};
std::atomic<bool> vectorSaved{false};
// Hooked, and how many PlayerTick calls are inside their player work: the
// main flow waits for those to finish before it silences the speaker, so a
// tick running on the timer thread cannot sound a note after StopTune or
// UnhookTimer has returned (a DOS interrupt always ran to its end first).
std::atomic<bool> playerHooked{false};
std::atomic<int> activeTicks{0};
std::atomic<bool> playerStopped{true};
std::atomic<uint16_t> currentNote{0};
std::atomic<uint16_t> currentFrequency{0};
std::atomic<uint16_t> ticksLeft{0};

void WaitForActiveTicks() {
  while (activeTicks.load() != 0) std::this_thread::yield();  // a few microseconds at most
}

// One tick of the tune, while playing.
void PlayOneTick() {
  if (ticksLeft.load(std::memory_order_relaxed) == 0) {
    NoSound();
    const uint16_t note = currentNote.load(std::memory_order_relaxed);
    if (note >= TuneNoteCount()) {
      playerStopped.store(true, std::memory_order_release);
      tuneEnded.store(1, std::memory_order_release);
      return;
    }
    const TuneNote next = TuneSlot(note + 1);
    currentNote.store(note + 1, std::memory_order_relaxed);
    const bool known = next.pitch >= 0 && next.pitch <= HighestPitch;
    currentFrequency.store(known ? NoteFrequencies[next.pitch] : 0, std::memory_order_relaxed);
    ticksLeft.store(next.ticks, std::memory_order_relaxed);
  }
  // Every tick, so a note that a press sound cut off comes back at once.
  const uint16_t frequency = currentFrequency.load(std::memory_order_relaxed);
  if (frequency != 0) {
    Sound(frequency);
  } else {
    NoSound();
  }
  ticksLeft.store(static_cast<uint16_t>(ticksLeft.load(std::memory_order_relaxed) - 1),
                  std::memory_order_relaxed);
}

}  // namespace

void PlayerTick() {
  // The system's own tick work comes first.
  const TimerVector previous = savedVector.load(std::memory_order_acquire);
  if (previous != nullptr && previous != PlayerTick) previous();

  activeTicks.fetch_add(1);  // before the flags are read (see WaitForActiveTicks)
  if (playerHooked.load() && !playerStopped.load()) PlayOneTick();
  activeTicks.fetch_sub(1);
}

void HookTimer() {
  const TimerVector current = GetTimerVector();
  // Hooked already: keep chaining to the handler from before, never to
  // ourselves.
  if (current == PlayerTick) return;
  savedVector.store(current, std::memory_order_release);
  vectorSaved.store(true, std::memory_order_release);
  playerHooked.store(true);
  SetTimerVector(PlayerTick);
}

void UnhookTimer() {
  playerHooked.store(false);
  if (vectorSaved.load(std::memory_order_acquire)) {
    SetTimerVector(savedVector.load(std::memory_order_acquire));
  }
  WaitForActiveTicks();
  NoSound();
}

void StartTune() {
  currentNote.store(0, std::memory_order_relaxed);
  ticksLeft.store(0, std::memory_order_relaxed);
  playerStopped.store(false);  // last, after the counters
}

void StopTune() {
  playerStopped.store(true);
  WaitForActiveTicks();  // no tick is left half-way through a note
}

bool PlayerStopped() { return playerStopped.load(std::memory_order_acquire); }

uint16_t CurrentNote() { return currentNote.load(std::memory_order_relaxed); }
