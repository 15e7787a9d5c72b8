/*
 * Exercises the handle table through its public calls. The table is shared by the whole test
 * program, so tests compare ids and counts with values they have just taken, and free what they
 * allocate. The tests that depend on entry positions or on filling the table use a fixture that
 * plugs the holes first.
 */
#include "toolbox/handles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "toolbox/testing/recording_alert_sink.h"

namespace {

// Other tests of this program may have left freed entries below the count;
// fill them so the next allocations land at the end of the table.
class HandleTableTest : public ::testing::Test {
protected:
    // NewHandle fills the lowest hole first, so an id equal to gHandleCount proves that no hole is
    // left below it. With a count of 5 and only the second entry free, the first block gets id 2
    // and is kept; the next gets id 6, the new count, and is freed.
    void SetUp() override {
        for (;;) {
            Handle h = NewHandle(1);
            ASSERT_NE(h, nullptr);
            if (HandleToId(h) == uint32_t(gHandleCount)) {
                DisposeHandle(h);  // was at the end: the table has no holes now
                break;
            }
            fillers_.push_back(h);
        }
    }
    void TearDown() override {
        for (Handle h : fillers_)
            DisposeHandle(h);
    }
    // Blocks held only to keep the holes plugged while a test runs.
    std::vector<Handle> fillers_;
};

TEST_F(HandleTableTest, FreedEntryIsReusedFirstAndCountStays) {
    std::vector<Handle> five;
    for (int i = 0; i < 5; ++i)
        five.push_back(NewHandle(8));
    const int16_t count = gHandleCount;
    // The id gives the table position, which shows reuse even if the allocator returns a different
    // address.
    const uint32_t third = HandleToId(five[2]);
    DisposeHandle(five[2]);
    Handle again = NewHandle(8);
    EXPECT_EQ(HandleToId(again), third);
    EXPECT_EQ(gHandleCount, count);
    // Replaces the freed handle, so that the loop below disposes of five live blocks.
    five[2] = again;
    for (Handle h : five)
        DisposeHandle(h);
}

TEST_F(HandleTableTest, TableHoldsFourHundredBlocks) {
    std::vector<Handle> taken;
    // Runs until NewHandle returns null. Fillers occupy entries too, so taken may hold fewer than
    // 400 handles while HandlesInUse reports 400.
    while (Handle h = NewHandle(4))
        taken.push_back(h);
    EXPECT_EQ(MemError(), memFullErr);
    EXPECT_EQ(HandlesInUse(), kHandleTableSize);
    DisposeHandle(taken.back());
    taken.back() = NewHandle(4);
    EXPECT_NE(taken.back(), nullptr);
    // A successful allocation resets the earlier memFullErr.
    EXPECT_EQ(MemError(), noErr);
    for (Handle h : taken)
        DisposeHandle(h);
}

TEST(Handles, NewBlocksAreZeroFilled) {
    auto* bytes = static_cast<unsigned char*>(NewHandle(64));
    ASSERT_NE(bytes, nullptr);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(bytes[i], 0) << i;
    EXPECT_EQ(GetHandleSize(bytes), 64);
    DisposeHandle(bytes);
}

TEST(Handles, GrowingKeepsOldBytesAndZeroFillsNewOnes) {
    Handle h = NewHandle(4);
    std::memcpy(h, "\x01\x02\x03\x04", 4);
    const uint32_t id = HandleToId(h);
    // h must not be used after this call succeeds, since the block may have moved.
    Handle grown = SetHandleSize(h, 4096);
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(GetHandleSize(grown), 4096);
    EXPECT_EQ(HandleToId(grown), id);  // same table entry, maybe a new address
    auto* bytes = static_cast<unsigned char*>(grown);
    EXPECT_EQ(std::memcmp(bytes, "\x01\x02\x03\x04", 4), 0);
    for (int i = 4; i < 4096; ++i)
        ASSERT_EQ(bytes[i], 0) << i;
    Handle shrunk = SetHandleSize(grown, 2);
    EXPECT_EQ(GetHandleSize(shrunk), 2);
    EXPECT_EQ(std::memcmp(shrunk, "\x01\x02", 2), 0);
    DisposeHandle(shrunk);
}

TEST(Handles, UnknownPointerBeepsAndChangesNothing) {
    ScopedRecordingAlerts alerts;
    int notAHandle = 0;
    const int live = HandlesInUse();
    EXPECT_EQ(GetHandleSize(&notAHandle), 0);
    EXPECT_EQ(SetHandleSize(&notAHandle, 10), nullptr);
    DisposeHandle(&notAHandle);
    // One beep from each of the three refused calls.
    EXPECT_EQ(alerts.sink.beeps, 3);
    EXPECT_EQ(HandlesInUse(), live);
}

TEST(Handles, HandToHandMakesAnIndependentCopy) {
    Handle original = NewHandle(12);
    std::memcpy(original, "twelve bytes", 12);
    Handle h = original;
    ASSERT_EQ(HandToHand(&h), noErr);
    ASSERT_NE(h, original);
    EXPECT_EQ(std::memcmp(h, "twelve bytes", 12), 0);
    // Writing through the copy would also change the original if the two shared storage.
    static_cast<char*>(h)[0] = 'T';
    EXPECT_EQ(static_cast<char*>(original)[0], 't');
    DisposeHandle(h);
    // HandToHand does not free its source, so both blocks need disposing of.
    DisposeHandle(original);

    Handle empty = NewHandle(0);
    Handle kept = empty;
    EXPECT_EQ(HandToHand(&kept), -1);  // nothing to copy
    EXPECT_EQ(kept, empty);
    DisposeHandle(empty);
}

TEST(Handles, IdsStandForHandlesInFileImages) {
    Handle h = NewHandle(3);
    uint32_t id = HandleToId(h);
    EXPECT_NE(id, 0u);
    EXPECT_EQ(HandleFromId(id), h);
    EXPECT_EQ(HandleToId(nullptr), 0u);
    EXPECT_EQ(HandleFromId(0), nullptr);
    DisposeHandle(h);
    // The entry is now a hole, so the old id no longer resolves.
    EXPECT_EQ(HandleFromId(id), nullptr);
}

TEST(Handles, BlockMoveAllowsOverlap) {
    char text[] = "abcdef";
    // Source and destination share two bytes. A plain forward copy would overwrite c and d before
    // reading them and give "ababab".
    BlockMove(text, text + 2, 4);
    EXPECT_STREQ(text, "ababcd");
}

}  // namespace
