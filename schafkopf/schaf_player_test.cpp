// The Schafkopf computer player's decisions: the hand ratings at their
// thresholds, the game it chooses, and the cards it plays in positions worked
// out by hand from its rules.

#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "engine/testing/card_notation.h"
#include "schafkopf/schaf_player.h"
#include "schafkopf/testing/schaf_position.h"

namespace {

SeatRecord HandRecord(SchafPosition& t, std::string_view cards, int style = 2) {
    t.Deal({cards, "D7 D8 D9 DK DT DA S7 S8", "S9 SK ST SA C7 C8 C9 CK", "CT CA H7 H8 H9 HK HT HA"}, 1);
    SeatRecord record = t.p->Seat(0);
    record.styleCode = int16_t(style);
    return record;
}

// ---- Hand ratings ----

// The base ratings, without the side cards: a seat forced to play takes them as they are.
struct BaseRating {
    const char* hand;
    int rating;
};

void ExpectBaseRatings(std::span<const BaseRating> cases, GameKind kind) {
    for (const BaseRating& c : cases) {
        SchafPosition t;
        SeatRecord record = HandRecord(t, c.hand);
        const GameWish game{kHearts, kind};
        const int rating = kind == kSuitSolo ? t.p->RateSuitSolo(record, game, true, 0)
                                             : t.p->RatePureSuitSolo(record, game, true, 0);
        EXPECT_EQ(rating, c.rating) << c.hand;
    }
}

TEST(SchafRating, SuitSolosRateByTheirTrumpsAndQueens) {
    const BaseRating cases[] = {
        {"CQ SQ HQ DQ H7 S7 C7 D7", 24},  // five trumps: only with the four queens
        {"CQ SQ HQ DQ H7 H8 C7 D7", 8},   // six with the four queens
        {"CQ SQ HQ CJ H7 H8 C7 D7", 16},  // six, queens of clubs, spades and hearts
        {"CQ SQ DQ CJ H7 H8 C7 D7", 24},  // six, club and spade queens
        {"CQ HQ DQ CJ H7 H8 C7 D7", 32},  // six, any other three queens
        {"CQ SQ CJ H7 H8 H9 C7 D7", 32},  // six, the two top queens and a jack
        {"CQ SQ HQ CJ SJ H7 H8 D7", 16},  // seven, the three top queens
        {"CQ SQ DQ CJ SJ H7 H8 D7", 24},  // seven, three other queens
        {"CQ SQ HQ DQ CJ H7 H8 H9", 8},   // eight with the four queens
        {"CQ SQ DQ CJ SJ H7 H8 H9", 16},  // eight, three queens not the top three
        {"CQ SQ CJ SJ HJ DJ H7 H8", 32},  // eight with two queens
    };
    ExpectBaseRatings(cases, kSuitSolo);
}

TEST(SchafRating, PureSuitSolosRateByLengthAceAndTen) {
    const BaseRating cases[] = {
        {"HA HT H7 H8 C7 C8 D7 D8", 16}, {"HA H9 H7 H8 C7 C8 D7 D8", 32}, {"HA HK H7 H8 H9 C8 D7 D8", 24},
        {"HT HK H7 H8 H9 C8 D7 D8", 24}, {"HT HK H7 H8 H9 HQ D7 D8", 24}, {"HA HK H7 H8 H9 HQ HJ D8", 16},
        {"HA HK H7 H8 H9 HQ HJ HT", 8},
    };
    ExpectBaseRatings(cases, kPureSuitSolo);
}

TEST(SchafRating, TheBegCountsTheRiskOfEachSuitByTheStyle) {
    const struct {
        const char* hand;
        int style;
        int rating;
    } cases[] = {
        {"D7 D8 H7 H9 S7 S8 C7 C9", 2, 8},    // every suit headed by the seven
        {"DA H7 H8 H9 S7 S8 C7 C8", 2, 0},    // a lone ace takes a trick
        {"DT H7 H8 H9 S7 S8 C7 C8", 2, 24},   // a lone ten: class 5
        {"D8 H7 H9 HK S7 S8 C7 C8", 2, 8},    // a lone eight counts only for the careful
        {"D8 H7 H9 HK S7 S8 C7 C8", 3, 16},
        {"D7 H7 H9 HT S7 S8 C7 C8", 2, 16},   // seven, nine, ten: class 6
        {"D8 D9 H7 H9 S7 S8 C7 C8", 3, 32},   // eight and nine: class 11, two risks
        {"D8 D9 H7 H9 S7 S8 C7 C8", 2, 8},
    };
    for (const auto& c : cases) {
        SchafPosition t;
        SeatRecord record = HandRecord(t, c.hand, c.style);
        EXPECT_EQ(t.p->RateBeg(record, 0), c.rating) << c.hand << " style " << c.style;
    }
}

TEST(SchafRating, TheCalledGameNeedsFourTrumpsAndAnAceToCall) {
    const struct {
        const char* hand;
        bool plays;
    } cases[] = {
        {"CQ SQ H7 C7 C8 S7 D7 D8", false},  // three trumps
        {"CQ SQ H7 H8 C7 C8 S7 D7", true},   // four, two queens
        {"CQ SQ H7 H8 CA SA DA D7", false},  // no suit to call: the only one held holds its ace
    };
    for (const auto& c : cases) {
        SchafPosition t;
        SeatRecord record = HandRecord(t, c.hand);
        SchafCallRecord called{};
        GameWish game{};
        EXPECT_EQ(t.p->DecideCalledGame(record, called, game, 0), c.plays) << c.hand;
    }
}

TEST(SchafGameChoice, EveryQueenAndJackInOneHandIsSie) {
    SchafPosition t;
    SeatRecord record = HandRecord(t, "CQ SQ HQ DQ CJ SJ HJ DJ");
    t.rules.allowedGames = 0;
    t.p->EvaluateHandForAllKinds(0, record, false);
    EXPECT_EQ(KindOf(record.gameWish.kind), kSie);
}

// Suit solos rated alike go to the lowest suit whose ace the hand lacks.
TEST(SchafGameChoice, ASuitSoloTieGoesToTheSuitWhoseAceIsNotHeld) {
    const struct {
        const char* hand;
        int suit;
    } cases[] = {
        {"CQ SQ HQ DQ CJ SJ HA ST", kDiamonds},
        {"CQ SQ HQ DQ CJ SJ DA ST", kHearts},
        {"CQ SQ HQ DQ CJ SJ DA HA", kSpades},
    };
    for (const auto& c : cases) {
        SchafPosition t;
        SeatRecord record = HandRecord(t, c.hand);
        t.p->EvaluateHandForAllKinds(0, record, true);
        EXPECT_EQ(KindOf(record.gameWish.kind), kSuitSolo) << c.hand;
        EXPECT_EQ(record.gameWish.trumpSuit, c.suit) << c.hand;
    }
}

// ---- The Schafkopf play rules ----

// The caller that cannot follow keeps its only card of the called suit: the
// first card of another plain suit goes, the cheapest rank unless the chosen
// card was rich.
TEST(SchafPlayRules, TheCallersOnlyCardOfTheCalledSuitIsReplacedByAnotherPlainSuit) {
    const struct {
        const char* chosen;
        const char* replacement;
    } cases[] = {{"S7", "C7"}, {"ST", "D8"}};
    for (const auto& c : cases) {
        SchafPosition t;
        t.rules.ruleVariant = kSchafPartnerCards;
        t.Deal({"HA H7 H8 H9 HK HT CQ SQ", std::string(c.chosen) + " D8 DK D9 DA C7 C9 CA", "S9 SK SA C8 CK CT D7 DT",
                "CJ SJ HJ DJ HQ DQ S8 " + std::string(c.chosen[1] == '7' ? "ST" : "S7")});
        t.CallAce(1, kSpades);
        t.Play("HA");
        t.p->Block().actingSeat = 1;
        t.p->PrepareSeatView(1);
        int index = 0;
        const int card = t.p->OverrideChosenCard(1, ParseCard(c.chosen), index, ParseCard("HA"));
        EXPECT_EQ(CardName(card), c.replacement) << c.chosen;
        EXPECT_EQ(CardName(t.p->Seat(1).hand[index]), c.replacement) << c.chosen;
    }
}

// A trump that would lose is replaced by the next one up when only played
// cards lie between them, the higher one wins, and it costs at most a point more.
TEST(SchafPlayRules, ALosingTrumpGivesWayToAnEquivalentWinner) {
    const struct {
        const char* hand1;
        const char* chosen;
        const char* answer;
    } cases[] = {
        {"H7 H9 D7 D8 D9 DK DT DA", "H7", "H9"},  // the H8 between them is in the trick
        {"H7 HT D7 D8 D9 DK DT DA", "H7", "--"},  // the H9 and HK are still out
    };
    for (const auto& c : cases) {
        SchafPosition t;
        t.Deal({"CQ SQ HQ DQ CJ SJ HJ H8", c.hand1, "DJ HK S7 S8 S9 SK ST SA",
                "HA C7 C8 C9 CK CT CA " + std::string(c.hand1[4] == '9' ? "HT" : "H9")});
        t.Declare(0, kSuitSolo, kHearts, 0);
        t.Play("H8");
        t.p->Block().actingSeat = 1;
        t.p->PrepareSeatView(1);
        const int answer = t.p->SwapEquivalentCard(1, ParseCard(c.chosen), ParseCard("H8"));
        EXPECT_EQ(answer == -1 ? std::string("--") : CardName(answer), c.answer) << c.hand1;
    }
}

TEST(SchafPlayRules, TheCalledAceIsNotThrownOffBeforeItsSuitWasLed) {
    SchafPosition t;
    t.Deal({"CQ SQ HQ DQ H7 H8 C7 C8", "CJ SJ HJ DJ HA HT C9 CK", "SA S7 S8 H9 HK D7 D8 D9", "S9 SK ST CT CA DT DK DA"});
    t.CallAce(0, kSpades);
    t.Play("C7 C9");
    t.p->Block().actingSeat = 2;
    t.p->PrepareSeatView(2);
    // Its only card worth throwing is the ace, which must wait for its suit.
    t.p->BeginCardChoice();
    EXPECT_FALSE(t.p->DiscardByProbability(2)) << CardName(t.p->Block().trickCards[2]);
    t.p->EndCardChoice(2);
}

TEST(SchafPlayRules, ATrickLedByTheCallerInTheCalledSuitCountsTheCalledAce) {
    SchafPosition t;
    t.Deal({"CQ SQ HQ DQ H7 H8 S7 D8", "CJ SJ HJ DJ HA HT D9 DK", "SA S8 CT CK C9 C8 C7 DT", "D7 CA S9 SK ST DA H9 HK"});
    t.CallAce(0, kSpades);
    t.Play("S7");
    EXPECT_EQ(t.p->CalledAceBonus(1), 10);  // seat 2, behind seat 1, still holds the ace
    t.Play("D9 SA");
    EXPECT_EQ(t.p->CalledAceBonus(3), 0);
}

// While the called ace hides the parties, a seat that throws a ten on a
// trick it cannot follow tells the seats something: the trick's winner
// takes it for a partner's gift, the others for an opponent's.
TEST(SchafPartyKnowledge, ARichDiscardMovesTheSeatsBeliefs) {
    SchafPosition t;
    t.Deal({"CQ HQ CJ HA HT D7 S7 C7", "DQ SJ HK H9 DA DT SA C8", "SQ HJ H8 DK D9 S9 D8 CA",
            "DJ H7 ST SK S8 CT CK C9"});
    t.CallAce(1, kClubs);
    t.Play("D7 DA D9");
    const int winnerBefore = t.p->PartnerBelief(1, 3);
    const int otherBefore = t.p->PartnerBelief(0, 3);
    t.Play("ST");  // seat 3 has no diamond
    EXPECT_GT(t.p->PartnerBelief(1, 3), winnerBefore);
    EXPECT_LT(t.p->PartnerBelief(0, 3), otherBefore);
}

// A hand good for a called game wishes one in every variant without the
// partner cards' calling round: the direct game's suggestion reads it.
TEST(SchafGameChoice, AGoodHandWishesACalledGameInTheDirectGameToo) {
    for (const int variant : {kSchafCalledAce, kSchafDirectGame}) {
        SCOPED_TRACE(variant);
        SchafPosition t;
        t.rules.ruleVariant = int16_t(variant);
        t.rules.allowedGames = 0;
        SeatRecord record = HandRecord(t, "CQ SQ HA HT H9 D7 S8 C8");
        t.p->EvaluateHandForAllKinds(0, record, false);
        EXPECT_EQ(KindOf(record.gameWish.kind), kCalledGame);
    }
}

// The soloist that plays last in the trick sees it whole, as the one that leads.
TEST(SchafSolo, TheSoloistPlayingFourthCountsAsLeading) {
    SchafPosition t;
    t.Deal({"CQ SQ HQ DQ H7 H8 S7 D8", "CJ SJ HJ DJ HA HT D9 DK", "SA S8 CT CK C9 C8 C7 DT", "D7 CA S9 SK ST DA H9 HK"});
    t.Declare(3, kSuitSolo, kHearts, 0);
    EXPECT_TRUE(t.p->SeatLeadsAsSoloist(3)) << "seat 3 plays fourth";
    EXPECT_TRUE(t.p->SeatLeadsAsSoloist(0)) << "seat 0 leads";
    EXPECT_FALSE(t.p->SeatLeadsAsSoloist(2));
}

// ---- Card play, by game ----

TEST(SchafCalledGame, TheHolderOfTheCalledAceAnswersItsSuitWithTheAce) {
    for (const bool freeSuit : {false, true}) {
        SchafPosition t;
        t.rules.freeCalledSuit = freeSuit;
        t.Deal({"CQ SQ HQ DQ H7 H8 C7 D8", "S7 SJ HJ DJ HA HT D9 DK", "SA S9 CT CK C9 C8 DA DT", "D7 CA CJ SK ST S8 H9 HK"},
               1);
        t.CallAce(0, kSpades);
        t.Play("S7");
        const auto choice = t.Choose(2);
        if (!freeSuit) {
            EXPECT_EQ(choice.card, "SA");
            EXPECT_EQ(choice.reason, kReasonFollowCalledAce);
        } else {
            EXPECT_NE(choice.reason, kReasonFollowCalledAce);
        }
    }
}

// While the holder of both partner cards seeks its partner, it gives its
// highest card of a plain suit it cannot win; another seat tries to win it.
TEST(SchafCalledGame, DuringThePartnerSearchTheHolderGivesItsHighestCard) {
    const struct {
        int seat;
        const char* led;
        const char* card;
    } cases[] = {
        {1, "DA", "DK"},  // the holder cannot beat the ace
        {2, "D7", "DT"},  // another seat can beat the holder's eight
    };
    for (const auto& c : cases) {
        SchafPosition t;
        t.rules.ruleVariant = kSchafPartnerCards;
        t.Deal({"D7 DA H7 H8 H9 HK HT HA", "CQ SQ D8 DK C7 C8 C9 CK", "D9 DT S7 S8 S9 SK ST SA", "CJ SJ HJ DJ HQ DQ CT CA"});
        t.Declare(1, kPartnerCardsAlone, kHearts, 0);
        t.Play(c.led);
        if (c.seat == 2)
            t.Play("D8");
        EXPECT_EQ(t.Choose(c.seat).card, c.card) << c.led;
    }
}

// Without a declarer the last seat to a cheap trump trick takes it with its
// highest trump when no trump of its hand can stay below an outstanding one.
TEST(SchafWithoutDeclarer, TheLastSeatWithoutADuckingTrumpPlaysItsHighest) {
    SchafPosition t;
    t.Deal({"H7 D7 D8 D9 DK DT DA S7", "H8 S8 S9 SK ST SA C7 C8", "H9 C9 CK CT CA HK HT HA",
            "CQ SQ HQ DQ CJ SJ HJ DJ"});
    t.NobodyPlays();
    t.Play("H7 H8 H9");
    const auto choice = t.Choose(3);
    EXPECT_EQ(choice.card, "CQ");
}

// Late in the game the strongest styles read the true parties; without a
// declarer there are none, whatever the seats' party flags say.
TEST(SchafWithoutDeclarer, NoSeatPlaysForAnotherLateInTheGame) {
    SchafPosition t(29);
    t.Deal({"H7 D7 D8 D9 DK DT DA S7", "H8 S8 S9 SK ST SA C7 C8", "H9 C9 CK CT CA HK HT HA",
            "CQ SQ HQ DQ CJ SJ HJ DJ"});
    t.NobodyPlays();
    t.p->Block().trickNumber = kSchafTricks;
    // The trick number at which they start is drawn anew each time.
    for (int look = 0; look < 12; ++look) {
        const SeatView& view = t.View(1);
        EXPECT_EQ(view.partners[0], kNoSeat) << "look " << look;
        EXPECT_EQ(view.partners[1], kNoSeat) << "look " << look;
    }
}

TEST(SchafWithoutDeclarer, TwoCardsFromTheSevenDuckBestWhileFewOfTheSuitAreOut) {
    SchafPosition t;
    t.Deal({"D7 D8 CQ SQ HQ DQ CJ SJ", "S7 S8 S9 SK ST SA C7 C8", "C9 CK CT CA H7 H8 H9 HK",
            "D9 DK DT DA HT HA HJ DJ"});
    t.NobodyPlays();
    SchafPlayer::TrumpChanceRecord record;
    t.p->Block().actingSeat = 0;
    t.p->PrepareSeatView(0);
    t.p->RateTrumpCards(0, record);
    int index = -1;
    EXPECT_EQ(t.p->ClassWinChance(0, kDiamonds, index, record), 2.0f);
    EXPECT_EQ(CardName(t.p->Seat(0).hand[index]), "D7");  // four diamonds are out
    // Two of them fall: the eight is offered.
    for (const char* seen : {"D9", "DK"}) {
        const int card = ParseCard(seen);
        t.p->Block().seenMasks[RankCodeOf(card)] = AddCopyToMask(t.p->Block().seenMasks[RankCodeOf(card)], SuitOf(card));
    }
    EXPECT_EQ(t.p->ClassWinChance(0, kDiamonds, index, record), 2.0f);
    EXPECT_EQ(CardName(t.p->Seat(0).hand[index]), "D8");
}

TEST(SchafWithoutDeclarer, ASuitRatedTwoIsPickedBeforeOneRatedThree) {
    SchafPosition t;
    t.Deal({"D7 D8 H7 S7 C7 CQ SQ HQ", "S8 S9 SK ST SA C8 C9 CK", "CT CA H8 H9 HK HT HA DQ",
            "D9 DK DT DA CJ SJ HJ DJ"});
    t.NobodyPlays();
    const float chances[kGroupCount] = {3.0f, 1.0f, 2.0f, 0.0f, 0.0f};
    int indices[kGroupCount];
    for (int group = 0; group < kGroupCount; ++group)
        indices[group] = t.p->FirstIndexOfGroup(0, group);
    t.p->Block().actingSeat = 0;
    t.p->PrepareSeatView(0);
    t.p->BeginCardChoice();
    ASSERT_TRUE(t.p->PickClassByChance(0, chances, indices));
    EXPECT_EQ(CardName(t.p->Block().trickCards[0]), "S7");
    EXPECT_EQ(t.p->Live().proposedReason, kReasonGiveUp);
    t.p->EndCardChoice(0);
}

// A solo opponent that cannot follow does not trump when the declarer has no trump left.
TEST(SchafSolo, AVoidOpponentThrowsOffWhenNoOpponentCanTrump) {
    SchafPosition t;
    t.Deal({"CA CK CT C9 C8 C7 DA DT", "HQ HJ H7 H8 S7 S8 D7 D8", "CQ SQ DQ CJ SJ HA HT HK",
            "DJ H9 S9 SK ST SA D9 DK"});
    t.Declare(0, kSuitSolo, kHearts, 0);
    t.p->SetHoldingMark(0, 100, kTrumpGroup);
    t.Play("CA");
    const auto choice = t.Choose(1);
    EXPECT_NE(choice.card, "--");
    EXPECT_FALSE(t.p->IsTrump(ParseCard(choice.card))) << choice.card;
}

TEST(SchafSolo, TheDeclarerOverplaysWithASureWinner) {
    SchafPosition t;
    t.Deal({"C7 D7 D8 S7 S8 S9 H7 H8", "CQ SQ HQ DQ CJ SJ CA CK", "C8 C9 D9 DK DT DA SK ST",
            "CT HJ DJ SA H9 HK HT HA"});
    t.Declare(1, kSuitSolo, kHearts, 0);
    t.Play("C7");
    EXPECT_EQ(t.Choose(1).card, "CA");
}

}  // namespace

