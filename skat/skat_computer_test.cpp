// The computer seats' bidding, declaration and discard.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "skat/skat_analysis.h"
#include "skat/skat_bidding.h"
#include "skat/skat_computer.h"
#include "skat/skat_player.h"
#include "skat/testing/skat_table.h"
#include "toolbox/random.h"
#include "toolbox/testing/recording_alert_sink.h"

namespace {

// W holding the cards named (ten, or twelve with the skat first), in
// analysis order, counted and sorted as the evaluation finds it.
SkatAnalysis WorkingHand(std::string_view cards, int level = 2) {
    SkatAnalysis a{};
    const std::vector<int> list = SkatCards(cards);
    const int first = list.size() == 12 ? 0 : 2;
    for (size_t i = 0; i < list.size(); ++i)
        a.working.places[size_t(first) + i] = uint8_t(ToAnalysisCard(list[i]));
    a.working.level = uint8_t(level);
    SortHand(a.working);
    CountAcesAndTens(a.working);
    CountJacks(a.working);
    ChooseTrumpSuit(a.working);
    MarkTrumpHonours(a.working);
    return a;
}

TEST(SkatNullRating, SuitsAreRatedByTheirLowestCards) {
    struct Row {
        const char* cards;
        int level;
        int ratings[4];  // diamonds, hearts, spades, clubs
        bool playable;
        int variant;
    };
    const Row rows[] = {
        // Every suit starts with its seven: no risk, open and hand.
        {"D7 D8 H7 H9 S7 S8 S9 C7 C8 C9", 2, {0, 0, 0, 0}, true, kNullOuvertHand},
        // A single eight (7) and a safe rest: one risk unit, played open.
        {"D8 H7 H8 H9 S7 S8 S9 C7 C8 C9", 3, {7, 0, 0, 0}, true, kNullOuvert},
        // A single nine at level 4 with ten cards: a plain null.
        {"D9 H7 H8 H9 S7 S8 S9 C7 C8 C9", 4, {5, 0, 0, 0}, true, kNullPlain},
        {"D9 H7 H8 H9 S7 S8 S9 C7 C8 C9", 3, {5, 0, 0, 0}, true, kNullOuvert},
        // Three cards from the nine up can never be kept low.
        {"D9 DT DJ H7 H8 S7 S8 C7 C8 C9", 2, {13, 0, 0, 0}, false, kNullPlain},
        // 8-9 (11) and 8-10 (11, 10 from level 3).
        {"D8 D9 H8 HT S7 S8 S9 C7 C8 C9", 2, {11, 11, 0, 0}, true, kNullPlain},
        {"D8 D9 H8 HT S7 S8 S9 C7 C8 C9", 3, {11, 10, 0, 0}, false, kNullPlain},
    };
    for (const Row& row : rows) {
        SkatAnalysis a = WorkingHand(row.cards, row.level);
        SkatSeatContext context;
        context.dealer = 2;
        RateNullHand(a, context);
        for (int suit = 0; suit < 4; ++suit)
            EXPECT_EQ(a.working.nullRatings[suit], row.ratings[suit]) << row.cards << " suit " << suit;
        if (row.ratings[0] == 13)
            continue;
        EXPECT_EQ((a.working.flags & kFlagNullPlayable) != 0, row.playable) << row.cards;
        if (row.playable) {
            EXPECT_EQ(a.working.nullVariant, row.variant) << row.cards << " at level " << row.level;
        }
    }
}

TEST(SkatGrandLevel, TheAcesTensAndJacksChooseTheGrand) {
    struct Row {
        const char* cards;
        int level;
        int flags;
    };
    const Row rows[] = {
        {"CJ SJ HJ DJ CA HA SA CT HT ST", 2, 122},  // 3 aces, 3 tens, 4 jacks, no diamond ten: open
        {"CJ SJ HJ DA CA HA SA CT HT ST", 2, 122},  // 4 aces, 3 tens, 3 jacks with the club jack
        {"CJ SJ HJ DA CA HA SA CT HT ST", 4, 58},
        {"SJ HJ DJ DA CA HA SA CT HT ST", 2, 26},   // no club jack
        {"CJ SJ D7 DA CA HA SA CT HT ST", 2, 26},   // two black jacks
        {"CJ HJ D7 DA CA HA SA CT HT ST", 2, 10},
        {"CJ SJ HJ DJ CA HA SA CT HT D7", 2, 2},    // 3 aces, 2 tens
        {"D8 D9 D7 DA CA HA SA C7 H7 S7", 2, 1},    // 4 aces, no ten, no jack: the fallback
        {"CJ D9 D7 DK CA HA S9 C7 H7 S7", 2, 1},    // two aces
    };
    for (const Row& row : rows) {
        const SkatAnalysis a = WorkingHand(row.cards, row.level);
        EXPECT_EQ(ChooseGrandLevel(a.working, 1, 0), row.flags) << row.cards;
    }
}

TEST(SkatBidding, AStyleSevenSeatBidsWithTheSkatAndTheOthersWithout) {
    // Seat 1 holds three jacks; the skat brings the fourth and the club ace.
    const auto deal = SkatDeal("D7 D8 D9 DT H7 H8 H9 HT S7 S8", "SJ HJ DJ CK CQ C9 C8 C7 SA SK",
                               "DA DK DQ HA HK HQ ST S9 SQ HJ", "CJ CA");
    int limits[2] = {};
    for (int pass = 0; pass < 2; ++pass) {
        SkatTable t;
        t.session.SetSeatStyle(pass == 0 ? 9 : 7, 1);
        t.Deal(deal);
        limits[pass] = t.session.BidLimit(1);
        // What the record keeps of the evaluation is the same either way.
        EXPECT_EQ(t.session.Analysis().seats[1].places[0], 0);
    }
    EXPECT_GT(limits[1], limits[0]);
}

TEST(SkatDiscard, EveryFamilyAndStyleLaysAwayTwoCardsAndKeepsTenInOrder) {
    SeedRandom(11);
    const int styles[] = {1, 6, 7, 9, 11, 14, 17, 19, 22, 24, 27, 29, 32};
    for (int round = 0; round < 300; ++round) {
        int deck[32];
        for (int i = 0; i < 32; ++i) deck[i] = i + 1;
        for (int i = 31; i > 0; --i) std::swap(deck[i], deck[Random() % (i + 1)]);
        for (int family = 0; family < 3; ++family) {
            for (int style : styles) {
                SkatAnalysis a{};
                SkatHandRecord& w = a.working;
                for (int i = 0; i < 12; ++i)
                    w.places[i] = uint8_t(family == 0 ? deck[i] : ToAnalysisCard(deck[i]));
                w.level = uint8_t(1 + round % 4);
                SortHand(w);
                CountAcesAndTens(w);
                CountJacks(w);
                ChooseTrumpSuit(w);
                MarkTrumpHonours(w);
                std::vector<int> before(w.places, w.places + 12);
                if (family == 0) {
                    for (int suit = 0; suit < 4; ++suit) w.nullRatings[suit] = uint8_t((round + suit) % 12);
                    if (style >= 9) DiscardForNull(a); else DiscardForNullSimple(a);
                } else if (family == 1) {
                    DiscardForSuitGame(a, style);
                } else {
                    DiscardForGrand(a, style);
                }
                std::vector<int> after(w.places, w.places + 12);
                ASSERT_TRUE(std::is_sorted(after.begin() + 2, after.end())) << round << " " << family << " " << style;
                std::sort(before.begin(), before.end());
                std::sort(after.begin(), after.end());
                ASSERT_EQ(after, before) << round << " " << family << " " << style;
                ASSERT_NE(w.places[0], 0);
                ASSERT_NE(w.places[1], 0);
                if (family == 1) {
                    // A suit game keeps its jacks; the trump suit gives a card only
                    // when fewer than two side cards are left.
                    EXPECT_FALSE(IsAnalysisJack(w.places[0]) || IsAnalysisJack(w.places[1]));
                }
            }
        }
    }
}

TEST(SkatBidValue, TenCardsWithoutTheHighJacksAreValuedByTheBiddersEstimate) {
    struct Row {
        const char* what;
        const char* cards;
        int engineStyle;  // of the seat that values the hand
        int value;
    };
    const Row rows[] = {
        {"clubs without 4 at level 1: as held", "CA CT CK CQ C9 HA HT SA D7 D8", 6, 60},
        {"at level 2: one matador less", "CA CT CK CQ C9 HA HT SA D7 D8", 7, 48},
        {"at level 4: two less", "CA CT CK CQ C9 HA HT SA D7 D8", 9, 36},
        {"a stronger style at level 2 without a jack: one less", "CA CT CK CQ C9 HA HT SA D7 D8", 12, 48},
        {"a stronger style at level 4: one less", "CA CT CK CQ C9 HA HT SA D7 D8", 14, 48},
        {"four trumps: with or without 1", "CA CT CK CQ HA HT SA ST D7 D8", 7, 24},
        {"the diamond jack alone, six trumps, level 3: without 3 becomes 2", "DJ CA CT CK CQ C9 HA SA D7 D8", 8, 36},
        {"the spade jack: as held", "SJ CA CT CK CQ C9 HA SA D7 D8", 9, 24},
        {"seven trumps: as held", "CA CT CK CQ C9 C8 C7 HA D7 D8", 9, 60},
        {"no estimate asked", "CA CT CK CQ C9 HA HT SA D7 D8", 0, 60},
        {"twelve cards: as held", "CA CT CK CQ C9 HA HT SA D7 D8 H7 S7", 9, 60},
    };
    for (const Row& row : rows) {
        SkatAnalysis a = WorkingHand(row.cards);
        a.working.flags = kFlagSuit;
        ASSERT_EQ(a.working.trumpSuit, 3) << row.what;
        WorkingGameValue(a, SkatValueRules{}, row.engineStyle);
        EXPECT_EQ(DecodeBidValue(a.working.value, 36), row.value) << row.what;
    }
}

// The two cards laid away (session order), sorted.
std::vector<int> LaidAway(const SkatAnalysis& a) {
    std::vector<int> away = {FromAnalysisCard(a.working.places[0]), FromAnalysisCard(a.working.places[1])};
    std::sort(away.begin(), away.end());
    return away;
}

std::vector<int> SortedCards(const char* names) {
    std::vector<int> cards = SkatCards(names);
    std::sort(cards.begin(), cards.end());
    return cards;
}

TEST(SkatDiscard, ASuitGameWithFewSideCardsLaysAwayItsLowestTrumps) {
    // Clubs with only one side card: the nine of hearts, then the club seven.
    SkatAnalysis a = WorkingHand("CJ SJ HJ DJ CA CT CK CQ C9 C8 C7 H9");
    a.working.trumpSuit = 3;
    DiscardForSuitGame(a, 9);
    EXPECT_EQ(LaidAway(a), SortedCards("H9 C7"));
}

TEST(SkatDiscard, AGrandWeighedFromTheBottomTakesTheSameSuitAgain) {
    // Four aces: straight to the bottom weighing. Clubs give their nine,
    // and then, taken again, their queen.
    SkatAnalysis a = WorkingHand("CJ SJ DA SA H7 H8 H9 HA C9 CQ CK CA");
    a.working.trumpSuit = 5;
    DiscardForGrand(a, 9);
    EXPECT_EQ(LaidAway(a), SortedCards("C9 CQ"));
}

TEST(SkatDiscard, AStrongGrandWithoutJacksLaysAwayAcesAndCountsTheirTensGoneToo) {
    // Ace and ten of a suit, the longest first: the ace goes, and W no
    // longer counts either card of the suit for the play.
    SkatAnalysis a = WorkingHand("HA HT H9 SA ST S9 S8 DA DT D9 CA C9");
    a.working.trumpSuit = 5;
    CountAcesAndTens(a.working);  // a grand marks no suit's honours as trumps
    DiscardForGrand(a, 19);
    EXPECT_EQ(LaidAway(a), SortedCards("DA SA"));
    EXPECT_EQ(a.working.aces, 2);
    EXPECT_EQ(a.working.tens, 1);
}

TEST(SkatDeclaration, AComputerDeclarerLaysAwayTwoCardsOrGivesUp) {
    constexpr int kStylesTried[] = {1, 7, 9, 12, 14, 19, 22, 24, 27, 32};
    SeedRandom(5);
    int declared = 0, givenUp = 0;
    for (int game = 0; game < 1000; ++game) {
        SkatTable t;
        t.session.SetComputerSeats(true, true, true);
        for (int seat = 0; seat < 3; ++seat)
            t.session.SetSeatStyle(kStylesTried[game % std::size(kStylesTried)], seat);
        t.session.NewGame(false);
        int best = 1;
        for (int seat = 0; seat < 3; ++seat)
            if (t.session.BidLimit(seat) > t.session.BidLimit(best))
                best = seat;
        const int limit = t.session.BidLimit(best);
        if (limit < 18)
            continue;
        t.session.SetCurrentBid(game % 3 == 0 ? std::min(limit + 10, 264) : limit);
        t.session.SetDeclarer(best, false);
        const int planned = t.session.Analysis().seats[best].flags;
        if (!t.session.DeclareGame(-1, 0, 0)) {
            ++givenUp;
            EXPECT_EQ(t.session.GetGameCode(), 0);
            EXPECT_EQ(t.session.Analysis().handGame, 7);
            continue;
        }
        ++declared;
        // A suit game or grand the bidding did not plan as hand takes up the
        // skat: no hand game, nor what only a hand game announces.
        if ((planned & (kFlagHand | kFlagNull)) == 0) {
            EXPECT_FALSE(IsHandCode(t.session.GetGameCode())) << "game " << game << ", code " << t.session.GetGameCode();
            EXPECT_EQ(t.session.Analysis().handGame, 0) << "game " << game;
        }
        const SkatSessionRecord& r = t.session.Record();
        // The declarer's ten cards and the two laid away are its twelve.
        std::vector<int> twelve(r.deck + best * 10, r.deck + best * 10 + 10);
        twelve.push_back(r.deck[30]);
        twelve.push_back(r.deck[31]);
        std::vector<int> dealt(r.storedDeal + best * 10, r.storedDeal + best * 10 + 10);
        dealt.push_back(r.storedDeal[30]);
        dealt.push_back(r.storedDeal[31]);
        std::sort(twelve.begin(), twelve.end());
        std::sort(dealt.begin(), dealt.end());
        EXPECT_EQ(twelve, dealt);
        EXPECT_TRUE(SkatStateIsSound(r, t.session.Analysis()));
    }
    EXPECT_GT(declared, 20);
}

TEST(SkatAnalysisRecord, AHandIsConvertedToTheTrumpOrderOnlyOnce) {
    ScopedRecordingAlerts alerts;
    SkatAnalysis a{};
    const std::vector<int> cards = SkatCards("CJ DT HA S7 C8 D9 HK SQ CA DJ");
    for (size_t i = 0; i < cards.size() && 2 + i < std::size(a.working.places); ++i)
        a.working.places[2 + i] = uint8_t(cards[i]);
    a.cardCount = 22;
    EXPECT_TRUE(WorkingHandToAnalysisOrder(a));
    const SkatHandRecord once = a.working;
    EXPECT_FALSE(WorkingHandToAnalysisOrder(a));
    EXPECT_EQ(std::memcmp(&once, &a.working, sizeof once), 0);
    EXPECT_EQ(alerts.sink.beeps, 1);
    WorkingHandToSessionOrder(a);
    for (size_t i = 0; i < cards.size(); ++i)
        EXPECT_EQ(a.working.places[2 + i], cards[i]);
}

}  // namespace

