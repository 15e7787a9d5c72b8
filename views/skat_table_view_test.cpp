// The Skat table driven as the window procedure drives it, over a real Skat
// session whose computer seats bid to set limits: the card step and the
// places of every screen size, the bidding with each dealer by the table's
// buttons, the organizer's bids that are refused, and the menus by phase.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "doko/program_flags.h"
#include "organizer/remote_link.h"
#include "organizer/tournament_server.h"
#include "records/rules_records.h"

#include "skat/skat_cards.h"
#include "toolbox/geometry.h"
#include "toolbox/random.h"
#include "toolbox/string_lists.h"
#include "toolbox/waits.h"
#include "skat/skat_score_list.h"
#include "views/layout_table.h"
#include "views/menu_states.h"
#include "views/pub_tables.h"
#include "views/table_voices.h"
#include "views/testing/skat_table_fixture.h"

namespace {

// Edges may coincide, so a rectangle counts as inside itself. Only the four edges are compared, in
// pixels; nothing checks that either rectangle is non-empty.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// ---- Geometry ----

TEST(SkatTableGeometry, CardStepFollowsScreenPhaseAndLayout) {
    // A row is one call of SkatCardStep with the step it must give in pixels. The table varies one
    // input at a time around screen 800x600, so a failing row points at the input that went wrong:
    // phase 3 gives 73, phase 1 gives 59 and phase 2 gives 48 on the same one-row screen.
    struct Case {
        int screen, phase;
        bool fullSize;
        int story;
        int step;
    };
    const Case cases[] = {
        {kScreen800x600, 3, true, 1, 73},    // (792 - 60) / 10
        {kScreen800x600, 3, true, 2, 70},    // story mode keeps more free
        {kScreen800x600, 1, true, 1, 59},    // the bidding controls at the right
        {kScreen800x600, 2, true, 1, 48},    // the declaration box
        {kScreen800x600, 3, false, 1, 79},   // two rows: no indent
        {kScreen640x480, 2, true, 1, 44},    // fixed while bidding and declaring
        {kScreen640x480, 1, false, 1, 44},
        {kScreen640x480, 3, true, 1, 57},
        {kScreen1024x768, 1, true, 1, 84},
        {kScreen1024x768, 3, true, 2, 95},
        {3, 2, true, 1, 73},                  // the fourth size as the largest
        {7, 3, true, 1, 1},                   // an unknown size
    };
    // The step is checked as a plain function without opening a table. EXPECT rather than ASSERT
    // lets the remaining rows run after a mismatch, and the message names all four inputs because
    // the rows carry no description of their own.
    for (const Case& c : cases)
        EXPECT_EQ(SkatCardStep(c.screen, c.phase, c.fullSize, c.story), c.step)
            << "screen " << c.screen << " phase " << c.phase << (c.fullSize ? " one row" : " two rows")
            << " story " << c.story;
}

// The places are taken from an opened table, so they result from the view's own layout and not
// from a direct call of the place function. The checks are relations between places instead of
// fixed coordinates, which lets pictures and margins change without touching this test.
TEST(SkatTableGeometry, EveryScreenSizeKeepsTheHandInsideAndTheTrickAboveIt) {
    for (int size : {kScreen800x600, kScreen640x480, kScreen1024x768}) {
        for (bool fullSize : {false, true}) {
            SCOPED_TRACE(testing::Message() << "screen " << size << (fullSize ? " one row" : " two rows"));
            SkatTableFixture t(size, fullSize);
            t.OpenTable();
            SkatTableView& v = *t.view;
            const SkatTablePlaces& p = v.Places();
            Rect bounds = v.GetBounds();
            // The tolerance is added to the copy, so it also applies to the trick places below. It
            // does no harm there, since those must end above the hand's top anyway.
            bounds.bottom += 2;  // the one row reaches two pixels past the content
            for (int i = 0; i < kSkatHandPlaces; ++i) {
                EXPECT_TRUE(Inside(p.hand[size_t(i)], bounds)) << "hand place " << i;
                // In two rows, indexes 0 and 5 begin a row. Index 5 lies back at the left, so
                // comparing it with index 4 would fail; with one row all ten places must run on to
                // the right.
                if (i > 0 && (fullSize || i % 5 != 0)) {
                    EXPECT_GT(p.hand[size_t(i)].left, p.hand[size_t(i - 1)].left) << "place " << i << " further right";
                }
            }
            if (!fullSize) {
                EXPECT_EQ(p.hand[5].top, p.hand[0].bottom) << "the second row under the first";
            }
            // Index 0 is in the upper row when there are two, so a trick card ending above this
            // line is clear of both rows.
            const int handTop = p.hand[0].top;
            for (int seat = 0; seat < 3; ++seat) {
                EXPECT_TRUE(Inside(p.trick[size_t(seat)], bounds)) << "trick place of seat " << seat;
                EXPECT_LT(p.trick[size_t(seat)].bottom, handTop) << "trick of seat " << seat << " above the hand";
            }
            // From left to right the trick reads seat 1, seat 0, seat 2, with the human in the
            // middle. Seat 0's card must also start lower than seat 1's, as it lies nearest to the
            // player.
            EXPECT_LT(p.trick[1].left, p.trick[0].left) << "seat 1 on the left";
            EXPECT_LT(p.trick[0].left, p.trick[2].left) << "seat 2 on the right";
            EXPECT_GT(p.trick[0].top, p.trick[1].top) << "the human's card nearest";
            EXPECT_FALSE(RectsOverlap(p.skat[0], p.skat[1])) << "the two skat cards side by side";
        }
    }
}

// SkatPlaces is called directly here, without a fixture, so that the table height and the bar's
// top can be set against each other freely. The other arguments stay the same in all rows and have
// no part in what is checked.
TEST(SkatTableGeometry, TheSkatLiesAboveTheBottomBarWhereverTheTablePictureEnds) {
    const Rect card{0, 0, 116, 96};
    const Rect small{0, 0, 70, 58};
    struct Case {
        int screen, tableHeight, barTop;
    };
    // The skat's bottom is three pixels above whichever comes first, the table's end or the bar.
    // The rows give 550 - 3 = 547 where the bar limits it, 420 - 3 = 417 where the table does, and
    // 330 - 3 = 327 where both end together.
    const Case cases[] = {
        {kScreen1024x768, 575, 550},  // the large room's picture reaches below the bar
        {kScreen800x600, 420, 440},   // the table ends above the bar
        {kScreen640x480, 330, 330},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "screen " << c.screen);
        const Rect bounds{0, 0, 1016, 740};
        const SkatTablePlaces p = SkatPlaces(c.screen, bounds, card, card, small, false, 79, c.tableHeight, c.barTop);
        for (const Rect& skat : p.skat) {
            // This follows from the exact check below it, but states the rule that matters to the
            // player by itself: whatever the picture's height, the bar must not cover the skat.
            EXPECT_LE(skat.bottom, c.barTop - 3);
            EXPECT_EQ(skat.bottom, std::min(c.tableHeight, c.barTop) - 3) << "as low on the table as it may lie";
        }
    }
}

// ---- The bidding ----

std::vector<int> BidVoices(const RecordingTableServices& s, int seat) {
    // A spoken bid is a sound event of 1000 plus the bid, so event 1018 from this seat yields 18.
    // Events from 1300 on are other voices and are left out. The result keeps the order of
    // speaking, which lets callers compare whole bidding sequences.
    std::vector<int> voices;
    for (const RecordingTableServices::Sound& sound : s.sounds)
        if (sound.seat == seat && sound.event > 1000 && sound.event < 1300)
            voices.push_back(sound.event - 1000);
    return voices;
}

// Two outputs are checked for one deal: the drawn text of the dealer and a wait of a particular
// length. Animations replace the text, while the pause additionally depends on sound and on who
// bids first.
TEST(SkatTableBidding, WithoutAnimationsTheDealerSaysSoAndWithoutSoundTheTablePausesForIt) {
    struct Case {
        int dealer;
        bool sound;
        bool animations;
        bool said;
        bool pause;
    };
    // Dealer 1 makes the human middle hand, who has the first word as a bidder, so that row says
    // the text without pausing. With dealers 0 and 2 a computer seat opens the bidding, and
    // without sound the pause gives the player time to read.
    const Case cases[] = {
        {0, false, false, true, true},  {2, false, false, true, true},
        {1, false, false, true, false},  // the human bids first and reads it meanwhile
        {2, true, false, true, false},   // the dealer's voice was heard
        {0, false, true, false, false},  // the dealing shows it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dealer " << c.dealer << " sound " << c.sound << " animations "
                                        << c.animations);
        SkatTableFixture t;
        t.preferences.data.speed = 3;  // a pause unlike the bidding's own waits
        t.preferences.data.soundOn = c.sound ? 1 : 0;
        t.preferences.data.animationsOn = c.animations ? 1 : 0;
        t.OpenTable();
        // Opening the table draws and may wait too. Both records are emptied after it so that the
        // counts below belong to the deal alone.
        t.port.ops.clear();
        t.services.waits.clear();
        // Both computer limits are 17, one below the lowest bid of 18, so neither seat bids.
        t.Deal(c.dealer, 17, 17);
        const std::vector<RecordingPort::Op> texts = t.port.Drawn(RecordingPort::Op::Kind::Text);
        EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const auto& op) { return op.text == "I deal!"; }),
                  c.said ? 1 : 0);
        // The length has to be computed the way the table computes it, because the wait is
        // recognized by its value alone. The added 30 keeps it apart from a plain wait of delay *
        // 6, as used in the card play.
        const uint32_t pause = uint32_t(t.preferences.GetDelayForCommand(1503) * 6 + 30);
        EXPECT_EQ(std::count(t.services.waits.begin(), t.services.waits.end(), pause), c.pause ? 1 : 0);
        // The count above is a non-fatal check, so an empty list can still arrive here; front() on
        // an empty vector would be undefined. The order matters because a pause after the first
        // bid would no longer let the player read who dealt.
        if (c.pause && !t.services.waits.empty()) {
            EXPECT_EQ(t.services.waits.front(), pause) << "before any seat bids";
        }
    }
}

