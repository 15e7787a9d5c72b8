/*
 * Takes the program from its single-instance check to its exit code. RunProgram claims the mutex,
 * installs the services and lets InitializeApp register the window class, create the window and
 * run the start-up, then hands control to the message loop. From there MainWindowProc passes
 * commands, keys and timer ticks on to the shell and the table. Quitting works through two shared
 * flags: a request is only noted where it arises, and CarryOutQuitRequest turns it into the Quit
 * command between two messages, setting gQuitting so that timer ticks and activation messages are
 * ignored from then on.
 */
#include "shell/main_window_win.h"

#include <mmsystem.h>

#include "shell/command_ids.h"
#include "shell/commands_win.h"
#include "shell/game_kind_names.h"
#include "media/movie_player.h"
#include "media/sound_player.h"
#include "shell/table_services_win.h"
#include "shell/window_services_win.h"
#include "shell/window_layout_win.h"
#include "shell/window_table_win.h"
#include "program/program_state.h"
#include "shell/shell_strings.h"
#include "shell/startup_win.h"
#include "shell/system_probe_win.h"
#include "shell/timer_win.h"
#include "window_services/shell_open_win.h"
#include "toolbox/quit.h"
#include "toolbox/services.h"
#include "toolbox/string_lists.h"
#include "toolbox/waits.h"
#include "toolbox/win/alert_owner_win.h"
#include "toolbox/win/app_window_win.h"
#include "toolbox/win/drawing_win.h"
#include "toolbox/win/modules_win.h"
#include "toolbox/win/text_1252_win.h"

HINSTANCE gModuleInstance = nullptr;
HMENU gMainMenu = nullptr;
HWND gDesktopWindow = nullptr;
HWND gTopWindowAtStart = nullptr;

namespace {

constexpr DWORD kClassStyle = 0x20AB;        // redraws, double clicks, own and parent DC, byte-aligned
constexpr DWORD kMainWindowStyle = 0x00CF0188;
// The viewer after this window in the chain, or null when this window is the last. OnDestroy needs
// it to take the window out of the chain.
HWND gNextClipboardViewer = nullptr;

// The clipboard-viewer chain only passes through this window: both of its
// messages go on to the next viewer so no other program loses them.
LRESULT PassClipboardMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // wParam names the window that leaves the chain and lParam the one after it. When the leaving
    // window is our neighbour, its successor takes its place here and the message goes no further.
    if (message == WM_CHANGECBCHAIN && reinterpret_cast<HWND>(wParam) == gNextClipboardViewer) {
        gNextClipboardViewer = reinterpret_cast<HWND>(lParam);
        return 0;
    }
    if (gNextClipboardViewer != nullptr)
        SendMessageW(gNextClipboardViewer, message, wParam, lParam);
    return 0;
}

// The window leaves the clipboard chain while its handle is still valid; otherwise the viewer
// before it would go on sending to a dead window. PostQuitMessage is what later makes GetMessageW
// answer 0 and ends the main loop.
void OnDestroy(HWND window) {
    ChangeClipboardChain(window, gNextClipboardViewer);
    gNextClipboardViewer = nullptr;
    ShutDownDrawingLayer();
    PostQuitMessage(0);
}

// A program that ends by a fault still gives back the taskbar it hid.
LONG WINAPI RestoreTaskbarOnFault(EXCEPTION_POINTERS*) {
    RestoreTaskbar();
    // The search goes on, so the system still handles the fault in its usual way.
    return EXCEPTION_CONTINUE_SEARCH;
}

void OfferQuickTimeDownload() {
    if (ShowTitledAlert(AlertKind::Question, kShellList + kIndexNoQuickTime,
                        kStrCardGamesTitle, true) == kAlertOk)
        OpenWebPage(gMainWindow, WebPage::QuickTimeDownload);
}

}  // namespace

