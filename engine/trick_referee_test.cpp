// The trick referee of the self-play checks, held to the house rules that
// move cards within the written order: the second heart ten above the first,
// the sow and the super sow once announced.

#include <gtest/gtest.h>

#include <array>

#include "engine/testing/card_notation.h"
#include "engine/testing/trick_referee.h"

namespace {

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
        SCOPED_TRACE(t.what);
        TrickReferee referee;
        ASSERT_TRUE(referee.SetGame(t.kind, t.trumpSuit, false));
        referee.SetSecondHeartTenHigh(t.secondHeartTenHigh);
        referee.SetSows(t.sow, t.superSow, ParseCard(t.superSowCard));
        const std::vector<uint8_t> cards = ParseCards(t.cards);
        ASSERT_EQ(cards.size(), 4u);
        const std::array<int, 4> bySeat{cards[0], cards[1], cards[2], cards[3]};
        EXPECT_EQ(referee.Winner(bySeat, 0), t.winner);
    }
}

}  // namespace
