// What the shared engine judges at a Skat table: the three-seat answers of
// its trick judgement and seat knowledge, on positions played up by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "skat/skat_player.h"
#include "skat/testing/skat_cards_notation.h"

namespace {

struct Game {
    int trumpSuit;
    GameKind kind;
};
constexpr Game kClubsGame{kClubs, kSkatSuitGame};
constexpr Game kClubsHandGame{kClubs, kSkatSuitGame | kSkatHand};
constexpr Game kGrand{kNoTrumpSuit, kSkatGrand};
constexpr Game kNull{kNoTrumpSuit, kSkatNull};
constexpr Game kRamsch{kNoTrumpSuit, kSkatRamsch};

int EngineCard(std::string_view name) { return SessionToEngineCard(SkatCard(name)); }

class SkatJudgement : public ::testing::Test {
protected:
    // Deals the hands (session notation, seat 0 first) and starts the game;
    // the trick number follows from the leader's hand. The cards gone went
    // into earlier tricks, seat 0, 1, 2 in turn, each taken by seat 0.
    void Start(Game game, int declarer, const std::array<const char*, 3>& hands, int leader, int style = 22,
               int bid = 18, const char* gone = "") {
        player_ = MakeEngine<SkatPlayer>();
        player_->AttachSkatRules(nullptr);
        player_->ResetForDeal(false);
        EngineBlock& b = player_->Block();
        for (int seat = 0; seat < 3; ++seat) {
            SeatRecord& record = player_->Seat(seat);
            std::fill(std::begin(record.hand), std::end(record.hand), uint8_t(0));
            int place = 0;
            for (int card : SkatCards(hands[size_t(seat)]))
                record.hand[place++] = uint8_t(SessionToEngineCard(card));
            record.styleCode = int16_t(style);
        }
        b.trickNumber = int16_t(11 - int(SkatCards(hands[size_t(leader)]).size()));
        b.trickLeader = int16_t(leader);
        player_->fields.gameBid = int16_t(bid);
        player_->StartSkatGame(game.trumpSuit, game.kind, declarer, kNoCard, kNoCard);
        int k = 0;
        for (int card : SkatCards(gone)) {
            const int engine = SessionToEngineCard(card), seat = k % 3;
            TrickRecord& trick = b.tricks[k++ / 3];
            trick.cards[seat] = int16_t(engine);
            trick.leader = trick.winner = 0;
            ++b.playedByGroup[seat][player_->CardGroup(engine)];
            int16_t& mask = b.seenMasks[RankCodeOf(engine)];
            mask = int16_t(mask | (1 << (2 * SuitOf(engine))));
        }
    }

    // Plays the cards from the running trick's next seat on; a trick of three
    // is closed and its winner leads the next.
    void Play(const char* cards) {
        EngineBlock& b = player_->Block();
        for (int card : SkatCards(cards)) {
            int seat = b.trickLeader;
            while (b.trickCards[seat] != 0)
                seat = player_->NextSeat(seat);
            const uint8_t* hand = player_->Seat(seat).hand;
            const int index = int(std::find(hand, hand + kHandPlaces, SessionToEngineCard(card)) - hand);
            player_->SelectActingSeat(seat);
            ASSERT_TRUE(player_->PlayCard(seat, index, 1)) << "seat " << seat << " card " << card;
            if (b.trickCards[player_->NextSeat(seat)] != 0) {
                bool changed = false;
                player_->CloseTrick(changed);
                std::fill(std::begin(b.trickCards), std::end(b.trickCards), int16_t(0));
            }
        }
    }

    // The seat's view of the trick as a decision of it begins.
    const SeatView& View(int seat) {
        player_->SelectActingSeat(seat);
        player_->PrepareSeatView(seat);
        return player_->Live().view;
    }

