// Typing codes: echo, editing and matching.
#pragma once

void HandleKey();
void ShowHint();
// Fills the code box face with grey, wiping the echoed letters.
void ClearCodeBox();
// Offers the typed code to the columns, left to right; true on a match.
bool SubmitCode();
