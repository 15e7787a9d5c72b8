/*
 * Connects the movie player to the table window: movies ask the stage for layout and game data and
 * paint through it. RegisterTableStage creates the stage and, if movies are available, attaches a
 * port to the window; UnregisterTableStage undoes both. The two globals hold what is currently
 * registered.
 */
#include "shell/table_stage_win.h"

#include "media/movie_bridge.h"
#include "media/movie_player.h"
#include "program/program_state.h"
#include "toolbox/win/window_table_win.h"
#include "views/pub_tables.h"
#include "views/reception_view.h"
#include "views/win_doko_table_view_win.h"

namespace {

// The views are looked up at every call: the table window's slots own them,
// and a movie may end after a view went.
class TableStage final : public MovieStage {
public:
    explicit TableStage(HWND table) : table_(table) {}

    void* Window() override { return table_; }
    // Without a table view the game number is 1, while the room code below falls back to 0.
    int GameNumber() override { return View() != nullptr ? View()->GetGameNumber() : 1; }
    int RoomCode() override { return View() != nullptr ? View()->GetRoomCode() : 0; }
    int PubGame() override { return gPubGame; }
    Rect LayoutRect(int element) override { return View() != nullptr ? View()->GetLayoutRect(element) : Rect{}; }
    void SetPhaseValue(int value) override {
        if (TableView* view = View())
            view->SetPhaseValue(value);
    }
    void Paint(const Rect& area) override {
        if (TableView* view = View())
            view->Paint(area);
    }
    bool HasReception() override { return Reception() != nullptr; }
    void DrawAnimationFrame() override {
        if (ReceptionView* reception = Reception())
            reception->DrawAnimationFrame();
    }
    void ResetAnteroomMovies() override {
        if (ReceptionView* reception = Reception())
            reception->ResetAnteroomMovies();
    }

private:
    // The cast gives null for an empty slot as well as for an object of another type, so callers
    // test the result.
    TableView* View() { return dynamic_cast<TableView*>(gWindowObjects[kTableSlot]); }
    // The window handle must exist too; an object left in the slot without its window counts as no
    // reception.
    ReceptionView* Reception() {
        return gWindowHandles[kReceptionSlot] != nullptr ? dynamic_cast<ReceptionView*>(gWindowObjects[kReceptionSlot])
                                                         : nullptr;
    }

    HWND table_;
};

TableStage* gTableStage = nullptr;
MoviePort gTablePort = nullptr;

}  // namespace

// Clears an earlier registration first, so registering again neither leaks the old stage nor
// leaves its port attached.
void RegisterTableStage(HWND table) {
    UnregisterTableStage();
    gTableStage = new TableStage(table);
    SetMovieStage(gTableStage);
    if (gMoviesAvailable)
        gTablePort = AttachMoviePort(table, nullptr, 0);
}

void UnregisterTableStage() {
    if (gTableStage == nullptr)
        return;
    // Another stage may have been set since; only our own is withdrawn.
    if (CurrentMovieStage() == gTableStage)
        SetMovieStage(nullptr);
    // No movie outlives the window it plays in; nothing is repainted, the window goes.
    StopAllMovies();
    // Deleted only after the movies have stopped, since they work through this object.
    delete gTableStage;
    gTableStage = nullptr;
    if (gTablePort != nullptr)
        DetachMoviePort(gTablePort);
    gTablePort = nullptr;
}
