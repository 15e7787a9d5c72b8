// The Manual Deal dialog on Win32: the deal grid of the table's game in
// window slot 12, cards dragged with an inverted outline or moved by a double
// click, OK only with a full deck; the table plays the deal once the dialog
// has ended.

#include <algorithm>

#include <windows.h>
#include <windowsx.h>

#include "doko/doko_game.h"
#include "records/preferences.h"
#include "schafkopf/schaf_session.h"
#include "toolbox/text_style.h"
#include "toolbox/win/app_window_win.h"
#include "toolbox/win/dialog_items_win.h"
#include "toolbox/win/drawing_win.h"
#include "toolbox/win/input_win.h"
#include "toolbox/win/pictures_win.h"
#include "toolbox/win/window_table_win.h"
#include "skat/skat_session.h"
#include "views/skat_table_view.h"
#include "views/table_view.h"
#include "window_services/table_views_win.h"
#include "window_services/window_services_win.h"
#include "windows/deal_grid.h"
#include "windows/schaf_panels.h"
#include "windows/skat_deal_grid.h"
#include "windows/side_windows_win.h"

namespace {

constexpr int kManualDealDialog = 1611;
constexpr int kManualDealSlot = 12;
// Only these two indexes are told apart; every other game index falls through to the Doko grid in
// NewDealGrid.
constexpr int kSkatGameIndex = 0;
constexpr int kSchafkopfIndex = 2;

// State of one card drag in client coordinates. While on is true, exactly one outline stands on
// the screen, at last; start stays fixed so that the outline's offset can be worked out from it.
struct Drag {
    bool on = false;
    int cell = 0;
    POINT start{};
    POINT last{};
};
Drag gDrag;

// Gives null for a dialog that does not hold the slot, so messages that arrive before
// WM_INITDIALOG or after EndDealDialog has cleared the slot find no grid and do nothing.
DealGrid* GridOf(HWND dialog) {
    return gWindowHandles[kManualDealSlot] == dialog ? dynamic_cast<DealGrid*>(gWindowObjects[kManualDealSlot])
                                                     : nullptr;
}

// The dragged cell's outline at the point, drawn inverted: drawn twice it is gone.
void Outline(HWND dialog, const DealGrid& grid, POINT at) {
    Rect r = grid.CellRect(gDrag.cell);
    // The cell's rectangle moves by the pointer's distance from the press, so the card stays
    // gripped where it was taken. A press at (100, 50) and a pointer at (130, 45) shift it 30
    // right and 5 up.
    const int dx = at.x - gDrag.start.x;
    const int dy = at.y - gDrag.start.y;
    HDC dc = GetDC(dialog);
    const int oldMode = SetROP2(dc, R2_NOT);
    // The null brush leaves the inside untouched, so only the border pixels are inverted.
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    Rectangle(dc, r.left + dx, r.top + dy, r.right + dx, r.bottom + dy);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    SetROP2(dc, oldMode);
    ReleaseDC(dialog, dc);
}

// The screen the table is laid out for, within the work area.
RECT TableScreen() {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int mode = gPreferences->data.screenMode;
    // Any mode other than the two named ones counts as 800 by 600.
    const int width = mode == kScreen1024x768 ? 1024 : mode == kScreen640x480 ? 640 : 800;
    const int height = mode == kScreen1024x768 ? 768 : mode == kScreen640x480 ? 480 : 600;
    // The area starts at the work area's top left corner and is cut where the work area is
    // smaller: 800 by 600 on a work area 560 high gives 800 by 560.
    work.right = std::min<LONG>(work.right, work.left + width);
    work.bottom = std::min<LONG>(work.bottom, work.top + height);
    return work;
}

// The client area the dialog has there with its frame.
Rect ClientRoom(HWND dialog) {
    const RECT screen = TableScreen();
    // From an empty client rectangle Windows computes the bare frame, with negative left and top.
    // Right minus left is then the width of both borders together, for instance 3 - (-3) = 6.
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, DWORD(GetWindowLongW(dialog, GWL_STYLE)), FALSE,
                       DWORD(GetWindowLongW(dialog, GWL_EXSTYLE)));
    return Rect{0, 0, (screen.right - screen.left) - (frame.right - frame.left),
                (screen.bottom - screen.top) - (frame.bottom - frame.top)};
}