// Falls back to the bare number when the system has no text, so an unknown code 1234 gives "Error
// 1234".
std::string SystemErrorText(DWORD code) {
    wchar_t* text = nullptr;
    // The system allocates the buffer, which LocalFree below gives back. Inserts are ignored
    // because no arguments are passed for placeholders such as %1.
    DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, LANG_USER_DEFAULT, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string result = length && text ? Narrow1252(std::wstring_view(text, length))
                                        : "Error " + std::to_string(code);
    LocalFree(text);
    // System messages end in a line break, which would leave an empty line in the box.
    while (!result.empty() && (result.back() == '\n' || result.back() == '\r'))
        result.pop_back();
    return result;
}

namespace {

// Code 0 means no error and shows nothing. The text is already composed, so the request carries -1
// in place of a string list id.
void ShowErrorText(DWORD code, int titleId) {
    if (code == 0)
        return;
    AlertRequest request{AlertKind::Note, -1, 0, SystemErrorText(code), IndString(titleId, 0), true};
    CurrentAlertSink().Show(request);
}

}  // namespace

void ShowSystemError(DWORD code) { ShowErrorText(code, kStrSystemErrorTitle); }

// Call it directly after the failed call, since any system call in between may replace the
// thread's last error.
void ShowLastSystemError() { ShowErrorText(GetLastError(), kStrLastErrorTitle); }

int ShowTitledAlert(AlertKind kind, int textId, int titleId, bool ownerless) {
    AlertRequest request{kind, textId, 0, IndString(textId, 0), IndString(titleId, 0),
                         ownerless};
    return CurrentAlertSink().Show(request);
}

bool RegisterMainWindowClass(HINSTANCE module) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = kClassStyle;
    windowClass.lpfnWndProc = MainWindowProc;
    windowClass.cbWndExtra = 4;
    windowClass.hInstance = module;
    windowClass.hIcon = LoadIconW(module, MAKEINTRESOURCEW(kProgramIcon));
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // the arrow
    // Windows expects a system colour as its index plus one here, so that 0 can stand for no
    // brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszMenuName = GameMenuName(GetGameKind());
    windowClass.lpszClassName = kMainWindowClass;
    return RegisterClassExW(&windowClass) != 0;
}

// The class must be registered first. Messages sent during creation, WM_CREATE among them, reach
// MainWindowProc before gMainWindow is set here.
HWND CreateMainWindow(HINSTANCE module, const std::wstring& title) {
    gMainMenu = LoadMenuW(module, GameMenuName(GetGameKind()));
    gDesktopWindow = GetDesktopWindow();
    gTopWindowAtStart = GetTopWindow(gDesktopWindow);
    HWND window = CreateWindowExW(0, kMainWindowClass, title.c_str(), kMainWindowStyle, 1, 1, 630,
                                  480, nullptr, gMainMenu, module, nullptr);
    if (window == nullptr)
        return nullptr;
    gMainWindow = window;
    SetAlertOwner(window);
    SetPort(window);
    SetTimer(window, kMainTimerId, kTimerPeriod, nullptr);
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    gNextClipboardViewer = SetClipboardViewer(window);
    SetFocus(window);
    return window;
}

