/*
 * Packs each note into one atomic word, so a reader never gets the pitch of one note with the
 * ticks of another.
 */
#include "music/tune_buffer.h"

#include <array>
#include <atomic>

int16_t TicksPerQuarter = InitialTicksPerQuarter;

namespace {

// Slot 0 is unused so that slot numbers run from 1 as the player counts them.
std::array<std::atomic<uint32_t>, TuneBufferSlots + 1> tuneSlots{};
std::atomic<uint16_t> tuneNoteCount{0};

// Pitch 34 for 8 ticks packs to 0x00220008.
uint32_t Pack(TuneNote note) {
  return static_cast<uint32_t>(static_cast<uint16_t>(note.pitch)) << 16 | note.ticks;
}

TuneNote Unpack(uint32_t packed) {
  return {static_cast<int16_t>(packed >> 16), static_cast<uint16_t>(packed & 0xFFFF)};
}

}  // namespace

TuneNote TuneSlot(int slot) {
  // Not 0 ticks: PlayOneTick subtracts one, which would wrap to 65535.
  if (slot < 1 || slot > TuneBufferSlots) return {0, 1};
  return Unpack(tuneSlots[slot].load(std::memory_order_relaxed));
}

uint16_t TuneNoteCount() { return tuneNoteCount.load(std::memory_order_acquire); }

void StoreTune(const std::vector<TuneNote>& notes) {
  const size_t count = notes.size() < TuneBufferSlots ? notes.size() : TuneBufferSlots;
  for (size_t k = 0; k < count; ++k) {
    tuneSlots[k + 1].store(Pack(notes[k]), std::memory_order_relaxed);
  }
  // Release pairs with the acquire in TuneNoteCount: whoever reads this count also sees the slots
  // stored before it.
  tuneNoteCount.store(static_cast<uint16_t>(count), std::memory_order_release);
}
