/*
 * Places, sizes and redraws the program's windows around the table and works out the menu states.
 * Windows and their views are found by slot in gWindowHandles and gWindowObjects; gPreferences
 * holds the saved places and the settings. A settings change runs from ShowSettingsDialog into
 * ApplySettingsChange, which lets the table view take it, lays the windows out again where asked,
 * renames the menu items, restarts the session if told to and saves the profile. LayoutWindows
 * fits the main window to the table only after the table has its new size.
 */
#include "shell/window_layout_win.h"

#include <cstring>
#include <string>
#include <vector>

#include "organizer/organizer_texts.h"
#include "organizer/remote_link.h"
#include "records/preferences.h"
#include "records/rules_records.h"
#include "shell/main_window_win.h"
#include "shell/organizer_host_win.h"
#include "shell/profile.h"
#include "program/program_state.h"
#include "shell/window_places.h"
#include "shell/window_table_win.h"
#include "skat/skat_session.h"
#include "toolbox/alerts.h"
#include "toolbox/quit.h"
#include "toolbox/services.h"
#include "toolbox/string_lists.h"
#include "toolbox/win/app_window_win.h"
#include "toolbox/win/dialog_items_win.h"
#include "toolbox/win/drawing_win.h"
#include "toolbox/win/window_table_win.h"
#include "views/menu_states.h"
#include "views/skat_table_view.h"
#include "views/table_items.h"
#include "views/win_doko_table_view_win.h"
#include "views/win_skat_table_view_win.h"
#include "windows/preference_dialogs_win.h"

namespace {

// Indexed by player number less one: the open cards of player 3 are in slot 14.
constexpr int kOpenCardsSlots[3] = {4, 5, 14};
constexpr int kCardsPlayedSlot = 2;
constexpr const wchar_t* kTaskbarClass = L"Shell_TrayWnd";

// Null both for an empty slot and for an object that is not a Pane, so callers need one test.
Pane* ViewOf(int slot) { return dynamic_cast<Pane*>(gWindowObjects[slot]); }

// The slots LayoutWindows fits to the bounds of their view; it passes over the others.
bool SizedToItsView(int slot) { return slot == 0 || slot == 1 || slot == 4 || slot == 5 || slot == 14; }

// Remembers the current port and makes it current again at the end.
class KeepWinPort {
public:
    KeepWinPort() { GetPort(&saved_); }
    ~KeepWinPort() { SetPort(saved_); }
    KeepWinPort(const KeepWinPort&) = delete;
    KeepWinPort& operator=(const KeepWinPort&) = delete;

private:
    HWND saved_ = nullptr;
};

bool IsTaskbar(HWND window) {
    wchar_t name[64] = {};
    return window != nullptr && GetClassNameW(window, name, 64) > 0 && wcscmp(name, kTaskbarClass) == 0;
}

// A taskbar at the left or right edge is narrower than the desktop and fails this test, so
// MakeRoomForTable leaves it alone.
bool AsWideAsTheDesktop(HWND window) {
    RECT r{}, desktop{};
    GetWindowRect(window, &r);
    GetWindowRect(GetDesktopWindow(), &desktop);
    return r.right - r.left >= desktop.right - desktop.left;
}

// The program's visible windows besides the main window and one being placed.
struct OtherWindows {
    HWND self;
    std::vector<Rect> rects;
};

// The data is the address of a local of PlaceNewWindow, valid because EnumThreadWindows returns
// only after the last call. Returning TRUE keeps the enumeration going.
BOOL CALLBACK CollectOtherWindow(HWND window, LPARAM data) {
    auto* others = reinterpret_cast<OtherWindows*>(data);
    RECT r{};
    // The window being placed would otherwise count as an obstacle to itself. The main window is
    // left out because PlaceNewWindow adds just its title and menu strip.
    if (window != others->self && window != gMainWindow && IsWindowVisible(window) && GetWindowRect(window, &r))
        others->rects.push_back(ToRect(r));
    return TRUE;
}

}  // namespace

