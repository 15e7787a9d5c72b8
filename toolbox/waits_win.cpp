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
};

}  // namespace

MessagePump& PlatformMessagePump() {
    static Win32MessagePump pump;
    return pump;
}

void WaitTicks(uint32_t ticks) {
    const uint32_t start = TickCount();
    if (ticks < kPumpingWaitThreshold) {
        uint32_t elapsed = 0;
        Delay(ticks, &elapsed);
        return;
    }
    HWND port = nullptr;
    GetPort(&port);
    PumpMessagesUntil(start, ticks);
    SetPort(port);
}
