// What the back end asks of the page it runs in (web_library.js).
#pragma once

#include <cstdint>

extern "C" {
// Sleeps about `ms` while the page runs on; the page may end it early.
void web_sleep(int ms);
// The next event the page queued, as four numbers; false when none waits.
int web_take_event(int32_t* fourNumbers);
// True when the page has an animation frame for a new picture.
int web_frame_wanted();
// Shows `rowCount` rows of 640 pixels (R G B A each) from row `firstRow` on.
void web_show_frame(const uint8_t* pixels, int firstRow, int rowCount);
void web_clear_frame();
// A speaker change at `stampMs` on the page's clock (performance.now).
void web_speaker_change(double stampMs, int on, double heardHz, int restartPhase);
void web_console_line(const char* text, int length);
// The stored bytes of `name` in newly allocated memory (free it), or null.
uint8_t* web_storage_get(const char* name, int32_t* length);
// False when the storage refused them (full, or switched off).
int web_storage_set(const char* name, const uint8_t* bytes, int32_t length);
void web_storage_remove(const char* name);
// The page address's query ("?a=b&..."), newly allocated (free it).
char* web_page_query();
// The game has left; the page says so.
void web_game_ended();
}
