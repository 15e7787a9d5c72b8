/*
 * Holds the caller for a number of ticks, spinning for short waits and dispatching messages during
 * longer ones. Wait makes that choice and brackets PumpWhile with the pump's save and restore;
 * PumpMessagesUntil enters PumpWhile directly, with a start given by its caller. gWaitDepth is
 * raised while messages are dispatched, so a handler that waits again nests.
 */
#include "toolbox/waits.h"

#include <algorithm>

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

// Dispatches messages until the ticks the target answers have passed since start.
template <class Target>
void PumpWhile(uint32_t start, Target target, bool endOnQuitRequest) {
    MessagePump& pump = CurrentMessagePump();
    ++gWaitDepth;
    bool quitMessage = false;
    int exitCode = 0;
    while (TickCount() - start + kPumpingWaitAllowance < target() && !(endOnQuitRequest && QuitRequested())) {
        if (!pump.DispatchNext(&exitCode)) {
            quitMessage = true;
            break;
        }
    }
    --gWaitDepth;
    // The wait has swallowed the quit message, so it is posted again for the loop outside.
    // Otherwise only the outermost wait wakes the main loop, which is why the depth drops first.
    if (quitMessage)
        pump.RepostQuit(exitCode);
    else if (gWaitDepth == 0 && QuitRequested())
        pump.WakeMainLoop();
}

// Below the threshold a busy wait of the ticks; otherwise the messages flow
// until the target's ticks have passed.
template <class Target>
void Wait(uint32_t ticks, Target target, bool endOnQuitRequest) {
    const uint32_t start = TickCount();
    if (ticks < kPumpingWaitThreshold) {
        uint32_t elapsed = 0;
        Delay(ticks, &elapsed);
        return;
    }
    MessagePump& pump = CurrentMessagePump();
    void* saved = pump.SaveAroundWait();
    PumpWhile(start, target, endOnQuitRequest);
    pump.RestoreAfterWait(saved);
}

void Wait(uint32_t ticks, bool endOnQuitRequest) {
    Wait(ticks, [ticks] { return ticks; }, endOnQuitRequest);
}

}  // namespace

void WaitTicks(uint32_t ticks) { Wait(ticks, false); }

void WaitTicksUnlessQuitting(uint32_t ticks) {
    // Tested up front because the busy wait never looks at the quit request.
    if (!QuitRequested())
        Wait(ticks, true);
}

void PumpMessagesUntil(uint32_t start, uint32_t ticks, bool endOnQuitRequest) {
    PumpWhile(start, [ticks] { return ticks; }, endOnQuitRequest);
}

void WaitTicksPaced(uint32_t ticks, const int16_t& pace) {
    const int16_t startPace = pace;
    if (startPace <= 0) {
        WaitTicks(ticks);
        return;
    }
    // Read afresh on each pass, since a handler may change pace: 60 ticks begun at pace 4 become
    // 30 at pace 2, and 0 at pace 0, which ends the wait.
    auto target = [&] { return uint32_t(uint64_t(ticks) * uint64_t(std::max<int16_t>(pace, 0)) / uint64_t(startPace)); };
    Wait(ticks, target, false);
}
