// The trick referee of the self-play checks, held to the house rules that
// move cards within the written order: the second heart ten above the first,
// the sow and the super sow once announced.

#include <gtest/gtest.h>

#include <array>

#include "engine/testing/card_notation.h"
#include "engine/testing/trick_referee.h"

namespace {

// The cards stand in playing order as well as seat order, because seat 0 leads, so winner is both
// a seat and a place in the text. superSowCard is filled in even where superSow is false, which
// lets a row show that naming the card has no effect without the announcement.
struct Trick {
    const char* what;
    GameKind kind;
    int trumpSuit;
    bool secondHeartTenHigh, sow, superSow;
    const char* superSowCard;
    const char* cards;  // seats 0 to 3; seat 0 leads
    int winner;
};

TEST(TrickReferee, TheHouseRulesMoveCardsWithinTheOrder) {
    // Some rows repeat the same four cards with one switch changed, so a different winner can only
    // come from that rule. HT CQ HT D9 moves from seat 0 to seat 2 with secondHeartTenHigh, and DA
    // D9 HT CQ from seat 0 to seat 1 with superSow.
    const Trick tricks[] = {
        {"the first heart ten stays ahead", kNormalGame, kDiamonds, false, false, false, "D9", "HT CQ HT D9", 0},
        {"the second heart ten takes the first", kNormalGame, kDiamonds, true, false, false, "D9", "HT CQ HT D9", 2},
        {"the rule leaves plain heart tens alone", kQueensSolo, kNoTrumpSuit, true, false, false, "D9",
         "HT H9 HT HK", 0},
        {"in a hearts solo the heart tens still top the trumps", kSuitSolo, kHearts, true, false, false, "D9",
         "HT HA HT CQ", 2},
        {"without the sow the heart ten beats the diamond ace", kNormalGame, kDiamonds, false, false, false, "D9",
         "DA HT D9 DK", 1},
        {"the sow beats the heart ten", kNormalGame, kDiamonds, false, true, false, "D9", "DA HT D9 DK", 0},
        {"the sow beats a second heart ten too", kNormalGame, kDiamonds, true, true, false, "D9", "HT DA HT CQ", 1},
        {"a second diamond ace stays below the first", kNormalGame, kDiamonds, false, true, false, "D9",
         "DA HT DA CQ", 0},
        {"the sow in a marriage", kMarriage, kDiamonds, false, true, false, "D9", "HT DA D9 CQ", 1},
        {"the super sow beats the sow", kNormalGame, kDiamonds, false, true, true, "D9", "DA D9 HT CQ", 1},
        {"an unannounced super sow is a diamond nine", kNormalGame, kDiamonds, false, true, false, "D9",
         "DA D9 HT CQ", 0},
        {"no super sow without the sow", kNormalGame, kDiamonds, false, false, true, "D9", "D9 DA HT CQ", 2},
        {"the diamond king as the super sow", kNormalGame, kDiamonds, false, true, true, "DK", "DA DK HT CQ", 1},
        {"a trump still beats a side card", kNormalGame, kDiamonds, false, true, true, "D9", "CA D9 CA CT", 1},
    };
    for (const Trick& t : tricks) {
        // A failed ASSERT ends the whole test, not just this row; the trace puts the row's label
        // into the failure message.
        SCOPED_TRACE(t.what);
        TrickReferee referee;
        ASSERT_TRUE(referee.SetGame(t.kind, t.trumpSuit, false));
        referee.SetSecondHeartTenHigh(t.secondHeartTenHigh);
        referee.SetSows(t.sow, t.superSow, ParseCard(t.superSowCard));
        const std::vector<uint8_t> cards = ParseCards(t.cards);
        // Has to come before the four index reads below, which would run past the end if a row
        // named too few cards.
        ASSERT_EQ(cards.size(), 4u);
        const std::array<int, 4> bySeat{cards[0], cards[1], cards[2], cards[3]};
        EXPECT_EQ(referee.Winner(bySeat, 0), t.winner);
    }
}

}  // namespace

namespace {

// Skat: three seats, seat 0 leads.
TEST(TrickReferee, SkatGamesRankTheirCards) {
    struct Row {
        const char* what;
        int gameCode;
        const char* cards;
        int winner;
    };
    // In the last row 0x0028 is 0x0020 added to 0x0008, the code under which the third row has
    // clubs as trumps. CA HA D7 would go to seat 1 with hearts as trumps and to seat 2 with
    // diamonds, so a win for seat 0 rules out both.
    const Row rows[] = {
        {"the club jack tops a suit game", 0x0001, "DA CJ DT", 1},
        {"the diamond jack beats the trump ace", 0x0002, "HA DJ H7", 1},
        {"the trump seven beats a side ace", 0x0008, "SA C7 ST", 1},
        {"the ten ranks below the ace and above the king", 0x0004, "SK ST S7", 1},
        {"a jack is a trump, not a heart, in a grand", 0x0010, "H7 HJ HA", 1},
        {"the spade jack beats the heart jack in a grand", 0x0010, "HJ SJ DJ", 1},
        {"Ramsch ranks like a grand", 0x4000, "DJ DA CJ", 2},
        {"in null the jack is a club above the ten", 0x0200, "CT CJ C9", 1},
        {"in null the ten sits between nine and jack", 0x0800, "D9 DT D8", 1},
        {"in null a jack of another suit never wins", 0x1000, "H7 SJ H8", 2},
        {"a hand game's code keeps its suit", 0x0028, "CA HA D7", 0},
    };
    for (const Row& row : rows) {
        // A new referee for each row keeps the game set by one row from influencing the next.
        TrickReferee referee;
        ASSERT_TRUE(referee.SetSkatGame(row.gameCode)) << row.what;
        const std::vector<uint8_t> cards = ParseCards(row.cards);
        const std::array<int, 3> bySeat = {cards[0], cards[1], cards[2]};
        EXPECT_EQ(referee.Winner(bySeat, 0), row.winner) << row.what;
    }
    TrickReferee referee;
    EXPECT_FALSE(referee.SetSkatGame(0x2000));  // all passed: nothing is played
    // The same referee is used again on purpose: a refused code must not keep it from taking a
    // valid one.
    ASSERT_TRUE(referee.SetSkatGame(0x0010));
    // A jack led in a grand asks for jacks, not for its suit.
    const std::vector<uint8_t> hand = ParseCards("HA HT SJ");
    EXPECT_FALSE(referee.MayPlay(hand, ParseCard("DJ"), ParseCard("HA")));
    // Without SJ the hand has no jack to follow with, so the ace that was refused above becomes
    // legal.
    EXPECT_TRUE(referee.MayPlay(ParseCards("HA HT"), ParseCard("DJ"), ParseCard("HA")));
    // The reverse case: SJ does not count as a heart, so with H7 led the hand must follow with HA.
    EXPECT_FALSE(referee.MayPlay(ParseCards("HA SJ C7"), ParseCard("H7"), ParseCard("SJ")));
}

}  // namespace
