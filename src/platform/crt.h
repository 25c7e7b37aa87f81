// Console, keyboard and speaker services of the game's run-time library.
#pragma once

#include <string_view>

// Waits about `ms` milliseconds (sleeping, never spinning). Throws QuitSignal
// (backend.h) once the player has asked to leave through the window or a
// signal.
void Delay(int ms);

// Square wave on the speaker until NoSound; below 19 Hz nothing changes.
void Sound(int hz);
void NoSound();

// Keyboard: DOS key codes. The plain ones the game reads by name:
constexpr int BackspaceKey = 8, EnterKey = 13, EscKey = 27, SpaceKey = 32;
// Extended keys give 0, then the scan code
// (arrows: 72 up, 80 down, 75 left, 77 right). A 15-key buffer.
bool KeyPressed();
int ReadKey();  // waits; throws QuitSignal like Delay

// Ctrl+Break handling of the console library; the game switches it off.
void CheckBreak(bool enabled);

// One line on the text console (standard output), before graphics start.
void ConsoleWriteLine(std::string_view line);
