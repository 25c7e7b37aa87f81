/*
 * Picks a tick's stamp first, then a deadline at most windowNs past, else now.
 */
#include "platform/speaker_stamp.h"

int64_t SpeakerStampNs(int64_t tickStampNs, int64_t deadlineNs, int64_t nowNs, int64_t windowNs) {
  if (tickStampNs >= 0) return tickStampNs;
  if (deadlineNs >= 0 && nowNs >= deadlineNs && nowNs - deadlineNs <= windowNs) return deadlineNs;
  return nowNs;
}
