// The Doppelkopf table driven as the window procedure drives it, over a real
// session: the geometry of every screen size, the deal and the first
// reservation round, whole games played by clicks and keys, the hit test of
// overlapping cards, the keyboard selection, the tick, the menus of each
// phase and the commands refused while a wait runs.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "doko/program_flags.h"
#include "doko/score_list.h"
#include "engine/cards.h"
#include "program/game_kind.h"
#include "program/program_state.h"
#include "toolbox/geometry.h"
#include "toolbox/random.h"
#include "toolbox/waits.h"
#include "views/layout_table.h"
#include "views/menu_states.h"
#include "views/pub_tables.h"
#include "views/table_items.h"
#include "views/testing/table_fixture.h"

namespace {

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// A deal of seed 1 in which nobody reserves, dealt by the table's New Deal.
constexpr uint32_t kQuietDealSeed = 1;

// The hand places holding a card the human may play now.
std::vector<int> PlayablePlaces(TableFixture& t) {
    std::vector<int> places;
    const std::vector<int> hand = t.Hand();
    for (int i = 0; i < kHandPlaces; ++i)
        if (IsCard(hand[size_t(i)]) && t.game.Player().CanPlayCard(0, hand[size_t(i)]))
            places.push_back(i);
    return places;
}

// Deals with New Deal, passes and continues into card play.
void DealIntoPlay(TableFixture& t) {
    SeedRandom(kQuietDealSeed);
    t.view->OnCommand(kItemNewDeal);
    ASSERT_EQ(t.view->Phase(), kPhaseDealt);
    t.view->OnCommand(kItemPass);
    if (t.view->Phase() == kPhaseDealt)
        t.view->OnCommand(kItemContinue);
    ASSERT_EQ(t.view->Phase(), kPhasePlay);
}

// Plays the game to its end, each card by a click on its place.
void PlayToTheEnd(TableFixture& t) {
    for (int step = 0; step < 200 && t.view->Phase() == kPhasePlay; ++step) {
        if (t.view->TrickAwaitsPutAway()) {
            t.view->OnCommand(kItemPutAway);
            continue;
        }
        const std::vector<int> places = PlayablePlaces(t);
        ASSERT_FALSE(places.empty());
        const Point p = t.PointInPlace(places.front());
        ASSERT_EQ(t.view->HitTest(p.v, p.h), places.front() + 1);
        t.view->OnClick(p.v, p.h, true);
    }
}

// ---- Geometry ----

TEST(TableGeometry, EveryScreenSizeKeepsTheHandBelowThePlayAreaAndTheTrickInIt) {
    for (int size : {kScreen800x600, kScreen640x480, kScreen1024x768}) {
        for (bool fullSize : {false, true}) {
            SCOPED_TRACE(testing::Message() << "screen " << size << (fullSize ? " one row" : " two rows"));
            TableFixture t(size, fullSize);
            t.OpenTable();
            DokoTableView& v = *t.view;
            Rect bounds = v.GetBounds();
            bounds.bottom += 1;  // the table window is one pixel taller than its content
            const Rect area = v.GetPlayArea();
            v.Paint(Rect{});  // the visible parts of the places
            for (int i = 0; i < kHandPlaces; ++i) {
                EXPECT_TRUE(Inside(v.HandPlace(i), bounds)) << "place " << i;
                EXPECT_GE(v.HandPlace(i).top, area.bottom) << "place " << i;
                // Overlapping cards show a part of their own that no other card covers.
                for (int j = i + 1; j < kHandPlaces; ++j)
                    EXPECT_FALSE(RectsOverlap(v.VisiblePlace(i), v.VisiblePlace(j))) << i << " and " << j;
                EXPECT_EQ(v.VisiblePlace(i) == v.HandPlace(i), !fullSize || i == kHandPlaces - 1) << i;
            }
            for (int seat = 0; seat < 4; ++seat) {
                EXPECT_TRUE(Inside(v.TrickPlace(seat), area)) << "seat " << seat;
                for (int other = seat + 1; other < 4; ++other)
                    EXPECT_FALSE(RectsOverlap(v.TrickPlace(seat), v.TrickPlace(other)));
            }
            // The diamond: seat 2 at the top, seat 0 at the bottom, 1 left, 3 right.
            EXPECT_LT(v.TrickPlace(2).top, v.TrickPlace(1).top);
            EXPECT_LT(v.TrickPlace(1).top, v.TrickPlace(0).top);
            EXPECT_LT(v.TrickPlace(1).left, v.TrickPlace(0).left);
            EXPECT_LT(v.TrickPlace(0).left, v.TrickPlace(3).left);
        }
    }
}

TEST(TableGeometry, TheTwoRowsPutEachColumnsSecondCardBelowItsFirst) {
    TableFixture t(kScreen800x600);
    t.OpenTable();
    const Rect& first = t.view->HandPlace(0);
    EXPECT_EQ(first.left, 37);  // margin 36 + 1
    EXPECT_EQ(first.top, 556 - 2 * 94);
    const Rect& below = t.view->HandPlace(6);
    EXPECT_EQ(below.left, first.left);
    EXPECT_EQ(below.top, first.bottom + 1);
    EXPECT_EQ(t.view->HandPlace(1).left, first.right + 1);
}

TEST(TableGeometry, OneRowCardsShowTheirLeftPartAndTheLastOneWhole) {
    TableFixture t(kScreen640x480, true);
    t.OpenTable();
    t.DealAndPlay(kMarriageDeal);
    const int overlap = 4 * 101 / 9 + 3 + 1;
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(t.view->VisiblePlace(i).right - t.view->VisiblePlace(i).left, overlap) << i;
    EXPECT_EQ(t.view->VisiblePlace(11), t.view->HandPlace(11));

    t.preferences.data.reversedHandOrder = 1;
    t.view->Paint(Rect{});
    EXPECT_EQ(t.view->VisiblePlace(0), t.view->HandPlace(0));
    EXPECT_EQ(t.view->VisiblePlace(5).right, t.view->HandPlace(5).right);
    EXPECT_EQ(t.view->VisiblePlace(5).left, t.view->HandPlace(5).right - overlap);
}

// ---- The deal and the first round ----

TEST(Deal, NewDealShowsTheFirstRoundAndPassAndContinueStartThePlay) {
    TableFixture t;
    t.OpenTable();
    EXPECT_EQ(t.view->Phase(), kPhaseWaiting);
    EXPECT_FALSE(t.port.ItemVisible(kTableWindow, kItemNewDeal));
    SeedRandom(kQuietDealSeed);
    t.view->OnCommand(kItemNewDeal);
    ASSERT_EQ(t.view->Phase(), kPhaseDealt);
    EXPECT_TRUE(t.port.ItemUsable(kTableWindow, kItemReservation));
    EXPECT_TRUE(t.port.ItemUsable(kTableWindow, kItemPass));
    EXPECT_FALSE(t.port.ItemEnabled(kTableWindow, kItemContinue));
    // The hand is drawn face up: twelve card pictures in the hand places.
    int faces = 0;
    for (const auto& op : t.port.Drawn(RecordingPort::Op::Kind::Picture))
        faces += op.rect.top >= t.view->GetPlayArea().bottom && op.picture > 2000 && op.picture <= 2032;
    EXPECT_GE(faces, 12);
    // The buttons were moved into the question box.
    const Rect box = t.view->GetQuestionBoxRect();
    EXPECT_EQ(t.port.ItemRect(kTableWindow, kItemFirstRoundAnchor).left, box.left + 9);

    t.view->OnCommand(kItemPass);
    EXPECT_FALSE(t.port.ItemEnabled(kTableWindow, kItemPass));
    if (t.view->Phase() == kPhaseDealt) {
        EXPECT_TRUE(t.port.ItemUsable(kTableWindow, kItemContinue));
        t.view->OnCommand(kItemContinue);
    }
    ASSERT_EQ(t.view->Phase(), kPhasePlay);
    EXPECT_TRUE(t.port.ItemVisible(kTableWindow, kItemPutAway));
    EXPECT_FALSE(t.port.ItemVisible(kTableWindow, kItemPass));
    EXPECT_EQ(t.game.State().reservationState, kReservationSettled);
}

TEST(Deal, WithoutSoundOrAnimationsTheDealerSaysSoAndThePauseFollows) {
    TableFixture t;
    t.OpenTable();
    t.game.Deal().dealer = 0;  // the next deal is seat 1's
    t.services.waits.clear();
    SeedRandom(5);
    t.view->OnCommand(kItemNewDeal);
    bool said = false;
    for (const auto& op : t.port.Drawn(RecordingPort::Op::Kind::Text))
        said |= op.text == "I deal!";
    EXPECT_TRUE(said);
    ASSERT_FALSE(t.services.waits.empty());
    EXPECT_EQ(t.services.waits.front(), uint32_t(t.preferences.GetDelayForCommand(1503) * 6 + 40));
}

// ---- Whole games ----

TEST(Play, EveryDealCanBeAnsweredAndPlayedToItsEndByTheTablesButtons) {
    // Whatever the reservations bring, some usable button carries the game on.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        TableFixture t;
        t.OpenTable();
        SeedRandom(seed);
        t.view->OnCommand(kItemNewDeal);
        const bool reserve = seed % 3 == 0;
        for (int step = 0; step < 20 && t.view->Phase() != kPhasePlay && t.view->Phase() != kPhaseGameOver; ++step) {
            int pressed = 0;
            // In the game box a solo without a suit is chosen.
            if (t.port.ItemUsable(kTableWindow, kItemGameCombo)) {
                const auto& entries = t.port.ItemOf(kTableWindow, kItemGameCombo).entries;
                const auto jacks = std::find(entries.begin(), entries.end(), "Jacks Solo");
                ASSERT_NE(jacks, entries.end());
                t.port.SelectComboEntry(kTableWindow, kItemGameCombo, int(jacks - entries.begin()) + 1);
                t.view->OnCommand(kItemGameCombo);
            }
            for (int id : {reserve ? kItemReservation : kItemPass, kItemContinue, kItemNo, kItemContinueLater,
                           kItemYes, kItemReady}) {
                if (t.port.ItemUsable(kTableWindow, id)) {
                    t.view->OnCommand(id);
                    pressed = id;
                    break;
                }
            }
            ASSERT_NE(pressed, 0) << "no usable button in phase " << t.view->Phase() << ", state "
                                  << t.game.State().reservationState;
        }
        PlayToTheEnd(t);
        EXPECT_EQ(t.view->Phase(), kPhaseGameOver);
    }
}

