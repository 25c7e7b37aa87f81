// One game per working folder: the folder is locked while a game runs, so
// that two games never write the same record and settings.
#pragma once

// Takes the lock on the working folder; false when another game holds it.
// A folder that cannot be locked at all (no support for locks) is played in.
bool TakeFolderLock();
// Gives the lock back (the end of the program run).
void ReleaseFolderLock();
