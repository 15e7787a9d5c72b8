#include "shell/testing/program_tests_win.h"

std::string ScreenshotFolder() {
    std::string folder = TestProgramFolder() + "..\\screenshots\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

HWND WaitForStartedTable(GameProcess& game, HWND* main, DWORD timeoutMs) {
    *main = game.WaitForMainWindow(timeoutMs);
    return WaitForTableWindow(*main, timeoutMs);
}
