// The Skat table window's procedure: the window messages of dialog 1406.

#include <windows.h>

#include "shell/command_ids.h"
#include "shell/window_layout_win.h"
#include "shell/window_table_win.h"
#include "toolbox/input_record.h"
#include "toolbox/quit.h"
#include "toolbox/services.h"
#include "toolbox/win/input_win.h"
#include "views/table_items.h"
#include "views/win_skat_table_view_win.h"
#include "windows/side_windows_win.h"

namespace {

// The accelerator table is the Doppelkopf table's: its commands that the
// Skat table has too are taken as the Skat menu's.
int SkatCommandOf(int id) {
    switch (id) {
    case kMenuSuggestion: return kSkatMenuSuggestion;
    case kMenuNewDeal: return kSkatMenuNewDeal;
    case kMenuOldGameAgain: return kSkatMenuOldGameAgain;
    case kMenuGiveUp: return kSkatMenuGiveUp;
    default: return id;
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

void RunSkatCommand(WinSkatTableView& view, int id, int notification) {
    id = SkatCommandOf(id);
    if (CommandRefused(id) || RunSkatWindowsMenu(id))
        return;
    switch (id) {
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
        if ((id >= kSkatItemStart && id <= kSkatItemDeclareHand) || (id >= kSkatMenuSuggestion && id <= kSkatMenuGiveUp))
            view.OnCommand(id);
        return;
    }
}

}  // namespace

LRESULT SkatWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    WinSkatTableView* view = CurrentSkatTableView();
    if (view == nullptr) {
        // Without a table the procedure only answers.
        if (message == WM_INITMENU)
            UpdateMenuStates();
        if (message == WM_CTLCOLORDLG)
            return LRESULT(GetStockObject(WHITE_BRUSH));
        return 0;
    }
    TrackInputMessage(window, message, wParam, lParam);
    const Point mouse = gInputLatches.mouse;
    switch (message) {
    case WM_DESTROY: DestroyTableWindows(window); return 0;
    case WM_PAINT: PaintTable(window, *view); return 0;
    case WM_KEYDOWN: {
        int character = 0;
        switch (wParam) {
        case VK_LEFT: character = kArrowKeys[0]; break;
        case VK_RIGHT: character = kArrowKeys[1]; break;
        case VK_UP: character = kArrowKeys[2]; break;
        case VK_DOWN: character = kArrowKeys[3]; break;
        default: return 0;
        }
        view->OnKey(character);
        return 1;
    }
    case WM_CHAR: view->OnKey(int(int8_t(LOBYTE(wParam)))); return 1;
    case WM_DEADCHAR: SysBeep(1); return 0;
    case WM_COMMAND: RunSkatCommand(*view, LOWORD(wParam), HIWORD(wParam)); return 1;
    case WM_INITMENU: UpdateMenuStates(); return 0;
    case WM_CTLCOLORDLG: return LRESULT(GetStockObject(WHITE_BRUSH));
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: view->DispatchMouseDown(mouse.v, mouse.h, message); return 0;
    case WM_LBUTTONDBLCLK: view->OnClick(mouse.v, mouse.h, true); return 0;
    case WM_CAPTURECHANGED: view->OnCaptureLost(); return 0;
    case WM_RBUTTONDOWN: view->OnRightClick(); return 0;
    case WM_MBUTTONDOWN: view->OnMiddleClick(); return 0;
    default: return 0;
    }
}

INT_PTR CALLBACK SkatDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return TableDialogMessage(window, message, wParam, lParam, CurrentSkatTableView() != nullptr, SkatWindowProc);
}
