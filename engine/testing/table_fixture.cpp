/*
 * Puts a Doppelkopf engine into a known state and drives it card by card. The constructor fills in
 * the rules and attaches them, Deal writes the hands straight into the seat records, and Play and
 * PlayTrick then move the game on. They share the acting seat and trick leader with the engine
 * through its block, so Deal has to come first.
 */
#include "engine/testing/table_fixture.h"
#include "engine/testing/self_play_table.h"

#include <cstring>

#include <gtest/gtest.h>

#include "toolbox/alerts.h"
#include "toolbox/string_lists.h"

namespace {
constexpr int kIllegalCardMessage = 31;  // of the table's messages
}

TestTable::TestTable(std::unique_ptr<StrategyCore> engine)
    : engine_(engine ? EnginePtr<StrategyCore>(engine.release()) : MakeEngine<FourPlayerStrategy>()) {
    DokoSettings::SetDefaults(rules);
    engine_->InitEngine();
    for (int seat = 1; seat < kSeatCount; ++seat)
        engine_->SetComputerSeat(seat, true);
    engine_->AttachSettings(&rules);
}

TestTable::~TestTable() = default;

void TestTable::Deal(const std::array<std::string_view, 4>& hands, int trumpSuit, GameKind kind,
                     int leader) {
    StrategyCore& e = *engine_;
    e.ResetForDeal(false);
    EngineBlock& b = e.Block();
    b.trumpSuit = trumpSuit;
    b.gameKind = kind;
    for (int seat = 0; seat < kSeatCount; ++seat) {
        SeatRecord& record = e.Seat(seat);
        const std::vector<uint8_t> cards = ParseCards(hands[size_t(seat)]);
        EXPECT_EQ(int(cards.size()), e.CardsPerHand()) << "hand of seat " << seat;
        // A hand of the wrong length has already failed the test above; the cap keeps an overlong
        // one from writing past the record's places.
        std::copy_n(cards.begin(), std::min<size_t>(cards.size(), kHandPlaces), record.hand);
        e.CountRankMasks(record);
        e.EvaluateHandRecord(record, e.HandCapacity(), trumpSuit, kind);
        // One club queen or two both give 1, so a seat holding the pair is the sole Re seat, as in
        // a silent solo.
        record.party = uint8_t(std::count(cards.begin(), cards.end(), uint8_t(kClubQueen)) > 0);
        record.styleCode = rules.seatStyle[seat];
    }
    for (int seat = 0; seat < kSeatCount; ++seat)
        e.InitSeatGroupOrder(seat);
    b.trickNumber = 1;
    b.trickLeader = int16_t(leader);
    b.actingSeat = int16_t(leader);
}

bool TestTable::Play(int seat, std::string_view card, int reason) {
    StrategyCore& e = *engine_;
    const int code = ParseCard(card);
    // Set before the check and left in place on a refusal, so a refused card leaves the turn with
    // this seat.
    e.Block().actingSeat = int16_t(seat);
    if (!e.CanPlayCard(seat, code)) {
        ShowStopAlert(kTableMessageList, kIllegalCardMessage, "");
        return false;
    }
    const bool played = e.PlayCardIfHeld(seat, code, reason);
    e.Block().actingSeat = int16_t(e.NextSeat(seat));
    return played;
}

// Cards are given in playing order, not by seat: with seat 2 leading, the second card is seat 3's
// and the third seat 0's. A refused card fails the test, but the remaining seats still play.
int TestTable::PlayTrick(std::string_view cards) {
    const std::vector<uint8_t> codes = ParseCards(cards);
    int seat = block().trickLeader;
    for (uint8_t code : codes) {
        EXPECT_TRUE(Play(seat, CardName(code))) << "seat " << seat << " plays " << CardName(code)
                                                << " in trick " << block().trickNumber;
        seat = engine_->NextSeat(seat);
    }
    return CloseTrick();
}

int TestTable::CloseTrick() { return ClosePlainTrick(*engine_); }

std::string TestTable::Hand(int seat) const { return CardNames(engine_->Seat(seat).hand); }

int TestTable::Held(int seat) const {
    return int(std::count_if(std::begin(engine_->Seat(seat).hand), std::end(engine_->Seat(seat).hand),
                             [](uint8_t card) { return card != 0; }));
}

std::vector<uint8_t> EngineSnapshot(const StrategyCore& e) {
    std::vector<uint8_t> bytes(kEngineBlockSize);
    std::memcpy(bytes.data(), &e.Block(), bytes.size());
    // A seat without a history adds nothing, so the length depends on how many seats have one.
    for (int seat = 0; seat < kSeatCount; ++seat)
        if (const HistoryBlock* history = e.History(seat))
            bytes.insert(bytes.end(), reinterpret_cast<const uint8_t*>(history),
                         reinterpret_cast<const uint8_t*>(history) + sizeof(HistoryBlock));
    return bytes;
}
