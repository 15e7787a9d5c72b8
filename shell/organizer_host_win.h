#pragma once
// The organizer inside the Windows program: its host (the clock, saving into
// the game's own file, the modified flag, the waits and the side windows),
// the shell's copy of its session summary, its step after a new game, and the
// user's table window joining and leaving it.

#include <cstdint>
#include <vector>

// The organizer's host is the program from now on.
void InstallOrganizerHost();

// The shell's copy of the organizer's session summary, fetched anew.
void ReloadResultList();
const std::vector<uint8_t>& ResultList();

// The first game of a run, or the first after the table was closed, starts
// with nobody logged on at the organizer; a running league or championship
// keeps its participants, whom its pairings name.
void ClearParticipantsAtFirstGame();
// The organizer's step after a new game or a settings change that restarts it.
void StartOrganizerStep(bool reset, bool show);
// After File > New: a running league or championship gives the user its next
// pairing; otherwise the organizer takes its step.
void ContinueOrganizerAfterNewGame(bool reset, bool show);

// The table window joins the running organizer as the user's table (the user
// is logged on as its participant), and leaves it when it closes.
void AttachTableToOrganizer();
void DetachTableFromOrganizer();

// A settings change that restarts the organizer ends its running session first.
void EndOrganizerServer();
// The organizer starts the session of the preferences (its tables are opened
// by a new game).
void StartSessionOfOrganizer();

// After a game file was read, before its game is shown: the organizer runs
// when the file holds a running league or championship.
void RunOrganizerOfLoadedGame();
// After a game file was opened: a league or championship in it runs on.
// True when the user's table goes on with the game the file holds.
bool ResumeOrganizerAfterLoad();
