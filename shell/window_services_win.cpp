/*
 * Connects the WindowServices interface to the shell. One object without state of its own hands
 * the calls on to the shell's free functions of the same names, and InstallWindowServices
 * registers it with SetWindowServices.
 */
#include "shell/window_services_win.h"

#include "shell/main_window_win.h"
#include "shell/window_layout_win.h"
#include "shell/window_table_win.h"
#include "window_services/window_services_win.h"

namespace {

class WinWindowServices final : public WindowServices {
public:
    HINSTANCE ModuleInstance() override { return gModuleInstance; }
    // The leading :: matters in these methods: without it the name would find the method itself,
    // which would call itself without end.
    void ShowLastSystemError() override { ::ShowLastSystemError(); }
    bool CloseChildWindow(HWND window) override { return ::CloseChildWindow(window); }
    void SaveWindowRect(HWND window, int slot) override { ::SaveWindowRect(window, slot); }
    void RestoreWindowRect(HWND window, int slot) override { ::RestoreWindowRect(window, slot); }
    void PlaceNewWindow(HWND window, int slot) override { ::PlaceNewWindow(window, slot); }
    void ApplySettingsChange(bool tableLayout, bool smallCards, bool cardPictures, bool restart) override {
        ::ApplySettingsChange(tableLayout, smallCards, cardPictures, restart);
    }
    void ShowSettingsDialog(int gameKind, int parameter) override { ::ShowSettingsDialog(gameKind, parameter); }
};

}  // namespace

void InstallWindowServices() {
    // Static, because its address is handed over and has to stay valid after this function
    // returns.
    static WinWindowServices services;
    SetWindowServices(&services);
}
