#include "shell/timer_win.h"

#include "shell/game_objects_win.h"
#include "media/movie_player.h"
#include "media/sound_player.h"
#include "program/program_state.h"
#include "shell/window_table_win.h"
#include "toolbox/resource_reports.h"
#include "toolbox/ticks.h"
#include "toolbox/win/app_window_win.h"
#include "toolbox/win/drawing_win.h"
#include "toolbox/win/window_table_win.h"

void TimerTick(int) {
    IdleMovies();
    if (gWindowObjects[kTableSlot] != nullptr) {
        // A tick that arrives during a paint draws to the window, not the paint's context.
        const bool offscreen = SuspendOffscreenDrawing();
        TickTableView(TickCount());
        ResumeOffscreenDrawing(offscreen);
    }
    TickGameServer();
    if (gSaveDeferred)
        SaveGame();
    ShowPendingResourceReports();
    // A note about a missing movie waits while a modal dialog holds the main
    // window: as the main window's box it would lift the main window and the
    // table above the dialog whose movie it reports (the cemetery's).
    if (gMainWindow == nullptr || IsWindowEnabled(gMainWindow))
        ShowMediaReports();
}
