// The card pickers: which card of a hand each names, with which reason, and
// that a picker that declines changes nothing.

#include <gtest/gtest.h>

#include <functional>

#include "engine/testing/table_fixture.h"
#include "toolbox/testing/recording_alert_sink.h"

namespace {

// Deals the hand to seat 0 and the rest of the deck, in card order, to the others.
void DealWith(TestTable& table, std::string_view hand, int trumpSuit = kDiamonds, GameKind kind = kNormalGame) {
    std::vector<uint8_t> rest;
    // Card codes run eight to a suit, so suit * 8 + 3 to suit * 8 + 8 are the six ranks from the
    // nine up; a deck without nines starts one code higher.
    const int lowest = table.rules.withoutNines != 0 ? 4 : 3;  // play rank of the jack or the nine, plus one
    // Two copies of every code make 4 * 6 * 2 = 48 cards, or 40 without nines. They stand in
    // ascending code order and are dealt out in that order, so the same hand produces the same
    // table each time.
    for (int suit = kDiamonds; suit <= kClubs; ++suit)
        for (int code = suit * 8 + lowest; code <= suit * 8 + 8; ++code)
            rest.insert(rest.end(), 2, uint8_t(code));
    // One copy goes per card named: a hand with HT HT uses up both heart tens, while one with a
    // single HA leaves its twin to another seat. A hand may name a card at most twice, and must
    // leave out the nines in a deck without them, because find has to hit a card that is still in
    // the rest.
    for (uint8_t card : ParseCards(hand))
        rest.erase(std::find(rest.begin(), rest.end(), card));
    // With a hand of twelve, 48 - 12 = 36 cards are left and each other seat gets 12. The division
    // has to come out even, or the cards left over would go to nobody.
    const size_t perHand = rest.size() / 3;
    std::string others[3];
    for (size_t i = 0; i < 3; ++i)
        others[i] = CardNames(std::span(rest).subspan(i * perHand, perHand));
    table.Deal({hand, others[0], others[1], others[2]}, trumpSuit, kind, 0);
}

// The card and reason of the last card seat 0 played, or "--" and 0.
std::pair<std::string, int> LastPlayed(TestTable& table) {
    // A picker that declined on a fresh table leaves no history to read, so both a null block and
    // an empty one give the "--" result that the tests compare with.
    const HistoryBlock* history = table.engine().History(0);
    if (history == nullptr || history->count == 0)
        return {"--", 0};
    // The first value of an entry holds the card code shifted up by one bit, so the shift drops
    // the low bit before the card is named; the second value is the reason.
    return {CardName(history->entries[history->count - 1][0] >> 1), history->entries[history->count - 1][1]};
}

// Engines on which every high trump is safe, or none is, to play.
class SafeTrumps final : public FourPlayerStrategy {
public:
    // The answer ignores all four arguments, so in the trump tests the branch taken depends on the
    // hand and the fox rule alone, not on who holds the other trumps.
    bool TrumpChoiceIsSafe(int, int, int, int) override { return true; }
};
class UnsafeTrumps final : public FourPlayerStrategy {
public:
    // The opposite fixed answer drives the same picker into its fallbacks, such as the ten in
    // place of a low jack.
    bool TrumpChoiceIsSafe(int, int, int, int) override { return false; }
};

// foxCaught is copied to the table's scoresFoxCaught rule, and safe selects which of the two
// engine classes plays the case.
struct TrumpCase {
    const char* why;
    const char* hand;
    bool foxCaught;
    bool safe;
    const char* card;
    int reason;
};

// Several cases differ in one input only. DT HJ SJ CQ CQ HT gives HJ when trumps are safe and DT
// when they are not; DA DQ CQ HT gives DA without the fox rule and DQ with it. The reason is
// checked too, since one card can be reached by different branches: DA goes with reason 7 in one
// case and 9 in another.
TEST(PlayCardOfGroup, ChoosesTheLowTrumpByTheGame) {
    const TrumpCase cases[] = {
        {"a plain trump-suit card below the ten", "D9 DT DJ CQ HA HA SA ST CA CK C9 H9", true, false, "D9", 3},
        {"the ten with few trumps", "DT DJ CQ HT HA HA SA ST CA CK C9 H9", true, false, "DT", 5},
        {"a low jack when it is safe", "DT HJ SJ CQ CQ HT HA SA ST CA CK C9", true, true, "HJ", 4},
        {"the ten with many trumps and no safe jack", "DT HJ SJ CQ CQ HT HA SA ST CA CK C9", true, false, "DT", 5},
        {"the spade jack when it is safe", "DT SJ CQ CQ HT HT HA SA ST CA CK C9", true, true, "SJ", 6},
        {"the fox is kept for a beatable trump", "DA DJ HJ CQ HA SA ST CA CK C9 H9 S9", true, false, "DJ", 33},
        {"without the fox rule the fox goes", "DA DQ CQ HT HA SA ST CA CK C9 H9 S9", false, true, "DA", 7},
        {"a club jack of two when it is safe", "DA CJ CJ HT HA SA ST CA CK C9 H9 S9", true, true, "CJ", 9},
        {"the diamond queen when it is safe", "DA DQ CQ HT HA SA ST CA CK C9 H9 S9", true, true, "DQ", 8},
        {"only unbeatable trumps besides the fox", "DA HT HT HA SA ST CA CK C9 H9 S9 SK", true, false, "DA", 9},
    };
    // The recorder outlives the loop, so the check after it covers the alerts of all the cases
    // together.
    ScopedRecordingAlerts alerts;
    for (const TrumpCase& c : cases) {
        // The cast gives both branches of the conditional one type. Pointers to the two engine
        // classes do not convert to each other, but both convert to a pointer to the base class.
        TestTable table(c.safe ? std::unique_ptr<StrategyCore>(std::make_unique<SafeTrumps>())
                               : std::make_unique<UnsafeTrumps>());
        table.rules.scoresFoxCaught = c.foxCaught;
        DealWith(table, c.hand);
        // A declined pick ends the whole test here, while a wrong card or reason is only noted and
        // the next case still runs.
        ASSERT_TRUE(table.engine().PlayCardOfGroup(0, kTrumpGroup)) << c.why;
        EXPECT_EQ(LastPlayed(table), std::make_pair(std::string(c.card), c.reason)) << c.why;
    }
    EXPECT_TRUE(alerts.sink.alerts.empty());
}

// The two refusals come first because they must leave the engine byte for byte as it was. The club
// pick then really plays: of CA CK CT CT C9 C9 it takes a nine.
TEST(PlayCardOfGroup, PlaysTheLowestCardOfASideGroupAndDeclinesAnEmptyOne) {
    TestTable table;
    DealWith(table, "HA H9 SA ST CA CK C9 HK SK CT CT C9");  // no trump at all
    StrategyCore& e = table.engine();
    // The snapshot is compared after both refusals, so a change made by either one shows up.
    const std::vector<uint8_t> before = EngineSnapshot(e);
    EXPECT_FALSE(e.PlayCardOfGroup(0, kTrumpGroup));
    EXPECT_FALSE(e.PlayCardOfGroup(0, kDiamonds));  // the trump suit: trumps
    EXPECT_EQ(EngineSnapshot(e), before);
    ASSERT_TRUE(e.PlayCardOfGroup(0, kClubs));
    EXPECT_EQ(LastPlayed(table), std::make_pair(std::string("C9"), 9));
}

// The same low card can carry different reasons. H9 in the pure heart solo goes as the lowest
// trump (9), while C9 in the club solo with jacks takes the branch for plain trump-suit cards (3),
// as D9 does in the normal game.
TEST(PlayCardOfGroup, TakesTheLowestTrumpInTheSolosWithoutAPlainTrumpSuit) {
    const struct {
        const char* hand;
        int trumpSuit;
        GameKind kind;
        const char* card;
        int reason;
    } cases[] = {
        {"DJ HJ CJ HA SA ST CA CK C9 H9 S9 SK", kNoTrumpSuit, kJacksSolo, "DJ", 9},
        {"H9 HK HA HA SA ST CA CK C9 D9 S9 SK", kHearts, kPureSuitSolo, "H9", 9},
        // Club jacks: the club nine is a plain card of the trump suit below the ten.
        {"C9 CK CJ HA SA ST HK H9 D9 S9 SK DK", kClubs, kSuitJacksSolo, "C9", 3},
    };
    for (const auto& c : cases) {
        TestTable table;
        DealWith(table, c.hand, c.trumpSuit, c.kind);
        ASSERT_TRUE(table.engine().PlayCardOfGroup(0, kTrumpGroup));
        EXPECT_EQ(LastPlayed(table), std::make_pair(std::string(c.card), c.reason)) << c.hand;
    }
}

// The calls share one hand that shrinks with each card, so their order matters. The clubs C9 CK CA
// give up CK, and the trumps lose one HT, then D9, then CQ. What remains is DA and HT, which
// PlayLowTrump does not give. Seat 0 plays card after card without the other seats taking a turn.
TEST(GroupPickers, PlayTheTopCardsOfAGroupThatHoldsEnough) {
    TestTable table;
    table.Deal(kSampleDeal);
    StrategyCore& e = table.engine();
    // Seat 0: hearts H9 HA, spades ST SA, clubs C9 CK CA, trumps D9 DA CQ HT HT.
    const std::vector<uint8_t> before = EngineSnapshot(e);
    // Seat 0 holds D9 and DA, but in the normal game they count in the trump group, so asking for
    // the diamonds finds nothing to play.
    EXPECT_FALSE(e.PlayHighestOfGroup(0, kDiamonds));  // the trump suit holds no plain card
    EXPECT_FALSE(e.PlaySecondHighestOfGroup(0, kDiamonds));
    EXPECT_EQ(EngineSnapshot(e), before);
    ASSERT_TRUE(e.PlaySecondHighestOfGroup(0, kClubs));
    EXPECT_EQ(LastPlayed(table), std::make_pair(std::string("CK"), 2));
    ASSERT_TRUE(e.PlayHighestOfGroup(0, kTrumpGroup));
    EXPECT_EQ(LastPlayed(table), std::make_pair(std::string("HT"), 1));
    ASSERT_TRUE(e.PlayLowTrump(0));  // D9, then the ace and the ten are passed over
    EXPECT_EQ(LastPlayed(table), std::make_pair(std::string("D9"), 9));
    ASSERT_TRUE(e.PlayLowTrump(0));
    EXPECT_EQ(LastPlayed(table), std::make_pair(std::string("CQ"), 9));
    EXPECT_FALSE(e.PlayLowTrump(0));  // DA and HT left
    // HA goes and leaves H9 alone, so the second-highest picker, which needs two cards in the
    // group, must decline next.
    ASSERT_TRUE(e.PlayHighestOfGroup(0, kHearts));
    EXPECT_FALSE(e.PlaySecondHighestOfGroup(0, kHearts));  // one heart left
}

// In the second hand CA is a single club ace and could be led, yet the picker declines because the
// single H9 is met first and is no ace. In the third hand hearts, spades and clubs hold two cards
// each, so there is no single card to look at.
TEST(PlaySingleSideAce, LooksAtTheFirstSingleSideCardOnly) {
    const struct {
        const char* hand;
        const char* card;  // null when it declines
    } cases[] = {
        {"HA SA ST CA CK C9 DA CQ HT HT DJ SJ", "HA"},
        {"H9 SA ST SK CA DA CQ HT HT DJ SJ HJ", nullptr},  // the heart nine comes first
        {"H9 HA SA ST CA CK DA CQ HT HT DJ SJ", nullptr},  // no single side card
    };
    for (const auto& c : cases) {
        // A new table per hand keeps LastPlayed at "--" until this case has played something.
        TestTable table;
        DealWith(table, c.hand);
        EXPECT_EQ(table.engine().PlaySingleSideAce(0), c.card != nullptr) << c.hand;
        if (c.card != nullptr) {
            EXPECT_EQ(LastPlayed(table), std::make_pair(std::string(c.card), 10));
        }
    }
}

// The places are positions in the sorted hand, and the picker compares plain ranks. Reason 11
// marks the lowest pick and 12 the highest.
TEST(PickCard, TakesTheLowestOrHighestRankTheFirstOnTies) {
    TestTable table;
    table.Deal(kSampleDeal);
    StrategyCore& e = table.engine();
    // Seat 0's places: 0 H9, 1 HA, 2 ST, 3 SA, 4 C9, 5 CK, 6 CA, 7 D9, 8 DA, 9 CQ, 10 HT, 11 HT.
    ASSERT_EQ(table.Hand(0), "H9 HA ST SA C9 CK CA D9 DA CQ HT HT");
    const int groups[4] = {kHearts, kClubs, kSpades, kTrumpGroup};
    const std::vector<uint8_t> before = EngineSnapshot(e);
    // With a count of zero the list of places may be null; the picker has to decline without
    // reading it.
    EXPECT_FALSE(e.PickLowestCard(0, 0, groups, nullptr));
    // A place of -1 stands for no candidate, so a list with nothing else in it is declined like an
    // empty one.
    const int none[1] = {-1};
    EXPECT_FALSE(e.PickHighestCard(0, 1, groups, none));
    EXPECT_EQ(EngineSnapshot(e), before);

    const struct {
        bool lowest;
        std::vector<int> places;
        const char* card;
    } cases[] = {
        {true, {1, 4, 0}, "C9"},    // two nines: the first listed
        {true, {9, 5}, "CQ"},       // by rank, not by the trump order
        {false, {2, 3, 1}, "SA"},   // two aces: the first listed
        {false, {10, 6}, "CA"},     // the ace above the ten, though the heart ten is the higher trump
        {true, {11}, "HT"},         // one candidate is played
    };
    for (const auto& c : cases) {
        // Each case deals afresh because the places refer to the full hand of twelve, and a card
        // played earlier would no longer be there to name.
        TestTable fresh;
        fresh.Deal(kSampleDeal);
        StrategyCore& engine = fresh.engine();
        // In the first case the places 1, 4, 0 are HA, C9 and H9. Both nines are lowest, and C9
        // wins because it is listed before H9, not because of its suit or its place in the hand.
        const bool played = c.lowest ? engine.PickLowestCard(0, int(c.places.size()), groups, c.places.data())
                                     : engine.PickHighestCard(0, int(c.places.size()), groups, c.places.data());
        ASSERT_TRUE(played);
        EXPECT_EQ(LastPlayed(fresh), std::make_pair(std::string(c.card), c.lowest ? 11 : 12));
    }
}

// Seat 0 of the sample deal holds ST and SA but no SK, so the first request is declined. The
// second card is in the hand and goes with this picker's own reason, 35.
TEST(PlayHeldCard, PlaysTheCardWhenHeld) {
    TestTable table;
    table.Deal(kSampleDeal);
    EXPECT_FALSE(table.engine().PlayHeldCard(0, ParseCard("SK")));
    ASSERT_TRUE(table.engine().PlayHeldCard(0, ParseCard("CK")));
    EXPECT_EQ(LastPlayed(table), std::make_pair(std::string("CK"), 35));
}

// The style is the code given to seat 0. It matters to the pickers that go by style; the others
// are run with an ordinary 7.
struct SideCase {
    const char* why;
    const char* hand;
    int style;
    const char* card;  // null when the picker declines
};

// Shared by the side-suit tests: each case gets its own table, and the picker must either play the
// named card with the given reason or decline and leave the engine unchanged. All the cases of one
// call share one reason, so a picker is checked with one call per reason.
void CheckSidePicker(const SideCase* cases, size_t count, int reason,
                     const std::function<bool(StrategyCore&)>& picker, int trumpSuit = kDiamonds,
                     GameKind kind = kNormalGame) {
    ScopedRecordingAlerts alerts;
    for (size_t i = 0; i < count; ++i) {
        const SideCase& c = cases[i];
        TestTable table;
        // The style goes into the table's rules before the deal, not into the seat record
        // afterwards.
        table.rules.seatStyle[0] = int16_t(c.style);
        DealWith(table, c.hand, trumpSuit, kind);
        const std::vector<uint8_t> before = EngineSnapshot(table.engine());
        const bool played = picker(table.engine());
        // This check does not stop the loop; if the picker wrongly declines, the card comparison
        // below reports "--" for the same case.
        EXPECT_EQ(played, c.card != nullptr) << c.why;
        if (c.card != nullptr) {
            EXPECT_EQ(LastPlayed(table), std::make_pair(std::string(c.card), reason)) << c.why;
        } else {
            EXPECT_EQ(EngineSnapshot(table.engine()), before) << c.why;
        }
    }
    EXPECT_TRUE(alerts.sink.alerts.empty());
}

// Rank decides before suit: with HK HA S9 SA CK CA the spade nine goes although hearts come first.
// PlayLowSideCard stops at the king and declines when only tens and aces are left.
// PlayLowestSideCard goes on to the ten and then the ace, so it declines only when no side card is
// held.
TEST(LowSidePickers, GoByRankFromTheNineAndThenBySuit) {
    const SideCase low[] = {
        {"the nine of the first suit", "HK HA S9 SA CK CA DJ CQ HT HT DA D9", 7, "S9"},
        {"a king before a ten", "HT HA SK SA CT CA DJ CQ HQ SQ DA D9", 7, "SK"},
        {"only aces and tens: nothing", "HA HA ST SA CT CA DJ CQ HQ SQ DA D9", 7, nullptr},
    };
    CheckSidePicker(low, std::size(low), 13, [](StrategyCore& e) { return e.PlayLowSideCard(0); });
    const SideCase lowest[] = {
        {"the nine of the first suit", "HK HA S9 SA CK CA DJ CQ HT HT DA D9", 7, "S9"},
        {"a ten before an ace", "HA HA ST SA CA CA DJ CQ HQ SQ DA D9", 7, "ST"},
        {"the first ace", "HA HA SA SA CA CA DJ CQ HQ SQ DA D9", 7, "HA"},
        {"trumps only", "DJ DJ CQ HQ SQ DA D9 DK DK HJ SJ CJ", 7, nullptr},
    };
    CheckSidePicker(lowest, std::size(lowest), 14, [](StrategyCore& e) { return e.PlayLowestSideCard(0); });
}

// PlayLowSideCardUnmarked skips a suit that holds an ace, so in the first case only the spades are
// left and SK goes although two nines are held. PlayFromEndgame also skips a suit topped by a ten:
// S9 ST is passed over and C9 CK gives its nine.
TEST(LowSidePickers, PassOverSuitsWithAnAceOrATopAboveTheKing) {
    const SideCase unmarked[] = {
        {"the nine beside an ace waits", "H9 HA SK SK C9 CA DJ CQ HT HT DA D9", 7, "SK"},
        {"every suit with an ace", "H9 HA S9 SA C9 CA DJ CQ HT HT DA D9", 7, nullptr},
    };
    CheckSidePicker(unmarked, std::size(unmarked), 23,
                    [](StrategyCore& e) { return e.PlayLowSideCardUnmarked(0); });
    const SideCase endgame[] = {
        {"a suit topped by a king", "H9 HA S9 ST C9 CK DJ CQ HT HT DA D9", 7, "C9"},
        {"every suit topped by an ace or ten", "H9 HA S9 ST C9 CA DJ CQ HT HT DA D9", 7, nullptr},
    };
    CheckSidePicker(endgame, std::size(endgame), 21, [](StrategyCore& e) { return e.PlayFromEndgame(0); });
}

TEST(StylePickers, KeepTheGuardOfATopCardWhoseTwinIsOut) {
    // Spades: the nine guards the single ace, whose twin is out.
    const char* hand = "HK HA HA S9 SA CK CT CA DJ CQ HT DA";
    // With style 12, S9 is the only nine but guards SA, so the choice moves on to the kings and
    // takes HK before CK. In the last case both heart aces are in the hand, no twin is out, and H9
    // is free to go.
    const SideCase sorted[] = {
        {"a plain style does not sort", hand, 7, nullptr},
        {"the guard stays, the king goes", hand, 12, "HK"},
        {"no guard to keep", "H9 HA HA S9 SK CK CT CA DJ CQ HT DA", 12, "H9"},
    };
    CheckSidePicker(sorted, std::size(sorted), 24, [](StrategyCore& e) { return e.PlayFromSortedSides(0); });
    // The same hand and reason, but the styles divide elsewhere: 7 makes PlayFromSortedSides
    // decline, while here it already keeps the guard, and style 2 does not.
    const SideCase byStyle[] = {
        {"an expert keeps the guard", hand, 7, "HK"},
        {"a plain style leads the nine", hand, 2, "S9"},
    };
    CheckSidePicker(byStyle, std::size(byStyle), 24, [](StrategyCore& e) { return e.LeadLowSideCardByStyle(0); });
}

// The first hand has a nine beside an ace in hearts, spades and clubs, and still the picker
// declines in the normal game. The jacks solo turns the diamonds into a side suit and gives it
// something to choose.
TEST(StylePickers, ChooseWithStyleLeadsFromASuitThatWillNotRun) {
    const SideCase normal[] = {
        {"in the normal game every diamond rank is a trump", "H9 HA S9 SA C9 CA DJ CQ HT HT DA D9", 7, nullptr},
    };
    CheckSidePicker(normal, std::size(normal), 24, [](StrategyCore& e) { return e.ChooseWithStyle(0); });
    // Jacks solo: diamonds D9 DA DA stand twice of three; hearts H9 HK none.
    const SideCase jacks[] = {
        {"the nine of a suit that does not run", "D9 DA DA H9 HK SA SA CA CA CT DJ CJ", 7, "D9"},
        {"suits that run are kept", "DA DA HA HA SA SA CA CA CT CT DJ CJ", 7, nullptr},
    };
    CheckSidePicker(jacks, std::size(jacks), 24, [](StrategyCore& e) { return e.ChooseWithStyle(0); },
                    kNoTrumpSuit, kJacksSolo);
}

// Both hands hold H9 HK. In the first both heart aces are out, so the king cannot win and is given
// up; in the second the seat holds both aces itself, and the nine goes instead.
TEST(StylePickers, PlayBestLowSideGivesAKingThatCannotWin) {
    const SideCase cases[] = {
        {"the king below an ace that is out", "H9 HK SA SA C9 CA DJ CQ HT HT DA D9", 7, "HK"},
        {"the nine when no king is free", "H9 HK HA HA C9 CA DJ CQ HT HT DA D9", 7, "H9"},
    };
    CheckSidePicker(cases, std::size(cases), 58, [](StrategyCore& e) { return e.PlayBestLowSide(0); });
}

TEST(LowLeads, ATrumpHeartTenIsNoTenOfTheHearts) {
    // The hearts are the nine alone (or with both tens, when they are no
    // trumps); every other side suit holds its ace.
    const struct {
        const char* why;
        GameKind kind;
        int trumpSuit;
        // A pointer to the member function lets one table run both rules on the same hand, so each
        // row differs only in the rule and the game.
        bool (StrategyCore::*rule)(int);
        const char* card;
    } cases[] = {
        {"no ace and no ten", kNormalGame, kDiamonds, &StrategyCore::LeadLowWithoutAceOrTen, "H9"},
        {"no ace", kNormalGame, kDiamonds, &StrategyCore::LeadLowWithoutAce, "H9"},
        {"the tens are hearts", kJacksSolo, kNoTrumpSuit, &StrategyCore::LeadLowWithoutAceOrTen, "--"},
        {"both tens guarded", kJacksSolo, kNoTrumpSuit, &StrategyCore::LeadLowWithoutAce, "H9"},
    };
    for (const auto& c : cases) {
        TestTable table;
        DealWith(table, "H9 SK SA ST CA CK C9 D9 DA CQ HT HT", c.trumpSuit, c.kind);
        StrategyCore& e = table.engine();
        // In the jacks solo the hearts are H9 HT HT, so the rule that bars tens declines, while
        // the one that bars only aces still finds H9. Diamonds are a side suit there too, but D9
        // DA holds an ace.
        EXPECT_EQ((e.*c.rule)(0), std::string(c.card) != "--") << c.why;
        EXPECT_EQ(LastPlayed(table), std::make_pair(std::string(c.card), std::string(c.card) == "--" ? 0 : 11))
            << c.why;
    }
}

// The diamond queen beats D9, DK and DT, so a hand with five such trumps has nothing to choose
// from. With HT HT above the queen, a heart ten is played; DA also lies below the queen and is no
// candidate.
TEST(EarlyTrickChoice, ChoosesOnlyAmongTrumpsAboveTheCard) {
    // Seat 3 led; seat 0, second, holds single aces in three side suits.
    const struct {
        const char* hand;
        const char* card;  // winning so far
        const char* played;
    } cases[] = {
        {"HA H9 HK HK SA S9 SK ST CA C9 CK CT", "HK", "--"},  // no trump at all
        {"HA H9 SA S9 CA C9 CK D9 DK DK DT DT", "DQ", "--"},  // no trump above the diamond queen
        {"HA H9 SA S9 CA C9 CK D9 DK DA HT HT", "DQ", "HT"},  // the top trumps
    };
    for (const auto& c : cases) {
        TestTable table;
        table.rules.seatStyle[0] = 7;
        DealWith(table, c.hand);
        StrategyCore& e = table.engine();
        EngineBlock& b = table.block();
        // The trick is written straight into the block instead of being played, and before
        // PrepareSeatView, so that the view is prepared with seat 3's card on the table and seat 0
        // to act.
        b.trickLeader = 3;
        b.trickCards[3] = int16_t(ParseCard(c.card));
        b.actingSeat = 0;
        e.PrepareSeatView(0);
        EXPECT_EQ(e.EarlyTrickChoice(0, ParseCard(c.card)), std::string(c.played) != "--") << c.hand;
        // Only the card is compared here; the reason is left open.
        EXPECT_EQ(LastPlayed(table).first, c.played) << c.hand;
    }
}

// Between BeginCardChoice and EndCardChoice a picker records its choice as a proposal and plays
// nothing. The same picker is then called outside that bracket and has to play the very card and
// reason it proposed.
TEST(Pickers, ProposeTheCardAndReasonTheyPlay) {
    const std::function<bool(StrategyCore&)> pickers[] = {
        [](StrategyCore& e) { return e.PlayCardOfGroup(0, kTrumpGroup); },
        [](StrategyCore& e) { return e.PlayHighestOfGroup(0, kHearts); },
        [](StrategyCore& e) { return e.PlayLowestSideCard(0); },
        [](StrategyCore& e) { return e.PlayFromSortedSides(0); },
        [](StrategyCore& e) { return e.PlayBestLowSide(0); },
    };
    for (const auto& picker : pickers) {
        TestTable table;
        // Style 12 is needed for PlayFromSortedSides, which declines with a plain style such as 7
        // and would fail the assertion.
        table.rules.seatStyle[0] = 12;
        DealWith(table, "H9 HK HA HA S9 SA CK CT CA DJ CQ HT");
        StrategyCore& e = table.engine();
        const std::vector<uint8_t> before = EngineSnapshot(e);
        e.BeginCardChoice();
        ASSERT_TRUE(picker(e));
        const int index = e.Live().proposedIndex;
        const int reason = e.Live().proposedReason;
        // The proposal is an index into the hand, so it is turned into a card before EndCardChoice
        // puts the engine back and before the real play changes the hand.
        const int card = e.Seat(0).hand[index];
        e.EndCardChoice(0);
        EXPECT_EQ(EngineSnapshot(e), before);
        ASSERT_TRUE(picker(e));
        EXPECT_EQ(LastPlayed(table), std::make_pair(CardName(card), reason));
    }
}

}  // namespace
