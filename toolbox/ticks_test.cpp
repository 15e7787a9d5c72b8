#include "toolbox/ticks.h"

#include <gtest/gtest.h>

#include "toolbox/testing/fake_clock.h"

namespace {

// A clock that moves one millisecond every time it is read, as a busy wait sees it.
class SteppingClock final : public Clock {
public:
    uint64_t Milliseconds() override { return now++; }
    uint64_t now = 0;
};

TEST(TickCount, AdvancesByThreeEveryFiftyMilliseconds) {
    struct Case {
        uint64_t milliseconds;
        uint32_t ticks;
    };
    const Case cases[] = {
        {0, 0}, {49, 0}, {50, 3}, {149, 6}, {150, 9}, {1000, 60},
        // Only the low 32 bits of the counter count, as the system's counter gives them.
        {0xFFFFFFFFull, 257698035}, {0x100000000ull + 100, 6},
    };
    FakeClock clock;
    ScopedClock useClock(clock);
    for (const Case& c : cases) {
        clock.now = c.milliseconds;
        EXPECT_EQ(TickCount(), c.ticks) << c.milliseconds << " ms";
    }
}

TEST(GetDateTime, GivesWholeSecondsOfTheCounter) {
    FakeClock clock;
    ScopedClock useClock(clock);
    clock.now = 12999;
    uint32_t seconds = 0;
    GetDateTime(&seconds);
    EXPECT_EQ(seconds, 12u);
}

TEST(Delay, SpinsPastItsLimitAndReportsTheTicksThatPassed) {
    // 29 ticks: limit 29 * 50 / 3 = 483 ms, so the wait ends at 484 ms = 27 ticks.
    SteppingClock clock;
    ScopedClock useClock(clock);
    uint32_t elapsed = 0;
    Delay(29, &elapsed);
    EXPECT_EQ(elapsed, 27u);
    EXPECT_GE(clock.now, 485u);  // the start read and at least 484 ms of reads
}

TEST(Delay, SurvivesTheWrapOfTheMillisecondCounter) {
    SteppingClock clock;
    clock.now = 0xFFFFFFFFull - 10;
    ScopedClock useClock(clock);
    uint32_t elapsed = 0;
    Delay(3, &elapsed);  // limit 50 ms across the wrap
    EXPECT_EQ(elapsed, 3u);
}

}  // namespace
