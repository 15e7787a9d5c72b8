// The information dialogs: the intro of the story, the start notes, the
// comparison of the playing styles and the update notes. The pages they
// open are the string table's web addresses and a file of fixed name in the
// program folder; nothing from the profile names what the shell opens.

#include <string>

#include "media/sound_player.h"
#include "program/folders.h"
#include "program/game_kind.h"
#include "records/preferences.h"
#include "toolbox/edition.h"
#include "toolbox/services.h"
#include "toolbox/string_lists.h"
#include "toolbox/win/app_window_win.h"
#include "toolbox/win/dialog_items_win.h"
#include "toolbox/win/input_win.h"
#include "toolbox/win/pictures_win.h"
#include "toolbox/win/window_table_win.h"
#include "window_services/shell_open_win.h"
#include "windows/preference_dialogs_win.h"

using namespace dialog_items;

namespace {

constexpr int kIntroPicture = 11419;
constexpr int kSkatIntroPicture = 11420;
constexpr int kSchafIntroPicture = 11421;
constexpr int kStartNotesPicture = 3014;
constexpr int kComparisonPictures[3] = {1450, 1451, 1452};
constexpr UINT_PTR kIntroTimer = 1;
constexpr UINT kIntroMilliseconds = 80000;
constexpr int kIntroSound = 1500;
constexpr int kUpdatePostponed = 6;

// Addresses: the comparison and the club information pages; the German one
// follows each English one.
constexpr int kStrComparisonAddress = 5310;
constexpr int kStrClubInformationAddress = 5312;

// These bitmaps are globals because the dialog procedures load them in WM_INITDIALOG and need them
// again in later WM_DRAWITEM calls. Each is given up when its dialog closes.
HBITMAP gIntroBitmap = nullptr;
HBITMAP gStartNotesBitmap = nullptr;
HBITMAP gComparisonBitmaps[3] = {};

// Answers whether the draw request was for this control, so that a caller with several pictures
// can try one id after another.
bool DrawItemPicture(LPARAM lParam, int id, HBITMAP bitmap) {
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    if (int(item->CtlID) != id)
        return false;
    DrawPictureItem(bitmap, item);
    return true;
}

// The picture fills the intro: its client area takes the picture's size,
// whatever the dialog units of the system's font come to.
void FitToPicture(HWND dialog, HBITMAP bitmap) {
    // Without a picture, or when its size can't be read, the dialog keeps the size of its
    // template.
    BITMAP info{};
    if (bitmap == nullptr || GetObjectW(bitmap, sizeof info, &info) == 0)
        return;
    // The rectangle starts as the wanted client area and grows by the frame. With a picture 400
    // wide and borders of 3 it runs from -3 to 403, so the window becomes 406 wide.
    RECT frame{0, 0, info.bmWidth, info.bmHeight};
    AdjustWindowRectEx(&frame, DWORD(GetWindowLongW(dialog, GWL_STYLE)), FALSE,
                       DWORD(GetWindowLongW(dialog, GWL_EXSTYLE)));
    SetWindowPos(dialog, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Item 200 must cover the same area, since the picture is drawn in that control and not on the
    // dialog itself.
    MoveWindow(GetDlgItem(dialog, 200), 0, 0, info.bmWidth, info.bmHeight, FALSE);
}

// The German address is the next string list: 5310 is English and 5311 German. A string that
// doesn't pass as a web address only beeps and never reaches the shell.
void OpenAddress(HWND dialog, int englishId) {
    const std::string address = IndString(englishId + (gEnglishLanguage ? 0 : 1), 0);
    if (IsWebAddress(address))
        ShellOpen(dialog, address);
    else
        SysBeep(1);
}

void OpenHomePage(HWND dialog) { OpenWebPage(dialog, WebPage::Home); }

// The comparison as shipped with the program, by its full path.
void OpenLocalComparison(HWND dialog) {
    ShellOpen(dialog, gProgramFolder + (gEnglishLanguage ? "contente\\vergleicheng.html" : "content\\vergleich.html"));
}

// The one way out of the intro, shared by the timer, the mouse and the commands, so that timer and
// bitmap are given up whichever comes first.
void EndIntro(HWND dialog) {
    KillTimer(dialog, kIntroTimer);
    ForgetBitmap(gIntroBitmap);
    EndDialog(dialog, 1);
}

}  // namespace

// The intro ends by itself after 80000 milliseconds, or earlier by a mouse button, OK, Cancel or a
// command from the picture.
INT_PTR CALLBACK IntroDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    TrackInputMessage(dialog, message, wParam, lParam);
    switch (message) {
    case WM_INITDIALOG:
        // Each program tells the story of its own game.
        KeepWindowBitmap(dialog, gIntroBitmap,
                         GetGameKind() == kGameSkat         ? kSkatIntroPicture
                         : GetGameKind() == kGameSchafkopf ? kSchafIntroPicture
                                                            : kIntroPicture);
        // The order matters: the size comes from the bitmap just loaded, and centring needs the
        // final size because fitting doesn't move the window.
        FitToPicture(dialog, gIntroBitmap);
        CenterWindowOnScreen(dialog);
        SetTimer(dialog, kIntroTimer, kIntroMilliseconds, nullptr);
        PlaySoundEvent(kIntroSound, -1);
        return 1;
    case WM_DRAWITEM: return DrawItemPicture(lParam, 200, gIntroBitmap) ? 1 : 0;
    case WM_CTLCOLORDLG: return reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH));
    case WM_TIMER:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        EndIntro(dialog);
        return 1;
    case WM_COMMAND:
        // 200 is the picture. It covers the client area, so a click may arrive as its command
        // instead of as a mouse message to the dialog.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == 200)
            EndIntro(dialog);
        return 1;
    default: return 0;
    }
}

