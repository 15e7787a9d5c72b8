// The side windows of the Windows menu on Win32: their openers, their dialog
// procedures and the sizing, painting, scrolling and closing around the
// panels. Each window lives in its slot of the window table with its panel;
// closing goes through the window table (CloseChildWindow), which empties the
// slot before the window goes and deletes the panel after it.

#include <windows.h>
#include <windowsx.h>

#include "doko/doko_game.h"
#include "records/preferences.h"
#include "records/rules_records.h"
#include "schafkopf/schaf_session.h"
#include "program/game_kind.h"
#include "skat/skat_session.h"
#include "toolbox/services.h"
#include "toolbox/text_style.h"
#include "toolbox/win/app_window_win.h"
#include "toolbox/win/dialog_items_win.h"
#include "toolbox/win/drawing_win.h"
#include "toolbox/win/input_win.h"
#include "toolbox/win/pictures_win.h"
#include "toolbox/win/window_table_win.h"
#include "views/skat_table_view.h"
#include "views/table_view.h"
#include "views/win_doko_table_view_win.h"
#include "window_services/table_views_win.h"
#include "window_services/window_services_win.h"
#include "windows/list_panels.h"
#include "windows/organizer_panels.h"
#include "windows/panel_factory.h"
#include "windows/played_cards_grid.h"
#include "windows/selection_hints.h"
#include "windows/side_windows_win.h"
#include "windows/stats_panels.h"


