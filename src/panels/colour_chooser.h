// The CHANGE COLOURS menu and its two pickers.
#pragma once

void ChooseColours();
void PickTextColour();
void PickBackgroundColour();
