// The reservation round: the seats' wishes go in, the fixed game comes out.
// Wishes are set by hand on the seat records, as the hand evaluation leaves
// them, so each case shows one rule of the round.

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "doko/score_list.h"
#include "doko/testing/session_table.h"
#include "toolbox/testing/recording_alert_sink.h"

namespace {


struct Table : SessionTable {
    Table() {
        game.SetComputerSeats(true, true, true, true);
        DealHands(kMarriageDeal, 3);  // seat 0 is the first after the dealer
    }
    void Wish(int seat, int trumpSuit, int32_t kind) { player().Seat(seat).gameWish = {trumpSuit, kind}; }
    // The first round of four computer seats, as a table runs it.
    int RunRound() {
        for (int k = 1; k <= 4; ++k)
            game.CheckSeatGameWish((game.Deal().dealer + k) % 4);
        return game.NextReservationStep(0);
    }
};

TEST(Reservations, FourHealthySeatsPlayTheNormalGame) {
    Table t;
    t.RunRound();
    EXPECT_EQ(t.game.State().reservationState, kReservationSettled);
    t.game.ResolveReservations();
    EXPECT_EQ(t.block().gameKind, kNormalGame);
    EXPECT_EQ(t.block().declarer, kNoSeat);
    EXPECT_EQ(t.block().trickNumber, 1);
    // The club queens make the Re party.
    EXPECT_EQ(t.player().Seat(2).party, 1);
    EXPECT_EQ(t.player().Seat(3).party, 0);
}

TEST(Reservations, AMarriageIsPlayedByTheSeatWithBothClubQueens) {
    Table t;
    t.Wish(2, kNoTrumpSuit, kMarriage);
    t.RunRound();
    EXPECT_EQ(t.game.State().reservationState, kReservationSettled);
    EXPECT_EQ(t.block().reservationCodes[2], 8);
    t.game.ResolveReservations();
    EXPECT_EQ(t.block().gameKind, kMarriage);
    EXPECT_EQ(t.block().declarer, 2);
    EXPECT_EQ(t.block().reList[0], 2);
    EXPECT_TRUE(t.player().IsMarriageUnclarified());
}

TEST(Reservations, ASoloWinsOverAMarriageAndTheSeatNearerTheDealersLeftWinsOverAnotherSolo) {
    Table t;
    t.Wish(2, kNoTrumpSuit, kMarriage);
    t.Wish(3, kClubs, kSuitSolo);
    t.Wish(1, kNoTrumpSuit, kQueensSolo);
    t.RunRound();
    // Dealer 3: seat 0 first, then 1, 2, 3; seat 1's solo comes first.
    EXPECT_EQ(t.block().reservationCodes[1], 4);
    t.game.ResolveReservations();
    EXPECT_EQ(t.block().declarer, 1);
    EXPECT_EQ(t.block().gameKind, kQueensSolo);
    EXPECT_EQ(t.game.Deal().solosPlayed[1], 1);
    EXPECT_EQ(t.block().reList[0], 1);
    EXPECT_EQ(t.block().kontraList[0], 0);
    EXPECT_EQ(t.block().kontraList[2], 3);
    EXPECT_EQ(t.player().Seat(1).party, 1);
    EXPECT_EQ(t.player().Seat(2).party, 0);
}

TEST(Reservations, AThrowInEndsTheRoundAndIsScoredWithoutTricks) {
    Table t;
    t.Wish(3, kDiamonds, kThrowInFlag);
    t.RunRound();
    EXPECT_EQ(t.game.State().reservationState, kReservationThrowIn);
    EXPECT_EQ(t.game.Deal().throwInSeat, 3);
    t.game.ResolveReservations();
    EXPECT_EQ(t.block().gameKind, kThrowInFlag);
    t.game.ScoreGame(0, 0);
    EXPECT_EQ(ScoreHead(t.game.ScoreList()).count, 1);
}

TEST(Reservations, APovertyOffersItsTrumpsStrongestFirst) {
    Table t;
    t.rules.cardExchange = 1;
    t.Wish(1, kDiamonds, kCardExchangeFlag);
    t.RunRound();
    EXPECT_EQ(t.game.State().reservationState, kReservationExchange);
    EXPECT_EQ(t.game.Deal().povertySeat, 1);
    // Seat 1's trumps: D9 DK (the diamonds); three places, the strongest first.
    EXPECT_EQ(t.game.Deal().povertyTrumps, 2);
    EXPECT_EQ(t.game.Deal().exchangeCards[0], ParseCard("DK"));
    EXPECT_EQ(t.game.Deal().exchangeCards[1], ParseCard("D9"));
    EXPECT_EQ(t.game.Deal().exchangeCards[2], 0);
}

TEST(Reservations, AnExchangeNobodyTakesUpIsScoredOrForgotten) {
    for (const int16_t forget : {int16_t(0), int16_t(1)}) {
        Table t;
        t.rules.noPickRule = forget;
        t.Wish(1, kDiamonds, kCardExchangeFlag);
        t.RunRound();
        // Nobody accepts.
        for (int s : {0, 2, 3})
            t.game.SetSeatReservation(s, kAnswerHealthy);
        EXPECT_EQ(t.game.NextReservationStep(0), 3);
        EXPECT_EQ(t.game.Deal().povertySeat, forget ? kNoSeat : 1);
        if (forget) {
            t.game.ResolveReservations();
            EXPECT_EQ(t.block().gameKind, kNormalGame);
        }
    }
}

// Nobody took a trick, so the stored outcome (it goes into game files) holds
// no card points, no winners and no lines.
TEST(Reservations, AnExchangeNobodyTakesUpStoresNoCardPoints) {
    Table t;
    t.Wish(1, kDiamonds, kCardExchangeFlag);
    t.RunRound();
    for (int s : {0, 2, 3})
        t.game.SetSeatReservation(s, kAnswerHealthy);
    ASSERT_EQ(t.game.NextReservationStep(0), 3);
    t.game.ScoreGame(0, 0);

    const GameOutcome& outcome = t.game.State().outcome;
    EXPECT_EQ(outcome.cardPoints, 0);
    EXPECT_EQ(outcome.lineCount, 0);
    EXPECT_EQ(outcome.gameValue, 0);
    const GameResult& entry = *LastScoreEntry(t.game.ScoreList());
    EXPECT_EQ(entry.gameKind, kCardExchangeFlag);
    EXPECT_EQ(entry.cardPoints, 0);
    EXPECT_EQ(entry.winners[0], 1);
}

TEST(Reservations, AComputerSeatTakesUpThePovertyAndGivesCardsBack) {
    SessionTable t;
    t.rules.cardExchange = 1;
    t.game.SetComputerSeats(true, true, true, true);
    // Seat 1 holds two trumps; seat 2 nothing but trumps, seat 0 almost none.
    t.DealHands({"SK SK SJ SJ C9 C9 CK CK CT CT CA CA", "D9 DK HA HA H9 H9 HK HK SA SA ST ST",
                 "CQ CQ SQ SQ HQ HQ DQ DQ HT HT CJ CJ", "D9 DK DT DT DA DA DJ DJ HJ HJ S9 S9"},
                3);
    t.player().Seat(1).gameWish = {kDiamonds, kCardExchangeFlag};
    std::vector<int> before(t.game.Deal().hands + kHandPlaces, t.game.Deal().hands + 3 * kHandPlaces);
    for (int s = 0; s < 4; ++s)
        t.game.CheckSeatGameWish(s);
    t.game.NextReservationStep(0);
    ASSERT_EQ(t.game.State().reservationState, kReservationExchange);
    int partner = kNoSeat;
    t.game.FindNextReservingSeat(partner);
    EXPECT_EQ(partner, 2);  // seat 0, asked first, does not want them
    EXPECT_EQ(t.game.NextReservationStep(0), 2);
    int returned = -1;
    t.game.ExchangeCards(returned, partner);
    EXPECT_EQ(partner, 2);
    EXPECT_EQ(returned, 2);  // seat 2 has only trumps to give back
    t.game.ResolveReservations();
    EXPECT_EQ(t.block().gameKind, kNormalGame | kCardExchangeFlag);
    EXPECT_EQ(t.block().reList[0], 1);
    EXPECT_EQ(t.block().reList[1], 2);
    EXPECT_EQ(t.block().kontraList[0], 0);
    EXPECT_EQ(t.block().kontraList[1], 3);
    // Two trumps came back to seat 1: it is not known void in trumps.
    EXPECT_EQ(t.block().holdingMarks[1].marks[kTrumpGroup], 0);
    EXPECT_EQ(t.block().holdingMarks[2].marks[kSpades], 23);
    // The two hands hold the same cards between them as before.
    std::vector<int> after(t.game.Deal().hands + kHandPlaces, t.game.Deal().hands + 3 * kHandPlaces);
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);
    EXPECT_TRUE(t.player().StateIsOk());
}

