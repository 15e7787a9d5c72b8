// The game a seat wishes to play: the choice among its ratings by class, by
// the order of the candidates and by the seat's caution, and the flags.

#include <gtest/gtest.h>

#include <map>

#include "engine/testing/table_fixture.h"

namespace {

// An engine whose evaluators answer fixed ratings, so that the choice alone is tested.
class ScriptedRatings final : public FourPlayerStrategy {
public:
    std::map<std::pair<GameKind, int>, int> ratings;  // (kind, trump suit) -> rating

    int Rating(GameWish candidate) const {
        const auto found = ratings.find({candidate.kind, candidate.trumpSuit});
        return found == ratings.end() ? 0 : found->second;
    }
    int EvaluateRankSolo(int16_t, int, SeatRecord&, GameWish c, bool, int) override { return Rating(c); }
    int EvaluateTwoRankSolo(int16_t, int, int16_t, int, SeatRecord&, GameWish c, bool, int) override {
        return Rating(c);
    }
    int EvaluateThreeRankSolo(SeatRecord&, GameWish c, bool, int) override { return Rating(c); }
    int EvaluateSuitSolo(SeatRecord&, GameWish c, bool, int) override { return Rating(c); }
    int EvaluatePureSuitSolo(SeatRecord&, GameWish c, bool, int) override { return Rating(c); }
    int EvaluateSuitRankSolo(int16_t, int, SeatRecord&, GameWish c, bool, int) override { return Rating(c); }
    int EvaluateAceSolo(SeatRecord&, GameWish c, bool, int) override { return Rating(c); }
};

// Seat 1 holds three trumps (a poverty hand), three kings and four nines;
// seat 2 both club queens.
constexpr std::array<std::string_view, 4> kDeal = {
    "DT DJ DQ DA H9 HA HA ST SJ SK CJ CK",
    "D9 DJ H9 HQ HK S9 SK SA C9 CT CK CA",
    "D9 DQ DA HT HJ HK ST SQ SQ CJ CQ CQ",
    "DT DK DK HT HJ HQ S9 SJ SA C9 CT CA",
};

class GameWishChoice : public ::testing::Test {
protected:
    GameWishChoice() : table(std::make_unique<ScriptedRatings>()) {
        table.rules.allowedSolos = 0x3fff;
        table.Deal(kDeal, kDiamonds, kNormalGame, 0);
    }
    ScriptedRatings& e() { return static_cast<ScriptedRatings&>(table.engine()); }
    // Seat 1's wish after rating its hand afresh (without a choice the wish
    // is left as it was).
    GameWish WishOf(int style, bool takeBest = false) {
        SeatRecord& hand = e().Seat(1);
        hand.gameWish = GameWish{};
        hand.styleCode = int16_t(style);
        e().EvaluateHandForAllKinds(1, hand, takeBest);
        return hand.gameWish;
    }
    TestTable table;
};

TEST_F(GameWishChoice, TheStrongestClassWinsAndWithinItTheCandidateOrder) {
    const struct {
        const char* why;
        std::map<std::pair<GameKind, int>, int> ratings;
        GameWish expected;
    } cases[] = {
        {"suit solos: diamonds, spades, clubs, hearts",
         {{{kSuitSolo, kHearts}, 24}, {{kSuitSolo, kClubs}, 24}, {{kSuitSolo, kSpades}, 24}},
         {kSpades, kSuitSolo}},
        {"pure suit solos: diamonds, hearts, spades, clubs",
         {{{kPureSuitSolo, kClubs}, 16}, {{kPureSuitSolo, kSpades}, 16}, {{kPureSuitSolo, kHearts}, 16}},
         {kHearts, kPureSuitSolo}},
        {"a stronger class first", {{{kQueensSolo, kNoTrumpSuit}, 32}, {{kJacksKingsSolo, kNoTrumpSuit}, 24}},
         {kNoTrumpSuit, kJacksKingsSolo}},
        {"the jacks solo before the queens solo",
         {{{kQueensSolo, kNoTrumpSuit}, 16}, {{kJacksSolo, kNoTrumpSuit}, 16}}, {kNoTrumpSuit, kJacksSolo}},
        {"only the class bits count", {{{kAceSolo, kNoTrumpSuit}, 17}, {{kKingsSolo, kNoTrumpSuit}, 24}},
         {kNoTrumpSuit, kAceSolo}},
    };
    for (const auto& c : cases) {
        e().ratings = c.ratings;
        const GameWish wish = WishOf(7);
        EXPECT_EQ(wish.trumpSuit, c.expected.trumpSuit) << c.why;
        EXPECT_EQ(wish.kind, c.expected.kind) << c.why;
    }
}

TEST_F(GameWishChoice, RatesOnlyTheKindsTheRulesAllow) {
    e().ratings = {{{kSuitSolo, kDiamonds}, 8}, {{kQueensSolo, kNoTrumpSuit}, 16}, {{kKingsSolo, kNoTrumpSuit}, 8}};
    table.rules.allowedSolos = kQueensSolo;
    const GameWish wish = WishOf(7);
    EXPECT_EQ(wish.kind, kQueensSolo);
    const SeatRecord& hand = e().Seat(1);
    EXPECT_EQ(hand.ratings[1], 0);   // the diamond suit solo, rated and then cleared
    EXPECT_EQ(hand.ratings[23], 0);  // the kings solo is not allowed
    EXPECT_EQ(hand.ratings[6], 16);
}

TEST_F(GameWishChoice, WithEverySoloOffBothClubQueensWishForTheMarriageWithDiamondsTrump) {
    table.rules.allowedSolos = 0;
    e().ratings = {{{kSuitSolo, kDiamonds}, 8}};
    SeatRecord& hand = e().Seat(2);
    for (int style : {1, 4, 27, 29}) {
        hand.styleCode = int16_t(style);
        hand.gameWish = GameWish{};
        e().EvaluateHandForAllKinds(2, hand, false);
        EXPECT_EQ(int(hand.gameWish.kind), kMarriage) << style;
        // The marriage is played with the normal game's trumps, and the hand
        // is counted for it: D9 and DA are trumps, HK and ST side cards.
        EXPECT_EQ(hand.gameWish.trumpSuit, kDiamonds) << style;
        EXPECT_EQ(hand.groupCounts[kTrumpGroup], 10) << style;
        EXPECT_EQ(hand.ratings[1], 0);
        EXPECT_EQ(hand.ratings[25], 32);
        EXPECT_EQ(hand.party, 1);
        EXPECT_EQ(hand.evaluationWord, 1);
    }
}

TEST_F(GameWishChoice, ACautiousSeatTakesAWeakSoloOnlyWhenItMustPlayOneLateInTheSeries) {
    e().ratings = {{{kSuitSolo, kClubs}, 32}};
    table.rules.requiredSolo = 1;
    e().Seat(1).owesRequiredSolo = 1;
    EngineBlock& b = table.block();
    b.seriesLength = 24;
    b.gamesPlayed = 6;  // three quarters left
    EXPECT_EQ(WishOf(7).kind, kSuitSolo | kRequiredSoloFlag);  // a Normal seat takes it at once
    EXPECT_EQ(KindOf(WishOf(3).kind), kNoGameKind);            // Cautious: more than half left
    EXPECT_EQ(KindOf(WishOf(4).kind), kNoGameKind);            // Very Cautious
    b.gamesPlayed = 12;  // half left
    EXPECT_EQ(KindOf(WishOf(3).kind), kSuitSolo);
    EXPECT_EQ(KindOf(WishOf(4).kind), kNoGameKind);
    b.gamesPlayed = 18;  // a quarter left
    EXPECT_EQ(KindOf(WishOf(4).kind), kSuitSolo);
    // Without a solo still owed it waits, and without a limit it never plays it.
    e().Seat(1).owesRequiredSolo = 0;
    EXPECT_EQ(KindOf(WishOf(4).kind), kNoGameKind);
    e().Seat(1).owesRequiredSolo = 1;
    for (int16_t length : {int16_t(-1), int16_t(0)}) {
        b.seriesLength = length;
        EXPECT_EQ(KindOf(WishOf(4).kind), kNoGameKind) << length;
    }
    // Taking the best, the weak solo counts for any style, and so does 40.
    EXPECT_EQ(KindOf(WishOf(4, true).kind), kSuitSolo);
    e().ratings = {{{kSuitSolo, kClubs}, 40}};
    EXPECT_EQ(KindOf(WishOf(4, true).kind), kSuitSolo);
}

TEST_F(GameWishChoice, TheExchangeAndThrowInFlagsStayOnlyWithoutAChosenGame) {
    table.rules.cardExchange = 1;
    table.rules.maxExchangeTrumps = 3;
    table.rules.throwInRule = 1;
    table.rules.throwInKings = 3;
    table.rules.throwInNines = 3;
    table.rules.throwInCombination = 2;  // either
    e().ratings = {};
    // Seat 1: three trumps, three kings and four nines.
    EXPECT_EQ(WishOf(7).kind, kCardExchangeFlag | kThrowInFlag);
    // Rated again in the same deal, the wish kept, the flags stay as they
    // are: added twice, the exchange flag would turn into the throw-in flag.
    e().EvaluateHandForAllKinds(1, e().Seat(1), false);
    EXPECT_EQ(int(e().Seat(1).gameWish.kind), kCardExchangeFlag | kThrowInFlag);
    // A chosen game replaces the kind with its flags.
    e().ratings = {{{kSuitSolo, kClubs}, 16}};
    EXPECT_EQ(WishOf(7).kind, kSuitSolo);
    EXPECT_EQ(WishOf(7).trumpSuit, kClubs);
    // The hand is left sorted for the wish: its trumps are the clubs with the picture trumps.
    EXPECT_EQ(table.Hand(1), "D9 H9 HK S9 SK SA C9 CK CT CA DJ HQ");
}

TEST(GameWish, RatesARealHandForEveryKind) {
    TestTable table;
    table.rules.allowedSolos = 0x3fff;
    table.Deal(kSampleDeal, kDiamonds, kNormalGame, 0);
    StrategyCore& e = table.engine();
    SeatRecord& hand = e.Seat(1);
    const std::vector<uint8_t> cards = ParseCards("CQ CQ SQ SQ HQ HT HT CJ SJ DA CA CA");
    std::copy(cards.begin(), cards.end(), hand.hand);
    e.CountRankMasks(hand);
    hand.styleCode = 7;
    e.EvaluateHandForAllKinds(1, hand, false);
    // Worked out from the evaluators, seat 1 not leading:
    // diamonds: ten trumps, q = 7 -> 16, two standing club aces (d = 0) -> 8;
    // hearts: nine trumps + 1 for the heart suit, the same -> 8;
    // spades: nine trumps, qCSH 7, two high jacks -> 32, d = 1 keeps it;
    // clubs: eleven trumps, q = 7 with qCSH 7 -> 16, no side card stands, d = 1;
    // queens and jacks: seven, five queens with both clubs and the first
    // spade, a club jack -> 24, d = 3 steps it to 32.
    EXPECT_EQ(hand.ratings[1], 8);
    EXPECT_EQ(hand.ratings[4], 8);
    EXPECT_EQ(hand.ratings[2], 32);
    EXPECT_EQ(hand.ratings[3], 16);
    EXPECT_EQ(hand.ratings[21], 32);
    EXPECT_EQ(hand.ratings[25], 32);
    // Diamonds before hearts in the class of 8.
    EXPECT_EQ(int(hand.gameWish.trumpSuit), kDiamonds);
    EXPECT_EQ(int(hand.gameWish.kind), kSuitSolo);
    EXPECT_EQ(e.Seat(1).party, 1);
    EXPECT_EQ(table.block().actingSeat, kNoSeat);
}

}  // namespace
