#pragma once
// What the table views ask of the rest of the program: sounds and movies,
// the waits between the computer seats' moves, the other windows of the
// window table, the dialogs, the profile and the organizer. Each has a body
// that does nothing (or answers "not there"); the Windows program puts its
// own services in place at start-up, tests put a recording one.

#include <cstdint>
#include <string>

#include "toolbox/drawing_port.h"
#include "toolbox/scoped_seam.h"

class TableServices {
public:
    virtual ~TableServices() = default;

    // ---- Sounds and movies ----
    virtual void PlaySoundEvent(int /*event*/, int /*seat*/) {}
    virtual void StopCurrentSound() {}
    // True when the movie played; the sound, when not -1, belongs to it and
    // is played all the same when the movie is refused or missing.
    virtual bool PlayMovie(WindowRef window, int kind, int roomCode, int sound, int seat, bool stopWithSound,
                           bool wait);
    virtual bool MovieWaitRunning() { return false; }
    virtual void StopAllMovies() {}

    // ---- Time: waits in ticks, keeping the program responsive ----
    virtual void Wait(uint32_t ticks);
    // A wait reckoned from the player's playing delay: a delay changed while
    // it runs changes what is left of it.
    virtual void WaitPaced(uint32_t ticks, const int16_t& pace);

    // ---- The other windows ----
    virtual void RedrawChildWindows(bool /*withScore*/, bool /*withSheets*/) {}
    virtual void InvalidateAllWindows() {}
    virtual void CloseSideWindows() {}
    virtual void ShowLastTrickWindow() {}
    // The window showing a computer seat's cards (seat 1 to 3).
    virtual void OpenPlayerCardsWindow(int /*seat*/) {}
    // The windows of the seats' cards and of the cards played are closed.
    virtual void CloseCardWindows() {}
    // The window of a seat's open cards lies so far under the table window
    // that it cannot be read.
    virtual bool CardsWindowCovered() { return false; }
    // When the table barely fits the desktop (crowded), the program may hide
    // the system's taskbar to give the table its height; otherwise it shows
    // what it hid again.
    virtual void MakeRoomForTable(bool /*crowded*/) {}

    // ---- Dialogs and the profile ----
    virtual void ShowCemetery(int /*kind*/) {}
    virtual void ShowUpdateNotes() {}
    virtual void RefreshBeginnerNotes(int /*situation*/) {}
    virtual void CloseBeginnerNotes() {}
    virtual void SaveProfile() {}
    // The end-of-series notice with the three best names (kind 1 at a table).
    virtual void ShowGameEndDialog(const char* /*first*/, const char* /*second*/, const char* /*third*/,
                                   int /*kind*/) {}
    // The suggested game, in a box of its own.
    virtual void ShowSuggestionMessage(const std::string& /*text*/) {}

    // ---- The organizer ----
    virtual bool IsSeriesEndReached(const void* /*scoreList*/, int /*gameNumber*/) { return false; }
    virtual int OrganizerSessionKind() { return 0; }
    virtual bool OrganizerQualification() { return false; }
    virtual int OrganizerGamesPerTable() { return 0; }
    // The shell's copy of the organizer's session summary is fetched anew.
    virtual void ReloadResultList() {}
};

TableServices& CurrentTableServices();
TableServices* SetTableServices(TableServices* services);  // null restores the empty ones

using ScopedTableServices = ScopedSeam<TableServices, SetTableServices>;
