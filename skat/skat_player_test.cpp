// The Skat computer player's rules level: how the shared engine sees Skat's
// cards, games and targets. Rows worked out by hand from the rules of Skat.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "skat/skat_player.h"
#include "skat/testing/skat_cards_notation.h"
#include "toolbox/testing/recording_alert_sink.h"

namespace {

// Engine cards: suit * 8 + position, positions 1 seven .. 8 ace.
constexpr int kSeven = 1, kJackPosition = 4, kTenPosition = 7, kAcePosition = 8;
// Suits run from 0 for diamonds to 3 for clubs, so the cards go from 1 to 32: the club ace is 3 *
// 8 + 8 = 32. No card gets 0, which is why the hands and trick places below can use 0 for an empty
// place.
constexpr int Card(int suit, int position) { return suit * 8 + position; }

// A card in seen-card masks: by rank code, the bit 2 * suit.
void MarkCard(int16_t masks[8], int card) {
    // The four suits of a rank share one mask and take its bits 0, 2, 4 and 6; a club sets bit 6,
    // value 64. The or keeps the suits marked before, and the cast is needed because the
    // expression is computed as int.
    masks[RankCodeOf(card)] = int16_t(masks[RankCodeOf(card)] | (1 << (2 * SuitOf(card))));
}
// Tests the bit that MarkCard sets. Both are handed the engine's own masks, so the layout here has
// to stay the same as the engine's.
bool Marked(const int16_t masks[8], int card) { return (masks[RankCodeOf(card)] & (1 << (2 * SuitOf(card)))) != 0; }

// The name shows up in traces. The trump suit and the kind must agree, so grand and Ramsch carry
// kNoTrumpSuit although the jacks are still trumps there.
struct Game {
    const char* name;
    int trumpSuit;
    GameKind kind;
};
constexpr Game kHeartsGame{"hearts", kHearts, kSkatSuitGame};
constexpr Game kDiamondsGame{"diamonds", kDiamonds, kSkatSuitGame};
constexpr Game kGrand{"grand", kNoTrumpSuit, kSkatGrand};
constexpr Game kNullGame{"null", kNoTrumpSuit, kSkatNull};
constexpr Game kRamschGame{"Ramsch", kNoTrumpSuit, kSkatRamsch};

// Works without a dealt game: the tests write into the engine just the fields that the called
// method needs and compare its answer. A test that walks over rows keeps the same engine, so a row
// has to set again whatever an earlier row changed.
class SkatRulesLevel : public ::testing::Test {
protected:
    void SetUp() override {
        player_ = MakeEngine<SkatPlayer>();
        player_->AttachSkatRules(&preferences_);
    }
    // Changes these two fields and nothing else. Hands and counts worked out for an earlier game
    // are not brought up to date, so a hand has to be evaluated after this call.
    void Play(const Game& game) {
        player_->Block().trumpSuit = game.trumpSuit;
        player_->Block().gameKind = game.kind;
    }
    // Seat d declares against the two others.
    void Parties(int declarer) {
        // kNoSeat ends both lists. For declarer 1 they read 1, end and 0, 2, end, and party is 1
        // for the declarer and 0 for the two others.
        EngineBlock& b = player_->Block();
        b.declarer = declarer;
        b.reList[0] = int16_t(declarer);
        b.reList[1] = kNoSeat;
        int n = 0;
        for (int seat = 0; seat < 3; ++seat) {
            b.seats[seat].party = uint8_t(seat == declarer);
            if (seat != declarer)
                b.kontraList[n++] = int16_t(seat);
        }
        b.kontraList[2] = kNoSeat;
    }

