// The engine's life (InitEngine, ResetForDeal) and its saved block.

#include <gtest/gtest.h>

#include <cstring>

#include "engine/testing/table_fixture.h"
#include "toolbox/handles.h"
#include "toolbox/testing/recording_alert_sink.h"

namespace {

std::vector<uint8_t> Written(const EngineBase& e) {
    std::vector<uint8_t> bytes(kEngineBlockSize);
    e.WriteEngineBlock(std::span<uint8_t, kEngineBlockSize>(bytes.data(), bytes.size()));
    return bytes;
}

int16_t WordAt(const std::vector<uint8_t>& bytes, size_t offset) {
    return int16_t(bytes[offset] | (bytes[offset + 1] << 8));
}

int32_t LongAt(const std::vector<uint8_t>& bytes, size_t offset) {
    return int32_t(uint32_t(bytes[offset]) | (uint32_t(bytes[offset + 1]) << 8) |
                   (uint32_t(bytes[offset + 2]) << 16) | (uint32_t(bytes[offset + 3]) << 24));
}

TEST(EngineBlock, HasItsFieldsWhereTheFileKeepsThem) {
    TestTable table;
    table.Deal(kSampleDeal, kHearts, kSuitSolo, 2);
    table.block().declarer = 2;
    const std::vector<uint8_t> bytes = Written(table.engine());
    ASSERT_EQ(bytes.size(), 2556u);
    EXPECT_EQ(WordAt(bytes, 0), 104);        // format number
    EXPECT_EQ(WordAt(bytes, 2), 1);          // history on
    EXPECT_EQ(WordAt(bytes, 6), -1);         // no limit of games
    EXPECT_EQ(LongAt(bytes, 364), 2);        // declarer
    EXPECT_EQ(LongAt(bytes, 368), kHearts);  // trump suit
    EXPECT_EQ(LongAt(bytes, 372), kSuitSolo);
    EXPECT_EQ(WordAt(bytes, 376), 2);        // trick leader
    EXPECT_EQ(WordAt(bytes, 378), -1);       // Re list
    EXPECT_EQ(WordAt(bytes, 480), 1);        // trick number
    // Seat 1's record starts 318 bytes after seat 0's, its hand first.
    EXPECT_EQ(bytes[788 + 318], ParseCard("D9"));
    EXPECT_EQ(bytes[788 + 318 + 42], table.rules.seatStyle[1]);
    for (int seat = 0; seat < kSeatCount; ++seat)
        EXPECT_EQ(LongAt(bytes, size_t(788 + 318 * seat + 314)), 0) << "history slot of seat " << seat;
}

TEST(EngineBlock, RoundTripsByteForByte) {
    TestTable table;
    table.Deal(kSampleDeal);
    table.PlayTrick("CQ DQ CQ DJ");
    table.PlayTrick("HT HQ SQ HQ");
    table.engine().RecordAnnouncement(0, kRe);
    table.Play(0, "HT");
    const std::vector<uint8_t> first = Written(table.engine());

    TestTable other;
    ASSERT_TRUE(other.engine().ReadEngineBlock(first));
    EXPECT_EQ(Written(other.engine()), first);
    EXPECT_TRUE(other.engine().StateIsOk());
    EXPECT_EQ(other.Hand(0), table.Hand(0));
    EXPECT_EQ(other.engine().TrickWinner(3), table.engine().TrickWinner(3));
}

TEST(EngineBlock, RefusesADamagedBlockAndKeepsItsState) {
    TestTable table;
    table.Deal(kSampleDeal);
    table.PlayTrick("CQ DQ CQ DJ");
    const std::vector<uint8_t> good = Written(table.engine());
    struct Damage {
        size_t offset;
        uint8_t value;
    } damages[] = {
        {0, 0},              // format number
        {480, 40},           // trick number
        {376, 9},            // trick leader
        {242, 13},           // announcement count
        {788 + 3, 77},       // a card in a hand
        {414, 200},          // a card in the trick
        {422, 15},           // extras count
    };
    TestTable other;
    const std::vector<uint8_t> before = Written(other.engine());
    for (const Damage& damage : damages) {
        std::vector<uint8_t> bad = good;
        bad[damage.offset] = damage.value;
        EXPECT_FALSE(other.engine().ReadEngineBlock(bad)) << "offset " << damage.offset;
        EXPECT_EQ(Written(other.engine()), before);
    }
    EXPECT_FALSE(other.engine().ReadEngineBlock(std::span<const uint8_t>(good.data(), good.size() - 1)));
    EXPECT_TRUE(other.engine().ReadEngineBlock(good));
}

TEST(EngineBlock, AMarriageSavedWithoutItsTrumpSuitGoesOnWithDiamondsTrump) {
    // A marriage as it was once saved: no trump suit, the hands counted so.
    TestTable table;
    table.Deal(kSampleDeal, kNoTrumpSuit, kMarriage, 0);
    ASSERT_EQ(table.engine().Seat(1).groupCounts[kTrumpGroup], 6);

    TestTable other;
    ASSERT_TRUE(other.engine().ReadEngineBlock(Written(table.engine())));
    EXPECT_EQ(other.block().trumpSuit, kDiamonds);
    EXPECT_TRUE(other.engine().StateIsOk());
    EXPECT_EQ(other.engine().Seat(1).groupCounts[kTrumpGroup], 12);
    // Seat 1, without a plain heart, takes the heart ace with a diamond.
    EXPECT_EQ(other.PlayTrick("HA DT H9 S9"), 1);
}

// Fills the handle table so that the next allocation fails, for a scope.
class HandleTableFull {
public:
    HandleTableFull() {
        while (Handle h = NewHandle(1))
            taken_.push_back(h);
    }
    ~HandleTableFull() {
        for (Handle h : taken_)
            DisposeHandle(h);
    }

private:
    std::vector<Handle> taken_;
};

TEST(History, AMissingBlockKeepsNoHistoryAndWritesNone) {
    std::unique_ptr<TestTable> table;
    {
        HandleTableFull full;
        table = std::make_unique<TestTable>();
    }
    StrategyCore& e = table->engine();
    for (int seat = 0; seat < kSeatCount; ++seat) {
        EXPECT_EQ(e.History(seat), nullptr);
        EXPECT_EQ(e.HistoryBytes(seat), 0);
    }
    // A whole deal plays and resets without one.
    table->Deal(kSampleDeal);
    for (const char* trick : {"CQ DQ CQ DJ", "HT HQ SQ HQ", "HT CJ SQ CJ", "SA D9 S9 S9"})
        table->PlayTrick(trick);
    EXPECT_TRUE(e.StateIsOk());
    e.ResetForDeal(true);
    EXPECT_EQ(e.HistoryBytes(0), 0);
}

TEST(ResetForDeal, StartsANormalGameWhereEverySeatBelievesOnlyInItself) {
    TestTable table;
    table.Deal(kSampleDeal);
    table.PlayTrick("CQ DQ CQ DJ");
    table.engine().SetSauSeat(1);
    StrategyCore& e = table.engine();
    e.ResetForDeal(false);
    const EngineBlock& b = table.block();
    EXPECT_EQ(b.gameKind, kNormalGame);
    EXPECT_EQ(b.trumpSuit, kDiamonds);
    EXPECT_EQ(b.declarer, -1);
    EXPECT_EQ(b.trickNumber, 0);
    EXPECT_EQ(e.SauSeat(), -1);
    for (int seat = 0; seat < kSeatCount; ++seat) {
        EXPECT_EQ(b.trickCards[seat], 0);
        EXPECT_EQ(table.Held(seat), 0);
        for (int other = 0; other < kSeatCount; ++other)
            EXPECT_EQ(e.Seat(seat).partnerBeliefs[other], other == seat ? 100 : 0);
        for (int suit = 0; suit < 4; ++suit)
            EXPECT_EQ(b.playPositions[seat].groupTops[suit], AceOf(suit));
        EXPECT_EQ(b.playPositions[seat].exactCounts[kTrumpGroup], -1);
        EXPECT_EQ(b.timingEstimates[seat][kClubs], -1);
        EXPECT_EQ(e.History(seat)->count, 0);
        EXPECT_EQ(e.Seat(seat).matchedRule, -1);
        EXPECT_EQ(b.signalRecords[seat][0], -1);
        EXPECT_EQ(b.signalRecords[seat][20], -1);
        EXPECT_EQ(b.signalRecords[seat][24], -1);
    }
    EXPECT_EQ(b.reList[0], -1);
    EXPECT_EQ(b.kontraList[2], -1);
    EXPECT_EQ(b.signals.signallingSeat, -1);
    EXPECT_EQ(e.Live().previousTricks[0].cards[0], 0);
    EXPECT_TRUE(e.StateIsOk());
}

TEST(ResetForDeal, KeepsTheFinishedTricksWhenAskedTo) {
    TestTable table;
    table.Deal(kSampleDeal);
    table.PlayTrick("CQ DQ CQ DJ");
    table.engine().ResetForDeal(true);
    const TrickRecord& kept = table.engine().Live().previousTricks[0];
    EXPECT_EQ(kept.cards[0], kClubQueen);
    EXPECT_EQ(kept.cards[1], ParseCard("DQ"));
    EXPECT_EQ(kept.winner, 0);
    EXPECT_EQ(table.block().tricks[0].cards[0], 0);
}

TEST(EngineState, ASnapshotPutsEverythingBackButTheHistoryHandles) {
    TestTable table;
    table.Deal(kSampleDeal);
    StrategyCore& e = table.engine();
    EngineState saved;
    e.CopyState(saved);
    const void* history = e.Live().historyBlocks[0];
    table.PlayTrick("CQ DQ CQ DJ");
    e.Live().historyBlocks[0] = nullptr;  // as if it had been lost meanwhile
    e.RestoreState(saved);
    EXPECT_EQ(table.Held(0), 12);
    EXPECT_EQ(table.block().trickNumber, 1);
    EXPECT_EQ(e.Live().historyBlocks[0], nullptr);
    e.Live().historyBlocks[0] = const_cast<void*>(history);
}

}  // namespace
