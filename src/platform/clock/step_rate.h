// The start-up calibration's result as the game noted it (NoteStepRate in
// backend.h), for a host to report.
#pragma once

// Wait steps a second as the calibration counted them; 0 until it has.
int NotedStepRate();
