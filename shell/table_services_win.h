#pragma once
// The table's services in the Windows program: the sound and movie players,
// the waits, the side windows, the dialogs, the profile and the organizer.

// Puts them in place for the table views; once, at start-up.
void InstallTableServices();
