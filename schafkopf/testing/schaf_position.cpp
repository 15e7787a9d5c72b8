/*
 * Builds a Schafkopf position directly in the computer player's engine block and seat records.
 * Deal comes first, because it resets the block and writes the hands; CallAce, Declare or
 * NobodyPlays then starts a game on them. Play and PlayTricks pass cards to PlayNext, which works
 * out the seat itself, while Choose and View question one seat.
 */
#include "schafkopf/testing/schaf_position.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/testing/card_notation.h"

// The player is handed the addresses of rules and doko, so both are filled first; being declared
// before p, they outlive it.
SchafPosition::SchafPosition(int style) : style_(style) {
    DokoSettings::SetDefaults(doko);
    SchafSettings::SetDefaults(rules, false);
    p->AttachSchafRules(&rules);
    p->AttachSettings(&doko);
    for (int seat = 1; seat < 4; ++seat)
        p->SetComputerSeat(seat, true);
}

void SchafPosition::Deal(const std::array<std::string_view, 4>& hands, int leader) {
    p->ResetForDeal(false);
    EngineBlock& b = p->Block();
    b.trumpSuit = kHearts;
    b.gameKind = kCalledGame;
    std::fill(std::begin(b.reList), std::end(b.reList), int16_t(kNoSeat));
    std::fill(std::begin(b.kontraList), std::end(b.kontraList), int16_t(kNoSeat));
    for (int seat = 0; seat < 4; ++seat) {
        SeatRecord& record = p->Seat(seat);
        const std::vector<uint8_t> cards = ParseCards(hands[size_t(seat)]);
        EXPECT_EQ(cards.size(), size_t(kSchafHand)) << "hand of seat " << seat;
        // The size check only reports, so a wrong count gets this far: a short hand leaves zeros
        // behind it, a long one is cut at kSchafHand.
        std::fill(std::begin(record.hand), std::end(record.hand), uint8_t(0));
        std::copy_n(cards.begin(), std::min<size_t>(cards.size(), kSchafHand), record.hand);
        record.styleCode = int16_t(style_);
        p->CountRankMasks(record);
        p->EvaluateHandRecord(record, kSchafHand, kHearts, kCalledGame);
    }
    b.trickLeader = int16_t(leader);
    b.actingSeat = int16_t(leader);
}

void SchafPosition::CallAce(int caller, int suit) {
    EngineBlock& b = p->Block();
    b.gameKind = kCalledGame;
    b.reList[0] = int16_t(caller);
    p->fields.calledSuit = int16_t(suit);
    p->fields.calledRank = 8;
    p->StartCalledGame(kNoSeat, false, false, caller);
}

void SchafPosition::Declare(int seat, GameKind kind, int trumpSuit, int leader) {
    EngineBlock& b = p->Block();
    b.gameKind = kind;
    b.trumpSuit = trumpSuit;
    p->StartCalledGame(seat, true, true, kNoSeat);
    // Written after the start, so that the given leader stands whatever the start put here.
    b.trickLeader = int16_t(leader);
    b.actingSeat = int16_t(leader);
}

void SchafPosition::NobodyPlays() {
    EngineBlock& b = p->Block();
    b.gameKind = kNobodyPlaysFlag | kCalledGame;
    b.trumpSuit = kHearts;
    p->StartCalledGame(kNoSeat, false, false, kNoSeat);
}

int SchafPosition::NextToPlay() {
    int seat = p->Block().trickLeader;
    // Stops at the first empty place: with leader 2 and cards from 2 and 3, at the seat after 3.
    // The limit of four ends the walk on a full trick.
    for (int i = 0; i < 4 && IsCard(p->Block().trickCards[seat]); ++i)
        seat = p->NextSeat(seat);
    return seat;
}

bool SchafPosition::PlayNext(uint8_t card, bool closeFullTrick) {
    EngineBlock& b = p->Block();
    const int seat = NextToPlay();
    b.actingSeat = int16_t(seat);
    if (!p->PlayCardIfHeld(seat, card, kHumanReason)) {
        ADD_FAILURE() << CardName(card) << " by seat " << seat;
        return false;
    }
    // Cards fall in turn from the leader, so a card already lying at the next seat means the trick
    // is full.
    if (closeFullTrick && IsCard(b.trickCards[p->NextSeat(seat)])) {
        bool changed = false;
        p->CloseTrick(changed);
    }
    return true;
}

void SchafPosition::Play(std::string_view cards) {
    for (uint8_t card : ParseCards(cards))
        if (!PlayNext(card, false))
            return;
}

void SchafPosition::PlayTricks(std::string_view cards) {
    for (uint8_t card : ParseCards(cards))
        if (!PlayNext(card, true))
            return;
}

SchafPosition::Choice SchafPosition::Choose(int seat) {
    p->SelectActingSeat(seat);
    p->BeginCardChoice();
    p->PlayComputerCard(seat);
    // Copied out before EndCardChoice, after which the trick place need not hold the chosen card.
    const Choice choice{CardName(p->Block().trickCards[seat]), p->Live().proposedReason};
    p->EndCardChoice(seat);
    return choice;
}

const SeatView& SchafPosition::View(int seat) {
    p->SelectActingSeat(seat);
    p->PrepareSeatView(seat);
    // A reference into the player's live state: a later call for another seat can change it.
    return p->Live().view;
}
