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

int32_t LongAt(const std::vector<uint8_t>& bytes, size_t offset) {
    return int32_t(uint32_t(bytes[offset]) | (uint32_t(bytes[offset + 1]) << 8) |
                   (uint32_t(bytes[offset + 2]) << 16) | (uint32_t(bytes[offset + 3]) << 24));
}

// The written block holds the game as the engine played it, where the file
// format places it: trick 1 (CQ DQ CQ DJ from seat 0, won by seat 0 with 11
// points), then seat 0 leads the heart ten. The bytes are worked out by hand
// from the cards played (codes: CQ 29, DQ 5, DJ 4, HT 15), little-endian.
TEST(EngineBlock, HoldsThePlayedGameWhereTheFileKeepsIt) {
    TestTable table;
    table.Deal(kSampleDeal);
    table.PlayTrick("CQ DQ CQ DJ");
    ASSERT_TRUE(table.Play(0, "HT"));
    const std::vector<uint8_t> bytes = Written(table.engine());
    ASSERT_EQ(bytes.size(), 2556u);
    using Bytes = std::vector<uint8_t>;
    auto at = [&bytes](size_t offset, size_t n) {
        return Bytes(bytes.begin() + std::ptrdiff_t(offset), bytes.begin() + std::ptrdiff_t(offset + n));
    };
    EXPECT_EQ(at(0, 8), (Bytes{104, 0, 1, 0, 0, 0, 0xFF, 0xFF}));  // format, history on, no game, no limit
    EXPECT_EQ(at(364, 12), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 1, 0, 0, 0}));  // no declarer, diamonds, normal
    EXPECT_EQ(at(376, 2), (Bytes{0, 0}));                           // seat 0 leads trick 2
    EXPECT_EQ(at(398, 8), (Bytes{11, 0, 0, 0, 0, 0, 0, 0}));        // card points
    EXPECT_EQ(at(406, 8), (Bytes{1, 0, 0, 0, 0, 0, 0, 0}));         // tricks won
    EXPECT_EQ(at(414, 8), (Bytes{15, 0, 0, 0, 0, 0, 0, 0}));        // the trick on the table
    EXPECT_EQ(at(480, 2), (Bytes{2, 0}));                           // trick number
    EXPECT_EQ(at(484, 12), (Bytes{29, 0, 5, 0, 29, 0, 4, 0, 0, 0, 0, 0}));  // trick 1, leader, winner
    EXPECT_EQ(at(496, 10), (Bytes{15, 0, 0, 0, 0, 0, 0, 0, 0, 0}));         // trick 2 so far
    // Seat 1's record (318 bytes after seat 0's at 788): its eleven trumps
    // weakest first, D9 DK DK DT DT DA DJ HJ SJ CJ HQ, and its style.
    EXPECT_EQ(at(788 + 318, 12), (Bytes{3, 6, 6, 7, 7, 8, 4, 12, 20, 28, 13, 0}));
    EXPECT_EQ(at(788 + 318 + 42, 2), (Bytes{uint8_t(table.rules.seatStyle[1]), 0}));
    // A history lives in its own block: the file keeps no address of it.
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

// Every field a rule reads as an index, a seat, a card or a count is
// checked: an announcement level beyond the levels, say, would be looked up
// in the table of point targets by it.
TEST(EngineBlock, RefusesADamagedBlockAndKeepsItsState) {
    TestTable table;
    table.Deal(kSampleDeal);
    table.PlayTrick("CQ DQ CQ DJ");
    table.engine().RecordAnnouncement(0, kRe);
    ASSERT_EQ(table.engine().Block().announcementCount, 1);
    const std::vector<uint8_t> good = Written(table.engine());
    struct Damage {
        const char* what;
        void (*spoil)(EngineBlock&);
    } damages[] = {
        {"another format", [](EngineBlock& b) { b.formatNumber = 0; }},
        {"a trick number past the last trick", [](EngineBlock& b) { b.trickNumber = 40; }},
        {"a leader of no seat", [](EngineBlock& b) { b.trickLeader = 9; }},
        {"more announcements than places", [](EngineBlock& b) { b.announcementCount = 13; }},
        {"a card that is none in a hand", [](EngineBlock& b) { b.seats[0].hand[3] = 77; }},
        {"a card that is none in the trick", [](EngineBlock& b) { b.trickCards[0] = 200; }},
        {"more extra points than places", [](EngineBlock& b) { b.extrasCount = 15; }},
        {"an announcement of no level", [](EngineBlock& b) { b.announcements[0].level = 40; }},
        {"an announcement in a trick to come", [](EngineBlock& b) { b.announcements[0].trickNumber = 9; }},
        {"a level waited for that is none", [](EngineBlock& b) { b.pendingLevels[1] = 7; }},
        {"a last level that is none", [](EngineBlock& b) { b.lastAnnouncementLevel[2] = -2; }},
        {"an extra point of no seat",
         [](EngineBlock& b) {
             b.extrasCount = 1;
             b.extras[0] = {4, 1};
         }},
        {"an extra point of no kind",
         [](EngineBlock& b) {
             b.extrasCount = 1;
             b.extras[0] = {0, 3};
         }},
        {"a signalling seat that is none", [](EngineBlock& b) { b.signals.signallingSeat = 4; }},
        {"a silent Kontra seat that is none", [](EngineBlock& b) { b.signals.pendingSilentKontraSeat = -3; }},
        {"a signal card that is none", [](EngineBlock& b) { b.signalRecords[1][kSignalCard] = 40; }},
        {"more cards of a group than places", [](EngineBlock& b) { b.playPositions[2].exactCounts[1] = 13; }},
    };
    TestTable other;
    const std::vector<uint8_t> before = Written(other.engine());
    for (const Damage& damage : damages) {
        EngineBlock block;
        std::memcpy(&block, good.data(), sizeof block);
        damage.spoil(block);
        const auto* bytes = reinterpret_cast<const uint8_t*>(&block);
        EXPECT_FALSE(other.engine().ReadEngineBlock(std::span<const uint8_t>(bytes, sizeof block))) << damage.what;
        EXPECT_EQ(Written(other.engine()), before) << damage.what;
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

// A later level that holds rule libraries of its own.
class HoldsRuleLibraries : public FourPlayerStrategy {
public:
    explicit HoldsRuleLibraries(int& freed) : freed_(freed) {}
    void FreeRuleLibraries() override { ++freed_; }

private:
    int& freed_;
};

TEST(EngineLife, AnEndingEngineFreesTheRuleLibrariesOfItsLastLevel) {
    int freed = 0;
    {
        EnginePtr<StrategyCore> engine(new HoldsRuleLibraries(freed));
        engine->InitEngine();
    }
    EXPECT_EQ(freed, 1);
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
