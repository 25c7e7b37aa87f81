// The desktop keeps the practice record in an ordinary file.
#include "platform/backend.h"

// A few thousand games, read back by the report in well under a second.
std::size_t RecordRoomBytes() { return 8 * 1024 * 1024; }
