// The score list: what each kind of game books, taking the last entry back,
// its bytes, and the stakes settled from it.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "doko/program_flags.h"
#include "skat/testing/skat_table.h"
#include "toolbox/handles.h"

namespace {

// Comparing raw bytes works because the packed head has no padding: its fields fill all 40 bytes.
bool SameHead(const SkatScoreHead& a, const SkatScoreHead& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Two games are booked first so that the head to return to is not all zero, and undoing has to
// restore exactly those figures rather than clear them.
TEST(SkatScoreList, EachKindOfEntryIsTakenBackToTheHeadBeforeIt) {
    struct Row {
        const char* kind;
        int seriesEndRule;
        void (*book)(SkatSession&);
    };
    const Row rows[] = {
        {"won game", 1, [](SkatSession& s) { s.ApplyGameValue(1, 48, 0); }},
        {"lost game", 1, [](SkatSession& s) { s.ApplyGameValue(2, -96, 0); }},
        {"all passed", 1, [](SkatSession& s) { s.AllPassed(); }},
        {"Ramsch with two charged", 1,
         [](SkatSession& s) {
             // The 1 in the second call adds the charge to the entry just made instead of opening
             // another, which is why this row too ends with three entries.
             s.ApplyGameValue(0, -40, 0);
             s.ApplyGameValue(2, -40, 1);
         }},
        {"won under the lower limit", 2, [](SkatSession& s) { s.ApplyGameValue(1, 60, 0); }},
        {"lost under the lower limit", 2, [](SkatSession& s) { s.ApplyGameValue(1, -60, 0); }},
    };
    for (const Row& row : rows) {
        SkatTable t;
        // Set before the first booking, so that all three games are entered under the same rule.
        t.preferences.data.skatSeriesEndRule = row.seriesEndRule;
        t.session.ApplyGameValue(0, 36, 0);
        t.session.ApplyGameValue(2, -72, 0);
        // This is a copy, so neither the booking nor the undo can change it.
        const SkatScoreHead before = ReadSkatScoreHead(t.session.ScoreRecord());
        row.book(t.session);
        EXPECT_EQ(SkatScoreCount(t.session.ScoreRecord()), 3) << row.kind;
        EXPECT_TRUE(SkatScoreTotalsAgree(t.session.ScoreRecord())) << row.kind;
        ASSERT_TRUE(t.session.UndoLastResult()) << row.kind;
        EXPECT_TRUE(SameHead(ReadSkatScoreHead(t.session.ScoreRecord()), before)) << row.kind;
        // Undoing also shrinks the block to two entries and the spare one: 40 + 3 * 22 = 106
        // bytes.
        EXPECT_EQ(GetHandleSize(t.session.ScoreRecord()), SkatScoreListSize(2)) << row.kind;
        EXPECT_FALSE(t.session.UndoLastResult()) << row.kind;  // one step back only
    }
}

TEST(SkatScoreList, AListHasItsBytes) {
    SkatTable t;
    // The style comes first and the seat second. Styles 9, 25 and 31 are what lead to the levels
    // 1, 2 and 3 in the expected bytes.
    t.session.SetSeatStyle(9, 0);
    t.session.SetSeatStyle(25, 1);
    t.session.SetSeatStyle(31, 2);
    t.session.Record().dealer = 2;
    t.session.Record().gameCode = 0x0008;
    t.session.Record().contra = 1;
    t.session.Record().contraSeat = 1;
    t.session.ApplyGameValue(0, 36, 0);  // doubled by Contra
    // The numbers are little-endian, and the whole is 40 bytes of head, 22 of entry and 22 of
    // spare room, 84 in all. Contra doubles 36 to 72 before the value reaches the totals, the list
    // points and the entry, so all three show 72 as their base.
    const std::vector<uint8_t> expected = {
        1, 0, 0, 0,                      // one entry
        72, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // totals
        1, 0, 0, 0, 0, 0,                // won
        0, 0, 0, 0, 0, 0,                // lost
        122, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // list points: 72 + 50
        8, 0,                            // clubs
        9, 25, 31, 1, 2, 3,              // styles and levels
        72, 0, 0, 0, 0, 0,               // values
        1, 0, 0, 0, 2, 0,                // won, seat 0, dealer 2
        2, 0,                            // Contra by seat 1
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // the spare entry
    };
    // The size is asserted first because the comparison below reads that many bytes from the
    // block.
    ASSERT_EQ(GetHandleSize(t.session.ScoreRecord()), int32_t(expected.size()));
    const auto* bytes = static_cast<const uint8_t*>(t.session.ScoreRecord());
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + expected.size()), expected);
}

