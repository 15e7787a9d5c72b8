#pragma once
// WinDokoTableView: the Doppelkopf table on Windows, the object the table
// window holds. It turns the window procedure's mouse messages into clicks
// and a card drag, keeps the keyboard focus on a window that takes keys,
// redraws the table's dialog items over the painted table and keeps the
// clip around the seat-status pictures.

#include <windows.h>

#include "views/doko_table_view.h"
#include "views/table_window_keys_win.h"

class WinDokoTableView final : public DokoTableView {
public:
    WinDokoTableView() = default;

    // Mouse move, left button down and up, at the position the input record kept.
    void OnMouse(int v, int h, int flag, UINT message);
    // The drag ends without a drop when another window takes the mouse.
    void OnCaptureLost();

    // ---- Overrides ----
    void InitDokoTable(DokoSession* session, Preferences* preferences, WindowRef window, GameDocument* document,
                       bool replay, ReceptionView* reception, bool clearClock) override;
    void OnKey(int character) override;
    void DrawSeatStatus(const Rect& rect, int flag, int phase, const int seatStates[4]) override;
    void RedrawControls() override;
    void PromptIdlePlayer(uint32_t now, int step, int variants) override;
    void DragCard(int v, int h, int place) override;

    bool Dragging() const { return drag_.Active(); }

private:
    HWND Dialog() const { return static_cast<HWND>(window_); }

    CardDragOutline drag_;
};