    EnginePtr<SkatPlayer> player_;
};

// Declarer at seat 0 in a clubs game; the defenders hold what is left but
// the diamond king and the heart king.
constexpr std::array<const char*, 3> kClubsDeal = {
    "CJ SJ CA CT CK S7 HA HT DA DT",
    "HJ DJ C9 S8 S9 SQ H7 H8 D7 D8",
    "CQ C8 C7 ST SK SA H9 HQ D9 DQ",
};

TEST_F(SkatJudgement, TheMiddleSeatIsJudgedWithItsPartnerBehindItAsTheThirdOfFour) {
    // The declarer leads a low spade: the middle defender, two spades above
    // it with its partner behind, leaves the trick to the partner and cannot
    // take it itself.
    Start(kClubsGame, 0, kClubsDeal, 0);
    Play("S7");
    const SeatView& middle = View(1);
    EXPECT_TRUE(middle.partnerExpectedToWin);
    EXPECT_FALSE(middle.canTakeTrick);
    // The last seat has nobody behind it.
    Play("S8");
    const SeatView& last = View(2);
    EXPECT_FALSE(last.partnerExpectedToWin);
    EXPECT_FALSE(last.canTakeTrick);
}

TEST_F(SkatJudgement, TheMiddleDefenderCountsOnTheDeclarerBehindItToRuffWhileItHasShownFewTrumps) {
    // Seat 0 leads a spade for its partner in the middle; the declarer
    // behind shows no spade and is believed to have few trumps left (80):
    // a suit game still gives it one while it has shown fewer than four.
    Start(kClubsGame, 2, kClubsDeal, 0);
    Play("S7");
    player_->SetHoldingMark(2, 100, kSpades);
    player_->SetHoldingMark(2, 80, kTrumpGroup);
    EXPECT_TRUE(View(1).canTakeTrick);
}

TEST_F(SkatJudgement, TheMiddleDefenderCountsOnItsPartnerTakingATrumpLeadByTheJacksAndTheBid) {
    // The declarer leads a trump into the middle defender, which holds the
    // club ace; its partner behind follows.
    constexpr std::array<const char*, 3> deal = {
        "HJ DJ CK CQ C7 SA SK HA HK DA",
        "SJ CA CT C9 C8 S7 S8 H7 H8 D7",
        "CJ ST SQ S9 HT HQ H9 DT DK DQ",
    };
    const struct {
        const char* why;
        const char* lead;
        int bid;
        bool partnerWins;
    } cases[] = {
        {"the spade jack held, the club jack unseen, a bid of three: the partner takes it", "C7", 36, true},
        {"the same with a bid of two: five trumps of its own, it takes the trick itself", "C7", 24, false},
        {"one trump out above the lead, early: not the partner's", "HJ", 36, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Start(kClubsGame, 0, deal, 0, 22, c.bid);
        Play(c.lead);
        EXPECT_EQ(View(1).partnerExpectedToWin, c.partnerWins);
    }
}

TEST_F(SkatJudgement, APartnerHalfBelievedOutOfTrumpsStillFollowsWhileNineAreOut) {
    // The middle defender holds one trump: nine are out for ten cards a
    // hand, so the partner behind follows the declarer's seven of clubs.
    Start(kClubsGame, 0, {"C7 CJ SJ HJ DJ CA CT SA HA DA", "C8 S7 S8 S9 ST H7 H8 H9 D7 D8",
                          "C9 CQ CK SK SQ HK HQ HT DK DQ"},
          0);
    Play("C7");
    player_->SetHoldingMark(2, 30, kTrumpGroup);
    EXPECT_TRUE(View(1).partnerExpectedToWin);
}

TEST_F(SkatJudgement, ACheapTrumpLeadIsThePartnersByTheJacksItShowedAndTheCardsLeft) {
    const struct {
        const char* why;
        std::array<const char*, 3> deal;
        const char* play;
        int bid;
        const char* gone;
        bool partnerWins;
    } cases[] = {
        // The partner trumped the declarer's heart ace with the spade jack.
        {"the partner showed the spade jack, a bid of three",
         {"HJ C7 CK HA HK H9 HQ SA ST DA", "DJ C8 C9 CQ H7 H8 S7 S8 D7 D8", "CJ SJ CA CT S9 SQ SK D9 DT DQ"},
         "HA H7 SJ S9 SA S7 HJ",
         36,
         "",
         true},
        {"the same with a bid of two",
         {"HJ C7 CK HA HK H9 HQ SA ST DA", "DJ C8 C9 CQ H7 H8 S7 S8 D7 D8", "CJ SJ CA CT S9 SQ SK D9 DT DQ"},
         "HA H7 SJ S9 SA S7 HJ",
         24,
         "",
         false},
        // The declarer took the defender's club ten with the diamond jack.
        {"the declarer's diamond jack took the defender's ten before",
         {"DJ C7 C8 CK SA ST HA HT DA DT", "CT C9 S7 S8 S9 H7 H8 H9 D7 D8", "CJ SJ HJ CA CQ SK SQ HK HQ DK"},
         "DJ CT CQ C7",
         36,
         "",
         false},
        // Three cards left: one trump above the lead, two out.
        {"three cards left, one trump above and two out",
         {"SJ SA HA", "C7 S7 H7", "CJ C8 S8"},
         "SJ",
         18,
         "HJ DJ CA CT CK CQ C9 SK SQ ST S9 HK HQ HT H9 DK DQ DT D9 D8 D7",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Start(kClubsGame, 0, c.deal, 0, 22, c.bid, c.gone);
        Play(c.play);
        EXPECT_EQ(View(1).partnerExpectedToWin, c.partnerWins);
    }
}

TEST_F(SkatJudgement, AGrandSideSuitIsThePartnersOnlyWhileItMayStillHoldAJack) {
    // The declarer leads a spade. The middle defender holds two jacks, so
    // that no more than two are out: the partner behind, void in spades or
    // holding the last one when none is left, is not counted on to trump.
    const struct {
        const char* why;
        std::array<const char*, 3> deal;
        const char* lead;
        bool partnerVoid;
    } cases[] = {
        {"no spade left out", {"SA HA HT HK DA DT DK CJ HJ C7", "ST SK SQ S9 S8 S7 SJ DJ H7 D7",
                               "H8 H9 HQ D8 D9 DQ CA CT CK CQ"},
         "SA", false},
        {"the partner void in spades", {"S7 HA HT HK DA DT DK CJ HJ C7", "ST SK SQ S9 S8 C8 SJ DJ H7 D7",
                                        "H8 H9 HQ D8 D9 DQ CA CT CK CQ"},
         "S7", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Start(kGrand, 0, c.deal, 0);
        Play(c.lead);
        if (c.partnerVoid)
            player_->SetHoldingMark(2, 100, kSpades);
        EXPECT_FALSE(View(1).partnerExpectedToWin);
    }
}

TEST_F(SkatJudgement, LateInTheGameAPartnerFollowingTheDeclarersCardWinsItOnlyInTheLastTwoTricks) {
    // Trick 7: the declarer, out of trumps, leads a spade into the middle
    // defender; the partner behind still follows spades.
    Start(kClubsGame, 0, {"S7 HA DA D8", "S8 H7 D7 C8", "SA H8 C7 CJ"}, 0);
    Play("S7");
    player_->SetHoldingMark(0, 100, kTrumpGroup);
    EXPECT_FALSE(View(1).partnerExpectedToWin);
}

TEST_F(SkatJudgement, OnlyTheSeatBeforeTheSoloistKnowsWhereItsPartnerSits) {
    Start(kClubsGame, 0, kClubsDeal, 0);
    const struct {
        int seat;
        bool known;
    } cases[] = {{0, false}, {1, false}, {2, true}};
    for (const auto& c : cases) {
        player_->SelectActingSeat(c.seat);
        EXPECT_EQ(player_->IsPartnerKnown(), c.known) << "seat " << c.seat;
    }
}

TEST_F(SkatJudgement, TheSeatsBehindAreCountedAgainstTheCardsOutByTheGame) {
    // A defender leads a side suit of which two cards are out, the declarer
    // behind it holding at most one of them.
    const struct {
        const char* why;
        Game game;
        std::array<const char*, 3> deal;
        const char* lead;
        int partnerMark;  // for the led suit
        bool hold;
    } cases[] = {
        // Grand: the partner holds no heart, so the declarer's one heart and the skat's.
        {"a grand, the partner void", kGrand,
         {"CJ SJ HJ DJ CA CT SA ST DA H7", "HA HT HK HQ H9 S9 S8 S7 DT D9", "CK CQ C9 C8 C7 SK SQ DK DQ D7"},
         "HA", 100, true},
        // Suit game: the defender with no trump left against the trumps out.
        {"a suit game, the leader without trumps", kClubsGame,
         {"CJ SJ HJ DJ CA CT SA ST DA H7", "HA HT HK HQ H9 S9 S8 S7 DT D9", "CK CQ C9 C8 C7 SK SQ DK DQ D7"},
         "HA", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Start(c.game, 0, c.deal, 1);
        player_->SetHoldingMark(2, c.partnerMark, kHearts);
        player_->SelectActingSeat(1);
        player_->PrepareSeatView(1);
        EXPECT_EQ(player_->SeatsBehindHoldGroup(kHearts), c.hold);
    }
}

TEST_F(SkatJudgement, ARichDiscardByADefenderTellsItHasNoTrumpLeft) {
    // The declarer's king of hearts, a low heart and a discard of ten: 14
    // points. A defender has no trump left to take it; the declarer of a
    // suit game may keep its trumps, that of a grand not.
    const struct {
        const char* why;
        Game game;
        int declarer;
        std::array<const char*, 3> deal;
        int trumpMark;
    } cases[] = {
        {"a defender in a suit game", kClubsGame, 0,
         {"HK CJ SJ CA CT SA ST DA D9 D8", "H7 HA HT HQ H9 S9 S8 S7 DK DQ", "DT CK CQ C9 C8 C7 SK SQ D7 HJ"}, 66},
        {"the declarer in a suit game", kClubsGame, 2,
         {"HK CJ SJ CA CT SA ST DA D9 D8", "H7 HA HT HQ H9 S9 S8 S7 DK DQ", "DT CK CQ C9 C8 C7 SK SQ D7 HJ"}, 0},
        {"the declarer of a grand", kGrand, 2,
         {"HK CJ SJ CA CT SA ST DA D9 D8", "H7 HA HT HQ H9 S9 S8 S7 DK DQ", "DT CK CQ C9 C8 C7 SK SQ D7 HJ"}, 66},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Start(c.game, c.declarer, c.deal, 0);
        Play("HK H7 DT");
        EXPECT_EQ(player_->HoldingMark(2, kHearts), 100);
        EXPECT_EQ(player_->HoldingMark(2, kTrumpGroup), c.trumpMark);
    }
}

TEST_F(SkatJudgement, ATrumpNothingOutBeatsOnTheDeclarersLowTrumpMarksTheSeatShortOfTrumps) {
    // The declarer leads the club seven; the middle defender spends the club
    // jack with seven trumps out above the seven.
    Start(kClubsGame, 0, {"C7 SJ CA CT SA ST HA HT DA DT", "CJ C8 S7 S8 S9 SQ H7 H8 D7 D8",
                          "HJ DJ CK CQ C9 SK H9 HQ D9 DQ"},
          0);
    Play("C7 CJ");
    EXPECT_EQ(player_->HoldingMark(1, kTrumpGroup), 80);
}

TEST_F(SkatJudgement, TheClubJackHeadsTheTrumpsAnotherSeatMayHoldInASuitGameAndAGrand) {
    const struct {
        Game game;
        int top;
    } cases[] = {
        {kClubsGame, EngineCard("CJ")}, {kGrand, EngineCard("CJ")}, {kNull, 0}, {kRamsch, 0},
    };
    for (const auto& c : cases) {
        Start(c.game, c.game.kind == kSkatRamsch ? -1 : 0, kClubsDeal, 0);
        player_->SelectActingSeat(1);
        EXPECT_EQ(player_->HighestPossibleCard(2, kTrumpGroup), c.top) << "kind " << c.game.kind;
    }
}

TEST_F(SkatJudgement, ThePartnersExtraTrumpsCountFromItsTenthPlace) {
    // Trick 6: the partner played its club jack from the eighth of its ten
    // places; the two places above are still unplayed.
    Start(kClubsGame, 0, {"SA ST HA HT D7", "C9 C8 S7 S8 S9", "C7 SK SQ H9 HQ"}, 0);
    EngineBlock& b = player_->Block();
    uint8_t* places = b.playPositions[2].playedPositions;
    places[7] = uint8_t(EngineCard("CJ"));
    b.seenMasks[RankCodeOf(EngineCard("CJ"))] |= int16_t(1 << (2 * kClubs));
    player_->SelectActingSeat(1);
    player_->PrepareSeatView(1);
    int standing = 0, extra = 0;
    player_->EstimateTrumpBalance(1, 2, standing, extra);
    EXPECT_EQ(extra, 2);
}

TEST_F(SkatJudgement, TheTrumpSuitsAceOrTenCountsInAHandGameToo) {
    for (const Game game : {kClubsGame, kClubsHandGame}) {
        Start(game, 0, kClubsDeal, 0);
        player_->SelectActingSeat(0);
        EXPECT_TRUE(player_->HoldsTrumpSuitAceOrTen()) << "kind " << game.kind;
    }
}

}  // namespace