TEST(SkatScoreList, WonAndLostGamesMoveTheListPoints) {
    SkatTable t;
    t.session.ApplyGameValue(0, 48, 0);
    t.session.ApplyGameValue(1, -46, 0);
    t.session.AllPassed();
    const SkatScoreHead head = ReadSkatScoreHead(t.session.ScoreRecord());
    // Seat 0 gets its 48 and 50 for the win, then 40 more because seat 1 loses the second game:
    // 138. Seat 2 never declares and still gets 40.
    EXPECT_EQ(head.listPoints[0], 48 + 50 + 40);
    EXPECT_EQ(head.listPoints[1], -46 - 50);
    EXPECT_EQ(head.listPoints[2], 40);
    EXPECT_EQ(head.won[0], 1);
    EXPECT_EQ(head.lost[1], 1);
    EXPECT_EQ(head.won[2] + head.lost[2], 0);  // the passed game counts for nobody
    // The passed game moves no counter or list points, but it does take an entry.
    EXPECT_EQ(head.count, 3);
}

TEST(SkatScoreList, AnEmptyListAnswersWithoutReadingBeforeIt) {
    SkatTable t;
    // The head's own words where an entry before the first would lie.
    SkatScoreHead head{};
    // Entry -1 would start at 40 - 22 = 18, inside the head. Its first value would fall on
    // lost[2], its second on the low half of listPoints[0] and its won field on the low half of
    // listPoints[1], so a stray read would report a won game with values 5 and 7.
    head.lost[2] = 5;
    head.listPoints[0] = 7;
    head.listPoints[1] = 1;
    WriteSkatScoreHead(t.session.ScoreRecord(), head);
    EXPECT_EQ(t.session.LastGameValue(), 0);
    EXPECT_FALSE(t.session.LastGameWon());
    EXPECT_FALSE(t.session.UndoLastResult());
    ScopedProgramFlags story(true, false);
    t.preferences.data.stakePerPoint = 10;
    const int32_t capital = t.preferences.data.capitalUnits;
    // With no game to settle the call still succeeds, and the capital stays put.
    EXPECT_TRUE(t.session.SettleStakes(0, 0));
    EXPECT_EQ(t.preferences.data.capitalUnits, capital);
}

TEST(SkatScoreList, AGameTheListCannotHoldChangesNothing) {
    SkatTable t;
    t.session.ApplyGameValue(0, 36, 0);
    // A list whose next size no block can have: it cannot grow.
    SkatScoreHead head = ReadSkatScoreHead(t.session.ScoreRecord());
    // 22 bytes times 100,000,000 is 2,200,000,000, beyond the 2,147,483,647 that a 32-bit handle
    // size can express.
    head.count = 100'000'000;
    WriteSkatScoreHead(t.session.ScoreRecord(), head);
    // The copy spans the block's real 84 bytes, one game and the spare entry, not the size the
    // altered count suggests. It would show a head or a spare entry written before the growth had
    // succeeded.
    const std::vector<uint8_t> before(static_cast<const uint8_t*>(t.session.ScoreRecord()),
                                      static_cast<const uint8_t*>(t.session.ScoreRecord()) + SkatScoreListSize(1));
    t.session.ApplyGameValue(1, 48, 0);
    const auto* now = static_cast<const uint8_t*>(t.session.ScoreRecord());
    EXPECT_EQ(std::vector<uint8_t>(now, now + before.size()), before);
}