TEST(Play, AWholeGamePlayedByClicksEndsScoredWithNewDealOnTheResultPanel) {
    TableFixture t;
    t.OpenTable();
    DealIntoPlay(t);
    PlayToTheEnd(t);
    ASSERT_EQ(t.view->Phase(), kPhaseGameOver);
    EXPECT_EQ(ScoreHead(t.game.ScoreList()).count, 1);
    EXPECT_TRUE(t.port.ItemVisible(kTableWindow, kItemNewDeal));
    EXPECT_FALSE(t.port.ItemVisible(kTableWindow, kItemPutAway));
    EXPECT_EQ(t.table.document.Header().complete, 1);
    // Every card of the game sounded once: twelve tricks of four.
    const auto played = std::count_if(t.services.sounds.begin(), t.services.sounds.end(),
                                      [](const auto& s) { return s.event == 1503; });
    EXPECT_EQ(played, 48);
    // The next deal goes on from the result panel.
    t.view->OnCommand(kItemNewDeal);
    EXPECT_EQ(t.view->Phase(), kPhaseDealt);
}

// Putting a trick away draws the room over the play area, and the window is
// validated afterwards: the bottom bar with the game line and the clock's
// corner, which lie in that area, are drawn again after the room.
TEST(Play, PuttingATrickAwayDrawsTheBarTheGameLineAndTheClockAgain) {
    using Op = RecordingPort::Op;
    TableFixture t;
    t.OpenTable();
    DealIntoPlay(t);
    for (int step = 0; step < 8 && !t.view->TrickAwaitsPutAway(); ++step) {
        const Point p = t.PointInPlace(PlayablePlaces(t).front());
        t.view->OnClick(p.v, p.h, true);
    }
    ASSERT_TRUE(t.view->TrickAwaitsPutAway());
    t.port.Forget();
    t.view->Paint(Rect{});
    const std::vector<Op> painted = t.port.Drawn(Op::Kind::Picture, 3095);
    ASSERT_EQ(painted.size(), 1u);
    const Rect cornerRect = painted.front().rect;
    t.port.Forget();
    t.view->OnCommand(kItemPutAway);
    ASSERT_EQ(t.view->Phase(), kPhasePlay);
    const std::vector<Op>& ops = t.port.ops;
    auto last = [&](const auto& matches) {
        int at = -1;
        for (size_t i = 0; i < ops.size(); ++i)
            if (matches(ops[i]))
                at = int(i);
        return at;
    };
    const int room = last([&](const Op& op) {
        return op.kind == Op::Kind::Picture && op.picture != 3095 && op.rect.left <= cornerRect.left &&
               op.rect.top <= cornerRect.top && op.rect.right >= cornerRect.right && op.rect.bottom >= cornerRect.bottom;
    });
    const int corner = last([](const Op& op) { return op.kind == Op::Kind::Picture && op.picture == 3095; });
    const int bar = last([](const Op& op) { return op.kind == Op::Kind::Picture && op.picture >= 3096 && op.picture <= 3098; });
    const int clock = last([](const Op& op) { return op.kind == Op::Kind::Text && op.text.find(':') == 2; });
    const int gameLine = last([](const Op& op) { return op.kind == Op::Kind::Text && op.text == "Game:"; });
    ASSERT_GE(room, 0) << "the room is drawn";
    EXPECT_GT(corner, room) << "the clock's corner";
    EXPECT_GT(bar, room) << "the bottom bar";
    EXPECT_GT(clock, corner) << "the clock";
    EXPECT_GT(gameLine, bar) << "the game line";
}