// Redrawing is observed through the window's list of invalidated rectangles. The expectation is
// true just where sound is on and the human is the bidder with seat 2 listening.
TEST(SkatTableBidding, WithSoundTheBidderControlsDrawSeatTwosPlaceAgainWhileItBids) {
    struct Case {
        const char* what;
        int dealer, limit1, limit2;
        bool sound;
        bool invalidated;
    };
    // The dealer decides the roles: the seat after the dealer is fore hand, the next one middle
    // hand, the dealer rear hand. With dealer 0, seat 2 bids to seat 1 first. Limits 20 and 27
    // leave seat 2 as the human's listener, limits 27 and 17 leave seat 1.
    const Case cases[] = {
        {"the human bids to seat 2 first", 1, 17, 27, true, true},
        {"without sound", 1, 17, 27, false, false},
        {"seat 2 outbid seat 1 before the human bids", 0, 20, 27, true, true},
        {"seat 2 passed before the human bids", 0, 27, 17, true, false},
        {"the human listens", 2, 27, 20, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SkatTableFixture t;
        t.preferences.data.soundOn = c.sound ? 1 : 0;
        t.preferences.data.animationsOn = 0;
        t.OpenTable();
        // This refers to the port's own list rather than a copy, so it must be cleared after
        // OpenTable and then fills during the deal. A copy would stay empty and make the rows that
        // expect false pass for the wrong reason.
        std::vector<Rect>& invalidated = t.port.WindowOf(kSkatTableWindow).invalidated;
        invalidated.clear();
        t.Deal(c.dealer, c.limit1, c.limit2);
        // Only a rectangle equal to seat 2's trick place counts. A larger invalidated area that
        // merely contains the place would not satisfy the check, and how often the place was
        // invalidated does not matter.
        const Rect place = t.view->Places().trick[2];
        EXPECT_EQ(std::count(invalidated.begin(), invalidated.end(), place) > 0, c.invalidated);
    }
}

// With dealer 2 the human listens first to seat 1 and then to seat 2. Seat 1 bids 18 and 20 and
// stops at its limit of 20; seat 2 goes on with 22 and 23 and stops at 23, which leaves the human
// the game at 23.
TEST(SkatTableBidding, HoldingWithDealerTwoHearsBothSeatsToTheirLimits) {
    SkatTableFixture t;
    t.OpenTable();
    t.Deal(2, 20, 23);
    ASSERT_EQ(t.view->Phase(), kSkatPhaseBidding);
    EXPECT_TRUE(t.Usable(kSkatItemHold)) << "the human is fore hand: a listener";
    EXPECT_FALSE(t.Item(kSkatItemBid).visible);
    // One Hold answers one bid, and the bidding is over once Take Skat can be used. The bound of
    // ten turns a bidding that does not end into a failed check below instead of a test that
    // hangs; four holds are enough here.
    for (int step = 0; step < 10 && !t.Usable(kSkatItemTakeSkat); ++step)
        t.view->OnCommand(kSkatItemHold);
    EXPECT_TRUE(t.Usable(kSkatItemTakeSkat));
    EXPECT_TRUE(t.Usable(kSkatItemPlayHand));
    EXPECT_FALSE(t.Item(kSkatItemHold).visible);
    EXPECT_EQ(t.session.CurrentBid(), 23);
    EXPECT_EQ(BidVoices(t.services, 1), (std::vector<int>{18, 20}));
    EXPECT_EQ(BidVoices(t.services, 2), (std::vector<int>{22, 23}));
    EXPECT_TRUE(t.view->Passed(1) && t.view->Passed(2) && !t.view->Passed(0));

    // Taking up the skat settles both facts checked after it: the human is the declarer, and the
    // game can no longer be a hand game. Play Hand, the other button offered at this moment, leads
    // to the opposite result in the next test.
    t.view->OnCommand(kSkatItemTakeSkat);
    EXPECT_EQ(t.view->Phase(), kSkatPhaseDeclaration);
    EXPECT_EQ(t.session.Declarer(), 0);
    EXPECT_FALSE(t.session.IsHandGame());
}

// With dealer 1 the human bids to seat 2 first. Seat 2 holds 18 and 20 and drops out at 22; seat
// 1, with a limit of 18, cannot go above 22 and passes as well. One press of Bid advances one
// place on the ladder.
TEST(SkatTableBidding, DealerOneTheHumanBidsUpTheLadderUntilBothPass) {
    SkatTableFixture t;
    t.OpenTable();
    t.Deal(1, 18, 20);
    EXPECT_TRUE(t.Usable(kSkatItemBid)) << "the human is middle hand: a bidder";
    EXPECT_TRUE(t.Item(kSkatItemBidCombo).visible);
    EXPECT_FALSE(t.Item(kSkatItemHold).visible);
    for (int step = 0; step < 10 && !t.Usable(kSkatItemTakeSkat); ++step)
        t.view->OnCommand(kSkatItemBid);
    EXPECT_EQ(t.session.CurrentBid(), 22) << "seat 2 holds to 20, seat 1 cannot go on";
    // The computer seats' limits are set by the deal, while the human's entry is filled from what
    // he said. It ends at his highest bid, not at the value his cards might be worth.
    EXPECT_EQ(t.session.Record().bidLimits[0], 22) << "the human's word is its last bid";
    // Playing from the hand leads to the same declaration phase as taking the skat, but marks a
    // hand game and shows the other declare button. The two buttons exclude each other, so both
    // are checked.
    t.view->OnCommand(kSkatItemPlayHand);
    EXPECT_EQ(t.view->Phase(), kSkatPhaseDeclaration);
    EXPECT_TRUE(t.session.IsHandGame());
    EXPECT_TRUE(t.Item(kSkatItemDeclareHand).visible);
    EXPECT_FALSE(t.Item(kSkatItemDeclare).visible);
}

// Every bid of the human is answered at the listener's place, "I have it!"
// while it holds and "I pass!" when it drops out; a repaint shows the same.
TEST(SkatTableBidding, TheSeatThatHearsTheHumansBidsAnswersEachAtItsPlace) {
    // The second computer seat has a limit of 17 in both rows and drops out without a word. The
    // one with 24 is therefore the listener for all the human's bids, up to the 27 at which it
    // passes.
    struct Case {
        const char* what;
        int dealer, limit1, limit2;
        int listener;
    };
    const Case cases[] = {
        {"middle hand bids to fore hand first", 1, 17, 24, 2},
        {"rear hand bids to the seat left", 0, 24, 17, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SkatTableFixture t;
        t.OpenTable();
        t.Deal(c.dealer, c.limit1, c.limit2);
        // The words on the height of the listener's plate, on its side of the table.
        const Rect plate = LayoutElement(c.listener == 2 ? 35 : 33, kScreen800x600);
        // A text counts as the listener's when its top lies within the height of that plate and
        // its left edge in the matching half of the screen, split at 400 on the 800 pixel wide
        // table. It reads the recorded drawings afresh at each call, hence the capture by
        // reference.
        auto wordsAtTheListener = [&] {
            std::vector<std::string> words;
            for (const RecordingPort::Op& op : t.port.Drawn(RecordingPort::Op::Kind::Text))
                if (op.rect.top >= plate.top && op.rect.top < plate.bottom && (op.rect.left > 400) == (c.listener == 2))
                    words.push_back(op.text);
            return words;
        };
        // These are the ladder's first six values in order. Each press must raise the bid by
        // exactly one of them, and the fatal check on the current bid stops the test as soon as
        // the sequence is off, since later answers would then mean nothing.
        for (int bid : {18, 20, 22, 23, 24, 27}) {
            SCOPED_TRACE(bid);
            ASSERT_TRUE(t.Usable(kSkatItemBid));
            t.port.ops.clear();
            t.view->OnCommand(kSkatItemBid);
            ASSERT_EQ(t.session.CurrentBid(), bid);
            // The seats' labels are drawn again once the first exchange ends.
            const std::string answer = bid <= 24 ? "I have it!" : "I pass!";
            // The place may be drawn more than once while a bid is answered, so the number of
            // texts is left open. What must hold is that there is at least one and that all of
            // them are the expected answer, with no leftover of an earlier word.
            std::vector<std::string> words = wordsAtTheListener();
            EXPECT_FALSE(words.empty());
            EXPECT_EQ(std::count(words.begin(), words.end(), answer), std::ptrdiff_t(words.size()));
            // A repaint starts from the table's stored state instead of the running exchange. Here
            // exactly one text is required, which shows that the answer is remembered and not
            // merely drawn at the moment it is given.
            t.port.ops.clear();
            t.view->Paint(Rect{});
            EXPECT_EQ(wordsAtTheListener(), std::vector<std::string>{answer}) << "repainted";
        }
        EXPECT_TRUE(t.Usable(kSkatItemTakeSkat));
    }
}

// With dealer 0, seats 2 and 1 settle the first exchange during the deal itself, so their voices
// are already recorded when it returns. Seat 2 stops at 20, and the human enters as the second
// bidder against seat 1, who still stands at 20.
TEST(SkatTableBidding, DealerZeroTheComputerSeatsBidFirstAndTheHumanOutbidsTheOneLeft) {
    SkatTableFixture t;
    t.OpenTable();
    t.Deal(0, 27, 20);
    EXPECT_EQ(BidVoices(t.services, 2), (std::vector<int>{18, 20})) << "seat 2 bids to seat 1 up to its limit";
    EXPECT_TRUE(t.view->Passed(2));
    EXPECT_EQ(t.session.CurrentBid(), 20);
    EXPECT_TRUE(t.Usable(kSkatItemBidCombo)) << "then the human bids to seat 1";
    // The combo lets the human jump over ladder places. From 20 straight to 30 is enough to pass
    // seat 1's limit of 27, so a single bid ends the bidding and opens the choice between skat and
    // hand.
    t.ChooseBid(30);
    EXPECT_TRUE(t.view->Passed(1)) << "27 does not carry 30";
    EXPECT_EQ(t.session.CurrentBid(), 30);
    EXPECT_TRUE(t.Usable(kSkatItemTakeSkat));
}

TEST(SkatTableBidding, AHumanWhoPassesLeavesTheGameToTheSeatLeft) {
    SkatTableFixture t;
    t.OpenTable();
    t.Deal(0, 27, 20);
    // The human was the last one left who could outbid seat 1. When he passes, seat 1 wins at the
    // bid it held, 20, and since it is a computer seat it also chooses and declares its game
    // before the command returns; the phase is therefore already the card play.
    t.view->OnCommand(kSkatItemPass);
    EXPECT_EQ(t.view->Phase(), kSkatPhasePlay);
    EXPECT_EQ(t.session.Declarer(), 1);
    EXPECT_EQ(t.session.CurrentBid(), 20);
}

TEST(SkatTableBidding, AWordSaidWhileTheOtherSeatsBidIsRefusedWithANote) {
    // Both words are tried because they would do different damage if accepted: a pass would take
    // the human out of the deal, a bid would raise the value between the two other seats.
    for (int item : {kSkatItemPass, kSkatItemBid}) {
        SCOPED_TRACE(testing::Message() << "item " << item);
        SkatTableFixture t;
        t.OpenTable();
        bool pressed = false;
        // The hook must be set before the deal, since the exchange between seats 2 and 1 runs,
        // with its waits, inside Deal. The flag limits it to the first wait: without it the word
        // would be repeated at later waits, and one answered by a wait of its own would call the
        // hook again.
        t.services.duringWait = [&] {
            if (pressed)
                return;
            pressed = true;
            // The depth tells the table that it is being called from inside a wait. It is a
            // program-wide counter, so it has to be lowered again right after the command; left
            // raised, later commands would be taken as coming from inside a wait too.
            ++gWaitDepth;  // the player's click reaches the table inside the bidding's wait
            t.view->OnCommand(item);
            --gWaitDepth;
        };
        t.alerts.sink.alerts.clear();
        t.Deal(0, 27, 20);
        ASSERT_TRUE(pressed);
        // One note shows that the click was noticed and refused. The three checks after it compare
        // the end of the deal with the undisturbed course: seat 2 goes to 20 and passes, and the
        // human is then asked.
        EXPECT_EQ(t.alerts.sink.alerts.size(), 1u) << "asked to wait";
        EXPECT_EQ(t.view->Phase(), kSkatPhaseBidding);
        EXPECT_EQ(t.session.CurrentBid(), 20) << "seat 2 bid to seat 1 as without the click";
        EXPECT_TRUE(t.Usable(kSkatItemBidCombo)) << "the human still bids to seat 1";
    }
}

// A limit of 17 lies under the first bid of 18, so both seats pass without a bidding voice. The
// human, fore hand with dealer 2, is then left alone without any bid: he may take the skat or hand
// play, or pass and have nobody play.
TEST(SkatTableBidding, ABidderAtItsLimitPassesWithoutBidding) {
    SkatTableFixture t;
    t.OpenTable();
    t.Deal(2, 17, 17);
    EXPECT_TRUE(BidVoices(t.services, 1).empty());
    EXPECT_TRUE(BidVoices(t.services, 2).empty());
    EXPECT_TRUE(t.view->Passed(1) && t.view->Passed(2));
    EXPECT_TRUE(t.Usable(kSkatItemPass)) << "the human may still pass the deal";
    EXPECT_TRUE(t.Usable(kSkatItemTakeSkat));
}

// A deal nobody bids is dealt again, or, when it reaches the series' limit,
// shows its result, booked once, and New Deal ends the series.
TEST(SkatTableBidding, AllPassingDealsAgainOrAtTheSeriesLimitEndsTheSeries) {
    for (const bool limit : {false, true}) {
        SCOPED_TRACE(limit ? "at the series' limit" : "within the series");
        SkatTableFixture t;
        t.OpenTable();
        // Without this a deal that nobody bids could be played as a Ramsch, and neither of the two
        // outcomes checked here would be reached.
        t.preferences.data.skatPlayRamsch = 0;
        t.preferences.data.skat.bockRules = 0x7FFF;  // every rule that could start a bock round
        // The services answer whether the series has reached its limit. It is set before the deal
        // so that it already holds when the last pass is judged.
        t.services.seriesEnded = limit;
        t.Deal(2, 17, 17);
        // The counter is read after the first deal, so that a second deal shows as exactly one
        // more whatever number the fixture starts with.
        const int dealt = t.session.Record().gamesDealt;
        t.alerts.sink.alerts.clear();
        t.view->OnCommand(kSkatItemPass);
        ASSERT_EQ(t.alerts.sink.alerts.size(), 1u) << "the player is told first";
        EXPECT_EQ(t.alerts.sink.alerts[0].index, 55);
        // The booking is the same in both rows: one entry that carries the code for a passed deal.
        // Only what follows differs, a new deal in one case and the result on display in the
        // other.
        ASSERT_EQ(SkatScoreCount(t.session.ScoreRecord()), 1);
        EXPECT_EQ(ReadSkatScoreEntry(t.session.ScoreRecord(), 0).gameCode, kCodeAllPassed);
        if (!limit) {
            EXPECT_EQ(t.view->Phase(), kSkatPhaseBidding) << "a new deal, not a game nobody bid";
            EXPECT_EQ(t.session.Record().gamesDealt, dealt + 1);
            continue;
        }
        ASSERT_EQ(t.view->Phase(), kSkatPhaseGameOver);
        // All the rules that could start bock rounds are switched on, so scoring the passed deal
        // as a game could leave bock games behind. Zero shows that it went through no second
        // scoring.
        EXPECT_EQ(t.session.Record().bockGames, 0) << "nothing scored again";
        EXPECT_TRUE(t.Usable(kSkatItemStart));
        // At the series' limit, New Deal closes the series instead of dealing. The ranking appears
        // once, and the score list still holds the one entry made by the last pass.
        t.view->OnCommand(kSkatItemStart);
        EXPECT_EQ(t.view->Phase(), kSkatPhaseSeriesOver);
        EXPECT_EQ(t.services.gameEnds.size(), 1u) << "the ranking";
        EXPECT_EQ(SkatScoreCount(t.session.ScoreRecord()), 1);
    }
}

// Seat 1 holds up to 30 and seat 2 could go to 120, yet seat 2 need not show how far it would go.
// The bidding stops where the listener gives up: 18, 20, 22, 23, 24, 27, 30 and then 33, eight
// bids and within the limit of ten.
TEST(SkatTableBidding, TheDuelEndsWithinTenStepsAndOneLadderPlacePastTheListener) {
    SkatTableFixture t;
    t.OpenTable();
    t.Deal(0, 30, 120);  // seat 2 bids far beyond seat 1's 30
    const std::vector<int> bids = BidVoices(t.services, 2);
    EXPECT_LE(bids.size(), 10u);
    // back() on an empty vector is undefined, so this check has to be fatal. The size check before
    // it would also pass with no bids at all.
    ASSERT_FALSE(bids.empty());
    EXPECT_EQ(bids.back(), gSkatBidLadder.NextAbove(30)) << "one place past the listener's limit";
    EXPECT_TRUE(t.view->Passed(1));
    EXPECT_FALSE(t.view->Passed(2));
}

TEST(SkatTableBidding, TheLastLadderEntryBeepsAndAValueBelowTheBidOnlyResetsTheCombo) {
    SkatTableFixture t;
    t.OpenTable();
    t.Deal(0, 27, 20);
    ASSERT_EQ(t.session.CurrentBid(), 20);
    // A value under the current bid is ignored: the bid stays at 20, seat 1 is not made to answer,
    // and the combo is set back to show the bid that still stands.
    t.ChooseBid(18);
    EXPECT_EQ(t.session.CurrentBid(), 20) << "no bid below the current one";
    EXPECT_EQ(t.port.ComboSelection(kSkatTableWindow, kSkatItemBidCombo), 3) << "the combo back on 20, after *** and 18";
    EXPECT_FALSE(t.view->Passed(1));

    // Index i of the ladder corresponds to combo entry i + 1, so the last value is chosen with
    // last + 1. The selection is written straight into the recorded item and then confirmed with
    // the Bid button, as a click in the list followed by the button would do.
    const int last = gSkatBidLadder.count - 1;
    t.Item(kSkatItemBidCombo).selection = last + 1;  // the port counts from 1
    // Beeps are counted over the whole life of the fixture. Comparing with the count just before
    // the command isolates this one from any the table gave earlier.
    const int beeps = t.alerts.sink.beeps;
    t.view->OnCommand(kSkatItemBid);
    EXPECT_EQ(t.alerts.sink.beeps, beeps + 1);
    EXPECT_EQ(t.session.CurrentBid(), gSkatBidLadder.values[last]);
}

// ---- What the organizer tells the table ----

TEST(SkatTableBidding, AnOrganizersBidOffTheLadderOrForAnUnknownSeatChangesNothing) {
    struct Case {
        int seat, value;
        const char* why;
    };
    // The rows cover the three ways in which a message can be wrong: a seat outside 0 to 2, a
    // value that is not on the ladder, and a ladder value that does not exceed the current 20. An
    // equal value is refused as well as a lower one.
    const Case refused[] = {{3, 22, "no seat 3"},        {-1, 22, "no seat -1"},
                            {1, 19, "19 is no bid"},     {1, 20, "not above the current 20"},
                            {2, 18, "below the current 20"}, {1, 9999, "beyond the ladder"}};
    SkatTableFixture t;
    t.OpenTable();
    t.Deal(0, 27, 20);
    ASSERT_EQ(t.session.CurrentBid(), 20);
    for (const Case& c : refused) {
        // A refused bid must leave no trace that the player could notice: the return value is
        // false, the bid stays, no voice is played and nobody's pass mark changes. The marks are
        // compared with the state after the deal, in which seat 2 alone has passed.
        const size_t sounds = t.services.sounds.size();
        EXPECT_FALSE(t.view->OnBidEntered(c.seat, c.value)) << c.why;
        EXPECT_EQ(t.session.CurrentBid(), 20) << c.why;
        EXPECT_EQ(t.services.sounds.size(), sounds) << c.why;
        for (int seat = 0; seat < 3; ++seat)
            EXPECT_EQ(t.view->Passed(seat), seat == 2) << c.why;
    }
    // This counter-example comes last and on the same table. It shows that the refusals were due
    // to the arguments and not to a phase in which no bid would be taken, and that the refused
    // messages did not block a good one.
    EXPECT_TRUE(t.view->OnBidEntered(1, 22)) << "a bid on the ladder above the current one";
    EXPECT_EQ(t.session.CurrentBid(), 22);
}

// ---- Menus ----

TEST(SkatTableMenus, EachPhaseEnablesItsCommands) {
    // The six numbers are the enabled states of the commands in the order of the field names, 1
    // for enabled and 0 for greyed. Claiming has no column because it is off in all of these
    // phases.
    struct Case {
        int phase;
        int newDeal, suggestion, giveUp, sorted, manualDeal, score;
    };
    const Case cases[] = {
        {kSkatPhaseWaiting, 1, 0, 0, 0, 0, 0},
        {kSkatPhaseBidding, 0, 1, 0, 1, 1, 1},
        {kSkatPhaseDeclaration, 0, 1, 1, 1, 0, 1},
        {kSkatPhaseGameOver, 1, 0, 0, 0, 0, 1},
        {kSkatPhaseCemetery, 0, 0, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "phase " << c.phase);
        SkatTableFixture t;
        t.OpenTable();
        // Bidding and declaration are reached by playing there, so that the session behind them is
        // real. For game over and the cemetery the phase is set directly after a deal; the menus
        // are then judged for a table that holds cards but was not played out.
        if (c.phase != kSkatPhaseWaiting)
            t.Deal(0, 27, 20);
        if (c.phase == kSkatPhaseDeclaration) {
            t.ChooseBid(30);
            t.view->OnCommand(kSkatItemTakeSkat);
        } else if (c.phase != kSkatPhaseWaiting && c.phase != kSkatPhaseBidding) {
            t.view->SetPhase(c.phase, false);
        }
        ASSERT_EQ(t.view->Phase(), c.phase);
        // A fresh set of states is filled by the view on each pass, so no entry can carry over
        // from the phase before.
        MenuStates menus;
        t.view->UpdateMenus(menus);
        EXPECT_EQ(menus.Enabled(kSkatMenuNewDeal), c.newDeal);
        EXPECT_EQ(menus.Enabled(kSkatMenuSuggestion), c.suggestion);
        EXPECT_EQ(menus.Enabled(kSkatMenuGiveUp), c.giveUp);
        EXPECT_EQ(menus.Enabled(kSkatMenuSorted), c.sorted);
        EXPECT_EQ(menus.Enabled(kSkatMenuManualDeal), c.manualDeal);
        EXPECT_EQ(menus.Enabled(kSkatMenuScore), c.score);
        EXPECT_EQ(menus.Enabled(kSkatMenuClaim), 0) << "no claim outside card play";
        // Among the rows only the bidding allows a manual deal. The same table is asked again with
        // the wait depth raised, since a deal arranged by hand while a computer seat is waiting to
        // bid would change the cards under it. The depth is lowered before the check, so that a
        // failure cannot leave it raised.
        if (c.manualDeal != 0) {
            // Not while the computer seats' waits run.
            ++gWaitDepth;
            MenuStates waiting;
            t.view->UpdateMenus(waiting);
            --gWaitDepth;
            EXPECT_EQ(waiting.Enabled(kSkatMenuManualDeal), 0);
        }
    }
}

}  // namespace

namespace {

// ---- The declaration ----

TEST(SkatTableDeclaration, TheBidRulesOutNullGames) {
    // Null games have fixed values, so a bid above such a value rules the game out. The rows stand
    // on both sides of these limits: 23 for Null, 46 for Null Ouvert, 35 for Null from the hand
    // and 59 for Null Ouvert from the hand.
    struct Case {
        bool hand;
        int bid;
        std::vector<int> nullGames;
    };
    const Case cases[] = {
        {false, 18, {kCodeNull, kCodeNullOuvert}},
        {false, 23, {kCodeNull, kCodeNullOuvert}},
        {false, 24, {kCodeNullOuvert}},
        {false, 40, {kCodeNullOuvert}},  // no Null, no Null Hand
        {false, 46, {kCodeNullOuvert}},
        {false, 48, {}},
        {true, 35, {kCodeNullHand, kCodeNullOuvertHand}},
        {true, 36, {kCodeNullOuvertHand}},
        {true, 59, {kCodeNullOuvertHand}},
        {true, 60, {}},
    };
    for (const Case& c : cases) {
        // The choices are split by the null bits. The null games must match in order as well as in
        // number, and whatever remains is checked by count alone: five entries, however high the
        // bid.
        std::vector<int> nullGames;
        const std::vector<int> choices = SkatGameChoices(c.hand, c.bid);
        for (int code : choices)
            if ((code & kCodeNullBits) != 0)
                nullGames.push_back(code);
        EXPECT_EQ(nullGames, c.nullGames) << (c.hand ? "hand, bid " : "skat taken, bid ") << c.bid;
        EXPECT_EQ(choices.size() - nullGames.size(), 5u) << "the four suits and the grand always";
    }
}

// The name table has entries of a fixed size with a separate length, so the text is rebuilt from
// both instead of being read as a terminated string. Of the 200 characters 32 are kept.
TEST(SkatTableDeclaration, AGameNameIsCutToWhatAnEntryHolds) {
    const std::string longName(200, 'x');
    SetSkatGameName(3, longName);
    EXPECT_EQ(gSkatGameNames[3].length, kSkatGameNameLength);
    EXPECT_EQ(std::string(gSkatGameNames[3].text, gSkatGameNames[3].length), longName.substr(0, 32));
    // The copy is taken after the long name was stored. The comparison below therefore tells about
    // the two calls with indexes outside the table: the first index past the end and -1 must both
    // leave this entry as it is.
    const SkatGameName after = gSkatGameNames[4];
    SetSkatGameName(kSkatGameNameCount, "outside");
    SetSkatGameName(-1, "outside");
    EXPECT_EQ(std::memcmp(&gSkatGameNames[4], &after, sizeof after), 0);
}

// The human wins the bidding at 30 and takes up the skat.
void TakeUpTheSkat(SkatTableFixture& t) { t.WinTheBidding(false); }

// When the text is not in the list, find returns the end and the result is one more than the
// number of entries. A caller can use that value to show that a game is not offered; used as a
// selection it would point past the list.
int ComboEntryOf(SkatTableFixture& t, const char* text) {
    const std::vector<std::string>& entries = t.Item(kSkatItemGameCombo).entries;
    return int(std::find(entries.begin(), entries.end(), text) - entries.begin()) + 1;  // the port counts from 1
}

// The result of reading the controls has three forms: a game code, -1 while no game is chosen, and
// -2 with a beep for a selection the list does not have. The combo gives the game and the boxes
// add their bits to it.
TEST(SkatTableDeclaration, TheBoxesAndTheComboMakeTheGameCode) {
    SkatTableFixture t;
    TakeUpTheSkat(t);
    EXPECT_EQ(t.view->ReadDeclarationControls(), -1) << "*** chosen";
    t.Item(kSkatItemGameCombo).selection = ComboEntryOf(t, "Spades");
    EXPECT_EQ(t.view->ReadDeclarationControls(), 4);
    t.Item(kSkatItemSchneider).checked = true;
    EXPECT_EQ(t.view->ReadDeclarationControls(), 4 | kCodeSchneider);
    // The Schneider box is still ticked from the step before. For a null game the box is dropped
    // from the code instead of leading to a refusal, so the player need not clear it when he
    // changes his mind.
    t.Item(kSkatItemGameCombo).selection = ComboEntryOf(t, "Null Ouvert");
    EXPECT_EQ(t.view->ReadDeclarationControls(), kCodeNullOuvert) << "a null game takes no announcement";
    // The bid was won at 30, above the 23 that Null is worth. ComboEntryOf reports the missing
    // text as one past the last entry, which is what this compares with.
    EXPECT_EQ(ComboEntryOf(t, "Null"), int(t.Item(kSkatItemGameCombo).entries.size()) + 1) << "30 rules out Null";
    // Entry 40 lies beyond the list. The code distinguishes this from "nothing chosen" and beeps,
    // where the *** entry is read silently.
    t.Item(kSkatItemGameCombo).selection = 40;
    const int beeps = t.alerts.sink.beeps;
    EXPECT_EQ(t.view->ReadDeclarationControls(), -2);
    EXPECT_EQ(t.alerts.sink.beeps, beeps + 1);
}

TEST(SkatTableDeclaration, AThirdCardLaidAwayClearsTheFirstTwoAndTheDeclarationNeedsGameAndCards) {
    SkatTableFixture t;
    TakeUpTheSkat(t);
    // The three cards are remembered by value, not by place, so the marks can be followed through
    // all the steps even if the hand were shown in another order.
    const int a = t.view->HandCard(1), b = t.view->HandCard(2), c = t.view->HandCard(3);
    t.view->ChooseDiscard(a);
    t.view->ChooseDiscard(b);
    EXPECT_TRUE(t.view->IsDiscard(a) && t.view->IsDiscard(b));
    // Choosing a card that is already laid away is no third choice. If it counted as one, a
    // repeated click on the same card would throw away the other mark as well.
    t.view->ChooseDiscard(b);
    EXPECT_TRUE(t.view->IsDiscard(a) && t.view->IsDiscard(b)) << "a card chosen again changes nothing";
    t.view->ChooseDiscard(c);
    EXPECT_TRUE(t.view->IsDiscard(c));
    EXPECT_FALSE(t.view->IsDiscard(a) || t.view->IsDiscard(b)) << "the third choice starts again";

    t.alerts.sink.alerts.clear();
    // At this moment both the game and a second card are missing. The single note is about the
    // game, which shows the order of the tests: the game first, the cards once a game is chosen.
    // Neither refusal leaves the declaration.
    t.view->OnCommand(kSkatItemDeclare);
    ASSERT_EQ(t.alerts.sink.alerts.size(), 1u);
    EXPECT_EQ(t.alerts.sink.alerts[0].index, 10) << "no game chosen";
    t.Item(kSkatItemGameCombo).selection = ComboEntryOf(t, "Grand");
    t.view->OnCommand(kSkatItemDeclare);
    ASSERT_EQ(t.alerts.sink.alerts.size(), 2u);
    EXPECT_EQ(t.alerts.sink.alerts[1].index, 29) << "one card laid away is not enough";
    EXPECT_EQ(t.view->Phase(), kSkatPhaseDeclaration);
}

TEST(SkatTableDeclaration, TheCardsLaidAwayBearTheWordSkatAndACrossUnderTheNextCard) {
    SkatTableFixture t;
    TakeUpTheSkat(t);
    int skat1 = 0, skat2 = 0;
    t.session.GetSkatCards(skat1, skat2);
    // One mark is put on a hand card with a neighbour drawn after it, the other on the second skat
    // card, which has no card over it. Together they cover both drawing situations.
    t.view->ChooseDiscard(t.view->HandCard(3));
    t.view->ChooseDiscard(skat2);
    // The record is emptied so that the positions searched below come from a single repaint. They
    // are compared with each other, which would be meaningless across several repaints.
    t.port.Forget();
    t.view->Paint(Rect{});
    using Kind = RecordingPort::Op::Kind;
    const std::vector<RecordingPort::Op>& ops = t.port.ops;
    // This gives the position of the first matching operation in drawing order, or -1 when there
    // is none. Since later drawings cover earlier ones, comparing two positions tells which one
    // lies on top.
    auto indexOf = [&ops](Kind kind, auto match) {
        const auto it = std::find_if(ops.begin(), ops.end(), [&](const RecordingPort::Op& op) {
            return op.kind == kind && match(op);
        });
        return it == ops.end() ? -1 : int(it - ops.begin());
    };
    struct Case {
        const char* what;
        Rect place;
        int nextPlace;  // the hand place drawn next, over this one; 0 for none
    };
    const Case marked[] = {{"hand place 3", t.view->Places().hand[2], 4}, {"second skat card", t.view->Places().skat[1], 0}};
    for (const Case& c : marked) {
        SCOPED_TRACE(c.what);
        const Rect& r = c.place;
        // The word is centred as if 30 pixels wide and stands 25 below the card's top. On a card
        // 70 wide its left edge would be (70 - 30) / 2 = 20 pixels in.
        const int word = indexOf(Kind::Text, [&](const RecordingPort::Op& op) {
            return op.text == "Skat" && op.rect.left == r.left + (r.right - r.left - 30) / 2 && op.rect.top == r.top + 25;
        });
        ASSERT_GE(word, 0) << "the word over the card";
        const int down = indexOf(Kind::Line, [&](const RecordingPort::Op& op) {
            return op.penSize == 2 && op.rect == Rect{r.left, r.top, r.right - 2, r.bottom - 2};
        });
        // For a line the recorded rectangle holds its two end points, not a box with ordered
        // sides. The second stroke runs from the top right to the bottom left, so its left value
        // is the larger one and the comparison must keep that order.
        const int up = indexOf(Kind::Line, [&](const RecordingPort::Op& op) {
            return op.penSize == 2 && op.rect == Rect{r.right - 2, r.top, r.left, r.bottom};
        });
        EXPECT_GE(down, 0) << "the cross's first stroke";
        EXPECT_GE(up, 0) << "the cross's second stroke";
        if (c.nextPlace != 0) {
            const Rect next = t.view->Places().hand[size_t(c.nextPlace - 1)];
            const int card = indexOf(Kind::Picture, [&](const RecordingPort::Op& op) { return op.rect == next; });
            // The whole mark must come before the neighbouring card, so the last of its three
            // parts is compared. If the neighbour were missing its position would be -1, and the
            // check would fail as it should.
            EXPECT_LT(std::max({word, down, up}), card) << "the next card is drawn over the mark";
        }
    }
    // The searches above find a first match and would not notice a third marked card. Counting the
    // word over the whole repaint closes that gap.
    EXPECT_EQ(std::count_if(ops.begin(), ops.end(), [](const RecordingPort::Op& op) { return op.text == "Skat"; }), 2)
        << "only the two cards laid away are marked";
    EXPECT_TRUE(std::none_of(ops.begin(), ops.end(), [](const RecordingPort::Op& op) {
        return op.kind == Kind::Frame && op.penSize == 3;
    })) << "no frame instead of the mark";
}

// ---- The organizer ----

// An organizer that plays the table's other seats from another program: the
// table is this program's link client, and what it tells the organizer is
// written down as the link would send it.
class LinkedOrganizer {
public:
    // The program's server and link flag are saved in the initializer list, before the body
    // replaces them. The server takes ownership of the link; the plain pointer is kept beside it
    // to read what was told and stays good while the server holds the link.
    LinkedOrganizer() : oldServer_(gGameServer), oldClient_(gLinkClient) {
        auto link = std::make_unique<Link>();
        link_ = link.get();
        server_.SetLink(std::move(link));
        gGameServer = &server_;
        gLinkClient = 1;
    }
    // The globals are put back in the destructor's body, which runs before the members go. The
    // program therefore does not point at server_ while it is being destroyed. Objects of this
    // class should be destroyed in the reverse order of their creation, as local variables are.
    ~LinkedOrganizer() {
        gGameServer = oldServer_;
        gLinkClient = oldClient_;
    }
    // A copy would restore the globals a second time, and its plain link pointer would refer to
    // the link of another object's server.
    LinkedOrganizer(const LinkedOrganizer&) = delete;
    LinkedOrganizer& operator=(const LinkedOrganizer&) = delete;
    // "request 5 0", "end 1": what reached the link, the participant left out.
    const std::vector<std::string>& Told() const { return link_->told; }
    int Participant() const { return server_.OwnParticipant(); }

private:
    // The link stands in for the connection: it turns each message into a short text and sends
    // nothing. The participant number is left unnamed and unused, so the expectations do not
    // depend on which one the server was given.
    class Link final : public RemoteLink {
    public:
        int32_t SendEndHand(int32_t, int32_t flag) override { return Tell("end " + std::to_string(flag)); }
        int32_t SendRequest(int32_t, int32_t request, int32_t data) override {
            return Tell("request " + std::to_string(request) + " " + std::to_string(data));
        }
        std::vector<std::string> told;

    private:
        // The text is moved into the list, and zero goes back to the server as the result of every
        // send. The order of the list is the order in which the table spoke, so callers can
        // compare it as a whole.
        int32_t Tell(std::string what) {
            told.push_back(std::move(what));
            return 0;
        }
    };
    TournamentServer server_;
    Link* link_ = nullptr;
    GameServer* oldServer_;
    uint8_t oldClient_;
};

// ---- Card play ----

// The hand place of a card the human may play now; 0 for none.
int PlayablePlace(SkatTableFixture& t) { return t.PlayablePlace(); }

// A point is built as vertical, then horizontal. It lies three pixels inside the left edge because
// the next card of the hand is drawn over this one from the right; a point in the middle could
// belong to the neighbour.
Point PointIn(const Rect& r) { return Point{(r.top + r.bottom) / 2, r.left + 3}; }

// The whole path goes through hit tests and clicks, so it also proves that the places drawn and
// the places clicked agree. Each card takes two clicks here: one to select it and one to lay it
// away or play it.
TEST(SkatTablePlay, AGrandIsDeclaredAndPlayedToItsEndByClicks) {
    SkatTableFixture t;
    t.preferences.data.singleClickPlay = 0;  // the first click selects, the second acts
    TakeUpTheSkat(t);
    for (int place : {kHitSkatFirst, kHitSkatSecond}) {
        // The hit codes of the two skat cards follow one another, so subtracting the first code
        // gives the index into the pair of skat places. The hit test is checked before the click,
        // which keeps a wrong place from being mistaken for a wrong reaction.
        const Point p = PointIn(t.view->Places().skat[size_t(place - kHitSkatFirst)]);
        ASSERT_EQ(t.view->HitTest(p.v, p.h), place);
        t.view->OnClick(p.v, p.h, true);  // selects
        t.view->OnClick(p.v, p.h, true);  // lays away
    }
    int first = 0, second = 0;
    // The two cards laid away are the skat itself, so the human plays the hand he was dealt. The
    // marks are looked up by card value.
    t.session.GetSkatCards(first, second);
    EXPECT_TRUE(t.view->IsDiscard(first) && t.view->IsDiscard(second));
    t.Item(kSkatItemGameCombo).selection = ComboEntryOf(t, "Grand");
    t.view->OnCommand(kSkatItemDeclare);
    ASSERT_EQ(t.view->Phase(), kSkatPhasePlay);
    EXPECT_EQ(t.session.GetGameCode(), kCodeGrand);

    int tricks = 0;
    // A round is either a put-away or one human card, so ten tricks need about twenty rounds. The
    // limit of one hundred ends a game that does not move on; the phase check after the loop then
    // reports it.
    for (int step = 0; step < 100 && t.view->Phase() == kSkatPhasePlay; ++step) {
        if (t.view->TrickAwaitsPutAway()) {
            t.view->OnCommand(kSkatItemPutAway);
            ++tricks;
            continue;
        }
        ASSERT_TRUE(t.view->HumansTurn());
        const int place = PlayablePlace(t);
        ASSERT_NE(place, 0);
        const Point p = PointIn(t.view->Places().hand[size_t(place - 1)]);
        ASSERT_EQ(t.view->HitTest(p.v, p.h), place);
        t.view->OnClick(p.v, p.h, true);
        t.view->OnClick(p.v, p.h, true);
        // The computer seats play inside the handling of the click: those still to come add their
        // cards before the second click returns. The trick is thus complete whatever position the
        // human played in.
        EXPECT_TRUE(t.view->TrickAwaitsPutAway()) << "the card played, the trick complete";
    }
    EXPECT_EQ(t.view->Phase(), kSkatPhaseGameOver);
    EXPECT_EQ(tricks, 10);
    EXPECT_NE(t.session.LastGameValue(), 0) << "the game was scored";
}

// The rule is the Skat table's option, or in a room of the pub the table
// condition its entry's box "Misplay-->Lost" sets; the box beside it, "wrong
// time to announce", has nothing to do with a card that does not follow.
TEST(SkatTablePlay, ACardThatDoesNotFollowIsRefusedOrLosesUnderTheMisplayRule) {
    // The expected result is given by the last field and does not simply follow from the box: the
    // same box 138 loses in story mode and has no effect outside it, where the table's own option
    // decides.
    struct Case {
        const char* name;
        bool option;
        bool story;
        int box;  // the entry's bonus box that is checked; 0 none
        bool loses;
    };
    const Case cases[] = {
        {"refused", false, false, 0, false},
        {"the table's option", true, false, 0, true},
        {"the room's Misplay-->Lost", false, true, 138, true},
        {"the room's wrong time to announce", false, true, 140, false},
        {"a room's box outside the pub", false, false, 138, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool misplayLoses = c.loses;
        SkatTableFixture t;
        // The flag for the pub is set for the lifetime of this object and therefore for the whole
        // row, deal and declaration included.
        ScopedProgramFlags flags(c.story, false);
        t.preferences.data.capitalUnits = 100000;  // a game lost in the pub is paid
        // The Skat table's own rule: the Doppelkopf rules say the opposite.
        t.preferences.data.skatMisplayLoses = c.option ? 1 : 0;
        // The Doppelkopf setting is set to the opposite of what the row expects. If the Skat table
        // read that setting by mistake, every row would come out wrong instead of passing by
        // coincidence.
        gDokoSettings->misplayLoses = misplayLoses ? 0 : 1;
        t.preferences.data.tableStateWord = int16_t(TableConditionOfBox(c.box));
        TakeUpTheSkat(t);
        t.view->ChooseDiscard(t.view->HandCard(1));
        t.view->ChooseDiscard(t.view->HandCard(2));
        t.Item(kSkatItemGameCombo).selection = ComboEntryOf(t, "Grand");
        t.view->OnCommand(kSkatItemDeclare);
        ASSERT_EQ(t.view->Phase(), kSkatPhasePlay);
        // Play on until the human must follow and holds a card that does not.
        int refusedCard = 0;
        // The loop looks for a moment at which some card in the hand is not among the legal ones.
        // While all cards are legal, as when the human leads, it plays on with a legal card; when
        // a trick is complete it is put away first.
        for (int step = 0; step < 100 && refusedCard == 0 && t.view->Phase() == kSkatPhasePlay; ++step) {
            if (t.view->TrickAwaitsPutAway()) {
                t.view->OnCommand(kSkatItemPutAway);
                continue;
            }
            uint8_t legal[12] = {};
            const int n = t.session.LegalCards(0, legal);
            for (int place = 1; place <= kSkatHandPlaces && refusedCard == 0; ++place) {
                const int card = t.view->HandCard(place);
                // The legal cards are a filled part of the array, n long, so the search ends at
                // legal + n. Not being found there means that the card would fail to follow. Empty
                // places report 0 and are skipped.
                if (card != 0 && std::find(legal, legal + n, uint8_t(card)) == legal + n)
                    refusedCard = card;
            }
            if (refusedCard == 0)
                t.view->PlayHumanCard(t.view->HandCard(PlayablePlace(t)));
        }
        ASSERT_NE(refusedCard, 0) << "the deal gives the human a card that does not follow";
        t.alerts.sink.alerts.clear();
        // The organizer is installed after the game has been brought to this point, so its list
        // holds nothing but what the refused card causes.
        LinkedOrganizer organizer;  // the organizer hears of a game lost so
        EXPECT_FALSE(t.view->PlayHumanCard(refusedCard));
        ASSERT_EQ(t.alerts.sink.alerts.size(), 1u);
        // Either way there is one message and the card is not accepted. Under the rule message 75
        // ends the game and the organizer is told "end 1"; otherwise message 31 leaves the game
        // running and nothing is sent.
        EXPECT_EQ(t.alerts.sink.alerts[0].index, misplayLoses ? 75 : 31);
        EXPECT_EQ(t.view->Phase(), misplayLoses ? kSkatPhaseGameOver : kSkatPhasePlay);
        EXPECT_EQ(organizer.Told(), misplayLoses ? std::vector<std::string>{"end 1"} : std::vector<std::string>{});
        gDokoSettings->misplayLoses = 0;
    }
}

// ---- What the organizer tells the table ----

TEST(SkatTablePlay, AnOrganizersDeclarationOrCardThatCannotBeIsRefusedWithNothingChanged) {
    SkatTableFixture t;
    TakeUpTheSkat(t);
    int skat1 = 0, skat2 = 0;
    t.session.GetSkatCards(skat1, skat2);
    const int held = t.view->HandCard(1);
    // The deck lists the seats' hands in turn, ten cards each, with the skat at 30 and 31. Index
    // 10 is thus the first card dealt to seat 1, which the human cannot lay away.
    const int seat1Card = t.session.Deck()[10];
    struct Case {
        int code, card1, card2, declarer;
        const char* why;
    };
    // Each row spoils one part of a declaration that would otherwise be possible: the seat, the
    // game code, or the cards for the skat. The last row shows that a hand game must name the two
    // skat cards themselves, since its declarer does not exchange any.
    const Case refused[] = {
        {kCodeGrand, skat1, skat2, 3, "no seat 3"},
        {kCodeGrand, skat1, skat2, -1, "no seat -1"},
        {1 | 2, skat1, skat2, 0, "two trump suits"},
        {kCodeNull | kCodeHand, skat1, skat2, 0, "a null game with a hand bit"},
        {0x8000, skat1, skat2, 0, "no such game"},
        {kCodeGrand, seat1Card, skat2, 0, "a card of seat 1"},
        {kCodeGrand, held, held, 0, "one card twice"},
        {kCodeGrand, 0, skat2, 0, "no card"},
        {kCodeGrand | kCodeHand, held, skat2, 0, "a hand game lays the skat away"},
    };
    // The analysis is copied whole and compared byte for byte after each refusal. A refused
    // message must not even store part of its values, such as the game code, before it finds that
    // a card is wrong.
    const SkatAnalysis before = t.session.Analysis();
    for (const Case& c : refused) {
        EXPECT_FALSE(t.view->OnGameDeclared(c.code, c.card1, c.card2, c.declarer)) << c.why;
        EXPECT_EQ(std::memcmp(&before, &t.session.Analysis(), sizeof before), 0) << c.why;
        EXPECT_EQ(t.view->Phase(), kSkatPhaseDeclaration) << c.why;
    }
    // NoteBid is given a seat and a card here and plays the card for that seat. Seats outside the
    // table are refused, and so is a card that the seat does not hold; the analysis copied at the
    // start must still match afterwards.
    for (int seat : {-1, 3})
        EXPECT_FALSE(t.view->NoteBid(seat, held)) << seat;
    EXPECT_FALSE(t.view->NoteBid(1, held)) << "seat 1 does not hold the human's card";
    EXPECT_EQ(std::memcmp(&before, &t.session.Analysis(), sizeof before), 0);
}

}  // namespace

namespace {

// ---- Keys ----

TEST(SkatTableKeys, TheArrowsStepThroughThePlacesThatHoldCards) {
    // The numbers of the directions are the positions of the arrows in kArrowKeys as the key tests
    // use them, where index 1 is the right arrow.
    enum { L, R, U, D };
    // Places are counted from 1 to 10, so entry 0 stays false and is not a place. The second array
    // takes out places 2, 7 and 10 to make holes inside both rows and at the end of the hand.
    std::array<bool, 11> all{};
    std::fill(all.begin() + 1, all.end(), true);
    std::array<bool, 11> gaps = all;
    gaps[2] = gaps[7] = gaps[10] = false;
    struct Case {
        const std::array<bool, 11>* held;
        bool skat;
        int from, direction, to;
        const char* why;
    };
    // Up and down move by five places, to the other row. Left and right go round in a ring, which
    // includes the skat as places 11 and 12 while it can be chosen. With holes the search
    // continues in the same direction: from 2 upwards place 7 is empty, so 6 is taken.
    const Case cases[] = {
        {&all, false, 3, L, 2, "left"},
        {&all, false, 3, R, 4, "right"},
        {&all, false, 1, L, 10, "left wraps"},
        {&all, false, 10, R, 1, "right wraps"},
        {&all, false, 1, U, 6, "up to the other row"},
        {&all, false, 6, U, 1, "up from the lower row"},
        {&all, false, 1, D, 6, "down to the other row"},
        {&all, false, 6, D, 1, "down wraps"},
        {&all, false, -1, L, 10, "no selection, left: the last"},
        {&all, false, -1, R, 1, "no selection, right: the first"},
        {&gaps, false, 3, L, 1, "an empty place is skipped"},
        {&gaps, false, 9, R, 1, "skipped and wrapped"},
        {&gaps, false, 2, U, 6, "from five places before, the next that holds a card"},
        {&all, true, -1, L, 11, "the skat first"},
        {&all, true, -1, R, 11, "the skat first"},
        {&all, true, 12, L, 11, "second skat card, left"},
        {&all, true, 12, R, 1, "second skat card, right"},
        {&all, true, 11, L, 10, "first skat card, left"},
        {&all, true, 11, R, 12, "first skat card, right"},
        {&all, true, 1, L, 12, "past the hand's start"},
        {&all, true, 10, R, 11, "past the hand's end"},
        {&all, true, 6, D, 11, "a vertical move that would wrap"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StepCardPlace(c.from, c.direction, *c.held, c.skat), c.to) << c.why;
    // With no card at all there is no place to stop at. The result is 0, so the search must end
    // after going round once instead of looking on.
    const std::array<bool, 11> none{};
    EXPECT_EQ(StepCardPlace(3, R, none, false), 0) << "no card to go to";
}

TEST(SkatTableKeys, AGameIsDeclaredAndPlayedByKeysAlone) {
    SkatTableFixture t;
    // The setting that lets one mouse click play a card is on, so that an arrow key which did more
    // than select would show at once.
    t.preferences.data.singleClickPlay = 1;  // a mouse setting: keys still select first
    t.OpenTable();
    t.Deal(0, 27, 20);
    // Seat 1 holds up to 27, so the human has to bid on until it drops out. Take Skat becoming
    // usable is the sign that both other seats have passed.
    while (!t.Usable(kSkatItemTakeSkat))
        t.view->OnKey('n');  // bid on
    t.view->OnKey('a');      // take up the skat
    ASSERT_EQ(t.view->Phase(), kSkatPhaseDeclaration);
    // The two skat cards are laid away: right onto the first, Enter, right, Enter.
    t.view->OnKey(kArrowKeys[1]);
    EXPECT_EQ(t.view->Selection(), kHitSkatFirst);
    EXPECT_FALSE(t.view->IsDiscard(t.session.Deck()[30])) << "an arrow only selects";
    t.view->OnKey(13);
    t.view->OnKey(kArrowKeys[1]);
    t.view->OnKey(13);
    int first = 0, second = 0;
    t.session.GetSkatCards(first, second);
    EXPECT_TRUE(t.view->IsDiscard(first) && t.view->IsDiscard(second));
    t.Item(kSkatItemGameCombo).selection = ComboEntryOf(t, "Grand");
    t.view->OnKey('d');
    ASSERT_EQ(t.view->Phase(), kSkatPhasePlay);
    // The right arrow moves one place at a time until the selection stands on a card that may be
    // played, and Enter then plays it. A trick can take several rounds this way, which is why the
    // limit is higher than in the game played by clicks.
    for (int step = 0; step < 400 && t.view->Phase() == kSkatPhasePlay; ++step) {
        if (t.view->TrickAwaitsPutAway()) {
            t.view->OnKey(13);
            continue;
        }
        const int target = PlayablePlace(t);
        ASSERT_NE(target, 0);
        if (t.view->Selection() == target)
            t.view->OnKey(13);
        else
            t.view->OnKey(kArrowKeys[1]);
    }
    EXPECT_EQ(t.view->Phase(), kSkatPhaseGameOver);
}

}  // namespace

namespace {

// ---- Contra and Re, and the result the organizer delivers ----

// The human passes and seat 1 declares; no computer seat says Contra.
void DefendAgainstSeatOne(SkatTableFixture& t) { t.DefendAgainstSeatOne(); }

// The human takes up the skat, lays his first two cards away and declares the game.
void DeclareWithTheSkat(SkatTableFixture& t, const char* game) { t.DeclareWithTheSkat(game); }

// The human declares a grand; no computer seat says Contra.
void DeclareAGrand(SkatTableFixture& t) {
    // A Contra by a computer seat would change the value of the game and what the human may still
    // announce. Both are switched off before the declaration, because the seats decide on it when
    // the game is declared.
    t.session.SetSeatDoubles(1, false);
    t.session.SetSeatDoubles(2, false);
    DeclareWithTheSkat(t, "Grand");
}

// The card play of the human's grand, or of seat 1's game against him.
void PlayAGame(SkatTableFixture& t, bool humanDeclares) {
    // The fixture's two ways into the card play are joined here so that tables of cases can choose
    // by a flag. Either way the table is left in the card play.
    if (humanDeclares)
        DeclareAGrand(t);
    else
        DefendAgainstSeatOne(t);
}

TEST(SkatTableContra, AWordInTimeIsBookedAndOneAtTheWrongTimeLosesWithoutDoubling) {
    struct Case {
        const char* why;
        bool humanDeclares;
        bool contraOn;
        bool contraBefore;  // seat 1 said Contra against the human
        int trick;
        bool allowed;
    };
    // A word is in time during the first trick alone. A defender needs the Contra option; the
    // declarer can speak only after a Contra. Each refused row breaks one of these conditions and
    // leaves the others fulfilled.
    const Case cases[] = {
        {"a defender who bid says Contra", false, true, false, 1, true},
        {"Contra switched off", false, false, false, 1, false},
        {"Contra after the first trick", false, true, false, 2, false},
        {"the declarer answers Contra with Re", true, true, true, 1, true},
        {"the declarer cannot say Contra", true, true, false, 1, false},
        {"Re after the first trick", true, true, true, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SkatTableFixture t;
        PlayAGame(t, c.humanDeclares);
        t.preferences.data.skat.contra = c.contraOn ? 1 : 0;
        SkatSessionRecord& r = t.session.Record();
        // The Contra of seat 1 is written into the record directly, as its own seats were told not
        // to say it. The trick number is set in the same way, so a later trick is judged without
        // playing the first one.
        if (c.contraBefore) {
            r.contra = 1;
            r.contraSeat = 1;
        }
        t.session.Analysis().trickNumber = uint8_t(c.trick);
        MenuStates menus;
        t.view->UpdateMenus(menus);
        // The menu and the view's own test must agree. The command below is sent in any case,
        // because the word may also be said when the menu shows it as disabled.
        EXPECT_EQ(menus.Enabled(kSkatMenuContra), c.allowed);
        EXPECT_EQ(t.view->MayAnnounceContra(), c.allowed);

        const int16_t contraBefore = r.contra, reBefore = r.re;
        t.alerts.sink.alerts.clear();
        t.view->OnCommand(kSkatMenuContra);
        ASSERT_FALSE(t.alerts.sink.alerts.empty());
        // The question depends on whether a Contra stands, not on who asks: a declarer without a
        // Contra against him is asked the Contra question, 19, and then loses because he may not
        // say it.
        EXPECT_EQ(t.alerts.sink.alerts[0].index, c.contraBefore ? 20 : 19) << "the question first";
        if (c.allowed) {
            EXPECT_EQ(t.view->Phase(), kSkatPhasePlay);
            if (c.humanDeclares) {
                EXPECT_EQ(r.re, 1);
            } else {
                EXPECT_EQ(r.contra, 1);
                EXPECT_EQ(r.contraSeat, 0);
            }
            continue;
        }
        // A word at the wrong time costs the game. The second message tells so, and the contra and
        // re values keep what they had before the command, so the loss is not doubled by the word
        // that caused it.
        ASSERT_EQ(t.alerts.sink.alerts.size(), 2u);
        EXPECT_EQ(t.alerts.sink.alerts[1].list, kPubTextList);
        EXPECT_EQ(t.alerts.sink.alerts[1].index, 159);
        EXPECT_EQ(t.view->Phase(), kSkatPhaseGameOver) << "the game is lost";
        EXPECT_EQ(r.contra, contraBefore) << "the untimely word is not booked";
        EXPECT_EQ(r.re, reBefore) << "the untimely word is not booked";
        // The value is seen from the declarer: a negative one means the declarer lost. The sign is
        // checked where the human declares; when he defends, his untimely word ends the game as
        // well, but no sign is asked for.
        if (c.humanDeclares) {
            EXPECT_LT(t.session.LastGameValue(), 0);
        }
    }
}

// Who gives up while a trick waits to be put away gives up what is left:
// the trick on the table counts for its winner first.
TEST(SkatTablePlay, AGameGivenUpWithATrickWaitingCountsThatTrickForItsWinner) {
    SkatTableFixture t;
    DeclareAGrand(t);
    int trickPoints = 0;
    // Play continues until the defenders have taken a trick that contains points and that still
    // waits on the table, before the last trick. Tricks won by the human or worth nothing would
    // make the check below pass without proving anything, so they are put away.
    for (int step = 0; step < 200 && t.view->Phase() == kSkatPhasePlay; ++step) {
        if (t.view->TrickAwaitsPutAway()) {
            trickPoints = 0;
            // The sum is built anew for each waiting trick. After the break it holds the points of
            // the trick that is still on the table, which have not yet been added to either side.
            for (int seat = 0; seat < 3; ++seat) trickPoints += SessionCardPoints(t.session.GetTrickCardOfSeat(seat));
            if (!t.session.IsTrickWonByHuman() && trickPoints > 0 && t.session.Analysis().trickNumber < 10)
                break;
            t.view->OnCommand(kSkatItemPutAway);
            continue;
        }
        t.view->PlayHumanCard(t.view->HandCard(PlayablePlace(t)));
    }
    ASSERT_TRUE(t.view->TrickAwaitsPutAway()) << "the defenders took a trick with points";
    // While the human declares, index 0 is his side and index 1 the defenders'. The value is read
    // before giving up; with 20 points booked and a waiting trick of 14 it must afterwards be 34.
    const int defenders = t.session.Analysis().points[1];
    t.view->OnCommand(kSkatMenuGiveUp);  // "Do you really want to give up the game?" Yes
    ASSERT_EQ(t.view->Phase(), kSkatPhaseGameOver);
    EXPECT_EQ(t.session.Analysis().points[1], defenders + trickPoints) << "the defenders keep their trick";
    EXPECT_LT(t.session.LastGameValue(), 0) << "the declarer loses the game";
}

TEST(SkatTableContra, AQuestionNotConfirmedChangesNothing) {
    SkatTableFixture t;
    DefendAgainstSeatOne(t);
    // An answer queued in the sink is used for the next question; with none queued the question
    // counts as confirmed, as the other tests rely on.
    t.alerts.sink.answers.push_back(kAlertCancel);
    t.view->OnCommand(kSkatMenuContra);
    EXPECT_EQ(t.session.Record().contra, 0);
    EXPECT_EQ(t.view->Phase(), kSkatPhasePlay);
}

TEST(SkatTableOrganizer, AGameResultThatCannotBeIsRefusedWithNothingChanged) {
    SkatTableFixture t;
    DeclareAGrand(t);
    //                         declarer value with schneider schwarz matadors grand-base bock
    const int32_t sound[8] = {0, 48, 1, 0, 0, 2, 0, 0};
    struct Case {
        int index;
        int32_t value;
        const char* why;
    };
    const Case refused[] = {
        {0, 3, "no seat 3"},   {0, -1, "no seat -1"},     {2, 2, "a with flag of 2"},
        {3, -1, "a Schneider flag of -1"}, {4, 7, "a Schwarz flag of 7"}, {5, 12, "twelve matadors"},
        {5, -1, "matadors below 0"},       {6, 2, "a grand base flag of 2"}, {7, -1, "bock games below 0"},
    };
    // The record and the analysis are both kept, as a result would be written to both. They are
    // plain data, so a byte comparison covers all their fields, including ones this test does not
    // name.
    const SkatSessionRecord record = t.session.Record();
    const SkatAnalysis analysis = t.session.Analysis();
    for (const Case& c : refused) {
        int32_t values[8];
        std::copy(std::begin(sound), std::end(sound), values);
        values[c.index] = c.value;
        t.view->NoteGameStart(values);
        EXPECT_EQ(std::memcmp(&record, &t.session.Record(), sizeof record), 0) << c.why;
        EXPECT_EQ(std::memcmp(&analysis, &t.session.Analysis(), sizeof analysis), 0) << c.why;
    }
    // The values of the result are sound this time, but the session's own game is set to a code
    // with both grand and null in it. The result must be refused on account of the session. The
    // code is put back afterwards, since the next call needs a game that exists.
    t.session.Record().gameCode = kCodeGrand | kCodeNull;
    t.view->NoteGameStart(sound);
    EXPECT_EQ(t.session.Record().resultEntered, record.resultEntered) << "a game the session does not know";
    t.session.Record().gameCode = record.gameCode;

    // The unchanged row is accepted on the same table. Without this the refusals above could come
    // from something else, such as a phase in which no result is taken.
    t.view->NoteGameStart(sound);
    EXPECT_EQ(t.session.Record().resultEntered, 1);
    EXPECT_EQ(t.session.Analysis().matadors, 2);
    EXPECT_EQ(t.session.Analysis().withMatadors, 1);
}

// The opponents' remarks on a result: 1504 and 1511 when the human's side lost, 1505 and 1512 when it won.
std::vector<int> Remarks(const SkatTableFixture& t) {
    // The four events are collected in the order in which they were played. A game should give
    // one, so callers check the size first and then which pair the event belongs to.
    std::vector<int> remarks;
    for (const RecordingTableServices::Sound& sound : t.services.sounds)
        if (sound.event == 1504 || sound.event == 1505 || sound.event == 1511 || sound.event == 1512)
            remarks.push_back(sound.event);
    return remarks;
}

// Once a game is over the opponents remark on it, by whether the human's
// side won: at the table's own game when it is scored, and at the
// organizer's table when its result arrives.
TEST(SkatTableResult, TheOpponentsRemarkOnTheResultOfEveryGame) {
    for (const bool humanDeclares : {true, false}) {
        SCOPED_TRACE(humanDeclares ? "the human's grand" : "seat 1's game");
        SkatTableFixture t;
        PlayAGame(t, humanDeclares);
        // The helper plays the human's cards and puts tricks away, ten at most, which brings any
        // game to its end.
        t.PutTricksAway(10);
        ASSERT_EQ(t.view->Phase(), kSkatPhaseGameOver);
        const int value = t.session.LastGameValue();
        ASSERT_NE(value, 0);
        // The value belongs to the declarer, so its sign has to be turned round when the human
        // defends: seat 1 losing, a value below zero, is a win for the human's side.
        const bool humansSideWon = humanDeclares ? value > 0 : value < 0;
        const std::vector<int> remarks = Remarks(t);
        ASSERT_EQ(remarks.size(), 1u) << "one remark at the end, none during the game";
        // Which of the two remarks of a pair is spoken may vary, so either is accepted. The
        // comparison fails both when a winner hears a loser's remark and the other way round.
        EXPECT_EQ(remarks[0] == 1505 || remarks[0] == 1512, humansSideWon) << remarks[0];
    }
    // The organizer's result: seat 1 lost its game of 48.
    SkatTableFixture t;
    DefendAgainstSeatOne(t);
    ASSERT_TRUE(Remarks(t).empty());
    // The first value names seat 1 as declarer and the second is its result: -96 is the game of 48
    // counted twice, as a lost game is. The human defended, so the remark must come from the
    // winners' pair.
    const int32_t result[8] = {1, -96, 1, 0, 0, 2, 0, 0};
    t.view->NoteGameStart(result);
    EXPECT_EQ(Remarks(t).size(), 1u);
    EXPECT_TRUE(Remarks(t) == std::vector<int>{1505} || Remarks(t) == std::vector<int>{1512});
}

// A computer declarer's hand game played out at a table of one's own: nobody
// counted the skat in play, and the verdict gives it to the declarer with his
// tricks, as the game was valued.
TEST(SkatTableResult, AComputersHandGameEndsWithTheSkatsPointsForItsDeclarer) {
    int seen = 0;
    // Whether seat 1 plays from the hand depends on the cards, so deals are tried until one fits.
    // The loop ends with the first find, and the count after it fails the test when none of the
    // deals qualified.
    for (uint32_t seed = 1; seed < 400 && seen == 0; ++seed) {
        SkatTableFixture t;
        // The fixture sets its own seed when it is made. Seeding before that would be overwritten,
        // and each round would then see the same deal.
        SeedRandom(seed);  // after the fixture's own
        t.OpenTable();
        t.Deal(0, 27, 20);
        t.view->OnCommand(kSkatItemPass);  // seat 1 declares its own game, or gives up
        if (t.view->Phase() != kSkatPhasePlay)
            continue;
        const int code = t.session.GetGameCode();
        // The skat lies at indexes 30 and 31 of the deck. A skat without points is passed over,
        // since the sum below would come out the same whether or not it was counted.
        const int skat = SessionCardPoints(t.session.Deck()[30]) + SessionCardPoints(t.session.Deck()[31]);
        if ((code & kCodeHand) == 0 || skat == 0)
            continue;
        SCOPED_TRACE(testing::Message() << "seed " << seed << ", game " << code);
        EXPECT_EQ(t.session.Player()->fields.skatPoints, 0) << "the declarer does not know the skat";
        t.PutTricksAway(10);
        ASSERT_EQ(t.view->Phase(), kSkatPhaseGameOver);
        const SkatAnalysis& a = t.session.Analysis();
        // The trick number runs past ten when all the tricks were played. A game that was cut
        // short would not have to reach the full 120 points.
        ASSERT_GT(a.trickNumber, 10);
        EXPECT_EQ(a.points[0] + a.points[1], 120);
        const std::string verdict = t.view->Verdict(t.view->ResultFacts());
        // The declarer's points are what the defenders did not take, the skat included. With 45
        // points for the defenders the verdict has to end in " with 75 Points.".
        const std::string points = " with " + std::to_string(120 - a.points[1]) + " Points.";
        // Only the end of the sentence is compared. The smaller of the two lengths is subtracted
        // so that a verdict shorter than the expected ending gives a mismatch and not an exception
        // from substr.
        EXPECT_EQ(verdict.substr(verdict.size() - std::min(verdict.size(), points.size())), points) << verdict;
        ++seen;
    }
    EXPECT_EQ(seen, 1) << "a computer's hand game with points in the skat";
}

}  // namespace

namespace {

// ---- Claims ----

// Plays the human's grand (or null ouvert) on until it is his turn and the
// claim test gives the verdict wanted; false when the game ends first.
bool PlayUntilTheClaimIs(SkatTableFixture& t, bool secure) {
    // A waiting trick is put away first, so the claim is tested when the human is to play a card.
    // The number of rounds is limited; a game that ends without the wanted verdict gives false.
    for (int step = 0; step < 100 && t.view->Phase() == kSkatPhasePlay; ++step) {
        if (t.view->TrickAwaitsPutAway()) {
            t.view->OnCommand(kSkatItemPutAway);
            continue;
        }
        int out = -1;
        // The call also hands back a value through its argument, which is not needed here.
        // Returning before a card is played leaves the table at the very moment that gave the
        // verdict, ready for the claim command.
        if (t.session.CheckClaimSecure(out) == secure)
            return true;
        t.view->PlayHumanCard(t.view->HandCard(PlayablePlace(t)));
    }
    return false;
}

TEST(SkatTableClaim, ASecureClaimEndsTheGameAndAnInsecureOneIsToldAndPlayedOn) {
    struct Case {
        const char* game;
        bool secure;
        int note;  // list 1503
    };
    // The three rows cover the three notes: a claim that holds, one that fails in a trump game and
    // one that fails in a null game. The human is the declarer in all of them.
    const Case cases[] = {
        {"Spades", true, 8},
        {"Grand", false, 10},
        {"Null Ouvert", false, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << (c.secure ? " secure" : " not secure"));
        // The verdict hangs on the deal and on how the computer seats defend:
        // the first deal that reaches it serves.
        std::unique_ptr<SkatTableFixture> fixture;
        // A fixture that does not reach the verdict is dropped, and the next seed starts with a
        // new one. The one that succeeds stays alive in the pointer beyond the loop, which is why
        // it is not a local object.
        for (uint32_t seed = 1; seed <= 20 && fixture == nullptr; ++seed) {
            fixture = std::make_unique<SkatTableFixture>();
            SeedRandom(seed);
            DeclareWithTheSkat(*fixture, c.game);
            // A fatal check inside a helper leaves only that helper. This line ends the test as
            // well, so it does not go on with a table that was never declared.
            ASSERT_FALSE(testing::Test::HasFatalFailure());
            if (!PlayUntilTheClaimIs(*fixture, c.secure))
                fixture.reset();
        }
        ASSERT_NE(fixture, nullptr) << "no deal reached the verdict";
        SkatTableFixture& t = *fixture;
        const SkatAnalysis before = t.session.Analysis();

        t.alerts.sink.alerts.clear();
        // The first attempt is cancelled. Neither the analysis nor the pending mark may change,
        // otherwise the player would have used up his one claim by merely opening the question.
        t.alerts.sink.answers.push_back(kAlertCancel);
        t.view->OnCommand(kSkatMenuClaim);
        EXPECT_EQ(std::memcmp(&before, &t.session.Analysis(), sizeof before), 0) << "a claim not confirmed";
        EXPECT_EQ(t.session.Record().claim.pending, 0);

        t.alerts.sink.alerts.clear();
        t.view->OnCommand(kSkatMenuClaim);
        // The second attempt is confirmed and brings two messages in a fixed order: the question
        // and then the verdict from the list of card names.
        ASSERT_EQ(t.alerts.sink.alerts.size(), 2u);
        EXPECT_EQ(t.alerts.sink.alerts[0].index, kClaimQuestion);
        EXPECT_EQ(t.alerts.sink.alerts[1].list, kCardNameList);
        EXPECT_EQ(t.alerts.sink.alerts[1].index, c.note);
        // This note has a placeholder for the suit in which the claim fails. Finding "^1" in the
        // shown text would mean that it was never replaced.
        if (c.note == kClaimNoteNotSecureIn) {
            EXPECT_EQ(t.alerts.sink.alerts[1].text.find("^1"), std::string::npos) << "the suit is named";
        }
        // A secure claim closes the game at once: the points still open go to the declarer, so the
        // two sides together reach 120 and his own sum cannot have dropped.
        if (c.secure) {
            EXPECT_EQ(t.view->Phase(), kSkatPhaseGameOver);
            const SkatAnalysis& a = t.session.Analysis();
            EXPECT_EQ(a.points[0] + a.points[1], 120) << "the rest went to the declarer";
            EXPECT_GE(a.points[0], before.points[0]);
        } else {
            // After a failed claim the game continues and pending stays set, which is what closes
            // the menu for a second try.
            EXPECT_EQ(t.view->Phase(), kSkatPhasePlay) << "play goes on";
            EXPECT_EQ(t.session.Record().claim.pending, 1);
            MenuStates menus;
            t.view->UpdateMenus(menus);
            EXPECT_FALSE(menus.Enabled(kSkatMenuClaim)) << "one claim a game";
            // The game is played on, open, to its end.
            for (int step = 0; step < 100 && t.view->Phase() == kSkatPhasePlay; ++step) {
                if (t.view->TrickAwaitsPutAway()) {
                    t.view->OnCommand(kSkatItemPutAway);
                    continue;
                }
                // Both checks are fatal because a turn or a card that is refused here would be
                // refused in each further round, and the loop would run on without any progress.
                ASSERT_TRUE(t.view->HumansTurn()) << "step " << step;
                ASSERT_TRUE(t.view->PlayHumanCard(t.view->HandCard(PlayablePlace(t)))) << "step " << step;
            }
            EXPECT_EQ(t.view->Phase(), kSkatPhaseGameOver);
        }
    }
}

// Claim the Rest is open in the card play while a trick waits to be put
// away or another seat leads: the player who is to lead an empty trick
// claims before he puts the last one away.
TEST(SkatTableClaim, TheClaimIsOpenWhileATrickWaitsOrAnotherSeatLeads) {
    SkatTableFixture t;
    DeclareWithTheSkat(t, "Grand");
    ASSERT_EQ(t.view->Phase(), kSkatPhasePlay);
    // The three counters record which situations the game really brought. The test would prove
    // little if no trick had ever waited, so they are checked at the end.
    int leading = 0, waiting = 0, following = 0;
    for (int step = 0; step < 100 && t.view->Phase() == kSkatPhasePlay; ++step) {
        MenuStates menus;
        t.view->UpdateMenus(menus);
        const bool trickWaits = t.view->TrickAwaitsPutAway();
        // The command is open when a trick waits or when someone else leads the current one. It is
        // closed in the one remaining situation, in which the human himself is to lead and no
        // trick is waiting.
        const bool humanLeads = t.session.Analysis().leader == 0;
        EXPECT_EQ(menus.Enabled(kSkatMenuClaim), trickWaits || !humanLeads ? 1 : 0)
            << "step " << step << (trickWaits ? ", a trick waits" : "") << (humanLeads ? ", the player leads" : "");
        (trickWaits ? waiting : humanLeads ? leading : following) += 1;
        if (trickWaits)
            t.view->OnCommand(kSkatItemPutAway);
        else
            ASSERT_TRUE(t.view->PlayHumanCard(t.view->HandCard(PlayablePlace(t)))) << "step " << step;
    }
    EXPECT_GT(waiting, 0);
    // Whether the human leads or follows depends on who wins the tricks, so only their sum is
    // certain to be above zero.
    EXPECT_GT(leading + following, 0);
}

TEST(SkatTableClaim, AfterAnInsecureClaimTheKeysPlayOnThoughTheDefendersHadTakenATrick) {
    // A grand played on until the defenders hold a trick and the human's
    // claim, at his turn, is not secure: the first deal that gets there serves.
    std::unique_ptr<SkatTableFixture> fixture;
    for (uint32_t seed = 1; seed <= 40 && fixture == nullptr; ++seed) {
        fixture = std::make_unique<SkatTableFixture>();
        SeedRandom(seed);
        DeclareWithTheSkat(*fixture, "Grand");
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        SkatTableFixture& t = *fixture;
        bool reached = false;
        for (int step = 0; step < 100 && !reached && t.view->Phase() == kSkatPhasePlay; ++step) {
            if (t.view->TrickAwaitsPutAway()) {
                t.view->OnCommand(kSkatItemPutAway);
                continue;
            }
            int out = -1;
            // The conditions are ordered so that the claim test is run last: first the defenders
            // must hold a trick, then it must be the human's turn, and only then is the claim
            // judged. All three must hold at the same moment.
            reached = t.session.Analysis().tookTrick[1] != 0 && t.view->HumansTurn() &&
                      !t.session.CheckClaimSecure(out);
            if (!reached)
                t.view->PlayHumanCard(t.view->HandCard(PlayablePlace(t)));
        }
        // A fixture whose game ended without the situation is given up, which lets the loop
        // continue with the next seed.
        if (!reached)
            fixture.reset();
    }
    ASSERT_NE(fixture, nullptr) << "no deal reached an insecure claim after a trick of the defenders";
    SkatTableFixture& t = *fixture;
    t.view->OnCommand(kSkatMenuClaim);
    ASSERT_EQ(t.view->Phase(), kSkatPhasePlay) << "play goes on";
    ASSERT_EQ(t.session.Record().claim.pending, 1);
    // A claim lays the cards open, and the defenders already have a trick. Neither may be taken as
    // a sign that the game is decided, or the keys below would find nothing to play.
    EXPECT_FALSE(t.session.IsGameOver()) << "the claim's open play does not end the game";

    // The arrows and Enter, as a keyboard player: each card in turn until one is taken.
    const int held = int(std::count_if(t.session.Analysis().seats[0].Hand(),
                                       t.session.Analysis().seats[0].Hand() + kSkatHandPlaces,
                                       [](uint8_t card) { return card != 0; }));
    // The selection moves on before each Enter, so a card that may not be played is refused and
    // the next one tried. Ten tries are enough to go once round the hand.
    for (int tries = 0; tries < kSkatHandPlaces && !t.view->TrickAwaitsPutAway(); ++tries) {
        t.view->OnKey(kArrowKeys[1]);
        t.view->OnKey(13);
    }
    ASSERT_TRUE(t.view->TrickAwaitsPutAway()) << "a card of the human was played";
    const uint8_t* hand = t.session.Analysis().seats[0].Hand();
    EXPECT_EQ(std::count_if(hand, hand + kSkatHandPlaces, [](uint8_t card) { return card != 0; }), held - 1);
    // The same pair of keys carries the game to its end. Enter has two uses: it puts a waiting
    // trick away and otherwise plays the selected card.
    for (int step = 0; step < 200 && t.view->Phase() == kSkatPhasePlay; ++step) {
        if (t.view->TrickAwaitsPutAway()) {
            t.view->OnKey(13);
        } else {
            t.view->OnKey(kArrowKeys[1]);
            t.view->OnKey(13);
        }
    }
    EXPECT_EQ(t.view->Phase(), kSkatPhaseGameOver);
}

TEST(SkatTableClaim, AnotherSeatsClaimIsJudgedAndToldByName) {
    SkatTableFixture t;
    DefendAgainstSeatOne(t);
    int out = -1;
    // The expected verdict is taken from the session itself, because it depends on the deal.
    // NotifyOwner then gets 0 for a secure claim and 1 for one that is not, with seat 1 as the
    // claimant.
    const bool secure = t.session.CheckClaimSecure(out);
    t.alerts.sink.alerts.clear();
    t.view->NotifyOwner(secure ? 0 : 1, 1);
    ASSERT_EQ(t.alerts.sink.alerts.size(), 1u);
    const int item = t.alerts.sink.alerts[0].index;
    // A secure claim has one message, 51. One that fails may be told as 53 or 54, and both are
    // accepted. In either case the claim is marked as made.
    EXPECT_TRUE(secure ? item == 51 : item == 53 || item == 54) << item;
    EXPECT_EQ(t.view->Phase(), secure ? kSkatPhaseGameOver : kSkatPhasePlay);
    EXPECT_EQ(t.session.Record().claim.pending, 1);
}

}  // namespace


namespace {

// ---- The series' end ----

TEST(SkatTableSeries, TheNextGameAfterTheLastEndsTheSeriesWithTheSeatsRanked) {
    SkatTableFixture t;
    // The statistics are counted in the program's preferences, reached through a global pointer.
    // It is pointed at the fixture's preferences for the series' end and has to be set back before
    // the fixture goes, as it would otherwise refer to a destroyed object.
    Preferences* const programPreferences = gPreferences;
    gPreferences = &t.preferences;  // the statistics are the program's
    t.preferences.data.individualStatistics = 1;
    t.preferences.data.sessionKind = kSessionSingleTable;
    // The counters are read in advance because the preferences may already contain numbers. Index
    // 2 of the places is third place.
    const int32_t seriesBefore = t.preferences.data.gamesSingleTable;
    const int32_t lastBefore = t.preferences.data.placesSingleTable[2];
    DeclareAGrand(t);
    // The human gives up his own game and is therefore last of the three. This fixes the ranking
    // without playing the game out.
    t.view->GiveUp(0, false, true);
    ASSERT_EQ(t.view->Phase(), kSkatPhaseGameOver);
    EXPECT_TRUE(t.Usable(kSkatItemStart));
    // The limit is reported only after the game is over. The next press of New Deal then asks for
    // it and closes the series instead of dealing.
    t.services.seriesEnded = true;
    t.view->OnCommand(kSkatItemStart);
    EXPECT_EQ(t.view->Phase(), kSkatPhaseSeriesOver);
    EXPECT_TRUE(t.view->WaitsForNew());
    EXPECT_FALSE(t.Usable(kSkatItemStart)) << "no game after the series";
    ASSERT_EQ(t.services.gameEnds.size(), 1u);
    // The names are listed by rank, the best first, so the last of the three stands at index 2.
    // The same place appears as index 2 in the statistics and as 3 in the record, which counts
    // from one.
    EXPECT_EQ(t.services.gameEnds[0].names[2], t.preferences.PlayerName(0)) << "the human lost his game: last";
    EXPECT_EQ(t.preferences.data.gamesSingleTable, seriesBefore + 1) << "the series is counted";
    EXPECT_EQ(t.preferences.data.placesSingleTable[2], lastBefore + 1) << "with the human's place";
    EXPECT_EQ(t.session.Record().seriesResult, 3) << "the series result: the human's place";
    gPreferences = programPreferences;
    // Both ways of asking for a new game are tried once more. Neither may leave the finished
    // series, and the ranking must not be shown or counted again.
    t.view->OnKey('n');
    t.view->OnCommand(kSkatItemStart);
    EXPECT_EQ(t.view->Phase(), kSkatPhaseSeriesOver);
    EXPECT_EQ(t.services.gameEnds.size(), 1u) << "the ranking once";
}

// The waiting table gives a human without a name the default one, and the
// next game asked for after a game is now and then greeted by a voice; the
// first game of all is not.
TEST(SkatTableSeries, TheWaitingTableNamesTheHumanAndTheNextGameIsNowAndThenGreeted) {
    SkatTableFixture t;
    t.OpenTable();
    // An empty first character makes the name an empty string. Entering the waiting phase fills it
    // in, so the phase is set again although the table is already waiting.
    t.preferences.data.playerNames[0][0] = '\0';
    t.view->SetPhase(kSkatPhaseWaiting, false);
    EXPECT_STREQ(t.preferences.PlayerName(0), "Player");
    // The greeting is a single event with no seat, hence the -1. The total since the table was
    // opened is counted, and the checks below are written for that total.
    auto greeted = [&] {
        return std::count(t.services.sounds.begin(), t.services.sounds.end(),
                          RecordingTableServices::Sound{skat_voices::kVoiceNewDeal, -1});
    };
    t.view->OnCommand(kSkatItemStart);
    ASSERT_EQ(t.view->Phase(), kSkatPhaseBidding);
    EXPECT_EQ(greeted(), 0) << "the first game";
    constexpr int kGames = 12;
    for (int game = 0; game < kGames; ++game) {
        // The game is declared over without being played, which is enough to make the next start
        // the start of a following game. Twelve rounds leave room for both outcomes of a greeting
        // made at random: at least one, but fewer than twelve.
        t.view->SetPhase(kSkatPhaseGameOver, true);
        t.view->OnCommand(kSkatItemStart);
        ASSERT_EQ(t.view->Phase(), kSkatPhaseBidding);
    }
    EXPECT_GT(greeted(), 0);
    EXPECT_LT(greeted(), kGames) << "not every time";
}

}  // namespace

namespace {

// ---- The suggestion ----

TEST(SkatTableSuggestion, TheAdvisedGameAndCardsLetTheHumanDeclareAtOnce) {
    SkatTableFixture t;
    TakeUpTheSkat(t);
    t.view->OnCommand(kSkatMenuSuggestion);
    // The suggestion is judged by its effect on the controls and not by a message: it must have
    // chosen a real game, and codes below 1 are the answers for no choice and for a bad one.
    const int code = t.view->ReadDeclarationControls();
    ASSERT_GE(code, 1) << "a game is shown in the combo";
    const bool nullGame = (code & kCodeNullBits) != 0;
    int laidAway = 0;
    // The advised cards can be in the hand, in the skat, or one in each. Both are searched, and
    // the two marks must add up to exactly two.
    for (int place = 1; place <= kSkatHandPlaces; ++place)
        laidAway += t.view->IsDiscard(t.view->HandCard(place)) ? 1 : 0;
    int skat1 = 0, skat2 = 0;
    t.session.GetSkatCards(skat1, skat2);
    laidAway += (t.view->IsDiscard(skat1) ? 1 : 0) + (t.view->IsDiscard(skat2) ? 1 : 0);
    EXPECT_EQ(laidAway, 2) << "two cards marked to be laid away";
    t.view->OnKey('\r');
    ASSERT_EQ(t.view->Phase(), kSkatPhasePlay) << "Enter declares the advised game";
    // The hand bit is masked out on both sides, so that the comparison is about the kind of game
    // and its announcements.
    EXPECT_EQ(t.session.GetGameCode() & ~kCodeHand, code & ~kCodeHand) << (nullGame ? "null" : "trump game");

    // In the card play the same command selects a card instead of filling in the controls. It is
    // only judged when the human is on turn.
    t.view->OnCommand(kSkatMenuSuggestion);
    if (t.view->HumansTurn()) {
        EXPECT_GE(t.view->Selection(), 1) << "the advised card is selected";
    }
}

}  // namespace

namespace {

TEST(SkatTableGiveUp, AGameGivenUpIsBookedAsLostBeforeAndAfterTheDeclaration) {
    // Giving up is possible before a game has been named. The first row has no declared game whose
    // value could be charged, and yet the result must be negative and booked once, as in the
    // second row.
    for (bool declared : {false, true}) {
        SCOPED_TRACE(declared ? "in the card play" : "in the declaration");
        SkatTableFixture t;
        if (declared)
            DeclareAGrand(t);
        else
            TakeUpTheSkat(t);
        t.alerts.sink.alerts.clear();
        t.view->OnCommand(kSkatMenuGiveUp);
        ASSERT_EQ(t.alerts.sink.alerts.size(), 1u);
        EXPECT_EQ(t.alerts.sink.alerts[0].index, 9) << "asked first";
        EXPECT_EQ(t.view->Phase(), kSkatPhaseGameOver);
        EXPECT_EQ(SkatScoreCount(t.session.ScoreRecord()), 1) << "the game is booked";
        EXPECT_LT(t.session.LastGameValue(), 0) << "as lost";
    }
}

}  // namespace

namespace {

TEST(SkatTableHand, ThePlacesHoldTheHumansCardsInEveryKindOfGame) {
    for (const char* game : {"Spades", "Grand", "Null Ouvert"}) {
        SCOPED_TRACE(game);
        SkatTableFixture t;
        DeclareWithTheSkat(t, game);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        // The session's own hand is read as the reference. Entries can be empty, and the filter
        // below keeps values from 1 to 32, the cards of a Skat pack.
        uint8_t held[10] = {};
        t.session.GetSeatHand(held, 0);
        std::vector<int> shown, dealt;
        for (int place = 1; place <= kSkatHandPlaces; ++place)
            if (const int card = t.view->HandCard(place))
                shown.push_back(card);
        for (uint8_t card : held)
            if (card != 0 && card <= 32)
                dealt.push_back(card);
        // Each place shows its card's own face.
        t.port.Forget();
        // The whole window is repainted and each card's picture, 2000 plus the card number, is
        // looked for at its place. This shows that the card reported for a place is also the one
        // drawn there; card 5 for instance has to appear as picture 2005.
        t.view->Paint(t.port.ClientRect(kSkatTableWindow));
        for (int place = 1; place <= kSkatHandPlaces; ++place) {
            const int card = t.view->HandCard(place);
            if (card == 0)
                continue;
            const Rect& rect = t.view->Places().hand[size_t(place - 1)];
            bool drawn = false;
            for (const auto& op : t.port.Drawn(RecordingPort::Op::Kind::Picture, 2000 + card))
                drawn |= op.rect == rect;
            EXPECT_TRUE(drawn) << "place " << place << " card " << card;
        }
        // The places follow the order in which the hand is shown, which depends on the game, while
        // the session keeps its own order. Sorting both leaves the question of whether they are
        // the same cards.
        std::sort(shown.begin(), shown.end());
        std::sort(dealt.begin(), dealt.end());
        EXPECT_EQ(shown, dealt);
    }
}

}  // namespace

// ---- The voices and movies of the game ----

std::vector<RecordingTableServices::Sound> SoundsFrom(const RecordingTableServices& s, size_t from) {
    // Callers note the number of sounds before an action and get what was added since. The start
    // is limited to the current size, so a list that was shortened in between gives an empty
    // result instead of an invalid range.
    return {s.sounds.begin() + std::ptrdiff_t(std::min(from, s.sounds.size())), s.sounds.end()};
}

TEST(SkatTableVoices, TheDeclaredGameIsSpokenByAComputerDeclarerWithItsAnnouncementsThenContraAndRe) {
    using Sound = RecordingTableServices::Sound;
    // The voices are listed in speaking order with their seat. Suit and grand games name the game
    // first and then add hand, Schneider, Schwarz and ouvert one by one, while a null game has one
    // voice for the whole variant.
    struct Case {
        const char* what;
        int declarer;
        int code;
        bool contra, re;  // Contra said by seat 0 before the game begins
        std::vector<Sound> voices;
    };
    const Case cases[] = {
        {"a suit game", 1, 4, false, false, {{1520, 1}}},
        {"a grand", 2, kCodeGrand, false, false, {{1532, 2}}},
        {"a hand game announced Schneider", 1, 8 | kCodeHand | kCodeSchneider, false, false,
         {{1521, 1}, {1522, 1}, {1523, 1}}},
        {"a grand ouvert", 2, kCodeGrand | kCodeHand | kCodeSchneider | kCodeSchwarz | kCodeOuvert, false, false,
         {{1532, 2}, {1522, 2}, {1523, 2}, {1524, 2}, {1525, 2}}},
        {"a null hand names its variant alone", 1, kCodeNullHand, false, false, {{1527, 1}}},
        {"a null ouvert", 2, kCodeNullOuvert, false, false, {{1528, 2}}},
        {"Contra and Re follow the game", 1, kCodeGrand, true, true, {{1532, 1}, {1530, 0}, {1531, 1}}},
        {"the human's own game is not told back", 0, kCodeGrand, true, false, {{1530, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SkatTableFixture t;
        t.preferences.data.soundOn = 1;
        t.OpenTable();
        t.Deal(2, 17, 17);
        SkatSessionRecord& r = t.session.Record();
        // The seats are dealt limits of 17 and so passed without a bid. A bid is entered by hand,
        // because a declaration on a deal without one would be taken for something other than a
        // normal game.
        r.currentBid = 18;  // as an organizer's bidding left it: a game, not Ramsch
        // With no computer seats the table does not choose a game or play cards by itself. The
        // declaration comes in from outside through OnGameDeclared, and no sounds of a computer's
        // play mix with it.
        t.session.SetComputerSeats(false, false, false);  // the seats play elsewhere and declare their own games
        r.contra = c.contra ? 1 : 0;
        r.contraSeat = c.contra ? 0 : -1;
        r.re = c.re ? 1 : 0;
        int skat1 = 0, skat2 = 0;
        t.session.GetSkatCards(skat1, skat2);
        const size_t before = t.services.sounds.size();
        t.services.waits.clear();
        ASSERT_TRUE(t.view->OnGameDeclared(c.code, skat1, skat2, c.declarer));
        ASSERT_EQ(t.view->Phase(), kSkatPhasePlay);
        std::vector<Sound> voices;
        // The range covers the voices that tell the game, with Contra and Re. Sounds of the cards
        // and the bidding lie outside it and are left out.
        for (const Sound& s : SoundsFrom(t.services, before))
            if (s.event >= 1518 && s.event <= 1533)
                voices.push_back(s);
        EXPECT_EQ(voices, c.voices);
        // The pauses are compared in order from the start of the list. With a Re there are 50
        // ticks before it and then the 33 of the sound; without one only the 33. Later waits are
        // not looked at, and the size check keeps the comparison within the list.
        const std::vector<uint32_t> pauses = c.re ? std::vector<uint32_t>{50, 33} : std::vector<uint32_t>{33};
        ASSERT_GE(t.services.waits.size(), pauses.size());
        EXPECT_TRUE(std::equal(pauses.begin(), pauses.end(), t.services.waits.begin()))
            << "Re after a pause (the human's Contra without one), then the pause of the sound";
    }
}

TEST(SkatTableVoices, WithoutSoundTheHumansGameIsSilentAndAComputersIsSpokenOnlyWithAnimations) {
    for (bool animations : {false, true}) {
        SCOPED_TRACE(animations ? "animations on" : "animations off");
        SkatTableFixture t;
        t.preferences.data.soundOn = 0;
        t.preferences.data.animationsOn = animations ? 1 : 0;
        DefendAgainstSeatOne(t);
        // The filter takes in the voices that name a game and leaves out the ones that announce
        // hand, Schneider, Schwarz or ouvert. It must be this wide because the game seat 1 picks
        // depends on its cards.
        const bool spoken = std::any_of(t.services.sounds.begin(), t.services.sounds.end(), [](const auto& s) {
            return s.seat == 1 && ((s.event >= 1518 && s.event <= 1521) || (s.event >= 1526 && s.event <= 1529) ||
                                   s.event == 1532);
        });
        EXPECT_EQ(spoken, animations) << "seat 1's game";
    }
}

TEST(SkatTableVoices, TheEmptyTrickAndTheSeatIndicatorStandBeforeTheGameIsTold) {
    struct Case {
        const char* what;
        bool humanDeclares;
        bool sound, animations;
    };
    // In each row something is told at the start of the card play, a movie or voice with
    // animations or a wait with sound. That first sound or wait is the moment at which the picture
    // of the table is inspected.
    const Case cases[] = {
        {"a computer declarer with animations", false, false, true},
        {"a computer declarer with sound", false, true, false},
        {"the human's game with sound", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SkatTableFixture t;
        t.preferences.data.soundOn = c.sound ? 1 : 0;
        t.preferences.data.animationsOn = c.animations ? 1 : 0;
        // At the first sound or wait of the card play: the seat indicators
        // drawn since the last one before it.
        size_t from = 0;
        std::optional<size_t> indicators;
        // Before the card play the hook moves the starting mark forward at each sound or wait. At
        // the first one in the card play it counts the indicator pictures drawn since that mark
        // and keeps the result. It does nothing later, and nothing while the fixture has no view
        // yet.
        auto note = [&] {
            if (t.view == nullptr || indicators)
                return;
            if (t.view->Phase() != kSkatPhasePlay) {
                from = t.port.ops.size();
                return;
            }
            indicators = size_t(std::count_if(t.port.ops.begin() + std::ptrdiff_t(from), t.port.ops.end(),
                                              [](const RecordingPort::Op& op) {
                                                  return op.kind == RecordingPort::Op::Kind::Picture && op.picture == 3010;
                                              }));
        };
        // Both hooks get the same function, because the rows differ in whether a sound or a wait
        // comes first. They are set before the game is brought about, since the telling happens
        // inside the declaration.
        t.services.duringSound = note;
        t.services.duringWait = note;
        PlayAGame(t, c.humanDeclares);
        ASSERT_TRUE(indicators.has_value()) << "the game is told";
        EXPECT_GE(*indicators, 1u);
    }
}

TEST(SkatTableVoices, EachSeatsCardComesWithItsMovieOrItsVoiceOncePerTrick) {
    struct Case {
        const char* what;
        bool animations;
        bool moviesPlay;
        std::vector<RecordingTableServices::Movie> movies;
        std::vector<int> voicedSeats;  // the card voice 1503, in the trick's order
        size_t playWaits;
    };
    // Seat 1 leads the first trick with nine cards left (more than three).
    const Case cases[] = {
        {"without animations every card is voiced", false, false, {}, {1, 2, 0}, 1},
        {"the movies play for the computer seats", true, true, {{38, 1}, {41, 2}}, {0}, 0},
        {"a movie refused ends the movies of the trick", true, false, {{38, 1}}, {1, 2, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SkatTableFixture t;
        t.preferences.data.soundOn = 0;
        t.preferences.data.animationsOn = c.animations ? 1 : 0;
        t.preferences.data.animationExclusions = 0;
        t.services.moviesPlay = c.moviesPlay;
        TakeUpTheSkat(t);
        t.view->ChooseDiscard(t.view->HandCard(1));
        t.view->ChooseDiscard(t.view->HandCard(2));
        t.Item(kSkatItemGameCombo).selection = ComboEntryOf(t, "Grand");
        const size_t before = t.services.sounds.size();
        t.services.waits.clear();
        // Sounds, waits and movies of the deal have to be out of the way: the sounds by
        // remembering their number, the other two by emptying the lists.
        t.services.movies.clear();  // the dealer's movie of the deal
        t.view->OnCommand(kSkatItemDeclare);
        ASSERT_EQ(t.view->Phase(), kSkatPhasePlay);
        // With dealer 0 seat 1 leads, seat 2 follows and the human plays last. The voiced seats
        // are expected in this order, so a different leader makes the rest of the test
        // meaningless.
        ASSERT_EQ(t.session.Analysis().leader, 1);
        ASSERT_TRUE(t.view->HumansTurn());
        const int place = PlayablePlace(t);
        ASSERT_NE(place, 0);
        t.view->HandleCardClick(place, true, true);
        ASSERT_TRUE(t.view->TrickAwaitsPutAway());
        // The repaint comes before the movies and voices are counted. If drawing the trick were
        // tied to telling it, each card would be announced a second time here and the lists would
        // be longer than expected.
        t.view->Paint(Rect{});  // a repaint shows the trick again, silently
        EXPECT_EQ(t.services.movies, c.movies);
        std::vector<int> voiced;
        for (const auto& s : SoundsFrom(t.services, before))
            if (s.event == 1503)
                voiced.push_back(s.seat);
        EXPECT_EQ(voiced, c.voicedSeats);
        // The wait is recognized by its length, computed from the same delay the table uses. It
        // appears once where seat 2 has no movie to fill the time, and not at all where the movies
        // play.
        const uint32_t playWait = uint32_t(t.preferences.GetDelayForCommand(1503) * 6);
        EXPECT_EQ(size_t(std::count(t.services.waits.begin(), t.services.waits.end(), playWait)), c.playWaits)
            << "seat 2 takes its time without a movie; seat 1 leads at once";
        for (int seat = 0; seat < 3; ++seat) {
            const Rect trickPlace = t.view->Places().trick[size_t(seat)];
            EXPECT_FALSE(std::none_of(t.port.ops.begin(), t.port.ops.end(), [&](const RecordingPort::Op& op) {
                return op.kind == RecordingPort::Op::Kind::Picture && op.rect == trickPlace;
            })) << "seat " << seat << "'s card on the table";
        }

        t.view->OnCommand(kSkatItemPutAway);
        const size_t afterFirst = t.services.sounds.size();
        // If the human is to play in the second trick he plays a card. The marks of the first
        // trick must have been reset by then: a voice already used there has to be heard once more
        // for his new card.
        if (t.view->HumansTurn()) {
            const int next = PlayablePlace(t);
            ASSERT_NE(next, 0);
            t.view->HandleCardClick(next, true, true);
        }
        const std::vector<RecordingTableServices::Sound> second = SoundsFrom(t.services, afterFirst);
        EXPECT_EQ(std::count_if(second.begin(), second.end(), [](const auto& s) { return s.event == 1503 && s.seat == 0; }),
                  1)
            << "the next trick voices the human's card again";
    }
}

TEST(SkatTableOrganizer, TheHumansReAndClaimsAreToldToTheOrganizerThatPlaysTheOtherSeats) {
    struct Case {
        const char* what;
        bool secureClaim;
        std::vector<std::string> told;
    };
    const Case cases[] = {
        {"Re, then a claim not secure plays on", false, {"request 5 0", "request 1 1"}},
        {"Re, then a secure claim ends the game", true, {"request 5 0", "request 1 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SkatTableFixture t;
        DeclareAGrand(t);
        t.session.Record().contra = 1;
        t.session.Record().contraSeat = 1;
        // The organizer comes in after the game is set up, so its list starts with the Re. The
        // Contra it answers is written into the record, as no computer seat says one.
        LinkedOrganizer organizer;
        t.view->OnCommand(kSkatMenuContra);  // "Do you really want to Re-double?" Yes
        ASSERT_EQ(t.session.Record().re, 1);
        // NotifyOwner is given the verdict, 0 for secure and 1 for not, and the claiming seat. For
        // the human's claim it is passed on as request 1 with the verdict as its data; the Re
        // before it went out as request 5.
        t.view->NotifyOwner(c.secureClaim ? 0 : 1, 0);
        EXPECT_EQ(organizer.Told(), c.told);
        EXPECT_EQ(t.view->Phase(), c.secureClaim ? kSkatPhaseGameOver : kSkatPhasePlay);
        const size_t told = organizer.Told().size();
        // A claim by seat 1 reached the table from the organizer in the first place. Telling it
        // back would echo the message, so the number of texts must not change.
        t.view->NotifyOwner(1, 1);
        EXPECT_EQ(organizer.Told().size(), told) << "another seat's claim came from the organizer";
    }
    SkatTableFixture alone;
    DeclareAGrand(alone);
    alone.session.Record().contra = 1;
    alone.session.Record().contraSeat = 1;
    {
        LinkedOrganizer organizer;
        // The server is still installed but the program is no link client. The Re is booked at the
        // table as usual, yet nothing goes out. The destructor puts the flag back to what it was
        // before the block.
        gLinkClient = 0;  // a table of its own tells nobody
        alone.view->OnCommand(kSkatMenuContra);
        alone.view->NotifyOwner(1, 0);
        EXPECT_EQ(alone.session.Record().re, 1);
        EXPECT_TRUE(organizer.Told().empty());
    }
}

// The table of an organizer: its trick ends with the organizer's word, the
// hand waits until the table goes on, and the other seats' cards come from it.
TEST(SkatTableOrganizer, AtAnOrganizersTableTheTrickEndsAndTheSeatsPlayByItsWord) {
    SkatTableFixture t;
    DefendAgainstSeatOne(t);
    ASSERT_TRUE(t.view->HumansTurn());
    // Declaration and the computer seats' first cards are done by the table itself. Only from here
    // on does it count as the organizer's table, on which a complete trick is not settled locally.
    LinkedOrganizer organizer;
    t.view->HandleCardClick(PlayablePlace(t), true, true);
    ASSERT_NE(t.session.GetTrickCardOfSeat(0), 0) << "the human's card completes the trick";
    const SeatIndicator& indicator = *t.view->Indicator();

    // The organizer's word names the seat that took the trick. It makes the trick ready to be put
    // away but leaves the cards in the session, since the player should still see them.
    t.view->NoteSeatAction(0);
    for (int seat = 0; seat < 3; ++seat)
        EXPECT_NE(t.session.GetTrickCardOfSeat(seat), 0) << "the trick lies on the table until it is put away";
    EXPECT_TRUE(t.view->TrickAwaitsPutAway());
    EXPECT_TRUE(t.Usable(kSkatItemPutAway));
    EXPECT_EQ(indicator.LeadSeat(), 0);
    EXPECT_FALSE(indicator.Visible());
    // Putting the trick away is what finally clears the three cards and makes the named seat the
    // leader. The organizer's word counts here, whichever seat the cards themselves would favour.
    t.view->OnCommand(kSkatItemPutAway);
    EXPECT_EQ(t.session.Analysis().leader, 0) << "the table's word on who leads";
    for (int seat = 0; seat < 3; ++seat)
        EXPECT_EQ(t.session.GetTrickCardOfSeat(seat), 0) << "the trick is over for the session";
    const int place = PlayablePlace(t);
    ASSERT_NE(place, 0);
    // The human is the leader, but the table has not been released yet, and the click on a
    // playable card has to be without effect. The same click works after EnableSeatIndicator, so
    // the release is the only difference between the two.
    t.view->HandleCardClick(place, true, true);
    EXPECT_EQ(t.session.GetTrickCardOfSeat(0), 0) << "the hand waits for the table to go on";

    t.view->EnableSeatIndicator();
    EXPECT_TRUE(indicator.Visible());
    t.view->HandleCardClick(place, true, true);
    ASSERT_NE(t.session.GetTrickCardOfSeat(0), 0);

    uint8_t legal[12] = {};
    // The human has led, so seat 1 is next. One of its legal cards is handed in as the organizer
    // would do it, and the marker then moves on to seat 2.
    ASSERT_GT(t.session.LegalCards(1, legal), 0);
    t.port.Forget();
    ASSERT_TRUE(t.view->NoteBid(1, legal[0]));
    EXPECT_EQ(indicator.Marker(), 2) << "seat 2 is to play";
    const Rect seat1Place = t.view->Places().trick[1];
    const std::vector<RecordingPort::Op> pictures = t.port.Drawn(RecordingPort::Op::Kind::Picture);
    EXPECT_TRUE(std::any_of(pictures.begin(), pictures.end(),
                            [&](const RecordingPort::Op& op) { return op.rect == seat1Place; }))
        << "seat 1's card lies on the table";
}

// While the organizer's table waits with a complete trick, a click on the
// hand puts the trick away when the human took it, and plays no card; a trick
// another seat took stays until Put Away.
TEST(SkatTableOrganizer, AClickWhileTheTableWaitsPutsAwayOnlyATrickTheHumanTook) {
    // The two flags are indexed by whether the human took the trick. The loop ends as soon as both
    // kinds have been examined once.
    bool seen[2] = {false, false};  // another seat took it, the human took it
    for (int deal = 0; deal < 200 && !(seen[0] && seen[1]); ++deal) {
        // The deal number carries two things: the tens choose the seed and the ones the place from
        // which a legal card is sought. Number 13 means seed 2 starting at place 4. Trying
        // different cards on the same deal lets the trick fall to different winners.
        const int first = deal % 10 + 1;
        SkatTableFixture t;
        SeedRandom(uint32_t(1 + deal / 10));  // after the fixture's own seed
        t.OpenTable();
        t.session.SetSeatDoubles(1, false);
        t.session.SetSeatDoubles(2, false);
        t.Deal(0, 27, 20);
        t.view->OnCommand(kSkatItemPass);
        // Seat 1 plays a game and the human's card is the trick's last.
        if (t.view->Phase() != kSkatPhasePlay || t.session.Declarer() != 1 || !t.view->HumansTurn() ||
            t.session.GetTrickCardOfSeat(2) == 0)
            continue;
        LinkedOrganizer organizer;
        // The human's card that completes the trick: the first legal one from place `first` on.
        int place = 0;
        uint8_t legal[12] = {};
        const int count = t.session.LegalCards(0, legal);
        // A legal card is taken from the starting place upwards without going round to place 1.
        // When there is none the deal is skipped; the same seed with a lower starting place covers
        // the cards in front.
        for (int p = first; p <= 10 && place == 0; ++p)
            if (std::find(legal, legal + count, uint8_t(t.view->HandCard(p))) != legal + count)
                place = p;
        if (place == 0)
            continue;
        t.view->HandleCardClick(place, true, true);
        ASSERT_NE(t.session.GetTrickCardOfSeat(0), 0);
        const bool humanTook = t.session.IsTrickWonByHuman();
        // The organizer's word follows the cards when the human won. For any other winner seat 1
        // is named, which is enough because the test only distinguishes the human from the others.
        const int winner = humanTook ? 0 : 1;  // the organizer's word; another seat's trick is not put away here
        // A kind already seen is skipped before the organizer's word is given. This saves
        // repeating the same check and lets the search go on for the missing kind.
        if (seen[humanTook ? 1 : 0])
            continue;
        seen[humanTook ? 1 : 0] = true;
        SCOPED_TRACE(humanTook ? "the human took the trick" : "another seat took the trick");
        t.view->NoteSeatAction(winner);
        ASSERT_TRUE(t.view->TrickAwaitsPutAway());
        int next = 1;
        while (next < 10 && t.view->HandCard(next) == 0) ++next;
        ASSERT_NE(t.view->HandCard(next), 0);
        // The cards are counted through the view, so the number before and after the click is what
        // the player sees. It must be the same even when the click puts the trick away, as that
        // click must not also play the card under it.
        auto held = [&] {
            int n = 0;
            for (int p = 1; p <= 10; ++p) n += t.view->HandCard(p) != 0 ? 1 : 0;
            return n;
        };
        const int before = held();
        t.view->HandleCardClick(next, true, true);
        EXPECT_EQ(t.view->TrickAwaitsPutAway(), !humanTook);
        EXPECT_EQ(t.session.GetTrickCardOfSeat(0) == 0, humanTook) << "put away, or left on the table";
        EXPECT_EQ(held(), before) << "no card is played while the table waits";
        EXPECT_EQ(t.view->Phase(), kSkatPhasePlay);
    }
    EXPECT_TRUE(seen[0] && seen[1]) << "the deals give a trick of either kind";
}

TEST(SkatTablePlay, AComputerDeclarersOpenGameOpensItsCardsAndTheWindowComesBackWhenCovered) {
    struct Case {
        int code;
        std::vector<int> opened;
    };
    for (const Case& c : {Case{kCodeNullOuvert, {1}}, Case{kCodeGrand | kCodeHand | kCodeOuvert, {1}},
                          Case{kCodeGrand, {}}}) {
        SCOPED_TRACE(testing::Message() << "game " << c.code);
        SkatTableFixture t;
        // The game that a computer seat is to declare is set before the human passes inside the
        // helper. Later it would have no effect, because the seat declares during that pass.
        t.session.computerGame = c.code;
        DefendAgainstSeatOne(t);
        // The hand bit is left out of the comparison. What decides whether the cards are opened is
        // the open game itself.
        EXPECT_EQ(t.session.GetGameCode() & ~kCodeHand, c.code & ~kCodeHand);
        EXPECT_EQ(t.services.openCards, c.opened) << "at the declaration";
        // The table covers the open cards: the next turns of the computer seats show them again.
        t.services.openCards.clear();
        // The services now report that the window of the open cards is covered. The list was
        // emptied first, so a new entry can only come from the table bringing the window back
        // during the following turns.
        t.services.cardsWindowCovered = true;
        t.PutTricksAway(1);
        if (t.view->Phase() == kSkatPhasePlay)  // a null game may be over at its first trick
            EXPECT_EQ(t.services.openCards.empty(), c.opened.empty());
        else
            EXPECT_EQ(c.code, kCodeNullOuvert);
    }
}

TEST(SkatTableMenus, TheOtherHandsAreOpenOnlyInASeriesWithoutStakesOrToAnOpenDeclarer) {
    struct Case {
        const char* what;
        int sessionKind;
        int computerGame;  // -1: the human declares
        bool seat1, seat2, cardsPlayed, oldGame;
    };
    // For stakes the other hands stay closed, except that of a declarer who plays open, and the
    // command for old games is closed too. Without stakes everything can be looked at, the bidding
    // included.
    const Case cases[] = {
        {"stakes, the human's grand", kSessionSingleTable, -1, false, false, false, false},
        {"stakes, seat 1's null ouvert", kSessionSingleTable, kCodeNullOuvert, true, false, false, false},
        {"no stakes", kSessionFreePlay, -1, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SkatTableFixture t;
        t.preferences.data.sessionKind = int16_t(c.sessionKind);
        t.OpenTable();
        t.Deal(0, 27, 20);
        MenuStates bidding;
        t.view->UpdateMenus(bidding);
        EXPECT_EQ(bidding.Enabled(kSkatMenuOpenCardsFirst), c.sessionKind == kSessionFreePlay) << "while bidding";
        EXPECT_EQ(bidding.Enabled(kSkatMenuOpenCardsFirst + 1), c.sessionKind == kSessionFreePlay);
        if (c.computerGame == -1) {
            t.ChooseBid(30);
            t.view->OnCommand(kSkatItemTakeSkat);
            t.view->ChooseDiscard(t.view->HandCard(1));
            t.view->ChooseDiscard(t.view->HandCard(2));
            t.Item(kSkatItemGameCombo).selection = ComboEntryOf(t, "Grand");
            t.view->OnCommand(kSkatItemDeclare);
        } else {
            // As the human passes next, seat 1 wins and declares the game set here. The order of
            // these two lines is therefore fixed.
            t.session.computerGame = c.computerGame;
            t.view->OnCommand(kSkatItemPass);
        }
        ASSERT_EQ(t.view->Phase(), kSkatPhasePlay);
        MenuStates play;
        t.view->UpdateMenus(play);
        EXPECT_EQ(play.Enabled(kSkatMenuOpenCardsFirst), c.seat1);
        EXPECT_EQ(play.Enabled(kSkatMenuOpenCardsFirst + 1), c.seat2);
        EXPECT_EQ(play.Enabled(kSkatMenuCardsPlayed), c.cardsPlayed);
        EXPECT_EQ(play.Enabled(kSkatMenuOldGameAgain), c.oldGame);
        // The next deal closes the windows of the hands in a game for stakes.
        const int closed = t.services.cardWindowsClosed;
        t.view->GiveUp(0, false, true);
        t.view->OnCommand(kSkatItemStart);
        EXPECT_EQ(t.services.cardWindowsClosed, closed + (c.sessionKind == kSessionFreePlay ? 0 : 1));
    }
}

// A game document that counts the tricks written into it.
class TrickCountingDocument final : public GameDocument {
public:
    // The call is passed on to the base class after counting, so the document behaves like a real
    // one and the game played into it is not changed by being watched.
    void SetTrickEntry(int trick, const uint8_t* cards, int leader) override {
        ++tricksWritten;
        GameDocument::SetTrickEntry(trick, cards, leader);
    }
    int tricksWritten = 0;
};

TEST(SkatTableClaim, TheNullPlayOutOfTheClaimTestWritesNoTrickIntoTheGameDocument) {
    SkatTableFixture t;
    TrickCountingDocument document;
    // The document must know the session and its kind of game before the session is given the
    // document. Applying the settings and naming seats 1 and 2 as computer seats follow, so that
    // the declaration below runs on a session that is fully set up.
    document.Attach(&t.session, nullptr, nullptr, &t.preferences);
    document.SetGameKind(kDocumentSkat);
    t.session.AttachDocument(&t.preferences, &document, 1);
    t.session.ApplySettings(&t.preferences);
    t.session.SetComputerSeats(false, true, true);
    DeclareWithTheSkat(t, "Null Ouvert");
    ASSERT_EQ(t.view->Phase(), kSkatPhasePlay);
    // The number is taken after the declaration, as tricks may be entered during normal play. Only
    // the play-out itself must add none, since it merely tries how the game would end.
    const int written = document.tricksWritten;
    t.session.SimulateRestOfSkatGame();
    EXPECT_EQ(document.tricksWritten, written) << "the play-out leaves the document as it was";
}

TEST(SkatTableBidding, WithAnimationsTheDealerDealsInItsMovie) {
    struct Case {
        int dealer;
        std::vector<int> kinds;  // the dealer's shuffle, its deal, the cards coming, the last
    };
    // A computer dealer has two movies of its own before the three of the cards, and which two
    // depends on the seat: 3 and 9 for seat 1, 2 and 10 for seat 2. When the human deals one
    // movie, 8, stands in their place.
    for (const Case& c : {Case{1, {3, 9, 15, 16, 14}}, Case{2, {2, 10, 15, 16, 14}}, Case{0, {8, 15, 16, 14}}}) {
        SCOPED_TRACE(testing::Message() << "dealer " << c.dealer);
        SkatTableFixture t;
        t.preferences.data.animationsOn = 1;
        t.OpenTable();
        t.Deal(c.dealer, 17, 17);
        std::vector<int> kinds;
        for (const RecordingTableServices::Movie& movie : t.services.movies)
            kinds.push_back(movie.kind);
        // The check has to be fatal: if the list were shorter, the resize below would lengthen it
        // with zeros and hide that movies are missing.
        ASSERT_GE(kinds.size(), c.kinds.size());
        kinds.resize(c.kinds.size());  // the card-playing movies may follow
        EXPECT_EQ(kinds, c.kinds);
        EXPECT_EQ(t.view->Phase(), kSkatPhaseBidding);
    }
}

// A point of the table whose hit test gives the area; none when no point does.
std::optional<std::pair<int, int>> PointOfArea(SkatTableFixture& t, int area) {
    // The table is scanned in steps of four pixels from the top left, and the first hit is
    // returned as vertical, then horizontal. The step makes the search quick, at the price that an
    // area narrower than four pixels could be missed.
    for (int v = 0; v < 600; v += 4)
        for (int h = 0; h < 800; h += 4)
            if (t.view->HitTest(v, h) == area)
                return std::make_pair(v, h);
    return std::nullopt;
}

TEST(SkatTablePlay, AClickOnTheTableBeepsAndOneOnASeatsPlateShowsTheLastTrick) {
    SkatTableFixture t;
    DeclareAGrand(t);
    const auto centre = PointOfArea(t, 100);
    ASSERT_TRUE(centre.has_value());
    const int beeps = t.alerts.sink.beeps;
    t.view->OnClick(centre->first, centre->second, false);
    EXPECT_EQ(t.alerts.sink.beeps, beeps + 1);
    int plates = 0;
    // Which of the three plate areas can be hit depends on the layout, so one without a point is
    // passed over. At least one must exist, and each click must open one last-trick window.
    for (int area : {106, 107, 109}) {
        const auto plate = PointOfArea(t, area);
        if (!plate)
            continue;
        ++plates;
        t.view->OnClick(plate->first, plate->second, false);
    }
    ASSERT_GT(plates, 0) << "a seat's plate on the table";
    EXPECT_EQ(t.services.lastTrickWindows, plates);
}

TEST(SkatTablePlay, ASeatsPlaceRaisesItsBubbleExceptInsideTheDeclarationBox) {
    // On the smallest screen the box stands above the hand, over a corner of
    // seat 2's place and over the right end of the player's own.
    for (const int area : {101, 104}) {
        SCOPED_TRACE(area);
        SkatTableFixture t(kScreen640x480);
        t.port.SetPictureSize(1508, 300, 120);  // the box's picture as the program has it
        t.WinTheBidding(false);
        t.port.Forget();
        t.view->Paint(Rect{});
        const std::vector<RecordingPort::Op> boxes = t.port.Drawn(RecordingPort::Op::Kind::Picture, 1508);
        ASSERT_EQ(boxes.size(), 1u) << "the declaration box";
        const Rect box = boxes[0].rect;
        std::optional<std::pair<int, int>> inside, outside;
        // Points are sought in steps of two, finer than elsewhere, because the part of the place
        // inside the box may be small. The first point of each kind is kept; a later one does not
        // replace it.
        for (int v = 0; v < 480; v += 2)
            for (int h = 0; h < 640; h += 2) {
                if (t.view->HitTest(v, h) != area)
                    continue;
                // The hit test reports the same area inside and outside the box. It is the click
                // that must tell them apart, so one point is collected from each side and both are
                // clicked.
                auto& point = PtInRect(v, h, &box) ? inside : outside;
                point = point.value_or(std::make_pair(v, h));
            }
        ASSERT_TRUE(inside.has_value()) << "the place reaches into the declaration box";
        ASSERT_TRUE(outside.has_value());
        // The click inside comes first. In the other order a bubble already raised outside would
        // still be showing, and the check for none would fail without a fault of the click.
        t.view->OnClick(inside->first, inside->second, false);
        EXPECT_FALSE(t.view->BubbleShown()) << "a click inside the box while declaring";
        t.view->OnClick(outside->first, outside->second, false);
        EXPECT_TRUE(t.view->BubbleShown()) << "a click on the rest of the place";
        // In the card play the box is gone and the whole place raises the bubble.
        SkatTableFixture play(kScreen640x480);
        play.port.SetPictureSize(1508, 300, 120);
        DeclareAGrand(play);
        // The second table has a different phase, and this confirms that the point still belongs
        // to the same place there. Otherwise the click would prove nothing about the missing box.
        ASSERT_EQ(play.view->HitTest(inside->first, inside->second), area);
        play.view->OnClick(inside->first, inside->second, false);
        EXPECT_TRUE(play.view->BubbleShown());
    }
}

TEST(SkatTableVoices, ARichTrickOfASideFarBehindIsRemarkedOn) {
    int remarked = 0;
    // Deals of several seeds until one brings a rich trick; every trick on the way is checked.
    for (int seed = 1; seed <= 40 && remarked == 0; ++seed) {
        // Two kinds of game alternate with the seeds, which varies how the points are spread over
        // the tricks. The search stops after the first game in which a remark was heard.
        const char* game = seed % 2 != 0 ? "Grand" : "Clubs";
        SCOPED_TRACE(testing::Message() << game << ", seed " << seed);
        SkatTableFixture t;
        SeedRandom(uint32_t(seed));
        t.session.SetSeatDoubles(1, false);
        t.session.SetSeatDoubles(2, false);
        DeclareWithTheSkat(t, game);
        for (int step = 0; step < 40 && t.view->Phase() == kSkatPhasePlay; ++step) {
            if (!t.view->TrickAwaitsPutAway()) {
                ASSERT_TRUE(t.PlayAHumanCard());
                continue;
            }
            // The pointer looks into the running analysis, so its values change when the trick is
            // booked. The two sums are copied beforehand, and the points gained are the difference
            // afterwards.
            const uint8_t* points = t.session.Analysis().points;
            const int before[2] = {points[0], points[1]};
            const size_t sounds = t.services.sounds.size();
            t.view->OnCommand(kSkatItemPutAway);
            // The points of the trick are booked before the next trick's cards are played.
            int voiced = 0;
            for (size_t i = sounds; i < t.services.sounds.size(); ++i)
                voiced += t.services.sounds[i].event == 1506;
            const int gained[2] = {points[0] - before[0], points[1] - before[1]};
            bool rich = false;
            // A trick is rich when it brings a side more than 24 points while that side had fewer
            // than 40. From 30 a trick of 25 qualifies; a trick of 24 does not, nor does one of 25
            // for a side that already has 40.
            for (int side = 0; side < 2; ++side)
                rich = rich || (gained[side] > 24 && before[side] < 40);
            // The exact number is compared only while the game goes on, when the change in points
            // stems from the one trick just put away.
            if (t.view->Phase() == kSkatPhasePlay && !t.view->TrickAwaitsPutAway()) {
                EXPECT_EQ(voiced, rich ? 1 : 0) << "step " << step;
            }
            remarked += voiced;
        }
    }
    EXPECT_GT(remarked, 0) << "some rich trick in these games";
}

TEST(SkatTableDrawing, TheRamschResultShowsTheSkatAndWhoTookNoTrickAndThePairingsLastGameIsNoted) {
    SkatTableFixture t;
    t.PassIntoRamsch();
    t.PutTricksAway(kSkatHandPlaces);
    ASSERT_EQ(t.view->Phase(), kSkatPhaseGameOver);
    // The lambda repaints and returns all texts of that one repaint. It is used again after each
    // change of the state, so the results can be told apart as before and after.
    auto written = [&t] {
        t.port.Forget();
        t.view->Paint(Rect{});
        std::vector<std::string> texts;
        for (const RecordingPort::Op& op : t.port.Drawn(RecordingPort::Op::Kind::Text))
            texts.push_back(op.text);
        return texts;
    };
    auto has = [](const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    const std::vector<std::string> texts = written();
    const SkatAnalysis& a = t.session.Analysis();
    EXPECT_TRUE(has(texts, "Skat")) << "the skat's row";
    // In a Ramsch each seat has points of its own. What the three of them lack to 120 is what lay
    // in the skat, and this number must stand in the result.
    EXPECT_TRUE(has(texts, std::to_string(120 - a.points[0] - a.points[1] - a.points[2])));
    const bool someoneWithoutTrick = a.tookTrick[0] == 0 || a.tookTrick[1] == 0 || a.tookTrick[2] == 0;
    EXPECT_EQ(has(texts, "(no Tricks)"), someoneWithoutTrick);
    // A Ramsch lost by more than one names them all: the entry as a Ramsch two
    // seats lose with the same points charges it.
    SkatGameResult shared =
        ReadSkatScoreEntry(t.session.ScoreRecord(), SkatScoreCount(t.session.ScoreRecord()) - 1);
    // The last entry is rewritten so that seats 0 and 1 lose 30 each and seat 2 nothing. The
    // analysis is marked as not won as well, so that the panel speaks of a loss. Both names have
    // to appear, joined in one sentence.
    shared.values[0] = shared.values[1] = -30;
    shared.values[2] = 0;
    shared.won = 0;
    WriteSkatScoreEntry(t.session.ScoreRecord(), SkatScoreCount(t.session.ScoreRecord()) - 1, shared);
    t.session.Analysis().won = 0;
    EXPECT_TRUE(has(written(), std::string(t.preferences.PlayerName(0)) + " & " + t.preferences.PlayerName(1) +
                                   " have lost."));
    // This looks at the texts from the first repaint, before the end of the series was noted. The
    // same sentence has to be present in a repaint made after the call.
    EXPECT_FALSE(has(texts, "The last game of this pairing has been reached!"));
    t.view->NoteSeriesEnd();
    EXPECT_TRUE(has(written(), "The last game of this pairing has been reached!"));
}

TEST(SkatTablePlay, TheClockRunsAndATrickIsPutAwayByItselfAfterTheChosenDelay) {
    for (bool automatic : {false, true}) {
        SCOPED_TRACE(automatic ? "automatic Put Away" : "Put Away by hand");
        SkatTableFixture t;
        t.preferences.data.autoPutAway = automatic ? 1 : 0;
        t.preferences.data.putAwayDelay = 10;  // 10 * 5 - 20 = 30 ticks
        DeclareAGrand(t);
        // A computer seat may lead and complete a trick before the human's first card, depending
        // on the deal. One trick is then put away, so that the human can play a card in either
        // case.
        if (!t.view->HumansTurn())
            t.PutTricksAway(1);
        ASSERT_TRUE(t.PlayAHumanCard());
        ASSERT_TRUE(t.view->TrickAwaitsPutAway());
        const int32_t seconds = t.session.Record().secondsPlayed;
        // The first tick after the trick is complete starts the delay. Counted from 5000, thirty
        // ticks end at 5030, where the trick must still lie; the next tick, 5031, is past the
        // delay and puts it away when that is switched on.
        t.view->OnTick(5000, false);
        // The table's seconds run by the clock and not by the tick argument. Moving the clock by
        // 5000 has to add five seconds at the following tick.
        t.clock.now += 5000;
        t.port.Forget();
        t.view->OnTick(5030, false);
        EXPECT_TRUE(t.view->TrickAwaitsPutAway()) << "not before the delay";
        EXPECT_EQ(t.session.Record().secondsPlayed, seconds + 5) << "the table's seconds run";
        bool clockDrawn = false;
        for (const RecordingPort::Op& op : t.port.Drawn(RecordingPort::Op::Kind::Text))
            clockDrawn = clockDrawn || op.text == ClockText(seconds + 5);
        EXPECT_TRUE(clockDrawn) << "the clock shows them";
        t.view->OnTick(5031, false);
        EXPECT_EQ(t.view->TrickAwaitsPutAway(), !automatic);
    }
}

TEST(SkatTablePlay, OldGameAgainDealsTheSameCardsAfterTheQuestionAndTakesTheResultBack) {
    for (bool confirmed : {false, true}) {
        SCOPED_TRACE(confirmed ? "confirmed" : "declined");
        SkatTableFixture t;
        t.preferences.data.sessionKind = kSessionFreePlay;
        DeclareAGrand(t);
        std::array<uint8_t, 32> deal{};
        // The stored deal is copied before anything else happens to the game. After the command it
        // must be unchanged in both rows, since the repeated game is dealt from it.
        std::copy(std::begin(t.session.Record().storedDeal), std::end(t.session.Record().storedDeal), deal.begin());
        t.view->GiveUp(0, false, true);
        ASSERT_EQ(t.view->Phase(), kSkatPhaseGameOver);
        ASSERT_EQ(SkatScoreCount(t.session.ScoreRecord()), 1);
        t.alerts.sink.alerts.clear();
        // The list of answers is replaced by the one answer for this row. Confirmed, the old
        // result is taken out of the score list and the bidding starts again; declined, the
        // finished game stays as it is with its entry.
        t.alerts.sink.answers = {confirmed ? kAlertOk : kAlertCancel};
        t.view->OnCommand(kSkatMenuOldGameAgain);
        ASSERT_EQ(t.alerts.sink.alerts.size(), 1u);
        EXPECT_EQ(t.alerts.sink.alerts[0].index, 33) << "asked first";
        EXPECT_EQ(t.view->Phase(), confirmed ? kSkatPhaseBidding : kSkatPhaseGameOver);
        EXPECT_EQ(SkatScoreCount(t.session.ScoreRecord()), confirmed ? 0 : 1);
        EXPECT_TRUE(std::equal(deal.begin(), deal.end(), std::begin(t.session.Record().storedDeal)))
            << "the same cards";
    }
}

TEST(SkatTablePlay, AGameShownAgainOpensTheCardsOfAComputerDeclarerWhoPlaysOpen) {
    struct Case {
        const char* what;
        bool humanDeclares;
        int code;
        std::vector<int> opened;
    };
    const Case cases[] = {
        {"seat 1's grand ouvert", false, kCodeGrand | kCodeHand | kCodeOuvert, {1}},
        {"seat 1's null ouvert", false, kCodeNullOuvert, {1}},
        {"seat 1's null ouvert hand", false, kCodeNullOuvertHand, {1}},
        {"seat 1's grand", false, kCodeGrand, {}},
        {"the human's grand ouvert", true, kCodeGrand | kCodeHand | kCodeOuvert, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SkatTableFixture t;
        PlayAGame(t, c.humanDeclares);
        // The game code is written into the record directly, which gives the table the state of a
        // game that was stored while this code was being played. TakeLoadedGame then has to work
        // from that record alone.
        t.session.Record().gameCode = int16_t(c.code);
        t.view->TakeLoadedGame(kSkatPhasePlay);
        ASSERT_EQ(t.view->Phase(), kSkatPhasePlay);
        EXPECT_EQ(t.services.openCards, c.opened);
        // Changed settings draw the game again, the open cards with it.
        t.services.openCards.clear();
        // New settings make the table draw its game again. The list is emptied in between, so the
        // second comparison proves that the cards were opened once more and not merely that they
        // had been before.
        t.view->ApplySettings();
        EXPECT_EQ(t.view->Phase(), kSkatPhasePlay);
        EXPECT_EQ(t.services.openCards, c.opened) << "after a change of the settings";
    }
}

TEST(SkatTableOrganizer, AWordOfAnotherSeatIsBookedOnlyInTheCardPlayFromASeatOfTheTable) {
    SkatTableFixture t;
    DefendAgainstSeatOne(t);
    const SkatSessionRecord before = t.session.Record();
    // The numbers on both sides of the valid seats are tried, and 255 as a byte that holds no
    // seat. The whole record is compared, so neither a Contra nor its seat may be noted.
    for (int seat : {-1, 3, 255}) {
        t.view->OnSkatChoice(seat);
        EXPECT_EQ(std::memcmp(&before, &t.session.Record(), sizeof before), 0) << "seat " << seat;
    }
    // The same call means two things depending on the speaker. Seat 2 defends against seat 1, so
    // its word is a Contra; seat 1 is the declarer, and its word after that is the Re.
    t.view->OnSkatChoice(2);
    EXPECT_EQ(t.session.Record().contra, 1);
    EXPECT_EQ(t.session.Record().contraSeat, 2);
    t.view->OnSkatChoice(1);
    EXPECT_EQ(t.session.Record().re, 1) << "the declarer's answer";

    SkatTableFixture bidding;
    bidding.OpenTable();
    bidding.Deal(2, 20, 23);
    const SkatSessionRecord dealt = bidding.session.Record();
    // The seat is valid, but no game has been declared yet. The record has to stay as it was after
    // the deal.
    bidding.view->OnSkatChoice(1);
    EXPECT_EQ(std::memcmp(&dealt, &bidding.session.Record(), sizeof dealt), 0) << "no Contra while bidding";
}

TEST(SkatTableBottomBar, TheHumansPlaceInTheBiddingShowsWhoDealtUntilTheCardPlay) {
    struct Case {
        int dealer;
        const char* role;
    };
    // The dealer is rear hand and the next seat fore hand. Seen from seat 0 this gives rear hand
    // for dealer 0, middle hand for dealer 1 and fore hand for dealer 2.
    const Case cases[] = {{0, "I am Rearhand."}, {1, "I am Middlehand."}, {2, "I am Forehand."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role);
        SkatTableFixture t;
        t.OpenTable();
        // This rule with a limit of 12 makes the bar show the number of the game together with the
        // total. The number is taken from the record afterwards, so that it need not be 1.
        t.preferences.data.skatSeriesEndRule = 8;
        t.preferences.data.seriesGameLimit = 12;
        t.Deal(c.dealer, 20, 23);
        ASSERT_EQ(t.view->Phase(), kSkatPhaseBidding);
        t.port.Forget();
        t.view->Paint(Rect{});
        // All three texts are looked for, the expected one and the two others. A bar that showed
        // two roles at once, or an old one not erased, would fail here.
        for (const char* role : {"I am Rearhand.", "I am Middlehand.", "I am Forehand."}) {
            EXPECT_EQ(t.port.FindText(role) != nullptr, std::string(role) == c.role) << role;
        }
        const std::string games = std::to_string(t.session.Record().gamesDealt) + ". Games of 12";
        EXPECT_NE(t.port.FindText(games), nullptr) << games;
    }
    SkatTableFixture t;
    DeclareAGrand(t);
    t.port.Forget();
    t.view->Paint(Rect{});
    EXPECT_EQ(t.port.FindText("I am Rearhand."), nullptr) << "not in the card play";
}

namespace {

// ---- The room, the decoration and the seat indicator ----

using Op = RecordingPort::Op;

TEST(SkatTableDrawing, TheDecorationBesideTheHandFollowsScreenSizeAndPhase) {
    enum Right { kNoRight, kFarRight, kNearRight };  // 3211 at place 5 + 45 (or + 5 on the smallest screen)
    enum Erased { kNothing, kBesideFive, kBesideTen };
    struct Case {
        int screen;
        bool fullSize;
        int phase;
        bool left;  // 3210 in the margin left of the hand
        Right right;
        Erased erased;
    };
    // The left picture needs a margin beside the hand, which in this table only the largest screen
    // with two rows has. The right one gives way wherever the bidding or declaration controls need
    // its space, and the place beside the hand is erased in the phases that leave something behind
    // there.
    const Case cases[] = {
        {kScreen1024x768, false, kSkatPhaseBidding, true, kFarRight, kNothing},
        {kScreen1024x768, false, kSkatPhaseDeclaration, true, kNoRight, kBesideFive},  // the declaration box's place
        {kScreen1024x768, false, kSkatPhasePlay, true, kFarRight, kBesideFive},  // the human's first trick
        {kScreen800x600, false, kSkatPhaseBidding, false, kNoRight, kNothing},
        {kScreen800x600, false, kSkatPhasePlay, false, kFarRight, kBesideFive},
        {kScreen640x480, false, kSkatPhaseWaiting, false, kNearRight, kNothing},
        {kScreen640x480, false, kSkatPhaseBidding, false, kNoRight, kBesideFive},
        {kScreen1024x768, true, kSkatPhasePlay, false, kNoRight, kBesideTen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "screen " << c.screen << (c.fullSize ? " one row" : " two rows") << " phase "
                                        << c.phase);
        SkatTableFixture t(c.screen, c.fullSize);
        // The pictures get known sizes, since the expected rectangles are calculated from them: a
        // picture 110 by 150 drawn at h, v must end at h + 110, v + 150.
        t.port.SetPictureSize(kSkatDecorLeft, 100, 140);
        t.port.SetPictureSize(kSkatDecorRight, 110, 150);
        if (c.phase == kSkatPhaseWaiting) {
            t.OpenTable();
        } else if (c.phase == kSkatPhaseBidding) {
            t.OpenTable();
            t.Deal(0, 27, 20);
        } else if (c.phase == kSkatPhaseDeclaration) {
            TakeUpTheSkat(t);
        } else {
            DeclareAGrand(t);
        }
        ASSERT_EQ(t.view->Phase(), c.phase);
        t.port.Forget();
        t.view->Paint(Rect{});
        const SkatTablePlaces& p = t.view->Places();
        const Rect bounds = t.view->GetBounds();
        const std::vector<Op> left = t.port.Drawn(Op::Kind::Picture, kSkatDecorLeft);
        if (c.left) {
            ASSERT_EQ(left.size(), 1u);
            // The left edge of 15 comes from centring a picture 100 wide in a margin of 130: (130
            // - 100) / 2. Its height of 140 puts the bottom at 30 + 140 = 170 below the hand's
            // top.
            EXPECT_EQ(left[0].rect, (Rect{15, p.hand[0].top + 30, 115, p.hand[0].top + 170}))
                << "centred in the margin, 30 pixels below the hand's top";
        } else {
            EXPECT_TRUE(left.empty());
        }
        const std::vector<Op> right = t.port.Drawn(Op::Kind::Picture, kSkatDecorRight);
        if (c.right == kNoRight) {
            EXPECT_TRUE(right.empty());
        } else {
            ASSERT_EQ(right.size(), 1u);
            // Index 4 is the last card of the upper row. The distance to the right is 45 and the
            // drop 30 on the larger screens, 5 and 10 on the smallest.
            const int h = p.hand[4].right + (c.right == kFarRight ? 45 : 5);
            const int v = p.hand[0].top + (c.right == kFarRight ? 30 : 10);
            EXPECT_EQ(right[0].rect, (Rect{h, v, h + 110, v + 150}));
        }
        // Both strips run from the right edge of a card to the lower right corner of the content.
        // They differ in the card they start from: the fifth with two rows, the tenth with one.
        // The comparison is exact, so erasing a larger area does not count.
        const Rect besideFive{p.hand[4].right, p.hand[0].top, bounds.right, bounds.bottom};
        const Rect besideTen{p.hand[9].right, p.hand[9].top, bounds.right, bounds.bottom};
        const std::vector<Op> erased = t.port.Drawn(Op::Kind::Erase);
        auto erasedAt = [&erased](const Rect& r) {
            return std::any_of(erased.begin(), erased.end(), [&r](const Op& op) { return op.rect == r; });
        };
        EXPECT_EQ(erasedAt(besideFive), c.erased == kBesideFive);
        EXPECT_EQ(erasedAt(besideTen), c.erased == kBesideTen);
    }
}

TEST(SkatTableDrawing, TheOpponentsFiguresStandAtTheirPlacesOfTheThreeSeatRoom) {
    SkatTableFixture t;
    DefendAgainstSeatOne(t);
    // The states are the numbers of cards left, by seat. They are given directly to the drawing
    // function, so the figures can be checked for hands that would otherwise take many tricks to
    // reach.
    const int seatStates[4] = {10, 2, 1, 0};  // seat 3 is no player
    t.port.Forget();
    t.view->DrawSeatStatus(Rect{0, 0, 792, 366}, 0, kSkatPhasePlay, seatStates);
    std::vector<int> drawn;
    for (const Op& op : t.port.Drawn(Op::Kind::Picture))
        drawn.push_back(op.picture);
    // A figure is found by the element number: the base, three for each place in the room, and one
    // to three for the figure at that place. Seat 1 sits at place 2 and seat 2 at place 1, so the
    // factors are crossed.
    auto id = [&t](int element) { return t.port.PictureId(t.view->RoomPicture(element)); };
    ASSERT_NE(id(kElementSeatStatus + 3 * 1 + 3), -1) << "the room has the right place's figures";
    ASSERT_FALSE(drawn.empty());
    // The room itself is drawn before the figures and is taken off the list. The check before it
    // is fatal, because erasing from an empty vector would be undefined.
    drawn.erase(drawn.begin());  // the room with its players
    EXPECT_EQ(drawn, (std::vector<int>{id(kElementSeatStatus + 3 * 2 + 1), id(kElementSeatStatus + 3 * 1 + 3)}))
        << "seat 1 with two cards left, seat 2 with one at the right place, nobody at the fourth";
}

TEST(SkatTableDrawing, TheSeatIndicatorStandsBetweenTheOpponentsCardsAndFollowsTheLead) {
    SkatTableFixture t;
    DefendAgainstSeatOne(t);
    const SkatTablePlaces& p = t.view->Places();
    // The indicator is 90 pixels wide and centred in the gap between the cards of seats 1 and 2.
    // With a gap of 200 it starts (200 - 90) / 2 = 55 pixels right of seat 1's card.
    const int h = p.trick[1].right + (p.trick[2].left - p.trick[1].right - 90) / 2;
    const int v = p.trick[1].top;
    // The middle letter names the place of the human: forehand when he leads.
    const char* const kMiddle[3] = {"F", "R", "M"};
    for (int trick = 1; trick <= 2; ++trick) {
        SCOPED_TRACE(testing::Message() << "trick " << trick);
        const int leader = t.session.Analysis().leader;
        t.port.Forget();
        t.view->Paint(Rect{});
        const std::vector<Op> plates = t.port.Drawn(Op::Kind::Picture, 3010);
        ASSERT_EQ(plates.size(), 1u);
        EXPECT_EQ(plates[0].rect.left, h);
        EXPECT_EQ(plates[0].rect.top, v);
        const Op* middle = nullptr;
        // The letters differ in width, and a centred letter therefore starts up to two pixels
        // apart. The range is narrow enough to leave out the letters at the left and right.
        for (const Op& op : t.port.ops)
            if (op.kind == Op::Kind::Text && op.rect.left >= h + 40 && op.rect.left <= h + 42 && op.rect.top == v + 14)
                middle = &op;
        ASSERT_NE(middle, nullptr);
        EXPECT_EQ(middle->text, kMiddle[leader]) << "seat " << leader << " leads";
        // The human plays a card and the trick is put away: its winner leads the next.
        const int place = PlayablePlace(t);
        ASSERT_NE(place, 0);
        t.view->HandleCardClick(place, true, true);
        ASSERT_TRUE(t.view->TrickAwaitsPutAway());
        t.view->OnCommand(kSkatItemPutAway);
    }
}

}  // namespace

namespace {

// ---- The computer declarer's game in the first trick ----

TEST(SkatTableDrawing, AComputerDeclarersGameStandsAtItsPlateDuringTheFirstTrick) {
    struct Case {
        int declarer;
        int code;
        int family;
        int contraSeat;  // -1 for none
        int trick;
        const char* label;  // at the declarer's plate; null for none
    };
    // The label shows the highest announcement alone: Schwarz takes the place of Schneider, and
    // Ouvert that of both, while "Hand" stays in front. A defender's Contra stands at the plate of
    // the seat that said it.
    const Case cases[] = {
        {1, kCodeGrand, kFamilyGrand, -1, 1, "Grand"},
        {2, 1 | kCodeHand, kFamilySuit, -1, 1, "Diamonds Hand"},
        {1, 8 | kCodeHand | kCodeSchneider | kCodeSchwarz, kFamilySuit, 0, 1, "Clubs Hand Schwarz"},
        {2, 2 | kCodeHand | kCodeSchneider | kCodeSchwarz | kCodeOuvert, kFamilySuit, -1, 1, "Hearts Hand Ouvert"},
        {1, kCodeNullOuvertHand, kFamilyNull, -1, 1, "Null Ouvert Hand"},
        {1, kCodeGrand, kFamilyGrand, 0, 2, nullptr},  // only in the first trick
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "declarer " << c.declarer << " code " << c.code << " trick " << c.trick);
        SkatTableFixture t;
        t.OpenTable();
        t.session.SetSeatDoubles(1, false);
        t.session.SetSeatDoubles(2, false);
        // The limits are exchanged to decide who wins. With 27 for seat 1, seat 2 gives up at 20;
        // with 27 for seat 2, seat 1 drops out after 20. The human then passes and leaves the game
        // to the one that is left.
        t.Deal(0, c.declarer == 1 ? 27 : 20, c.declarer == 1 ? 20 : 27);
        t.view->OnCommand(kSkatItemPass);
        ASSERT_EQ(t.view->Phase(), kSkatPhasePlay);
        ASSERT_EQ(t.session.Declarer(), c.declarer);
        SkatSessionRecord& r = t.session.Record();
        // The seat has declared a game of its own by now. Code, family, Contra and trick number
        // are overwritten together, because the label is made from all of them and has to see
        // values that fit each other.
        r.gameCode = c.code;
        r.contra = c.contraSeat >= 0 ? 1 : 0;
        r.contraSeat = int16_t(c.contraSeat);
        t.session.Analysis().playKind = uint8_t(c.family);
        t.session.Analysis().working.nullVariant = 3;
        t.session.Analysis().trickNumber = uint8_t(c.trick);
        t.port.Forget();
        t.view->Paint(Rect{});
        // Centred on the plate of the seat's place.
        auto atPlate = [&t](const char* text, int seat) {
            const int element = kElementLargeNamePlate + kSkatRoomPlace[seat];
            const Rect plate = LayoutElement(element, kScreen800x600);
            const Rect frame = t.port.PictureFrame(t.view->RoomPicture(element));
            const RecordingPort::Op* op = t.port.FindText(text);
            return op != nullptr &&
                   std::abs(op->rect.left + t.port.StringWidth(text) / 2 - (plate.left + frame.right / 2)) <= 1 &&
                   op->rect.top > plate.top && op->rect.top < plate.top + frame.bottom;
        };
        // In the second trick neither the game nor the Contra may be shown, although the record
        // still contains both.
        if (c.label == nullptr) {
            EXPECT_EQ(t.port.FindText("Grand"), nullptr);
            EXPECT_EQ(t.port.FindText("Contra"), nullptr);
            continue;
        }
        EXPECT_TRUE(atPlate(c.label, c.declarer)) << c.label;
        if (c.contraSeat >= 0) {
            EXPECT_TRUE(atPlate("Contra", c.contraSeat));
        }
    }
    SkatTableFixture t;
    DeclareAGrand(t);
    t.port.Forget();
    t.view->Paint(Rect{});
    EXPECT_EQ(t.port.FindText("Grand"), nullptr) << "the human's own game has no label";
}

}  // namespace

namespace {

// ---- The layout of each screen size ----

// The pictures that place things, and the table window's items, at the sizes
// the program has them (the items' dialog units in pixels).
void UseRealSizes(SkatTableFixture& t, int screen) {
    // The table window's client: the content of the screen size.
    const Rect client = screen == kScreen640x480 ? Rect{0, 0, 636, 436}
                        : screen == kScreen800x600 ? Rect{0, 0, 792, 556}
                                                   : Rect{0, 0, 1016, 724};
    // The client rectangle is set first, since the table's layout depends on it. The helper has to
    // run before the table is opened.
    t.port.WindowOf(kSkatTableWindow).client = client;
    struct Size {
        int id, width, height;
    };
    // The layout takes the sizes of the table, the bars and the boxes from their pictures. Without
    // these entries the places would be those of the port's default sizes and the fixed
    // coordinates in the tests would not apply.
    constexpr Size kPictures[] = {{1520, 636, 274},  {1523, 636, 274},  {1540, 792, 366}, {1543, 792, 366},
                                  {1560, 1016, 534}, {1563, 1016, 534}, {3042, 792, 366}, {3045, 792, 366},
                                  {3096, 636, 20},   {3097, 792, 22},   {3098, 1016, 24}, {1504, 620, 320},
                                  {1508, 300, 120}};
    for (const Size& p : kPictures)
        t.port.SetPictureSize(p.id, p.width, p.height);
    constexpr Size kItems[] = {{kSkatItemStart, 90, 20},     {kSkatItemBid, 84, 20},      {kSkatItemPass, 84, 20},
                               {kSkatItemBidCombo, 84, 21},  {kSkatItemHold, 84, 20},     {kSkatItemTakeSkat, 84, 20},
                               {kSkatItemPlayHand, 84, 20},  {kSkatItemGameCombo, 135, 21}, {kSkatItemHand, 90, 16},
                               {kSkatItemOuvert, 90, 16},    {kSkatItemSchneider, 90, 16}, {kSkatItemSchwarz, 90, 16},
                               {kSkatItemDeclare, 120, 20},  {kSkatItemDeclareHand, 120, 20}, {kSkatItemPutAway, 84, 20}};
    for (const Size& item : kItems)
        t.Item(item.id).rect = Rect{0, 0, item.width, item.height};
}

TEST(SkatTableLayout, TakeSkatAndPlayHandStandAtTheRightJustBelowTheTable) {
    struct Case {
        int screen;
        bool fullSize;
        int tableHeight;  // of the room's table picture
    };
    const Case cases[] = {
        {kScreen800x600, false, 366},  {kScreen800x600, true, 366},   {kScreen640x480, false, 274},
        {kScreen640x480, true, 274},   {kScreen1024x768, false, 534}, {kScreen1024x768, true, 534},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "screen " << c.screen << (c.fullSize ? " one row" : " two rows"));
        SkatTableFixture t(c.screen, c.fullSize);
        UseRealSizes(t, c.screen);
        // The table moves the two buttons together and keeps the distance between them. Play Hand
        // therefore has to start 24 pixels lower, or both would end up in the same place.
        t.Item(kSkatItemPlayHand).rect = Rect{0, 24, 84, 44};  // under Use Skat, as the window has it
        t.OpenTable();
        // Both computer seats pass at once, so the two buttons are shown already in the bidding,
        // together with Pass. The last check below depends on all three being there.
        t.Deal(2, 17, 17);
        ASSERT_EQ(t.view->Phase(), kSkatPhaseBidding);
        const Rect bounds = t.view->GetBounds();
        const Rect takeSkat = t.port.ItemRect(kSkatTableWindow, kSkatItemTakeSkat);
        const Rect playHand = t.port.ItemRect(kSkatTableWindow, kSkatItemPlayHand);
        EXPECT_EQ(takeSkat.right, bounds.right - 10);
        // The buttons start 35 pixels below the room's picture: 366 + 35 = 401 on the middle
        // screen and 274 + 35 = 309 on the smallest. The value is the same for one and two rows.
        EXPECT_EQ(takeSkat.top, c.tableHeight + 35);
        EXPECT_EQ(playHand, (Rect{takeSkat.left, takeSkat.top + 24, takeSkat.right, takeSkat.bottom + 24}))
            << "the two keep their order";
        for (const Rect& item : {takeSkat, playHand}) {
            EXPECT_TRUE(Inside(item, bounds));
            for (const Rect& place : t.view->Places().hand)
                EXPECT_FALSE(RectsOverlap(item, place)) << "a card of the hand covered";
            EXPECT_FALSE(RectsOverlap(item, t.port.ItemRect(kSkatTableWindow, kSkatItemPass)));
        }
    }
}

TEST(SkatTableLayout, NewDealStandsUnderTheResultPanelBeforeTheFirstGameAsAfterEach) {
    for (int screen : {kScreen640x480, kScreen800x600, kScreen1024x768}) {
        SCOPED_TRACE(testing::Message() << "screen " << screen);
        SkatTableFixture t(screen, false);
        UseRealSizes(t, screen);
        // The table is laid out before its window takes the table's size.
        const Rect client = t.port.WindowOf(kSkatTableWindow).client;
        // The window is smaller than the table while it is opened and gets its real size later. If
        // the place of New Deal were taken from the window instead of the table, the button would
        // stand somewhere else before the first game than after it.
        t.port.WindowOf(kSkatTableWindow).client = Rect{0, 0, 400, 300};
        t.OpenTable();
        t.port.WindowOf(kSkatTableWindow).client = client;
        ASSERT_EQ(t.view->Phase(), kSkatPhaseWaiting);
        ASSERT_TRUE(t.Item(kSkatItemStart).visible);
        const Rect before = t.port.ItemRect(kSkatTableWindow, kSkatItemStart);
        DeclareAGrand(t);
        // Giving up is the shortest way to a result. The button must then be exactly where it was
        // while the table was waiting, and it must lie within the panel drawn in the repaint
        // below.
        t.view->GiveUp(0, false, true);
        ASSERT_EQ(t.view->Phase(), kSkatPhaseGameOver);
        EXPECT_EQ(t.port.ItemRect(kSkatTableWindow, kSkatItemStart), before);
        t.port.Forget();
        t.view->Paint(t.view->GetBounds());
        const std::vector<RecordingPort::Op> panel = t.port.Drawn(RecordingPort::Op::Kind::Picture, 1504);
        ASSERT_EQ(panel.size(), 1u);
        EXPECT_TRUE(Inside(before, panel[0].rect)) << "on the result panel's foot";
    }
}

TEST(SkatTableLayout, NoControlCoversACardAndTheTrickLiesWholeOnTheTable) {
    struct Case {
        int screen;
        bool fullSize;
        // The point is vertical first, as everywhere in these tests. The row layout of the hand
        // does not move the trick, so the two rows of a screen size share the same coordinates.
        Point seat1Trick;  // (top, left) of seat 1's trick card
    };
    const Case cases[] = {
        {kScreen800x600, false, {144, 236}},  {kScreen800x600, true, {144, 236}},
        {kScreen640x480, false, {129, 222}},  {kScreen640x480, true, {129, 222}},
        {kScreen1024x768, false, {280, 340}}, {kScreen1024x768, true, {280, 340}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "screen " << c.screen << (c.fullSize ? " one row" : " two rows"));
        SkatTableFixture t(c.screen, c.fullSize);
        UseRealSizes(t, c.screen);
        TakeUpTheSkat(t);
        // The ten places of the hand and the two of the skat are collected into one list, so that
        // a control is compared with all twelve. In messages the numbers 11 and 12 are therefore
        // the skat cards.
        auto cards = [&t] {
            std::vector<Rect> places(t.view->Places().hand.begin(), t.view->Places().hand.end());
            places.push_back(t.view->Places().skat[0]);
            places.push_back(t.view->Places().skat[1]);
            return places;
        };
        // An item that is not shown is passed over, because its rectangle says nothing about what
        // the player sees. This lets the caller name both declare buttons, of which one is hidden.
        auto checkItems = [&t](std::initializer_list<int> items, const std::vector<Rect>& places) {
            const Rect content = t.view->GetBounds();
            for (int id : items) {
                if (!t.Item(id).visible)
                    continue;
                const Rect item = t.port.ItemRect(kSkatTableWindow, id);
                EXPECT_TRUE(Inside(item, content)) << "item " << id;
                for (size_t i = 0; i < places.size(); ++i)
                    EXPECT_FALSE(RectsOverlap(item, places[i])) << "item " << id << " over card place " << i + 1;
            }
        };
        checkItems({kSkatItemDeclare, kSkatItemDeclareHand, kSkatItemGameCombo, kSkatItemHand, kSkatItemOuvert,
                    kSkatItemSchneider, kSkatItemSchwarz},
                   cards());

        // A second table is brought into the card play instead of declaring on the first one. The
        // trick places are thus judged with the layout of the play, in which the declaration box
        // no longer takes up room.
        SkatTableFixture play(c.screen, c.fullSize);
        UseRealSizes(play, c.screen);
        DeclareAGrand(play);
        const SkatTablePlaces& p = play.view->Places();
        EXPECT_EQ(p.trick[1].top, c.seat1Trick.v);
        EXPECT_EQ(p.trick[1].left, c.seat1Trick.h);
        std::vector<Rect> cardsInPlay(p.hand.begin(), p.hand.end());
        cardsInPlay.insert(cardsInPlay.end(), p.trick.begin(), p.trick.end());
        checkItems({kSkatItemPutAway}, cardsInPlay);
        const Rect putAway = play.port.ItemRect(kSkatTableWindow, kSkatItemPutAway);
        const Rect bar = play.view->GetBottomBarRect();
        // Each trick card must lie between the table's top and the bar and be free of the Put Away
        // button, of the hand and of the other trick cards. The inner loop starts at the following
        // seat, so every pair is compared once.
        for (int seat = 0; seat < 3; ++seat) {
            const Rect& trick = p.trick[size_t(seat)];
            EXPECT_LE(trick.bottom, bar.top) << "trick card of seat " << seat << " above the bar";
            EXPECT_GE(trick.top, 0);
            EXPECT_FALSE(RectsOverlap(trick, putAway)) << "seat " << seat;
            for (const Rect& place : p.hand)
                EXPECT_FALSE(RectsOverlap(trick, place)) << "seat " << seat << " over the hand";
            for (int other = seat + 1; other < 3; ++other)
                EXPECT_FALSE(RectsOverlap(trick, p.trick[size_t(other)])) << "seats " << seat << " and " << other;
        }
    }
}

}  // namespace
