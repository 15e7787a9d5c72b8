// Starts the game in its program folder on the current display, saves a
// screenshot of its main window and closes it as a user would; used where
// there is no display to play on.
//   quarnel_driver.exe PROGRAM_FOLDER\ SCREENSHOT.bmp

#include <cstdio>
#include <string>

#include "toolbox/testing/driver_win.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: quarnel_driver PROGRAM_FOLDER\\ SCREENSHOT.bmp\n");
        return 2;
    }
    std::string folder = argv[1];
    if (!folder.empty() && folder.back() != '\\')
        folder += '\\';
    GameProcess game;
    if (!game.Start(folder)) {
        std::fprintf(stderr, "The game did not start.\n");
        return 1;
    }
    HWND window = game.WaitForMainWindow(30000);
    if (window == nullptr) {
        std::fprintf(stderr, "The game showed no window.\n");
        return 1;
    }
    Sleep(1500);  // let it paint
    const bool saved = SaveWindowScreenshot(window, argv[2]);
    PostMessageW(window, WM_CLOSE, 0, 0);
    DWORD exitCode = 0;
    if (!game.WaitForExit(30000, &exitCode)) {
        std::fprintf(stderr, "The game did not close.\n");
        return 1;
    }
    std::printf("The game ran, %s a screenshot and closed (exit code %lu).\n",
                saved ? "saved" : "could not save", static_cast<unsigned long>(exitCode));
    return saved && exitCode == 1 ? 0 : 1;
}