namespace {

constexpr int kLastTrickDialog = 1550;
constexpr int kOpenCardsDialog = 1551;
constexpr int kCardsPlayedDialog = 1552;
constexpr int kScoreDialog = 1553;
constexpr int kSummaryDialog = 1554;
constexpr int kSkatSummaryDialog = 1561;  // the Skat counters have items of their own
constexpr int kHintsDialog = 1555;
constexpr int kTournamentDialog = 1558;
constexpr int kLeagueTableDialog = 1559;
constexpr int kGameDayDialog = 1560;

constexpr int kLastTrickSlot = 1;
constexpr int kCardsPlayedSlot = 2;
constexpr int kScoreSlot = 3;
constexpr int kGameDaySlot = 6;
constexpr int kLeagueTableSlot = 7;
constexpr int kTournamentSlot = 8;
constexpr int kSummarySlot = 10;
constexpr int kHintsSlot = 15;
// Indexed by player minus one: player 1 uses slot 4, player 2 slot 5, player 3 slot 14. The slots
// are not consecutive, so go through this table instead of adding to a base slot.
constexpr int kOpenCardsSlots[3] = {4, 5, 14};

constexpr int kCardsPlayedWidth = 297;
constexpr int kCardsPlayedHeight = 95;
constexpr int kMinimumScoreHeight = 60;
constexpr int kDeleteItem = 232;

// Carries the player number from ShowOpenCardsWindow to the WM_INITDIALOG of OpenCardsProc,
// because OpenModeless passes 0 as the dialog parameter. It has to be set right before the window
// is created, and it says nothing about windows that are already open.
int gPendingCardsPlayer = 1;

// The real scroll bars of the windows, by control number.
class WinScrollBars final : public ScrollBars {
public:
    int Value(int control) override { return GetControlValue(int16_t(control)); }
    void SetValue(int control, int value) override { SetControlValue(int16_t(control), value); }
    int Maximum(int control) override { return GetControlMaximum(int16_t(control)); }
    void SetMaximum(int control, int maximum) override {
        // A list shorter than its window can yield a negative maximum; it is raised to 0, which
        // leaves nothing to scroll.
        SetControlMaximum(int16_t(control), maximum < 0 ? 0 : maximum);
    }
};

void UseWinScrollBars() {
    // Static because SetScrollBars receives a plain pointer, so the object has to outlive this
    // call. Opening another list window registers the same object again, which changes nothing.
    static WinScrollBars bars;
    SetScrollBars(&bars);
}

// The slot number sits in the dialog's own user data, written by EnterSlot. That data starts out
// as zero, so 0 means that the window has not entered a slot yet.
int SlotOf(HWND window) { return int(GetWindowLongPtrW(window, DWLP_USER)); }

// Finds the panel through the slot and also demands that the table still names this window.
// Messages that arrive before EnterSlot, or after the slot was emptied, therefore get null, and
// every caller has to test for it. The cast also yields null when the slot holds no object or one
// that is not a Pane.
Pane* PanelOf(HWND window) {
    const int slot = SlotOf(window);
    if (slot <= 0 || slot >= kWindowSlotCount || gWindowHandles[slot] != window)
        return nullptr;
    return dynamic_cast<Pane*>(gWindowObjects[slot]);
}

// The open table decides which game the side windows show; the selected game kind counts only
// while there is no table. GameOfIndex and NewSidePanel must be given the same index, or a panel
// would be paired with another game's session.
int TableGameIndex() {
    if (TableView* view = CurrentTableView())
        return view->GetGameIndex();
    return GetGameKind();
}

// Index 0 is Skat and 2 is Schafkopf; 1 and any other value fall back to Doppelkopf. The session
// may be null if that game has none, and it is handed on unchecked.
GameSession* GameOfIndex(int index) {
    switch (index) {
    case 0: return gSkatGame;
    case 2: return gSchafGame;
    default: return gDokoGame;
    }
}

// The width and height that borders and caption add around the client area. A client rectangle
// starts at 0,0, so its right and bottom are already its size: 320 outside and 304 inside give a
// frame width of 16.
FrameSize FrameOf(HWND window) {
    RECT outer{}, client{};
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    return FrameSize{(outer.right - outer.left) - client.right, (outer.bottom - outer.top) - client.bottom};
}

// The outer size of a window whose client area is width by height.
SIZE OuterSize(HWND window, int width, int height, bool verticalBar) {
    // AdjustWindowRectEx leaves room for borders and caption but not for a vertical scroll bar, so
    // the bar's width is added to the client width first. For a client width of 597 and a 17 pixel
    // bar, the rectangle starts out 614 wide and then grows by the frame.
    RECT r{0, 0, width + (verticalBar ? GetSystemMetrics(SM_CXVSCROLL) : 0), height};
    AdjustWindowRectEx(&r, DWORD(GetWindowLongW(window, GWL_STYLE)), FALSE,
                       DWORD(GetWindowLongW(window, GWL_EXSTYLE)));
    return SIZE{r.right - r.left, r.bottom - r.top};
}

void Bring(HWND window) {
    SelectWindow(window);
    SetPort(window);
}

// Links window and slot in both directions, which PanelOf depends on. Each dialog procedure calls
// it in WM_INITDIALOG before storing its panel in gWindowObjects.
void EnterSlot(HWND window, int slot) {
    SetWindowLongPtrW(window, DWLP_USER, slot);
    gWindowHandles[slot] = window;
}

// Paints the panel over its client area, erased from eraseTop down (none when negative).
void PaintPanel(HWND window, int eraseTop) {
    PAINTSTRUCT paint;
    // BeginPaint and EndPaint run even when there is no panel. They validate the update region;
    // without them Windows would keep sending WM_PAINT.
    HDC dc = BeginPaint(window, &paint);
    if (Pane* panel = PanelOf(window)) {
        BeginOffscreenDraw(dc);
        SelectAppPalette(dc);
        if (eraseTop >= 0) {
            RECT client{};
            GetClientRect(window, &client);
            // Only the part below eraseTop is cleared. With 21, as for the game day, the strip
            // from 0 to 20 that holds the list of days stays untouched.
            client.top = eraseTop;
            const Rect r = ToRect(client);
            EraseRect(&r);
        }
        panel->Paint(Rect{});
        EndOffscreenDraw();
    }
    EndPaint(window, &paint);
}

// The window is going: its place is kept; a window that goes without the
// window table (with its owner) takes its panel along.
void ForgetWindow(HWND window) {
    const int slot = SlotOf(window);
    if (slot <= 0 || slot >= kWindowSlotCount)
        return;
    CurrentWindowServices().SaveWindowRect(window, slot);
    ClosePort(window);
    if (gWindowHandles[slot] == window) {
        RootObject* object = gWindowObjects[slot];
        // The slot is emptied before the panel is destroyed, so that nothing looking in the table
        // during Destroy can reach a half-destroyed object.
        gWindowHandles[slot] = nullptr;
        gWindowObjects[slot] = nullptr;
        if (object != nullptr)
            object->Destroy();
    }
}

// Messages every modeless side window handles alike; true when handled.
bool CommonMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool keysToTable) {
    switch (message) {
    case WM_CHAR:
        if (keysToTable) {
            if (TableView* view = CurrentTableView())
                view->OnKey(int(wParam));
        }
        return true;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
        if (Pane* panel = PanelOf(window))
            panel->OnClick(GET_Y_LPARAM(lParam), GET_X_LPARAM(lParam), message == WM_LBUTTONDBLCLK);
        return true;
    case WM_COMMAND:
        // The close box ends up here too: the default dialog handling turns WM_CLOSE into a
        // command with IDCANCEL. Other commands are swallowed.
        if (LOWORD(wParam) == IDCANCEL)
            CurrentWindowServices().CloseChildWindow(window);
        return true;
    case WM_DESTROY: ForgetWindow(window); return true;
    default: return false;
    }
}

