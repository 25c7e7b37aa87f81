// The help menu beside the playfield.
#pragma once

void ClearHelpHover();
void HelpMenuHover();
void HelpMenuClick();