    // The engine gets the address of this object, so a test can change a preference between two
    // calls. It is declared before player_ because members are destroyed in reverse order, which
    // keeps it alive as long as the engine.
    Preferences preferences_;
    EnginePtr<SkatPlayer> player_;
};

TEST_F(SkatRulesLevel, TheJacksAndTheTrumpSuitAreTheTrumpsOfEachGame) {
    struct Row {
        Game game;
        int card;
        int group;  // 4 for a trump
        int orderClass;
    };
    // The class alone does not tell trumps from plain suits: in grand the heart seven and the club
    // jack both have 3, and the group separates them. In a suit game the red jacks have 2 and the
    // black ones 3, while in grand the diamond jack has 1, the two middle jacks 2 and the club
    // jack 3.
    const Row rows[] = {
        {kHeartsGame, Card(kHearts, kSeven), kTrumpGroup, 1},
        {kHeartsGame, Card(kHearts, kTenPosition), kTrumpGroup, 1},
        {kHeartsGame, kDiamondJack, kTrumpGroup, 2},
        {kHeartsGame, Card(kHearts, kJackPosition), kTrumpGroup, 2},
        {kHeartsGame, Card(kSpades, kJackPosition), kTrumpGroup, 3},
        {kHeartsGame, kClubJack, kTrumpGroup, 3},
        {kHeartsGame, Card(kClubs, kAcePosition), kClubs, 1},
        // Not a trump of its own in Skat, whatever the trump suit.
        {kDiamondsGame, Card(kHearts, kTenPosition), kHearts, 1},
        {kDiamondsGame, Card(kDiamonds, kAcePosition), kTrumpGroup, 1},
        {kDiamondsGame, Card(kHearts, kJackPosition + 1), kHearts, 1},  // the heart queen
        {kGrand, Card(kHearts, kSeven), kHearts, 3},
        {kGrand, Card(kSpades, kAcePosition), kSpades, 3},
        {kGrand, kDiamondJack, kTrumpGroup, 1},
        {kGrand, Card(kHearts, kJackPosition), kTrumpGroup, 2},
        {kGrand, Card(kSpades, kJackPosition), kTrumpGroup, 2},
        {kGrand, kClubJack, kTrumpGroup, 3},
        {kGrand, Card(kHearts, kTenPosition), kHearts, 3},
        {kNullGame, kClubJack, kClubs, -1},
        {kNullGame, kDiamondJack, kDiamonds, -1},
        {kNullGame, Card(kHearts, kTenPosition), kHearts, -1},
        {kRamschGame, kClubJack, kTrumpGroup, 3},
        {kRamschGame, kDiamondJack, kTrumpGroup, 1},
        {kRamschGame, Card(kHearts, kTenPosition), kHearts, 3},
        {kRamschGame, Card(kDiamonds, kAcePosition), kDiamonds, 3},
    };
    for (const Row& row : rows) {
        Play(row.game);
        SCOPED_TRACE(::testing::Message() << row.game.name << ", card " << row.card);
        EXPECT_EQ(player_->CardGroup(row.card), row.group);
        EXPECT_EQ(player_->IsTrump(row.card), row.group == kTrumpGroup);
        // The null rows carry -1, meaning that no class is expected of them and the check is left
        // out; their group and trump answers are still compared.
        if (row.orderClass > 0) {
            EXPECT_EQ(player_->CardClassForKind(row.card), row.orderClass);
        }
    }
}

TEST_F(SkatRulesLevel, TheJacksRankAboveTheTrumpSuitAndTheClubJackAboveAll) {
    struct Row {
        Game game;
        int stronger, weaker;
    };
    // The pairs sit at the borders of the order: the lowest jack against the trump ace, the lowest
    // trump against the ace of another suit, and in grand the lowest jack against a plain ace.
    const Row rows[] = {
        {kHeartsGame, kDiamondJack, Card(kHearts, kAcePosition)},
        {kHeartsGame, kClubJack, Card(kSpades, kJackPosition)},
        {kHeartsGame, Card(kHearts, kAcePosition), Card(kHearts, kTenPosition)},
        {kHeartsGame, Card(kHearts, kSeven), Card(kClubs, kAcePosition)},
        {kGrand, kClubJack, Card(kHearts, kJackPosition)},
        {kGrand, kDiamondJack, Card(kClubs, kAcePosition)},
        {kRamschGame, Card(kSpades, kJackPosition), Card(kHearts, kJackPosition)},
    };
    for (const Row& row : rows) {
        Play(row.game);
        SCOPED_TRACE(::testing::Message() << row.game.name << ": " << row.stronger << " over " << row.weaker);
        // Both directions are asked, because a CardBeats that answered true for whatever card came
        // first would pass the first check.
        EXPECT_TRUE(player_->CardBeats(row.stronger, row.weaker));
        EXPECT_FALSE(player_->CardBeats(row.weaker, row.stronger));
    }
}

TEST_F(SkatRulesLevel, EachGameHasItsHighestAndLowestCardsAndItsCountsInTheDeck) {
    struct Row {
        Game game;
        int highestTrump, lowestTrump;
        int trumpsInDeck, sideSuitInDeck;
    };
    // A suit game has the four jacks and seven plain cards as trumps, 4 + 7 = 11, and a side suit
    // has lost its jack, 8 - 1 = 7. In null no card is a trump, so spades count 8 and the trump
    // group has neither a highest nor a lowest card.
    const Row rows[] = {
        {kHeartsGame, kClubJack, Card(kHearts, kSeven), 11, 7},
        {Game{"clubs", kClubs, kSkatSuitGame}, kClubJack, Card(kClubs, kSeven), 11, 7},
        {kGrand, kClubJack, kDiamondJack, 4, 7},
        {kRamschGame, kClubJack, kDiamondJack, 4, 7},
        {kNullGame, kNoCard, kNoCard, 0, 8},
    };
    for (const Row& row : rows) {
        Play(row.game);
        SCOPED_TRACE(row.game.name);
        EXPECT_EQ(player_->HighestCardOfGroup(kTrumpGroup), row.highestTrump);
        // These calls are given the trump suit and the kind, while HighestCardOfGroup is given the
        // group alone and depends on the game that Play has set.
        EXPECT_EQ(player_->LowestTrump(row.game.trumpSuit, row.game.kind), row.lowestTrump);
        EXPECT_EQ(player_->LowestCardOfGroup(row.game.trumpSuit, row.game.kind, kTrumpGroup), row.lowestTrump);
        EXPECT_EQ(player_->CardsOfGroupInDeck(kTrumpGroup, row.game.trumpSuit, row.game.kind), row.trumpsInDeck);
        EXPECT_EQ(player_->CardsOfGroupInDeck(kSpades, row.game.trumpSuit, row.game.kind), row.sideSuitInDeck);
        EXPECT_EQ(player_->LowestCardOfGroup(row.game.trumpSuit, row.game.kind, kSpades), Card(kSpades, kSeven));
        EXPECT_EQ(player_->HighestCardOfGroup(kSpades), Card(kSpades, kAcePosition));
    }
    // Trumps are group 4, so 5 names no group that holds cards, and the answer is -1.
    EXPECT_EQ(player_->HighestCardOfGroup(5), -1);
}

TEST_F(SkatRulesLevel, ThreeSeatsPlayInARing) {
    EXPECT_EQ(player_->PlayerCount(), 3);
    EXPECT_EQ(player_->fields.playerCount, 3);
    for (int seat = 0; seat < 3; ++seat) {
        // The engine has room for a fourth seat, index 3, which Skat leaves empty. A ring of four
        // would pass the round trip as well, so the second check makes sure that no step lands on
        // that seat.
        EXPECT_EQ(player_->PreviousSeat(player_->NextSeat(seat)), seat);
        EXPECT_NE(player_->NextSeat(seat), 3);
    }
    EXPECT_EQ(player_->NextSeat(2), 0);
    EXPECT_EQ(player_->PreviousSeat(0), 2);
}

// The declarer's target is 61, with Schneider announced 90 or 91 and with Schwarz 120, and the
// cards laid away count towards it: 40 + 6 = 46 leaves 15. The defenders need 60, or against
// Schneider 31 or 30, the lowest number that keeps the declarer below 90 or 91. Against Schwarz
// the answer stays 1 even with 50 points held.
TEST_F(SkatRulesLevel, TheTargetIsWhatTheSideStillNeedsNeverBelowNothing) {
    struct Row {
        const char* what;
        GameKind flags;
        bool schneiderAt91;
        bool declarer;
        int sidePoints;
        int needed;
    };
    // The declarer (seat 1) laid 6 points away.
    const Row rows[] = {
        {"declarer, plain game", 0, false, true, 40, 61 - 46},
        {"declarer past 61 with the skat", 0, false, true, 58, 0},
        {"declarer far past 61", 0, false, true, 100, 0},
        {"declarer, Schneider announced", kSkatSchneiderAnnounced, false, true, 40, 90 - 46},
        {"declarer, Schneider announced, 91 rule", kSkatSchneiderAnnounced, true, true, 40, 91 - 46},
        {"declarer, Schwarz announced", kSkatSchneiderAnnounced | kSkatSchwarzAnnounced, false, true, 40, 120 - 46},
        {"defenders, plain game", 0, false, false, 25, 60 - 25},
        {"defenders past 60", 0, false, false, 70, 0},
        {"defenders, Schneider announced", kSkatSchneiderAnnounced, false, false, 20, 31 - 20},
        {"defenders, Schneider announced, 91 rule", kSkatSchneiderAnnounced, true, false, 20, 30 - 20},
        {"defenders facing Schwarz", kSkatSchneiderAnnounced | kSkatSchwarzAnnounced, false, false, 50, 1},
        {"defenders facing Schwarz with nothing", kSkatSchwarzAnnounced, false, false, 0, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        preferences_.data.skat.schneiderAt91 = row.schneiderAt91 ? 1 : 0;
        // The announcements are bits set on top of the kind, so they are joined to the suit game
        // and do not replace it.
        Play(Game{"", kHearts, GameKind(kSkatSuitGame | row.flags)});
        Parties(1);
        // Set for the defenders' rows as well, where it must not count: 60 - 25 stays 35.
        player_->fields.skatPoints = 6;
        EngineBlock& b = player_->Block();
        std::fill(std::begin(b.cardPoints), std::end(b.cardPoints), int16_t(0));
        // The defenders' points are split between the two of them.
        if (row.declarer) {
            b.cardPoints[1] = int16_t(row.sidePoints);
        } else {
            // An odd total is split unevenly, 25 into 12 and 13, and seat 2 is the one asked. A
            // method that looked at the asked seat alone would answer 60 - 13 = 47 instead of 35.
            b.cardPoints[0] = int16_t(row.sidePoints / 2);
            b.cardPoints[2] = int16_t(row.sidePoints - row.sidePoints / 2);
        }
        EXPECT_EQ(player_->PointsStillNeeded(row.declarer ? 1 : 2), row.needed);
    }
}

TEST_F(SkatRulesLevel, ASuitBothOtherSeatsHaveShownOutOfHasNoCardOut) {
    Play(kHeartsGame);
    EngineBlock& b = player_->Block();
    // CardsOfGroupOutstanding is given no seat, so the acting seat is named first; the two spades
    // taken off the count are those of seat 0.
    b.actingSeat = 0;
    b.seats[0].groupCounts[kSpades] = 2;
    const int counted = player_->CardsOfGroupOutstanding(kSpades);
    // With hearts as trumps the spade jack belongs to the trumps, so spades start from 7 and the
    // two held leave 5.
    EXPECT_EQ(counted, 7 - 2);
    player_->SetHoldingMark(1, 100, kSpades);
    // One known void changes nothing, since the five spades may lie with seat 2. Once that seat is
    // void too the count falls to 0, although none of the five has been seen played.
    EXPECT_EQ(player_->CardsOfGroupOutstanding(kSpades), counted) << "one seat still may hold spades";
    player_->SetHoldingMark(2, 100, kSpades);
    EXPECT_EQ(player_->CardsOfGroupOutstanding(kSpades), 0);
    EXPECT_EQ(player_->CardsOfGroupOutstanding(kClubs), 7);
}

TEST_F(SkatRulesLevel, ATenCardHandIsSortedByGroupFromPlaceZero) {
    Play(kGrand);
    SeatRecord& record = player_->Seat(0);
    // Dealt order, the skat places empty.
    const uint8_t dealt[kHandPlaces] = {
        0, 0, uint8_t(kClubJack), uint8_t(Card(kHearts, kAcePosition)), uint8_t(Card(kHearts, kSeven)),
        uint8_t(kDiamondJack), uint8_t(Card(kClubs, kTenPosition)), uint8_t(Card(kDiamonds, 2)),
        uint8_t(Card(kSpades, 3)), uint8_t(Card(kClubs, kSeven)), uint8_t(Card(kHearts, kTenPosition)),
        uint8_t(Card(kSpades, kJackPosition))};
    std::copy(std::begin(dealt), std::end(dealt), record.hand);
    // Sorting moves the empty places to the end and puts the groups in the order diamonds, hearts,
    // spades, clubs, trumps, with the lowest card of a group first. Index arithmetic such as that
    // of TrumpAt and PlayLowestJack rests on this order.
    player_->EvaluateHandRecord(record, kHandPlaces, kNoTrumpSuit, kSkatGrand);
    const uint8_t sorted[kHandPlaces] = {
        uint8_t(Card(kDiamonds, 2)), uint8_t(Card(kHearts, kSeven)), uint8_t(Card(kHearts, kTenPosition)),
        uint8_t(Card(kHearts, kAcePosition)), uint8_t(Card(kSpades, 3)), uint8_t(Card(kClubs, kSeven)),
        uint8_t(Card(kClubs, kTenPosition)), uint8_t(kDiamondJack), uint8_t(Card(kSpades, kJackPosition)),
        uint8_t(kClubJack), 0, 0};
    EXPECT_TRUE(std::equal(std::begin(sorted), std::end(sorted), record.hand));
    // The counts follow the same group order and add up to 1 + 3 + 1 + 2 + 3 = 10. The jacks are
    // counted as trumps and not in their suits.
    const int16_t counts[kGroupCount] = {1, 3, 1, 2, 3};
    EXPECT_TRUE(std::equal(std::begin(counts), std::end(counts), record.groupCounts));
}

TEST_F(SkatRulesLevel, TheThirdSeatOfATrickPlaysAsALeadingSoloist) {
    Play(kHeartsGame);
    EngineBlock& b = player_->Block();
    b.trickNumber = 3;
    b.trickLeader = 1;
    // With seats 1 and 2 having played, seat 0 closes the trick and gets the same answer as the
    // leader. Seat 2, in the middle, has cards on both sides of its own and gets false.
    b.trickCards[1] = int16_t(Card(kClubs, kSeven));
    b.trickCards[2] = int16_t(Card(kClubs, kAcePosition));
    EXPECT_TRUE(player_->SeatLeadsAsSoloist(0)) << "plays last";
    EXPECT_TRUE(player_->SeatLeadsAsSoloist(1)) << "leads";
    EXPECT_FALSE(player_->SeatLeadsAsSoloist(2));
}

TEST_F(SkatRulesLevel, TricksLedAreCountedFromTheCompletedTricks) {
    EngineBlock& b = player_->Block();
    // Trick 4 under way means that three tricks are complete, at indexes 0 to 2. Seat 1 leads
    // tricks[3] too, so counting the running trick would give 3 instead of 2.
    b.trickNumber = 4;
    b.tricks[0].leader = 1;
    b.tricks[1].leader = 2;
    b.tricks[2].leader = 1;
    b.tricks[3].leader = 1;  // the trick under way
    EXPECT_EQ(player_->TricksLedBy(1), 2);
    EXPECT_EQ(player_->TricksLedBy(2), 1);
    EXPECT_EQ(player_->TricksLedBy(0), 0);
}

}  // namespace

namespace {

// A seat record holding the cards given (engine cards), the rest empty.
SeatRecord RecordOf(std::initializer_list<int> cards, int styleCode = 10) {
    // The record starts zeroed and the cards go in as listed: nothing is sorted and groupCounts
    // stay 0, so it suits methods that read the hand itself. There is no bound check; the list may
    // hold up to kHandPlaces cards, which is 12.
    SeatRecord record{};
    int place = 0;
    for (int card : cards)
        record.hand[place++] = uint8_t(card);
    record.styleCode = int16_t(styleCode);
    return record;
}

constexpr int kEight = 2, kNine = 3, kQueenPosition = 5, kKingPosition = 6;
constexpr int kSpadeJack = Card(kSpades, kJackPosition), kHeartJack = Card(kHearts, kJackPosition);

TEST(SkatHandRating, JacksFirstThenEachSideSuitByItsLengthAndTops) {
    struct Row {
        const char* what;
        SeatRecord hand;
        float rating;
    };
    // Jacks are rated as a combination and not added up: hearts and diamonds give 2.0, yet spades,
    // hearts and diamonds together give 1.5. The suits are then added, as in the last row with 1.0
    // for the club jack and 2.0 for ace and ten of clubs. Ace, king and nine rate 1.1 as a suit of
    // three, but with the eight besides 1.0.
    const Row rows[] = {
        {"clubs, hearts, diamonds jacks, nothing else", RecordOf({kClubJack, kHeartJack, kDiamondJack,
                                                                  Card(kSpades, kSeven), Card(kSpades, kEight)}),
         3.5f},
        {"all four jacks", RecordOf({kClubJack, kSpadeJack, kHeartJack, kDiamondJack}), 5.0f},
        {"clubs, spades, hearts jacks", RecordOf({kClubJack, kSpadeJack, kHeartJack}), 4.0f},
        {"clubs, spades, diamonds jacks", RecordOf({kClubJack, kSpadeJack, kDiamondJack}), 3.6f},
        {"spades, hearts, diamonds jacks: a half each", RecordOf({kSpadeJack, kHeartJack, kDiamondJack}), 1.5f},
        {"clubs and spades jacks", RecordOf({kClubJack, kSpadeJack}), 2.5f},
        {"hearts and diamonds jacks", RecordOf({kHeartJack, kDiamondJack}), 2.0f},
        {"the club jack alone", RecordOf({kClubJack}), 1.0f},
        {"a single ace; a single ten",
         RecordOf({Card(kHearts, kAcePosition), Card(kSpades, kTenPosition)}), 1.5f},
        {"ace and ten; ace and king count nothing",
         RecordOf({Card(kHearts, kAcePosition), Card(kHearts, kTenPosition), Card(kSpades, kAcePosition),
                   Card(kSpades, kKingPosition)}),
         2.0f},
        {"three cards: ace, ten, king",
         RecordOf({Card(kHearts, kAcePosition), Card(kHearts, kTenPosition), Card(kHearts, kKingPosition)}), 2.5f},
        {"three cards: ace, king and the nine lowest",
         RecordOf({Card(kHearts, kAcePosition), Card(kHearts, kKingPosition), Card(kHearts, kNine)}), 1.1f},
        {"three cards: ace, king, queen",
         RecordOf({Card(kHearts, kAcePosition), Card(kHearts, kKingPosition), Card(kHearts, kQueenPosition)}), 1.5f},
        {"three cards: ace and two low",
         RecordOf({Card(kHearts, kAcePosition), Card(kHearts, kSeven), Card(kHearts, kEight)}), 1.0f},
        {"three cards without the ace: ten, queen, king",
         RecordOf({Card(kHearts, kTenPosition), Card(kHearts, kKingPosition), Card(kHearts, kQueenPosition)}), 1.0f},
        {"three cards without the ace: the ten",
         RecordOf({Card(kHearts, kTenPosition), Card(kHearts, kSeven), Card(kHearts, kQueenPosition)}), 0.5f},
        {"four cards: ace, ten, king",
         RecordOf({Card(kClubs, kAcePosition), Card(kClubs, kTenPosition), Card(kClubs, kKingPosition),
                   Card(kClubs, kSeven)}),
         2.5f},
        {"four cards: ace, king and the nine lowest is no three-card case",
         RecordOf({Card(kClubs, kAcePosition), Card(kClubs, kKingPosition), Card(kClubs, kNine),
                   Card(kClubs, kEight)}),
         1.0f},
        {"five cards with the ace",
         RecordOf({Card(kClubs, kAcePosition), Card(kClubs, kSeven), Card(kClubs, kNine), Card(kClubs, kEight),
                   Card(kClubs, kQueenPosition)}),
         2.5f},
        {"a jack is no card of its suit",
         RecordOf({kClubJack, Card(kClubs, kAcePosition), Card(kClubs, kTenPosition)}), 1.0f + 2.0f},
    };
    // One engine serves the whole table, since the hand goes in as an argument and no seat is
    // filled. EXPECT_FLOAT_EQ allows for the small rounding that sums leading to 3.6 or 1.1 can
    // leave in binary floating point.
    auto player = MakeEngine<SkatPlayer>();
    for (const Row& row : rows)
        EXPECT_FLOAT_EQ(player->RateSkatHand(row.hand), row.rating) << row.what;
}

// Matadors are the unbroken run of jacks from the club jack down, held or lacking, plus one. The
// club jack without the spade jack gives 1 + 1 = 2, the heart jack as the highest means two are
// lacking and gives 3, and four jacks give 5. The losers of the third hand are 1 for ace, king,
// seven and 2 for ace, seven, eight.
TEST(SkatHandRating, LosersMatadorsAndTheFirstSuitWithoutAce) {
    struct Row {
        const char* what;
        SeatRecord hand;
        int losers, matadors, firstWithoutAce, suitWithoutAce;
    };
    const int lowDiamonds[] = {Card(kDiamonds, kSeven), Card(kDiamonds, kEight)};
    const Row rows[] = {
        {"a singleton ace; two diamonds without their ace",
         RecordOf({Card(kHearts, kAcePosition), lowDiamonds[0], lowDiamonds[1], kClubJack}), 2, 2, 2, kDiamonds},
        {"ace and ten; ace and a small one",
         RecordOf({Card(kDiamonds, kAcePosition), Card(kDiamonds, kTenPosition), Card(kHearts, kAcePosition),
                   Card(kHearts, kSeven), kSpadeJack}),
         1, 2, 0, kSpades},
        {"three with ace and king; three with the ace alone",
         RecordOf({Card(kDiamonds, kAcePosition), Card(kDiamonds, kKingPosition), Card(kDiamonds, kSeven),
                   Card(kHearts, kAcePosition), Card(kHearts, kSeven), Card(kHearts, kEight), Card(kSpades, kAcePosition),
                   Card(kClubs, kAcePosition), kClubJack, kSpadeJack, kHeartJack, kDiamondJack}),
         3, 5, 0, -1},
        {"five with the ace but no ten; four with ace and ten",
         RecordOf({Card(kDiamonds, kAcePosition), Card(kDiamonds, kKingPosition), Card(kDiamonds, kSeven),
                   Card(kDiamonds, kEight), Card(kDiamonds, kNine), Card(kHearts, kAcePosition),
                   Card(kHearts, kTenPosition), Card(kHearts, kSeven), Card(kHearts, kEight), kHeartJack}),
         1, 3, 0, kSpades},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(SkatStrategy5::CountLosers(row.hand), row.losers);
        EXPECT_EQ(SkatStrategy5::JackMatadors(row.hand), row.matadors);
        int suit = -1;
        // The result is the number of cards held in the first suit without its ace, 2 for the
        // seven and eight of diamonds. A result of 0 has two meanings: a suit not held at all,
        // which suit then names, or no suit that lacks its ace.
        EXPECT_EQ(SkatStrategy5::FirstSuitWithoutAce(row.hand, suit), row.firstWithoutAce);
        // For the hand with four aces the table says -1, and what the call leaves in suit is then
        // not compared.
        if (row.suitWithoutAce >= 0) {
            EXPECT_EQ(suit, row.suitWithoutAce);
        }
    }
}

TEST_F(SkatRulesLevel, ATenCardHandNoTableTakesBidsEighteenInDiamondsOnlyWhenItRatesHighEnough) {
    // Two jacks and short side suits: four trumps at most, no grand.
    struct Row {
        const char* what;
        int spadeSecond;
        int kind;
    };
    // Both hands have two jacks and two low diamonds, four trumps in diamonds. The jacks rate 2.5;
    // spade ace and ten add 2.0 for 4.5, while ace and king add nothing. The other three suits are
    // a seven and an eight, which add nothing either.
    const Row rows[] = {
        {"clubs and spades jacks with spade ace and ten rate 4.5", Card(kSpades, kTenPosition), kSkatSuitGame},
        {"with spade ace and king they rate 2.5", Card(kSpades, kKingPosition), 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // h refers to the seat's own record, so the gameWish that the method leaves there can be
        // read after the call. Assigning a whole new record also clears the wish of the row
        // before.
        SeatRecord& h = player_->Seat(1);
        h = RecordOf({kClubJack, kSpadeJack, Card(kSpades, kAcePosition), row.spadeSecond, Card(kDiamonds, kSeven),
                      Card(kDiamonds, kEight), Card(kHearts, kSeven), Card(kHearts, kEight), Card(kClubs, kSeven),
                      Card(kClubs, kEight)});
        int out = -1;
        EXPECT_EQ(player_->ChooseGameForBid(1, h, false, false, out, 17, true), row.kind);
        // A kind of 0 means that no game is chosen; out and the wish are then not looked at.
        if (row.kind != 0) {
            EXPECT_EQ(out, 1) << "bids 18 and no more";
            EXPECT_EQ(h.gameWish.trumpSuit, kDiamonds);
        }
    }
}

}  // namespace

namespace {

// Fills the block by hand instead of calling StartSkatGame, so seen cards and marks begin as a new
// engine has them. Tests that walk over rows call Start again for a row to drop the cards and
// marks of the last one. The order of calls is Start, then another game kind if wanted, then Hold,
// Seen and Move.
class SkatPlayRules : public ::testing::Test {
protected:
    void SetUp() override { Start(); }
    // A suit game in hearts that seat 0 declares, in the second trick.
    void Start() {
        player_ = MakeEngine<SkatPlayer>();
        player_->AttachSkatRules(nullptr);
        EngineBlock& b = player_->Block();
        b.trumpSuit = kHearts;
        b.gameKind = kSkatSuitGame;
        b.declarer = 0;
        b.trickNumber = 2;
        b.trickLeader = 1;
        // The loop runs to kSeatCount and not to 3, so the engine's fourth seat gets a style as
        // well.
        for (int seat = 0; seat < kSeatCount; ++seat)
            player_->Seat(seat).styleCode = 16;
    }
    void Hold(int seat, std::initializer_list<int> cards) {
        SeatRecord& record = player_->Seat(seat);
        std::fill(std::begin(record.hand), std::end(record.hand), uint8_t(0));
        int place = 0;
        for (int card : cards)
            record.hand[place++] = uint8_t(card);
        // The play methods find cards by their places within a group and by rank masks, so the
        // hand has to be sorted and counted once it is written. The trump suit and kind are taken
        // from the block here, which is why a test sets them before it calls Hold.
        player_->EvaluateHandRecord(record, kHandPlaces, player_->Block().trumpSuit, player_->Block().gameKind);
        player_->CountRankMasks(record);
    }
    // Marks the public masks alone; the declarer's private masks in fields stay as they are.
    void Seen(int card) { MarkCard(player_->Block().seenMasks, card); }
    // Seat 0 declares against seats 1 and 2; the seat moves in a trick led by leader.
    void Move(int seat, int leader) {
        EngineBlock& b = player_->Block();
        b.reList[0] = 0;
        b.reList[1] = kNoSeat;
        b.kontraList[0] = 1;
        b.kontraList[1] = 2;
        b.kontraList[2] = kNoSeat;
        for (int other = 0; other < 3; ++other)
            player_->Seat(other).party = uint8_t(other == 0);
        b.trickLeader = int16_t(leader);
        // The parties and the leader are written first, because the view is prepared for the seat
        // from what the engine holds at this moment. Hold and Seen therefore come before Move;
        // holding marks and trick cards that a test writes afterwards do not pass through this
        // step.
        player_->SelectActingSeat(seat);
        player_->PrepareSeatView(seat);
    }
    int Chosen(int seat) const { return player_->Block().trickCards[seat]; }