// For the WM_CTLCOLOR messages a dialog procedure returns the brush itself instead of TRUE. A
// stock brush belongs to the system and must not be deleted.
INT_PTR WhiteBackground() { return INT_PTR(GetStockObject(WHITE_BRUSH)); }

// ---- Last Trick, Open Cards, Cards Played ----

INT_PTR CALLBACK LastTrickProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    TrackInputMessage(window, message, wParam, lParam);
    switch (message) {
    case WM_INITDIALOG: {
        EnterSlot(window, kLastTrickSlot);
        SetPort(window);
        TextFont(kFontArial);
        const int index = TableGameIndex();
        // The panel is given the frame size because its bounds are used below as the outer size of
        // the window, without going through OuterSize.
        Pane* panel = NewSidePanel(SideWindow::LastTrick, index, FrameOf(window));
        if (panel != nullptr)
            panel->Init(GameOfIndex(index), gPreferences, window, nullptr);
        gWindowObjects[kLastTrickSlot] = panel;
        // Restoring comes before sizing, so the saved position is kept while the panel's bounds
        // replace the saved size. PlaceNewWindow then works with the final size.
        CurrentWindowServices().RestoreWindowRect(window, kLastTrickSlot);
        if (panel != nullptr) {
            const Rect b = panel->GetBounds();
            SizeWindow(window, b.right - b.left, b.bottom - b.top);
        }
        CurrentWindowServices().PlaceNewWindow(window, kLastTrickSlot);
        ShowWindow(window, SW_SHOWNOACTIVATE);
        return TRUE;
    }
    case WM_PAINT: PaintPanel(window, 0); return TRUE;
    case WM_ACTIVATEAPP:
        // wParam is nonzero when the program becomes the active one; the panel is redrawn then,
        // not when the program is left.
        if (wParam != 0)
            if (Pane* panel = PanelOf(window))
                panel->Invalidate();
        return FALSE;
    case WM_CTLCOLORDLG: return WhiteBackground();
    default: return CommonMessage(window, message, wParam, lParam, true) ? TRUE : FALSE;
    }
}