TEST(Play, ThePlayedCardLeavesTheHandAndTheTrickWaitsForPutAway) {
    TableFixture t;
    t.OpenTable();
    DealIntoPlay(t);
    if (t.view->TrickAwaitsPutAway())
        t.view->OnCommand(kItemPutAway);
    const int place = PlayablePlaces(t).front();
    const int card = t.Hand()[size_t(place)];
    const Point p = t.PointInPlace(place);
    t.view->OnClick(p.v, p.h, true);
    EXPECT_EQ(t.Hand()[size_t(place)], 0);
    EXPECT_TRUE(t.view->TrickAwaitsPutAway());
    EXPECT_TRUE(t.port.ItemUsable(kTableWindow, kItemPutAway));
    EXPECT_EQ(t.game.Player().Block().trickCards[0], card);
    // The card lies in seat 0's trick place.
    bool drawn = false;
    for (const auto& op : t.port.Drawn(RecordingPort::Op::Kind::Picture, 1000 + MapCardRankOrder(card)))
        drawn |= op.rect.left == t.view->TrickPlace(0).left && op.rect.top == t.view->TrickPlace(0).top;
    EXPECT_TRUE(drawn);
    // A right click puts the trick away.
    t.view->OnRightClick();
    EXPECT_FALSE(t.view->TrickAwaitsPutAway());
}

TEST(Play, AnIllegalCardIsRefusedOrLosesTheGameUnderTheMisplayRule) {
    for (bool misplayLoses : {false, true}) {
        SCOPED_TRACE(misplayLoses ? "misplay loses" : "refused");
        TableFixture t;
        t.table.rules.misplayLoses = misplayLoses ? 1 : 0;
        t.OpenTable();
        // Seat 1 leads; seat 0 holds every suit and the trumps, so one of them does not follow.
        t.DealAndPlay(kMarriageDeal, 0);
        DokoStrategy1& player = t.game.Player();
        const int led = player.Block().trickCards[1];
        ASSERT_TRUE(IsCard(led));
        const int wrong = player.IsTrump(led) ? AceOf(kSpades) : CardOfRank(kHearts, kRankTen);
        const std::vector<int> hand = t.Hand();
        const auto trump = std::find(hand.begin(), hand.end(), wrong);
        ASSERT_NE(trump, hand.end());
        ASSERT_FALSE(player.CanPlayCard(0, wrong));
        const int place = int(trump - hand.begin());
        const Point p = t.PointInPlace(place);
        t.view->OnClick(p.v, p.h, true);
        if (misplayLoses) {
            EXPECT_EQ(t.view->Phase(), kPhaseGameOver);
        } else {
            EXPECT_EQ(t.view->Phase(), kPhasePlay);
            EXPECT_EQ(t.Hand()[size_t(place)], *trump);
            ASSERT_FALSE(t.alerts.sink.alerts.empty());
            EXPECT_EQ(t.alerts.sink.alerts.back().text, "This card cannot be played. You must follow suit!");
        }
    }
}

