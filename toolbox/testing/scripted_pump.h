#pragma once
// A message source for tests of the waits: each message lets the fake clock
// move on and may run a handler, as a window procedure would during a wait.

#include <functional>
#include <vector>

#include "toolbox/testing/fake_clock.h"
#include "toolbox/waits.h"

class ScriptedPump final : public MessagePump {
public:
    explicit ScriptedPump(FakeClock& clock) : clock_(clock) {}

    bool DispatchNext(int* exitCode) override {
        clock_.now += millisecondsPerMessage;
        ++dispatched;
        depthSeen.push_back(gWaitDepth);
        if (quitAt == dispatched) {
            *exitCode = quitCode;
            return false;
        }
        if (handler)
            handler(dispatched);
        return true;
    }
    void RepostQuit(int exitCode) override { reposted.push_back(exitCode); }
    void WakeMainLoop() override { ++wakes; }

    uint64_t millisecondsPerMessage = 50;
    int dispatched = 0;
    int quitAt = -1;      // the message that is the quit message
    int quitCode = 0;
    std::function<void(int)> handler;
    std::vector<int32_t> depthSeen;  // gWaitDepth at each message
    std::vector<int> reposted;
    int wakes = 0;

private:
    FakeClock& clock_;
};