INT_PTR CALLBACK OpenCardsProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    TrackInputMessage(window, message, wParam, lParam);
    switch (message) {
    case WM_INITDIALOG: {
        const int player = gPendingCardsPlayer;
        // This has to pick the same slot as ShowOpenCardsWindow, which looks there for an open
        // window. If the two differed, the opener would miss the window and create a second one.
        const int slot = kOpenCardsSlots[player >= 1 && player <= 3 ? player - 1 : 2];
        EnterSlot(window, slot);
        const int index = TableGameIndex();
        auto* panel = static_cast<CardListPanel*>(NewSidePanel(SideWindow::OpenCards, index, FrameOf(window)));
        if (panel != nullptr) {
            // The Skat panel shows the hand as the table sorts it.
            RootObject* link = index == 0 ? CurrentTableView() : nullptr;
            panel->InitCardList(GameOfIndex(index), player, gPreferences, link, OpenCardsCount(index));
            panel->SetWindow(window);
        }
        gWindowObjects[slot] = panel;
        CurrentWindowServices().RestoreWindowRect(window, slot);
        if (panel != nullptr) {
            const Rect b = panel->GetBounds();
            SizeWindow(window, b.right - b.left, b.bottom - b.top);
        }
        if (gSkatGame != nullptr) {
            char name[kPlayerNameBuffer] = {};
            gSkatGame->GetPlayerName(name, player);
            SetWTitle(window, name);
        }
        CurrentWindowServices().PlaceNewWindow(window, slot);
        SetPort(window);
        TextFont(kFontArial);
        ShowWindow(window, SW_SHOWNOACTIVATE);
        return FALSE;  // no focus: it would activate the window
    }
    case WM_PAINT: PaintPanel(window, -1); return TRUE;
    case WM_ACTIVATEAPP:
        if (wParam != 0)
            if (Pane* panel = PanelOf(window))
                panel->Invalidate();
        return FALSE;
    default: return CommonMessage(window, message, wParam, lParam, true) ? TRUE : FALSE;
    }
}

INT_PTR CALLBACK CardsPlayedProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    TrackInputMessage(window, message, wParam, lParam);
    switch (message) {
    case WM_INITDIALOG: {
        EnterSlot(window, kCardsPlayedSlot);
        SetPort(window);
        TextFont(kFontArial);
        const int index = TableGameIndex();
        Pane* panel = NewSidePanel(SideWindow::CardsPlayed, index, FrameOf(window));
        // The Skat grid has its own initializer with a different argument order, so its type is
        // tested first. The other games' panels use the general Init, and a null panel skips both
        // branches.
        if (auto* skat = dynamic_cast<SkatPlayedCardsGrid*>(panel))
            skat->InitGrid(GameOfIndex(index), window, gPreferences);
        else if (panel != nullptr)
            panel->Init(GameOfIndex(index), gPreferences, window, nullptr);
        gWindowObjects[kCardsPlayedSlot] = panel;
        CurrentWindowServices().RestoreWindowRect(window, kCardsPlayedSlot);
        // The client area has a fixed size of 297 by 95, so only the position of the restored
        // rectangle survives.
        const SIZE outer = OuterSize(window, kCardsPlayedWidth, kCardsPlayedHeight, false);
        SizeWindow(window, outer.cx, outer.cy);
        CurrentWindowServices().PlaceNewWindow(window, kCardsPlayedSlot);
        ShowWindow(window, SW_SHOWNOACTIVATE);
        return TRUE;
    }
    case WM_PAINT: PaintPanel(window, 0); return TRUE;
    case WM_MOVE:
        // The place is saved after each move, but only while the slot names this window. Moves
        // before EnterSlot or after the slot was emptied do not reach the saved place from here.
        if (gWindowHandles[kCardsPlayedSlot] == window)
            CurrentWindowServices().SaveWindowRect(window, kCardsPlayedSlot);
        return FALSE;
    default: return CommonMessage(window, message, wParam, lParam, true) ? TRUE : FALSE;
    }
}

// ---- The scrolling lists: Score, Game Day, League Table, Tournament ----

struct ListWindow {
    int slot;
    SideWindow panel;
    int listTop;       // the game day keeps its list of days above the rows
    bool swallowsKeys;  // the score and league windows take typed keys and drop them
};
constexpr ListWindow kScoreWindow{kScoreSlot, SideWindow::Score, 0, true};
constexpr ListWindow kGameDayWindow{kGameDaySlot, SideWindow::GameDay, 21, false};
constexpr ListWindow kLeagueTableWindow{kLeagueTableSlot, SideWindow::LeagueTable, 0, true};
constexpr ListWindow kTournamentWindow{kTournamentSlot, SideWindow::Tournament, 0, false};

void InvalidateList(HWND window, int top) {
    RECT below{};
    GetClientRect(window, &below);
    below.top = top;
    InvalidateRect(window, &below, TRUE);
}

// UpdateWindow paints at once instead of waiting for the message queue to run empty, so the rows
// keep up with the scroll bar.
void RepaintList(HWND window, int top) {
    InvalidateList(window, top);
    UpdateWindow(window);
}