TEST(SkatStakes, TheSeatGivenSettlesItsShareOfTheLastGame) {
    struct Row {
        int seat;
        int value;  // entered for seat 1, the declarer
        int listPoints;
        int64_t tenths;  // what seat 0 gains
    };
    // The declarer settles with both defenders and so moves twice the value, while a defender
    // settles with the declarer alone. With list points the last row is the gap between seat 0's
    // 40 and seat 1's -96 - 50 = -146, which is 186 points.
    const Row rows[] = {
        {1, 48, 0, 2 * 48 * 10},     // the declarer takes twice
        {0, 48, 0, -48 * 10},        // a defender pays once
        {1, -96, 0, -2 * 96 * 10},
        {0, -96, 0, 96 * 10},
        {0, -96, 1, (96 + 50 + 40) * 10},  // with the list points
    };
    for (const Row& row : rows) {
        SkatTable t;
        ScopedProgramFlags story(true, false);
        t.preferences.data.stakePerPoint = 10;
        t.preferences.data.skat.listPoints = int16_t(row.listPoints);
        t.session.ApplyGameValue(1, row.value, 0);
        // Units and tenths are joined into one number so that a carry between them cannot distort
        // the difference. At a stake of 10 each point moves ten tenths, or one unit.
        const int64_t before = int64_t(t.preferences.data.capitalUnits) * 10 + t.preferences.data.capitalTenths;
        EXPECT_TRUE(t.session.SettleStakes(row.seat, 0));
        const int64_t after = int64_t(t.preferences.data.capitalUnits) * 10 + t.preferences.data.capitalTenths;
        EXPECT_EQ(after - before, row.tenths) << row.seat << " " << row.value;
    }
}

TEST(SkatStakes, LeavingTheTableBooksOnePenaltyAndSettlesItOnce) {
    SkatTable t;
    ScopedProgramFlags story(true, false);
    t.preferences.data.stakePerPoint = 10;
    t.preferences.data.skat.listPoints = 0;
    t.session.ApplyGameValue(1, 48, 0);
    // Kept to show that the penalty becomes an entry of its own and leaves the finished game's
    // entry untouched.
    const SkatGameResult previous = ReadSkatScoreEntry(t.session.ScoreRecord(), 0);
    const int64_t before = int64_t(t.preferences.data.capitalUnits) * 10 + t.preferences.data.capitalTenths;
    t.session.SettleAfterGame(0, 1, 3, 0);
    EXPECT_EQ(SkatScoreCount(t.session.ScoreRecord()), 2);
    const SkatGameResult kept = ReadSkatScoreEntry(t.session.ScoreRecord(), 0);
    EXPECT_EQ(std::memcmp(&kept, &previous, sizeof kept), 0);
    EXPECT_EQ(ReadSkatScoreEntry(t.session.ScoreRecord(), 1).values[0], -200);
    const int64_t after = int64_t(t.preferences.data.capitalUnits) * 10 + t.preferences.data.capitalTenths;
    // Only the penalty of 200 is paid, once to each of the other two seats: 4000 tenths. Settling
    // the earlier 48 as well would shift the result by another 480.
    EXPECT_EQ(after - before, -2 * 200 * 10);
    EXPECT_TRUE(SkatScoreTotalsAgree(t.session.ScoreRecord()));
}

TEST(SkatStakes, AGameLeftUnderWayIsBookedLostAndSettledOnce) {
    // Each reason gets a fresh table, so the list is empty before the call and the lost game must
    // be its only entry.
    for (int reason : {2, 3, 6}) {
        SkatTable t;
        ScopedProgramFlags story(true, false);
        t.preferences.data.stakePerPoint = 10;
        t.preferences.data.skat.listPoints = 0;
        t.Deal(kGrandDeal);
        ASSERT_TRUE(t.HumanDeclares(kCodeGrand, "D7 D8"));
        const int64_t before = int64_t(t.preferences.data.capitalUnits) * 10 + t.preferences.data.capitalTenths;
        t.session.SettleAfterGame(0, reason, 3, 0);
        // An assertion that stops the test, because LastEntry below needs an entry to read.
        ASSERT_EQ(SkatScoreCount(t.session.ScoreRecord()), 1) << reason;
        const int value = t.LastEntry().values[0];
        EXPECT_LT(value, 0) << reason;
        const int64_t after = int64_t(t.preferences.data.capitalUnits) * 10 + t.preferences.data.capitalTenths;
        // The value is negative, so the capital falls by twice the loss: seat 0 declared and pays
        // both others. A second settlement would double the difference.
        EXPECT_EQ(after - before, 2 * value * 10) << reason;
    }
}

}  // namespace