// The human lays one card in a trick: with his card down and a seat after
// him still to play, every card he clicks is refused as not his turn, even
// under the rule that a misplay loses the game, and the trick stays.
TEST(Play, ASecondCardInTheTrickIsNotTheHumansTurn) {
    TableFixture t;
    t.OpenTable();
    t.table.rules.misplayLoses = 1;
    t.DealAndPlay(kMarriageDeal, 1);  // seat 2 leads; seats 2 and 3 play
    DokoStrategy1& player = t.game.Player();
    const std::vector<int> hand = t.Hand();
    const auto legal = std::find_if(hand.begin(), hand.end(), [&](int c) { return IsCard(c) && player.CanPlayCard(0, c); });
    ASSERT_NE(legal, hand.end());
    ASSERT_EQ(t.game.PlayHumanCard(*legal, 0, false), 1);  // seat 1 has not played
    const std::vector<uint8_t> before = SessionSnapshot(t.game);
    t.alerts.sink.alerts.clear();
    for (int place = 1; place <= kHandPlaces; ++place)
        t.view->PlayCardAt(0, 0, place, true);
    EXPECT_EQ(t.view->Phase(), kPhasePlay);
    EXPECT_EQ(SessionSnapshot(t.game), before);
    ASSERT_FALSE(t.alerts.sink.alerts.empty());
    for (const AlertRequest& alert : t.alerts.sink.alerts)
        EXPECT_EQ(alert.text, "It's not yet your turn to play a card!");
}

// The two-row hand as the player sees it: a card refused is shown in its
// place, framed, while the box says why; a card played leaves its place
// white, with no frame of an empty card.
TEST(Play, ARefusedCardStaysShownWhileTheBoxIsOpenAndAPlayedOneLeavesNoFrame) {
    using Op = RecordingPort::Op;
    TableFixture t(kScreen800x600);
    t.OpenTable();
    t.DealAndPlay(kMarriageDeal, 0);  // seat 1 leads
    DokoStrategy1& player = t.game.Player();
    const int led = player.Block().trickCards[1];
    ASSERT_TRUE(IsCard(led));
    const std::vector<int> hand = t.Hand();
    int wrong = -1, right = -1;
    for (int place = 0; place < kHandPlaces; ++place) {
        if (!IsCard(hand[size_t(place)]))
            continue;
        (player.CanPlayCard(0, hand[size_t(place)]) ? right : wrong) = place;
    }
    ASSERT_GE(wrong, 0);
    ASSERT_GE(right, 0);
    // What the place shows when the box opens: the last drawing on it.
    struct Sink final : AlertSink {
        RecordingPort* port;
        Rect place;
        Op::Kind last = Op::Kind::Fill;
        bool framed = false;
        int Show(const AlertRequest&) override {
            const Rect inner{place.left + 2, place.top + 2, place.right - 2, place.bottom - 2};
            for (const Op& op : port->ops) {
                if (op.rect == place && (op.kind == Op::Kind::Erase || op.kind == Op::Kind::Picture)) {
                    last = op.kind;
                    framed = false;
                }
                framed = framed || (op.kind == Op::Kind::Frame && op.rect == inner);
            }
            return kAlertOk;
        }
        void Beep() override {}
    } sink;
    sink.port = &t.port;
    sink.place = t.view->HandPlace(wrong);
    {
        ScopedAlertSink scope(sink);
        t.port.Forget();
        t.view->PlayCardAt(0, 0, wrong + 1, true);
    }
    EXPECT_EQ(sink.last, Op::Kind::Picture) << "the refused card is drawn back before the box";
    EXPECT_TRUE(sink.framed) << "and framed as the selection";
    EXPECT_EQ(t.Hand()[size_t(wrong)], hand[size_t(wrong)]);

    const Rect played = t.view->HandPlace(right);
    t.port.Forget();
    t.view->PlayCardAt(0, 0, right + 1, true);
    ASSERT_FALSE(IsCard(t.Hand()[size_t(right)]));
    EXPECT_FALSE(t.port.Drawn(Op::Kind::Erase).empty());
    for (const Op& op : t.port.Drawn(Op::Kind::Frame))
        EXPECT_FALSE(op.rect == played) << "an empty card's frame on the played place";
}

TEST(Play, ACardClickedOutOfTurnIsRefusedOnlyWhenItWouldBePlayed) {
    TableFixture t;
    t.OpenTable();
    t.DealAndPlay(kMarriageDeal, 3);  // the human leads
    // Make it seat 1's trick: the human must wait.
    t.game.Player().Block().trickLeader = 1;
    const Point p = t.PointInPlace(0);
    t.view->PlayCardAt(p.v, p.h, 1, false);
    EXPECT_TRUE(t.alerts.sink.alerts.empty());
    t.view->PlayCardAt(p.v, p.h, 1, true);
    ASSERT_EQ(t.alerts.sink.alerts.size(), 1u);
    EXPECT_EQ(t.alerts.sink.alerts[0].text, "It's not yet your turn to play a card!");
    EXPECT_TRUE(IsCard(t.Hand()[0]));
}

TEST(Play, TheSecondOfTwoEqualCardsIsPlayedAsTheSecondCopy) {
    TableFixture t;
    t.OpenTable();
    // Seat 0 holds both heart tens side by side at places 8 and 9.
    t.DealAndPlay(kMarriageDeal, 3);
    const std::vector<int> hand = t.Hand();
    const int ten = CardOfRank(kHearts, kRankTen);
    const auto first = std::find(hand.begin(), hand.end(), ten);
    ASSERT_NE(first, hand.end());
    const int place = int(first - hand.begin());
    ASSERT_EQ(hand[size_t(place + 1)], ten);
    const Point p = t.PointInPlace(place + 1);
    t.view->OnClick(p.v, p.h, true);
    EXPECT_EQ(t.Hand()[size_t(place)], ten) << "the first copy stays";
    EXPECT_EQ(t.Hand()[size_t(place + 1)], 0);
}

// ---- Clicks on overlapping cards ----

TEST(HitTest, TheCardDrawnOnTopIsFoundWithAndWithoutTheReversedOrder) {
    TableFixture t(kScreen640x480, true);
    t.OpenTable();
    t.DealAndPlay(kMarriageDeal, 3);
    const Rect a = t.view->HandPlace(4);
    const Rect b = t.view->HandPlace(5);
    ASSERT_TRUE(RectsOverlap(a, b));
    const int v = (a.top + a.bottom) / 2;
    const int h = b.left + 5;  // in both places
    EXPECT_EQ(t.view->HitTest(v, h), 6) << "the later card lies on top";
    t.preferences.data.reversedHandOrder = 1;
    EXPECT_EQ(t.view->HitTest(v, h), 5) << "reversed, the earlier card lies on top";
    // Once the top card is played, the one below it answers.
    t.game.Deal().hands[4] = 0;
    EXPECT_EQ(t.view->HitTest(v, h), 6);
    t.game.Deal().hands[3] = t.game.Deal().hands[5] = 0;
    EXPECT_EQ(t.view->HitTest(v, h), 0) << "no card left under the point";
    // Outside card play the hand is no target.
    t.view->SetPhaseValue(kPhaseGameOver);
    EXPECT_EQ(t.view->HitTest(v, h), 0);
}

