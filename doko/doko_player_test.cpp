// The Doppelkopf computer player's entry points: the start of the declared
// game and the end of each trick with its extras.

#include <gtest/gtest.h>

#include <memory>

#include "doko/testing/session_table.h"
#include "engine/testing/table_fixture.h"

namespace {


// Checks the computer player by setting up a table, making one call and reading the engine block
// and the seat records afterwards. Where a seat declares a game, its wish goes into the seat
// record before StartDeclaredGame, which takes the game from there. The required-solo tests look
// at the wish that ChooseRequiredSolo leaves in the same record. The trick tests deal no hands:
// they write four cards into the block and let CloseTrick work out the winner, the points and the
// extras.
TEST(StartDeclaredGame, ARequiredSoloIsLedByItsDeclarerAndTheSoloistAloneIsRe) {
    for (const GameKind kind : {GameKind(kSuitSolo | kRequiredSoloFlag), GameKind(kSuitSolo)}) {
        SessionTable t;
        t.DealHands(kMarriageDeal, 0);  // seat 1 would lead
        t.player().Seat(3).gameWish = {kHearts, kind};
        t.player().StartDeclaredGame(3, true, false);
        const EngineBlock& b = t.block();
        // Only the flagged kind moves the lead to declarer 3; the plain suit solo leaves it with
        // seat 1, the seat after dealer 0.
        EXPECT_EQ(b.trickLeader, (kind & kRequiredSoloFlag) ? 3 : 1);
        EXPECT_EQ(b.declarer, 3);
        EXPECT_EQ(b.reList[0], 3);
        // The opponents of seat 3 are listed in seat order, so seat 0 stands first and seat 2
        // last.
        EXPECT_EQ(b.kontraList[0], 0);
        EXPECT_EQ(b.kontraList[2], 2);
        EXPECT_EQ(t.player().Seat(3).party, 1);
        EXPECT_EQ(t.player().Seat(2).party, 0);  // its club queens do not count in a solo
        EXPECT_EQ(b.trumpSuit, kHearts);
        EXPECT_EQ(b.trickNumber, 1);
    }
}

TEST(StartDeclaredGame, TheGameIsPlayedWithTheTrumpSuitOfItsKindWhateverTheWishNames) {
    const struct {
        GameWish wish;
        int trumpSuit;
        // With diamonds as trump, D9, DA, both heart tens and DJ count, five in all. With hearts,
        // HA and H9 take the place of D9 and DA, again five. A jacks solo leaves DJ alone, and a
        // queens solo leaves nothing.
        int seat0Trumps;  // of D9 HA H9 SA ST CA CK C9 DA HT HT DJ
    } cases[] = {
        {{kNoTrumpSuit, kMarriage}, kDiamonds, 5},   // as the hand rating's candidate names it
        {{kNoTrumpSuit, kSuitSolo}, kDiamonds, 5},   // a marriage that became its seat's solo
        {{kHearts, kSuitSolo}, kHearts, 5},
        {{kDiamonds, kJacksSolo}, kNoTrumpSuit, 1},  // the diamonds stay a side suit
        {{kClubs, kQueensSolo}, kNoTrumpSuit, 0},
    };
    for (const auto& c : cases) {
        SessionTable t;
        t.DealHands(kMarriageDeal, 0);
        t.player().Seat(2).gameWish = c.wish;
        t.player().StartDeclaredGame(2, true, false);
        const std::string game = "kind " + std::to_string(c.wish.kind) + " suit " + std::to_string(c.wish.trumpSuit);
        EXPECT_EQ(t.block().trumpSuit, c.trumpSuit) << game;
        EXPECT_EQ(t.player().Seat(0).groupCounts[kTrumpGroup], c.seat0Trumps) << game;
    }
}

TEST(StartDeclaredGame, InAnAceSoloNobodyHoldsATrump) {
    SessionTable t;
    t.DealHands(kMarriageDeal, 0);
    t.player().Seat(1).gameWish = {kNoTrumpSuit, kAceSolo};
    t.player().StartDeclaredGame(1, true, true);
    // The loop includes declarer seat 1, so the soloist must come out without trumps just like the
    // opponents.
    for (int seat = 0; seat < 4; ++seat) {
        EXPECT_EQ(t.block().holdingMarks[seat].marks[kTrumpGroup], 100);
        EXPECT_EQ(t.player().Seat(seat).groupCounts[kTrumpGroup], 0);
    }
}

TEST(StartDeclaredGame, TheNormalGameHasNoDeclarerAndTheClubQueensMakeRe) {
    SessionTable t;
    t.DealHands(kMarriageDeal, 0);
    t.player().StartDeclaredGame(kNoSeat, false, false);
    EXPECT_EQ(t.block().declarer, kNoSeat);
    EXPECT_EQ(t.block().gameKind, kNormalGame);
    // The same deal gives seat 2 party 0 when seat 3 plays a solo. Without a declarer its club
    // queens decide, so the party is 1.
    EXPECT_EQ(t.player().Seat(2).party, 1);
    EXPECT_EQ(t.player().Seat(0).party, 0);
    // Each seat's top trump starts at the heart ten.
    EXPECT_EQ(t.block().playPositions[1].groupTops[kTrumpGroup], kHeartTen);
    // The club queens and jacks count as trumps here, which leaves the ace as the highest card of
    // the plain club suit.
    EXPECT_EQ(t.block().playPositions[1].groupTops[kClubs], AceOf(kClubs));
}

// A player whose every hand counts the same number of losers.
class FixedLosers : public DokoStrategy1 {
public:
    explicit FixedLosers(float losers) : losers_(losers) {}
    // Ignoring both arguments keeps the dealt cards out of the loser count, so a case can fix it
    // exactly.
    float LoserCount(int /*seat*/, bool /*flag*/) override { return losers_; }

private:
    float losers_;
};

TEST(StartDeclaredGame, ASoloistsStrengthIsLoweredForEasyStylesAndRaisedForCarefulOnes) {
    struct Case {
        float losers;
        int16_t style;
        int16_t strength;  // tenths of a loser, after the style's step
    };
    // A count of 0.5 becomes 5 tenths and then moves one step with the style, to 4 or 6. A count
    // of 1.2 becomes 12, which is past the limit of ten, so styles 13 and 1 both leave it at 12.
    const Case cases[] = {
        {0.5f, 1, 4},    // level 0: 5 - 1
        {0.5f, 7, 4},    // level 1: 5 - 1
        {0.5f, 13, 6},   // level 2: 5 + 1
        {0.5f, 19, 6},   // level 3: 5 + 1
        {0.5f, 10, 5},   // level 4 names no style: unchanged
        {1.2f, 13, 12},  // ten tenths or more: unchanged
        {1.2f, 1, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "losers " << c.losers << ", style " << c.style);
        TestTable t(std::make_unique<FixedLosers>(c.losers));
        t.rules.seatStyle[2] = c.style;
        t.Deal(kSampleDeal);
        // The cast holds because this table was built with a FixedLosers engine a few lines above.
        static_cast<FixedLosers&>(t.engine()).StartDeclaredGame(kNoSeat, false, false);
        EXPECT_EQ(t.engine().Seat(2).conventions.strength, c.strength);
    }
}

TEST(ChooseRequiredSolo, WithoutASoloWishTheLongestSuitTheLowerOnEqualCounts) {
    SessionTable t;
    t.rules.allowedSolos = 0;  // no solo is rated: the wish stays empty
    // Seat 0's CJ and SQ are trumps in any suit solo and must not lengthen their suits. If SQ
    // counted as a spade, spades would have four cards and beat hearts instead of tying with them
    // at three.
    t.DealHands({"H9 HK HA S9 SK SA C9 CK DK DA CJ SQ", "D9 DK HK SA ST SK S9 CA CT CT HT DT",
                 "DT DA CJ SJ HJ DJ DQ HQ CQ CQ H9 HA", "ST HT C9 SQ HQ DQ D9 SJ HJ DJ CA CK"},
                3);
    t.player().ChooseRequiredSolo(0);
    // As a diamond solo: two plain diamonds; hearts three, spades three, clubs two.
    EXPECT_EQ(t.player().Seat(0).gameWish.trumpSuit, kHearts);
    EXPECT_EQ(t.player().Seat(0).gameWish.kind, kSuitSolo | kRequiredSoloFlag);
}

TEST(ChooseRequiredSolo, ASoloWishIsKeptAndMarkedAsTheRequiredSolo) {
    SessionTable t;
    // Seat 0 gets all eight queens and four aces, a hand that must produce a solo wish of its own.
    t.DealHands({"CQ CQ SQ SQ HQ HQ DQ DQ CA SA HA DA", "D9 DK HK SA ST SK S9 CT CT HT DT DK",
                 "DT DA CJ SJ HJ DJ D9 H9 H9 HK HT CA", "ST C9 C9 CK CK SK S9 SJ HJ DJ CJ HA"},
                3);
    t.player().ChooseRequiredSolo(0);
    const GameWish wish = t.player().Seat(0).gameWish;
    // The two bounds accept any kind between the normal game and the marriage, so the test does
    // not depend on which solo the rating prefers. The flag is checked separately on the raw kind.
    EXPECT_GT(KindOf(wish.kind), kNormalGame);
    EXPECT_LT(KindOf(wish.kind), kMarriage);
    EXPECT_NE(wish.kind & kRequiredSoloFlag, 0);
}

// ---- The end of a trick ----

struct TrickCase {
    const char* name;
    std::array<const char*, 4> cards;  // seats 0 to 3
    int leader;
    int trick;
    // Goes into scoresFourCounters. The two rows of four hearts show its effect: 0x21 lists code
    // 32, while 1 lists nothing for the same trick.
    int16_t extrasWord;
    int16_t foxLastTrick;
    bool sow;
    GameKind kind;
    int winner;
    std::vector<int> extras;  // the codes listed for the winner
};

const TrickCase kTricks[] = {
    {"four plain hearts", {"HA", "HA", "HK", "H9"}, 0, 3, 0x21, 0, false, kNormalGame, 0, {32}},
    {"four plain hearts without the extra", {"HA", "HA", "HK", "H9"}, 0, 3, 1, 0, false, kNormalGame, 0, {}},
    {"a trick of forty points", {"HT", "DA", "CA", "ST"}, 0, 3, 1, 0, false, kNormalGame, 0, {16}},
    {"the club jack takes the last trick", {"D9", "D9", "DJ", "CJ"}, 1, 12, 0, 0, false, kNormalGame, 3, {4}},
    {"the club jack of a loser in the last trick", {"CJ", "DQ", "D9", "DK"}, 0, 12, 0, 0, false, kNormalGame, 1, {}},
    {"the fox takes the last trick", {"DA", "D9", "DK", "DT"}, 0, 12, 0, 1, false, kNormalGame, 0, {2}},
    {"no fox in the last trick once the sow stands", {"DA", "D9", "DK", "DT"}, 0, 12, 0, 1, true, kNormalGame, 0, {}},
    {"no extras in a solo", {"HT", "DA", "CA", "ST"}, 0, 12, 0x21, 1, false, kSuitSolo, 0, {}},
};

class TrickEnd : public ::testing::TestWithParam<TrickCase> {};

TEST_P(TrickEnd, DecidesTheWinnerAndListsItsExtras) {
    const TrickCase& c = GetParam();
    SessionTable t;
    t.rules.scoresFourCounters = c.extrasWord;
    t.rules.scoresFoxLastTrick = c.foxLastTrick;
    // The sow rule is on in every row, so the sow field alone decides whether a sow stands.
    t.rules.sowAllowed = 1;
    EngineBlock& b = t.block();
    b.gameKind = c.kind;
    b.trumpSuit = kDiamonds;
    b.declarer = c.kind == kSuitSolo ? 0 : kNoSeat;
    b.trickLeader = int16_t(c.leader);
    b.trickNumber = int16_t(c.trick);
    if (c.sow)
        t.player().SetSauSeat(2);
    // The expected points are summed here from the cards themselves; the forty-point row gives 10
    // + 11 + 11 + 10 = 42.
    int points = 0;
    for (int seat = 0; seat < 4; ++seat) {
        b.trickCards[seat] = int16_t(ParseCard(c.cards[size_t(seat)]));
        points += CardPoints(b.trickCards[seat]);
    }
    // Starts as true so that the check below proves CloseTrick wrote false.
    bool changed = true;
    t.player().CloseTrick(changed);
    EXPECT_FALSE(changed);
    EXPECT_EQ(b.trickLeader, c.winner);
    EXPECT_EQ(b.tricksWon[c.winner], 1);
    EXPECT_EQ(b.cardPoints[c.winner], points);
    // Tricks are numbered from 1 but stored from index 0, so trick 12 lies at index 11, and
    // closing it moves the number on to 13.
    EXPECT_EQ(b.tricks[c.trick - 1].winner, c.winner);
    EXPECT_EQ(b.trickNumber, c.trick + 1);
    std::vector<int> listed;
    // Only the first extrasCount entries belong to the list. Comparing the whole list afterwards
    // also catches an extra that is listed without being expected.
    for (int i = 0; i < b.extrasCount; ++i) {
        EXPECT_EQ(b.extras[i].seat, c.winner);
        listed.push_back(b.extras[i].code);
    }
    EXPECT_EQ(listed, c.extras);
}

INSTANTIATE_TEST_SUITE_P(Tricks, TrickEnd, ::testing::ValuesIn(kTricks),
                         [](const ::testing::TestParamInfo<TrickCase>& param) {
                             std::string name = param.param.name;
                             // GoogleTest does not accept spaces in parameter names, so they
                             // become underscores. Names of new rows must still differ after this
                             // replacement.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

}  // namespace