namespace {

// Chains that the rules leave without a card still end in one of their own.
TEST(SchafChainEnds, TheBegDeclarerWithoutADuckingSuitLeadsACardMostCardsCanBeat) {
    SchafPosition t;
    t.Deal({"DA HA SA CA DQ HQ SQ CQ", "D7 D8 D9 DK H7 H8 H9 HK", "S7 S8 S9 SK C7 C8 C9 CK",
            "DJ HJ SJ CJ DT HT ST CT"});
    t.Declare(0, kBeg, kNoTrumpSuit, 0);
    const long before = t.p->lastResorts;
    const auto choice = t.Choose(0);
    EXPECT_EQ(choice.card, "DQ");  // a king of each suit is still out above the queens
    EXPECT_EQ(choice.reason, kReasonGiveUp);
    EXPECT_EQ(t.p->lastResorts, before);
}

// A caller that may not open the called suit and holds no trump leads from
// another suit, though the called suit holds its lowest card.
TEST(SchafChainEnds, ACallerKeptFromTheCalledSuitLeadsAnotherSideSuit) {
    SchafPosition t;
    t.rules.noLeadOfCalledSuit = 1;
    t.Deal({"CQ SQ HQ DQ CJ SJ S7 C9", "HJ DJ HA S8 S9 SK C7 C8", "HT HK H9 SA ST D7 D8 D9",
            "H8 H7 CK CT CA DK DT DA"});
    t.CallAce(0, kSpades);
    t.PlayTricks("CQ HJ HT H8  SQ DJ HK H7  HQ HA H9 CK  DQ C7 D7 CT  CJ C8 D8 DK  SJ S9 D9 DT");
    ASSERT_EQ(t.p->Block().trickLeader, 0);
    const long before = t.p->lastResorts;
    EXPECT_EQ(t.Choose(0).card, "C9");
    EXPECT_EQ(t.p->lastResorts, before);
}

TEST(SchafChainEnds, ACallerWithNoOtherPlainSuitKeepsItsCalledSuitCardWithItsLowestTrump) {
    SchafPosition t;
    t.rules.ruleVariant = kSchafPartnerCards;
    t.Deal({"D7 D8 D9 DK DT DA C7 C8", "S7 CQ SQ HQ DQ CJ SJ HJ", "S8 S9 SK ST SA C9 CK CT",
            "CA DJ H7 H8 H9 HK HT HA"});
    t.CallAce(1, kSpades);
    t.Play("D7");
    t.p->Block().actingSeat = 1;
    t.p->PrepareSeatView(1);
    int index = 0;
    EXPECT_EQ(CardName(t.p->OverrideChosenCard(1, ParseCard("S7"), index, ParseCard("D7"))), "HJ");
}

}  // namespace
