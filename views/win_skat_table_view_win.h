#pragma once
// WinSkatTableView: the Skat table on Windows, the object the table window
// holds when the game kind is Skat. It passes the window procedure's mouse
// messages on as clicks, keeps the keyboard on a window that takes keys,
// redraws the table's dialog items over the painted table and keeps the
// clip around the seat-status pictures.

#include <windows.h>

#include "views/skat_table_view.h"
#include "views/table_window_keys_win.h"

class WinSkatTableView final : public SkatTableView, public TableMouse {
public:
    WinSkatTableView() = default;

    // Mouse move, left button down and up, at the position the input record
    // kept: to the drag while a card is dragged.
    void DispatchMouseDown(int v, int h, UINT message) override;
    // The drag ends without a drop when another window takes the mouse.
    void OnCaptureLost() override;

    // ---- Overrides ----
    void InitSkatTable(SkatSession* session, Preferences* preferences, WindowRef window, GameDocument* document,
                       bool keepBock, ReceptionView* reception, bool reset) override;
    void OnKey(int character) override;
    void DrawSeatStatus(const Rect& rect, int flag, int phase, const int seatStates[4]) override;
    void RedrawControls() override;
    void PromptIdlePlayer(uint32_t now, int step, int variants) override;
    void TrackDrag(int v, int h, int place) override;

private:
    HWND Dialog() const { return static_cast<HWND>(window_); }

    CardDragOutline drag_;
};
