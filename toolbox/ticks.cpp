/*
 * Derives ticks, seconds and busy waits from the current clock, cut to 32 bits.
 */
#include "toolbox/ticks.h"

#include "toolbox/services.h"

namespace {
uint32_t SystemMilliseconds() { return uint32_t(CurrentClock().Milliseconds()); }
}  // namespace

uint32_t TickCount() { return TicksFromMilliseconds(SystemMilliseconds()); }

void GetDateTime(uint32_t* seconds) { *seconds = SystemMilliseconds() / 1000; }

void Delay(uint32_t ticks, uint32_t* elapsed) {
    const uint32_t start = SystemMilliseconds();
    const uint32_t limit = DelayLimitMilliseconds(ticks);
    uint32_t passed = 0;
    // Runs until the limit is exceeded, not just reached: 3 ticks give a limit of 50 ms, so the
    // wait lasts at least 51.
    do {
        passed = SystemMilliseconds() - start;  // unsigned: survives the counter's wrap
    } while (passed <= limit);
    if (elapsed != nullptr)
        *elapsed = TicksFromMilliseconds(passed);
}