void ScrollList(HWND window, UINT message, WPARAM wParam, int top) {
    auto* panel = dynamic_cast<ListPanel*>(PanelOf(window));
    if (panel == nullptr)
        return;
    const int control = message == WM_VSCROLL ? panel->VerticalBar() : panel->HorizontalBar();
    const int code = LOWORD(wParam);
    bool changed = false;
    // The codes from SB_LINEUP to SB_PAGEDOWN are the numbers 0 to 3: a line or a page in either
    // direction. SB_THUMBTRACK is not handled, so dragging moves the list only when the thumb is
    // released.
    if (code >= SB_LINEUP && code <= SB_PAGEDOWN) {
        changed = StepScrollBar(control, code);
    } else if (code == SB_THUMBPOSITION) {
        const int before = CurrentScrollBars().Value(control);
        CurrentScrollBars().SetValue(control, int(HIWORD(wParam)));
        // The value is read back and compared, so a thumb dropped at its old position causes no
        // repaint.
        changed = CurrentScrollBars().Value(control) != before;
    }
    if (changed)
        RepaintList(window, top);
}

// Opens a list window in a fixed order: slot, panel, saved place, size, showing, scroll bars. The
// width follows from the panel's content; only height and position come from the user's last use.
void InitListWindow(const ListWindow& kind, HWND window) {
    UseWinScrollBars();
    SetPort(window);
    TextFont(kFontArial);
    // The slot first: the panel sets the window's scroll bars through it.
    EnterSlot(window, kind.slot);
    const int index = TableGameIndex();
    // The cast is unchecked: NewSidePanel must return a ListPanel, or null, for each of the four
    // kinds in the ListWindow constants. The panel is stored before InitList runs, so messages
    // arriving meanwhile already find it.
    auto* panel = static_cast<ListPanel*>(NewSidePanel(kind.panel, index, FrameOf(window)));
    gWindowObjects[kind.slot] = panel;
    if (panel != nullptr)
        panel->InitList(GameOfIndex(index), window, gPreferences, kVerticalScrollBarBase + kind.slot,
                        kHorizontalScrollBarBase + kind.slot, CurrentTableView());
    const Rect saved = gPreferences->data.windowRects[kind.slot];
    RECT initial{};
    GetWindowRect(window, &initial);
    // Never saved: the template's height.
    int height = saved == Rect{} ? initial.bottom - initial.top : saved.bottom - saved.top;
    // Keeps a window that was saved very low usable: a saved height of 40 becomes 60.
    if (height < kMinimumScoreHeight)
        height = kMinimumScoreHeight;
    CurrentWindowServices().RestoreWindowRect(window, kind.slot);
    const int content = panel != nullptr ? panel->GetContentWidth() : 595;
    // Only the width of the result is used, so the 100 is a mere filler. With no panel the content
    // counts as 595, which makes a client area of 597 plus the scroll bar.
    const SIZE outer = OuterSize(window, content + 2, 100, true);
    SizeWindow(window, outer.cx, height);
    CurrentWindowServices().PlaceNewWindow(window, kind.slot);
    ShowWindow(window, SW_SHOWNOACTIVATE);
    // Done last, once the window has its final size, since the bars depend on how much of the list
    // fits.
    if (panel != nullptr)
        panel->UpdateScrollBars(panel->GetRowCount());
}

