#pragma once
// Waits that keep the program responsive, and the counters that gate input
// while they run. During a message-pumping wait every window procedure is
// re-entered, so whatever could change the game under the waiting code first
// checks these counters.

#include <cstdint>

extern int32_t gWaitDepth;       // message-pumping waits in progress
extern int16_t gSoundStarting;   // sound starts in progress
extern int16_t gSoundWaitDepth;  // sound waits in progress

// True while any wait or sound start runs: nothing may be closed or saved now.
bool WaitInProgress();

// One step of a message loop, as the waits see it.
class MessagePump {
public:
    virtual ~MessagePump() = default;
    // Takes the next message (blocking) and dispatches it. Answers false when
    // it was the quit message, which it does not dispatch; its exit code is
    // stored then.
    virtual bool DispatchNext(int* exitCode) = 0;
    // Puts the quit message back so the outer loop ends the program.
    virtual void RepostQuit(int exitCode) = 0;
    // Makes sure the main loop gets a message soon (a quit request waits there).
    virtual void WakeMainLoop() = 0;
    // What a wait gives back when it ends: the Windows program's drawing port,
    // which handlers run during the wait may have moved.
    virtual void* SaveAroundWait() { return nullptr; }
    virtual void RestoreAfterWait(void*) {}
};

MessagePump& CurrentMessagePump();
MessagePump* SetMessagePump(MessagePump* pump);  // null restores the platform's
MessagePump& PlatformMessagePump();

// The pumping part of WaitTicks: raises gWaitDepth and dispatches messages
// until ticks - 25 ticks have passed since start. A quit message ends the wait
// and is posted again, never lost; a quit requested meanwhile is left for the
// main loop, which is woken when the outermost wait ends. With endOnQuitRequest
// such a request ends the wait at once.
void PumpMessagesUntil(uint32_t start, uint32_t ticks, bool endOnQuitRequest = false);

// Waits the ticks: below 30 ticks a busy wait, otherwise the messages keep
// flowing meanwhile. The Windows side also keeps the current drawing port.
void WaitTicks(uint32_t ticks);

// The same wait, ended early by a quit request: the waits for a sound or a
// movie only keep the game in step and must never hold a quit back.
void WaitTicksUnlessQuitting(uint32_t ticks);

// A wait reckoned from the player's playing delay (`pace`), which stays
// readable while the wait runs: when the player sets another delay meanwhile,
// the rest of the wait follows it (ticks x new pace / pace at the start). A
// wait begun at pace 0 is not rescaled.
void WaitTicksPaced(uint32_t ticks, const int16_t& pace);

inline constexpr uint32_t kPumpingWaitThreshold = 30;  // ticks
inline constexpr uint32_t kPumpingWaitAllowance = 25;  // ticks: the timer's 400 ms