// ---- Window places ----

void SaveWindowRect(HWND window, int slot) {
    if (slot < 0 || slot >= kWindowSlotCount || gPreferences == nullptr)
        return;
    RECT r{};
    if (!GetWindowRect(window, &r))
        return;
    // Slot 0 keeps only its size: a window from 100,80 to 900,680 is saved as 0,0,800,600. A saved
    // top of 0 means no saved place, so RestoreWindowRect will not move it.
    gPreferences->data.windowRects[slot] = RectToSave(ToRect(r), slot);
}

void RestoreWindowRect(HWND window, int slot) {
    if (slot < 0 || slot >= kWindowSlotCount || gPreferences == nullptr)
        return;
    // A saved corner that is no longer on the screen comes back as 10,40. Only the position is
    // restored, never the size.
    const WindowPlace place = RestoredWindowPlace(gPreferences->data.windowRects[slot], gScreenRect);
    if (place.move)
        SetWindowPos(window, nullptr, place.left, place.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void PlaceNewWindow(HWND window, int slot) {
    if (gPreferences == nullptr || gMainWindow == nullptr)
        return;
    // The same mark as in RestoredWindowPlace: a top other than 0 is a saved place, which wins
    // over a computed one.
    if (slot >= 0 && slot < kWindowSlotCount && gPreferences->data.windowRects[slot].top != 0)
        return;
    RECT work{}, mine{}, table{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    GetWindowRect(window, &mine);
    GetWindowRect(gMainWindow, &table);
    OtherWindows others{window, {}};
    EnumThreadWindows(GetCurrentThreadId(), CollectOtherWindow, reinterpret_cast<LPARAM>(&others));
    // A window that goes over the table leaves the main window's title bar and menu in view.
    POINT clientTop{0, 0};
    ClientToScreen(gMainWindow, &clientTop);
    others.rects.push_back(Rect{table.left, table.top, table.right, clientTop.y});
    // Here table is the main window's rectangle. With a work area 1920 wide and the main window
    // ending at 1100, a window 300 wide fits to its right and starts at 1100 unless other windows
    // are in the way. The size is set as well, because a window larger than the work area comes
    // back cut down to it.
    const Rect place = FirstWindowPlace(mine.right - mine.left, mine.bottom - mine.top, ToRect(table), ToRect(work),
                                        others.rects);
    SetWindowPos(window, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void SizeMainWindowToTable(HWND table) {
    RECT client{};
    GetClientRect(table, &client);
    const LONG style = GetWindowLongW(gMainWindow, GWL_STYLE);
    const LONG exStyle = GetWindowLongW(gMainWindow, GWL_EXSTYLE);
    RECT frame = client;
    // Grows the wanted client area by the frame, the title bar and a menu of one line.
    AdjustWindowRectEx(&frame, DWORD(style), TRUE, DWORD(exStyle));
    SetWindowPos(gMainWindow, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // A menu bar that wrapped takes more height than one line: give it that too.
    RECT inside{};
    GetClientRect(gMainWindow, &inside);
    // If the table needs 600 pixels and a menu of two lines leaves 580, the window is made 20
    // higher.
    const int missing = (client.bottom - client.top) - (inside.bottom - inside.top);
    if (missing > 0)
        SetWindowPos(gMainWindow, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top + missing,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The whole window inside the work area, its title bar first.
    RECT work{}, window{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    GetWindowRect(gMainWindow, &window);
    int left = window.left;
    int top = window.top;
    if (window.right > work.right)
        left -= window.right - work.right;
    if (window.bottom > work.bottom)
        top -= window.bottom - work.bottom;
    // The left and top limits come last so that they win when the window is larger than the work
    // area: from 50 to 1150 on a width of 1024, left becomes -76 and then 0.
    left = left < work.left ? work.left : left;
    top = top < work.top ? work.top : top;
    if (left != window.left || top != window.top)
        SetWindowPos(gMainWindow, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void MakeRoomForTable(bool crowded) {
    HWND top = gTopWindowAtStart;
    // Only the system's taskbar is ever hidden, never another program's window.
    if (!IsTaskbar(top) || !AsWideAsTheDesktop(top))
        return;
    // The flag records that this program hid the taskbar. One that was already hidden is not
    // marked, so it is not shown when there is room again.
    if (crowded && IsWindowVisible(top)) {
        ShowWindow(top, SW_HIDE);
        gTaskbarHidden = 1;
    } else if (!crowded && gTaskbarHidden) {
        ShowWindow(top, SW_SHOWNORMAL);
        gTaskbarHidden = 0;
    }
}

void RestoreTaskbar() {
    // The class is checked again because the system can reuse a window handle once its window is
    // gone. Clearing the flag makes a second call do nothing.
    if (gTaskbarHidden && gTopWindowAtStart != nullptr && IsTaskbar(gTopWindowAtStart))
        ShowWindow(gTopWindowAtStart, SW_SHOWNORMAL);
    gTaskbarHidden = 0;
}

// ---- Menus ----

void RenamePlayerMenuItems() {
    if (gSkatGame == nullptr || gMainMenu == nullptr)
        return;
    // The Skat menu has its own ids for its two opponents. Once a game runs
    // the table view names them at every menu update, after the seats.
    const bool skat = gTableKind == 0;
    // Ids run with the player number: player 1 takes the first id of the range, player 3 the first
    // plus 2. Under Skat there are only two items.
    for (int player = 1; player <= (skat ? 2 : 3); ++player) {
        char name[kPlayerNameBuffer] = {};
        gSkatGame->GetPlayerName(name, player);
        SetMenuItemText(gMainMenu, (skat ? kSkatMenuOpenCardsFirst : kMenuOpenCardsFirst) + player - 1,
                        OpenCardsItemText(name, player).c_str());
    }
}

MenuStates CurrentMenuStates() {
    MenuStates menus;
    if (gPreferences == nullptr)
        return menus;
    TableView* view = CurrentTableView();
    WinDokoTableView* doko = CurrentDokoTableView();
    ShellMenuInputs inputs{gGameStarted != 0,
                           gLinkConnected != 0,
                           gPreferences->data.remoteClientSwitch != 0,
                           gOrganizerRunning != 0,
                           view != nullptr,
                           gPreferences->data.superSmallCards != 0,
                           gDokoSettings != nullptr && gDokoSettings->beginnerNotes != 0};
    const WinSkatTableView* skat = CurrentSkatTableView();
    // A locked table or an ended series lets the New command through although a game counts as
    // started.
    inputs.tableWaitsForNew = (doko != nullptr && (doko->Phase() == kPhaseLocked || doko->SeriesHasEnded())) ||
                              (skat != nullptr && skat->WaitsForNew());
    // The shell's states go in first. With a table view and a started game or a link,
    // ShellMenuStates stops after the general items and the view sets the rest in the same object.
    ShellMenuStates(menus, inputs);
    if (view != nullptr && (inputs.gameStarted || inputs.linkConnected))
        view->UpdateMenus(menus);
    return menus;
}

bool CommandEnabled(int id) { return CurrentMenuStates().Enabled(id) != 0; }

void UpdateMenuStates() {
    if (gMainMenu == nullptr)
        return;
    const MenuStates menus = CurrentMenuStates();
    // Only items named in the states are touched; the others keep what the menu shows.
    for (const MenuStates::Change& change : menus.Changes()) {
        if (change.check)
            CheckMenuItem(gMainMenu, change.id, change.on);
        else
            SetMenuItemEnabled(gMainMenu, change.id, change.on);
    }
    for (const MenuStates::Text& text : menus.Texts())
        SetMenuItemText(gMainMenu, text.id, text.text.c_str());
}

// ---- Layout and redraws ----

void LayoutWindows(bool smallCards, bool cardPictures, bool tableLayout) {
    KeepWinPort keep;
    // Done before the loop so that no view is measured or laid out with the old pictures.
    // gPreferences must exist when a flag is set.
    if (smallCards || cardPictures || tableLayout)
        gPreferences->ReloadCardPictures();
    for (int slot = 0; slot < kWindowSlotCount; ++slot) {
        HWND window = gWindowHandles[slot];
        Pane* view = ViewOf(slot);
        if (window == nullptr || view == nullptr || !SizedToItsView(slot))
            continue;
        if (slot == kTableSlot) {
            auto* table = dynamic_cast<TableView*>(view);
            if (tableLayout && table != nullptr)
                table->LoadRoomPictures();
            // When only the small cards changed, the table keeps its size and layout, while the
            // open cards windows are still fitted.
            if (smallCards && !cardPictures)
                continue;
        }
        SetPort(window);
        const Rect bounds = view->GetBounds();
        // The table window is one pixel higher than its view: bounds 600 high give 601.
        SizeWindow(window, bounds.right - bounds.left, bounds.bottom - bounds.top + (slot == kTableSlot ? 1 : 0));
        view->Layout(tableLayout);
        InvalidateRect(window, nullptr, TRUE);
        // Reads the table's client area, so it has to follow the sizing above.
        if (slot == kTableSlot)
            SizeMainWindowToTable(window);
    }
}

void ApplySettingsChange(bool tableLayout, bool smallCards, bool cardPictures, bool restart) {
    KeepWinPort keep;
    gGameModified = 1;
    const bool relayout = tableLayout || smallCards || cardPictures;
    if (TableView* view = CurrentTableView()) {
        view->ApplySettings();
        if (relayout)
            LayoutWindows(smallCards, cardPictures, tableLayout);
        // In free play the open cards windows stay and take the current player names as titles; in
        // other sessions they are closed together with the cards played.
        if (gPreferences->data.sessionKind == kSessionFreePlay) {
            for (int player = 1; player <= 3; ++player) {
                HWND window = gWindowHandles[kOpenCardsSlots[player - 1]];
                char name[kPlayerNameBuffer] = {};
                if (window != nullptr && gSkatGame != nullptr) {
                    gSkatGame->GetPlayerName(name, player);
                    SetWTitle(window, name);
                }
            }
        } else {
            CloseCardWindows();
        }
        InvalidateRect(gWindowHandles[kTableSlot], nullptr, FALSE);
        RedrawChildWindows(true, true);
    } else if (relayout) {
        gPreferences->ReloadCardPictures();
    }
    RenamePlayerMenuItems();
    const int kind = gPreferences->data.sessionKind;
    const bool organizerKind = kind == kSessionLeague || kind == kSessionChampionship;
    if (restart) {
        // If the windows do not all close while the server switch is on, the restart is dropped:
        // the switch goes back to 0, a running organizer goes on, and this way out skips
        // SaveProfile.
        if (!CloseAllWindows(true) && gPreferences->data.serverSwitch != 0) {
            if (HWND table = gWindowHandles[kTableSlot])
                InvalidateRect(table, nullptr, FALSE);
            gPreferences->data.serverSwitch = 0;
            return;
        }
        // The old server is ended before the flag is overwritten, since the flag is what tells
        // that one runs.
        if (gOrganizerRunning)
            EndOrganizerServer();
        // A league or championship always needs the organizer; other sessions have it only with
        // the server switch on. Without a restart the same rule sets the flag below.
        gOrganizerRunning = organizerKind ? 1 : uint8_t(gPreferences->data.serverSwitch != 0);
        if (gPreferences->data.serverSwitch != 0) {
            StartNewGame(true, true);
            StartOrganizerStep(true, true);
        } else {
            StartSessionOfOrganizer();
        }
    } else {
        gOrganizerRunning = organizerKind ? 1 : uint8_t(gPreferences->data.serverSwitch != 0);
    }
    SaveProfile();
}

void ShowSettingsDialog(int gameKind, int parameter) {
    // Read before the dialog runs, because an accepted dialog changes the session kind in place.
    const int sessionKindBefore = gPreferences != nullptr ? gPreferences->data.sessionKind : 0;
    if (!RunSettingsDialog(gameKind, parameter))
        return;
    // With all four flags false the view takes the new rules and the profile is saved, but nothing
    // is laid out again or restarted.
    ApplySettingsChange(false, false, false, false);
    // A league turned into a championship during a game starts only with a new game.
    if (gGameStarted != 0 && sessionKindBefore == kSessionLeague &&
        gPreferences->data.sessionKind == kSessionChampionship)
        ShowNoteAlert(kTableMessageList, kIndexEndGameForTournament, "");
    InvalidateAllWindows();
}

void RefreshScoreWindows(bool withSheets) {
    if (!gOrganizerRunning)
        return;
    for (int slot : {3, 6, 7, 8}) {
        // Slots 3 and 6 are reloaded at each call, slots 7 and 8 only when the sheets are asked
        // for.
        if ((slot == 7 || slot == 8) && !withSheets)
            continue;
        if (Pane* view = ViewOf(slot))
            view->ReloadData();
    }
}

void RedrawChildWindows(bool withScore, bool withSheets) {
    if (QuitRequested())
        return;
    KeepWinPort keep;
    for (int slot = 1; slot < kWindowSlotCount; ++slot) {
        if (gWindowHandles[slot] == nullptr || ViewOf(slot) == nullptr || slot == kReceptionSlot)
            continue;
        // The flags hold back only these four slots: with score but without sheets, 3 and 6 are
        // redrawn and 7 and 8 are not, while the remaining windows with a view are redrawn either
        // way, except the reception.
        if (((slot == 3 || slot == 6) && !withScore) || ((slot == 7 || slot == 8) && !withSheets))
            continue;
        if (!InvalidateRect(gWindowHandles[slot], nullptr, FALSE))
            SysBeep(1);
    }
}

// Unlike RedrawChildWindows this starts at slot 0 and includes the reception. The windows are only
// marked here; they paint when their paint messages arrive.
void InvalidateAllWindows() {
    KeepWinPort keep;
    for (int slot = 0; slot < kWindowSlotCount; ++slot)
        if (gWindowHandles[slot] != nullptr && ViewOf(slot) != nullptr) {
            SetPort(gWindowHandles[slot]);
            InvalidateRect(gWindowHandles[slot], nullptr, FALSE);
        }
}

bool OpenCardsWindowCovered() {
    HWND table = gWindowHandles[kTableSlot];
    if (table == nullptr)
        return false;
    RECT tableRect{}, overlap{};
    GetWindowRect(table, &tableRect);
    for (int slot : kOpenCardsSlots) {
        HWND cards = gWindowHandles[slot];
        RECT r{};
        if (cards == nullptr || !IsWindowVisible(cards) || !GetWindowRect(cards, &r) ||
            !IntersectRect(&overlap, &r, &tableRect))
            continue;
        // Less than 20 pixels of its width or height stay out from under the table.
        constexpr int kReadable = 20;
        // A window counts only if the table spans its full height or width. Of one 200 wide and
        // covered over its full height, 185 covered pixels leave 15, which is too little; 170
        // leave 30, which can be read. A covered corner never counts.
        const bool allHigh = overlap.top <= r.top && overlap.bottom >= r.bottom;
        const bool allWide = overlap.left <= r.left && overlap.right >= r.right;
        if ((allHigh && (r.right - r.left) - (overlap.right - overlap.left) < kReadable) ||
            (allWide && (r.bottom - r.top) - (overlap.bottom - overlap.top) < kReadable))
            return true;
    }
    return false;
}

// Each handle is read just before its own close, so a slot emptied by an earlier close is passed
// over.
void CloseCardWindows() {
    for (int slot : {kOpenCardsSlots[0], kOpenCardsSlots[1], kOpenCardsSlots[2], kCardsPlayedSlot})
        if (gWindowHandles[slot] != nullptr)
            CloseChildWindow(gWindowHandles[slot]);
}