INT_PTR ListWindowMessage(const ListWindow& kind, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    TrackInputMessage(window, message, wParam, lParam);
    switch (message) {
    case WM_INITDIALOG:
        InitListWindow(kind, window);
        return FALSE;  // no focus: it would activate the window and take the table's keys
    case WM_PAINT: PaintPanel(window, kind.listTop); return TRUE;
    case WM_SIZE:
        // During creation a size message can arrive before there is a panel; the test lets it
        // pass. A disabled window is not invalidated, but its scroll bars are still adjusted.
        if (auto* panel = dynamic_cast<ListPanel*>(PanelOf(window))) {
            if (IsWindowEnabled(window))
                InvalidateList(window, kind.listTop);
            panel->UpdateScrollBars(panel->GetRowCount());
        }
        return FALSE;
    case WM_VSCROLL:
    case WM_HSCROLL: ScrollList(window, message, wParam, kind.listTop); return TRUE;
    case WM_CTLCOLORDLG: return WhiteBackground();
    case WM_CTLCOLORSTATIC:
        // Only the game day has controls above its rows. Their text is drawn transparently with an
        // empty brush, so the white dialog background shows through; the other windows keep the
        // default colours.
        if (kind.listTop == 0)
            return FALSE;
        SetBkMode(HDC(wParam), TRANSPARENT);
        return INT_PTR(GetStockObject(NULL_BRUSH));
    case WM_CHAR:
        // Returning FALSE leaves the key to the default dialog handling. Windows that swallow keys
        // go on to CommonMessage, which drops the character because keysToTable is false there.
        if (!kind.swallowsKeys)
            return FALSE;
        break;
    case WM_COMMAND:
        // Every message of the game day's list of days.
        if (kind.slot == kGameDaySlot && LOWORD(wParam) == kDaySelectorItem) {
            if (Pane* panel = PanelOf(window))
                panel->OnCommand(1);
            return TRUE;
        }
        break;
    default: break;
    }
    return CommonMessage(window, message, wParam, lParam, false) ? TRUE : FALSE;
}

INT_PTR CALLBACK ScoreProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return ListWindowMessage(kScoreWindow, window, message, wParam, lParam);
}

INT_PTR CALLBACK GameDayProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return ListWindowMessage(kGameDayWindow, window, message, wParam, lParam);
}

INT_PTR CALLBACK LeagueTableProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return ListWindowMessage(kLeagueTableWindow, window, message, wParam, lParam);
}

INT_PTR CALLBACK TournamentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return ListWindowMessage(kTournamentWindow, window, message, wParam, lParam);
}

// ---- The modal dialogs: summary and selection hints ----

void CloseModal(HWND window, int slot, bool saveRect) {
    // Only the hints dialog asks for this, matching its RestoreWindowRect on opening; the summary
    // neither saves nor restores its place.
    if (saveRect)
        CurrentWindowServices().SaveWindowRect(window, slot);
    ClosePort(window);
    RootObject* object = gWindowObjects[slot];
    gWindowHandles[slot] = nullptr;
    gWindowObjects[slot] = nullptr;
    EndDialog(window, 1);
    if (object != nullptr)
        object->Destroy();
}

INT_PTR CALLBACK SummaryProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    TrackInputMessage(window, message, wParam, lParam);
    switch (message) {
    case WM_INITDIALOG: {
        ShowWindow(window, SW_SHOW);
        SetPort(window);
        TextFont(kFontArial);
        EnterSlot(window, kSummarySlot);
        // The game index comes from ShowPlayRatingDialog, which also chose the dialog template by
        // it. Asking TableGameIndex again could pair a panel with the wrong set of items.
        const int index = int(lParam);
        auto* panel = static_cast<StatsPanel*>(NewSidePanel(SideWindow::Summary, index, FrameSize{}));
        gWindowObjects[kSummarySlot] = panel;
        if (panel != nullptr) {
            // Each game keeps its counters in a different record, so the pointer goes to InitStats
            // untyped. It has to match the panel made for the same index: the preferences for 0,
            // the Schafkopf settings for 2, the Doppelkopf settings otherwise.
            void* record = index == 0   ? static_cast<void*>(gPreferences)
                           : index == 2 ? static_cast<void*>(gSchafSettings)
                                        : static_cast<void*>(gDokoSettings);
            panel->InitStats(GameOfIndex(index), record, window);
            panel->Paint(Rect{});  // the items are filled before the dialog shows
        }
        return TRUE;
    }
    case WM_PAINT:
        if (Pane* panel = PanelOf(window))
            panel->Paint(Rect{});
        // FALSE leaves the message to the default dialog handling, which validates the window;
        // there is no BeginPaint here.
        return FALSE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
        case IDCANCEL: CloseModal(window, kSummarySlot, false); return TRUE;
        case kDeleteItem:
            if (Pane* panel = PanelOf(window))
                panel->OnCommand(2);
            return TRUE;
        default: return FALSE;
        }
    default: return FALSE;
    }
}

