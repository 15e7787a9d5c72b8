#pragma once
// Drives a running Quarnel.exe the way a user's input reaches it: starts it in
// a program folder, finds its windows, posts commands and keys, answers its
// message boxes and takes screenshots of its windows.

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

class GameProcess {
public:
    GameProcess() = default;
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Starts folder\Quarnel.exe with the folder as its current folder.
    bool Start(const std::string& folder);
    bool Running();
    DWORD ProcessId() const { return info_.dwProcessId; }

    // The visible main window ("DokoClass") of this process, waiting for it.
    HWND WaitForMainWindow(DWORD timeoutMs);
    // A message box or dialog ("#32770") of this process.
    HWND WaitForDialog(DWORD timeoutMs);
    bool WaitForExit(DWORD timeoutMs, DWORD* exitCode);
    void Kill();

private:
    PROCESS_INFORMATION info_{};
};

// Every top-level window of a class that belongs to the process.
std::vector<HWND> WindowsOfProcess(DWORD processId, const wchar_t* className, bool visibleOnly);

// The text of a message box (its static texts joined).
std::string DialogText(HWND dialog);
// Presses a button of a message box or dialog (IDOK, IDCANCEL, IDYES, ...).
void PressDialogButton(HWND dialog, int button);

std::string WindowClassName(HWND window);
std::string WindowTitle(HWND window);

// The window as it is on the screen, as a 24-bit BMP file.
bool SaveWindowScreenshot(HWND window, const std::string& path);

// A fresh program folder with the program and what it ships beside it
// (the manual and every library of the build's program folder).
std::string MakeProgramFolder(const std::string& buildBin, const std::string& name);
std::string TestProgramFolder();  // where this test program lives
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
