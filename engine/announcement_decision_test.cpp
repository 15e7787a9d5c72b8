// The announcement decision of computer seats, the signals of the
// conventions and the reading of the human's pauses.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/testing/table_fixture.h"
#include "toolbox/testing/fake_clock.h"

namespace {

// Seat 0: twelve trumps (both heart tens, all queens, the club jacks).
constexpr std::array<std::string_view, 4> kStrongReDeal = {
    "HT HT CQ CQ SQ SQ HQ HQ DQ DQ CJ CJ",
    "SJ SJ HJ HJ DJ H9 H9 HK HK HA HA S9",
    "DJ DA DA DT DT S9 SK SK ST ST SA SA",
    "DK DK D9 D9 C9 C9 CK CK CT CT CA CA",
};

// Seat 2: eleven trumps without a club queen.
constexpr std::array<std::string_view, 4> kStrongKontraDeal = {
    "CQ CQ CJ CJ DJ DJ DA DA HA HA SA SA",
    "HT DT DT DK DK D9 D9 H9 H9 HK HK S9",
    "HT SQ SQ HQ HQ DQ DQ SJ SJ HJ HJ C9",
    "S9 SK SK ST ST C9 CK CK CT CT CA CA",
};

int LastLevel(const EngineBlock& b) {
    return b.announcementCount > 0 ? b.announcements[b.announcementCount - 1].level : kNoAnnouncement;
}

TEST(DecideAnnouncement, APlainSeatSaysReWithTwelveTopTrumpsAtEveryLevelAndNothingWithAWeakHand) {
    // Twelve trumps, fourteen out: 6 to 8 sure trump tricks by the draw
    // rounds of the style; whatever the level the hand says Re at once.
    for (int style : {1, 6, 7, 8, 9, 16, 19}) {
        TestTable table;
        table.rules.seatStyle[0] = int16_t(style);
        table.rules.seatStyle[1] = int16_t(style);
        table.Deal(kStrongReDeal);
        StrategyCore& e = table.engine();
        bool wait = true;
        // Seat 1: five trumps, no club queen; it expects well under 80 points.
        EXPECT_FALSE(e.DecideAnnouncement(1, wait)) << "style " << style;
        EXPECT_FALSE(wait);
        ASSERT_TRUE(e.DecideAnnouncement(0, wait)) << "style " << style;
        EXPECT_EQ(LastLevel(table.block()), kRe) << "style " << style;
        EXPECT_EQ(table.block().announcements[0].seat, 0);
    }
}

TEST(DecideAnnouncement, NobodyAnnouncesWhileTheMarriageHasNoPartner) {
    TestTable table;
    table.Deal(kStrongReDeal);
    EngineBlock& b = table.block();
    b.gameKind = kMarriage;
    b.declarer = 0;
    b.reList[0] = 0;
    bool wait = false;
    for (int seat = 0; seat < kSeatCount; ++seat)
        EXPECT_FALSE(table.engine().DecideAnnouncement(seat, wait)) << seat;
    EXPECT_EQ(b.announcementCount, 0);
}

TEST(DecideAnnouncement, AConventionsSeatWithElevenTrumpsSaysContraAtOnceUnlessItLeadsWithTheDulleQuery) {
    // Seat 2 (style 12 plays every convention) expects 59 points: 25 for its
    // heart ten, 15 and 19 for the two suits it can trump (hearts, spades).
    // Eleven trumps force a Contra.
    TestTable table;
    table.rules.seatStyle[2] = 12;
    table.Deal(kStrongKontraDeal);
    StrategyCore& e = table.engine();
    e.CopySeatParameters(2);
    EXPECT_EQ(e.EstimatePartyPoints(2), 59);
    bool wait = true;
    ASSERT_TRUE(e.DecideAnnouncement(2, wait));
    EXPECT_FALSE(wait);
    EXPECT_EQ(LastLevel(table.block()), kContra);
    EXPECT_EQ(table.block().signals.kontra, 1);

    // Leading the trick itself, it asks its partner by hesitating instead.
    TestTable leading;
    leading.rules.seatStyle[2] = 12;
    leading.Deal(kStrongKontraDeal, kDiamonds, kNormalGame, 2);
    leading.engine().CopySeatParameters(2);
    EXPECT_FALSE(leading.engine().DecideAnnouncement(2, wait));
    EXPECT_TRUE(wait);
    EXPECT_EQ(leading.block().announcementCount, 0);
    EXPECT_EQ(leading.block().signals.kontra, 12);
    EXPECT_EQ(leading.block().signals.signallingSeat, 2);
}

TEST(DecideAnnouncement, AfterACardExchangeTheConventionsReNeedsElevenTrumpsAndItsLastMoment) {
    const struct {
        const char* hand0;
        const char* hand1;
        bool re;
    } cases[] = {
        {"HT HT CQ CQ SQ SQ HQ HQ DQ DQ HA HA", "SJ SJ HJ HJ DJ H9 H9 HK HK CJ CJ S9", false},  // ten trumps
        {"HT HT CQ CQ SQ SQ HQ HQ DQ DQ CJ CJ", "SJ SJ HJ HJ DJ H9 H9 HK HK HA HA S9", true},
    };
    for (const auto& c : cases) {
        TestTable table;
        table.rules.seatStyle[0] = 12;
        std::array<std::string_view, 4> deal = kStrongReDeal;
        deal[0] = c.hand0;
        deal[1] = c.hand1;
        table.Deal(deal);
        StrategyCore& e = table.engine();
        e.SetComputerSeat(0, true);
        e.CopySeatParameters(0);
        table.block().gameKind |= kCardExchangeFlag;
        int level = 0, signal = 0, answer = 0;
        // Before its first card the Re is not yet at its last moment.
        EXPECT_FALSE(e.DecideReAnnouncementConventions(0, level, signal, answer)) << c.hand0;
        table.PlayTrick("HT SJ DJ DK");
        ASSERT_EQ(table.block().trickLeader, 0);
        EXPECT_EQ(e.DecideReAnnouncementConventions(0, level, signal, answer), c.re) << c.hand0;
        if (c.re) {
            EXPECT_EQ(level, kRe);
            EXPECT_EQ(signal, 1);
        }
    }
}

// Seat 1 (Re by its one club queen): seven trumps, no heart ten, nothing
// else of note; seat 3 holds the other club queen.
constexpr std::array<std::string_view, 4> kQueenSignalDeal = {
    "D9 DA DA HA HA HJ SA SA ST ST CA CA",
    "CQ SJ HJ DJ DT DK D9 H9 HK S9 SK C9",
    "DJ DQ DQ DK DT HT HT SQ SQ H9 HK S9",
    "HQ HQ SJ CJ CJ CQ SK C9 CK CK CT CT",
};

TEST(DecideReAnnouncementConventions, AClubQueenPlayedInTheFirstTrickLedOrNotCarriesTheReToItsLastMoment) {
    // A weak seat of the queen convention says Re at its last moment once
    // its club queen has shown its party, whoever led that trick; without
    // that card its seven trumps say nothing.
    const struct {
        const char* why;
        int leader;
        const char* trick;
        bool re;
    } cases[] = {
        {"the club queen led", 1, "CQ DK HQ D9", true},
        {"the club queen played second", 0, "D9 CQ DK HQ", true},
        {"a low trump instead", 0, "D9 DK DQ CQ", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TestTable table;
        table.rules.seatStyle[1] = 12;
        table.Deal(kQueenSignalDeal, kDiamonds, kNormalGame, c.leader);
        StrategyCore& e = table.engine();
        e.CopySeatParameters(1);
        ASSERT_TRUE(e.Seat(1).conventions.IsOn(10));
        e.Seat(1).conventions.strength = 40;  // 4.0: too weak for a signal of its own
        table.PlayTrick(c.trick);
        // Seat 1 to move in trick 2, its Re at the last moment.
        EngineBlock& b = table.block();
        for (int seat = b.trickLeader; seat != 1; seat = e.NextSeat(seat)) {
            const uint8_t* hand = e.Seat(seat).hand;
            const uint8_t* card = std::find_if(hand, hand + kHandPlaces, [&](uint8_t held) {
                return held != 0 && e.CanPlayCard(seat, held);
            });
            ASSERT_TRUE(table.Play(seat, CardName(*card)));
        }
        b.actingSeat = 1;
        ASSERT_LT(e.EstimatePartyPoints(1), 75);
        ASSERT_EQ(e.Seat(1).groupCounts[kTrumpGroup] + b.playedByGroup[1][kTrumpGroup], 7);
        int level = 0, signal = 0, answer = 0;
        EXPECT_EQ(e.DecideReAnnouncementConventions(1, level, signal, answer), c.re);
        if (c.re) {
            EXPECT_EQ(level, kRe);
            EXPECT_EQ(signal, 1);
        }
    }
}

TEST(DecideAnnouncement, AReplyLeavesNoRoomForAHigherLevelPastItsDeadline) {
    // Kontra said No 90 at once; after three tricks seat 2 (Re, a plain
    // style) answers with Re, a reply its nine cards still allow. Its partner,
    // a conventions seat that raises an early Re of a plain partner, holds
    // nine cards too: too few for a No 90 of its own.
    TestTable table;
    table.rules.seatStyle[0] = 12;
    table.rules.seatStyle[2] = 7;
    table.Deal(kSampleDeal);
    StrategyCore& e = table.engine();
    EngineBlock& b = table.block();
    e.CopySeatParameters(0);
    ASSERT_TRUE(e.RecordAnnouncement(1, kContra));
    ASSERT_TRUE(e.RecordAnnouncement(1, kNo90));
    for (int trick = 1; trick <= 3; ++trick) {
        for (int k = 0, seat = b.trickLeader; k < kSeatCount; ++k, seat = e.NextSeat(seat)) {
            const uint8_t* hand = e.Seat(seat).hand;
            const uint8_t* card = std::find_if(hand, hand + kHandPlaces, [&](uint8_t held) {
                return held != 0 && e.CanPlayCard(seat, held);
            });
            ASSERT_TRUE(table.Play(seat, CardName(*card)));
        }
        table.CloseTrick();
    }
    ASSERT_EQ(b.trickNumber, 4);
    b.actingSeat = int16_t(e.NextSeat(2));
    ASSERT_TRUE(e.RecordAnnouncement(2, kRe));
    for (int seat = b.trickLeader; seat != 0; seat = e.NextSeat(seat)) {
        const uint8_t* hand = e.Seat(seat).hand;
        const uint8_t* card = std::find_if(hand, hand + kHandPlaces, [&](uint8_t held) {
            return held != 0 && e.CanPlayCard(seat, held);
        });
        ASSERT_TRUE(table.Play(seat, CardName(*card)));
    }
    b.actingSeat = 0;
    ASSERT_EQ(table.Held(0), 9);
    const int count = b.announcementCount;
    bool wait = false;
    EXPECT_FALSE(e.DecideAnnouncement(0, wait));
    EXPECT_EQ(b.announcementCount, count);
}

TEST(ChooseReSignal, TheStrengthAndTheStyleLevelChooseTheSignal) {
    const struct {
        int style;
        float strength;
        int signal;
    } cases[] = {
        {7, 3.6f, 0},   // too weak for a signal
        {7, 3.5f, 2},   // Normal level: 3.5 - 0.1 is an early Re
        {8, 3.45f, 1},  // Cautious level: 3.45 + 0.1 is a plain Re
        {8, 3.35f, 2},
    };
    for (const auto& c : cases) {
        TestTable table;
        table.rules.seatStyle[0] = int16_t(c.style);
        table.Deal(kSampleDeal);  // seat 0: five trumps, it leads
        EXPECT_EQ(table.engine().ChooseReSignal(0, c.strength, false), c.signal)
            << "style " << c.style << " strength " << c.strength;
    }
    // More than seven trumps with both heart tens before the first card: Re
    // before the first card, which after a card exchange is just an early Re.
    TestTable strong;
    strong.Deal(kStrongReDeal);
    EXPECT_EQ(strong.engine().ChooseReSignal(0, 1.0f, false), 10);
    strong.block().gameKind |= kCardExchangeFlag;
    EXPECT_EQ(strong.engine().ChooseReSignal(0, 1.0f, false), 2);
}

TEST(UpdateHesitation, AHumanPauseWithinTheWaitTimeIsTheSilentKontraQuery) {
    // Wait time 2 s: a pause from 1.8 s to just under 6 s counts as waiting.
    const struct {
        uint64_t milliseconds;
        bool query;
    } cases[] = {{1700, false}, {1800, true}, {5990, true}, {6000, false}};
    constexpr std::array<std::string_view, 4> kDeal = {
        "HA HA H9 SA SA ST D9 DK DT DJ DQ HT", "CA CA CT D9 DK DT HJ SJ CJ CQ S9 S9",
        "C9 C9 CT CK HK HK H9 SK SK ST DA DA", "CK HJ SJ CJ CQ DJ DQ HQ HQ SQ SQ HT"};
    for (const auto& c : cases) {
        FakeClock clock;
        ScopedClock scope(clock);
        TestTable table;
        table.rules.waitTime = 20;
        table.Deal(kDeal, kDiamonds, kNormalGame, 1);  // seat 0, Kontra, does not lead
        StrategyCore& e = table.engine();
        SeatConventions& human = e.Seat(0).conventions;
        human.Agreed(5) = 1;
        human.Reliability(5) = 5;
        clock.now = c.milliseconds;
        // A suggestion computed meanwhile reads nothing.
        e.BeginCardChoice();
        e.UpdateHesitation(0, ParseCard("HA"));
        e.EndCardChoice(0);
        EXPECT_EQ(table.block().signals.kontra, 0);
        e.UpdateHesitation(0, ParseCard("HA"));
        EXPECT_EQ(table.block().signals.kontra, c.query ? 3 : 0) << c.milliseconds;
        EXPECT_EQ(table.block().signals.signallingSeat, c.query ? 0 : kNoSeat) << c.milliseconds;
    }
}

TEST(EstimatePartyPoints, ASuitWithNothingOutAddsNothing) {
    TestTable table;
    table.rules.withoutNines = 1;
    table.Deal({"HA HA HK SA DT DT DK DK DJ DJ", "HK CK CK CT CT CA CA DA DA DQ",
                "SA SK SK ST ST HJ HJ SJ SJ DQ", "CJ CJ CQ CQ SQ SQ HQ HQ HT HT"});
    table.PlayTrick("SA HK SK CJ");
    table.block().actingSeat = 0;
    // Seat 0 holds the three hearts not played: none is out to catch. Spades
    // are half gone; clubs, void, are trumped: (a diamond ten, 10, + 20) x 0.9.
    EXPECT_EQ(table.engine().EstimatePartyPoints(0), 27);
}

TEST(AdjustReliability, StaysWithinZeroAndFive) {
    int16_t word = 5;
    StrategyCore::AdjustReliability(word, true);
    EXPECT_EQ(word, 5);
    StrategyCore::AdjustReliability(word, false);
    EXPECT_EQ(word, 4);
    word = 0;
    StrategyCore::AdjustReliability(word, false);
    EXPECT_EQ(word, 0);
}

}  // namespace

namespace {

// Re: seat 0 (twelve trumps, one club queen) and seat 2 (four trumps).
constexpr std::array<std::string_view, 4> kReRaiseDeal = {
    "HT HT CQ SQ SQ HQ HQ DQ CJ CJ SJ DA",
    "DQ SJ HJ HJ DJ DJ DT DT HA HA HK HK",
    "CQ DA DK DK SA SA ST ST SK SK S9 S9",
    "D9 D9 H9 H9 CA CA CT CT CK CK C9 C9",
};

TEST(AnswerPartnerSignal, APlainReAtTheLastMomentIsAnsweredByStrengthAndTrumps) {
    // Seat 0: twelve trumps, five high queens and both heart tens; seat 2:
    // four trumps. Each answers its partner's Re said at the last moment.
    const struct {
        const char* why;
        int seat;
        int strength;  // tenths: 15 is 1.5, smaller is stronger
        bool partnerAnnounced;
        int answer;
    } cases[] = {
        {"very strong with an announced partner: at once", 0, 15, true, 1},
        {"strong enough with an announced partner: at the last moment", 0, 30, true, 3},
        {"strong enough while Kontra has few points", 0, 30, false, 3},
        {"weak, but ten trumps and three high cards", 0, 40, false, 3},
        {"weak with four trumps", 2, 40, false, 0},
        {"weak with an announced partner: twelve trumps", 0, 40, true, 3},
        {"weak with an announced partner: four trumps", 2, 40, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TestTable table;
        table.Deal(kReRaiseDeal);
        StrategyCore& e = table.engine();
        e.RecordPartyMember(0, true);
        e.RecordPartyMember(2, true);
        if (c.partnerAnnounced) {
            ASSERT_TRUE(e.RecordAnnouncement(2 - c.seat, kRe));
        }
        e.Seat(c.seat).conventions.strength = int16_t(c.strength);
        table.block().trickLeader = 1;
        table.block().actingSeat = int16_t(c.seat);
        int answer = -1;
        EXPECT_EQ(e.AnswerPartnerSignal(c.seat, answer, 1), c.answer != 0);
        EXPECT_EQ(answer, c.answer);
    }
}

TEST(DecideKontraAnnouncementConventions, TrumpsForceOrForbidAContraAndAHeartTenAnswersTheDulleQuery) {
    // Seat 2: eleven trumps with a heart ten; seat 1: seven trumps, a heart
    // ten, no ace; seat 3: no trump. All three are Kontra.
    const struct {
        const char* why;
        int seat;
        bool dulleQuery;  // seat 1 has asked for the heart ten
        bool says;
        int signal;
        int answer;
    } cases[] = {
        {"eleven trumps force a Contra", 2, false, true, 1, 0},
        {"seven trumps need five aces", 1, false, false, 0, 0},
        {"no trump, no Contra", 3, false, false, 0, 0},
        {"a heart ten answers the Dulle query", 2, true, true, 12, 4},
        {"without a heart ten the query goes unanswered", 3, true, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TestTable table;
        table.Deal(kStrongKontraDeal);
        StrategyCore& e = table.engine();
        EngineBlock& b = table.block();
        if (c.dulleQuery) {
            b.signals.kontra = 12;
            b.signals.signallingSeat = 1;
        }
        b.actingSeat = int16_t(c.seat);
        int level = kNoAnnouncement, signal = -1, answer = -1;
        EXPECT_EQ(e.DecideKontraAnnouncementConventions(c.seat, level, signal, answer), c.says);
        EXPECT_EQ(level, c.says ? kContra : kNoAnnouncement);
        EXPECT_EQ(signal, c.signal);
        EXPECT_EQ(answer, c.answer);
    }
}

TEST(FollowPartnerAnnouncement, ASeatNotYetKnownFollowsItsPartnerByPointsAndTrumps) {
    // Seat 2 showed itself as Re, by its club queen or by an early Re; seat
    // 0, its partner, has not shown itself yet.
    const struct {
        const char* why;
        bool saidRe;  // seat 2 said Re early, else it only showed its queen
        bool shown;   // seat 0 is already known as Re
        int expected; // party points plus the hand's expected points
        int trumps;
        bool follows;
        bool strong;
    } cases[] = {
        {"80 points and six trumps", false, false, 80, 6, true, false},
        {"79 points", false, false, 79, 6, false, false},
        {"five trumps", false, false, 80, 5, false, false},
        {"the seat is known already", false, true, 95, 9, false, false},
        {"an early Re of a plain computer seat: 45 points", true, false, 45, 2, true, true},
        {"the same with five trumps", true, false, 10, 5, true, true},
        {"the same, weak", true, false, 44, 4, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TestTable table;
        table.Deal(kReRaiseDeal);
        StrategyCore& e = table.engine();
        if (c.saidRe) {
            ASSERT_TRUE(e.RecordAnnouncement(2, kRe));
        } else {
            e.RecordPartyMember(2, true);
        }
        int level = 0, kind = 0;
        e.LastAnnouncement(2, level, kind);
        ASSERT_EQ(kind, c.saidRe ? 2 : -1);
        if (c.shown)
            e.RecordPartyMember(0, true);
        bool strong = !c.strong;
        EXPECT_EQ(e.FollowPartnerAnnouncement(0, c.expected, c.trumps, strong), c.follows);
        EXPECT_EQ(strong, c.strong);
    }
}

// A queens solo of seat 0, which holds all eight queens and an ace of each suit.
constexpr std::array<std::string_view, 4> kQueensSoloDeal = {
    "CQ CQ SQ SQ HQ HQ DQ DQ HA SA CA DA",
    "HA HT HK HK H9 H9 HJ HJ SJ SJ CJ CJ",
    "SA ST ST SK SK S9 S9 DJ DJ D9 D9 DK",
    "CA CT CT CK CK C9 C9 DA DT DT DK HT",
};

TEST(DecideAnnouncement, APlainKontraSeatSaysContraWithManyTrumpsAndHighCards) {
    const struct {
        const char* why;
        int seat;
        bool says;
    } cases[] = {
        // Eleven trumps with a heart ten and six queens: Contra, strong
        // enough to be said at once.
        {"eleven trumps", 2, true},
        // Seven trumps, no queen, under 80 points: nothing.
        {"seven low trumps", 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TestTable table;
        table.rules.seatStyle[c.seat] = 7;
        table.Deal(kStrongKontraDeal);
        table.block().actingSeat = int16_t(c.seat);
        bool wait = true;
        EXPECT_EQ(table.engine().DecideAnnouncement(c.seat, wait), c.says);
        EXPECT_FALSE(wait);
        EXPECT_EQ(LastLevel(table.block()), c.says ? kContra : kNoAnnouncement);
    }
}

TEST(DecideAnnouncement, InASoloTheSoloistWithEveryTrickSureSpeaksAndAnOpponentWithoutTrumpsDoesNot) {
    const struct {
        const char* why;
        int seat;
        bool says;
    } cases[] = {
        // Leading the second trick every trick left is sure (k = 0) and the
        // opponents have no point: No 30 is wanted, and Re, due now at the
        // soloist's last moment for it, is said.
        {"the soloist", 0, true},
        // No queen at all: fewer trumps than rounds to draw.
        {"an opponent without a queen", 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TestTable table;
        table.Deal(kQueensSoloDeal, kNoTrumpSuit, kQueensSolo, 0);
        EngineBlock& b = table.block();
        b.declarer = 0;
        b.reList[0] = 0;
        for (int seat = 1; seat < kSeatCount; ++seat)
            b.kontraList[seat - 1] = int16_t(seat);
        ASSERT_EQ(table.PlayTrick("CQ H9 S9 C9"), 0);
        b.actingSeat = int16_t(c.seat);
        bool wait = false;
        EXPECT_EQ(table.engine().DecideAnnouncement(c.seat, wait), c.says);
        EXPECT_EQ(b.announcementCount, c.says ? 1 : 0);
        if (c.says) {
            EXPECT_EQ(LastLevel(b), kRe);
        }
    }
}

TEST(NextLevelForRe, TheReSeatsRaiseByTheirLosersAndTheKontraPoints) {
    // Seat 0 counts half a loser (the club queen it lacks); seat 2, with
    // fewer than eight trumps, counts 1000. Seat 0 said Re and seat 2 No 90,
    // so each has an announced partner; Kontra has no point yet.
    const struct {
        const char* why;
        int seat;
        int style;
        int partyLevel;
        int no90Signal;
        int leader;
        int expected;
    } cases[] = {
        {"No 90 answered by an invited partner", 0, 7, kNo90, 1, 0, kNo60},
        {"the same with a weak hand", 2, 7, kNo90, 1, 0, kNoAnnouncement},
        {"No 90 without a query needs at most 0.2 losers", 0, 7, kNo90, 0, 0, kNoAnnouncement},
        {"No 60 of a party whose No 90 was no query", 0, 7, kNo60, 0, 0, kNo30},
        {"the same with a weak hand", 2, 7, kNo60, 0, 0, kNoAnnouncement},
        {"Schwarz needs under 0.1 losers", 0, 7, kNo30, 0, 0, kNoAnnouncement},
        // A strongest style with its announced partner leading: the partner's
        // level still counts, so the raise follows the Kontra points.
        {"the announced partner leads", 0, 27, kNo60, 0, 2, kNo30},
    };
    for (const auto& c : cases) {
        TestTable table;
        table.rules.seatStyle[c.seat] = int16_t(c.style);
        table.Deal(kReRaiseDeal);
        StrategyCore& e = table.engine();
        EngineBlock& b = table.block();
        ASSERT_TRUE(e.RecordAnnouncement(0, kRe)) << c.why;
        ASSERT_TRUE(e.RecordAnnouncement(2, kNo90)) << c.why;
        ASSERT_EQ(b.kontraList[0], 1) << c.why;
        b.signals.no90 = int16_t(c.no90Signal);
        b.trickLeader = int16_t(c.leader);
        b.actingSeat = int16_t(c.seat);
        EXPECT_EQ(e.NextLevelForRe(c.seat, c.partyLevel), c.expected) << c.why;
    }
}

}  // namespace

namespace {

// The table learns from the first leads and the earliest Re whether a seat
// plays the conventions it agreed on; every reliability starts at 2 here.
TEST(ConventionLearning, ALeadOrAnEarlyReThatFitsTheConventionRaisesItsReliability) {
    const struct {
        const char* why;
        int seat;
        int convention;
        int leader;
        bool reFirst;      // seat 0 says Re before the card
        const char* card;  // the seat's lead; nullptr: it announces instead
        int reliability;
        int reSignal;
    } cases[] = {
        {"a club queen led with both heart tens in hand", 0, 10, 0, true, "CQ", 3, 5},
        {"a spade queen led without a heart ten", 2, 10, 2, false, "SQ", 1, 0},
        {"a heart ten led by a Re seat", 0, 11, 0, true, "HT", 3, 4},
        {"Re before the first card, holding both heart tens", 0, 6, 3, false, nullptr, 3, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TestTable table;
        table.Deal(kSampleDeal, kDiamonds, kNormalGame, c.leader);
        StrategyCore& e = table.engine();
        SeatConventions& own = e.Seat(c.seat).conventions;
        own.Agreed(c.convention) = 1;
        own.Reliability(c.convention) = 2;
        // Announcements that carry extra information would turn an early Re
        // into the plain early signal afterwards.
        own.Agreed(2) = 0;
        if (c.reFirst) {
            ASSERT_TRUE(e.RecordAnnouncement(0, kRe));
        }
        if (c.card != nullptr) {
            ASSERT_TRUE(table.Play(c.seat, c.card));
        } else {
            ASSERT_TRUE(e.RecordAnnouncement(c.seat, kRe));
        }
        EXPECT_EQ(own.Reliability(c.convention), c.reliability);
        EXPECT_EQ(table.block().signals.re, c.reSignal);
    }
}

}  // namespace
