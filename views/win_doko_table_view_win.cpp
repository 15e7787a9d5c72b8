/*
 * Prepares the Windows Doppelkopf table for a game and names the dialog item ids that the shared
 * RedrawControls paints again over the table.
 */
#include "views/win_doko_table_view_win.h"

namespace {

constexpr int kRedrawnItems[] = {100, 101, 102, 105, 106, 107, 108, 109, 110, 111, 112, 114, 115, 116, 117};

}  // namespace

void WinDokoTableView::InitDokoTable(DokoSession* session, Preferences* preferences, WindowRef window,
                                     GameDocument* document, bool replay, ReceptionView* reception,
                                     bool clearClock) {
    // A drag still active from before would send the next mouse messages to DragCard instead of
    // OnClick.
    ForgetDrag();
    DokoTableView::InitDokoTable(session, preferences, window, document, replay, reception, clearClock);
    ApplySettings();
}

std::span<const int> WinDokoTableView::RedrawnItems() const { return kRedrawnItems; }
