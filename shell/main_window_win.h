#pragma once
// The program entry, the main window and the message loop.

#include <windows.h>

#include <string>

#include "toolbox/services.h"

inline constexpr const wchar_t* kMainWindowClass = L"DokoClass";
inline constexpr const wchar_t* kInstanceMutexName = L"Velmor`s Doppelkopf 2.2002";
inline constexpr UINT kMainTimerId = 0;
inline constexpr UINT kTimerPeriod = 400;  // ms
inline constexpr int kAcceleratorTable = 100;
inline constexpr int kProgramIcon = 100;

extern HINSTANCE gModuleInstance;  // menu, icon, accelerators and dialogs come from it
extern HMENU gMainMenu;
extern HWND gDesktopWindow;
extern HWND gTopWindowAtStart;

// The whole program for a game kind (kGameDoppelkopf for Quarnel.exe): single
// instance, set-up, message loop, end. The answer is the program's exit code:
// 0 after a failed set-up, else 1.
int RunProgram(HINSTANCE instance, int gameKind);

bool RegisterMainWindowClass(HINSTANCE module);
HWND CreateMainWindow(HINSTANCE module, const std::wstring& title);  // hidden, as the start-up shows it
bool InitializeApp(const std::wstring& title);
LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The main loop; answers the quit message's exit code.
int RunMessageLoop();

// Carries out a quit the program requested, when no wait or sound start runs:
// the main loop asks after every message, so nothing is closed under a handler.
void CarryOutQuitRequest();

// The system's text for an error code, in a box titled "GetLastError";
// ShowLastSystemError does the same for the thread's last error.
void ShowSystemError(DWORD code);
void ShowLastSystemError();
std::string SystemErrorText(DWORD code);

// The shell's alerts that carry their own title (list = id, index 0).
int ShowTitledAlert(AlertKind kind, int textId, int titleId, bool ownerless);