// In the one row of whole cards, in both orders, a card redrawn by itself
// (selected, or shown again when the card over it was played) stays inside
// the part of its place that answers a click for it, and shows wherever it
// answers. Each hand card drawn is checked against the hit test pixel by pixel.
TEST(HitTest, InOneRowACardIsDrawnExactlyWhereItAnswersTheClick) {
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "reversed" : "in order");
        TableFixture t(kScreen640x480, true);
        t.preferences.data.reversedHandOrder = reversed ? 1 : 0;
        t.preferences.data.singleClickPlay = 0;
        t.OpenTable();
        t.DealAndPlay(kMarriageDeal, 3);
        // The last drawing of each hand place since the port forgot.
        // A card that answers inside the uncovered rectangle must have been drawn again.
        auto expectDrawnWhereItAnswers = [&](const char* when, const Rect& uncovered) {
            SCOPED_TRACE(when);
            const std::vector<int> hand = t.Hand();
            for (int place = 0; place < kHandPlaces; ++place) {
                if (!IsCard(hand[size_t(place)]))
                    continue;
                const Rect full = t.view->HandPlace(place);
                std::optional<RecordingPort::Op> last;
                for (const auto& op : t.port.Drawn(RecordingPort::Op::Kind::Picture))
                    if (op.rect == full)
                        last = op;
                if (!last) {
                    bool answersThere = false;
                    for (int v = uncovered.top; v < uncovered.bottom; v += 3)
                        for (int h = uncovered.left; h < uncovered.right; ++h)
                            answersThere |= t.view->HitTest(v, h) == place + 1;
                    EXPECT_FALSE(answersThere) << "place " << place << " is not shown where it came to lie on top";
                    continue;
                }
                int outside = 0, hidden = 0;
                for (int v = full.top; v < full.bottom; v += 3) {
                    for (int h = full.left; h < full.right; ++h) {
                        const bool drawn = IsEmptyRect(last->clip) || PtInRect(v, h, &last->clip);
                        const bool answers = t.view->HitTest(v, h) == place + 1;
                        outside += drawn && !answers;
                        hidden += answers && !drawn;
                    }
                }
                EXPECT_EQ(outside, 0) << "place " << place << " drawn where another card answers";
                EXPECT_EQ(hidden, 0) << "place " << place << " answers where it is not drawn";
            }
        };
        for (int place = 0; place < kHandPlaces; ++place) {
            const Rect full = t.view->HandPlace(place);
            const Point p{(full.top + full.bottom) / 2, reversed ? full.right - 3 : full.left + 3};
            ASSERT_EQ(t.view->HitTest(p.v, p.h), place + 1);
            t.port.Forget();
            t.view->OnClick(p.v, p.h, false);
            expectDrawnWhereItAnswers("selected", Rect{});
        }
        const int played = PlayablePlaces(t).front();
        const Rect full = t.view->HandPlace(played);
        t.port.Forget();
        t.view->OnClick((full.top + full.bottom) / 2, reversed ? full.right - 3 : full.left + 3, true);
        ASSERT_FALSE(IsCard(t.Hand()[size_t(played)]));
        expectDrawnWhereItAnswers("after a card was played", full);
    }
}

TEST(HitTest, AClickWithoutDoubleClickSelectsTheCardAndFramesIt) {
    TableFixture t(kScreen800x600);
    t.preferences.data.singleClickPlay = 0;
    t.OpenTable();
    t.DealAndPlay(kMarriageDeal, 3);
    const Point p = t.PointInPlace(2);
    t.port.Forget();
    t.view->OnClick(p.v, p.h, false);
    EXPECT_EQ(t.view->Selection(), t.Hand()[2]);
    EXPECT_EQ(t.view->HighlightRect(), t.view->HandPlace(2));
    // Three pixels wide, in thin frames from the place's edge inwards.
    int frames = 0;
    const Rect& place = t.view->HandPlace(2);
    for (const auto& op : t.port.Drawn(RecordingPort::Op::Kind::Frame))
        for (int inset = 0; inset < 3; ++inset)
            frames += op.penSize == 1 && op.rect == Rect{place.left + inset, place.top + inset, place.right - inset,
                                                         place.bottom - inset};
    EXPECT_EQ(frames, 3);
    EXPECT_TRUE(IsCard(t.Hand()[2])) << "only selected";
}

// ---- The keyboard ----

// The arrow keys and the selection keys of the assignment ("4" left, "6"
// right, "8" up, "2" down: the arrows of the number block) move alike.
TEST(Keyboard, TheArrowsAndTheSelectionKeysMoveOverTheCardsInTheHandAndWrapRound) {
    const struct {
        const char* name;
        int left, right, up, down;
    } keySets[] = {{"arrows", 28, 29, 30, 31}, {"selection keys", '4', '6', '8', '2'}};
    for (const auto& keys : keySets) {
        SCOPED_TRACE(keys.name);
        TableFixture t;
        t.OpenTable();
        t.DealAndPlay(kMarriageDeal, 3);
        DokoTableView& v = *t.view;
        auto selectedPlace = [&] { return v.FindSelectedCardIndex() - 1; };
        v.OnKey(keys.right);  // right from no selection: the first card
        EXPECT_EQ(selectedPlace(), 0);
        v.OnKey(keys.right);
        EXPECT_EQ(selectedPlace(), 1);
        v.OnKey(keys.left);
        v.OnKey(keys.left);  // left from the first card wraps to the last
        EXPECT_EQ(selectedPlace(), 11);
        // Up and down go as they point: from the lower row down stays, up is
        // the card above; from the upper row up stays, down is the card below.
        v.OnKey(keys.down);
        EXPECT_EQ(selectedPlace(), 11);
        v.OnKey(keys.up);
        EXPECT_EQ(selectedPlace(), 5);
        v.OnKey(keys.up);
        EXPECT_EQ(selectedPlace(), 5);
        v.OnKey(keys.down);
        EXPECT_EQ(selectedPlace(), 11);
        // Gaps are passed over.
        t.game.Deal().hands[0] = 0;
        t.game.Deal().hands[1] = 0;
        v.OnKey(keys.right);
        EXPECT_EQ(selectedPlace(), 2);
        // Enter plays the selected card.
        v.OnKey(13);
        EXPECT_EQ(t.Hand()[2], 0);
    }
}

