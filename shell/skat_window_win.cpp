// The Skat table window's procedure: the window messages of dialog 1406.

#include <windows.h>

#include "shell/window_layout_win.h"
#include "shell/window_table_win.h"

LRESULT SkatWindowProc(HWND window, UINT message, WPARAM, LPARAM) {
    switch (message) {
    case WM_DESTROY: DestroyTableWindows(window); return 0;
    case WM_INITMENU: UpdateMenuStates(); return 0;
    case WM_CTLCOLORDLG: return LRESULT(GetStockObject(WHITE_BRUSH));
    default: return 0;
    }
}

INT_PTR CALLBACK SkatDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: InitTableDialog(window); return TRUE;
    case WM_CTLCOLORDLG:
    case WM_COMMAND: return INT_PTR(SkatWindowProc(window, message, wParam, lParam));
    default: SkatWindowProc(window, message, wParam, lParam); return FALSE;
    }
}
