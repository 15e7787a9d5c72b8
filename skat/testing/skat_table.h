#pragma once
// A Skat session for the tests, with default preferences: fixed deals,
// a declaration by seat 0 and a game played out.

#include <array>
#include <cstdint>
#include <vector>

#include "records/preferences.h"
#include "records/rules_records.h"
#include "skat/skat_score_list.h"
#include "skat/skat_session.h"
#include "skat/testing/skat_cards_notation.h"

#include <gtest/gtest.h>

// Seat 0 holds the four jacks, the club ace and ten and two more aces: a
// grand with 4; the skat (D7 D8) holds no points.
inline const std::array<uint8_t, 32> kGrandDeal =
    SkatDeal("CJ SJ HJ DJ CA CT C9 HA HT SA", "C8 C7 CK CQ H9 H8 H7 HK S7 S8", "HQ ST SK SQ S9 DA DT DK DQ D9",
             "D7 D8");

// The seat whose card the trick in progress waits for.
inline int SkatSeatToPlay(const SkatSession& session) {
    const SkatAnalysis& a = session.Analysis();
    int seat = a.leader;
    for (uint8_t card : a.trick)
        if (card != 0)
            seat = NextSeatOfThree(seat);
    return seat;
}

// The computer player's choice histories, as a game file keeps them.
inline std::vector<uint8_t> ChoiceHistories(const SkatSession& session) {
    std::vector<uint8_t> bytes;
    for (int seat = 0; seat < kSeatCount; ++seat)
        if (const HistoryBlock* history = session.Player()->History(seat)) {
            const auto* p = reinterpret_cast<const uint8_t*>(history);
            bytes.insert(bytes.end(), p, p + sizeof(HistoryBlock));
        }
    return bytes;
}

// The seat plays: a computer seat its choice, any other its first legal card.
inline void PlaySkatTurn(SkatSession& session, int seat) {
    if (session.IsComputerSeat(seat)) {
        EXPECT_TRUE(session.ComputerSeatAct(seat)) << "seat " << seat;
        return;
    }
    uint8_t legal[10];
    ASSERT_GT(session.LegalCards(seat, legal), 0) << "seat " << seat;
    EXPECT_TRUE(session.PlaySeatCard(legal[0], seat)) << "seat " << seat;
}

struct SkatTable {
    SkatTable() {
        if (gDokoSettings == nullptr)
            NewGameSettings(true);
        preferences.SetDefaults();
        EXPECT_TRUE(session.Init(&preferences, false));
        session.ApplySettings(&preferences);
    }
    // Deals a fixed deal with the dealer given.
    void Deal(const std::array<uint8_t, 32>& deal, int dealer = 2) {
        std::copy(deal.begin(), deal.end(), session.Record().storedDeal);
        session.Record().dealer = int16_t(dealer);
        session.NewGame(true);
    }
    // Seat 0 declares the game at the bid, laying away two cards (the skat
    // when none are named).
    bool HumanDeclares(int code, const char* away = nullptr, int bid = 18) {
        session.SetComputerSeats(false, true, true);
        session.SetCurrentBid(bid);
        session.SetDeclarer(0, IsHandCode(code));
        std::vector<int> cards = away != nullptr ? SkatCards(away) : std::vector<int>{};
        if (cards.size() != 2)
            cards = {session.Record().deck[30], session.Record().deck[31]};
        return session.DeclareGame(code, cards[0], cards[1]);
    }
    int SeatToPlay() const { return SkatSeatToPlay(session); }
    // Plays the game out: the computer seats by their choice, seat 0 its
    // first legal card.
    void PlayOut() {
        for (int guard = 0; guard < 40 && !session.IsGameOver(); ++guard) {
            for (int i = 0; i < 3; ++i)
                PlaySkatTurn(session, SeatToPlay());
            session.EndTrick();
        }
    }
    SkatGameResult LastEntry() const {
        return ReadSkatScoreEntry(session.ScoreRecord(), SkatScoreCount(session.ScoreRecord()) - 1);
    }
    Preferences preferences;
    SkatSession session;
};

