// Typing codes: echo, editing and matching.
#pragma once

struct Column;

void HandleKey();
void ShowHint();
// Fills the code box face with grey, wiping the echoed letters.
void ClearCodeBox();
// Offers the typed code to the columns, left to right; true on a match.
bool SubmitCode();
// The block of column c a typed code is offered to: the current block
// while it falls, the top of the stack while the next block still waits;
// 0 when there is none (a column not yet revealed has nothing to hit).
int CandidateSlot(const Column& column);
