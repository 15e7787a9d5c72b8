#pragma once
// WinSchafTableView: the Schafkopf table on Windows, the object the table
// window holds when the game kind is Schafkopf; the Windows side it shares
// with the Doppelkopf table (win_four_player_table_win.h).

#include <windows.h>

#include "views/schaf_table_view.h"
#include "views/win_four_player_table_win.h"

class WinSchafTableView final : public WinFourPlayerTable<SchafTableView> {
public:
    WinSchafTableView() = default;

    // ---- Overrides ----
    void InitSchafTable(SchafSession* session, Preferences* preferences, WindowRef window, GameDocument* document,
                        bool replay, ReceptionView* reception, bool clearClock) override;

protected:
    std::span<const int> RedrawnItems() const override;
};