// The keys go on from where the player left them: after a card played (and
// the trick put away, which clears the selection) right is the card right of
// its place and left the card left of it; down into a column whose lower
// card was played goes to the nearest card right of it in the lower row.
TEST(Keyboard, TheKeysGoOnFromThePlaceOfTheCardPlayed) {
    const struct {
        const char* name;
        int key;
        int expected;
    } cases[] = {{"right", 29, 5}, {"left", 28, 3}, {"down", 31, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TableFixture t;
        t.OpenTable();
        t.DealAndPlay(kMarriageDeal, 3);
        DokoTableView& v = *t.view;
        t.game.Deal().hands[9] = 0;  // the card below place 3, played in an earlier trick
        v.PlayCardAt(0, 0, 4 + 1, false);  // place 4 chosen with the mouse
        t.game.Deal().hands[4] = 0;        // and played
        v.ClearSelection();
        v.OnKey(c.key == 31 ? 28 : c.key);
        if (c.key == 31)
            v.OnKey(31);
        EXPECT_EQ(v.FindSelectedCardIndex() - 1, c.expected);
    }
}

TEST(Keyboard, AnEmptyHandSelectsNothing) {
    TableFixture t;
    t.OpenTable();
    t.DealAndPlay(kMarriageDeal, 3);
    std::fill(std::begin(t.game.Deal().hands), std::begin(t.game.Deal().hands) + kHandPlaces, uint8_t(0));
    EXPECT_EQ(t.view->SelectNextPlayableCard(false), 0);
    EXPECT_EQ(t.view->SelectOtherPlayableCard(true), 0);
}

// ---- Rules chosen during a deal ----

// "without 9's cards" ticked during a deal of 48 cards: the deal is played to
// its twelfth trick and scored on all 240 points; the next deal has 40 cards.
// Cleared during a deal of 40 cards: ten tricks, then 48 cards.
TEST(ChosenRules, TheDeckChosenDuringADealIsDealtNextTime) {
    for (const bool ninesBefore : {true, false}) {
        SCOPED_TRACE(ninesBefore ? "ticked" : "cleared");
        TableFixture t;
        t.table.rules.withoutNines = ninesBefore ? 0 : 1;
        t.OpenTable();
        DealIntoPlay(t);
        DokoSettings chosen = t.game.ChosenRules();
        chosen.withoutNines = ninesBefore ? 1 : 0;
        t.view->ChooseRules(chosen);
        PlayToTheEnd(t);
        ASSERT_EQ(t.view->Phase(), kPhaseGameOver);
        EXPECT_EQ(t.game.Player().Block().trickNumber - 1, ninesBefore ? 12 : 10) << "tricks played";
        const GameResult* last = LastScoreEntry(t.game.ScoreList());
        ASSERT_NE(last, nullptr);
        int points = 0;
        for (int seat = 0; seat < 4; ++seat)
            points += last->seatPoints[seat];
        EXPECT_EQ(points, 240);

        t.view->OnCommand(kItemNewDeal);
        ASSERT_EQ(t.view->Phase(), kPhaseDealt);
        const std::vector<int> hand = t.Hand();
        EXPECT_EQ(std::count_if(hand.begin(), hand.end(), [](int c) { return IsCard(c); }), ninesBefore ? 10 : 12);
    }
}

// In the reception the table holds no deal: a rule chosen there (by the
// entry's "Rules", say) holds at once, and one chosen during the last deal
// holds from the moment the table is left, so that the entry's own changes
// of the rules are not overturned at the next deal.
TEST(ChosenRules, WithoutADealAtTheTableTheRulesHoldAtOnce) {
    TableFixture t;
    t.OpenTable();
    DealIntoPlay(t);
    DokoSettings chosen = t.game.ChosenRules();
    chosen.sowAllowed = 1;
    t.view->ChooseRules(chosen);
    ASSERT_EQ(t.table.rules.sowAllowed, 0) << "the deal keeps its rules";
    t.view->SetPhase(kPhaseReception, false);
    EXPECT_EQ(t.table.rules.sowAllowed, 1);
    t.table.rules.sowAllowed = 0;  // the entry's plain house rules
    chosen = t.game.ChosenRules();
    chosen.withoutNines = 1;
    t.view->ChooseRules(chosen);
    EXPECT_EQ(t.table.rules.withoutNines, 1);
    t.view->SetPhase(kPhaseWaiting, false);
    t.view->OnCommand(kItemNewDeal);
    EXPECT_EQ(t.table.rules.sowAllowed, 0);
    EXPECT_EQ(t.table.rules.withoutNines, 1);
}

// The entry's "House Rules" bonus is paid only while the table plays without
// the sow, the second heart ten's precedence and the card exchange, as the
// entry switches them off; any of them played again takes the bonus away.
TEST(ChosenRules, TheHouseRulesBonusIsPaidOnlyWhileTheirRulesArePlayed) {
    struct Case {
        const char* name;
        int16_t DokoSettings::*rule;
    };
    const Case cases[] = {{"the sow", &DokoSettings::sowAllowed},
                          {"the second heart ten high", &DokoSettings::secondHeartTenHigh},
                          {"the card exchange", &DokoSettings::cardExchange}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableFixture t;
        t.table.rules.seriesEndRule = 8;  // a series to win: its stake is reckoned
        PreferencesImage& d = t.preferences.data;
        d.sessionKind = kSessionSingleTable;
        d.skatSeriesEndRule = 8;
        ASSERT_TRUE(EntryBonusPercentages(2, d.bonusPercentages));
        d.tableStateWord = int16_t(TableConditionOfBox(kEntryHouseRulesBox));
        t.OpenTable();
        constexpr int64_t kWager = 100;
        UsePlainRules(kGameDoppelkopf, d, &t.table.rules, nullptr);
        EXPECT_EQ(t.view->ComputeStakeAmount(kWager), 2 * kWager * 125 / 100);
        t.table.rules.*c.rule = 1;
        EXPECT_FALSE(PlainRulesInForce(kGameDoppelkopf, d, &t.table.rules, nullptr));
        EXPECT_EQ(t.view->ComputeStakeAmount(kWager), 2 * kWager);
    }
}

// ---- The end of a series ----

// Outside story mode the table stays after the podium. Every later New Deal,
// by Enter, the button's command, the menu's or the right button, finds the
// series over: no second podium, no final place counted twice, no deal.
TEST(Series, TheEndOfASeriesRunsOnceHoweverOftenNewDealIsAsked) {
    TableFixture t;
    t.OpenTable();
    DealIntoPlay(t);
    PlayToTheEnd(t);
    ASSERT_EQ(t.view->Phase(), kPhaseGameOver);
    t.services.seriesEnded = true;
    // The final places are counted in the program's rules record.
    struct ProgramRecords {
        ProgramRecords(Preferences& p, DokoSettings& r) { gPreferences = &p, gDokoSettings = &r; }
        ~ProgramRecords() { gPreferences = nullptr, gDokoSettings = nullptr; }
    } records(t.preferences, t.table.rules);
    auto finals = [&] {
        const DokoSettings& r = t.table.rules;
        return r.finalsSingleTable + r.finalsChampionship + r.finalsOtherKinds;
    };
    const int32_t before = finals();
    t.view->OnKey('\r');
    ASSERT_EQ(t.services.gameEnds.size(), 1u);
    EXPECT_EQ(finals(), before + 1);
    EXPECT_FALSE(t.port.ItemUsable(kTableWindow, kItemNewDeal));

    t.view->OnKey('\r');
    t.view->OnKey(3);
    t.view->OnCommand(kItemNewDeal);
    t.view->OnRightClick();
    EXPECT_EQ(t.services.gameEnds.size(), 1u);
    EXPECT_EQ(finals(), before + 1);
    EXPECT_EQ(t.view->Phase(), kPhaseGameOver) << "no deal past the end";
    EXPECT_EQ(ScoreCount(t.game.ScoreList()), 1);

    // Old Game Again takes the last game back: the series runs on, and ends once more.
    t.preferences.data.sessionKind = kSessionFreePlay;
    t.view->ReplayDeal(false);
    ASSERT_EQ(t.view->Phase(), kPhaseDealt);
    t.view->OnCommand(kItemPass);
    if (t.view->Phase() == kPhaseDealt)
        t.view->OnCommand(kItemContinue);
    PlayToTheEnd(t);
    t.view->OnKey('\r');
    EXPECT_EQ(t.services.gameEnds.size(), 2u);
    EXPECT_EQ(finals(), before + 2);
}

// ---- Waits ----

// A negative basic wait reaches the table only from a record nobody repaired;
// each of the table's waits then takes it as none, never as billions of ticks.
TEST(Waits, ANegativeBasicWaitGivesShortWaitsThroughAWholeGame) {
    TableFixture t;
    t.preferences.data.speed = -2;
    t.OpenTable();
    t.game.Deal().dealer = 0;  // the dealer's pause after "I deal!" is waited too
    DealIntoPlay(t);
    PlayToTheEnd(t);
    EXPECT_EQ(t.view->Phase(), kPhaseGameOver);
    ASSERT_FALSE(t.services.waits.empty());
    for (uint32_t ticks : t.services.waits)
        EXPECT_LE(ticks, 40u);
}

// ---- The tick ----

TEST(Tick, PutAwayIsAutomaticAfterTheDelayButNeverInsideAWait) {
    TableFixture t;
    t.preferences.data.autoPutAway = 1;
    t.preferences.data.putAwayDelay = 10;  // 5 x 10 - 20 = 30 ticks
    t.OpenTable();
    DealIntoPlay(t);
    if (!t.view->TrickAwaitsPutAway()) {
        const Point p = t.PointInPlace(PlayablePlaces(t).front());
        t.view->OnClick(p.v, p.h, true);
    }
    ASSERT_TRUE(t.view->TrickAwaitsPutAway());
    t.view->OnTick(1000, false);  // the armed timer starts counting
    t.view->OnTick(1030, false);
    EXPECT_TRUE(t.view->TrickAwaitsPutAway());
    gWaitDepth = 1;
    t.view->OnTick(1100, false);
    gWaitDepth = 0;
    EXPECT_TRUE(t.view->TrickAwaitsPutAway()) << "a tick inside a wait changes nothing";
    t.view->OnTick(1101, false);
    EXPECT_FALSE(t.view->TrickAwaitsPutAway());
}

TEST(Deal, TheHumanAsDealerGoesOnWithoutContinue) {
    TableFixture t;
    t.OpenTable();
    t.game.Deal().dealer = 3;  // the next deal is the human's
    SeedRandom(kQuietDealSeed);
    t.view->OnCommand(kItemNewDeal);
    if (t.view->Phase() != kPhaseDealt)
        GTEST_SKIP();
    // The dealer answers last: his Pass takes the session's step at once.
    t.view->OnCommand(kItemPass);
    EXPECT_NE(t.view->Phase(), kPhaseDealt);
}

// ---- Menus ----

TEST(Menus, EachPhaseEnablesItsCommandsAndAWaitGreysTheOnesThatChangeTheGame) {
    TableFixture t;
    t.preferences.data.sessionKind = kSessionFreePlay;
    t.OpenTable();
    auto menus = [&] {
        MenuStates m;
        t.view->UpdateMenus(m);
        return m;
    };
    MenuStates waiting = menus();
    EXPECT_EQ(waiting.Enabled(kMenuNewDeal), 1);
    EXPECT_EQ(waiting.Enabled(kMenuGiveUp), 0);
    EXPECT_EQ(waiting.Enabled(kMenuLastTrick), 0);
    EXPECT_EQ(waiting.Enabled(kMenuSortFirst), 0);

    SeedRandom(kQuietDealSeed);
    t.view->OnCommand(kItemNewDeal);
    MenuStates dealt = menus();
    EXPECT_EQ(dealt.Enabled(kMenuNewDeal), 0);
    EXPECT_EQ(dealt.Enabled(kMenuSuggestion), 1);
    EXPECT_EQ(dealt.Enabled(kMenuManualDeal), 1);
    EXPECT_EQ(dealt.Enabled(kMenuSortFirst + 8), (t.table.rules.allowedSolos & kJacksSolo) ? 1 : 0);
    EXPECT_EQ(dealt.Enabled(kMenuOpenCardsFirst), 1) << "free play shows the opponents' cards";

    t.view->OnCommand(kItemPass);
    if (t.view->Phase() == kPhaseDealt)
        t.view->OnCommand(kItemContinue);
    ASSERT_EQ(t.view->Phase(), kPhasePlay);
    MenuStates play = menus();
    EXPECT_EQ(play.Enabled(kMenuGiveUp), 1);
    EXPECT_EQ(play.Enabled(kMenuSelectionHints), 1);
    EXPECT_EQ(play.Enabled(kMenuSortFirst), 0) << "no sorting during card play";
    EXPECT_EQ(play.Enabled(kMenuOldGameAgain), 1);

    gWaitDepth = 1;
    MenuStates waitingForCards = menus();
    gWaitDepth = 0;
    for (int id : {kMenuNewDeal, kMenuOldGameAgain, kMenuGiveUp, kMenuGoToReception, kMenuContra, kMenuSchwarz,
                   kMenuSow, kMenuSortFirst})
        EXPECT_EQ(waitingForCards.Enabled(id), 0) << id;

    t.view->SetPhaseValue(kPhaseLocked);
    MenuStates locked = menus();
    EXPECT_EQ(locked.Enabled(kMenuNewDeal), 0);
    EXPECT_EQ(locked.Enabled(kMenuLastTrick), 0);
}

// ---- Commands during a wait and Old Game Again ----

TEST(Commands, OldGameAgainAndTheSortMenuWaitUntilNoWaitRuns) {
    TableFixture t;
    t.OpenTable();
    t.DealAndPlay(kMarriageDeal, 3);
    const std::vector<int> before = t.Hand();
    gWaitDepth = 1;
    t.view->ReplayDeal(false);
    t.view->ChooseSolo(kMenuSortFirst + 8);
    gWaitDepth = 0;
    EXPECT_EQ(t.view->Phase(), kPhasePlay);
    EXPECT_EQ(t.Hand(), before);
    ASSERT_EQ(t.alerts.sink.alerts.size(), 2u);
    EXPECT_EQ(t.alerts.sink.alerts[0].text, "Please wait. It's not yet your turn.");
    // Outside a wait the Sort menu reorders the hand and leaves the game as it was.
    const GameKind kind = t.game.Player().Block().gameKind;
    t.view->ChooseSolo(kMenuSortFirst + 8);  // jacks solo
    EXPECT_NE(t.Hand(), before);
    EXPECT_EQ(t.game.Player().Block().gameKind, kind);
}

TEST(Commands, OldGameAgainDealsTheSameCards) {
    TableFixture t;
    t.OpenTable();
    DealIntoPlay(t);
    PlayToTheEnd(t);
    ASSERT_EQ(t.view->Phase(), kPhaseGameOver);
    const DealState dealt = t.game.Deal();
    t.view->ReplayDeal(false);
    EXPECT_EQ(t.view->Phase(), kPhaseDealt);
    for (int seat = 0; seat < 4; ++seat) {
        std::vector<int> before(dealt.dealt + seat * kHandPlaces, dealt.dealt + (seat + 1) * kHandPlaces);
        std::vector<int> again(t.game.Deal().hands + seat * kHandPlaces, t.game.Deal().hands + (seat + 1) * kHandPlaces);
        std::sort(before.begin(), before.end());
        std::sort(again.begin(), again.end());
        EXPECT_EQ(again, before) << "seat " << seat;
    }
    EXPECT_EQ(ScoreHead(t.game.ScoreList()).count, 0) << "the finished game is taken back";
}

// ---- Leaving for the cemetery ----

TEST(Stakes, APlayerWhoCannotPayEndsInTheCemeteryAndKeepsHisHandDrawn) {
    TableFixture t;
    ScopedProgramFlags flags(true, false);
    gStoryMode = 1;
    t.preferences.data.capitalUnits = 0;
    t.preferences.data.stakePerPoint = 1000;
    t.OpenTable();
    t.DealAndPlay(kMarriageDeal, 3);
    t.port.Forget();
    t.view->GiveUp(0, false, true);
    gStoryMode = 0;
    EXPECT_EQ(t.view->Phase(), kPhaseLocked);
    EXPECT_EQ(t.services.cemeteries, std::vector<int>{5});
    EXPECT_LT(t.preferences.data.capitalUnits, 0);
    const Rect hand = t.view->GetHandBounds();
    for (const auto& op : t.port.Drawn(RecordingPort::Op::Kind::Erase))
        EXPECT_FALSE(op.rect == hand) << "the hand is not erased";
}

}  // namespace