INT_PTR CALLBACK HintsProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    TrackInputMessage(window, message, wParam, lParam);
    switch (message) {
    case WM_INITDIALOG: {
        EnterSlot(window, kHintsSlot);
        CurrentWindowServices().RestoreWindowRect(window, kHintsSlot);
        CurrentWindowServices().PlaceNewWindow(window, kHintsSlot);
        ShowWindow(window, SW_SHOW);
        SetPort(window);
        TextFont(kFontArial);
        const int index = TableGameIndex();
        auto* panel = static_cast<SelectionHintsPanel*>(NewSidePanel(SideWindow::SelectionHints, index, {}));
        gWindowObjects[kHintsSlot] = panel;
        if (panel != nullptr)
            panel->InitHints(GameOfIndex(index), gPreferences, gDokoSettings, window);
        return TRUE;
    }
    case WM_DRAWITEM: {
        auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        Pane* panel = PanelOf(window);
        if (item == nullptr || item->CtlID != UINT(kHintCardItem) || panel == nullptr)
            return FALSE;
        Rect place{};
        GetDialogItemClientRect(window, kHintCardItem, &place);
        // Filled before the origin is moved, because rcItem is in the item's own coordinates.
        FillRect(item->hDC, &item->rcItem, HBRUSH(GetStockObject(WHITE_BRUSH)));
        POINT old{};
        // The panel draws in the dialog's coordinates, but this device context starts at the
        // item's corner. Moving the origin back by the item's position lines them up: for an item
        // at 40,60, a point drawn at 45,70 lands at 5,10 inside it. The old origin is put back
        // afterwards, as the context is only lent for this message.
        SetViewportOrgEx(item->hDC, -place.left, -place.top, &old);
        BeginOffscreenDraw(item->hDC);
        SelectAppPalette(item->hDC);
        panel->Paint(Rect{});
        EndOffscreenDraw();
        SetViewportOrgEx(item->hDC, old.x, old.y, nullptr);
        return TRUE;
    }
    case WM_CHAR:
        if (Pane* panel = PanelOf(window))
            panel->OnKey(int(wParam));
        return TRUE;
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        if (id == IDOK || id == IDCANCEL || id == 200) {
            CloseModal(window, kHintsSlot, true);
            return TRUE;
        }
        // A combo box also reports focus changes and its list opening or closing; only a new
        // selection is passed to the panel, with the control's id as the command.
        if ((id == kHintPlayerItem || id == kHintTrickItem) && HIWORD(wParam) == CBN_SELCHANGE) {
            if (Pane* panel = PanelOf(window))
                panel->OnCommand(id);
            return TRUE;
        }
        return FALSE;
    }
    default: return FALSE;
    }
}

// WM_INITDIALOG runs inside CreateDialogParamW, so the slot is filled when this returns. The error
// is shown directly after a failure, before another system call can replace it.
HWND OpenModeless(int dialog, HWND owner, DLGPROC procedure) {
    WindowServices& services = CurrentWindowServices();
    HWND window = CreateDialogParamW(services.ModuleInstance(), MAKEINTRESOURCEW(dialog), owner, procedure, 0);
    if (window == nullptr)
        services.ShowLastSystemError();
    return window;
}

}  // namespace

// ---- Openers ----

void ShowLastTrickWindow() {
    if (CurrentTableView() == nullptr)
        return;
    if (HWND window = gWindowHandles[kLastTrickSlot]) {
        Bring(window);
        return;
    }
    // Owned by the table window, so Windows destroys it together with the table. ForgetWindow then
    // cleans up the slot and the panel.
    OpenModeless(kLastTrickDialog, gWindowHandles[kTableSlot], LastTrickProc);
}

void ShowOpenCardsWindow(int player) {
    if (CurrentTableView() == nullptr)
        return;
    const int slot = kOpenCardsSlots[player >= 1 && player <= 3 ? player - 1 : 2];
    if (HWND window = gWindowHandles[slot]) {
        Bring(window);
        return;
    }
    // Numbers outside 1 to 3 become 3, in step with the slot chosen above: both 0 and 7 open
    // player 3 in slot 14.
    gPendingCardsPlayer = player >= 1 && player <= 3 ? player : 3;
    OpenModeless(kOpenCardsDialog, gMainWindow, OpenCardsProc);
}