    EnginePtr<SkatPlayer> player_;
};

constexpr int Hearts(int position) { return Card(kHearts, position); }

TEST_F(SkatPlayRules, ALowTrumpGivesWayToTheNextOnlyWhenNothingUnseenLiesBetween) {
    struct Row {
        const char* what;
        GameKind kind;
        std::initializer_list<int> trumps;
        int card, winning;
        std::initializer_list<int> seen;
        int answer;
    };
    // An answer of -1 keeps the card. Between the ten and the diamond jack lies the ace, which has
    // been seen, so the two are equal in strength. Between the king and the jack lies the unseen
    // ten as well, so the king stays. Between nine and king just the seen queen lies, but the king
    // costs 4 points against 0.
    const Row rows[] = {
        {"the ten under the ace becomes the diamond jack", kSkatSuitGame,
         {Hearts(kTenPosition), kDiamondJack, kSpadeJack, kClubJack}, Hearts(kTenPosition), Hearts(kAcePosition),
         {Hearts(kAcePosition)}, kDiamondJack},
        {"a trump of the upper half stays", kSkatSuitGame, {Hearts(kSeven), Hearts(kTenPosition), kDiamondJack},
         Hearts(kTenPosition), Hearts(kAcePosition), {Hearts(kAcePosition)}, -1},
        {"an unseen ten between king and jack", kSkatSuitGame,
         {Hearts(kKingPosition), kDiamondJack, kSpadeJack, kClubJack}, Hearts(kKingPosition), Hearts(kAcePosition),
         {Hearts(kAcePosition)}, -1},
        {"the nine is not given for a king worth four more", kSkatSuitGame,
         {Hearts(kNine), Hearts(kKingPosition), kSpadeJack, kClubJack}, Hearts(kNine), Hearts(kQueenPosition),
         {Hearts(kQueenPosition)}, -1},
        {"no swap in a null game", kSkatNull, {Hearts(kTenPosition), Hearts(kAcePosition)}, Hearts(kTenPosition),
         Hearts(kKingPosition), {Hearts(kKingPosition)}, -1},
        {"no swap in Ramsch", kSkatRamsch, {kDiamondJack, kHeartJack, kSpadeJack}, kDiamondJack, kClubJack,
         {kClubJack}, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Start();
        player_->Block().gameKind = row.kind;
        // Null and Ramsch have no trump suit. If hearts stayed set from Start, Hold would evaluate
        // the hand for a game that does not exist.
        if (row.kind != kSkatSuitGame)
            player_->Block().trumpSuit = kNoTrumpSuit;
        Hold(2, row.trumps);
        for (int card : row.seen)
            Seen(card);
        player_->Block().trickCards[1] = int16_t(row.winning);
        EXPECT_EQ(player_->SwapEquivalentCard(2, row.card, row.winning), row.answer);
    }
}

TEST_F(SkatPlayRules, ASuitNoOtherSeatMayHoldGetsNoWeightInsteadOfAnEndlessOne) {
    // The declarer leads; nobody else may still hold clubs (but none is
    // known void), while the spades are still out with two other holders.
    EngineBlock& b = player_->Block();
    b.trickLeader = 0;
    b.actingSeat = 0;
    // This test does not call Move, so the list of opponents in the view is emptied by hand and
    // ChooseWithChances finds no seat named there.
    std::fill(std::begin(player_->Live().view.opponents), std::end(player_->Live().view.opponents), int16_t(kNoSeat));
    Hold(0, {Card(kClubs, kAcePosition), Card(kClubs, kKingPosition), Card(kClubs, kSeven),
             Card(kSpades, kAcePosition), Card(kSpades, kEight), kClubJack, kSpadeJack, Hearts(kAcePosition)});
    for (int seat = 1; seat < kSeatCount; ++seat) {
        // 50 lies between the clear marks: too high for a seat that may hold clubs, and short of
        // the 100 of a known void. With no possible holder, a weight divided by the number of
        // holders would have no bound, and a club would be led in place of the spade ace.
        player_->SetHoldingMark(seat, 50, kClubs);
        // Mark 0 leaves the spades possible with seats 1 and 2. The fourth seat, index 3, gets 50
        // so that it does not count as a third holder.
        player_->SetHoldingMark(seat, seat == 3 ? 50 : 0, kSpades);
    }
    ASSERT_TRUE(player_->ChooseWithChances(0, false));
    EXPECT_EQ(b.trickCards[0], Card(kSpades, kAcePosition));
}

TEST_F(SkatPlayRules, ATrumpLeadTakesThePlainTrumpsFromTheAceOrTheKingDown) {
    struct Row {
        const char* what;
        bool high;
        std::initializer_list<int> trumps;
        int led;
    };
    // The club jack is the highest trump of the first two hands and is led in neither; the choice
    // goes by the plain trumps. In low mode the ace and the ten are passed over, so seven, ten and
    // ace come down to the seven, but a king goes before a lower card.
    const Row rows[] = {
        {"high: the ace", true, {Hearts(kSeven), Hearts(kTenPosition), Hearts(kAcePosition), kClubJack},
         Hearts(kAcePosition)},
        {"low: never the ace or the ten", false, {Hearts(kSeven), Hearts(kTenPosition), Hearts(kAcePosition), kClubJack},
         Hearts(kSeven)},
        {"low: the king first", false, {Hearts(kEight), Hearts(kKingPosition), Hearts(kAcePosition)},
         Hearts(kKingPosition)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Start();
        player_->Block().trickLeader = 0;
        player_->Block().actingSeat = 0;
        Hold(0, row.trumps);
        ASSERT_TRUE(player_->LeadTrump(0, row.high));
        EXPECT_EQ(player_->Block().trickCards[0], row.led);
    }
}

TEST_F(SkatPlayRules, OnlyASuitGameScoresWithARedJack) {
    struct Row {
        const char* what;
        GameKind kind;
        bool low;
        int played;  // 0: nothing
    };
    const Row rows[] = {
        {"suit game, the lower", kSkatSuitGame, true, kDiamondJack},
        {"suit game, the higher", kSkatSuitGame, false, kHeartJack},
        {"grand", kSkatGrand, true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Start();
        player_->Block().gameKind = row.kind;
        if (row.kind != kSkatSuitGame)
            player_->Block().trumpSuit = kNoTrumpSuit;
        player_->Block().trickCards[1] = int16_t(Card(kClubs, kSeven));
        player_->Block().actingSeat = 2;
        // Seat 2 holds no club, so it may trump the club seven that seat 1 led. In the grand row
        // the heart seven turns into a plain card and the two jacks are the whole trump group, yet
        // neither is played.
        Hold(2, {kDiamondJack, kHeartJack, Hearts(kSeven), Card(kSpades, kAcePosition)});
        EXPECT_EQ(player_->TopTrumpScore(2, false, row.low), row.played != 0);
        // The 0 expected for the grand shows that a refusal leaves the seat's place in the trick
        // empty.
        EXPECT_EQ(player_->Block().trickCards[2], row.played);
    }
}

TEST_F(SkatPlayRules, EveryCardReachesTheDeclarersPrivateViewAndTheDeclarersOwnTheSetAsideOne) {
    // Seat 0 declares; seat 1 leads, seat 2 follows, then the declarer.
    struct Play {
        int seat;
        int card;
        bool inPrivate, inSetAside;
    };
    // Cards of the defenders are news to the declarer and go to declarerSeenMasks alone; the
    // declarer's own king goes to savedSeenMasks as well. Having both sorts in one trick makes a
    // mix-up of the two masks show in either direction.
    const Play plays[] = {
        {1, Card(kClubs, kSeven), true, false},
        {2, Card(kClubs, kAcePosition), true, false},
        {0, Card(kClubs, kKingPosition), true, true},
    };
    player_->Block().trickLeader = 1;
    Hold(1, {Card(kClubs, kSeven), Card(kSpades, kSeven)});
    Hold(2, {Card(kClubs, kAcePosition), Card(kSpades, kEight)});
    Hold(0, {Card(kClubs, kKingPosition), Card(kSpades, kNine)});
    for (const Play& play : plays) {
        SCOPED_TRACE(play.card);
        player_->Block().actingSeat = int16_t(play.seat);
        const uint8_t* hand = player_->Seat(play.seat).hand;
        // PlayCard takes a place in the hand and not a card, and Hold has sorted the hand, so the
        // place has to be searched for. A card not held would give kHandPlaces, one past the end.
        const int index = int(std::find(hand, hand + kHandPlaces, play.card) - hand);
        ASSERT_TRUE(player_->PlayCard(play.seat, index, 1));
        const int bit = 1 << (2 * SuitOf(play.card));
        const int rank = RankCodeOf(play.card);
        EXPECT_EQ((player_->fields.declarerSeenMasks[rank] & bit) != 0, play.inPrivate);
        EXPECT_EQ((player_->fields.savedSeenMasks[rank] & bit) != 0, play.inSetAside);
    }
}

TEST_F(SkatPlayRules, AProbedCardIsNotSeenByAnybody) {
    // Seat 0 is the declarer and seat 1 a defender. Their real cards go to different sets of
    // masks, as the test above shows, so a probe is tried for both.
    for (int seat : {0, 1}) {
        SCOPED_TRACE(seat);
        Start();
        Hold(seat, {Card(kClubs, kSeven), Card(kSpades, kSeven)});
        player_->Block().trickLeader = int16_t(seat);
        player_->Block().actingSeat = int16_t(seat);
        // A copy by value, since the engine changes its fields in place and a reference would
        // compare them with themselves.
        const SkatPlayerFields before = player_->fields;
        player_->BeginCardChoice();
        // Place 1 is the club seven, because sorting puts spades before clubs whatever the order
        // given to Hold. PlayCard has to answer true even though the card is just a proposal.
        ASSERT_TRUE(player_->PlayCard(seat, 1, 1));
        player_->EndCardChoice(seat);
        // The whole deck is compared and not just the probed card, so a mark that vanished would
        // be found as well as one added.
        for (int card = 1; card <= 32; ++card) {
            EXPECT_EQ(Marked(player_->fields.declarerSeenMasks, card), Marked(before.declarerSeenMasks, card)) << card;
            EXPECT_EQ(Marked(player_->fields.savedSeenMasks, card), Marked(before.savedSeenMasks, card)) << card;
        }
    }
}

constexpr int Spades(int position) { return Card(kSpades, position); }
constexpr int Clubs(int position) { return Card(kClubs, position); }
constexpr int Diamonds(int position) { return Card(kDiamonds, position); }

TEST_F(SkatPlayRules, ADefenderLeadsLowFromATenSuitOnlyWhenItIsCheaperThanTheOtherChoice) {
    // The declarer is thought short in spades; the defender holds the spade
    // ten without the ace.
    struct Row {
        const char* what;
        int seat;
        std::initializer_list<int> hand;
        int played;  // 0: nothing
    };
    // The comparison goes by points. The spade seven at 0 is cheaper than the diamond queen at 3;
    // against the diamond eight, also 0, it is not cheaper and the eight goes. With the queen as
    // the lowest spade there is no spade up to the nine, and nothing is played at all.
    const Row rows[] = {
        {"the seven beats the queen beside the ace", 1,
         {Diamonds(kQueenPosition), Diamonds(kAcePosition), Spades(kSeven), Spades(kKingPosition), Spades(kTenPosition)},
         Spades(kSeven)},
        {"nothing cheaper than the eight beside the ace", 1,
         {Diamonds(kEight), Diamonds(kAcePosition), Spades(kSeven), Spades(kKingPosition), Spades(kTenPosition)},
         Diamonds(kEight)},
        {"never above the nine", 1,
         {Diamonds(kQueenPosition), Diamonds(kAcePosition), Spades(kQueenPosition), Spades(kKingPosition),
          Spades(kTenPosition)},
         0},
        {"never for the declarer", 0,
         {Diamonds(kQueenPosition), Diamonds(kAcePosition), Spades(kSeven), Spades(kKingPosition), Spades(kTenPosition)},
         0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Start();
        Hold(row.seat, row.hand);
        Move(row.seat, row.seat);
        // The mark 60 is well above 0 and below the 100 of a known void: the two other seats are
        // thought short in spades without being ruled out. It is written after Move, so it is the
        // value in force when the choice is made.
        for (int seat = 0; seat < 3; ++seat)
            if (seat != row.seat)
                player_->SetHoldingMark(seat, 60, kSpades);
        EXPECT_EQ(player_->DeclarerTest(row.seat, 3), row.played != 0);
        EXPECT_EQ(Chosen(row.seat), row.played);
    }
}

TEST_F(SkatPlayRules, AProbabilityDiscardGivesALongSuitsAceOnlyWhenAskedTo) {
    struct Row {
        const char* what;
        std::initializer_list<int> hand;
        bool flag;
        int played;  // 0: nothing
    };
    // The flag governs the ace of the long suit; the lone ten goes even with the flag false. Four
    // clubs headed by the ace are long enough and three are not, so the last hand plays nothing
    // although it was asked.
    const Row rows[] = {
        {"a lone ten under the ace goes first", {Diamonds(kTenPosition), Clubs(kEight), Clubs(kNine), Clubs(kKingPosition),
                                                 Clubs(kAcePosition)}, false, Diamonds(kTenPosition)},
        {"the long suit's ace, asked", {Diamonds(kSeven), Clubs(kEight), Clubs(kNine), Clubs(kKingPosition),
                                        Clubs(kAcePosition)}, true, Clubs(kAcePosition)},
        {"the long suit's ace, not asked", {Diamonds(kSeven), Clubs(kEight), Clubs(kNine), Clubs(kKingPosition),
                                            Clubs(kAcePosition)}, false, 0},
        {"a suit of three keeps its ace", {Diamonds(kSeven), Diamonds(kEight), Clubs(kNine), Clubs(kKingPosition),
                                           Clubs(kAcePosition)}, true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Start();
        Hold(1, row.hand);
        Move(1, 0);
        // None of the hands has a heart, so the declarer's trump lead leaves seat 1 free to throw
        // from whichever suit it likes. Move names the leader but puts no card down, so the lead
        // is added here.
        player_->Block().trickCards[0] = int16_t(Hearts(kSeven));
        EXPECT_EQ(player_->DiscardByProbabilitySkat(1, row.flag), row.played != 0);
        EXPECT_EQ(Chosen(1), row.played);
    }
}

TEST_F(SkatPlayRules, AceAndTenAreCashedOnlyRightBeforeTheDeclarer) {
    struct Row {
        const char* what;
        int seat;
        std::initializer_list<int> hand;
        std::initializer_list<int> seen;
        int played;  // 0: nothing
    };
    // Play goes round 0, 1, 2, so the declarer, seat 0, comes right after seat 2 and right before
    // seat 1; the same spades are led from the first and kept by the second. The ten from four
    // clubs needs the ace to be seen, since an ace still out could take its 10 points.
    const Row rows[] = {
        {"ace and ten", 2, {Diamonds(kSeven), Spades(kSeven), Spades(kTenPosition), Spades(kAcePosition)}, {},
         Spades(kAcePosition)},
        {"the declarer plays before the seat", 1, {Diamonds(kSeven), Spades(kSeven), Spades(kTenPosition),
                                                   Spades(kAcePosition)}, {}, 0},
        {"a long suit's ten once its ace is gone", 2, {Clubs(kSeven), Clubs(kEight), Clubs(kNine), Clubs(kTenPosition)},
         {Clubs(kAcePosition)}, Clubs(kTenPosition)},
        {"a long suit's ten under an ace still out", 2,
         {Clubs(kSeven), Clubs(kEight), Clubs(kNine), Clubs(kTenPosition)}, {}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Start();
        Hold(row.seat, row.hand);
        for (int card : row.seen)
            Seen(card);
        Move(row.seat, row.seat);
        EXPECT_EQ(player_->LeadAceTenBeforeDeclarer(row.seat), row.played != 0);
        EXPECT_EQ(Chosen(row.seat), row.played);
    }
}

// ---- The card-play dispatch and the trick bookkeeping ----

class SkatCardPlay : public ::testing::Test {
protected:
    void SetUp() override {
        player_ = MakeEngine<SkatPlayer>();
        player_->AttachSkatRules(nullptr);
    }
    // Seat s holds every third card of the deck from card s + 1 on; the skat
    // is the club ten and the club ace.
    void Deal() {
        for (int seat = 0; seat < 3; ++seat) {
            SeatRecord& record = player_->Seat(seat);
            std::fill(std::begin(record.hand), std::end(record.hand), uint8_t(0));
            // unsigned places get 1 + seat + 3 * i: seat 1 holds 2, 5, 8 and so on up to 29. The
            // three runs end at 28, 29 and 30 and leave 31 and 32, the skat, over. The remainder
            // (card - 1) % 3 gives back the seat, which a test below uses.
            for (int i = 0; i < 10; ++i)
                record.hand[i] = uint8_t(1 + seat + 3 * i);
            record.styleCode = 19;
        }
        EngineBlock& b = player_->Block();
        b.trickNumber = 1;
        b.trickLeader = 0;
    }
    void Start(const Game& game, int declarer) {
        // The hands have to lie in the seats before StartSkatGame, which leaves the trump counts
        // of the game in their records. The two skat cards are passed separately because no hand
        // holds them.
        Deal();
        player_->StartSkatGame(game.trumpSuit, game.kind, declarer, kClubTen, kClubAce);
    }
    static constexpr int kClubTen = Card(kClubs, kTenPosition);
    static constexpr int kClubAce = Card(kClubs, kAcePosition);
    EnginePtr<SkatPlayer> player_;
};

TEST_F(SkatCardPlay, ATrickGoesToItsWinnerWithItsPointsAndTheWinnerLeadsNext) {
    struct Row {
        const char* name;
        Game game;
        int leader;
        int cards[3];  // by seat
        int winner;
        int points;
    };
    // Null ranks the ten below jack, queen and king, so the king takes 10 + 4 = 14 points for seat
    // 1, while in grand the same three cards stay with the ten at seat 0. Cards of another suit
    // cannot win but still bring their points: two aces make 22.
    const Row rows[] = {
        {"the ten beats a seven and an eight", kNullGame, 0, {Spades(kSeven), Spades(kTenPosition), Spades(kEight)}, 1, 10},
        {"a jack beats the ten", kNullGame, 0, {Spades(kSeven), Spades(kTenPosition), Spades(kJackPosition)}, 2, 12},
        {"a king beats the ten", kNullGame, 0, {Spades(kTenPosition), Spades(kKingPosition), Spades(kNine)}, 1, 14},
        {"null ouvert: a queen beats the ten", {"null ouvert", kNoTrumpSuit, kSkatNull | 256}, 0,
         {Spades(kSeven), Spades(kQueenPosition), Spades(kTenPosition)}, 1, 13},
        {"another suit never wins", kNullGame, 0, {Spades(kSeven), Card(kHearts, kAcePosition), Spades(kEight)}, 2, 11},
        {"the leader keeps a trick nobody beats", kNullGame, 2,
         {Card(kDiamonds, kNine), Card(kClubs, kAcePosition), Card(kDiamonds, kAcePosition)}, 2, 22},
        {"the seat after the leader counts first", kNullGame, 2,
         {Card(kDiamonds, kNine), Card(kClubs, kAcePosition), Card(kDiamonds, kEight)}, 0, 11},
        {"a grand keeps the ten above the king", kGrand, 0, {Spades(kTenPosition), Spades(kKingPosition), Spades(kNine)}, 0, 14},
        {"a grand's jack trumps", kGrand, 0, {Spades(kSeven), Spades(kTenPosition), Spades(kJackPosition)}, 2, 12},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new engine for the row, because tricks and points add up and the sum below expects a
        // single trick.
        SetUp();
        Start(row.game, 0);
        EngineBlock& b = player_->Block();
        b.trickLeader = int16_t(row.leader);
        b.trickNumber = 4;
        // The cards go straight into the trick without regard to the dealt hands; the winner and
        // the points are expected from these three cards alone.
        for (int seat = 0; seat < 3; ++seat)
            b.trickCards[seat] = int16_t(row.cards[seat]);
        // TrickWinner is given the last seat of the trick, the one before the leader: for leader 2
        // that is seat 1.
        EXPECT_EQ(player_->TrickWinner(player_->PreviousSeat(row.leader)), row.winner);
        // Starts as true so that the check can tell a false written by CloseTrick from a value it
        // left alone.
        bool changed = true;
        player_->CloseTrick(changed);
        EXPECT_FALSE(changed);
        EXPECT_EQ(b.tricksWon[row.winner], 1);
        EXPECT_EQ(b.cardPoints[row.winner], row.points);
        EXPECT_EQ(b.tricksWon[0] + b.tricksWon[1] + b.tricksWon[2], 1);
        // Tricks are numbered from 1 and stored from 0, so trick 4 is found at index 3 and the
        // number then moves on to 5.
        EXPECT_EQ(b.tricks[3].winner, row.winner);
        EXPECT_EQ(b.trickLeader, row.winner);
        EXPECT_EQ(b.trickNumber, 5);
    }
}

// The eleven trumps of the hearts game are all dealt, 5 + 3 + 3, and so are the four jacks, 2 + 1
// + 1, because the skat is the ten and ace of clubs. The private view gets the skat in hearts,
// grand and Ramsch, the last without a declarer; in both null rows it stays without it.
TEST_F(SkatCardPlay, TheGameStartSetsThePartiesAndTheDeclarersViewOfTheSkat) {
    struct Row {
        Game game;
        int declarer;
        bool skatSeen;
        int trumps[3];  // each seat's trump count in the game
    };
    // Seat 0 holds the diamond and club jacks and the hearts 8, queen and
    // ace; seat 1 the spade jack, hearts 9 and king; seat 2 the heart jack,
    // hearts 7 and ten.
    const Row rows[] = {
        {kHeartsGame, 1, true, {5, 3, 3}},
        {kGrand, 2, true, {2, 1, 1}},
        {kNullGame, 0, false, {0, 0, 0}},
        {{"null hand", kNoTrumpSuit, kSkatNull | 128}, 1, false, {0, 0, 0}},
        {kRamschGame, kNoSeat, true, {2, 1, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.game.name);
        SetUp();
        player_->Block().reservationCodes[3] = 2;  // left from another deal
        Start(row.game, row.declarer);
        const EngineBlock& b = player_->Block();
        EXPECT_EQ(b.declarer, row.declarer);
        EXPECT_EQ(b.reList[0], row.declarer);
        EXPECT_EQ(b.actingSeat, kNoSeat);
        EXPECT_EQ(b.gameKind, row.game.kind);
        int defenders = 0;
        for (int seat = 0; seat < 3; ++seat) {
            EXPECT_EQ(b.seats[seat].party, seat == row.declarer ? 1 : 0) << seat;
            EXPECT_EQ(b.reservationCodes[seat], seat == row.declarer ? 4 : 0) << seat;
            EXPECT_EQ(b.seats[seat].groupCounts[kTrumpGroup], row.trumps[seat]) << seat;
            // In Ramsch no seat matches the declarer, so the three seats fill the list in rising
            // order; in the other rows it is the two defenders.
            if (seat != row.declarer) {
                EXPECT_EQ(b.kontraList[defenders++], seat);
            }
        }
        // The loop above stops at seat 2, so the code left over at seat 3 needs a check of its
        // own.
        EXPECT_EQ(b.reservationCodes[3], 0);
        EXPECT_EQ(Marked(player_->fields.declarerSeenMasks, kClubTen), row.skatSeen);
        EXPECT_EQ(Marked(player_->fields.declarerSeenMasks, kClubAce), row.skatSeen);
        // The skat belongs to the private view at most. In the public masks it would count as
        // played for the defenders too.
        EXPECT_FALSE(Marked(b.seenMasks, kClubTen));
        // The engine's fourth seat is never counted as holding a card.
        for (int group = 0; group < kGroupCount; ++group)
            EXPECT_EQ(player_->HoldingMark(3, group), 100) << group;
    }
}

TEST_F(SkatCardPlay, EachPhaseHandsTheSeatToItsFamilysOperationForItsRole) {
    using enum SkatPlayOperation;
    struct Row {
        Game game;
        int declarer;
        int seat;
        int trick;
        SkatPlayOperation operation;
    };
    // The rows sit around the phase borders: in a suit game trick 7 still has the card operation
    // and trick 8 the end, and null changes between 3 and 4 as well. A grand declarer ends with
    // the suit game's operation, while a grand defender keeps its own even in trick 10. Ramsch has
    // one operation in the tricks tried, with or without a declarer entered.
    const Row rows[] = {
        {kHeartsGame, 1, 1, 3, SuitDeclarerCard},
        {kHeartsGame, 1, 1, 7, SuitDeclarerCard},
        {kHeartsGame, 1, 1, 8, SuitDeclarerEnd},
        {kHeartsGame, 1, 2, 4, SuitDefenderCard},
        {kHeartsGame, 1, 0, 8, SuitDefenderEnd},
        {kGrand, 0, 0, 2, GrandDeclarerCard},
        {kGrand, 0, 0, 9, SuitDeclarerEnd},
        {kGrand, 0, 1, 1, GrandDefenderCard},
        {kGrand, 0, 2, 10, GrandDefenderCard},
        {kNullGame, 2, 2, 3, NullOpening},
        {kNullGame, 2, 0, 4, NullMiddle},
        {kNullGame, 2, 1, 7, NullMiddle},
        {kNullGame, 2, 2, 8, NullEnd},
        {kRamschGame, kNoSeat, 0, 1, RamschCard},
        {kRamschGame, 1, 1, 5, RamschCard},
        {kRamschGame, 2, 0, 9, RamschCard},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.game.name << " seat " << row.seat << " trick " << row.trick);
        SetUp();
        Start(row.game, row.declarer);
        EngineBlock& b = player_->Block();
        b.trickNumber = int16_t(row.trick);
        // The seat leads, so there is no suit to follow and its whole hand is open. The hand still
        // has ten cards in a late trick; the trick number alone is changed to reach the phase.
        b.trickLeader = int16_t(row.seat);
        player_->SelectActingSeat(row.seat);
        player_->PlayComputerCard(row.seat);
        EXPECT_EQ(player_->LastOperation(), row.operation);
        // Every operation of a family leads a card of the seat's hand.
        EXPECT_NE(b.trickCards[row.seat], 0);
        // Turns the deal round: card 17 gives 16 % 3 = 1, so it came from seat 1.
        EXPECT_EQ((b.trickCards[row.seat] - 1) % 3, row.seat);  // dealt to the seat
    }
}

TEST_F(SkatCardPlay, AGameOfNoKnownKindEndsWithTheLowestLegalCardSeenOnlyAsPlayed) {
    ScopedRecordingAlerts alerts;
    const Game unknown{"unknown", kNoTrumpSuit, 0x800};
    Start(unknown, 1);
    EngineBlock& b = player_->Block();
    // Seat 1 holds 2, 5, 8, ...: seat 0 led the diamond seven, seat 1 must follow.
    b.trickCards[0] = 1;
    b.trickLeader = 0;
    // Zero throughout: no card counts as seen yet. The diamond seven is included in that, because
    // it was written into the trick directly and not played.
    const int16_t publicBefore[8] = {};
    player_->SelectActingSeat(1);
    // The first choice is a proposal: up to EndCardChoice the card and its reason can be read. The
    // second call below runs outside that pair and plays for real, and the masks are compared
    // after it.
    player_->BeginCardChoice();
    player_->PlayComputerCard(1);
    EXPECT_EQ(player_->LastOperation(), SkatPlayOperation::UnknownKind);
    // Diamonds were led, and of the seat's diamonds 2, 5 and 8 the lowest is 2, the eight.
    EXPECT_EQ(b.trickCards[1], 2);
    EXPECT_EQ(player_->Live().proposedReason, kSkatUnknownKindReason);
    player_->EndCardChoice(1);

    player_->SelectActingSeat(1);
    player_->PlayComputerCard(1);
    EXPECT_EQ(b.trickCards[1], 2);
    for (int card = 1; card <= 32; ++card) {
        const bool played = card == 2;
        EXPECT_EQ(Marked(b.seenMasks, card), played || Marked(publicBefore, card)) << card;
        // The unknown kind is treated like the games other than null here: the private view holds
        // the two skat cards from the start, and the played card is added to them.
        EXPECT_EQ(Marked(player_->fields.declarerSeenMasks, card), played || card == kClubTen || card == kClubAce)
            << card;
    }
    // A lower bound, because the proposal and the real play both go through the unknown kind and
    // the number of signals is not the point.
    EXPECT_GE(alerts.sink.beeps, 1);
    EXPECT_FALSE(alerts.sink.alerts.empty());
}

}  // namespace

// ---- The declarer's chains, on positions worked out by hand ----

namespace {

int EngineCard(std::string_view name) { return SessionToEngineCard(SkatCard(name)); }

// Start deals 32 named cards and Play lays down cards for the other seats. After that either
// Propose runs the whole chain of a seat, or Prepare readies the seat for a single method that the
// test calls itself.
class SkatDeclarerPlay : public ::testing::Test {
protected:
    void SetUp() override {
        player_ = MakeEngine<SkatPlayer>();
        player_->AttachSkatRules(nullptr);
    }
    // Deals the hands (the cards no hand names fill the places left) and
    // starts the game with seat 0 leading the first trick.
    void Start(const Game& game, int declarer, std::string_view seat0, std::string_view seat1,
               std::string_view seat2, std::string_view skat, int style = 19) {
        // The deal lists ten cards for a seat after the other and then the skat, so seat 1 begins
        // at index 10 and the skat lies at 30 and 31. The cards are in session numbering and have
        // to be converted before the engine gets them.
        const std::array<uint8_t, 32> deal = SkatDeal(seat0, seat1, seat2, skat);
        for (int seat = 0; seat < 3; ++seat) {
            SeatRecord& record = player_->Seat(seat);
            std::fill(std::begin(record.hand), std::end(record.hand), uint8_t(0));
            for (int i = 0; i < 10; ++i)
                record.hand[i] = uint8_t(SessionToEngineCard(deal[seat * 10 + i]));
            record.styleCode = int16_t(style);
        }
        EngineBlock& b = player_->Block();
        b.trickNumber = 1;
        b.trickLeader = 0;
        player_->StartSkatGame(game.trumpSuit, game.kind, declarer, SessionToEngineCard(deal[30]),
                               SessionToEngineCard(deal[31]));
    }
    // The card the seat's chain chooses, only proposed, and its reason.
    int Propose(int seat, int& reason) {
        player_->SelectActingSeat(seat);
        player_->BeginCardChoice();
        player_->PlayComputerCard(seat);
        // The card and the reason are read before EndCardChoice closes the proposal.
        const int card = player_->Block().trickCards[seat];
        reason = player_->Live().proposedReason;
        player_->EndCardChoice(seat);
        return card;
    }
    // The seat plays the card as a player would, from outside the chains.
    void Play(int seat, std::string_view name) {
        player_->SelectActingSeat(seat);
        // ASSERT_TRUE ends this helper and not the test that called it, so after a card that could
        // not be played the test runs on. The card's name in the message tells which play failed.
        ASSERT_TRUE(player_->PlayCardIfHeld(seat, EngineCard(name), kHumanReason)) << name;
    }
    // Makes the seat the one to move, as the chains find it.
    void Prepare(int seat) {
        player_->SelectActingSeat(seat);
        // BeatCheaply and DiscardWithoutTrumps are called without going through PlayComputerCard,
        // so the acting seat, the summary of its suits and its view are set up here, after the
        // cards before it have been played.
        player_->SummariseSuits(player_->Seat(seat), player_->Block().trumpSuit, player_->Block().gameKind, seat);
        player_->PrepareSeatView(seat);
    }

    EnginePtr<SkatPlayer> player_;
};

TEST_F(SkatDeclarerPlay, AGrandDeclarerWithFourAcesAndOneJackLeadsTheJackFirst) {
    Start(kGrand, 0, "CJ CA SA HA DA CT ST HT DK D7", "SJ HJ C7 C8 C9 S7 S8 S9 H7 H8", "DJ CQ CK SQ SK HQ HK H9 D8 D9",
          "DT DQ");
    int reason = 0;
    // Three jacks are out, two with seat 1 and one with seat 2. Trumps must be followed, so the
    // club jack, which no card beats, brings down two of them and leaves one.
    EXPECT_EQ(Propose(0, reason), EngineCard("CJ"));
    EXPECT_EQ(reason, 1);
}

TEST_F(SkatDeclarerPlay, TheDeclarerDecidesWithWhatItLaidAwayAndEverybodySeesOnlyWhatIsPlayed) {
    Start(kGrand, 0, "CJ CA SA HA DA CT ST HT DK D7", "SJ HJ C7 C8 C9 S7 S8 S9 H7 H8", "DJ CQ CK SQ SK HQ HK H9 D8 D9",
          "DT DQ");
    const EngineBlock& b = player_->Block();
    int16_t seen[8];
    // The copy is the expected public view. It is carried on by hand with the two cards played and
    // compared with the engine's masks at the end.
    std::copy(std::begin(b.seenMasks), std::end(b.seenMasks), seen);
    player_->SelectActingSeat(0);
    // Called outside BeginCardChoice, so the card is played for real and has to appear in the
    // masks.
    player_->PlayComputerCard(0);
    ASSERT_EQ(b.trickCards[0], EngineCard("CJ"));
    MarkCard(seen, EngineCard("CJ"));
    Play(1, "HJ");
    MarkCard(seen, EngineCard("HJ"));
    for (int card = 1; card <= 32; ++card) {
        SCOPED_TRACE(card);
        EXPECT_EQ(Marked(b.seenMasks, card), Marked(seen, card));
        const bool skat = card == EngineCard("DT") || card == EngineCard("DQ");
        // The private view is the public one plus exactly the ten and queen of diamonds laid away.
        // The public check before it fails if those two show up there.
        EXPECT_EQ(Marked(player_->fields.declarerSeenMasks, card), Marked(seen, card) || skat);
    }
}

TEST_F(SkatDeclarerPlay, TheCheapestCardThatTakesTheTrickIsTheOneAboveWhatIsStillOut) {
    // Hearts are trumps; seat 0 leads the spade eight, seat 1 wins with the
    // nine, the declarer (seat 2) plays last.
    struct Row {
        const char* what;
        std::string_view seat0, seat1, declarer, skat;
        const char* played;  // nullptr: nothing
    };
    // Spades rank seven, eight, nine, queen, king, ten, ace. In the first hand king and ace are
    // out above the queen, and the queen wins the trick for 3 points. In the third just the ace is
    // out above both king and ten, so the ten brings its 10 points home. The last hand must follow
    // with its lone seven, so its trumps cannot help.
    const Row rows[] = {
        {"king and ace out: the queen, not the ten", "S8 SK D7 D8 D9 DT DQ DK DA DJ", "S9 SA C7 C8 C9 CT CQ CK CA CJ",
         "S7 SQ ST HJ HA HT HK HQ H9 H8", "H7 SJ", "SQ"},
        {"two cards: the higher one though it is no top card", "S8 SK D7 D8 D9 DT DQ DK DA DJ",
         "S9 SA C7 C8 C9 CT CQ CK CA CJ", "S7 SQ SJ HJ HA HT HK HQ H9 H8", "H7 ST", "SQ"},
        {"the king and the ten below the ace alone: the ten", "S8 SQ D7 D8 D9 DT DQ DK DA DJ",
         "S9 SA C7 C8 C9 CT CQ CK CA CJ", "S7 SK ST HJ HA HT HK HQ H9 H8", "H7 SJ", "ST"},
        {"nothing above the nine", "S8 SK SQ D7 D8 D9 DT DQ DK DA", "S9 SA ST C7 C8 C9 CT CQ CK CA",
         "S7 SJ DJ HJ HA HT HK HQ H9 H8", "H7 CJ", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SetUp();
        Start(kHeartsGame, 2, row.seat0, row.seat1, row.declarer, row.skat);
        Play(0, "S8");
        Play(1, "S9");
        // Needed after both plays, since the declarer's view has to be made with the eight and the
        // nine on the table.
        Prepare(2);
        const bool played = player_->BeatCheaply(2, EngineCard("S9"), 3);
        EXPECT_EQ(played, row.played != nullptr);
        EXPECT_EQ(player_->Block().trickCards[2], row.played ? EngineCard(row.played) : 0);
    }
}

TEST_F(SkatDeclarerPlay, WithoutTrumpsAtTheNinthTrickADefenderKeepsTheCardTheDeclarerMustStillFollow) {
    // Hearts are trumps and eight tricks are gone: the declarer leads the
    // heart seven and holds the spade seven besides; the defender holds the
    // spade ace and the club ace; the club seven lies unseen in the skat.
    struct Row {
        const char* what;
        int spadeMark, clubMark;  // the declarer's holding marks
        int spadesPlayed;         // spades the declarer played
        const char* thrown;
    };
    // The defender throws one ace and keeps the other for the last trick. If the declarer is void
    // in clubs, the club ace goes, because the spade seven must still follow the spade ace. If
    // neither suit may be held, both aces count 11 and the first in the hand, the spade ace, goes.
    const Row rows[] = {
        {"the declarer is void in clubs", 0, 100, 1, "CA"},
        {"the declarer is void in spades", 100, 0, 1, "SA"},
        {"both may be held, no spade played yet", 0, 0, 0, "SA"},
        {"neither may be held: the cheaper, else the first", 100, 100, 1, "SA"},
    };
    // Two cards for each of three seats and two in the skat make 8, so 32 - 8 = 24 cards are gone,
    // three for each of the eight tricks.
    const std::vector<int> left = {EngineCard("H7"), EngineCard("S7"), EngineCard("SA"), EngineCard("CA"),
                                   EngineCard("D9"), EngineCard("DT"), EngineCard("HA"), EngineCard("C7")};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SetUp();
        Start(kHeartsGame, 0, "H7 S7 D7 D8 DJ DQ DK DA HJ H8", "SA CA HT C8 C9 CT CJ CQ CK SJ",
              "D9 DT S8 S9 ST SQ SK H9 HQ HK", "HA C7", 16);
        EngineBlock& b = player_->Block();
        // Every card not in a hand or the skat has been played.
        for (int card = 1; card <= 32; ++card)
            if (std::find(left.begin(), left.end(), card) == left.end())
                MarkCard(b.seenMasks, card);
        for (int seat = 0; seat < 3; ++seat) {
            SeatRecord& record = b.seats[seat];
            // Moves the two cards still held to the front without changing their order. The
            // clearing from place 2 on relies on this; done first, it could wipe out a card the
            // seat still holds.
            std::stable_partition(record.hand, record.hand + kHandPlaces, [&](uint8_t card) {
                return std::find(left.begin(), left.end(), card) != left.end();
            });
            std::fill(record.hand + 2, record.hand + kHandPlaces, uint8_t(0));
            // The counts made for ten cards no longer fit a hand of two, so the groups and rank
            // masks are worked out again before a card is played.
            player_->EvaluateHandRecord(record, kHandPlaces, b.trumpSuit, b.gameKind);
            player_->CountRankMasks(record);
        }
        b.trickNumber = 9;
        // The eight earlier tricks are not replayed, so the number of spades the declarer has
        // played is written in by hand.
        b.playedByGroup[0][kSpades] = int16_t(row.spadesPlayed);
        Play(0, "H7");
        // The marks are written after the lead and before Prepare, so the row's values are the
        // ones in force when the view is made.
        player_->SetHoldingMark(0, row.spadeMark, kSpades);
        player_->SetHoldingMark(0, row.clubMark, kClubs);
        Prepare(1);
        ASSERT_TRUE(player_->DiscardWithoutTrumps(1));
        EXPECT_EQ(b.trickCards[1], EngineCard(row.thrown));
    }
}

}  // namespace