TEST(Reservations, AHumanPartnerTakesUpThePovertyAndBothPlayRe) {
    Table t;
    t.game.SetComputerSeats(false, true, true, true);
    t.Wish(1, kDiamonds, kCardExchangeFlag);
    for (int s : {1, 2, 3})
        t.game.CheckSeatGameWish(s);
    t.game.SetSeatReservation(0, kAnswerHealthy);
    t.game.NextReservationStep(1);  // the computer rule: seat 1 offers its cards
    ASSERT_EQ(t.game.State().reservationState, kReservationExchange);
    t.game.SetSeatReservation(0, kAnswerAccepted);
    EXPECT_EQ(t.game.NextReservationStep(0), 1);
    EXPECT_EQ(t.game.Deal().exchangePartner, 0);
    // The human gives back two cards for the two trumps.
    const uint8_t back[4] = {uint8_t(ParseCard("SA")), uint8_t(ParseCard("CA")), 0, 0};
    t.game.AnnounceExchange(0, back);
    t.game.ResolveReservations();
    EXPECT_EQ(t.block().gameKind, kNormalGame | kCardExchangeFlag);
    EXPECT_EQ(t.block().reList[0], 1);
    EXPECT_EQ(t.block().reList[1], 0);
    EXPECT_EQ(t.player().Seat(0).party, 1);
    EXPECT_EQ(t.player().Seat(2).party, 0);
    EXPECT_EQ(t.block().holdingMarks[1].marks[kTrumpGroup], 100);
    const uint8_t* human = t.game.Deal().hands;
    EXPECT_EQ(std::count(human, human + kHandPlaces, uint8_t(ParseCard("DK"))), 1);
    EXPECT_EQ(std::count(human, human + kHandPlaces, uint8_t(ParseCard("SA"))), 0);
    const uint8_t* poor = t.game.Deal().hands + kHandPlaces;
    EXPECT_EQ(std::count(poor, poor + kHandPlaces, uint8_t(ParseCard("CA"))), 2);
}

