// The help menu beside the playfield.
#pragma once

// Lowers every raised row except item `keep` (0 keeps none) and clears the
// flags; leaves the write mode at XOR.
void ClearHelpHover(int keep);
void ClearHelpHover();  // keeps none
// Once per loop step: marks the item under the pointer, raising a row.
void HelpMenuHover();
// Once per click: opens the marked item under the pointer.
void HelpMenuClick();
