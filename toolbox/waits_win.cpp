// The pumping waits of the Windows program: the same loop as the main one, so
// that accelerators work while the game waits.

#include <windows.h>

#include "toolbox/ticks.h"
#include "toolbox/waits.h"
#include "toolbox/win/app_window_win.h"
#include "toolbox/win/drawing_win.h"

namespace {

class Win32MessagePump final : public MessagePump {
public:
    bool DispatchNext(int* exitCode) override {
        MSG message;
        BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            *exitCode = int(message.wParam);
            return false;
        }
        if (got > 0)
            TranslateAndDispatch(&message);
        return true;
    }
    void RepostQuit(int exitCode) override { PostQuitMessage(exitCode); }
    void WakeMainLoop() override {
        if (gMainWindow != nullptr)
            PostMessageW(gMainWindow, WM_NULL, 0, 0);
    }
    void* SaveAroundWait() override {
        HWND port = nullptr;
        GetPort(&port);
        return port;
    }
    void RestoreAfterWait(void* port) override { SetPort(static_cast<HWND>(port)); }
};

}  // namespace

MessagePump& PlatformMessagePump() {
    static Win32MessagePump pump;
    return pump;
}