// Closing with OK can store the wish not to see the notes again; closing with Cancel changes no
// preference.
INT_PTR CALLBACK StartNotesDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    TrackInputMessage(dialog, message, wParam, lParam);
    switch (message) {
    case WM_INITDIALOG:
        CenterWindowOnScreen(dialog);
        KeepWindowBitmap(dialog, gStartNotesBitmap, kStartNotesPicture);
        return 1;
    case WM_DRAWITEM: return DrawItemPicture(lParam, 200, gStartNotesBitmap) ? 1 : 0;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
        // Text is drawn on the device context's background colour, so it must be white as well, or
        // the labels would stand in boxes of another colour on the white brush.
        SetBkColor(reinterpret_cast<HDC>(wParam), RGB(255, 255, 255));
        return reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH));
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            // The tick only ever sets the flag; an empty box leaves the stored value alone.
            // ShowStartNotes doesn't open the dialog when gPreferences is null.
            if (Checked(dialog, 201))
                gPreferences->data.startNotesHidden = 1;
            ForgetBitmap(gStartNotesBitmap);
            EndDialog(dialog, 1);
        } else if (LOWORD(wParam) == IDCANCEL) {
            ForgetBitmap(gStartNotesBitmap);
            EndDialog(dialog, 0);
        }
        return 1;
    default: return 0;
    }
}

// Shows three pictures in items 200 to 202, each with the bitmap of the same index. Buttons 203
// and 204 open a page and leave the dialog running.
INT_PTR CALLBACK StylesComparisonDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    TrackInputMessage(dialog, message, wParam, lParam);
    switch (message) {
    case WM_INITDIALOG:
        for (int i = 0; i < 3; ++i)
            KeepWindowBitmap(dialog, gComparisonBitmaps[i], kComparisonPictures[i]);
        return 1;
    case WM_DRAWITEM:
        // Stops at the first item that matches. A request for another control falls through to 0,
        // which leaves the message unhandled.
        for (int i = 0; i < 3; ++i)
            if (DrawItemPicture(lParam, 200 + i, gComparisonBitmaps[i]))
                return 1;
        return 0;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        // The button labelled "Cancel" and the close box.
        case IDOK:
        case IDCANCEL:
            // The loop variable is a reference so that ForgetBitmap gets the global handle itself
            // and not a copy of it.
            for (HBITMAP& bitmap : gComparisonBitmaps)
                ForgetBitmap(bitmap);
            EndDialog(dialog, 1);
            break;
        case 203: OpenAddress(dialog, kStrComparisonAddress); break;
        case 204: OpenLocalComparison(dialog); break;
        default: break;
        }
        return 1;
    default: return 0;
    }
}

// Both ways of closing end with result 0, so a caller can't tell them apart by it; the only trace
// of a choice is the preference word written on OK.
INT_PTR CALLBACK UpdateNotesDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    TrackInputMessage(dialog, message, wParam, lParam);
    switch (message) {
    case WM_INITDIALOG: return 1;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            if (Checked(dialog, 200))
                gPreferences->data.optionWords1844[7] = kUpdatePostponed;
            EndDialog(dialog, 0);
            break;
        // Esc and the close box leave the reminders as they were.
        case IDCANCEL: EndDialog(dialog, 0); break;
        case 201: OpenAddress(dialog, kStrComparisonAddress); break;
        case 202: OpenAddress(dialog, kStrClubInformationAddress); break;
        case 203: OpenHomePage(dialog); break;
        default: break;
        }
        return 1;
    default: return 0;
    }
}

// The sound starts while the dialog initialises and may outlast it. RunModalDialog returns once
// the intro has ended, so the sound is stopped here for every way out.
void ShowIntro() {
    RunModalDialog(gMainWindow, 1005, IntroDialogProc, 0);
    StopCurrentSound();
}

// Answers true when the notes were shown, whichever button closed them, and false when they are
// hidden or there are no preferences to ask.
bool ShowStartNotes() {
    if (gPreferences == nullptr || gPreferences->data.startNotesHidden == 1)
        return false;
    RunModalDialog(gMainWindow, 1006, StartNotesDialogProc, 0);
    // Repaints what the dialog covered at once, before the caller goes on with other work.
    if (HWND table = gWindowHandles[kTableSlot])
        UpdateWindow(table);
    return true;
}

void ShowStylesComparison() { RunModalDialog(gMainWindow, 1011, StylesComparisonDialogProc, 0); }

void ShowUpdateNotesDialog() {
    // The table owns the dialog when it is open; otherwise the main window does.
    HWND owner = gWindowHandles[kTableSlot] != nullptr ? gWindowHandles[kTableSlot] : gMainWindow;
    RunModalDialog(owner, 1014, UpdateNotesDialogProc, 0);
}
