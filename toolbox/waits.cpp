#include "toolbox/waits.h"

#include "toolbox/quit.h"
#include "toolbox/ticks.h"

int32_t gWaitDepth = 0;
int16_t gSoundStarting = 0;
int16_t gSoundWaitDepth = 0;

namespace {
MessagePump* gMessagePump = nullptr;
}  // namespace

bool WaitInProgress() { return gWaitDepth > 0 || gSoundStarting > 0 || gSoundWaitDepth > 0; }

MessagePump& CurrentMessagePump() { return gMessagePump ? *gMessagePump : PlatformMessagePump(); }

MessagePump* SetMessagePump(MessagePump* pump) {
    MessagePump* old = gMessagePump;
    gMessagePump = pump;
    return old;
}

namespace {

void Wait(uint32_t ticks, bool endOnQuitRequest) {
    const uint32_t start = TickCount();
    if (ticks < kPumpingWaitThreshold) {
        uint32_t elapsed = 0;
        Delay(ticks, &elapsed);
        return;
    }
    MessagePump& pump = CurrentMessagePump();
    void* saved = pump.SaveAroundWait();
    PumpMessagesUntil(start, ticks, endOnQuitRequest);
    pump.RestoreAfterWait(saved);
}

}  // namespace

void WaitTicks(uint32_t ticks) { Wait(ticks, false); }

void WaitTicksUnlessQuitting(uint32_t ticks) {
    if (!QuitRequested())
        Wait(ticks, true);
}

void PumpMessagesUntil(uint32_t start, uint32_t ticks, bool endOnQuitRequest) {
    MessagePump& pump = CurrentMessagePump();
    ++gWaitDepth;
    bool quitMessage = false;
    int exitCode = 0;
    while (TickCount() - start + kPumpingWaitAllowance < ticks &&
           !(endOnQuitRequest && QuitRequested())) {
        if (!pump.DispatchNext(&exitCode)) {
            quitMessage = true;
            break;
        }
    }
    --gWaitDepth;
    if (quitMessage)
        pump.RepostQuit(exitCode);
    else if (gWaitDepth == 0 && QuitRequested())
        pump.WakeMainLoop();
}