TEST(Reservations, WithRequiredSolosTwoReservationsAskTheHumanTheRequiredSoloQuestion) {
    Table t;
    t.rules.requiredSolo = 1;
    t.game.SetComputerSeats(false, true, true, true);
    t.Wish(2, kNoTrumpSuit, kMarriage);
    for (int s : {1, 2, 3})
        t.game.CheckSeatGameWish(s);
    t.game.SetSeatReservation(0, kAnswerReservation);
    t.game.NextReservationStep(0);
    EXPECT_EQ(t.game.State().reservationState, kReservationRequiredSoloRound);

    // A computer seat that owes and wants its required solo ends the round.
    t.Wish(3, kHearts, kSuitSolo | kRequiredSoloFlag);
    t.game.NextReservationStep(0);
    EXPECT_EQ(t.game.State().reservationState, kReservationSettled);
    t.game.ResolveReservations();
    EXPECT_EQ(t.block().declarer, 3);
    EXPECT_EQ(t.block().gameKind, kSuitSolo | kRequiredSoloFlag);
    EXPECT_EQ(t.block().trickLeader, 3);  // a required solo's declarer leads
}

TEST(Reservations, AHumanOwingARequiredSoloGetsTheFlagUnlessHeChoosesAMarriage) {
    Table t;
    t.rules.requiredSolo = 1;
    t.game.SetComputerSeats(false, true, true, true);
    t.DealHands(kMarriageDeal, 3);
    ASSERT_EQ(t.player().Seat(0).owesRequiredSolo, 1);
    t.game.SetGameRecord(kNoTrumpSuit, kMarriage);
    EXPECT_EQ(t.player().Seat(0).gameWish.kind, kMarriage);
    t.game.SetGameRecord(kHearts, kSuitSolo);
    EXPECT_EQ(t.player().Seat(0).gameWish.kind, kSuitSolo | kRequiredSoloFlag);
}

// ---- The marriage in play ----

TEST(Marriage, APartnerIsFoundInTheFirstThreeTricksOrTheGameTurnsIntoASolo) {
    struct Case {
        std::vector<int> winners;  // of the tricks closed in turn
        GameKind kind;
        int partner;
    };
    const Case cases[] = {
        {{2, 0}, kMarriage, 0},               // seat 0 wins the second trick
        {{2, 2, 2, 1}, kSuitSolo, kNoSeat},   // the fourth trick closes unclarified
        {{2, 2, 2, 2}, kSuitSolo, kNoSeat},   // whoever wins it
    };
    for (const Case& c : cases) {
        Table t;
        t.Wish(2, kNoTrumpSuit, kMarriage);
        t.RunRound();
        t.game.ResolveReservations();
        EngineBlock& b = t.block();
        for (int winner : c.winners) {
            // A trick won by the given seat: its card is the only one.
            std::fill(std::begin(b.trickCards), std::end(b.trickCards), int16_t(0));
            b.trickLeader = int16_t(winner);
            b.trickCards[winner] = kClubQueen;
            for (int s = 0; s < 4; ++s)
                if (s != winner)
                    b.trickCards[s] = 2;  // a plain diamond eight never wins
            bool changed = false;
            t.game.FinishTrick(changed);
        }
        EXPECT_EQ(b.gameKind, c.kind);
        EXPECT_EQ(b.trumpSuit, kDiamonds);  // the marriage's solo too
        if (c.partner != kNoSeat) {
            EXPECT_EQ(b.reList[1], c.partner);
            EXPECT_EQ(b.marriageClarifiedTrick, 2);
            EXPECT_EQ(b.declarer, kNoSeat);
        } else {
            EXPECT_EQ(b.declarer, 2);
            EXPECT_EQ(b.reList[1], kNoSeat);
            EXPECT_EQ(t.game.Deal().solosPlayed[2], 1);
        }
    }
}

