// The Skat table window's procedure: the window messages of dialog 1406.

#include <windows.h>

#include "records/preferences.h"
#include "shell/command_ids.h"
#include "shell/window_layout_win.h"
#include "shell/window_table_win.h"
#include "toolbox/alerts.h"
#include "toolbox/input_record.h"
#include "toolbox/quit.h"
#include "toolbox/services.h"
#include "toolbox/string_lists.h"
#include "toolbox/waits.h"
#include "toolbox/win/input_win.h"
#include "toolbox/win/window_table_win.h"
#include "views/pane.h"
#include "views/reception_view.h"
#include "views/table_items.h"
#include "views/win_skat_table_view_win.h"
#include "windows/side_windows_win.h"

namespace {

constexpr int kIndexPleaseWait = 104;  // list 1600

// The accelerator table is the Doppelkopf table's: its commands that the
// Skat table has too are taken as the Skat menu's.
int SkatCommandOf(int id) {
    switch (id) {
    case kMenuSuggestion: return kSkatMenuSuggestion;
    case kMenuNewDeal: return kSkatMenuNewDeal;
    case kMenuOldGameAgain: return kSkatMenuOldGameAgain;
    case kMenuGiveUp: return kSkatMenuGiveUp;
    case kMenuGoToReception: return kSkatMenuReception;
    case kMenuMealBreak: return kSkatMenuMealBreak;
    default: return SkatWindowsCommandOf(id);  // checked against the Skat menu's items
    }
}

// Command 3 of the accelerator table stands for F5, "L" and "+": F5 is
// Contra or Re at this table, the two others are its keys.
void RunKeyCommand(WinSkatTableView& view) {
    if (GetKeyState(VK_F5) < 0)
        view.OnCommand(kSkatMenuContra);
    else if (GetKeyState('L') < 0)
        view.OnKey('l');
    else
        view.OnKey('+');
}

void RunSkatCommand(HWND, int id, int notification) {
    WinSkatTableView& view = *CurrentSkatTableView();
    id = SkatCommandOf(id);
    if (id == kSkatMenuReception && gWaitDepth > 0) {
        ShowNoteAlert(kGeneralTextList, kIndexPleaseWait, "");
        return;
    }
    if (CommandRefused(id) || RunSkatWindowsMenu(id))
        return;
    switch (id) {
    case kSkatMenuReception: GoToReception(); return;
    case kSkatMenuMealBreak: MealBreakCommand(view); return;
    case kCmdNextAnnouncement: RunKeyCommand(view); return;
    case kSkatItemBidCombo:
    case kSkatItemGameCombo:
        if (notification == CBN_SELENDOK)
            view.OnCommand(id);
        return;
    case kSkatItemStart:
        view.OnCommand(id);
        RedrawChildWindows(false, false);
        return;
    case kSkatMenuNewDeal: view.OnCommand(kSkatItemStart); return;
    default:
        if ((id >= kSkatItemStart && id <= kSkatItemDeclareHand) || (id >= kSkatMenuSuggestion && id <= kSkatMenuGiveUp) ||
            id == kSkatMenuNextPairing || id == kSkatMenuNextGameDay)
            view.OnCommand(id);
        else if (auto* reception = dynamic_cast<ReceptionView*>(gWindowObjects[kReceptionSlot]))
            reception->HandleLobbyCommand(id);  // the rooms, the restaurant and the rules
        return;
    }
}

// The announcement boxes of the declaration stand on the paper of the
// declaration box where its picture is drawn (the smallest screen), and on
// the white beside the hand otherwise: without a background of their own
// they would show whatever lay there before.

bool IsAnnouncementBox(HWND control) {
    const int id = GetDlgCtrlID(control);
    return id >= kSkatItemHand && id <= kSkatItemSchwarz;
}

LRESULT AnnouncementBoxColour(HDC dc) {
    if (gPreferences == nullptr || ScreenSizeIndex(gPreferences->data.screenMode) != kScreen640x480) {
        SetBkColor(dc, RGB(255, 255, 255));
        return LRESULT(GetStockObject(WHITE_BRUSH));
    }
    return ChoiceBoxPaperColour(dc);
}

}  // namespace

LRESULT SkatWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CTLCOLORSTATIC && IsAnnouncementBox(HWND(lParam)))
        return AnnouncementBoxColour(HDC(wParam));
    WinSkatTableView* view = CurrentSkatTableView();
    return TableWindowMessage(window, message, wParam, lParam, view, view, RunSkatCommand);
}

INT_PTR CALLBACK SkatDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return TableDialogMessage(window, message, wParam, lParam, CurrentSkatTableView() != nullptr, SkatWindowProc);
}
