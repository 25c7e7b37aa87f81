// "glyfall.cfg" (preferences, read and written) and "glyfall2.cfg" (setup).
#pragma once

void ReadPreferences();
void ReadSetup();
void WritePreferences();