// A dialog as large as the grid needs lies wholly on that screen.
void KeepOnTableScreen(HWND dialog) {
    const RECT screen = TableScreen();
    RECT r{};
    GetWindowRect(dialog, &r);
    // The inner min pulls the dialog back from the right edge, the outer max then holds the left
    // one. On a screen from 0 to 800, a dialog 300 wide at 600 moves to 500; one 900 wide starts
    // at 0 and runs over on the right.
    const int left = std::max<LONG>(screen.left, std::min(r.left, screen.right - (r.right - r.left)));
    const int top = std::max<LONG>(screen.top, std::min(r.top, screen.bottom - (r.bottom - r.top)));
    if (left != r.left || top != r.top)
        SetWindowPos(dialog, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The grid of the table's game, filled with its last deal.
DealGrid* NewDealGrid(HWND dialog, int gameIndex) {
    if (gameIndex == kSkatGameIndex) {
        auto* grid = new SkatDealGrid;
        grid->Init(gSkatGame, gPreferences, dialog, ClientRoom(dialog));
        return grid;
    }
    if (gameIndex == kSchafkopfIndex) {
        auto* grid = new SchafDealGrid;
        grid->InitForGame(gPreferences, dialog, gSchafGame, nullptr, 32);
        return grid;
    }
    auto* grid = new DealGrid;
    // The number of cards is four hands of the current player's hand size, so 12 a hand give 48;
    // without a player 48 is taken.
    const int count = gDokoGame->HasPlayer() ? 4 * gDokoGame->Player().CardsPerHand() : 48;
    grid->InitForGame(gPreferences, dialog, gDokoGame, nullptr, count);
    return grid;
}

void EndDealDialog(HWND dialog, INT_PTR result) {
    // The window's place is saved while the dialog still exists. The grid's pointer is copied
    // before the slot is cleared, because it is destroyed last, when GridOf can no longer hand it
    // out.
    CurrentWindowServices().SaveWindowRect(dialog, kManualDealSlot);
    ClosePort(dialog);
    RootObject* grid = gWindowObjects[kManualDealSlot];
    gWindowHandles[kManualDealSlot] = nullptr;
    gWindowObjects[kManualDealSlot] = nullptr;
    gDrag = Drag{};
    // EndDialog only marks the dialog as finished; the modal loop returns the result after this
    // message has been handled.
    EndDialog(dialog, result);
    if (grid != nullptr)
        grid->Destroy();
}

INT_PTR CALLBACK ManualDealDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    TrackInputMessage(dialog, message, wParam, lParam);
    switch (message) {
    case WM_INITDIALOG: {
        SetPort(dialog);
        TextFont(kFontArial);
        gWindowHandles[kManualDealSlot] = dialog;
        DealGrid* grid = NewDealGrid(dialog, int(lParam));
        gWindowObjects[kManualDealSlot] = grid;
        // The grid decides the size: its frame's right and bottom serve as the client area, and
        // the window's own frame is added around them.
        const Rect frame = grid->Frame();
        RECT outer{0, 0, frame.right, frame.bottom};
        AdjustWindowRectEx(&outer, DWORD(GetWindowLongW(dialog, GWL_STYLE)), FALSE,
                           DWORD(GetWindowLongW(dialog, GWL_EXSTYLE)));
        SizeWindow(dialog, outer.right - outer.left, outer.bottom - outer.top);
        // The saved place is restored after the sizing and checked last, since it may lie outside
        // the screen now in use.
        CurrentWindowServices().RestoreWindowRect(dialog, kManualDealSlot);
        KeepOnTableScreen(dialog);
        ShowWindow(dialog, SW_SHOW);
        return TRUE;
    }
    case WM_PAINT: {
        PAINTSTRUCT paint;
        // BeginPaint and EndPaint run even without a grid: they validate the update region, and
        // without them Windows would go on sending WM_PAINT.
        HDC dc = BeginPaint(dialog, &paint);
        if (DealGrid* grid = GridOf(dialog)) {
            BeginOffscreenDraw(dc);
            SelectAppPalette(dc);
            RECT client{};
            GetClientRect(dialog, &client);
            const Rect r = ToRect(client);
            EraseRect(&r);
            grid->Paint(Rect{});
            EndOffscreenDraw();
        }
        EndPaint(dialog, &paint);
        return TRUE;
    }
    // A nonzero wParam means that the application is becoming active; only then is the grid
    // redrawn.
    case WM_ACTIVATEAPP:
        if (wParam != 0)
            if (DealGrid* grid = GridOf(dialog))
                grid->Invalidate();
        return FALSE;
    case WM_LBUTTONDOWN:
        if (DealGrid* grid = GridOf(dialog)) {
            // OnClick takes y before x, whereas HitTest below takes x before y. After the click, a
            // nonzero DragCell names the cell whose card is to be dragged.
            grid->OnClick(GET_Y_LPARAM(lParam), GET_X_LPARAM(lParam), false);
            if (grid->DragCell() != 0) {
                gDrag = Drag{true, grid->DragCell(), {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, {}};
                gDrag.last = gDrag.start;
                // With the capture, moves and the release reach the dialog even when the pointer
                // leaves it. The outline drawn here is the one that the first move erases.
                SetCapture(dialog);
                Outline(dialog, *grid, gDrag.last);
            }
        }
        return TRUE;
    case WM_MOUSEMOVE:
        if (DealGrid* grid = GridOf(dialog); grid != nullptr && gDrag.on) {
            // The old outline must be inverted away before last changes, or it would stay on the
            // screen.
            Outline(dialog, *grid, gDrag.last);
            gDrag.last = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            Outline(dialog, *grid, gDrag.last);
        }
        return TRUE;
    case WM_LBUTTONUP:
        if (DealGrid* grid = GridOf(dialog); grid != nullptr && gDrag.on) {
            // The outline is erased while gDrag still holds its cell and start; the cell is copied
            // before the reset for the same reason.
            Outline(dialog, *grid, gDrag.last);
            const int from = gDrag.cell;
            gDrag = Drag{};
            ReleaseCapture();
            const int to = grid->HitTest(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), false);
            // Cell 0 means that the card was dropped on no cell, and no move is made.
            if (to != 0)
                grid->MoveCard(from, to, false);
        }
        return TRUE;
    // Windows sends this in place of the second button press, so it starts no drag, and the
    // release after it finds gDrag.on false.
    case WM_LBUTTONDBLCLK:
        if (DealGrid* grid = GridOf(dialog))
            grid->OnClick(GET_Y_LPARAM(lParam), GET_X_LPARAM(lParam), true);
        return TRUE;
    case WM_CTLCOLORDLG:
    // For these messages the dialog procedure returns the brush itself instead of TRUE. A stock
    // brush need not be deleted.
    case WM_CTLCOLORSTATIC: return INT_PTR(GetStockObject(WHITE_BRUSH));
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        DealGrid* grid = GridOf(dialog);
        // The range test needs the grid's command ids to lie without foreign ids between
        // kQuarterItemFirst and kResetItem.
        if (id >= kQuarterItemFirst && id <= kResetItem) {
            if (grid != nullptr)
                grid->OnCommand(id);
            return TRUE;
        }
        // The dialog manager sends IDOK for Enter and IDCANCEL for Escape, so the keys act like
        // the dialog's own two buttons.
        if (id == kDealOkItem || id == IDOK) {
            // An incomplete deal is refused and stays in the dialog for the rest.
            if (grid != nullptr && grid->WriteDeal())
                EndDealDialog(dialog, IDOK);
            return TRUE;
        }
        if (id == kDealCancelItem || id == IDCANCEL) {
            EndDealDialog(dialog, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    }
    default: return FALSE;
    }
}

}  // namespace

void ShowManualDealDialog() {
    TableView* view = CurrentTableView();
    // A filled slot means that the dialog is already open; a second one would overwrite its handle
    // and grid.
    if (view == nullptr || gWindowHandles[kManualDealSlot] != nullptr)
        return;
    const int index = view->GetGameIndex();
    const INT_PTR result =
        RunModalDialog(gWindowHandles[kTableSlot], kManualDealDialog, ManualDealDialogProc, LPARAM(index));
    // This runs after OK and Cancel alike. The view is then fetched again, because the table may
    // have changed or gone while the dialog was running.
    gPreferences->ReloadCardPictures();
    // The table plays the deal once the dialog is gone: the Skat table deals
    // its stored deal again.
    if (result != IDOK || (view = CurrentTableView()) == nullptr)
        return;
    if (index == kSkatGameIndex)
        view->SetPhase(kSkatPhaseBidding, true);
    else
        view->ReplayDeal(false);
}
