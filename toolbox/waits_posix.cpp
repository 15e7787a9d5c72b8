// The native build has no windows: a pumping wait only lets time pass.

#include <chrono>
#include <thread>

#include "toolbox/ticks.h"
#include "toolbox/waits.h"

namespace {

class SleepingPump final : public MessagePump {
public:
    bool DispatchNext(int*) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return true;
    }
    void RepostQuit(int) override {}
    void WakeMainLoop() override {}
};

}  // namespace

MessagePump& PlatformMessagePump() {
    static SleepingPump pump;
    return pump;
}
