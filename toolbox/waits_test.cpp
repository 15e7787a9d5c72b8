#include "toolbox/waits.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "toolbox/quit.h"
#include "toolbox/testing/fake_clock.h"
#include "toolbox/testing/scripted_pump.h"
#include "toolbox/ticks.h"

namespace {

class WaitTest : public ::testing::Test {
protected:
    void SetUp() override { gQuitRequested = 0; }
    void TearDown() override { gQuitRequested = 0; }

    FakeClock clock;
    ScriptedPump pump{clock};
    ScopedClock useClock{clock};
    ScopedSeam<MessagePump, SetMessagePump> usePump{pump};
};

// A clock that moves one millisecond every time it is read, as a busy wait sees it.
class SteppingClock final : public Clock {
public:
    uint64_t Milliseconds() override { return now++; }
    uint64_t now = 0;
};

TEST_F(WaitTest, WaitsBelowThirtyTicksSpinWithoutDispatching) {
    SteppingClock spinning;
    ScopedClock useSpinning(spinning);
    WaitTicks(29);
    EXPECT_EQ(pump.dispatched, 0);
    EXPECT_GE(spinning.now, 485u);  // at least 29 * 50 / 3 + 1 = 484 ms passed
    EXPECT_EQ(gWaitDepth, 0);
}

TEST_F(WaitTest, ThirtyTicksEndAsSoonAsFiveTicksHavePassed) {
    // Each message takes 50 ms = 3 ticks: after two messages 6 ticks have passed.
    WaitTicks(30);
    EXPECT_EQ(pump.dispatched, 2);
    EXPECT_EQ(pump.depthSeen, (std::vector<int32_t>{1, 1}));
    EXPECT_EQ(gWaitDepth, 0);
}

// The player lowers (or raises) the playing delay while a wait reckoned from
// it runs: the rest of the wait follows the new delay. A wait begun without
// a delay keeps its ticks. Each message takes 3 ticks.
TEST_F(WaitTest, APacedWaitFollowsTheDelayChangedWhileItRuns) {
    const struct {
        int16_t startPace;
        int16_t changedPace;  // at the first message
        uint32_t ticks;
        int messages;
    } cases[] = {
        {100, 100, 600, 192},  // unchanged: 575 ticks and more
        {100, 10, 600, 12},    // 60 ticks now: 35 and more
        {10, 20, 60, 32},      // 120 ticks now
        {100, 0, 600, 1},      // no delay at all: over at once
        {0, 50, 60, 12},       // begun without a delay: 60 ticks
    };
    for (const auto& c : cases) {
        pump.dispatched = 0;
        int16_t pace = c.startPace;
        pump.handler = [&](int n) {
            if (n == 1)
                pace = c.changedPace;
        };
        WaitTicksPaced(c.ticks, pace);
        EXPECT_EQ(pump.dispatched, c.messages) << c.startPace << " to " << c.changedPace;
        EXPECT_EQ(gWaitDepth, 0);
    }
}

TEST_F(WaitTest, NestedWaitsRaiseTheDepthAndRestoreIt) {
    pump.handler = [](int n) {
        if (n == 1)
            WaitTicks(31);  // a handler that waits in turn
    };
    WaitTicks(60);
    ASSERT_GE(pump.depthSeen.size(), 3u);
    EXPECT_EQ(pump.depthSeen[0], 1);
    EXPECT_EQ(pump.depthSeen[1], 2);
    EXPECT_EQ(gWaitDepth, 0);
}

TEST_F(WaitTest, AQuitMessageEndsTheWaitAndIsPostedAgain) {
    pump.quitAt = 2;
    pump.quitCode = 7;
    WaitTicks(120);
    EXPECT_EQ(pump.dispatched, 2);
    EXPECT_EQ(pump.reposted, (std::vector<int>{7}));
    EXPECT_EQ(gWaitDepth, 0);
}

TEST_F(WaitTest, AQuitMessageInANestedWaitReachesTheOuterLoop) {
    // The inner wait re-posts; the outer wait then takes it again and re-posts
    // it in turn, so the main loop finally sees it.
    pump.handler = [this](int n) {
        if (n == 1) {
            pump.quitAt = 2;
            WaitTicks(60);
            pump.quitAt = 3;
        }
    };
    WaitTicks(600);
    EXPECT_EQ(pump.reposted.size(), 2u);
    EXPECT_EQ(gWaitDepth, 0);
}

TEST_F(WaitTest, AQuitRequestedDuringAWaitWakesTheMainLoopWhenTheOutermostWaitEnds) {
    pump.handler = [this](int n) {
        if (n == 1) {
            RequestQuit();
            WaitTicks(31);                // the inner wait must not wake the loop
            EXPECT_EQ(pump.wakes, 0);
        }
    };
    WaitTicks(60);
    EXPECT_EQ(pump.wakes, 1);
    EXPECT_TRUE(QuitRequested());  // left for the main loop to carry out
}

TEST_F(WaitTest, AQuitRequestEndsASoundOrMovieWaitAtOnce) {
    pump.handler = [](int n) {
        if (n == 2)
            RequestQuit();
    };
    WaitTicksUnlessQuitting(600);
    EXPECT_EQ(pump.dispatched, 2);  // an ordinary wait of 600 ticks takes 192 messages
    EXPECT_EQ(pump.wakes, 1);
    EXPECT_EQ(gWaitDepth, 0);
    WaitTicksUnlessQuitting(600);   // and one asked for afterwards does not start
    EXPECT_EQ(pump.dispatched, 2);
}

TEST(WaitInProgress, AnyCounterAboveZeroMeansAWaitRuns) {
    EXPECT_FALSE(WaitInProgress());
    ++gSoundStarting;
    EXPECT_TRUE(WaitInProgress());
    --gSoundStarting;
    ++gSoundWaitDepth;
    EXPECT_TRUE(WaitInProgress());
    --gSoundWaitDepth;
    ++gWaitDepth;
    EXPECT_TRUE(WaitInProgress());
    --gWaitDepth;
    EXPECT_FALSE(WaitInProgress());
}

}  // namespace
