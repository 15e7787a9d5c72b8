/*
 * Chooses and allocates the panel class for a side window and game index. The organizer windows
 * are settled first, then index 0 goes to a switch of its own, while 1 and 2 share the four-seat
 * switch and part only where their classes differ. The caller takes over the new panel and must be
 * ready for null.
 */
#include "windows/panel_factory.h"

#include "windows/list_panels.h"
#include "windows/organizer_panels.h"
#include "windows/played_cards_grid.h"
#include "windows/schaf_panels.h"
#include "windows/selection_hints.h"
#include "windows/skat_score_sheet.h"
#include "windows/stats_panels.h"

namespace {

Pane* NewSkatPanel(SideWindow window, FrameSize frame) {
    switch (window) {
    case SideWindow::LastTrick: return new WinTrickPanel(frame);
    case SideWindow::OpenCards: return new WinCardListPanel(frame);
    case SideWindow::CardsPlayed: return new SkatPlayedCardsGrid;
    case SideWindow::Score: return new SkatScoreSheetPanel;
    case SideWindow::Summary: return new SkatStatsPanel;
    // Reached by the selection hints, which have no panel at the Skat table.
    default: return nullptr;
    }
}

}  // namespace

Pane* NewSidePanel(SideWindow window, int gameIndex, FrameSize frame) {
    // The league and tournament windows serve every game.
    switch (window) {
    case SideWindow::GameDay:
        // Any index other than 0 and 1 has no game-day panel and gets null.
        return gameIndex == 0 ? new GameDayPanel : gameIndex == 1 ? new DokoGameDayPanel : nullptr;
    case SideWindow::LeagueTable:
        if (gameIndex == 0)
            return new LeagueTablePanel;
        // The cast gives both arms of the conditional one type. Unlike the game day, every index
        // but 0 and 1 ends at the Schafkopf table here.
        return gameIndex == 1 ? static_cast<Pane*>(new DokoLeagueTablePanel) : new SchafLeagueTablePanel;
    case SideWindow::Tournament: return new TournamentPanel;
    default: break;
    }
    // The Skat table has panels of its own; Doppelkopf and Schafkopf share
    // the four-seat ones.
    if (gameIndex == 0)
        return NewSkatPanel(window, frame);
    // The choices below take anything but 1 for Schafkopf, so other indexes must be turned away
    // first.
    if (gameIndex != 1 && gameIndex != 2)
        return nullptr;
    switch (window) {
    case SideWindow::LastTrick: return new WinFourTrickPanel(frame);
    case SideWindow::OpenCards: return new WinFourCardListPanel(frame);
    case SideWindow::CardsPlayed:
        return gameIndex == 1 ? static_cast<Pane*>(new DokoPlayedCardsGrid) : new SchafPlayedCardsGrid;
    case SideWindow::Score:
        return gameIndex == 1 ? static_cast<Pane*>(new DokoScoreSheetPanel) : new SchafScoreSheetPanel;
    case SideWindow::Summary:
        return gameIndex == 1 ? static_cast<Pane*>(new DokoStatsPanel) : new SchafStatsPanel;
    case SideWindow::SelectionHints: return new SelectionHintsPanel;
    default: return nullptr;
    }
    return nullptr;
}

int OpenCardsCount(int gameIndex) {
    switch (gameIndex) {
    case 0: return 10;
    case 2: return 8;
    default: return 12;
    }
}
