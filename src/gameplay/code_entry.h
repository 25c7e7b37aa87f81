// Typing codes: echo, editing and matching.
#pragma once

void HandleKey();
void ShowHint();
