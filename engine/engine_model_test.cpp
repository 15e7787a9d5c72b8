// The engine model: conventions, the seat view and the trick and card-count queries.

#include <gtest/gtest.h>

#include "engine/testing/table_fixture.h"
#include "toolbox/random.h"

namespace {

// The styles come from families 2, 4 and 5, which agree to the conventions, and from families 0, 1
// and 3, which do not.
TEST(SeatConventions, ComputerSeatsAgreeByFamilyAndTrustFully) {
    struct Case {
        int style;
        int agreed;
    } cases[] = {{12, 1}, {22, 1}, {27, 1}, {7, 0}, {17, 0}, {2, 0}};
    for (const Case& c : cases) {
        TestTable table;
        // Set before the seat copies its parameters, because convention 5 takes its value from
        // this table word whatever the style.
        table.rules.conventions[ConventionIndex(622)] = 1;  // the table plays the silent Kontra query
        StrategyCore& e = table.engine();
        e.Seat(2).styleCode = int16_t(c.style);
        e.CopySeatParameters(2);
        const SeatConventions& conventions = e.Seat(2).conventions;
        for (int convention = 1; convention <= 17; ++convention) {
            // Convention 2 is 5 for every style and convention 5 follows the table word set above,
            // so only the others show the family's answer.
            const int expected = convention == 2 ? 5 : convention == 5 ? 1 : c.agreed;
            EXPECT_EQ(conventions.Agreed(convention), expected) << "style " << c.style << " convention " << convention;
            if (convention != 2) {
                EXPECT_EQ(conventions.Reliability(convention), 5);
            }
        }
        EXPECT_EQ(conventions.Reliability(8, 2), 5);
        EXPECT_EQ(conventions.Reliability(12, 1), 5);
    }
}

TEST(SeatConventions, TheHumanSeatCopiesTheTablesWordsInTheirOrder) {
    TestTable table;
    // Each word holds 100 plus its own index, so a wrong value in the seat's copy tells which
    // table word it came from.
    for (int i = 0; i < kConventionWordCount; ++i)
        table.rules.conventions[i] = int16_t(100 + i);
    StrategyCore& e = table.engine();
    // A computer seat would get its conventions from its style, so the copy can be tested only on
    // a seat that is not one.
    ASSERT_EQ(e.Seat(0).computerSeat, 0);
    e.AttachSettings(&table.rules);
    const SeatConventions& c = e.Seat(0).conventions;
    EXPECT_EQ(c.showAces[0], 100);
    EXPECT_EQ(c.showAces[1], 101);
    // Conventions 2 to 17; the words of convention 4 (at +626) come before those of 5 (at +622).
    const int16_t expected[36] = {102, 103, 104, 107, 108, 105, 106, 109, 110, 111, 112, 113,
                                  114, 115, 116, 117, 118, 119, 120, 121, 122, 123, 124, 125,
                                  126, 127, 128, 129, 130, 131, 132, 133, 134, 135, 136, 137};
    for (int i = 0; i < 36; ++i)
        EXPECT_EQ(c.words[i], expected[i]) << "word " << i;
    // The lookups must follow the reordering: convention 5 finds table word 5 although the two
    // words of convention 4 were copied ahead of it.
    EXPECT_EQ(c.Agreed(5), 105);
    EXPECT_EQ(c.Reliability(8, 2), 116);
}

TEST(SeatUsesDefaults, MarksFamiliesTwoFourAndFive) {
    TestTable table;
    StrategyCore& e = table.engine();
    const struct {
        int16_t style;
        bool defaults;
    } cases[] = {
        {1, false},  {4, false},  {6, false},  {9, false},   // families 0 and 1
        {11, true},  {14, true},                             // family 2
        {16, false}, {19, false},                            // family 3
        {21, true},  {24, true},  {26, true},  {29, true},   // families 4 and 5
    };
    // One table serves all cases, since the answer must follow the style code as it stands at the
    // call.
    for (const auto& c : cases) {
        e.Seat(3).styleCode = c.style;
        EXPECT_EQ(e.SeatUsesDefaults(3), c.defaults) << c.style;
    }
}

TEST(PrepareSeatView, LeavesTheSeatToMoveAsItFoundIt) {
    TestTable table;
    table.Deal(kSampleDeal);
    StrategyCore& e = table.engine();
    // The seat to move differs from the seat being prepared, so a view that left its own seat
    // behind in the block would show up here.
    table.block().actingSeat = 3;
    e.PrepareSeatView(1);
    EXPECT_EQ(table.block().actingSeat, 3);
    // With nothing announced or played, the view must name no partner (-1) and count no opponents.
    EXPECT_EQ(e.Live().view.partners[0], -1);
    EXPECT_EQ(e.Live().view.opponentCount, 0);
    EXPECT_EQ(e.Live().view.partnerSignalDepth, -1);
    EXPECT_EQ(table.block().lastAnnouncementLevel[0], kNoAnnouncement);
}

// The strongest family reads the true parties from trick 7, 8 or 9 on
// (drawn anew each time), and never while a declarer is set.
TEST(PrepareSeatView, TheProfessionalFamilyReadsTheTruePartiesLate) {
    TestTable table;
    table.Deal(kSampleDeal);
    StrategyCore& e = table.engine();
    e.Seat(1).styleCode = 27;
    auto readsParties = [&](int trick) {
        table.block().trickNumber = int16_t(trick);
        e.PrepareSeatView(1);
        // In the sample deal seats 0 and 2 hold the club queens, so the true partner of seat 1 is
        // seat 3.
        return e.Live().view.partners[0] == 3;
    };
    // A fixed seed makes the drawn starting tricks repeat from run to run. Tricks 6 and 9 do not
    // depend on it: the first is before the earliest start, the second at the latest.
    SeedRandom(1);
    EXPECT_FALSE(readsParties(6));
    EXPECT_TRUE(readsParties(9));
    const SeatView& view = e.Live().view;
    EXPECT_EQ(view.opponents[0], 0);
    EXPECT_EQ(view.opponents[1], 2);
    EXPECT_EQ(view.opponentCount, 2);
    EXPECT_EQ(view.reParty[0], 0);
    EXPECT_EQ(view.reParty[1], 2);
    EXPECT_EQ(view.kontraParty[0], 1);
    EXPECT_EQ(view.kontraParty[1], 3);
    int read = 0;
    for (int i = 0; i < 60; ++i)
        read += readsParties(7);
    // Trick 7 lies inside the drawn range, so 60 calls must give both answers; all or none would
    // mean the start is fixed.
    EXPECT_GT(read, 0);
    EXPECT_LT(read, 60);
    // Trick 9 would otherwise always reveal the parties, so the ten refusals below come from the
    // declarer alone.
    table.block().declarer = 0;
    table.block().gameKind = kSuitSolo;
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(readsParties(9));
}

TEST(TrickQueries, AnswerForATrumpedSideLead) {
    TestTable table;
    table.Deal(kSampleDeal);
    StrategyCore& e = table.engine();
    // Before the first card, the winning card is 0 and the trick holds no points.
    EXPECT_EQ(e.WinningCardSoFar(), 0);
    EXPECT_EQ(e.PointsInTrick(false), 0);
    EngineBlock& b = table.block();
    b.trickCards[0] = int16_t(ParseCard("HA"));
    b.trickCards[1] = int16_t(ParseCard("HK"));
    b.trickCards[2] = int16_t(ParseCard("D9"));
    // With seat 3 to move, all three cards count: the trumped nine wins, the heart ace stays
    // highest of the led suit, and the points are 11 + 4 + 0 = 15.
    b.actingSeat = 3;
    EXPECT_EQ(CardName(e.WinningCardSoFar()), "D9");
    EXPECT_EQ(CardName(e.HighestOfLedGroup()), "HA");
    EXPECT_EQ(e.PointsInTrick(false), 15);
    // Moving the turn back to seat 2 leaves the diamond nine out of the comparison, so the ace
    // wins again. The points stay 15 because that nine is worth nothing.
    b.actingSeat = 2;
    EXPECT_EQ(CardName(e.WinningCardSoFar()), "HA");
    EXPECT_EQ(e.PointsInTrick(false), 15);
    EXPECT_EQ(e.PointsInTrick(true), 15);
    EXPECT_TRUE(e.HoldsLedGroup(2));
    EXPECT_FALSE(e.HoldsLedGroup(1));
    EXPECT_TRUE(e.IsVoidInLedGroup(3));
}

TEST(CardCounts, FollowTheCardsSeen) {
    TestTable table;
    table.Deal(kSampleDeal);
    // The hearts outside the trumps are worth 2 * 11 + 2 * 4 = 30. Seat 2 holds an ace and two
    // kings, 19 points, so 11 remain.
    StrategyCore& e = table.engine();
    // The hearts out with the others: two aces, two kings and a nine, less seat 2's own.
    EXPECT_EQ(e.PointsOfGroupInHand(kHearts, 2), 30 - 19);
    table.PlayTrick("CQ DQ CQ DJ");
    table.PlayTrick("HT HQ SQ HQ");
    EXPECT_EQ(e.CountTrumpsPlayed(), 8);
    EXPECT_EQ(e.CountGroupPlayed(kTrumpGroup), 8);
    EXPECT_EQ(e.CountGroupPlayed(kDiamonds), 8);  // the trump suit counts as the trumps
    EXPECT_EQ(e.CountRankSeen(kHearts), 0);       // heart ten and queens are trumps
    EXPECT_TRUE(e.IsCardSeen(kClubQueen, true));
    EXPECT_TRUE(e.IsCardSeen(ParseCard("HQ"), true));
    // The second argument asks for both copies. Only one heart ten has been played, so the answer
    // changes with it.
    EXPECT_TRUE(e.IsCardSeen(kHeartTen, false));
    EXPECT_FALSE(e.IsCardSeen(kHeartTen, true));
    ASSERT_EQ(table.block().actingSeat, 0);  // seat 0 holds D9 DA HT as trumps
    EXPECT_EQ(e.CardsOfGroupOutstanding(kTrumpGroup), 26 - 8 - 3);
    // Clubs outside the trumps are two each of ace, ten, king and nine. None has been played and
    // seat 0 holds three, which leaves 5.
    EXPECT_EQ(e.CardsOfGroupOutstanding(kClubs), 8 - 0 - 3);
    table.PlayTrick("HT CJ SQ CJ");
    table.PlayTrick("SA D9 S9 S9");
    // The diamond nine trumped this trick and does not count as a spade; the ace and both nines
    // do.
    EXPECT_EQ(e.CountRankSeen(kSpades), 3);
    // Seat 2 has played four of its twelve cards, and its five group counts must add up to the
    // rest.
    EXPECT_EQ(e.SumHandCounts(e.Seat(2), 5), 8);
}

TEST(CountHandCards, CountsOnTheTwelveCardScale) {
    TestTable table;
    table.rules.withoutNines = 1;
    table.Deal({"HA SA ST CA CK DA CQ HT HT DT", "DK DK DT DA CJ SJ HJ DJ DQ HQ",
                "HA HK HK SA ST SK SK CQ SQ SQ", "CA CT CT CK DJ HJ SJ CJ DQ HQ"});
    StrategyCore& e = table.engine();
    // Without nines a hand has ten cards, yet the count reads 12. After three tricks the seven
    // left read 9, so the offset of two holds throughout the game.
    EXPECT_EQ(e.CountHandCards(0, e.HandCapacity()), 12);
    table.PlayTrick("CQ DQ CQ DJ");
    table.PlayTrick("HT HQ SQ HQ");
    table.PlayTrick("HT CJ SQ CJ");
    EXPECT_EQ(e.CountHandCards(0, e.HandCapacity()), 9);
}

TEST(GameKindQueries, KnowSolosAndTheOpenMarriage) {
    TestTable table;
    StrategyCore& e = table.engine();
    struct Case {
        GameKind kind;
        bool solo;
    } cases[] = {{kNormalGame, false},
                 {kPureSuitSolo, true},
                 {kMarriage, false},
                 {kThrowInFlag, true},
                 {kSuitSolo | kRequiredSoloFlag, true},
                 {kMarriage | kCardExchangeFlag, false},
                 {kQueensJacksKingsSolo, true},
                 {kNoGameKind, false},
                 {kSisterGameKind, false}};
    // The flags matter in different ways: a required solo stays a solo, a card exchange does not
    // make a marriage one, and the throw-in flag alone counts as a solo.
    for (const Case& c : cases)
        EXPECT_EQ(e.IsSoloKind(kDiamonds, c.kind), c.solo) << c.kind;
    EngineBlock& b = table.block();
    b.gameKind = kMarriage;
    EXPECT_TRUE(e.IsMarriageUnclarified());
    b.gameKind = kMarriage | kCardExchangeFlag;
    EXPECT_FALSE(e.IsMarriageUnclarified());
    // The plain marriage is restored so that the clarified trick alone decides the next answer.
    b.gameKind = kMarriage;
    b.marriageClarifiedTrick = 2;
    EXPECT_FALSE(e.IsMarriageUnclarified());
    b.gameKind = kAceSolo;
    EXPECT_FALSE(e.GameHasTrumps());
}

TEST(CountUsableVoids, CountsEveryVoidBeforeTheFirstCardAndFewSeenLater) {
    TestTable table;
    table.Deal(kSampleDeal);
    StrategyCore& e = table.engine();
    const int16_t counts[5] = {0, 2, 0, 3, 5};  // void in diamonds (the trump suit) and spades
    // Two counts are zero, but the void in diamonds is the trump suit's own group and does not
    // count, which leaves spades.
    EXPECT_EQ(e.CountUsableVoids(counts, kDiamonds, kNormalGame, 0), 1);
    table.PlayTrick("CQ DQ CQ DJ");
    EXPECT_EQ(e.CountUsableVoids(counts, kDiamonds, kNormalGame, 0), 1);
    // Two aces and a king make three spades seen, enough for the void in spades to stop counting.
    table.block().seenMasks[kRankAce] = 0x30;  // both spade aces
    table.block().seenMasks[kRankKing] = 0x10;
    EXPECT_EQ(e.CountUsableVoids(counts, kDiamonds, kNormalGame, 0), 0);
}

TEST(HoldsHigherCard, AsksTheSeatToMove) {
    TestTable table;
    table.Deal(kSampleDeal);
    StrategyCore& e = table.engine();
    table.block().actingSeat = 2;  // hearts HA H9 HK HK, trumps CQ SQ SQ
    EXPECT_TRUE(e.HoldsHigherCard(ParseCard("HK")));
    // An equal card is not a higher one: seat 2 holds a heart ace itself, and the answer is still
    // no.
    EXPECT_FALSE(e.HoldsHigherCard(ParseCard("HA")));
    EXPECT_TRUE(e.HoldsHigherCard(ParseCard("CA")));  // void in clubs, holds trumps
    EXPECT_TRUE(e.HoldsHigherCard(ParseCard("SQ")));  // the club queen beats it
    EXPECT_FALSE(e.HoldsHigherCard(ParseCard("CQ")));
    EXPECT_FALSE(e.HoldsHigherCard(kHeartTen));
    // The queens rank clubs, spades, hearts, diamonds, so a heart queen as best trump cannot beat
    // the spade queen.
    table.block().actingSeat = 1;  // only trumps, up to the heart queen
    EXPECT_FALSE(e.HoldsHigherCard(ParseCard("SQ")));
}

}  // namespace