// A failed registration, a failed window or a quit during the start-up gives false, and RunProgram
// treats all three alike. Missing movie support is no failure: the program goes on after the
// download offer.
bool InitializeApp(const std::wstring& title) {
    if (!RegisterMainWindowClass(gModuleInstance))
        return false;
    gStoryMode = 1;
    if (CreateMainWindow(gModuleInstance, title) == nullptr)
        return false;
    ProbeSystem();
    RunStartupSequence();
    if (QuitRequested())
        return false;
    UpdateMenuStates();
    gMoviesAvailable = StartMovieSupport();
    if (!gMoviesAvailable)
        OfferQuickTimeDownload();
    return true;
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: InitDrawingLayer(window); return 0;
    case WM_DESTROY: OnDestroy(window); return 0;
    case WM_MOVE:
        // The coordinates are signed 16-bit halves. A window 8 pixels left of the main screen
        // sends 0xFFF8, which would read as 65528 without the cast and is -8 with it.
        gClientOriginX = int16_t(LOWORD(lParam));
        gClientOriginY = int16_t(HIWORD(lParam));
        return 1;
    case WM_PAINT: {
        // The table dialog covers the client area; there is nothing to draw here.
        PAINTSTRUCT paint;
        // The empty pair marks the area as painted; without it Windows would send WM_PAINT again
        // and again.
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        return 1;
    }
    case WM_CLOSE:
        // False keeps the window open. Otherwise the message goes on to DefWindowProcW, which
        // destroys the window and so leads to OnDestroy.
        if (!CloseMainWindow(window))
            return 1;
        break;
    case WM_SIZE:
        // Back from Panic, however the window was restored: the windows it hid come back.
        if (wParam != SIZE_MINIMIZED)
            ShowOwnedPopups(window, TRUE);
        break;
    case WM_ACTIVATEAPP:
        if (gQuitting)
            return 0;
        return TableWindowProc(window, message, wParam, lParam);
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_DEADCHAR:
    case WM_INITMENU: return TableWindowProc(window, message, wParam, lParam);
    case WM_COMMAND: DispatchCommand(window, wParam, lParam); return 1;
    case WM_TIMER:
        if (!gQuitting)
            TimerTick(0);
        return 1;
    case MM_MCINOTIFY:
        // The sound's end, while no table window is open to receive it.
        HandleSoundNotification(uint32_t(wParam), uint32_t(lParam));
        return 0;
    case WM_DRAWCLIPBOARD:
    case WM_CHANGECBCHAIN: return PassClipboardMessage(message, wParam, lParam);
    default: break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// A request that comes at a bad moment stays set and is tried again after the next message; the
// main timer brings one about every 400 ms, even without user input.
void CarryOutQuitRequest() {
    if (!QuitRequested() || gQuitting || WaitInProgress() || !IsWindow(gMainWindow))
        return;
    // Both flags change before the command runs, so a nested call from inside it returns at the
    // check above.
    gQuitRequested = 0;
    gQuitting = 1;
    DispatchCommand(gMainWindow, kCmdQuit, 0);
}

int RunMessageLoop() {
    MSG message{};
    for (;;) {
        // GetMessageW has three answers: positive for a message, 0 for WM_QUIT and -1 for an
        // error, so a plain truth test would take the error for a message.
        BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0)
            return int(message.wParam);
        if (got < 0)
            return 1;
        TranslateAndDispatch(&message);
        CarryOutQuitRequest();
    }
}

int RunProgram(HINSTANCE instance, int gameKind) {
    // Comes first because the menu and the window title are chosen by the game kind.
    SetProgramGameKind(gameKind);
    HANDLE mutex = CreateMutexW(nullptr, TRUE, kInstanceMutexName);
    // Read at once, because CreateMutexW also succeeds when the mutex exists: it then returns a
    // valid handle and only the error code tells of the other instance.
    const DWORD error = GetLastError();
    if (mutex == nullptr || error != 0) {
        // A second start ends without a word; the first one goes on.
        if (error != ERROR_ALREADY_EXISTS)
            ShowSystemError(error);
        if (mutex != nullptr)
            CloseHandle(mutex);
        return 1;
    }
    gModuleInstance = GetModuleHandleW(nullptr);
    gAppInstance = instance;
    // Set before InitializeApp, so a fault during the set-up is covered too.
    SetUnhandledExceptionFilter(RestoreTaskbarOnFault);
    InstallTableServices();
    InstallWindowServices();
    if (!InitializeApp(Widen1252(IndString(MainWindowTitleString(GetGameKind()), 0))) || QuitRequested()) {
        // The taskbar comes back before the alert, which waits for the user.
        RestoreTaskbar();
        ShowTitledAlert(AlertKind::Stop, kStrInitializeFailure, kStrErrorTitle, true);
        return 0;
    }
    gAccelerators = LoadAcceleratorsW(gModuleInstance, MAKEINTRESOURCEW(kAcceleratorTable));
    // Without the table only the keyboard shortcuts are lost, so the program goes on after the
    // alert.
    if (gAccelerators == nullptr)
        ShowTitledAlert(AlertKind::Stop, kStrAcceleratorFailure, kStrErrorTitle, false);
    RunMessageLoop();
    if (gMoviesAvailable)
        StopMovieSupport();
    RestoreTaskbar();
    ReleaseMutex(mutex);
    CloseHandle(mutex);
    return 1;
}
