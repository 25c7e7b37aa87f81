// The strip in the middle of the playfield that shows "READY TO START !!"
// before a new game and a timed run, and the STOP at the end of a timed run.
#pragma once

#include <string_view>

// How long "READY TO START !!" stays up, after a new game and before a
// timed run.
constexpr int ReadyToStartMs = 2500;
// The strip with `text` on its face, drawn in copy mode.
void DrawMessageStrip(std::string_view text);
void DrawReadyToStart();
// The strip for 2.5 s, then blanked to the playfield colour.
void ShowReadyToStart();
