#pragma once
// WinDokoTableView: the Doppelkopf table on Windows, the object the table
// window holds; the Windows side it shares with the Schafkopf table
// (win_four_player_table_win.h).

#include <windows.h>

#include "views/doko_table_view.h"
#include "views/win_four_player_table_win.h"

class WinDokoTableView final : public WinFourPlayerTable<DokoTableView> {
public:
    WinDokoTableView() = default;

    // ---- Overrides ----
    void InitDokoTable(DokoSession* session, Preferences* preferences, WindowRef window, GameDocument* document,
                       bool replay, ReceptionView* reception, bool clearClock) override;

protected:
    std::span<const int> RedrawnItems() const override;
};