namespace {

TEST(SkatBidding, ALimitBetweenTwoLadderValuesBidsUpToTheLowerOne) {
    // Middlehand's limit 200 is not on the ladder: it bids to forehand up to
    // the highest value not above 200, and forehand holds every bid.
    for (int limit : {200, 198, 19}) {
        SkatTable t;
        t.session.SetComputerSeats(true, true, true);
        t.Deal(SkatDeal("CJ SJ HJ DJ CA CT C9 HA HT SA", "C8 C7 CK CQ H9 H8 H7 HK S7 S8",
                        "HQ ST SK SQ S9 DA DT DK DQ D9", "D7 D8"));
        t.session.Record().bidLimits[0] = 300;
        t.session.Record().bidLimits[1] = int16_t(limit);
        t.session.Record().bidLimits[2] = kNoBid;
        t.session.SetCurrentBid(kNoBid);
        SkatBiddingTable bidding;
        int result = kBiddingWaits;
        for (int step = 0; step < 200 && result == kBiddingWaits; ++step)
            result = StepSkatBidding(t.session, bidding);
        int expected = kNoBid;
        for (int16_t value : gSkatBidLadder.Values())
            if (value <= limit)
                expected = value;
        EXPECT_EQ(result, 0) << limit;
        EXPECT_EQ(t.session.CurrentBid(), expected) << limit;
    }
}

TEST(SkatEngineBidding, AHandNoTableTakesBidsEighteenOnlyWhenItsRatingIsHighEnough) {
    struct Row {
        const char* cards;
        bool bids;
    };
    const Row rows[] = {
        // Clubs and spades jacks 2.5, spade ace and ten 2.0: 4.5.
        {"CJ SJ SA ST D7 D8 H7 H8 C7 C8", true},
        // Ace and king count nothing in two cards: 2.5.
        {"CJ SJ SA SK D7 D8 H7 H8 C7 C8", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.cards);
        auto engine = MakeEngine<SkatPlayer>();
        engine->AttachSkatRules(nullptr);
        engine->Seat(1).styleCode = 6;
        SkatAnalysis a = WorkingHand(row.cards, 1);
        a.leader = 0;
        SkatSeatContext context;
        context.style = 14;
        context.seat = 1;
        EngineEvaluateBid(a, *engine, context);
        const int limit = DecodeBidValue(a.working.value, context.rules.grandOuvertValue);
        if (row.bids) {
            EXPECT_EQ(limit, kLowestBid);
            EXPECT_EQ(a.working.flags & (kFlagSuit | kFlagGrand), kFlagSuit);
            EXPECT_EQ(a.working.trumpSuit, kDiamonds);
        } else {
            EXPECT_LT(limit, kLowestBid);
        }
    }
}

TEST(SkatEngineBidding, ADeclarerWhoBidWithNullFallsBackToNullByBidAndLevel) {
    // No jacks, no aces, three middle cards in every suit: neither a trump
    // game nor a safe null reaches the bid.
    struct Row {
        int bid, level;
        int keptLimit;  // the bidding limit
        int family;
        int variant;
    };
    const Row rows[] = {
        // The bidding limit was 18 each time: without the null fallbacks the
        // declarer would give up at once.
        {23, 3, 18, kFamilyNull, kNullPlain},
        {35, 2, 18, kFamilyNull, kNullOuvert},
        {35, 3, 18, kFamilyNone, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "bid " << row.bid << ", level " << row.level);
        auto engine = MakeEngine<SkatPlayer>();
        engine->AttachSkatRules(nullptr);
        engine->Seat(1).styleCode = 6;
        SkatAnalysis a = WorkingHand("D9 DT DK H9 HT HK S9 ST SK C9 CT CK", row.level);
        a.leader = 0;
        a.declarer = 1;
        a.bid = uint8_t(EncodeBidValue(row.bid));
        SkatHandRecord& w = a.working;
        w.flags = kFlagNull;
        w.nullVariant = kNullPlain;
        w.value = uint8_t(EncodeBidValue(row.keptLimit));
        SkatSeatContext context;
        context.style = 14;
        context.seat = 1;
        EngineDeclare(a, *engine, context);
        EXPECT_EQ(a.playKind, row.family);
        if (row.family == kFamilyNull) {
            EXPECT_EQ(w.nullVariant, row.variant);
            EXPECT_EQ(CardCountOf(w), 12) << "two laid away, ten kept";
        } else {
            EXPECT_EQ(a.handGame, 7);
        }
    }
}

}  // namespace
