/*
 * Keeps the waiting codes in a ring, where head is the oldest entry and count places the next one,
 * so no entry ever moves.
 */
#include "platform/keyboard/key_buffer.h"

bool PushKeyCode(KeyBuffer& buffer, int code) {
  if (buffer.count >= KeyBuffer::Capacity) return false;
  const int tail = (buffer.head + buffer.count) % KeyBuffer::Capacity;
  buffer.codes[tail] = static_cast<uint16_t>(code & (ExtendedKeyBit | 0xFF));
  ++buffer.count;
  return true;
}

bool KeyWaiting(const KeyBuffer& buffer) { return buffer.pendingScanCode >= 0 || buffer.count > 0; }

int TakeKeyCode(KeyBuffer& buffer) {
  if (buffer.pendingScanCode >= 0) {
    const int scan = buffer.pendingScanCode;
    buffer.pendingScanCode = -1;
    return scan;
  }
  if (buffer.count == 0) return -1;
  const int code = buffer.codes[buffer.head];
  buffer.head = (buffer.head + 1) % KeyBuffer::Capacity;
  --buffer.count;
  if (code & ExtendedKeyBit) {
    // Up (0x148) gives 0 now and 72 on the next call, ahead of the codes still queued.
    buffer.pendingScanCode = code & 0xFF;
    return 0;
  }
  return code;
}
