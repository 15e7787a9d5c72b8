#pragma once
// Drives a running Quarnel.exe the way a user's input reaches it: starts it in
// a program folder, finds its windows, queues commands, keys and clicks,
// answers its message boxes and takes screenshots of its windows.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The programs a test starts: the game itself, and the table opener that
// runs the same start-up at the Skat table.
inline constexpr const char* kQuarnelProgram = "Quarnel.exe";
inline constexpr const char* kSkatTableProgram = "SkatTable.exe";
inline constexpr const char* kSchafTableProgram = "SchafTable.exe";

class GameProcess {
public:
    GameProcess() = default;
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Starts the program in the folder with the folder as its current folder.
    bool Start(const std::string& folder, const std::string& program = kQuarnelProgram);
    bool Running();
    DWORD ProcessId() const { return info_.dwProcessId; }

    // The visible main window ("DokoClass") of this process, waiting for it.
    HWND WaitForMainWindow(DWORD timeoutMs);
    // A message box or dialog of this process (one of BoxesOf).
    HWND WaitForDialog(DWORD timeoutMs);
    bool WaitForExit(DWORD timeoutMs, DWORD* exitCode);
    void Kill();  // and waits until the process has ended

private:
    PROCESS_INFORMATION info_{};
};

// Every top-level window of a class that belongs to the process.
std::vector<HWND> WindowsOfProcess(DWORD processId, const wchar_t* className, bool visibleOnly);
// The shown message boxes and dialogs ("#32770") of the process that take an
// answer. A window that takes no activation only shows something beside the
// table (a computer declarer's open cards) and is none of them: answered as a
// box it would never go.
std::vector<HWND> BoxesOf(DWORD processId);

// The text of a message box (its static texts joined).
std::string DialogText(HWND dialog);
// Every dialog and box of the process, shown or hidden, with its title, its
// text and the kinds of its items, for a failure's message.
std::string DialogsOf(DWORD processId);
// Presses a button of a message box or dialog (IDOK, IDCANCEL, IDYES, ...).
void PressDialogButton(HWND dialog, int button);

// Presses OK, or No where the box asks a question (a card that may call for
// the sow asks whether to say it): the answer that lets a game go on.
void AnswerOkOrNo(HWND box);

// A dialog of the process by its title, or null.
HWND DialogTitled(DWORD processId, const std::string& title);
// A fresh profile greets with the start notes and, in story mode, the intro:
// each that appears within the time is closed as with Esc.
void CloseGreeting(GameProcess& game, DWORD timeoutMs = 10000);

std::string WindowClassName(HWND window);
std::string WindowTitle(HWND window);

// The window as it is on the screen, as a 24-bit BMP file.
bool SaveWindowScreenshot(HWND window, const std::string& path);
// The screen inside r, as it stands, as a 24-bit BMP file.
bool SaveScreenRect(const RECT& r, const std::string& path);
// The screen's pixels inside r, row by row from the top.
std::vector<COLORREF> ScreenPixels(const RECT& r);