// A marriage still searching whose seat is lost is no solo of anybody:
// the fourth trick closes it as it is, the Kontra list kept to its three
// places.
TEST(Marriage, WithoutItsSeatTheFourthTrickMakesNoSoloOfNoSeat) {
    Table t;
    t.Wish(2, kNoTrumpSuit, kMarriage);
    t.RunRound();
    t.game.ResolveReservations();
    EngineBlock& b = t.block();
    b.declarer = kNoSeat;
    b.trickNumber = 4;
    b.trickLeader = 1;
    std::fill(std::begin(b.trickCards), std::end(b.trickCards), int16_t(2));
    b.trickCards[1] = kClubQueen;
    bool changed = false;
    t.game.FinishTrick(changed);
    EXPECT_FALSE(changed);
    EXPECT_EQ(b.gameKind, kMarriage);
    EXPECT_EQ(b.declarer, kNoSeat);
}

TEST(Marriage, IsPlayedWithDiamondsTrumpAndTheHeartTensAboveTheClubQueens) {
    Table t;
    t.rules.allowedSolos = 0;  // seat 2's twelve trumps would rather play a solo
    for (int seat = 0; seat < 4; ++seat)
        t.player().Seat(seat).evaluationWord = 0;  // each seat rates its hand in the round
    t.RunRound();
    t.game.ResolveReservations();
    EngineBlock& b = t.block();
    ASSERT_EQ(b.gameKind, kMarriage);
    ASSERT_EQ(b.declarer, 2);
    EXPECT_EQ(b.trumpSuit, kDiamonds);
    EXPECT_EQ(t.player().Seat(2).groupCounts[kTrumpGroup], 12);

    // Plays the cards from the seat on, each as its seat's own choice.
    auto play = [&t](int seat, std::string_view cards) {
        for (uint8_t card : ParseCards(cards)) {
            EXPECT_EQ(t.game.PlayHumanCard(card, seat, false), 1) << "seat " << seat << " " << CardName(card);
            seat = (seat + 1) % 4;
        }
    };
    auto close = [&t, &b] {
        bool changed = false;
        t.game.FinishTrick(changed);
        t.game.GameEnded(true);
        t.game.Deal().continuePending = 0;
        return int(b.trickLeader);
    };
    // Hearts led by seat 0: seat 2, without a plain heart, takes them with a diamond.
    play(0, "HA HK DT H9");
    EXPECT_EQ(close(), 2);
    EXPECT_EQ(b.cardPoints[2], 25);
    // A club queen led: seat 1 must give one of its two diamonds, and seat 0's
    // heart ten takes the trick, which makes seat 0 the partner.
    play(2, "CQ DQ HT");
    EXPECT_EQ(t.game.PlayHumanCard(ParseCard("SA"), 1, false), 0);
    play(1, "D9");
    EXPECT_EQ(close(), 0);
    EXPECT_EQ(b.cardPoints[0], 16);
    EXPECT_EQ(b.reList[1], 0);
    EXPECT_EQ(b.marriageClarifiedTrick, 2);
}

TEST(Marriage, GivenUpWithoutAPartnerItCountsAsTheMarriageSeatsSolo) {
    Table t;
    t.Wish(2, kNoTrumpSuit, kMarriage);
    t.RunRound();
    t.game.ResolveReservations();
    t.game.EndGameEarly(0);
    EXPECT_EQ(t.block().gameKind, kSuitSolo);
    EXPECT_EQ(t.game.Deal().solosPlayed[2], 1);
    EXPECT_EQ(t.block().cardPoints[2], 240);
}

TEST(Claim, ASeatThatLosesOutrightPlaysAClubsSoloWithNothing) {
    Table t;
    t.RunRound();
    t.game.ResolveReservations();
    t.block().cardPoints[0] = 30;
    t.block().tricksWon[0] = 1;
    t.game.ClaimRemainingTricks(1, true);
    EXPECT_EQ(t.block().gameKind, kSuitSolo);
    EXPECT_EQ(t.block().trumpSuit, kClubs);
    EXPECT_EQ(t.block().declarer, 1);
    EXPECT_EQ(t.block().reList[0], 1);
    EXPECT_EQ(t.block().kontraList[0], 0);
    for (int s = 0; s < 4; ++s)
        EXPECT_EQ(t.block().cardPoints[s], 0);
}

}  // namespace
