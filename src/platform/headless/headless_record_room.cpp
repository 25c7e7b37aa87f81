// The headless back end gives the practice record the desktop's room.
#include "platform/backend.h"

std::size_t RecordRoomBytes() { return 8 * 1024 * 1024; }
