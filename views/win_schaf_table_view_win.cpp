/*
 * Prepares the Windows Schafkopf table for a game and supplies the dialog items that the shared
 * RedrawControls repaints. Mouse, keyboard and clip handling come from the WinFourPlayerTable
 * base.
 */
#include "views/win_schaf_table_view_win.h"

namespace {

// RedrawControls walks these ids in order; an item left out is not painted again after the table
// has been drawn over it.
constexpr int kRedrawnItems[] = {kSchafItemContinue,    kSchafItemPass,      kSchafItemPlay,        kSchafItemPot,
                                 kSchafItemDiamonds,    kSchafItemDiamonds + 1, kSchafItemDiamonds + 2,                kSchafItemClubs,
                                 kSchafItemNoAce,       kSchafItemFirstTrick, kSchafItemGiveWay,    kSchafItemConfirm,
                                 kSchafItemSoloContinue, kSchafItemSoloNo,   kSchafItemSoloNow,     kItemBegin,
                                 kItemPutAway,          kItemNewDeal,        kSchafItemGameCombo};

}  // namespace

void WinSchafTableView::InitSchafTable(SchafSession* session, Preferences* preferences, WindowRef window,
                                       GameDocument* document, bool replay, ReceptionView* reception,
                                       bool clearClock) {
    // Drops any active drag first, since its stored place belongs to the hand shown before.
    ForgetDrag();
    SchafTableView::InitSchafTable(session, preferences, window, document, replay, reception, clearClock);
    ApplySettings();
}

std::span<const int> WinSchafTableView::RedrawnItems() const { return kRedrawnItems; }
