// The Schafkopf table window's procedure: the window messages of dialog 1606.

#include <windows.h>

#include "schafkopf/schaf_player.h"
#include "shell/command_ids.h"
#include "shell/window_layout_win.h"
#include "shell/window_table_win.h"
#include "toolbox/alerts.h"
#include "toolbox/services.h"
#include "toolbox/string_lists.h"
#include "toolbox/waits.h"
#include "toolbox/win/window_table_win.h"
#include "views/reception_view.h"
#include "views/table_items.h"
#include "views/win_schaf_table_view_win.h"
#include "windows/pub_dialogs_win.h"
#include "windows/side_windows_win.h"

namespace {

// Routes the window messages and commands of the Schafkopf table to its view. The dialog and
// window procedures look up the current table view for every message and hand it to shared table
// handlers, with RunSchafCommand as the callback for commands. That callback first translates
// shared accelerator ids, then holds back game-changing commands during a wait, then drops refused
// ones, and only then acts. Depending on the id, the work goes to the view, to a side window or
// dialog, or to the reception view.
constexpr int kIndexPleaseWait = 104;  // list 1600

constexpr int kSchafMenuStatistics = 502;
constexpr int kSchafMenuPlayRating = 507;
constexpr int kSchafMenuSelectionHints = 508;

// The accelerator table is the Doppelkopf table's: its commands that the
// Schafkopf table has too are taken as the Schafkopf menu's.
int SchafCommandOf(int id) {
    // Ids without a Schafkopf counterpart pass through unchanged, so menu and control ids can be
    // sent through here too.
    switch (id) {
    case kMenuSuggestion: return kSchafMenuSuggestion;
    case kMenuNewDeal: return kSchafMenuNewDeal;
    case kMenuOldGameAgain: return kSchafMenuOldGameAgain;
    case kMenuGiveUp: return kSchafMenuGiveUp;
    case kMenuPlayRating: return kSchafMenuStatistics;
    case kMenuLastTrick: return kSchafMenuLastTrick;
    case kMenuCardsPlayed: return kSchafMenuCardsPlayed;
    case kMenuScore: return kSchafMenuScore;
    default: return id;
    }
}

bool ChangesTheSchafGame(int id) {
    // The four announcement items must keep consecutive ids, since they are tested here as a
    // range.
    return id == kSchafMenuNewDeal || id == kSchafMenuOldGameAgain || id == kSchafMenuGiveUp ||
           id == kSchafMenuGoToReception || (id >= kSchafMenuContra && id <= kSchafMenuContra + 3);
}

// The announcement levels of the four items of the Announce menu.
constexpr int kAnnouncementOfItem[] = {kSchafContra, kSchafRe, kSchafSupra, kSchafResupra};

// Command 3 of the accelerator table stands for F5, "L" and "+": F5 says
// the first announcement the menu offers now, the two others are keys.
void RunKeyCommand(WinSchafTableView& view) {
    // GetKeyState returns a negative value while a key is down, so a value of zero or more means
    // F5 did not send the command. If L is not down either, "+" is assumed.
    if (GetKeyState(VK_F5) >= 0) {
        view.OnKey(GetKeyState('L') < 0 ? 'l' : '+');
        return;
    }
    // Menu order decides: if items 0 and 1 are disabled and 2 is enabled, kSchafSupra is
    // announced. With all four disabled the loop falls through to the beep.
    for (int k = 0; k < 4; ++k) {
        if (CommandEnabled(kSchafMenuContra + k)) {
            view.Announce(kAnnouncementOfItem[k]);
            return;
        }
    }
    SysBeep(1);
}

void RunSchafCommand(HWND, int id, int notification) {
    // The view is dereferenced at once, so a current Schafkopf view must exist before any command
    // gets here.
    WinSchafTableView& view = *CurrentSchafTableView();
    // Translation has to come before the checks below, because they compare against the Schafkopf
    // menu ids.
    id = SchafCommandOf(id);
    if (ChangesTheSchafGame(id) && gWaitDepth > 0) {
        ShowNoteAlert(kGeneralTextList, kIndexPleaseWait, "");
        return;
    }
    if (CommandRefused(id))
        return;
    switch (id) {
    case kCmdNextAnnouncement: RunKeyCommand(view); return;
    case kSchafItemGameCombo:
        // A combo box also notifies about opening, closing and focus; only an accepted selection
        // reaches the view.
        if (notification == CBN_SELENDOK)
            view.OnCommand(id);
        return;
    case kItemNewDeal:
        view.OnCommand(id);
        RedrawChildWindows(false, false);
        return;
    case kSchafMenuSuggestion: view.ShowSuggestion(); return;
    case kSchafMenuNewDeal: view.OnCommand(kItemNewDeal); return;  // the checks of the button
    case kSchafMenuOldGameAgain: view.ReplayDeal(true); return;
    case kSchafMenuGiveUp: view.GiveUp(0, false, false); return;
    case kSchafMenuGoToReception: GoToReception(); return;
    case kSchafMenuMealBreak: MealBreakCommand(view); return;
    case kSchafMenuStatistics:
    case kSchafMenuPlayRating: ShowPlayRatingDialog(); return;
    case kSchafMenuLastTrick: ShowLastTrickWindow(); return;
    case kSchafMenuCardsPlayed: ShowCardsPlayedWindow(); return;
    case kSchafMenuScore: ShowScoreWindow(); return;
    case kSchafMenuSelectionHints: ShowSelectionHintsDialog(); return;
    case kSchafMenuManualDeal: ShowManualDealDialog(); return;
    default: break;
    }
    // The offset from the first item is the table index: kSchafMenuContra + 2 gives index 2,
    // kSchafSupra. The open cards items are numbered from 1 instead, so their offsets 0 to 2
    // become 1 to 3.
    if (id >= kSchafMenuContra && id <= kSchafMenuContra + 3)
        view.Announce(kAnnouncementOfItem[id - kSchafMenuContra]);
    else if (id >= kSchafMenuOpenCardsFirst && id <= kSchafMenuOpenCardsFirst + 2)
        ShowOpenCardsWindow(id - kSchafMenuOpenCardsFirst + 1);
    else if (id >= kItemContinue && id <= kSchafItemFirstTrick)
        view.OnCommand(id);
    else if (auto* reception = dynamic_cast<ReceptionView*>(gWindowObjects[kReceptionSlot]))
        reception->HandleLobbyCommand(id);
}

}  // namespace

LRESULT SchafWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Fetched anew for each message rather than kept, so a replaced view is picked up; it may be
    // null.
    WinSchafTableView* view = CurrentSchafTableView();
    return TableWindowMessage(window, message, wParam, lParam, view, view, RunSchafCommand);
}

INT_PTR CALLBACK SchafDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return TableDialogMessage(window, message, wParam, lParam, CurrentSchafTableView() != nullptr, SchafWindowProc);
}
