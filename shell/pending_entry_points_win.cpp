#include "shell/pending_entry_points_win.h"

#include <string>

#include "shell/pending_entry_points.h"

LRESULT DokoWindowProc(HWND, UINT message, WPARAM wParam, LPARAM) {
    // Without a table view the procedure only answers; the menu states still follow.
    if (message == WM_INITMENU)
        UpdateMenuStates();
    if (message == WM_COMMAND)
        PendingCallLog().push_back("DokoWindowProc " + std::to_string(LOWORD(wParam)));
    return 0;
}