// ---- The table window inside the main window ----
HWND TableWindowOf(HWND mainWindow);  // the child dialog, or null
// The table window once the start-up has made it; null when it does not come.
HWND WaitForTableWindow(HWND mainWindow, DWORD timeoutMs);
bool ItemVisible(HWND table, int id);
bool ItemUsable(HWND table, int id);   // visible and enabled
// Input as a player gives it: a command, a key, clicks at client points.
// The Post forms queue it and go on. The others queue it too, so that the
// program's message loop takes it as a player's input (the accelerator
// table, the translation of keys into characters, the focus), and wait until
// the program has handled it, its computer seats' turns included, on a slow
// machine too (a minute for a program that hangs); they answer false as soon
// as a box the input opened shows.
void PostCommand(HWND window, int id);
void PostClick(HWND window, int x, int y, bool doubleClick);
// A key pressed and released: to the program's window with the focus, or,
// without one, to its active window as a system key.
void PostKey(HWND window, UINT virtualKey);
bool PostUntilHandled(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Posts the message while the program stands between two of its waits, in
// its outermost loop: what a running wait refuses (closing a window) is
// taken, however often the program waits on its own timer (a league's
// tables stepping). False when it never stood there.
bool PostBetweenWaits(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Where the program of the window stood for a second: what a test says when
// PostBetweenWaits never found it between two waits.
std::string WhereItWaits(HWND window);
// A menu command, as the menu or an accelerator gives it.
bool ChooseCommand(HWND window, int id);
// PostKey, until handled.
bool PressKey(HWND window, UINT virtualKey);
// Each character typed by the key that types it without Shift; false also
// for a character no such key types.
bool TypeText(HWND window, const std::string& text);
bool Click(HWND window, int x, int y, bool doubleClick);
// Releases the left button at a client point: a box that opened on a press
// took the press before its release, and the window would otherwise take the
// next click for the end of a drag.
bool ReleaseLeftButton(HWND window, int x, int y);
bool RightClick(HWND window, int x, int y);
bool MiddleClick(HWND window, int x, int y);
// A dialog's item as a player works it, each step until handled: a click
// in the middle of the item; a check box or radio button clicked when its
// state is not the one asked for (a radio button is unchecked by checking
// another); the entry at a position (0 the first) of a list or drop-down
// list, chosen with the keys after a click; a field's text replaced by
// clicking into it, erasing and typing.
bool ClickItem(HWND dialog, int id);
bool SetCheck(HWND dialog, int id, bool on);
bool ChooseListEntry(HWND dialog, int id, int position);
bool ReplaceItemText(HWND dialog, int id, const std::string& text);
// An item's text as the player reads it, in the program's code page.
std::string ItemText(HWND dialog, int id);
// The first number in a text, in tenths ("Stakes:   412.10 DM" gives 4121;
// -1 when there is none).
int64_t TenthsIn(const std::string& text);
// Waits until the keys go to the window: it holds the focus of its thread.
bool WaitForKeys(HWND window, DWORD timeoutMs);
// Where the keys of the window's thread go instead, for a failure's message:
// its active and focus windows (class, control id, visible, enabled) and the
// window at the front.
std::string KeysHolder(HWND window);
// Keys typed on the keyboard (through the system's input queue, to the
// window brought to the front), with Ctrl held when asked.
bool TypeKey(HWND window, UINT virtualKey, bool control);
// The same without bringing a window to the front: to whichever of the
// program's windows the keys go as things stand (a side window that took
// them, say).
bool TypeKeyAsItStands(HWND window, UINT virtualKey, bool control);
// The colour of a client point as it is on the screen.
COLORREF ClientPixel(HWND window, int x, int y);
// Keeps the window above the others (for pixels read from the screen).
void KeepOnTop(HWND window, bool onTop);
// Types a file name into a file dialog and presses its OK button. Given the
// question whether to save the running game, which Open asks first, it
// answers No and goes on with the file dialog that follows.
bool AnswerFileDialog(HWND dialog, const std::string& path);
// Answers once the program's thread takes messages again: a message sent to
// it is handled before anything posted, so this shows only that it is not
// busy in a handler.
bool Settled(HWND window);

// Answers every box the process shows (by default with AnswerOkOrNo) and waits
// until each is gone, so that no box is read twice; repeats for boxes the
// answers open, up to `rounds` times. Answers the boxes' texts in order.
std::vector<std::string> AnswerBoxes(DWORD processId, HWND main, int rounds,
                                     const std::function<void(HWND box)>& answer = {});

// The GDI objects the process holds, read from outside out of the handle table
// its process block points to (the system's own count reads 0 under Wine);
// -1 when it cannot be read (a 32-bit driver, no access).
int GdiObjectCount(DWORD processId);
// The same objects by their kind, for a failure's message ("dc 24, region 22, font 14, ...").
std::string GdiObjectKinds(DWORD processId);

// A fresh program folder with the programs and what they ship beside them
// (the manual and every library of the build's program folder).
std::string MakeProgramFolder(const std::string& buildBin, const std::string& name);
std::string TestProgramFolder();  // where this test program lives
// The build's movies (film\) beside the program in a program folder, for
// tests with the opponents' movies on.
void CopyFilmFolder(const std::string& programFolder);
void RemoveFolder(const std::string& folder);
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* bytes);
bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes);
bool FileExists(const std::string& path);

// Waits (pumping this process's own messages) until the condition holds.
template <class Condition>
bool WaitUntil(DWORD timeoutMs, Condition condition) {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    while (!condition()) {
        if (GetTickCount64() > end)
            return false;
        Sleep(50);
    }
    return true;
}