void ShowCardsPlayedWindow() {
    if (HWND window = gWindowHandles[kCardsPlayedSlot]) {
        Bring(window);
        return;
    }
    if (CurrentTableView() != nullptr)
        OpenModeless(kCardsPlayedDialog, gWindowHandles[kTableSlot], CardsPlayedProc);
}

namespace {

// An open window is brought forward even without a table; a table is needed only to create one.
void ShowListWindow(int slot, int dialog, DLGPROC procedure) {
    if (HWND window = gWindowHandles[slot]) {
        Bring(window);
        return;
    }
    if (CurrentTableView() != nullptr)
        OpenModeless(dialog, gWindowHandles[kTableSlot], procedure);
}

}  // namespace

void ShowScoreWindow() { ShowListWindow(kScoreSlot, kScoreDialog, ScoreProc); }
void ShowGameDayWindow() { ShowListWindow(kGameDaySlot, kGameDayDialog, GameDayProc); }
void ShowLeagueTableWindow() { ShowListWindow(kLeagueTableSlot, kLeagueTableDialog, LeagueTableProc); }
void ShowTournamentWindow() { ShowListWindow(kTournamentSlot, kTournamentDialog, TournamentProc); }

void ShowPlayRatingDialog() {
    if (HWND window = gWindowHandles[kSummarySlot]) {
        Bring(window);
        return;
    }
    const int index = TableGameIndex();
    // Only the indexes 0 to 2 have a summary; for anything else no dialog opens.
    if (index < 0 || index > 2)
        return;
    RunModalDialog(gMainWindow, index == 0 ? kSkatSummaryDialog : kSummaryDialog, SummaryProc, LPARAM(index));
}

void ShowSelectionHintsDialog() {
    if (HWND window = gWindowHandles[kHintsSlot]) {
        Bring(window);
        return;
    }
    RunModalDialog(gMainWindow, kHintsDialog, HintsProc, 0);
}

// Translates a shortcut id into the Skat menu's command, for example 1405 into kSkatMenuScore. An
// id that is not in the table comes back unchanged, so ids from the Skat menu itself pass straight
// through.
int SkatWindowsCommandOf(int id) {
    // The shortcuts carry the Doppelkopf menu's ids.
    struct Shortcut {
        int doko, skat;
    };
    static constexpr Shortcut kShortcuts[] = {
        {1402, kSkatMenuStatistics}, {1403, kSkatMenuLastTrick},      {1404, kSkatMenuCardsPlayed},
        {1405, kSkatMenuScore},      {1408, kSkatMenuGameDay},        {1409, kSkatMenuLeagueTable},
        {1410, kSkatMenuTournament}, {1412, kSkatMenuOpenCardsFirst}, {1413, kSkatMenuOpenCardsFirst + 1}};
    for (const Shortcut& s : kShortcuts)
        if (id == s.doko)
            return s.skat;
    return id;
}

// Returns false when the command opens none of these windows, which tells the caller that the id
// is still unhandled. True means it was recognized, even if the opener did nothing for lack of a
// table.
bool RunSkatWindowsMenu(int id) {
    switch (SkatWindowsCommandOf(id)) {
    case kSkatMenuStatistics: ShowPlayRatingDialog(); return true;
    case kSkatMenuLastTrick: ShowLastTrickWindow(); return true;
    case kSkatMenuCardsPlayed: ShowCardsPlayedWindow(); return true;
    case kSkatMenuScore: ShowScoreWindow(); return true;
    case kSkatMenuManualDeal: ShowManualDealDialog(); return true;
    case kSkatMenuGameDay: ShowGameDayWindow(); return true;
    case kSkatMenuLeagueTable: ShowLeagueTableWindow(); return true;
    case kSkatMenuTournament: ShowTournamentWindow(); return true;
    case kSkatMenuOpenCardsFirst:
    case kSkatMenuOpenCardsFirst + 1: ShowOpenCardsWindow(id - kSkatMenuOpenCardsFirst + 1); return true;
    default: return false;
    }
}
