// A click on the game screen's panels: the title-bar icons and the four
// settings buttons.
#pragma once

void PanelClick();
